// Resource ids of the owner-drawn button tests (buttons.rc).
#pragma once
#define IDB_TEST_PAIR 2001
#define IDB_TEST_ODD 2002
#define IDB_TEST_MISSING 2099
#define IDI_TEST_HOT 3001
#define IDI_TEST_NORMAL 3002
