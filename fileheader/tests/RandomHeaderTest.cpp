// Headers of large settings with random channel values, written as the first
// header of a program run and again: byte for byte the headers the writer gave
// before its numbers were written inline (golden/RandomHeaders.txt holds their
// sizes and hashes; KX_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "core/records/RecordAccess.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "tests/common/SourceFolders.h"

namespace kx::test {
namespace {

std::filesystem::path GoldenList() {
    return std::filesystem::path(FileheaderTestFolder()) / "golden" / "RandomHeaders.txt";
}

// Xors each byte in before the multiplication, whose product wraps modulo 2^64. The loop variable
// is unsigned char so that a byte such as 0xFF enters as 255 everywhere; a signed char would widen
// it to all ones and change the hashes of the golden list. An empty string gives the starting
// value.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// 1,200 channels in 100 units, as the largest logger has.
ParamPtr MakeLargeSettings() {
    // The loops give 67 + 17 + 16 = 100 units, and the last three arguments of MakeInfo add up to
    // 670 + 272 + 258 = 1,200. Both sums must go on matching the size named above.
    std::vector<UnitSpec> units;
    for (int u = 0; u < 67; ++u) units.push_back({2});
    for (int u = 0; u < 17; ++u) units.push_back({4, 2});
    for (int u = 0; u < 16; ++u) units.push_back({4, 3});
    ParamPtr p = Make(MakeInfo(4, units, 670, 272, 258));
    stDeviceSetting& rec = *p->GetRecord();
    for (int flat = 0; flat < rec.channelCount; ++flat) p->SetInputType(flat, flat % 7 == 0 ? 9 : 3);
    for (int n = 0; n < rec.pulseChannelCount; ++n) p->SetPulseFunction(n, 26);
    return p;
}

// Raw generator output only: the distributions of the standard library differ between runtimes.
class CRandom {
public:
    explicit CRandom(uint32_t seed) : m_engine(seed) {}
    // Gives 0 to n - 1 from one engine number; n must not be 0. The plain remainder favours small
    // results slightly, which is harmless here and gives the same value on each platform.
    int32_t Below(uint32_t n) { return static_cast<int32_t>(m_engine() % n); }
    // Mostly measuring levels, now and then any 32-bit number (ten digits, the
    // most negative one) or a one-digit one.
    int32_t Level() {
        // Cases 0 to 2 take 3 of 16 draws, the default the other 13. Case 1 uses one engine number
        // and the others two, so a change to any case shifts the values drawn after it.
        switch (Below(16)) {
            case 0:
                return static_cast<int32_t>(m_engine());
            case 1:
                return std::numeric_limits<int32_t>::min();
            case 2:
                return Below(19) - 9;
            default:
                return Below(200001) - 100000;
        }
    }
    // Draws the length first, 0 to 8, then the letters. kLetters has 13 characters before its
    // terminating null, so the 13 below must follow any change to the list. Quote, slash and space
    // are among them to try the writer's text handling.
    std::wstring Unit() {
        static const wchar_t kLetters[] = L"mVAkgNPa%/\"x ";
        std::wstring text(static_cast<size_t>(Below(9)), L' ');
        for (wchar_t& c : text) c = kLetters[Below(13)];
        return text;
    }

private:
    std::mt19937 m_engine;
};

void RandomTrig(CRandom& r, stTrigCondition& t) {
    t.mode = r.Below(8);
    for (int32_t* v : {&t.level1, &t.level2, &t.level3, &t.level4, &t.level5, &t.level6}) *v = r.Level();
}

void RandomAlarm(CRandom& r, stAlarmCondition& a) {
    a.mode = r.Below(8);
    for (int32_t* v : {&a.level1, &a.level2, &a.level3, &a.level4, &a.level5, &a.level6}) *v = r.Level();
    a.output = r.Below(12);
}

// The order of the draws is part of the golden data: a draw added, removed or moved changes what
// the later fields receive, and with them the stored sizes and hashes.
void RandomChannel(CRandom& r, stChannelSetting& ch, int channels) {
    for (stTrigCondition& t : ch.trig) RandomTrig(r, t);
    for (stTrigCondition& t : ch.pulseTrig) RandomTrig(r, t);
    RandomAlarm(r, ch.alarm);
    RandomAlarm(r, ch.pulseAlarm);
    ch.span[0] = r.Level();
    ch.span[1] = r.Level();
    ch.tempSpan[0] = r.Level();
    ch.tempSpan[1] = r.Level();
    ch.scalingFunction = r.Below(3);
    ch.scaling.inputLow = r.Level();
    ch.scaling.inputHigh = r.Level();
    ch.scaling.scaleLow = r.Level();
    ch.scaling.scaleHigh = r.Level();
    ch.scaling.decimals = r.Below(7);
    ch.scaling.unitText = r.Unit();
    ch.scaling.flag = r.Below(4);
    ch.calc.function = r.Below(3);
    // Operands beyond the channels too (their names are made on the spot).
    ch.calc.operand[0] = r.Below(static_cast<uint32_t>(channels + 4)) - 2;
    // With 1,200 channels this gives -2 to 1201, so two numbers lie below the first channel index
    // and two above the last, 1199.
    ch.calc.operand[1] = r.Below(static_cast<uint32_t>(channels + 4)) - 2;
    ch.calc.operand[2] = r.Below(6);
    ch.calc.operand[3] = r.Below(6);
    ch.calc.constant[0] = r.Level();
    ch.calc.constant[1] = r.Level();
    ch.calc.calcWord = r.Below(1000);
    ch.calc.unitText = r.Unit();
    ch.annotation = r.Unit();
    ch.filter = r.Below(12);
    ch.hpf = r.Below(4);
    ch.pulseFilter = r.Below(4);
    ch.pulseSlope = r.Below(3);
    // A braced list is evaluated from left to right, which fixes the draw that each colour byte
    // gets; function arguments would leave that order to the compiler.
    ch.color = {static_cast<uint8_t>(r.Below(256)),
                static_cast<uint8_t>(r.Below(256)),
                static_cast<uint8_t>(r.Below(256))};
    ch.xyPositionA.Set(r.Level() / 3.0);
    ch.vernier.Set(static_cast<uint32_t>(100 + r.Below(4901)));
}

// Visits channels unit by unit and skips a unit without settings. The callback draws random
// numbers, so this order decides which numbers a channel gets.
void ForEachChannel(CSettingParam& s, const std::function<void(stChannelSetting&)>& f) {
    stDeviceSetting& rec = *s.GetRecord();
    for (int u = 0; u < rec.unitCount; ++u)
        if (stUnitSetting* unit = GetUnitSettingPtr(rec, u))
            for (stChannelSetting& ch : unit->channels) f(ch);
}

TEST(RandomHeaders, FirstAndLaterWritesGiveTheBytesOfTheWriterBefore) {
    std::vector<std::pair<std::string, ParamPtr>> cases;
    cases.emplace_back("Large", MakeLargeSettings());
    for (const ModelCase& c : ModelCases()) cases.emplace_back(c.name, MakeModelSettings(c));
    std::ostringstream list;
    TempFolder temp;
    int file = 0;
    uint32_t seed = 17;
    for (auto& entry : cases) {
        const std::string& name = entry.first;
        CSettingParam& s = *entry.second;
        const int channels = s.GetRecord()->channelCount;
        for (int round = 0; round < 2; ++round) {
            // The seed runs on through rounds and cases: the first case uses 17 * 7919 = 134623
            // and then 18 * 7919 = 142542. A case inserted before others therefore changes their
            // headers too.
            CRandom r(seed++ * 7919u);
            ForEachChannel(s, [&](stChannelSetting& ch) { RandomChannel(r, ch, channels); });
            const auto write = [&](bool plainClass) {
                std::unique_ptr<CFileHeaderEx> h =
                    plainClass ? std::make_unique<CFileHeaderEx>(&s) : MakeHeader(&s);
                // A fixed clock keeps the time of the run out of the bytes; otherwise neither the
                // two writes nor the stored hashes could be compared.
                h->SetClock(&FixedClock);
                h->SetOpenRetryDelay(0);
                const std::wstring path = temp.File(L"h" + std::to_wstring(++file) + L".qzv");
                EXPECT_TRUE(h->WriteHeader(path, &s)) << name;
                return ReadBytes(path);
            };
            // The first header of a run maps the channels and makes their keys; a later one
            // takes them from the first and must give the same bytes.
            DropKeptHeaderRows();
            const std::string first = write(false);
            EXPECT_EQ(write(false), first) << name << " round " << round;
            list << name << ' ' << round << ' ' << first.size() << ' ' << std::hex << Fnv1a(first) << std::dec
                 << '\n';
            // The plain class is listed on a line of its own because its header is compared with
            // the golden list and not with the other class's header.
            const std::string plain = write(true);
            list << name << ' ' << round << " plain " << plain.size() << ' ' << std::hex << Fnv1a(plain)
                 << std::dec << '\n';
        }
    }
    // In update mode the test returns before any comparison with the list, so such a run checks
    // only that the writes succeed and that the two writes agree.
    if (std::getenv("KX_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(GoldenList(), std::ios::binary) << list.str();
        return;
    }
    std::ifstream in(GoldenList(), std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    ASSERT_FALSE(golden.str().empty());
    std::istringstream want(golden.str()), got(list.str());
    // Comparing line by line names the case that differs. The loop ends with the shorter list, so
    // the whole texts are compared afterwards to catch missing or extra lines.
    for (std::string a, b; std::getline(want, a) && std::getline(got, b);) EXPECT_EQ(b, a);
    EXPECT_EQ(list.str(), golden.str());
}

}  // namespace
}  // namespace kx::test
