/*
 * Draws one frame of a Y-T window from the display rings that the device slots fill. A frame opens
 * at most one ring per slot, works out which of its pending points fit the window, picks one slot
 * as the reference for horizontal movement, paints, and then consumes what was read. The rings
 * stay open in m_rings from PrepareReadRecords until CloseRings, so painting, span fitting and
 * consuming work on the same view of the data, and DrawWindow closes them on each way out. The
 * per-slot records carry the results from the reading step to the later ones. Span and pulse range
 * adjustments run inside the frame, between reading and painting, and borrow its open rings.
 */
#include "waveform/WaveDrawEx.h"

#include <algorithm>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/records/DataColumn.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveGeometry.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"

using namespace kx;

// Gives the calculation object behind a calculated channel, or null when the channel has no active
// calculation or its slot has no display controller. Callers take null to mean that the channel's
// stored values are to be used.
IChannelStatistics* kx::CalcStatisticsOf(CMasterTable* table, const CTabEx& tab, const CTabChannel& channel,
                                         const CSettingParam* settings) {
    if (channel.calcIndex < 0 || !table || !channel.IsCalcActive(settings)) return nullptr;
    CSlaveTable* window = table->GetSlaveTable(channel.deviceSlot);
    if (!window) return nullptr;
    ITmpFileCtrl* controller = IsGroupTabType(tab.GetTabType()) && channel.groupKey >= 0
                                   ? window->GetTmpFileCtrlExGroup(channel.groupKey)
                                   : nullptr;
    // A channel without a group controller falls back to the slot's common one, the same choice
    // RingController makes in mode 0, so calculation and ring belong together.
    if (!controller) controller = window->GetTmpFileCtrl(0);
    auto* display = dynamic_cast<CTmpFileCtrlEx*>(controller);
    return display ? display->GetCalculation() : nullptr;
}

CWaveDrawEx::CWaveDrawEx(IWaveView* view) : m_view(view) {}

CWaveDrawEx::~CWaveDrawEx() {
    CloseRings();
}

// Closing ends the frame's hold on the display lock. It runs before a new set of rings is opened
// as well as at the end of a frame, so no ring is carried over from one frame to the next.
void CWaveDrawEx::CloseRings() {
    for (CDisplayRing& ring : m_rings) ring.Close();
}

// A slot outside the table gives a shared default record, whose slot of -1 reads as "nothing
// prepared", so callers need no range check of their own.
const stWaveReadRecord& CWaveDrawEx::GetReadRecord(int slot) const {
    static const stWaveReadRecord kNone;
    return slot >= 0 && slot < kWaveSlots ? m_records[static_cast<size_t>(slot)] : kNone;
}

int CWaveDrawEx::GetPulseRangeRow(int n) const {
    return n >= 0 && static_cast<size_t>(n) < m_pulseRows.size() ? m_pulseRows[static_cast<size_t>(n)] : 0;
}

// An index of -1 stands for the active window. The range test comes after that replacement because
// the active index can itself be -1 when no window is active.
CTabEx* CWaveDrawEx::TabOf(int index) const {
    if (!m_view) return nullptr;
    if (index == -1) index = m_view->GetActiveWindowIndex();
    if (index < 0 || index > 3) return nullptr;
    return m_view->GetSelectedTab(index);
}

// Mode 0 takes the group or common display controller; any other mode takes the time line
// counterpart. The cast gives null when the controller is of another type, which callers treat as
// a ring that cannot be opened.
CTmpFileCtrlEx* CWaveDrawEx::RingController(const CTabEx& tab, const CTabChannel& channel, int mode) const {
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    if (!table || channel.deviceSlot < 0 || channel.deviceSlot >= kWaveSlots) return nullptr;
    CSlaveTable* window = table->GetSlaveTable(channel.deviceSlot);
    if (!window) return nullptr;
    ITmpFileCtrl* controller = nullptr;
    if (IsGroupTabType(tab.GetTabType()) && channel.groupKey >= 0)
        controller = mode == 0 ? window->GetTmpFileCtrlExGroup(channel.groupKey)
                               : window->GetTmpFileCtrlExGroupTimeLine(channel.groupKey);
    if (!controller) controller = window->GetTmpFileCtrl(mode == 0 ? 0 : 1);
    return dynamic_cast<CTmpFileCtrlEx*>(controller);
}

