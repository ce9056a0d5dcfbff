// The editor's main window run modally in the test's process, its steps
// taken in stages from the window's own message loop.
#pragma once
#include "CWidgetUIDlg.h"
#include "ProgramTestSupport.h"
#include "WinApp.h"
#include <functional>
#include <vector>

namespace editortest {

// Runs at every tick until it returns true; then the next stage runs.
typedef std::function<bool(CWidgetUIDlg&, HWND)> Stage;

// Runs a main window of app once its editor is embedded, stage by stage,
// then closes it (the question answered by the script or the test); every
// stage must have finished. With pClosedEarly the window may also be closed
// by what the stages do (a key, say): pClosedEarly tells whether it went
// before their end.
inline void RunMainStaged(CWinApp& app, CModalScript& script, std::vector<Stage> stages,
                          bool* pClosedEarly = nullptr)
{
    CWidgetUIDlg dlg;
    app.m_pMainWnd = &dlg;
    script.Ignore("Preview");
    size_t at = 0;
    int ticks = 0;
    script.On("Verdale Kestrova", [&](HWND h) {
        CRetry::Start(h, [&, h] {
            if (!dlg.GetConfigWindow())
                return false;
            if (at < stages.size() && ++ticks < 750) {
                if (stages[at](dlg, h))
                    ++at;
                return false;
            }
            PostMessageA(h, WM_CLOSE, 0, 0);
            return true;
        });
    });
    dlg.DoModal();
    app.m_pMainWnd = nullptr;
    if (pClosedEarly)
        *pClosedEarly = at < stages.size();
    else
        CHECK(at == stages.size());
}

} // namespace editortest
