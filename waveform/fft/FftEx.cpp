// The FFT engine's object, buffers, averaging ring and running sums.
#include "waveform/fft/FftEx.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "core/util/ProgramFolders.h"
#include "waveform/fft/FftKernels.h"

// Owns one tab's FFT work data and keeps a moving sum of spectra over the last blocks. The
// accumulate methods pass each real or complex spectrum to AccumulateBytes, which takes the oldest
// block out of the running sum, stores the new one in the ring file and adds it.
// AdvanceAverageRing then moves the slots, and must run only after every trace of the block has
// been accumulated, because the traces share one slot number. A file failure ends in
// StopAveraging, which holds averaging off until a full reset.
static_assert(std::endian::native == std::endian::little, "the ring file keeps little-endian doubles");

namespace kx {

namespace {

// The six 10000-point window tables: the same for every engine, built once.
const double* WindowTables() {
    // Built on the first call and never changed afterwards, so engines can keep the raw pointer
    // for the life of the program.
    static const std::vector<double> tables = [] {
        std::vector<double> t(static_cast<std::size_t>(kFftWindowTypes) * kFftTwiddleCount);
        for (int type = 0; type < kFftWindowTypes; ++type) {
            for (int j = 0; j < kFftTwiddleCount; ++j)
                t[static_cast<std::size_t>(type) * kFftTwiddleCount + static_cast<std::size_t>(j)] =
                    FftWindowCoefficient(type, j, kFftTwiddleCount);
        }
        return t;
    }();
    return tables.data();
}

// Byte offset of a part inside one record. With 4002 lines a real part takes 32016 bytes and the
// complex part 64032, so the parts start at 0, 32016, 96048 and 128064.
constexpr int64_t PartOffset(FftRingPart part) {
    switch (part) {
        case kFftRingRealA:
            return 0;
        case kFftRingComplex:
            return kFftRingRealBytes;
        case kFftRingRealB:
            return kFftRingRealBytes + kFftRingComplexBytes;
        default:
            return 2 * kFftRingRealBytes + kFftRingComplexBytes;
    }
}

}  // namespace

bool IsFftSettingUsable(const stFftSetting& s) noexcept {
    return IsFftPointsCode(s.count) && s.window >= 0 && s.window < kFftWindowTypes && s.func >= 0 &&
           s.func <= 7 && s.aveMode >= 0 && s.aveMode <= 3 && s.aveCount >= 1 &&
           s.aveCount <= kFftMaxAveCount && s.axisX >= 0 && s.axisX <= 3 && s.axisY >= 0 && s.axisY <= 2 &&
           IsFftRangeCode(s.FrequencyRange());
}

}  // namespace kx

using kx::FftComplex;

CFftEx::CFftEx(int tabNumber) : m_tabNumber(tabNumber) {
    CreateWorkData();
    BuildWindowTables();
}

CFftEx::~CFftEx() {
    CloseTempFile();
}

// Either both allocations succeed or neither is kept, so the other methods need only test m_work.
// The parentheses after the types zero the large arrays, which have no initialisers of their own.
bool CFftEx::CreateWorkData() {
    m_work.reset(new (std::nothrow) stFftWorkData());
    m_scratch.reset(new (std::nothrow) FftComplex[kx::kFftScratchSize]());
    if (!m_work || !m_scratch) {
        m_work.reset();
        m_scratch.reset();
        return false;
    }
    m_work->setting.SetDefaults();
    m_averagedCount = m_ringWrite = m_ringRead = 0;
    if (m_work->setting.count != -1) m_pointsCode = m_work->setting.count;
    ClearSpectra();
    return true;
}

void CFftEx::BuildWindowTables() {
    m_windowTables = kx::WindowTables();
}

int CFftEx::CurrentLines() const {
    return m_work ? kx::FftLines(m_work->setting.count) : 0;
}

// The tables hold 10000 coefficients for the longest block, and shorter blocks step through them.
// With points code 0, sample 3 takes coefficient 60 and sample 499 takes 9980. An unknown window
// type gives 0, whereas an unknown points code or an index outside the table leaves the sample
// unweighted.
double CFftEx::ApplyWindow(double x, int i) const {
    if (!m_work) return x;
    const int32_t type = m_work->setting.window;
    if (type == kx::kFftRectangular) return x;
    if (type < 0 || type >= kx::kFftWindowTypes || m_windowTables == nullptr) return 0.0;
    int64_t j = 0;
    switch (m_work->setting.count) {
        case 0:
            j = int64_t{i} * 20;
            break;
        case 1:
            j = int64_t{i} * 10;
            break;
        case 2:
            j = int64_t{i} * 5;
            break;
        case 3:
            // The step is not whole here, so the index is truncated: sample 3 gives 7.5 and uses
            // coefficient 7.
            j = static_cast<int64_t>(i * 2.5);
            break;
        case 4:
            j = i;
            break;
        default:
            return x;
    }
    if (j < 0 || j >= kx::kFftTwiddleCount) return x;
    return x * m_windowTables[static_cast<std::size_t>(type) * kx::kFftTwiddleCount +
                              static_cast<std::size_t>(j)];
}

