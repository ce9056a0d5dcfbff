// One widget component as the editor holds it: the component instance
// created through COM, its ProgID and CLSID, the folder its library lies in
// and the descriptive texts from the component's own resources.
#pragma once
#include "CString.h"
#include "Collections.h"
#include "CWidgetDispatch.h"
#include "Object.h"

class CPlinket : public CObject {
    DECLARE_SERIAL(CPlinket)
public:
    CPlinket();
    // Releases the component instance.
    ~CPlinket() override;
    CPlinket(const CPlinket&) = delete;
    CPlinket& operator=(const CPlinket&) = delete;

    // FALSE, showing nothing, when the ProgID is not registered or the
    // component cannot be made; the owner then deletes the object.
    BOOL CreateFromProgID(LPCTSTR progID);
    BOOL CreateFromCLSID(REFCLSID clsid);

    // The templates in the component folder: every "*.wgf" there that this
    // component reads and reports as its own, in directory order; the
    // arrays are filled in parallel. Each file is read by a new instance of
    // the same class.
    void EnumTemplates(CStringArray& titles, CStringArray& descriptions, CStringArray& paths);

    const CString& GetProgID() const { return m_strProgID; }
    const CLSID& GetCLSID() const { return m_clsid; }
    CWidgetDispatch& GetDispatch() { return m_dispatch; }
    const CWidgetDispatch& GetDispatch() const { return m_dispatch; }
    // Folder of the in-process server file as registered, no trailing backslash.
    const CString& GetComponentFolder() const { return m_strComponentFolder; }
    const CString& GetNameText() const { return m_strNameText; }
    const CString& GetMessageText() const { return m_strMessageText; }
    const CString& GetTypeText() const { return m_strTypeText; }
    const CString& GetMenuText() const { return m_strMenuText; }
    // Empty when the file does not exist.
    const CString& GetSamplePage() const { return m_strSamplePage; }
    const CString& GetHelpFile() const { return m_strHelpFile; }

private:
    // The registered server path of the class; empty when it cannot be read.
    static BOOL ReadServerPath(REFCLSID clsid, CString& path);
    void LoadTexts();

    CString m_strProgID;
    CLSID m_clsid;
    CWidgetDispatch m_dispatch;
    CString m_strComponentFolder;
    CString m_strNameText;
    CString m_strMessageText;
    CString m_strTypeText;
    CString m_strMenuText;
    CString m_strSamplePage;
    CString m_strHelpFile;
};
