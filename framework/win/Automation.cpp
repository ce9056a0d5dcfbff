/*
 * Converts text between the system code page and BSTRs, and turns COM error codes into messages
 * and exceptions. Both conversion directions measure the result with a first API call, then
 * allocate and convert with a second. The exception classes look up the system's text for a code
 * only when a message is asked for.
 */
#include "Automation.h"
#include <cstring>
#include <vector>

BSTR AfxAllocBSTR(const char* text)
{
    if (!text)
        text = "";
    int len = (int)strlen(text);
    // MultiByteToWideChar fails on a length of 0, so empty text takes its own path.
    if (len == 0)
        return SysAllocStringLen(L"", 0);
    int wlen = MultiByteToWideChar(CP_ACP, 0, text, len, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, (UINT)wlen);
    if (!b)
        AfxThrowMemoryException();
    MultiByteToWideChar(CP_ACP, 0, text, len, b, wlen);
    // With an explicit length no terminator is converted; SysAllocStringLen has reserved room for
    // it.
    b[wlen] = 0;
    return b;
}

CString AfxStringFromWide(const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return CString();
    int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return CString();
    std::vector<char> buf((size_t)n);
    WideCharToMultiByte(CP_ACP, 0, text, length, buf.data(), n, nullptr, nullptr);
    return CString(buf.data(), n);
}

CString AfxStringFromBSTR(BSTR bstr)
{
    return bstr ? AfxStringFromWide(bstr, (int)SysStringLen(bstr)) : CString();
}

CString AfxGetScodeText(SCODE sc)
{
    char* text = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, (DWORD)sc, 0, (LPSTR)&text, 0, nullptr);
    CString msg;
    if (n && text) {
        // Copied before LocalFree releases the buffer that FormatMessageA allocated.
        msg = text;
        msg.TrimRight();
    }
    if (msg.IsEmpty())
        msg.Format("OLE error 0x%08lX", (unsigned long)sc);
    if (text)
        LocalFree(text);
    return msg;
}

CString COleException::GetErrorMessage() const
{
    return AfxGetScodeText(m_sc);
}

CString COleDispatchException::GetErrorMessage() const
{
    return m_strDescription.IsEmpty() ? AfxGetScodeText(m_scError) : m_strDescription;
}

void AfxThrowOleDispatchException(const char* description, SCODE scode)
{
    // Thrown by pointer, so whoever catches it must call Delete on it.
    throw new COleDispatchException(CString(description), scode);
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

void AfxFillExcepInfo(EXCEPINFO* info, const char* source, const char* description, SCODE scode)
{
    if (!info)
        return;
    // Overwrites strings already in info without freeing them. wCode stays 0, so an scode of 0
    // goes out as E_FAIL.
    memset(info, 0, sizeof(*info));
    info->bstrSource = AfxAllocBSTR(source);
    info->bstrDescription = AfxAllocBSTR(description);
    // Exactly one of wCode and scode is set, as callers expect.
    info->scode = scode ? scode : E_FAIL;
}
