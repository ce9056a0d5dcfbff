/*
 * Pairs window and command ids with help pages in one constant array and hands it out as a table
 * through a single accessor.
 */
#include "EditorHelpTopics.h"

namespace {

// Ids may share a page: 0 and 32801 both lead to index.htm.
const HelpTopic kRows[] = {
    {0, "index.htm"},
    {102, "mainframe.htm"},
    {130, "dnew.htm"},
    {131, "drename.htm"},
    {143, "dsaveastemplate.htm"},
    {144, "dmanagetemplate.htm"},
    {148, "dviewcode.htm"},
    {132, "dinsert.htm"},
    {141, "dsupportfiles.htm"},
    {134, "dbrowser.htm"},
    {100, "helpabout.htm"},
    {32801, "index.htm"},
    {32802, "step.htm"},
    {32803, "vhe1.htm"},
    {32790, "faq.htm"},
};

const HelpTopicTable kTable = MakeHelpTopicTable(kRows);

} // namespace

const HelpTopicTable& EditorHelpTopics() { return kTable; }