// The result may point at `own`, so the caller must keep `own` alive for as long as it reads the
// ring. A ring borrowed from m_rings is left for CloseRings to close.
const CDisplayRing* CWaveDrawEx::OpenRing(const CTabEx& tab, const CTabChannel& channel, CDisplayRing& own) {
    // A ring the frame holds open already is read through that view: the display lock is never taken
    // twice by one thread.
    if (channel.deviceSlot >= 0 && channel.deviceSlot < kWaveSlots &&
        m_rings[static_cast<size_t>(channel.deviceSlot)].IsOpen())
        return &m_rings[static_cast<size_t>(channel.deviceSlot)];
    return own.Open(RingController(tab, channel, 0)) ? &own : nullptr;
}

void CWaveDrawEx::ClearWindowLayers(int window) {
    if (!m_view) return;
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        if (CWindowEx* target = m_view->GetYtWindow(w, 0)) target->DeleteLayer(-1);
    }
}

void CWaveDrawEx::Init(int window) {
    if (!m_view) return;
    // Clearing comes before -1 is replaced: with -1 all four windows lose their layers, while the
    // new layer is made for the active window alone.
    ClearWindowLayers(window);
    if (window == -1) window = m_view->GetActiveWindowIndex();
    CWindowEx* target = m_view->GetYtWindow(window, 0);
    if (!target) return;
    target->AddLayer(L"YTScreen UserScreen", 1, 1, -1, target->GetWidth(), target->GetHeight());
}

// Gives -1 when there is no tab, the tab is busy or no slot had anything to draw; otherwise the
// result of PaintTraces.
int CWaveDrawEx::DrawWindow(CWindowEx* target, int index, int mode) {
    CTabEx* tab = TabOf(index);
    if (!tab || tab->busy == 1) return -1;
    m_stats = stWaveFrameStats{};
    int result = -1;
    // An empty group tab is painted without reading any ring, so it would otherwise end at the
    // missing reference below and never be painted.
    if (tab->GetTabType() == kTabTypeEmptyGroup) {
        result = PaintTraces(0, index, target, mode);
        CloseRings();
        return result;
    }
    const int reference = PrepareReadRecords(index, target, mode);
    if (reference == -1) {
        CloseRings();
        return -1;
    }
    // Adjusting is limited to mode 0 because OpenRing borrows whatever m_rings holds, and in mode
    // 1 those are the time line rings. It has to happen before CloseRings, while the frame's rings
    // can still be borrowed.
    if (mode == 0 && index == m_view->GetActiveWindowIndex()) {
        if (m_view->TakeSpanAdjustRequest()) {
            AutoSpan(index);
            PulseAutoRange(index, 1);
        }
        if (m_view->TakePulseRangeRequest()) PulseAutoRange(index, 0);
    }
    result = PaintTraces(reference, index, target, mode);
    // Request tabs do not consume their points, so the same records remain pending and can be
    // drawn again in the next frame.
    if (!IsRequestTabType(tab->GetTabType())) AdvanceReadPositions(reference, index, target, mode);
    if (target) target->RaiseRedraw();
    CloseRings();
    return result;
}

