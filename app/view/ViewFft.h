#pragma once
// The FFT settings page as the view opens it for the selected FFT tab: each change on the page goes
// into the tab's FFT engine's settings record at once and asks the view (WM_APP+0x37) to restart
// the analysis; the frequency goes to the logger, OK keeps the record in the logger's saved entry.
#include <memory>
#include <optional>

#include "auxdialogs/FftPageForm.h"

class CTessaviewView;

namespace kx {

struct FftPagePlan {
    FftPageContext context;  // its record is `record`
    FftPageView view;
    bool everyChannel = false;  // the page that lists every channel of a unit
    // The page's own copy of the tab's record: each change is written into the tab's engine while
    // that tab still exists (a tab deleted with the page open is not written to).
    std::shared_ptr<stFftSetting> record;
};

// The page for a window's tab (-1, -1: the active window's selected tab); none without a tab or
// without its FFT engine.
std::optional<FftPagePlan> PrepareFftPage(CTessaviewView& view, int window = -1, int tab = -1);

// The settings page a choice of the FFT page's selector opens (-1 none; 9 is the FFT page itself).
int SettingPageOfFftSelector(int code);

}  // namespace kx