// The scratch area belongs to the engine, so one engine can run only one transform at a time.
bool CFftEx::Transform(const double* input, FftComplex* output, int32_t pointsCode) {
    if (!m_scratch) return false;
    return kx::FftTransform(input, output, pointsCode, m_scratch.get());
}

double CFftEx::FrequencyOfPoint(double frequency, int item) const {
    if (item <= 0 || item >= 18 || !m_work) return 0.0;
    const int lines = CurrentLines();
    if (lines < 2) return 0.0;
    const double f = frequency == -1.0 ? kx::FftRangeFrequency(m_work->setting.FrequencyRange()) : frequency;
    // The bandwidth is item times five line spacings. With 201 lines and a 1000 Hz range the
    // spacing is 5 Hz, so item 3 gives 75 Hz.
    return item * 5 * f / (lines - 1);
}

int CFftEx::ClearInputs() {
    if (!m_work) return 0;
    // The whole block: a trace switched off keeps no samples of an earlier pass.
    const int values = std::clamp(std::max(m_work->lines, m_work->points), 0, kx::kFftSampleCapacity);
    for (auto& trace : m_work->input) {
        for (auto& in : trace) std::fill_n(in.samples.begin(), values, 0.0);
    }
    m_work->firstVisibleLine = m_work->lastVisibleLine = -1.0;
    m_work->currentTrace = 0;
    return 1;
}

void CFftEx::ClearSpectra() {
    if (!m_work) return;
    for (auto& out : m_work->output) {
        out.instant.fill(0.0);
        out.averaged.fill(0.0);
    }
    ResetPeakHold();
}

// Resets only the displayed curves. The raw peaks in the input blocks stay until OpenTempFile runs
// with full 1.
void CFftEx::ResetPeakHold() {
    if (!m_work) return;
    for (auto& out : m_work->output) {
        out.peakMax.fill(kx::kFftPeakMaxReset);
        out.peakMin.fill(kx::kFftPeakMinReset);
    }
}

void CFftEx::ResetAveraging() {
    m_averagedCount = 0;
    OpenTempFile(1);
    ClearSpectra();
}

// Restarts the cycle at slot 0 with an empty count. With full 1 it also lifts a stop and clears
// sums, cross spectra and raw peaks; otherwise only input A's samples and spectrum are cleared.
// The buffers are cleared even when the file cannot be opened.
bool CFftEx::OpenTempFile(int full) {
    m_averagedCount = m_ringWrite = m_ringRead = 0;
    CloseTempFile();
    if (full == 1) {
        m_averagingStopped = false;
        m_problem.clear();
    }
    // Must follow CloseTempFile, which empties the name. An empty name afterwards means that no
    // file is open.
    m_tempFileName = RingPath();
    const bool opened = m_tempFile.Open(m_tempFileName);
    if (!opened) m_tempFileName.clear();
    if (!m_work) return opened;
    for (auto& trace : m_work->input) {
        trace[0].samples.fill(0.0);
        trace[0].spectrum.fill(FftComplex{0.0, 0.0});
        if (full != 1) continue;
        for (auto& in : trace) {
            in.power.fill(0.0);
            in.crossAverage.fill(0.0);
            in.peakMaxRaw.fill(kx::kFftPeakMaxReset);
            in.peakMinRaw.fill(kx::kFftPeakMinReset);
            in.realSum.fill(0.0);
            in.cross.fill(FftComplex{0.0, 0.0});
            in.copPower.fill(0.0);
            in.complexSum.fill(FftComplex{0.0, 0.0});
        }
        trace[1].samples.fill(0.0);
        trace[1].spectrum.fill(FftComplex{0.0, 0.0});
    }
    if (full == 1) {
        for (auto& sum : m_work->copSum) sum.fill(0.0);
    }
    return opened;
}

void CFftEx::CloseTempFile() {
    m_tempFile.Close();
    m_tempFileName.clear();
}

// Each part is read to its own offset in the shared buffer, so the result stays valid until the
// same part is read again. The length follows the work data's points code; a caller subtracting
// the result must use the same code, or it would run past the values just read.
const double* CFftEx::ReadRingRecord(kx::FftRingPart part, int trace) {
    if (!m_tempFile.IsOpen() || m_averagedCount <= 0 || trace < 0 || trace > 3) return nullptr;
    if (!m_ringBuffer) m_ringBuffer.reset(new (std::nothrow) double[kx::kFftRingRecordBytes / 8]());
    if (!m_ringBuffer) return nullptr;
    const int lines = std::max(1, CurrentLines());
    // Four trace records make one slot: trace 2 in slot 3 is record 14.
    const int64_t record = (int64_t{trace} + 4 * int64_t{m_ringRead}) * kx::kFftRingRecordBytes;
    const int64_t offset = kx::PartOffset(part);
    const std::size_t bytes = static_cast<std::size_t>(lines) * (part == kx::kFftRingComplex ? 16 : 8);
    double* target = m_ringBuffer.get() + offset / 8;
    if (!m_tempFile.ReadAt(record + offset, target, bytes)) return nullptr;
    return target;
}

