// "$CheckSum", "$Common" and the unit lines.
#include "core/util/Crc32c.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendHex;
using kx::AppendInt;
using kx::QuoteHeaderText;
using kx::TextByCode;
using kx::TextByIndex;

namespace {

// The application's "CheckSum" setting, as the checksum object asks it.
bool IsChecksumSettingOn() {
    return Crc32c::IsEnabled();
}

}  // namespace

bool CFileHeaderEx::WriteCheckSumSection() {
    if (!IsChecksumSettingOn()) return true;
    if (m_settings == nullptr) return false;
    WriteLine(L"$CheckSum");
    // The value is filled in when the recording ends: eight blanks, 35 bytes in all.
    WriteLine(L"  CheckSum  = " + std::wstring(8, L' '));
    return true;
}

bool CFileHeaderEx::WriteCommonSection() {
    return WriteCommonLines(true);
}

bool CFileHeaderExBortz::WriteCommonSection() {
    return WriteCommonLines(false);
}

bool CFileHeaderEx::WriteCommonLines(bool userLines) {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    WriteLine(L"$Common");
    kx::CHeaderLine& id = BeginLine();
    id = L"  ID          = ";
    AppendHex(id, kx::MakeHeaderId(m_clock()), 8, kx::kFmtZero);
    FlushLine();
    WriteLine(L"  Volume      = 1, 1");
    kx::CHeaderLine& shrink = BeginLine();
    shrink = L"  Shrink      = ";
    AppendInt(shrink, rec.shrink, 1, kx::kFmtLeft);
    FlushLine();
    // The frame fills the size in once the header is complete.
    kx::CHeaderLine& size = BeginLine();
    m_headerSizeAt = LinePosition();
    size = L"  HeaderSiz   = ";
    AppendInt(size, 0, 10, kx::kFmtLeft);
    FlushLine();
    WriteLine(L"  Vendor      = \"VELTRANO Corporation\"");
    const VocabularyPair* model = ModelNameTable.At(m_settings->GetModelId());
    WriteLine(L"  Model       = " + QuoteHeaderText(model ? model->wname : L""));
    WriteLine(L"  Suffix      = \"     \"");
    if (userLines) {
        WriteLine(L"  User        = \"Guest\"");
        WriteLine(L"  Stat        = \"Guest\"");
        WriteLine(L"  UserSel     = 1");
    }
    WriteUnitLines();
    kx::CHeaderLine& ch = BeginLine();
    ch = L"  CH          = ";
    AppendInt(ch, rec.channelCount);
    ch += L"CH";
    FlushLine();
    WriteLine(L"  Option      = None");
    WriteLine(L"  Format      = \"Ver1.00\"");
    WriteLine(L"  Hardware    = " + QuoteHeaderText(L"Ver" + rec.versionSys));
    std::wstring firmware = L"  Firmware    = " + QuoteHeaderText(L"Ver" + rec.versionMain);
    if (rec.firmwareMark == 1 || m_firmwareBlank == 1) firmware += L' ';
    WriteLine(firmware);
    WriteLine(L"  OS          = " + QuoteHeaderText(L"Ver" + rec.versionOs) + L", \"Ver3.10\"");
    WriteLine(L"  Software    = \"Ver2.72\", \"Rev1\"");
    return true;
}

bool CFileHeaderEx::WriteUnitLines() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    kx::CHeaderLine& unit = BeginLine();
    unit = L"  Unit        = ";
    AppendInt(unit, rec.unitCount);
    FlushLine();
    kx::CHeaderLine& order = BeginLine();
    order = L"  UnitOrder   = ";
    for (int u = 0; u < rec.unitCount; ++u) {
        if (u > 0) order += L',';
        order += TextByCode(UnitTypeTable, m_settings->UnitAt(u).type);
    }
    FlushLine();
    kx::CHeaderLine& lp = BeginLine();
    lp = L"  UnitLP      = ";
    for (int u = 0; u < rec.unitCount; ++u) {
        if (u > 0) lp += L',';
        const stUnitSetting& s = m_settings->UnitAt(u);
        lp += TextByIndex(LogicPulseTable, s.type == kx::kUnitLp ? s.lpKind : kx::kLpOff);
    }
    FlushLine();
    return true;
}

bool CFileHeaderExArvex::WriteUnitLines() {
    return true;
}

bool CFileHeaderExHovra::WriteUnitLines() {
    return true;
}
