// Definition of the program-wide decimal mark for builds without the data hub
// library (which otherwise defines it with the other settings copies).
#include <atomic>

std::atomic<int> g_nDecimalMark{1};
