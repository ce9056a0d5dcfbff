// The New Widget dialog: a new widget of one component starts blank, from
// one of the component's templates or from an existing widget file, with a
// preview rendered by the component itself.
//
// One instance lives as long as the add-in (GetNewWidgetDialog); its state
// (chosen option, Preview box, template list and selection, file box, the
// page in the preview pane, the component used for checks) survives from
// one use to the next, and the list is rebuilt only for another component.
#pragma once
#include "Dialog.h"
#include "CWebBrowser2.h"
#include "LateBound.h"
#include <vector>

class frmNewWidget : public CDialog {
public:
    frmNewWidget();
    ~frmNewWidget() override;

    // In.
    CString sPlinketPath;  // component folder, trailing backslash
    CString sHTMLFilePath; // page folder, trailing backslash
    CString sProgID;
    // Out.
    CString sTemplateWgfFile; // empty: a blank widget
    BOOL bOk = FALSE;

    // Prepares the dialog for sProgID; FALSE (after a message) when it
    // can't be shown.
    BOOL InitForm();
    // Shows the dialog modally (made on first use, hidden afterwards, never
    // destroyed); bOk and sTemplateWgfFile tell the result.
    void ShowModal();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnOptBlank() { OptCreateSel_Click(0); }
    void OnOptTemplate() { OptCreateSel_Click(1); }
    void OnOptFile() { OptCreateSel_Click(2); }
    void OnPreviewClick();
    void OnTemplateClick();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    void OptCreateSel_Click(int index);
    void LstTemplate_Click();
    void UpdatePreview();
    CString BuildPreviewPage(const CString& progID, const CString& filePath, BOOL blank);
    void Navigate(const CString& address);
    void ApplyOptionStates();
    CString SelectedTemplatePath() const;

    CLateObject obWidget;
    std::vector<CString> sTemplateFiles;
    CString sLastProgID;

    // What the controls show, kept between displays.
    std::vector<CString> m_titles;
    int m_nSelected = -1;
    int m_nOption = 0;
    BOOL m_bPreview = FALSE;
    CString m_strWidgetFile;
    CString m_strPreviewAddress;
    CWebBrowser2 m_wndPreview;
};

// The add-in's one New Widget dialog, made on first use.
frmNewWidget& GetNewWidgetDialog();
// Ends it with the add-in (its component object goes with it).
void DestroyNewWidgetDialog();
