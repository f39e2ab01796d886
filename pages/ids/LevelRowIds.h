#pragma once
// The level grids (trigger levels of the module window's tabs 1 and 2, alarm levels of tab 3) lay
// out their rows alike: the row labels and the lower-level edits have the same control ids.

namespace kx {

inline constexpr int kLevelLabelIds[10] = {1061, 1064, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};
inline constexpr int kLevelLowerIds[10] = {1223, 1225, 1227, 1229, 1230, 1231, 1232, 1233, 1234, 1235};

}  // namespace kx
