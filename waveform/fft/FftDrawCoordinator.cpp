// One FFT frame: sample window, progress, feeding, the traces' passes, drawing, ring and samples.
#include "waveform/fft/FftDrawCoordinator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftScreenHost.h"
#include "waveform/fft/FftWaveDrawEx.h"

namespace {

// In microseconds, compared with points times sampling interval; a block of exactly this length
// still counts as short. At a 1 ms interval 2048 points take 2,048,000 and are long, 1024 points
// are short.
constexpr int64_t kLongAcquisitionUs = 2000000;

// The percentage may be negative, so a block still being waited for reads for example "-75%".
std::wstring PercentLabel(int percent) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%d%%", percent);
    return text;
}

// State 1 shows a cursor and state 2 hides it. Slots without a cursor are skipped, as is a tab
// without a cursor controller.
void ShowMeasuringCursors(CFftCursorExCtrl* cursors, bool show) {
    if (cursors == nullptr) return;
    for (int slot : {kx::kFftCursorSlotA, kx::kFftCursorSlotB}) {
        if (CFftCursorEx* c = cursors->GetCursor(slot)) c->SetState(show ? 1 : 2);
    }
}

}  // namespace

// Reserved codes are not measured values. They become 0 before conversion, so they cannot enter
// the spectrum as large spikes.
int32_t kx::FftSampleOrZero(int32_t raw) noexcept {
    return IsAnyReservedForm(raw) ? 0 : raw;
}

CFftDrawCoordinator::CFftDrawCoordinator(kx::IFftViewPort* view, CFFTWaveDrawEx* drawer)
    : m_view(view), m_drawer(drawer) {}

CFftDrawCoordinator::~CFftDrawCoordinator() = default;

