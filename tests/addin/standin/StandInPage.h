// The stand-in host's page: the page window (address and view mode), the
// HTML document with its selection, text ranges with pasteHTML, the active
// element's id, the location's path name and the host's undo transactions.
#pragma once
#include "StandInObject.h"
#include "CString.h"
#include <string>
#include <vector>

// What the page holds and what was done to it.
struct CStandInPageModel {
    CString html;
    int caret = 0;
    // The selection: "None", "Text" or "Control" (an element selected).
    CString selectionType = "None";
    int selStart = 0, selEnd = 0;
    CString activeElementId;
    CString caption;  // the page window's address
    CString pathname; // the location's path name
    long viewMode = 1;
    BOOL fail = FALSE; // every member of the document fails (a broken host)

    struct UndoStep {
        CString name;
        CString before;
    };
    std::vector<UndoStep> undoSteps;
    std::vector<std::string> log; // "begin X", "clear", "paste", "commit X"
    int openTransactions = 0;
    void (*onChange)(void* context) = nullptr;
    void* changeContext = nullptr;
    void Changed() const
    {
        if (onChange)
            onChange(changeContext);
    }
};

class CStandInPageWindow : public CStandInObject {
public:
    explicit CStandInPageWindow(CStandInPageModel* page);
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetCaption(CAutoCall& c);
    void GetViewMode(CAutoCall& c);
    void SetViewMode(CAutoCall& c);
    CStandInPageModel* m_page;
};

class CStandInDocument : public CStandInObject {
public:
    explicit CStandInDocument(CStandInPageModel* page);
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void Check() const;
    void GetSelection(CAutoCall& c);
    void GetActiveElement(CAutoCall& c);
    void GetLocation(CAutoCall& c);
    void CreateUndoTransaction(CAutoCall& c);
    CStandInPageModel* m_page;
};
