#include "core/records/DataColumn.h"

using namespace kx;

namespace {
struct KindFacts {
    bool counted;
    int32_t width;
};
constexpr KindFacts kKinds[21] = {
    {false, 0}, {true, 2},  {true, 4},  {true, 2},  {true, 2},  {true, 2}, {true, 2},
    {true, 2},  {true, 2},  {true, 2},  {true, 0},  {false, 0}, {true, 2}, {false, 0},
    {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 2},  {true, 2}, {false, 0},
};
}  // namespace

bool kx::IsCountedDataKind(int32_t kind) {
    return kind >= 0 && kind <= 20 && kKinds[kind].counted;
}

int32_t kx::DataKindWidth(int32_t kind) {
    return (kind >= 0 && kind <= 20) ? kKinds[kind].width : 0;
}
