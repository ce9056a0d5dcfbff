/*
 * Runs the shared state page over m_click, using dialog template 148.
 */
#include "CDlgItemClick.h"

IMPLEMENT_DYNCREATE(CDlgItemClick, CDlgItemStatePage)

CDlgItemClick::CDlgItemClick() : CDlgItemStatePage(148, &CKestrovaBody::m_click, FALSE) {}

CDlgItemClick::~CDlgItemClick() {}