void CFftEx::StopAveraging(const std::wstring& why) {
    m_averagingStopped = true;
    // The first reason is kept until TakeProblemText collects it, so later failures do not replace
    // it.
    if (m_problem.empty()) m_problem = why;
    m_averagedCount = m_ringWrite = m_ringRead = 0;
    CloseTempFile();
    if (!m_work) return;
    // Nothing the ring no longer backs may be shown: the sums and averaged curves go.
    for (auto& trace : m_work->input) {
        for (auto& in : trace) {
            in.realSum.fill(0.0);
            in.complexSum.fill(FftComplex{0.0, 0.0});
            in.crossAverage.fill(0.0);
        }
    }
    for (auto& sum : m_work->copSum) sum.fill(0.0);
    for (auto& out : m_work->output) out.averaged.fill(0.0);
}

std::wstring CFftEx::TakeProblemText() {
    std::wstring text;
    text.swap(m_problem);
    return text;
}

int32_t CFftEx::EffectiveAveMode() const {
    if (!m_work || m_averagingStopped) return kx::kFftAveOff;
    return m_work->setting.aveMode;
}

// No separator is added, so the folder text must already end with one. The tab number keeps the
// files of different tabs apart.
std::wstring CFftEx::RingPath() const {
    const std::wstring folder = m_tempFolder.empty() ? GetTempFolder() : m_tempFolder;
    return folder + L"FftTmpFile-" + std::to_wstring(m_tabNumber) + L".Tmp";
}

// Here count means the blocks recorded by AdvanceAverageRing, not those of the current pass. On
// any file failure the sums are wiped instead of being left half updated.
void CFftEx::AccumulateBytes(const double* block, double* sum, int values, kx::FftRingPart part, int pass,
                             int trace) {
    if (pass == 2 || !m_work || m_averagingStopped) return;
    if (m_averagedCount == 0) {
        // The first block after a reset only starts the cycle.
        const bool opened = OpenTempFile(0);
        ClearSpectra();
        if (!opened && m_tempFileEnabled != 0)
            StopAveraging(L"FFT averaging stopped: the temporary file " + RingPath() +
                          L" cannot be created.");
        return;
    }
    const int aveCount = std::max(1, m_work->setting.aveCount);
    // Once the window is full, the oldest block must leave the sum before the write below, because
    // the read and write slots coincide and the write replaces that record.
    if (m_averagedCount >= aveCount && m_tempFileEnabled != 0) {
        const double* old = ReadRingRecord(part, trace);
        if (old == nullptr) {
            StopAveraging(L"FFT averaging stopped: the temporary file " + RingPath() + L" cannot be read.");
            return;
        }
        for (int k = 0; k < values; ++k) sum[k] -= old[k];
    }
    if (m_tempFileEnabled != 0) {
        const int64_t record = (int64_t{trace} + 4 * int64_t{m_ringWrite}) * kx::kFftRingRecordBytes;
        if (!m_tempFile.IsOpen() ||
            !m_tempFile.WriteAt(record + kx::PartOffset(part), block, static_cast<std::size_t>(values) * 8)) {
            StopAveraging(L"FFT averaging stopped: the temporary file " + RingPath() +
                          L" cannot be written.");
            return;
        }
    }
    for (int k = 0; k < values; ++k) sum[k] += block[k];
}

void CFftEx::AccumulateReal(const double* block, double* sum, int32_t pointsCode, int pass,
                            kx::FftRingPart part) {
    const int lines = kx::FftLines(pointsCode);
    if (lines == 0) return;
    AccumulateBytes(block, sum, lines, part, pass, m_computeTrace);
}

// Treats the complex values as consecutive re, im doubles, so 201 lines become 402 values,
// matching the 16 bytes per line that ReadRingRecord uses.
void CFftEx::AccumulateComplex(const FftComplex* block, FftComplex* sum, int32_t pointsCode, int pass) {
    const int lines = kx::FftLines(pointsCode);
    if (lines == 0) return;
    AccumulateBytes(&block[0].re, &sum[0].re, 2 * lines, kx::kFftRingComplex, pass, m_computeTrace);
}

// Both slots start at 0 and move together. With an averaging count of 3, the block that starts the
// cycle is not stored, and the following ones go to slots 1, 2, 0 and 1 again. The count stops at
// the averaging count, which is what makes AccumulateBytes begin subtracting.
void CFftEx::AdvanceAverageRing() {
    if (!m_work || m_averagingStopped) return;
    const int aveCount = std::max(1, m_work->setting.aveCount);
    if (m_tempFileEnabled == 1) {
        if (m_ringWrite == m_ringRead) m_ringRead = (m_ringRead + 1) % aveCount;
        m_ringWrite = (m_ringWrite + 1) % aveCount;
    }
    if (m_averagedCount < aveCount) ++m_averagedCount;
}
