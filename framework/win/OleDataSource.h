// The OLE clipboard: a data source offering global memory blocks under
// clipboard formats, and reading a format back from whatever the clipboard
// holds. The thread must have OLE initialised (AfxOleInitThread).
#pragma once
#include "Types.h"
#include <ole2.h>
#include <vector>

// OleInitialize for this thread, once per call; FALSE when the thread's
// apartment does not allow it (nothing to undo then).
BOOL AfxOleInitThread();
void AfxOleTermThread();

class COleDataSource {
public:
    COleDataSource();
    ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns the block from now on.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    // Replaces the clipboard's contents with the cached blocks and renders
    // them there at once, so that they stay after this process or library
    // has gone. The cache is handed over; FALSE when the clipboard refused.
    BOOL SetClipboard();

private:
    class DataObject;
    DataObject* m_pObject;
};

// A copy of the clipboard's block in that format (the caller frees it with
// GlobalFree); NULL when the format is not offered or cannot be read.
HGLOBAL AfxGetClipboardGlobalData(CLIPFORMAT cfFormat);
// Whether the clipboard offers the format, without reading any data.
BOOL AfxIsClipboardFormatAvailable(CLIPFORMAT cfFormat);
