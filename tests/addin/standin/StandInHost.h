// A stand-in for FrontPage, made for the add-in's tests: its application
// object offers, as dispatch objects, exactly what the add-in calls (the
// command bars, the active page window and document), it loads the COM
// add-ins registered for FrontPage the way the host does and raises their
// connection events, and it shows its toolbars and the page in a window
// whose buttons can be clicked.
#pragma once
#include "StandInCommandBars.h"
#include "StandInPage.h"
#include <string>
#include <vector>

class CStandInApplication;

class CStandInHost {
public:
    CStandInHost();
    ~CStandInHost();
    CStandInHost(const CStandInHost&) = delete;
    CStandInHost& operator=(const CStandInHost&) = delete;

    // Below HKEY_CURRENT_USER: where the host looks for its COM add-ins.
    static const char kAddinsKey[];

    // Every add-in registered with a load behaviour that loads it at
    // start-up (bit 1 set) is created by its ProgID and connected in the
    // given mode (1: at the host's start-up). The number connected.
    int LoadAddins(long connectMode = 1);
    // Creates and connects one add-in; FALSE when it can't be created or
    // has no add-in interface.
    BOOL ConnectAddin(const char* progID, long connectMode);
    // Disconnects and releases every connected add-in.
    void DisconnectAll(long removeMode = 0);
    int ConnectedCount() const { return (int)m_addins.size(); }
    // The connected add-in's object (its default dispatch interface).
    IDispatch* Addin(int i) const { return m_addins[(size_t)i].dispatch; }

    // The page being edited.
    CStandInPageModel& Page() { return m_page; }
    // A saved page at a local path ("C:\site\page.htm").
    void OpenPage(const char* windowsPath, const char* html);
    // A page that was never saved.
    void NewPage(const char* html);
    // Selects the element whose id attribute is exactly id (its whole tag
    // through its end tag); FALSE when there is none.
    BOOL SelectElement(const char* id);
    // A text selection inside an element with that id (no widget).
    void SelectText(int start, int end, const char* activeId);
    void SetCaret(int at);
    // Undoes the last undo step; FALSE when there is none.
    BOOL Undo();

    // Toolbars.
    CStandInCommandBars& Bars() { return *m_bars; }
    CStandInBar* FindBar(const char* name) const { return m_bars->Find(name); }
    void FireUpdate();
    // Clicks button index (1-based) of the bar: in the window, as a user.
    BOOL ClickButton(const char* barName, int index);

    HWND Window() const { return m_hWnd; }
    // Where the window paints a bar's button (client coordinates).
    RECT ButtonRect(const char* barName, int index) const;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void OnChange(void* context);
    void Paint(HDC dc);
    void Layout();

    struct AddinEntry {
        IDispatch* dispatch;
        IUnknown* extensibility; // the add-in interface
        std::string progID;
    };
    std::vector<AddinEntry> m_addins;
    CStandInPageModel m_page;
    CStandInCommandBars* m_bars;
    CStandInApplication* m_app;
    HWND m_hWnd = nullptr;
    HWND m_hEdit = nullptr;
    struct Hit {
        RECT rc;
        CStandInButton* button;
    };
    std::vector<Hit> m_hits;
};
