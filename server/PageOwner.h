// The automation object whose document a page of the editor's sheets
// edits: the owner of the page's sheet. Null for a page outside them.
#pragma once

class CKestrova;
class CPropertyPage;

CKestrova* GetPageOwner(const CPropertyPage* pPage);
