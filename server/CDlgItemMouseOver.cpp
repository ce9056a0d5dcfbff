/*
 * Runs the shared state page over m_mouseOver, using dialog template 147.
 */
#include "CDlgItemMouseOver.h"

IMPLEMENT_DYNCREATE(CDlgItemMouseOver, CDlgItemStatePage)

CDlgItemMouseOver::CDlgItemMouseOver() : CDlgItemStatePage(147, &CKestrovaBody::m_mouseOver, FALSE) {}

CDlgItemMouseOver::~CDlgItemMouseOver() {}
