// An owning VARIANT for automation clients: built from the program's
// values (strings become BSTRs from 8-bit text), cleared on destruction,
// read back with automation coercion.
#pragma once
#include "Automation.h"

class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    COleVariant(const COleVariant& other);
    COleVariant(const VARIANT& other);
    COleVariant(const char* text);             // VT_BSTR
    COleVariant(const CString& text);          // VT_BSTR
    COleVariant(short value) { VariantInit(this); vt = VT_I2; iVal = value; }
    COleVariant(int value) { VariantInit(this); vt = VT_I4; lVal = value; }
    COleVariant(long value) { VariantInit(this); vt = VT_I4; lVal = value; }
    COleVariant(double value) { VariantInit(this); vt = VT_R8; dblVal = value; }
    ~COleVariant() { VariantClear(this); }
    COleVariant& operator=(const COleVariant& other);

    static COleVariant Bool(BOOL value);       // VT_BOOL, -1 or 0
    static COleVariant Date(DATE value);       // VT_DATE
    static COleVariant Long(long value);       // VT_I4
    static COleVariant Short(short value);     // VT_I2
    // VT_BYREF|vt pointing at the caller's storage (not owned).
    static COleVariant ByRef(VARTYPE vt, void* storage);

    void Clear() { VariantClear(this); }
    // Takes over a VARIANT the caller owned (that one is left empty).
    void Attach(VARIANT& source);
    // Coerced copies; a value that cannot be converted throws COleException.
    CString AsString() const;
    short AsShort() const;
    long AsLong() const;
    BOOL AsBool() const; // nonzero automation Boolean is TRUE
    DATE AsDate() const;
    // Coercion in place; returns the HRESULT of VariantChangeType.
    HRESULT ChangeType(VARTYPE type);
};
