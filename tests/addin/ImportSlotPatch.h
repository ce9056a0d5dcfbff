// One import of a module loaded into the test, sent elsewhere: the module
// calls every imported function through its import address table, so
// replacing the slot of library!function changes what the module's own code
// reaches, and nothing else in the process. Put back when the patch goes.
#pragma once
#include <windows.h>

class CImportSlotPatch {
public:
    CImportSlotPatch(HMODULE module, const char* library, const char* function, void* replacement)
        : m_slot(FindSlot(module, library, function))
    {
        if (m_slot) {
            m_original = *m_slot;
            if (!Write(replacement))
                m_slot = nullptr;
        }
    }
    ~CImportSlotPatch()
    {
        if (m_slot)
            Write(m_original);
    }
    CImportSlotPatch(const CImportSlotPatch&) = delete;
    CImportSlotPatch& operator=(const CImportSlotPatch&) = delete;

    // FALSE when the module does not import the function by name (or its
    // slot could not be written).
    BOOL IsPatched() const { return m_slot != nullptr; }

private:
    // The slot of an import by name; the thunks are pointer-sized in both
    // PE32 and PE32+ (IMAGE_THUNK_DATA follows the build).
    static void** FindSlot(HMODULE module, const char* library, const char* function)
    {
        BYTE* base = (BYTE*)module;
        if (!base || ((IMAGE_DOS_HEADER*)base)->e_magic != IMAGE_DOS_SIGNATURE)
            return nullptr;
        IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (!dir.VirtualAddress)
            return nullptr;
        for (IMAGE_IMPORT_DESCRIPTOR* imp = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); imp->Name; ++imp) {
            if (lstrcmpiA((const char*)(base + imp->Name), library) != 0)
                continue;
            // The names stay in the lookup table; the address table holds
            // what the loader bound.
            DWORD lookup = imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk;
            IMAGE_THUNK_DATA* name = (IMAGE_THUNK_DATA*)(base + lookup);
            IMAGE_THUNK_DATA* slot = (IMAGE_THUNK_DATA*)(base + imp->FirstThunk);
            for (; name->u1.AddressOfData; ++name, ++slot) {
                if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                    continue;
                IMAGE_IMPORT_BY_NAME* byName = (IMAGE_IMPORT_BY_NAME*)(base + name->u1.AddressOfData);
                if (lstrcmpA((const char*)byName->Name, function) == 0)
                    return (void**)&slot->u1.Function;
            }
        }
        return nullptr;
    }
    // The table may lie in a read-only section.
    BOOL Write(void* value)
    {
        DWORD old = 0;
        if (!VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &old))
            return FALSE;
        *m_slot = value;
        VirtualProtect(m_slot, sizeof(void*), old, &old);
        return TRUE;
    }

    void** m_slot;
    void* m_original = nullptr;
};
