/*
 * Keeps the run-time class records in one linked list, newest first. Name lookups walk that list,
 * while ancestry tests follow the base pointers and need no registration.
 */
#include "Object.h"
#include <cstring>

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

// A function-local static, so the list head is ready even when registrations from other source
// files run first during static initialization.
static CRuntimeClass*& ClassChain() {
    static CRuntimeClass* head = nullptr;
    return head;
}

void CRuntimeClass::Register(CRuntimeClass* cls) {
    for (CRuntimeClass* c = ClassChain(); c; c = c->m_pNextClass)
        if (c == cls) return;
    cls->m_pNextClass = ClassChain();
    ClassChain() = cls;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
    if (!name) return nullptr;
    for (CRuntimeClass* c = ClassChain(); c; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, name) == 0) return c;
    return nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return TRUE;
    return FALSE;
}
