/*
 * Runs the shared state page over m_normal, using dialog template 144.
 */
#include "CDlgItemNormal.h"

IMPLEMENT_DYNCREATE(CDlgItemNormal, CDlgItemStatePage)

CDlgItemNormal::CDlgItemNormal() : CDlgItemStatePage(144, &CKestrovaBody::m_normal, TRUE) {}

CDlgItemNormal::~CDlgItemNormal() {}