// Fills one record per device slot with the range of points to draw and gives the reference slot,
// or -1 when nothing can be drawn. Successfully opened rings with pending points are left open for
// the caller, who must call CloseRings.
int CWaveDrawEx::PrepareReadRecords(int index, CWindowEx* target, int mode) {
    for (stWaveReadRecord& r : m_records) r = stWaveReadRecord{};
    CloseRings();
    if (!m_view) return -1;
    if (index == -1 && m_view->GetActiveWindowIndex() == -1) return -1;
    if (!target || target->GetShowState() == 2) return -1;
    CTabEx* tab = TabOf(index);
    CMasterTable* table = m_view->GetMasterTable();
    if (!tab || !table) return -1;
    const int usable = std::max(target->GetClientSize().cx, 0);
    // A recorded screen's ring holds its records from the screen's start, so it is drawn from its
    // oldest point even when a read brought more than the area shows; a live ring shows its newest.
    const bool fromOldest = IsReviewMode(*target) || IsRequestTabType(tab->GetTabType());
    const int count = tab->GetChannelCount();
    const int current = tab->GetCurrentChannel();
    for (int i = 0; i < count; ++i) {
        if (mode == 1 && i != current) continue;
        const CTabChannel* c = tab->GetChannel(i);
        // In an FFT tab a channel counts even when it is not marked effective; in the other kinds
        // it must be both switched on and effective.
        if (!c || !c->displayOn || (tab->GetWaveKind() != kWaveFft && !c->effective)) continue;
        const int slot = c->deviceSlot;
        // Channels of one device share its ring, so the first suitable channel fills the slot's
        // record and the later ones are passed over.
        if (slot < 0 || slot >= kWaveSlots || m_records[static_cast<size_t>(slot)].slot != -1) continue;
        CSettingParam* settings = table->GetSettingParam(slot);
        const int itemClass = ItemClass(settings, c->tmpFileItem);
        if (itemClass < 1 || itemClass > 3) continue;
        CDisplayRing& ring = m_rings[static_cast<size_t>(slot)];
        if (!ring.Open(RingController(*tab, *c, mode))) continue;
        const int pending = ring.Pending();
        // An empty ring leaves the record unused, so the slot can neither become the reference nor
        // be consumed. A later channel of the same slot may still try, which matters when its
        // group has another ring.
        if (pending == 0) {
            ring.Close();
            continue;
        }
        stWaveReadRecord& r = m_records[static_cast<size_t>(slot)];
        int64_t sum = 0;
        int used = pending;
        int first = 0;
        int filled = 0;
        // Both branches add up pixel advances until the window width is passed, and keep the point
        // that passes it. With 5 pending points of 40 pixels and a width of 100, the sum passes at
        // 120: from the oldest, points 0 to 2 are used; from the newest, first becomes 2 and
        // points 2 to 4 are used. A sum equal to the width does not count as filled.
        if (fromOldest) {
            for (int p = 0; p < pending; ++p) {
                sum += ring.Advance(p);
                if (sum > usable) {
                    used = p + 1;
                    filled = 1;
                    break;
                }
            }
        } else {
            for (int p = pending - 1; p >= 0; --p) {
                sum += ring.Advance(p);
                if (sum > usable) {
                    first = p;
                    filled = 1;
                    break;
                }
            }
            used = pending - first;
        }
        r.slot = slot;
        r.half = ring.Half();
        r.pending = pending;
        r.used = used;
        r.advance = sum;
        r.firstPoint = first;
        r.readIndex = ring.ReadIndex();
        r.writeIndex = ring.WriteIndex();
        // A number other than -1 marks the record as belonging to a group tab, which
        // AdvanceReadPositions tests before it chooses how much to consume.
        r.channelNumber = IsGroupTabType(tab->GetTabType()) ? c->channelNumber : -1;
        r.filled = filled;
        m_stats.pointsLost += ring.LostPoints();
    }
    int reference = -1;
    // Mode 1 reads the current channel alone, so its slot is the only possible reference, and
    // there is none if that ring had nothing pending.
    if (mode == 1) {
        const CTabChannel* c = tab->GetChannel(current);
        if (c && c->deviceSlot >= 0 && c->deviceSlot < kWaveSlots &&
            m_records[static_cast<size_t>(c->deviceSlot)].slot != -1)
            reference = c->deviceSlot;
        return reference;
    }
    const bool live = IsLiveTabType(tab->GetTabType());
    for (int s = 0; s < kWaveSlots; ++s) {
        const stWaveReadRecord& r = m_records[static_cast<size_t>(s)];
        if (r.slot == -1) continue;
        if (reference == -1) {
            reference = s;
            continue;
        }
        const int64_t best = m_records[static_cast<size_t>(reference)].advance;
        // A live tab follows the slot that advanced least, the other tabs the one that advanced
        // most. With advances of 30 and 50 a live tab takes 30 and a recorded one 50. On a tie the
        // lower slot stays.
        if (live ? r.advance < best : r.advance > best) reference = s;
    }
    return reference;
}

