// Object base with run-time class records, so an archive can rebuild an
// object from its class name.
#pragma once
#include "Types.h"

class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;             // 0xFFFF for classes that cannot be archived
    // Null for classes without a factory, such as those from IMPLEMENT_DYNAMIC; CreateObject then
    // gives null.
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // registry chain

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // The class itself counts as derived, so IsKindOf is also true for an object's own class.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    static const CRuntimeClass* FromName(const char* name);
    // Links the record itself and makes no copy, so it must stay alive as long as lookups happen.
    // Registering the same record twice changes nothing.
    static void Register(CRuntimeClass* cls);
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() {}
    virtual void Serialize(CArchive&) {}
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
    static CRuntimeClass classCObject;

protected:
    CObject() {}
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Exists for its constructor's side effect: one static instance per class registers the record
// during static initialization.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name) \
public: \
    static CRuntimeClass class##name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name) \
    DECLARE_DYNAMIC(name) \
    static CObject* CreateObject();

#define DECLARE_SERIAL(name) DECLARE_DYNCREATE(name)

// The base is stored as an address, so the records of base and derived classes may be initialized
// in either order. The stringized name is the text FromName matches.
#define KES_IMPLEMENT_RUNTIMECLASS(name, base, schema, factory) \
    CRuntimeClass name::class##name = {#name, (int)sizeof(name), schema, factory, RUNTIME_CLASS(base), nullptr}; \
    static AFX_CLASSINIT _init_##name(&name::class##name); \
    const CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

#define IMPLEMENT_DYNAMIC(name, base) KES_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(name, base) \
    CObject* name::CreateObject() { return new name; } \
    KES_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, name::CreateObject)

// Needs a default constructor, and a schema other than 0xFFFF, which IsSerializable reads as not
// archivable.
#define IMPLEMENT_SERIAL(name, base, schema) \
    CObject* name::CreateObject() { return new name; } \
    KES_IMPLEMENT_RUNTIMECLASS(name, base, schema, name::CreateObject)
