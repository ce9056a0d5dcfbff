#include "TmpFolderUse.h"
#include <sddl.h>

CString TmpFolderUseName(const CString& tmpFolder)
{
    CString name = tmpFolder;
    name.MakeLower();
    // A backslash would name a namespace.
    name.Replace('\\', '/');
    return CString("Global\\VerdaleKestrova.TmpFolder:") + name.Right(name.GetLength() > 200 ? 200 : name.GetLength());
}

HANDLE HoldTmpFolderUse(const CString& tmpFolder)
{
    CString name = TmpFolderUseName(tmpFolder);
    // Only waiting rights are asked for, which every user is given below:
    // a session of another user holds the same object. The creator's own
    // handle has every right whatever the list says.
    HANDLE h = ::OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (h) return h;
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, FALSE};
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(A;;GA;;;SY)(A;;0x00100000;;;WD)",
                                                              SDDL_REVISION_1, &sd, nullptr))
        sa.lpSecurityDescriptor = sd;
    h = ::CreateMutexA(&sa, FALSE, name);
    if (sd) ::LocalFree(sd);
    // Made by someone else meanwhile.
    if (!h) h = ::OpenMutexA(SYNCHRONIZE, FALSE, name);
    return h;
}

BOOL IsTmpFolderInUse(const CString& tmpFolder)
{
    HANDLE h = ::OpenMutexA(SYNCHRONIZE, FALSE, TmpFolderUseName(tmpFolder));
    if (h) {
        ::CloseHandle(h);
        return TRUE;
    }
    return ::GetLastError() == ERROR_ACCESS_DENIED;
}
