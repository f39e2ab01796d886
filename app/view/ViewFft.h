#pragma once
// The FFT settings page as the view opens it for the selected FFT tab: the page edits the tab's FFT
// engine's settings record in place and asks the view (WM_APP+0x37) to restart the analysis; the
// frequency goes to the logger, OK keeps the record in the logger's saved entry.
#include <optional>

#include "auxdialogs/FftPageForm.h"

class CTessaviewView;

namespace kx {

struct FftPagePlan {
    FftPageContext context;
    FftPageView view;
    bool everyChannel = false;  // the page that lists every channel of a unit
};

// The page for the active window's selected tab; none without a tab or without its FFT engine.
std::optional<FftPagePlan> PrepareFftPage(CTessaviewView& view);

// The settings page a choice of the FFT page's selector opens (-1 none; 9 is the FFT page itself).
int SettingPageOfFftSelector(int code);

}  // namespace kx
