/*
 * Turns typed C++ calls into automation calls on the component. Properties go through GetProperty
 * and SetProperty, methods through InvokeMethod with their arguments wrapped as variants, and the
 * returned variant is converted to the declared type. The setters are const because they change
 * the component and not this proxy.
 */
#include "CWidgetDispatch.h"

CString CWidgetDispatch::GetProgID() const { return GetProperty(idProgID).AsString(); }
CString CWidgetDispatch::GetTitle() const { return GetProperty(idTitle).AsString(); }
void CWidgetDispatch::SetTitle(LPCTSTR title) const { SetProperty(idTitle, COleVariant(title)); }
CString CWidgetDispatch::GetDescription() const { return GetProperty(idDescription).AsString(); }
void CWidgetDispatch::SetDescription(LPCTSTR description) const
{
    SetProperty(idDescription, COleVariant(description));
}
void CWidgetDispatch::SetPreviewPath(LPCTSTR path) const { SetProperty(idPreviewPath, COleVariant(path)); }
// A DATE is a floating-point day count from 30 December 1899, so 2.5 is noon on 1 January 1900. It
// is wrapped with COleVariant::Date to travel as a date and not as a plain number.
void CWidgetDispatch::SetLastUpdateTime(DATE time) const { SetProperty(idLastUpdateTime, COleVariant::Date(time)); }

// Callers have two failures to handle: FALSE when the component reports that it did not read the
// file, and an exception when the call itself fails.
BOOL CWidgetDispatch::ReadConfigFile(LPCTSTR path) const
{
    return InvokeMethod(idReadConfigFile, {COleVariant(path)}).AsBool();
}

BOOL CWidgetDispatch::WriteConfigFile(LPCTSTR path) const
{
    return InvokeMethod(idWriteConfigFile, {COleVariant(path)}).AsBool();
}

BOOL CWidgetDispatch::WriteConfigFileEx(LPCTSTR path, short copyMode) const
{
    return InvokeMethod(idWriteConfigFileEx, {COleVariant(path), COleVariant::Short(copyMode)}).AsBool();
}

long CWidgetDispatch::GetPlinketTypeID() const { return InvokeMethod(idGetPlinketTypeID).AsLong(); }
long CWidgetDispatch::GetPlinketNameID() const { return InvokeMethod(idGetPlinketNameID).AsLong(); }
long CWidgetDispatch::GetMenuTextID() const { return InvokeMethod(idGetMenuTextID).AsLong(); }
long CWidgetDispatch::GetMessageTextID() const { return InvokeMethod(idGetMessageTextID).AsLong(); }
long CWidgetDispatch::GetResourceInstance() const { return InvokeMethod(idGetResourceInstance).AsLong(); }

// Gives the bound for the segment index: a result of 3 means segments 0 to 2, as the code
// generator walks them.
short CWidgetDispatch::GetHTMLSegmentNumber() const { return InvokeMethod(idGetHTMLSegmentNumber).AsShort(); }

CString CWidgetDispatch::GetHTMLPosition(short segment) const
{
    return InvokeMethod(idGetHTMLPosition, {COleVariant::Short(segment)}).AsString();
}

CString CWidgetDispatch::GetHTMLBody(short segment, short pathMode) const
{
    return InvokeMethod(idGetHTMLBody, {COleVariant::Short(segment), COleVariant::Short(pathMode)}).AsString();
}

short CWidgetDispatch::GetResourceNumber() const { return InvokeMethod(idGetResourceNumber).AsShort(); }

CString CWidgetDispatch::GetResourceName(short index) const
{
    return InvokeMethod(idGetResourceName, {COleVariant::Short(index)}).AsString();
}

CString CWidgetDispatch::GetResourceLocalPath(short index) const
{
    return InvokeMethod(idGetResourceLocalPath, {COleVariant::Short(index)}).AsString();
}

CString CWidgetDispatch::GetResourceWebPath(short index) const
{
    return InvokeMethod(idGetResourceWebPath, {COleVariant::Short(index)}).AsString();
}

// Both the parent handle passed in and the editor window handle returned travel as 32-bit values;
// the caller converts them.
long CWidgetDispatch::ConfigModeless(long parentWindow) const
{
    return InvokeMethod(idConfigModeless, {COleVariant::Long(parentWindow)}).AsLong();
}

// The editor dialog calls this before it deletes the component object.
long CWidgetDispatch::EndConfigModeless() const { return InvokeMethod(idEndConfigModeless).AsLong(); }

void CWidgetDispatch::UpdateCmdUI() const { InvokeMethod(idUpdateCmdUI); }

// An empty result means there is no page to open, and the caller must check for it.
CString CWidgetDispatch::PreparePreviewFile() const { return InvokeMethod(idPreparePreviewFile).AsString(); }

void CWidgetDispatch::RefreshPreview(long force) const
{
    InvokeMethod(idRefreshPreview, {COleVariant::Long(force)});
}

// Nonzero makes the editor ask about saving before it closes the widget; it sets 0 after a
// successful write and 1 after a rename.
long CWidgetDispatch::GetModified() const { return GetProperty(idModified).AsLong(); }
void CWidgetDispatch::SetModified(long modified) const { SetProperty(idModified, COleVariant::Long(modified)); }
long CWidgetDispatch::GetShowPreview() const { return GetProperty(idShowPreview).AsLong(); }
void CWidgetDispatch::SetShowPreview(long show) const { SetProperty(idShowPreview, COleVariant::Long(show)); }
