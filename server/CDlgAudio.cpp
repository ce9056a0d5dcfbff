/*
 * Ties the sound dialog to its template IDD_AUDIO and leaves the data exchange to its base class
 * CDialogHelp.
 */
#include "CDlgAudio.h"
#include "DataExchange.h"
#include "../resources/ServerPagesIds.h"

BEGIN_MESSAGE_MAP(CDlgAudio, CDialogHelp)
END_MESSAGE_MAP()

CDlgAudio::CDlgAudio(CWnd* pParent) : CDialogHelp(IDD_AUDIO, pParent) {}
CDlgAudio::~CDlgAudio() {}
void CDlgAudio::DoDataExchange(CDataExchange* pDX) { CDialogHelp::DoDataExchange(pDX); }
void CDlgAudio::OnBrowseMouseOver() {}
void CDlgAudio::OnBrowseClick() {}
