/*
 * Gives a VARIANT value semantics: copies duplicate what they hold, and temporaries release it.
 * Copying goes through VariantCopy and the As readers through VariantChangeType; there a failing
 * HRESULT becomes a thrown exception, while ChangeType hands it back. Every constructor here
 * starts with VariantInit, since the Variant functions would otherwise act on a random type tag.
 */
#include "AutomationVariant.h"

COleVariant::COleVariant(const COleVariant& other)
{
    VariantInit(this);
    HRESULT hr = VariantCopy(this, const_cast<COleVariant*>(&other));
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

COleVariant::COleVariant(const VARIANT& other)
{
    VariantInit(this);
    HRESULT hr = VariantCopy(this, const_cast<VARIANT*>(&other));
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

COleVariant::COleVariant(const char* text)
{
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = AfxAllocBSTR(text);
}

COleVariant::COleVariant(const CString& text)
{
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = AfxAllocBSTR(text);
}

COleVariant& COleVariant::operator=(const COleVariant& other)
{
    // Clearing first would destroy the source on self-assignment. If the copy fails, the old value
    // is already gone.
    if (this != &other) {
        VariantClear(this);
        HRESULT hr = VariantCopy(this, const_cast<COleVariant*>(&other));
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    return *this;
}

COleVariant COleVariant::Bool(BOOL value)
{
    COleVariant v;
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

COleVariant COleVariant::Date(DATE value)
{
    COleVariant v;
    v.vt = VT_DATE;
    v.date = value;
    return v;
}

COleVariant COleVariant::Long(long value)
{
    return COleVariant(value);
}

COleVariant COleVariant::Short(short value)
{
    return COleVariant(value);
}

COleVariant COleVariant::ByRef(VARTYPE type, void* storage)
{
    COleVariant v;
    // VT_I2 (2) becomes 0x4002. VariantClear frees nothing behind a by-reference pointer, so the
    // storage must outlive the variant.
    v.vt = (VARTYPE)(type | VT_BYREF);
    v.byref = storage;
    return v;
}

void COleVariant::Attach(VARIANT& source)
{
    // A bitwise move: emptying the source afterwards leaves one owner, or both would free the same
    // BSTR.
    VariantClear(this);
    *static_cast<VARIANT*>(this) = source;
    VariantInit(&source);
}

static void Coerce(const VARIANT& from, VARIANT& to, VARTYPE type)
{
    // Overwrites without freeing, so the target must not own anything yet.
    VariantInit(&to);
    HRESULT hr = VariantChangeType(&to, const_cast<VARIANT*>(&from), 0, type);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

CString COleVariant::AsString() const
{
    VARIANT v;
    Coerce(*this, v, VT_BSTR);
    CString s = AfxStringFromBSTR(v.bstrVal);
    // The converted BSTR belongs to this temporary; the numeric readers have nothing to free.
    VariantClear(&v);
    return s;
}

short COleVariant::AsShort() const
{
    VARIANT v;
    Coerce(*this, v, VT_I2);
    return v.iVal;
}

long COleVariant::AsLong() const
{
    VARIANT v;
    Coerce(*this, v, VT_I4);
    return v.lVal;
}

BOOL COleVariant::AsBool() const
{
    VARIANT v;
    Coerce(*this, v, VT_BOOL);
    return v.boolVal != VARIANT_FALSE;
}

DATE COleVariant::AsDate() const
{
    VARIANT v;
    Coerce(*this, v, VT_DATE);
    return v.date;
}

HRESULT COleVariant::ChangeType(VARTYPE type)
{
    return VariantChangeType(this, this, 0, type);
}
