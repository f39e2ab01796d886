#pragma once
// Rules of a display window's texts: the padding of the two time-scale captions by their drawn
// width, the suffix of a thinned recording's time per division, where the first time-axis label
// sits, and the step of a gliding scroll knob. Pure.
#include <string>

namespace kx {

// which 0: the first caption (text 317), 1: the second (316); width the text's drawn pixels.
std::wstring PadCaption(int which, const std::wstring& text, int width);
// The ratio text of thinning mode 0..3 ("(1/1)    " .. "(1/10000)"); empty for another mode.
std::wstring ThinningSuffix(int mode);
// The first label's x: the next multiple of 160 pixels after the scroll offset.
int FirstLabelOffset(long long offset);
// One glide step toward the target at distance d: d / 10, at least 0.1 in size.
double GlideStep(double distance);

}  // namespace kx
