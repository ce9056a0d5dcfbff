// Late-bound calls on host and component objects: every member is reached
// through IDispatch by name. Failures throw the class library's automation
// exceptions, whose messages the add-in's traps show.
#pragma once
#include "AutomationDriver.h"

class CLateObject : public COleDispatchDriver {
public:
    CLateObject() {}
    // Takes the object a variant holds (VT_DISPATCH, or VT_UNKNOWN that
    // answers IDispatch); anything else throws a type mismatch.
    explicit CLateObject(const VARIANT& value);
    // Holds dispatch with a reference of its own.
    static CLateObject Of(IDispatch* dispatch);
    CLateObject(CLateObject&& other) noexcept;
    CLateObject& operator=(CLateObject&& other) noexcept;

    // Creation by ProgID, in-process (the components are libraries).
    static CLateObject Create(const char* progID);

    // Property reads and method calls by name.
    COleVariant Get(const char* name) const { return GetProperty(name); }
    CLateObject Object(const char* name) const { return CLateObject(GetProperty(name)); }
    CString Text(const char* name) const { return GetProperty(name).AsString(); }
    long Long(const char* name) const { return GetProperty(name).AsLong(); }
    BOOL Bool(const char* name) const { return GetProperty(name).AsBool(); }
    void Put(const char* name, const COleVariant& value) const { SetProperty(name, value); }
    COleVariant Call(const char* name, std::initializer_list<COleVariant> args = {}) const
    {
        return InvokeMethod(name, args);
    }
    // A parameterised property or method that may be either (Item(i)).
    COleVariant GetItem(const char* name, const COleVariant& index) const
    {
        return InvokeHelper(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {index});
    }
};

// A variant that stands for a left-out optional argument.
COleVariant AfxMissingArgument();
