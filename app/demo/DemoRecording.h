#pragma once
// The demonstration data of Tessaview ("Data\Demo.QZV"): a recording of the simulated logger made
// through the program's own connection window, controllers, data file and header, so a newcomer
// sees a logger's data without a logger. Four channels carry clear waves: a sine, a triangle, a
// square and a slow sine with a faster one on top.
#include <cstdint>
#include <string>

namespace kx::demo {

inline constexpr int kDemoChannels = 4;
inline constexpr int kDemoRecords = 3000;
inline constexpr int kDemoPeriod = 500;  // records of one period of the first channel

// The raw value of channel 0..3 in record n.
int32_t DemoWave(int channel, int64_t n);

// Records `records` records of the simulated logger into the data file at path (a ".QZV" path).
// The program's services must be installed (kx::ProgramStartup). An empty text on success, else
// what went wrong.
std::wstring MakeDemoRecording(const std::wstring& path, int records = kDemoRecords);

}  // namespace kx::demo
