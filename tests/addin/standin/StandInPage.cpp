/*
 * Answers a dispatch caller's calls on the page from one shared CStandInPageModel. The document
 * object hands out small helper objects for the selection, the active element, the location and an
 * undo transaction, and the selection in turn hands out text ranges. Selection, range and
 * transaction work on the model through a plain pointer, so the model must outlive them; element
 * and location only keep a string copied when they were made. An edit changes the model's HTML,
 * adds a log entry and then calls Changed(), so a listener sees the finished state.
 */
#include "StandInPage.h"

namespace {

// An insertion point rather than a span: the position is copied from the caller at creation, so
// later moves of the model's caret don't move an existing range.
class CStandInTextRange : public CStandInObject {
public:
    CStandInTextRange(CStandInPageModel* page, int at) : m_page(page), m_at(at)
    {
        EnableAutomation(s_members, s_count);
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void PasteHTML(CAutoCall& c)
    {
        const CString& html = c.GetString(0);
        // The HTML may have become shorter since the range was made, so the position is clamped:
        // with 10 characters, 14 becomes 10 and -1 becomes 0.
        int at = m_at < 0 ? 0 : (m_at > m_page->html.GetLength() ? m_page->html.GetLength() : m_at);
        m_page->html = m_page->html.Left(at) + html + m_page->html.Mid(at);
        m_page->caret = at + html.GetLength();
        // The range moves behind what it inserted, so a second pasteHTML follows the first:
        // pasting "<b>" at 5 leaves both range and caret at 8.
        m_at = m_page->caret;
        m_page->log.push_back("paste");
        m_page->Changed();
    }
    CStandInPageModel* m_page;
    int m_at;
};
const AUTO_MEMBER CStandInTextRange::s_members[] = {
    {"pasteHTML", 1, autoMethod, VT_EMPTY, {VT_BSTR}, AUTO_HANDLER_OF(CStandInTextRange, PasteHTML)},
};
const int CStandInTextRange::s_count = (int)(sizeof(CStandInTextRange::s_members) / sizeof(CStandInTextRange::s_members[0]));

class CStandInSelection : public CStandInObject {
public:
    explicit CStandInSelection(CStandInPageModel* page) : m_page(page)
    {
        EnableAutomation(s_members, s_count);
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetType(CAutoCall& c) { c.ReturnString(m_page->selectionType); }
    void Clear(CAutoCall&)
    {
        // A selected element (or text) goes; the caret stays where it was.
        if (m_page->selectionType != "None") {
            // Cuts from selStart up to but not including selEnd: 3 and 7 in ten characters leave
            // six. The caret goes to the gap, where a range created next will paste.
            m_page->html = m_page->html.Left(m_page->selStart) + m_page->html.Mid(m_page->selEnd);
            m_page->caret = m_page->selStart;
        }
        // Reached with no selection too, so such a call still logs "clear" and notifies. The
        // offsets keep their old values and mean nothing while the type is "None".
        m_page->selectionType = "None";
        m_page->activeElementId.Empty();
        m_page->log.push_back("clear");
        m_page->Changed();
    }
    void CreateRange(CAutoCall& c)
    {
        CStandInTextRange* range = new CStandInTextRange(m_page, m_page->caret);
        ReturnObject(c, range);
        // The returned variant holds its own reference, so the one from new is given up here;
        // otherwise the range would never be freed.
        range->ExternalRelease();
    }
    CStandInPageModel* m_page;
};
const AUTO_MEMBER CStandInSelection::s_members[] = {
    {"type", 1, autoPropGet, VT_BSTR, {}, AUTO_HANDLER_OF(CStandInSelection, GetType)},
    {"clear", 2, autoMethod, VT_EMPTY, {}, AUTO_HANDLER_OF(CStandInSelection, Clear)},
    {"createRange", 3, autoMethod, VT_DISPATCH, {}, AUTO_HANDLER_OF(CStandInSelection, CreateRange)},
};
const int CStandInSelection::s_count = (int)(sizeof(CStandInSelection::s_members) / sizeof(CStandInSelection::s_members[0]));

// Holds a copy of the id, so it still answers with the old id after the selection has been
// cleared.
class CStandInElement : public CStandInObject {
public:
    explicit CStandInElement(const CString& id) : m_id(id)
    {
        EnableAutomation(s_members, s_count);
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetId(CAutoCall& c) { c.ReturnString(m_id); }
    CString m_id;
};
const AUTO_MEMBER CStandInElement::s_members[] = {
    {"id", 1, autoPropGet, VT_BSTR, {}, AUTO_HANDLER_OF(CStandInElement, GetId)},
};
const int CStandInElement::s_count = (int)(sizeof(CStandInElement::s_members) / sizeof(CStandInElement::s_members[0]));

class CStandInLocation : public CStandInObject {
public:
    explicit CStandInLocation(const CString& pathname) : m_pathname(pathname)
    {
        EnableAutomation(s_members, s_count);
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void GetPathname(CAutoCall& c) { c.ReturnString(m_pathname); }
    CString m_pathname;
};
const AUTO_MEMBER CStandInLocation::s_members[] = {
    {"pathname", 1, autoPropGet, VT_BSTR, {}, AUTO_HANDLER_OF(CStandInLocation, GetPathname)},
};
const int CStandInLocation::s_count = (int)(sizeof(CStandInLocation::s_members) / sizeof(CStandInLocation::s_members[0]));

// Takes a copy of the whole page at creation and files it as an undo step on commit. It doesn't
// track single edits.
class CStandInUndoTransaction : public CStandInObject {
public:
    CStandInUndoTransaction(CStandInPageModel* page, const CString& name) : m_page(page), m_name(name)
    {
        EnableAutomation(s_members, s_count);
        m_before = page->html;
        // Only Commit lowers this again, so a count above zero means that a transaction was begun
        // and not committed.
        ++page->openTransactions;
        page->log.push_back("begin " + name.str());
    }
    static const AUTO_MEMBER s_members[];
    static const int s_count;

private:
    void Commit(CAutoCall&)
    {
        // A second commit would file the same step twice and take the open count below its true
        // value, so it raises a dispatch error instead.
        if (m_committed)
            AfxThrowOleDispatchException("The transaction was committed.");
        m_committed = TRUE;
        --m_page->openTransactions;
        m_page->undoSteps.push_back(CStandInPageModel::UndoStep{m_name, m_before});
        m_page->log.push_back("commit " + m_name.str());
    }
    CStandInPageModel* m_page;
    CString m_name, m_before;
    BOOL m_committed = FALSE;
};
const AUTO_MEMBER CStandInUndoTransaction::s_members[] = {
    {"commit", 1, autoMethod, VT_EMPTY, {}, AUTO_HANDLER_OF(CStandInUndoTransaction, Commit)},
};
const int CStandInUndoTransaction::s_count = (int)(sizeof(CStandInUndoTransaction::s_members) / sizeof(CStandInUndoTransaction::s_members[0]));

} // namespace

// ------------------------------------------------------------------ window

#define WINDOW(fn) AUTO_HANDLER_OF(CStandInPageWindow, fn)
// ViewMode has two rows with the same name and number, one for reading and one for writing, each
// with its own handler.
const AUTO_MEMBER CStandInPageWindow::s_members[] = {
    {"Caption", 1, autoPropGet, VT_BSTR, {}, WINDOW(GetCaption)},
    {"ViewMode", 2, autoPropGet, VT_I4, {}, WINDOW(GetViewMode)},
    {"ViewMode", 2, autoPropPut, VT_EMPTY, {VT_I4}, WINDOW(SetViewMode)},
};
const int CStandInPageWindow::s_count = (int)(sizeof(CStandInPageWindow::s_members) / sizeof(CStandInPageWindow::s_members[0]));

CStandInPageWindow::CStandInPageWindow(CStandInPageModel* page) : m_page(page)
{
    EnableAutomation(s_members, s_count);
}

void CStandInPageWindow::GetCaption(CAutoCall& c) { c.ReturnString(m_page->caption); }
void CStandInPageWindow::GetViewMode(CAutoCall& c) { c.ReturnLong(m_page->viewMode); }
void CStandInPageWindow::SetViewMode(CAutoCall& c)
{
    // The value is stored without a range check; the listener is told even when it equals the old
    // one.
    m_page->viewMode = c.GetLong(0);
    m_page->Changed();
}

// ------------------------------------------------------------------ document

#define DOC(fn) AUTO_HANDLER_OF(CStandInDocument, fn)
const AUTO_MEMBER CStandInDocument::s_members[] = {
    {"selection", 1, autoPropGet, VT_DISPATCH, {}, DOC(GetSelection)},
    {"activeElement", 2, autoPropGet, VT_DISPATCH, {}, DOC(GetActiveElement)},
    {"location", 3, autoPropGet, VT_DISPATCH, {}, DOC(GetLocation)},
    {"createUndoTransaction", 4, autoMethod, VT_DISPATCH, {VT_BSTR}, DOC(CreateUndoTransaction)},
};
const int CStandInDocument::s_count = (int)(sizeof(CStandInDocument::s_members) / sizeof(CStandInDocument::s_members[0]));

CStandInDocument::CStandInDocument(CStandInPageModel* page) : m_page(page)
{
    EnableAutomation(s_members, s_count);
}

// Turns the model's fail flag into a dispatch error. The document's handlers call it before
// anything else; the page window and objects already handed out don't look at the flag.
void CStandInDocument::Check() const
{
    if (m_page->fail)
        AfxThrowOleDispatchException("The page is not available.");
}

// Returns a freshly made object and drops the creator's reference, leaving the caller's result as
// the owner. The object must not be used here afterwards.
template <class T>
static void ReturnNew(CAutoCall& c, T* object)
{
    CStandInObject::ReturnObject(c, object);
    object->ExternalRelease();
}

void CStandInDocument::GetSelection(CAutoCall& c)
{
    Check();
    ReturnNew(c, new CStandInSelection(m_page));
}

void CStandInDocument::GetActiveElement(CAutoCall& c)
{
    Check();
    // With nothing active the caller still gets an element, whose id is empty, not a null object.
    ReturnNew(c, new CStandInElement(m_page->activeElementId));
}

void CStandInDocument::GetLocation(CAutoCall& c)
{
    Check();
    ReturnNew(c, new CStandInLocation(m_page->pathname));
}

void CStandInDocument::CreateUndoTransaction(CAutoCall& c)
{
    // Checked before the transaction is made, because its constructor already raises the open
    // count and logs "begin".
    Check();
    ReturnNew(c, new CStandInUndoTransaction(m_page, c.GetString(0)));
}