// Consumes the points of the frame and moves the window's write position and grid by the reference
// slot's advance. It needs the records and open rings of PrepareReadRecords, so it must run before
// CloseRings.
void CWaveDrawEx::AdvanceReadPositions(int referenceSlot, int index, CWindowEx* target, int mode) {
    CTabEx* tab = TabOf(index);
    if (!tab || referenceSlot < 0 || referenceSlot >= kWaveSlots) return;
    for (int s = 0; s < kWaveSlots; ++s) {
        stWaveReadRecord& r = m_records[static_cast<size_t>(s)];
        if (r.slot == -1 || (mode == 1 && s != referenceSlot)) continue;
        CDisplayRing& ring = m_rings[static_cast<size_t>(s)];
        if (!ring.IsOpen()) continue;
        int consume = r.pending;
        // A live group keeps its points pending, to be drawn again, until they fill more than half
        // the ring. With a ring of 1000, 500 pending points consume nothing, while 600 pending
        // with 400 used consume 400.
        if (r.channelNumber != -1 && tab->GetTabType() == kTabTypeLiveGroup && mode == 0)
            consume = r.pending > ring.Size() / 2 ? r.used : 0;
        // The tap is told before Consume moves the read position, so it can still find the points
        // that are about to be given up.
        if (m_tap && consume > 0) m_tap->OnConsume(s, ring, consume);
        ring.Consume(consume);
        m_stats.pointsConsumed += consume;
        r.readIndex = ring.ReadIndex();
    }
    if (!target) return;
    const stWaveReadRecord& ref = m_records[static_cast<size_t>(referenceSlot)];
    const int contentWidth = target->GetContentSize().cx;
    int64_t position = static_cast<int64_t>(target->m_ringWrite.x) + ref.advance;
    // At the last content column the write position goes back to the restart column. With a
    // content width of 2000, position 1900 and an advance of 99 give 1999, which already restarts.
    if (position >= contentWidth - 1) position = target->m_restartX;
    target->m_ringWrite.x = static_cast<int32_t>(ClampPixel(position));
    if (target->m_ringWrite.y >= target->GetContentSize().cy - 1) target->m_ringWrite.y = 0;
    const int client = std::max(target->GetClientSize().cx, 0);
    int64_t phase = target->m_ringWrite.x;
    // A group tab in mode 0 redraws from its ring instead of continuing at the write position, so
    // its grid follows the end of the drawn points.
    if (IsGroupTabType(tab->GetTabType()) && mode == 0) phase = ref.firstPoint + ref.advance;
    // Taking off the client width's remainder ties the grid to the right edge of the view, where
    // the phase lies, rather than to the left.
    target->m_wallOffset.x = static_cast<int32_t>((phase - client % kGridPitch) % kGridPitch);
    target->m_wallOffset.y = target->GetScrollOffset().y % kGridPitch;
    target->RaiseRedraw();
}

