// The recording-start summary: destination, dual-sampling or capture-medium block, trigger and timer
// sections, line by line.
#include "connections/ConfirmText.h"

#include <string>

#include "connections/ConnectionModels.h"
#include "core/hub/DataEx.h"
#include "core/records/DeviceSetting.h"
#include "core/util/ProgramFolders.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr wchar_t kSeparator[] = L"-------------------------------\n";
constexpr int kExternalSamplingRow = 36;
constexpr int kPcDestination = 1;
constexpr int kCountCapture = 2;
constexpr int kNoPcMedium = 7;
constexpr int kTimerOff = 1;
constexpr uint32_t kOkCancel = 1;  // MB_OKCANCEL
constexpr int kIdOk = 1;           // IDOK

class CConfirmBuilder {
public:
    CConfirmBuilder(const stDeviceSetting& r, IRecordingConfirmTexts& texts, const UiTextById& uiText)
        : m_r(r), m_texts(texts), m_uiText(uiText) {}

    std::wstring Build() {
        if (m_r.captureMode == kPcDestination)
            PcDestination();
        else if (!DualSamplingBlock())
            CaptureMediumBlock();
        TriggerSection();
        TimerSection();
        m_out += kSeparator;
        m_out += Ui(1166);
        return m_out;
    }

private:
    std::wstring Ui(int id) const { return m_uiText ? m_uiText(id) : std::wstring(); }

    // A row's UI text, or its own text where the row has none.
    std::wstring RowText(const VocabularyTable& table, int32_t code) const {
        const VocabularyRow& row = FindTableRowById(code, table);
        return row.textId == kVocabularyNoTextId ? std::wstring(row.Text()) : Ui(row.textId);
    }

    void Line(int label, const std::wstring& value) { m_out += Ui(label) + L": " + value + L"\n"; }
    void Line(int label, int64_t value) { m_out += Ui(label) + L": " + std::to_wstring(value) + L"\n"; }
    void Heading(int id) {
        m_out += Ui(id);
        m_out += L"\n";
    }
    void Separator() { m_out += kSeparator; }

    static std::wstring WithAutoName(std::wstring path, bool automatic, int kind) {
        if (!automatic) return path;
        path += L"<AUTO";
        ExtensionForKind(path, kind);
        path += L">";
        return path;
    }

    int EffectiveSamplingRow() const {
        if (m_r.externalSampling == kSwitchOn) return kExternalSamplingRow;
        if (m_r.dualSampling == kSwitchOn) return m_r.dualSamplingIndex;
        return m_r.samplingIndex;
    }
    bool ShowsRecordableTime() const {
        return m_r.externalSampling != kSwitchOn && EffectiveSamplingRow() != kExternalSamplingRow;
    }
    int DestinationText() const { return m_r.captureMode == 2 ? 391 : 390; }

    void PcLines() {
        const bool savingOff = m_r.pcAutoRecord == kSwitchOff;
        if (!savingOff) m_out += L"PC" + Ui(303) + L": " + RowText(FileFormatTable, m_r.pcAutoWord) + L"\n";
        const std::wstring path =
            savingOff ? Ui(390) : WithAutoName(m_r.pcSaveFolder, m_r.pcAutoName == 1, m_r.pcAutoWord);
        m_out += L"PC" + Ui(305) + L": " + path + L"\n";
    }

    void PcDestination() {
        Heading(1164);
        Separator();
        Line(300, Ui(DestinationText()));
        Separator();
        PcLines();
        Separator();
    }

