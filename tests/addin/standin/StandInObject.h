// Base of the stand-in host's dispatch objects: member tables as the real
// host's objects answer them by name, and a few helpers.
#pragma once
#include "AutomationObject.h"

class CStandInObject : public CAutomationObject {
public:
    CStandInObject() {}
    // Hands the object to a caller as a new reference.
    static void ReturnObject(CAutoCall& c, CAutomationObject* object)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = object ? object->GetIDispatch(FALSE) : nullptr;
        c.ReturnVariant(v); // copied with a reference of its own
    }
    // An optional argument that the caller left out.
    static bool IsMissing(const VARIANT& v) { return v.vt == VT_ERROR || v.vt == VT_EMPTY; }
};