// Sets the grid offset from the sample shown on the screen instead of from the write position.
// Kind 0 serves the first Y-T window and only in Y-T run mode; other kinds serve the second window
// without that test. Gives 1 when the offset was set, and leaves the redraw to the caller.
int CWaveDrawEx::SyncGridPhase(int window, int tabIndex, int kind) {
    (void)tabIndex;
    if (!m_view) return 0;
    CTabEx* tab = TabOf(window);
    if (!tab) return 0;
    if (kind == 0 && m_view->GetTabRunMode(window) != kWaveYt) return 0;
    CWindowEx* target = m_view->GetYtWindow(window, kind == 0 ? 0 : 1);
    if (!target) return 0;
    const int64_t shown = tab->Screen(kind == 0 ? 0 : 1).shown;
    const int64_t scroll = m_view->SampleIndexToTime(window, shown);
    target->m_wallOffset.x = static_cast<int32_t>(scroll % kGridPitch);
    target->m_wallOffset.y = target->GetScrollOffset().y % kGridPitch;
    return 1;
}

// ---------------------------------------------------------------- span adjust

void CWaveDrawEx::AutoSpan(int window) {
    // Fits the span of each displayed channel to the values within one window width, counted back
    // from the newest point. A channel whose ring cannot be opened or holds no usable value keeps
    // its span.
    CTabEx* tab = TabOf(window);
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    CWindowEx* target =
        m_view ? m_view->GetYtWindow(window == -1 ? m_view->GetActiveWindowIndex() : window, 0) : nullptr;
    if (!tab || !table || !target) return;
    const int width = std::max(target->GetClientSize().cx, 0);
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* c = tab->GetChannel(i);
        if (!c || !c->displayOn || c->deviceSlot < 0) continue;
        CSettingParam* settings = table->GetSettingParam(c->deviceSlot);
        if (!settings) continue;
        CDisplayRing own;
        const CDisplayRing* open = OpenRing(*tab, *c, own);
        if (!open) continue;
        const CDisplayRing& ring = *open;
        // A calculated channel fits its computed values, in the definition's units.
        const IChannelStatistics* calc = CalcStatisticsOf(table, *tab, *c, settings);
        int64_t maximum = 0, minimum = 0;
        bool any = false;
        int64_t sum = 0;
        for (int j = 0; j < ring.NewestCount() && sum < width; ++j) {
            const int p = ring.FromNewest(j);
            sum += ring.Advance(p);
            const int32_t raw = ring.First(p)[std::clamp(c->tmpFileItem, 0, ring.Stride() - 1)];
            // This stored value ends the scan, so points older than it do not influence the span.
            if (raw == static_cast<int32_t>(0x80000000u)) break;
            bool stop = false;
            // A min/max ring holds two rows per point, and both must widen the range or one side
            // of the trace could fall outside the span.
            for (int k = 0; k < (ring.IsMinMax() ? 2 : 1); ++k) {
                const int32_t* row = k == 0 ? ring.First(p) : ring.Second(p);
                int32_t v = kRawNoValue;
                if (!calc)
                    v = ReadPointValue(*c, settings, row, ring.Stride());
                else if (!calc->ComputeCalcChannel(c->calcIndex, row, v))
                    continue;
                // Burnout, missing and over-range codes are not measurements; counted as values
                // they would stretch the span far beyond the trace.
                if (v == kRawBurnout || v == kRawBurnout16 || v == kRawNoValue || v == kRawNoValue16 ||
                    v == kRawOver2)
                    continue;
                if (v == static_cast<int32_t>(0x80000000u)) {
                    stop = true;
                    break;
                }
                // The first value sets both ends, so the initial zeros never take part: values
                // from 500 to 800 give a minimum of 500, not 0.
                maximum = any ? std::max<int64_t>(maximum, v) : v;
                minimum = any ? std::min<int64_t>(minimum, v) : v;
                any = true;
            }
            if (stop) break;
        }
        if (!any) continue;
        if (calc) {
            // No input range limits the computed values; their span is set as it is.
            stFitSpanInput free;
            free.kind = 0;
            const auto [upper, lower] = FitSpan(maximum, minimum, free);
            auto fit = [](int64_t v) {
                // The lower limit leaves out -2147483648, the value that the scan above treats as
                // its stop mark.
                return static_cast<int32_t>(std::clamp<int64_t>(v, -2147483647, 2147483647));
            };
            m_view->SetScaleValue(window, 0, i, 0, fit(upper), fit(lower));
            continue;
        }
        stFitSpanInput in;
        in.kind = c->dataOrderKind == kDataPulse   ? kKindPulse
                  : c->dataOrderKind == kDataLogic ? kKindLogic
                                                   : kKindAnalog;
        in.inputType = in.kind == kKindAnalog ? settings->GetInputType(c->channelNumber) : 0;
        in.tempUnit = settings->GetRecord() ? settings->GetRecord()->tempUnit : 1;
        auto [upper, lower] = FitSpan(maximum, minimum, in);
        // The span is fitted first and its two ends are scaled afterwards. Logic channels have a
        // kind of their own for fitting but are scaled as analog.
        const int kind = in.kind == kKindPulse ? kKindPulse : kKindAnalog;
        const int32_t u = settings->ApplyScalingByKind(kind, c->channelNumber, static_cast<int32_t>(upper));
        const int32_t l = settings->ApplyScalingByKind(kind, c->channelNumber, static_cast<int32_t>(lower));
        m_view->SetScaleValue(window, 0, i, 0, u, l);
    }
    tab->spanChanged = 1;
}

