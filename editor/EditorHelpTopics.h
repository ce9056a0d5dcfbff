// The editor's own help table (window and command ids to help pages).
#pragma once
#include "HelpTopics.h"

const HelpTopicTable& EditorHelpTopics();