// Fills one input of one trace with n windowed samples, either from a calculated channel or from
// converted raw samples. It checks neither the engine nor the setting: DrawFftWindow has done both
// before it calls, and the table lookup by count code relies on that.
void CFftDrawCoordinator::Feed(kx::IFftTab* tab, const kx::FftSampleWindow& samples, int trace, int input,
                               int channel) {
    CFftEx* engine = tab->GetFftEngine();
    stFftWorkData* w = engine->GetWorkData();
    kx::IFftChannels* channels = tab->GetChannels();
    const int code = w->setting.count;
    const int n = kx::FftPoints(code);
    const uint16_t* order = kx::FftInputOrder(code);
    const bool timeOrder = w->setting.func == kx::kFftYT;
    double* out = w->input[trace][input].samples.data();
    // A calculated channel in the trace's place is analysed in its computed values.
    m_calcSamples.resize(static_cast<size_t>(std::max(n, 0)));
    // Only input 0 can come from a calculated channel; the second input of a two-input function is
    // read from its raw channel.
    if (input == 0 && n > 0 && m_view->GetFftCalcSamples(samples, trace, n, m_calcSamples.data())) {
        for (int i = 0; i < n; ++i) {
            const double value = std::isfinite(m_calcSamples[static_cast<size_t>(i)])
                                     ? m_calcSamples[static_cast<size_t>(i)]
                                     : 0.0;
            // The window weight goes by time index i, while the storage place comes from the input
            // order, except for YT, which keeps time order. If order[1] were 512, sample 1 would
            // get weight 1 and be stored at 512.
            out[timeOrder ? i : order[i]] = engine->ApplyWindow(value, i);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int32_t raw = kx::FftSampleOrZero(m_view->GetFftSample(samples, i, channel));
        double value = 0.0;
        // A missing channel table, a failed conversion or a non-finite result gives 0, because a
        // single NaN would spread through every line of the transform.
        if (channels == nullptr || !channels->ToEngineering(channel, raw, value) || !std::isfinite(value))
            value = 0.0;
        out[timeOrder ? i : order[i]] = engine->ApplyWindow(value, i);
    }
}

// Runs one frame for a window, -1 meaning the active one: progress first, then the traces' passes,
// then the samples are given back. Returns -1 when the window, its work data or its setting is
// unusable, 0 when there is nothing to do, else the sum of what the DrawTrace calls returned. With
// analyse 0 the frame also advances the averaging ring.
int CFftDrawCoordinator::DrawFftWindow(CWindowEx* screen, int window, int analyse) {
    if (m_view == nullptr || m_drawer == nullptr) return -1;
    const int w = window == -1 ? m_view->GetActiveWindow() : window;
    if (w < 0 || w > 3) return -1;
    kx::IFftTab* tab = m_view->GetFftTab(w);
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftWorkData* wd = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (wd == nullptr) return -1;
    // A reference, so the range set below and the overall values set during the passes stay in the
    // tab's work data.
    stFftSetting& s = wd->setting;
    // The range follows the logger's sampling (the screen refreshes it too): a sampling without an
    // FFT range stops the analysis until the logger samples fast enough again.
    if (tab->GetSamplingIndex() >= 0) s.FrequencyRange() = tab->GetSamplingIndex();
    // Codes outside their tables are refused: no block is analysed with a guessed setting.
    if (!kx::IsFftSettingUsable(s)) return -1;
    const int code = s.count;
    const int n = kx::FftPoints(code);
    const int lines = kx::FftLines(code);

    kx::FftSampleWindow samples;
    m_view->GetFftSampleWindow(samples, n, w, code);
    const VocabularyRow* interval = SamplingIntervalTable.At(s.FrequencyRange());
    // Computed in 64 bits: 4096 points at 1 s are 4,096,000,000 microseconds, too many for 32
    // bits. An unknown interval gives 0 and is handled as a short block.
    const int64_t acquisition = interval != nullptr ? int64_t{n} * kx::RowTimeMicroseconds(*interval) : 0;
    const bool live = tab->IsLiveTab();
    // Moving analysis works on overlapping windows of the latest samples; otherwise each block is
    // used once.
    const bool move = s.data == 1;
    const int available = std::max(0, samples.available);
    bool ready = samples.ready != 0;

    // Progress of the block under way.
    if (!move) {
        // State 1: waiting for a fresh block (2, a new tab, waits for its ranges first).
        const bool waiting = wd->state == 1;
        if (acquisition <= kLongAcquisitionUs) {
            m_view->SetProgress(w, 2, std::wstring(), 0);
            if (waiting) {
                // Negative while samples are missing: 256 of 1024 give -75. Division truncates
                // toward zero, so the wait ends once less than one percent is missing.
                const int p = static_cast<int>((int64_t{available} - n) * 100 / n);
                if (p < 0) {
                    m_view->MarkWaveScreenRedraw(w);
                    m_view->SetProgress(w, live ? 1 : 2, PercentLabel(p), p);
                } else {
                    wd->state = 0;
                }
            }
        } else {
            // A waiting block counts from -100 up to 0, a running one from 0 upward: 256 of 1024
            // samples show -75 or 25.
            const int p =
                static_cast<int>(waiting ? (int64_t{available} - n) * 100 / n : int64_t{available} * 100 / n);
            if (p <= 0) m_view->MarkWaveScreenRedraw(w);
            m_view->SetProgress(w, live ? 1 : 2, PercentLabel(p), p);
            m_view->MarkFftWindowDirty(w);
        }
    } else {
        // A moving window need not be full; one available sample is enough.
        ready = available > 0;
        if (acquisition > kLongAcquisitionUs) {
            if (available < n) {
                const int p = static_cast<int>((int64_t{available} - n) * 100 / n);
                m_view->SetProgress(w, live ? 1 : 2, PercentLabel(p), p);
            } else {
                m_view->SetProgress(w, 2, std::wstring(), 0);
            }
        }
    }
    // A marked wave screen is redrawn even without a ready block; the compute condition below
    // tests ready again, so such a frame only redraws.
    if (!ready && !m_view->IsWaveScreenMarked(w)) return 0;

    // The pass.
    wd->rangeUnitText = m_view->GetRangeUnitText(w);
    wd->lines = lines;
    wd->points = n;
    wd->currentTrace = 0;
    engine->ClearInputs();
    m_window = w;
    // Set for CaptureFftTrace, which runs inside the loop, and cleared again at the end of the
    // pass.
    m_tab = tab;
    CFftCursorExCtrl* cursors = tab->GetFftCursors();
    const int count = engine->GetAveragedCount();
    const int mode = engine->EffectiveAveMode();
    const bool full = count >= s.aveCount;
    const bool due = move || available >= n || wd->state != 0;
    const bool held = m_view->IsFftHeld(w);
    const int inputs = kx::FftFunctionInputs(s.func);
    const int start = std::clamp(m_view->GetCurrentTrace(w), 0, 3);
    bool computed = false;
    int drawn = 0;
    // Five steps over four traces: the current trace comes first (pass 3) and again last (pass 2),
    // the others between them (pass 1). With start 2 the order is 2, 3, 0, 1, 2. The cursors'
    // final visibility therefore follows the current trace.
    for (int step = 0; step <= 4; ++step) {
        const int t = (start + step) % 4;
        const int pass = step == 0 ? 3 : step == 4 ? 2 : 1;
        wd->currentTrace = t;
        stFftTrace& tr = s.trace[t];
        const uint32_t colour = kx::Rgb(tr.color.red, tr.color.green, tr.color.blue);
        if (tr.On() == 0) {
            if (pass == 3) drawn += m_drawer->DrawTrace(0, screen, w, nullptr, 2, colour, 1);
            ShowMeasuringCursors(cursors, false);
            if (cursors != nullptr) {
                for (int slot = 0; slot < kx::kFftPeaksPerTrace; ++slot) {
                    if (CFftCursorEx* marker = cursors->GetCursor(slot)) marker->SetState(2);
                }
                cursors->ResetCursors(t);
            }
            continue;
        }
        ShowMeasuringCursors(cursors, true);
        // The last step reuses the inputs and results of step 0, so the current trace is fed and
        // computed once per frame.
        if (pass != 2) {
            Feed(tab, samples, t, 0, tr.ChannelA());
            if (inputs == 2) Feed(tab, samples, t, 1, tr.ChannelB());
        }
        // A sum or exponential average stops taking blocks once its count is reached.
        const bool frozen = analyse == 0 && (mode == kx::kFftAveSum || mode == kx::kFftAveExp) && full;
        if (due && !frozen && (mode == kx::kFftAveOff || live || !full) && pass != 2 && !held && ready) {
            engine->Compute(s, t, count, pass);
            computed = true;
        }
        if (m_overallRequest == 1 && lines > 0 && pass != 2) {
            double value = 0.0;
            // On failure the trace keeps its previous overall value.
            if (engine->ComputeOverallValue(t, lines - 1, count, s, value) == 0) tr.OverallValue() = value;
        }
        if (pass == 3) {
            drawn += m_drawer->DrawTrace(0, screen, w, nullptr, 2, colour, 1);
            if (s.peakHold != 0) drawn += m_drawer->DrawTrace(0, screen, w, wd, 3, colour, 0);
        } else if (pass == 1) {
            drawn += m_drawer->DrawTrace(1, screen, w, wd, 1, colour, 0);
        } else {
            if (mode != kx::kFftAveOff &&
                (engine->GetAveragedCount() < s.aveCount || (live && mode == kx::kFftAveSumMove)))
                drawn += m_drawer->DrawTrace(2, screen, w, wd, 1, colour, 0);
            drawn += m_drawer->DrawTrace(1, screen, w, wd, 4, colour, 0);
            drawn += m_drawer->DrawTrace(1, screen, w, wd, 2, colour, 0);
        }
        // Runs after computing, so the snapshot gets this frame's curve. Pass 2 closes it, when
        // the other traces have had their turn.
        if (m_snapshot != nullptr) CaptureFftTrace(t, pass == 2 ? 1 : 0);
    }
    // The request is cleared only after the loop, so one request serves every trace that is on.
    m_overallRequest = 0;
    const std::wstring problem = engine->TakeProblemText();
    if (!problem.empty()) m_view->ReportFftProblem(problem);

    // The samples used.
    if (analyse == 0) {
        if (!move) {
            // A block computed is consumed whole: the next frame never analyses it again.
            if (available >= n && ready) {
                // Advanced once per frame, not per trace, because the traces share the averaging
                // position; a frame that computed nothing uses up no place.
                if (computed) engine->AdvanceAverageRing();
                m_view->ConsumeSamples(w, samples, n);
            }
        } else {
            if (computed) engine->AdvanceAverageRing();
            // Drops only what is older than the latest n samples: 1500 available with n 1024 drops
            // 476, and fewer than n drops none.
            m_view->ConsumeSamples(w, samples, std::max(0, available - n));
        }
        m_view->MarkWaveScreenRedraw(w);
    } else if (mode != kx::kFftAveOff && ((s.aveCount > 1 && ready) || wd->state != 0)) {
        m_view->ConsumeSamples(w, samples, n);
    }
    m_view->MarkFftWindowDirty(w);
    m_tab = nullptr;
    return drawn;
}

// Starts a snapshot, replacing an unfinished one. The cursor frequencies are read now, the curves
// while the following frame is drawn. A missing cursor gives -1, distinct from the 0 of a cursor
// without a point.
void CFftDrawCoordinator::BeginFftPeakExport(int window, int tab) {
    m_snapshot = std::make_unique<kx::FftPeakExportSnapshot>();
    m_snapshot->window = window;
    m_snapshot->tab = tab;
    const int w = window == -1 && m_view != nullptr ? m_view->GetActiveWindow() : window;
    kx::IFftTab* t = m_view != nullptr && w >= 0 ? m_view->GetFftTab(w) : nullptr;
    CFftCursorExCtrl* cursors = t != nullptr ? t->GetFftCursors() : nullptr;
    if (cursors != nullptr) {
        CFftCursorEx* a = cursors->GetCursor(kx::kFftCursorSlotA);
        CFftCursorEx* b = cursors->GetCursor(kx::kFftCursorSlotB);
        m_snapshot->cursorA = a != nullptr ? a->GetPointFrequency(-1) : -1.0;
        m_snapshot->cursorB = b != nullptr ? b->GetPointFrequency(-1) : -1.0;
    }
}

// With final 0 copies one trace into the pending snapshot, with final 1 hands the snapshot over.
// Frames of other windows leave it untouched.
void CFftDrawCoordinator::CaptureFftTrace(int trace, int final) {
    if (m_snapshot == nullptr || m_tab == nullptr || trace < 0 || trace > 3) return;
    // A request for window -1 is resolved at capture time, so it follows the window active then.
    const int w = m_snapshot->window == -1 ? m_view->GetActiveWindow() : m_snapshot->window;
    if (w != m_window) return;
    CFftEx* engine = m_tab->GetFftEngine();
    stFftWorkData* wd = engine != nullptr ? engine->GetWorkData() : nullptr;
    if (wd == nullptr) return;
    if (final == 1) {
        if (m_snapshot->complete == 0) {
            m_snapshot->complete = 1;
            // Moved out before the callback, so m_snapshot is already empty when it runs; an
            // export started from the callback is not overwritten, and later captures do nothing.
            std::unique_ptr<kx::FftPeakExportSnapshot> done = std::move(m_snapshot);
            m_view->OnFftPeakExportComplete(*done);
        }
        return;
    }
    m_snapshot->lines = wd->lines;
    m_snapshot->captured[static_cast<std::size_t>(trace)] = 1;
    // Exports the curve that matches the averaging mode in effect, not merely the one set.
    const auto& curve =
        engine->EffectiveAveMode() == kx::kFftAveOff ? wd->output[trace].instant : wd->output[trace].averaged;
    auto& copy = m_snapshot->spectrum[static_cast<std::size_t>(trace)];
    // Limits the copy to the snapshot's array, whatever line count the work data holds.
    const int lines = std::clamp(wd->lines, 0, static_cast<int>(copy.size()));
    // What an export writes is a number: nothing infinite or undefined.
    for (int k = 0; k < lines; ++k)
        copy[static_cast<std::size_t>(k)] =
            std::isfinite(curve[static_cast<std::size_t>(k)]) ? curve[static_cast<std::size_t>(k)] : 0.0;
    const double overall = wd->setting.trace[trace].OverallValue();
    // An undefined overall value becomes -1, while undefined spectrum lines become 0.
    m_snapshot->overall[static_cast<std::size_t>(trace)] = std::isfinite(overall) ? overall : -1.0;
    if (CFftCursorExCtrl* cursors = m_tab->GetFftCursors())
        m_snapshot->cursors[static_cast<std::size_t>(trace)] = cursors->GetPeaks(trace);
}