// Sets the range of each count-type pulse channel from its newest value. With `first` at 1 the
// range is computed directly; otherwise it moves by steps from the present range.
void CWaveDrawEx::PulseAutoRange(int window, int first) {
    CTabEx* tab = TabOf(window);
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    if (!tab || !table) return;
    int pulse = 0;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* c = tab->GetChannel(i);
        if (!c || c->dataOrderKind != kDataPulse) continue;
        // The number is taken before the checks below, so a skipped channel still uses up its
        // place and the others keep their own range rows.
        const int n = pulse++;
        // Every pulse channel keeps a range row of its own, however many the tab holds.
        if (m_pulseRows.size() <= static_cast<size_t>(n)) m_pulseRows.resize(static_cast<size_t>(n) + 1, 0);
        CSettingParam* settings = table->GetSettingParam(c->deviceSlot);
        if (!settings || settings->GetPulseFunction(c->channelNumber) != kPulseCount) continue;
        CDisplayRing own;
        const CDisplayRing* open = OpenRing(*tab, *c, own);
        if (!open || open->NewestCount() == 0) continue;
        const CDisplayRing& ring = *open;
        const int p = ring.FromNewest(0);
        const int column = c->tmpFileItem;
        if (column < 0 || column >= ring.Stride()) continue;
        int64_t count = ring.First(p)[column];
        count = settings->ApplyScalingByKind(kKindPulse, c->channelNumber, static_cast<int32_t>(count));
        const int32_t current = settings->GetPulseSpan(c->channelNumber).first;
        int changed = 0;
        int32_t range = current;
        if (first == 1) {
            // Places the present count at 70 percent of the range: a count of 700 gives a range of
            // 1000. The limits apply before the cast, since a quotient beyond 32 bits could not be
            // converted.
            range = static_cast<int32_t>(std::clamp<double>(count / 0.7, -2147483647.0, 2147483647.0));
            changed = 1;
        } else if (settings->GetModelId() == kModelIstel) {
            // This model is not stepped; its present range is simply set again.
            range = current;
            changed = 1;
        } else {
            const stPulseRangeStep step = StepPulseRange(count, current, m_pulseRows[static_cast<size_t>(n)]);
            // Without a step neither the view nor the settings are touched, and the remembered row
            // stays as it was.
            if (!step.changed) continue;
            m_pulseRows[static_cast<size_t>(n)] = step.row;
            range = step.range;
            changed = 1;
        }
        m_view->SetScaleValue(window, changed, i, 1, range, 0);
        // The settings must receive the range too, because the next call reads its starting range
        // from them.
        settings->SetPulseSpan(c->channelNumber, range, 0);
    }
    tab->spanChanged = 1;
}
