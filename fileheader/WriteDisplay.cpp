// "$Annotation" (with the Istel pulse and logic annotations), "$Mark",
// "$Waveform", "$$XYApp" and "$$XYAppOther".
#include <bit>
#include <cstdint>

#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendFixed;
using kx::AppendInt;
using kx::AppendText;
using kx::QuoteHeaderText;
using kx::TextByCode;
using kx::TextByIndex;

bool CFileHeaderEx::WriteAnnotationSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$Annotation");
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (row.pos.unit < 0 || row.pos.channel < 0 || row.ch->inputType <= 1) continue;
        kx::CHeaderLine& line = KeyLine(row);
        line.Quoted(row.ch->annotation);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WritePulseAnnotationSection() {
    return true;
}

bool CFileHeaderEx::WriteLogicAnnotationSection() {
    return true;
}

bool CFileHeaderExIstel::WritePulseAnnotationSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Pulse");
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        kx::CHeaderLine& line = KeyLine(PulseRow(n));
        line.Quoted(m_settings->GetPulseAnnotation(n));
        FlushLine();
    }
    return true;
}

bool CFileHeaderExIstel::WriteLogicAnnotationSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Logic");
    const int count = Record().logicChannelCount;
    for (int n = 0; n < count; ++n) {
        kx::CHeaderLine& line = KeyLine(LogicRow(n));
        line.Quoted(m_settings->GetLogicAnnotation(n));
        FlushLine();
    }
    return true;
}

// ---- "$Mark" ----

bool CFileHeaderEx::WriteMarkLines(bool switchesByCode) {
    if (m_settings == nullptr) return false;
    const stMarkSetting& marks = m_settings->GetMarkSetting();
    WriteLine(L"$Mark");
    for (int k = 0; k < 8; ++k)
        WriteLine(L"  UserMark" + std::to_wstring(k + 1) + L"  = " +
                  kx::FormatUserMarkValue(marks.messages[k]));
    auto text = [switchesByCode](int32_t code) {
        return std::wstring(switchesByCode ? TextByCode(OffOnTable, code) : TextByIndex(OffOnTable, code));
    };
    WriteLine(L"  StartStop   = " + text(marks.markStart));
    WriteLine(L"  Trigger     = " + text(marks.markTrig));
    WriteLine(L"  Alarm       = " + text(marks.markAlarm));
    return true;
}

bool CFileHeaderEx::WriteMarkSection() {
    return WriteMarkLines(false);
}

bool CFileHeaderExKelmar::WriteMarkSection() {
    return WriteMarkLines(true);
}

bool CFileHeaderExArvex::WriteMarkSection() {
    return true;
}

bool CFileHeaderExHovra::WriteMarkSection() {
    return true;
}

// ---- "$Waveform", "$$XYApp", "$$XYAppOther" ----

bool CFileHeaderEx::WriteWaveformSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    WriteLine(L"$Waveform");
    WriteLine(L"$$XY");
    for (int p = 0; p < 4; ++p) {
        const stXyPair& pen = rec.xyPair[p];
        kx::CHeaderLine& line = ChannelNumberLine(p + 1);
        line += m_settings->OperandKeyName(pen.xChannel);
        line += L", ";
        line += m_settings->OperandKeyName(pen.yChannel);
        line += L", ";
        AppendText(line, pen.trace == 2 ? L"On" : L"Off", 3, false);
        line += L", ";
        AppendText(line, pen.pairWord == 2 ? L"On" : L"Off", 3, false);
        FlushLine();
    }
    WriteLine(L"$$XYLine");
    for (int p = 0; p < 4; ++p) {
        const stRgb& c = rec.xyPair[p].color;
        kx::CHeaderLine& line = ChannelNumberLine(p + 1);
        AppendInt(line, c.red >> 3, 3);
        line += L", ";
        AppendInt(line, c.green >> 3, 3);
        line += L", ";
        AppendInt(line, c.blue >> 3, 3);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WriteXyAppSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$XYApp");
    // The numbers by their bits: -0 is written apart from 0.
    struct XyTail {
        uint64_t unit = 0, position = 0;
        int32_t vernier = 0;
        bool operator==(const XyTail&) const = default;
    };
    kx::CTailMemo<XyTail> tails;
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat) {
        const stChannelSetting& ch = *AnalogRow(flat).ch;
        kx::CHeaderLine& line = ChannelNumberLine(flat + 1);
        const double unit = ch.scale ? ch.scale->UnitValue() : 0.0;
        const double position = ch.xyPositionA.Get();
        const auto vernier = static_cast<int32_t>(ch.vernier.Get());
        tails.Append(line, {std::bit_cast<uint64_t>(unit), std::bit_cast<uint64_t>(position), vernier}, [&] {
            AppendFixed(line, unit, 6);
            line += L", ";
            AppendFixed(line, position, 6);
            line += L", ";
            AppendInt(line, vernier);
        });
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WriteXyAppOtherSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    WriteLine(L"$$XYAppOther");
    const wchar_t* origin = rec.xyOrigin == 1 ? L"Center" : (rec.xyOrigin == 2 ? L"LeftDown" : L"");
    WriteLine(std::wstring(L"  Origin      = ") + origin);
    WriteLine(std::wstring(L"  PenDown     = ") + (rec.xyPenDown != 0 ? L"On" : L"Off"));
    return true;
}
