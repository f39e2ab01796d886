#pragma once
// The one range rule of the settings validation: a value outside low..high takes the replacement.

namespace kx {

template <typename T>
void LimitTo(T& value, T low, T high, T replacement) {
    if (value < low || value > high) value = replacement;
}

}  // namespace kx