    bool DualSamplingBlock() {
        if (m_r.dualSampling == kSwitchOff) return false;
        const bool secondCounts = m_r.eventCaptDest == kCountCapture;
        const bool automatic = m_r.fileNameType == 1;
        Heading(1892);
        Heading(secondCounts ? 1165 : 1164);
        Separator();
        Heading(1894);
        Line(79, RowText(SamplingIntervalTable, m_r.dualSamplingIndex));
        Line(301, WithAutoName(m_r.currentPath, automatic, 1));
        Line(152, m_texts.GetDualRecordableTimeText(0, -1));
        Line(308, m_texts.GetFirstDualSpaceText());
        m_out += L"\n";
        Heading(1893);
        Line(79, RowText(SamplingIntervalTable, m_r.eventSamplingIndex));
        if (secondCounts) {
            Line(300, Ui(899));
            Line(302, m_r.dataPoints);
        } else {
            Line(301, WithAutoName(m_r.eventPath, automatic, 1));
        }
        Line(152, m_texts.GetDualRecordableTimeText(1, secondCounts ? m_r.dataPoints : -1));
        if (!secondCounts) Line(308, m_texts.GetSecondDualSpaceText());
        Separator();
        return true;
    }

    void CaptureMediumBlock() {
        if (m_r.captureDrive == kCountCapture) {
            Heading(1165);
            Separator();
            Line(300, Ui(899));
            Line(302, m_r.dataPoints);
            m_out += L"\n";
            if (ShowsRecordableTime()) Line(152, m_texts.GetRecordableTimeText(m_r.dataPoints));
            Separator();
            return;
        }
        Heading(1164);
        Separator();
        Line(300, Ui(DestinationText()));
        Line(301, WithAutoName(m_r.dataPath, m_r.fileNameType == 1, m_r.dataFormat));
        Line(303, RowText(FileFormatTable, m_r.dataFormat));
        m_out += L"\n";
        if (ShowsRecordableTime()) Line(152, m_texts.GetRecordableTimeText(-1));
        Line(308, m_texts.GetCaptureFreeSpaceText());
        Separator();
        if (m_r.captureDrive != kNoPcMedium) {
            PcLines();
            Separator();
        }
    }

    void TriggerSection() {
        const int32_t repeat = m_r.dualSampling == kSwitchOn ? m_r.dualTrigRepeat : m_r.trigRepeat;
        const VocabularyTable& sources = TriggerSourceTableForConfirmation(repeat);
        const int32_t start = m_r.trigSource[0].source;
        Line(214, RowText(sources, start));
        Line(215, RowText(sources, m_r.trigSource[1].source));
        if (m_r.captureDrive == kCountCapture && start > 1 && m_r.ringCount >= 1)
            Line(334,
                 static_cast<int64_t>(m_r.ringCount) * ConnectionModelRowOf(m_r.modelId).ringCountFactor);
        Line(336, Ui(repeat == kSwitchOn ? 391 : 390));
    }

    void TimerSection() {
        if (!ConnectionModelRowOf(m_r.modelId).confirmsTimer || m_r.dualSampling == kSwitchOn ||
            m_r.timerMode == kTimerOff)
            return;
        Separator();
        Line(338, RowText(TimerModeTable, m_r.timerMode));
        std::wstring start, stop;
        TimerPartToText(m_r.timerMode, m_r.timer[0], start);
        TimerPartToText(m_r.timerMode, m_r.timer[1], stop);
        m_out += L" " + start + L"\n " + stop + L"\n";
    }

    const stDeviceSetting& m_r;
    IRecordingConfirmTexts& m_texts;
    const UiTextById& m_uiText;
    std::wstring m_out;
};

}  // namespace

std::wstring kx::BuildRecordingConfirmText(const stDeviceSetting& record, IRecordingConfirmTexts& texts,
                                           const UiTextById& uiText) {
    return CConfirmBuilder(record, texts, uiText).Build();
}

bool MakeRecordingConfirmText(CDataEx& hub, const stDeviceSetting& record, IRecordingConfirmTexts& texts) {
    const std::wstring text =
        BuildRecordingConfirmText(record, texts, [&hub](int id) { return hub.GetText(id); });
    return hub.ShowMessage(text, kOkCancel) == kIdOk;
}
