// Keys of the application settings file ("$Application", "$$Mail", "$$Print",
// "$$FilePath", "$$DeviceEx", "$$Image") and of the condition files' logger,
// group, view-state, calculated-channel and dual-sampling sections. Each key
// id has one row: a parser of the header object, or a value the dispatcher
// stores itself. A key whose target (application record, saved entry,
// settings) is not attached changes nothing and gives false. Numbers from
// files are bounded: an index outside its table is ignored, never written
// past an array.
#include <algorithm>
#include <iterator>
#include <type_traits>

#include "core/hub/AppSettings.h"
#include "core/hub/HubDefaults.h"
#include "core/util/TextUtil.h"
#include "core/util/UserProtection.h"
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderEx.h"
#include "fileheader/StoredSecrets.h"
#include "settings/CalcChannelList.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Length given to an entry's group table when its first record arrives. ReadGroupChannel checks
// the record number against the same constant, so the length and the bound have to change
// together.
constexpr size_t kGroupChannelCount = 1000;
// Shared by the STCH and ESCH readers: both fill the same StretchChannels records, and whichever
// line comes first sizes the table for the other.
constexpr size_t kStretchChannelCount = 1000;
constexpr size_t kStretchXyCount = 8;

// The next token: quotes removed, trimmed.
std::wstring Text(CHeaderTokens& t) {
    // Quotes go first and blanks second, so a quoted " On " still compares equal to On. The result
    // is copied into an own string because the trimmed view would otherwise refer to the unquoted
    // temporary, which ends with this statement.
    return std::wstring(TrimHeaderText(RemoveHeaderQuotes(t.Next())));
}
// The next token as a free text: a quoted text whole (commas included), else as it stands.
std::wstring FreeText(CHeaderTokens& t) {
    return HeaderFreeText(t.Next());
}
// The next token as an integer, its quotes removed.
int32_t Int(CHeaderTokens& t) {
    return HeaderInt(RemoveHeaderQuotes(t.Next()));
}
// The next token as an integer as it stands: a quoted number reads as 0.
int32_t IntAsWritten(CHeaderTokens& t) {
    return HeaderInt(t.Next());
}
int64_t Int64(CHeaderTokens& t) {
    return HeaderInt64(RemoveHeaderQuotes(t.Next()));
}
double Real(CHeaderTokens& t) {
    return HeaderReal(RemoveHeaderQuotes(t.Next()));
}
// "On" anywhere in the text, case-sensitive.
bool HoldsOn(const std::wstring& text) {
    // A substring test: On and LogOn both count, ON and on do not. ReadCheckSumSwitch upper-cases
    // its token first and therefore accepts any case.
    return text.find(L"On") != std::wstring::npos;
}
int32_t OffOnCode(const std::wstring& text) {
    // The code comes from the matching row of OffOnTable, so fields filled this way follow that
    // table's coding rather than the 1 and 0 that callers of HoldsOn store.
    return FindTableRowByText(text, OffOnTable).code;
}
// Line breaks of a free text travel as "<CR>" (the texts' own line-break mark).
std::wstring RestoreLineBreaks(std::wstring text) {
    // The search resumes behind the two characters just inserted. For "a<CR>b" the mark is found
    // at 1, four characters become two, and the search goes on at 3, so replaced text is not
    // scanned again and the loop ends.
    for (size_t p = text.find(L"<CR>"); p != std::wstring::npos; p = text.find(L"<CR>", p)) {
        text.replace(p, 4, L"\r\n");
        p += 2;
    }
    return text;
}

void ReadPoint(CHeaderTokens& t, stIntPoint& p) {
    // Each call of Int consumes one token, so the two statements must stay in this order: the
    // first number of the line is x, the second is y.
    p.x = Int(t);
    p.y = Int(t);
}

// Header, year, month, day, hour and minute, each cut to 16 bits.
void ReadImageLayout(CHeaderTokens& t, stNameLayout& layout) {
    // The array fixes the file order: the first token goes to Milliseconds, the last to Minute.
    // The cast keeps the low 16 bits, so 65537 is stored as 1 and -1 as 65535.
    uint16_t* fields[] = {
        &layout.Milliseconds, &layout.Year, &layout.Month, &layout.Day, &layout.Hour, &layout.Minute};
    for (uint16_t* f : fields) *f = static_cast<uint16_t>(IntAsWritten(t));
}

void ReadFftZoom(CHeaderTokens& t, stFftZoom& zoom) {
    zoom.factor1 = Real(t);
    zoom.factor2 = Real(t);
    // The test is written as a negation so that NaN is replaced as well as zero and negative
    // factors; with "factor <= 0" a NaN would stay. After this both factors are greater than zero.
    if (!(zoom.factor1 > 0.0)) zoom.factor1 = 1.0;
    if (!(zoom.factor2 > 0.0)) zoom.factor2 = 1.0;
    zoom.value1 = Int(t);
    zoom.value2 = Int(t);
}

// STCHn, STXYn, ESCHn, ESXYn: the designator is the first token; n - 1.
bool StretchIndex(CHeaderTokens& t, std::wstring_view prefix, int32_t& index) {
    // The token is upper-cased, so the prefix passed in must be upper case too. It may stand
    // anywhere in the token. STCH5 with prefix STCH gives index 4. False means only that the
    // prefix is absent; the range of the index is left to the caller.
    const std::wstring key = UpperHeaderText(t.Next());
    const size_t p = key.find(prefix);
    if (p == std::wstring::npos) return false;
    index = HeaderIndex(std::wstring_view(key).substr(p + prefix.size()));
    return true;
}

bool StoreStretch(CHeaderTokens& t, std::wstring_view prefix, std::vector<stStretchRecord>& table,
                  size_t count) {
    // Shared by the STCH and STXY lines. False is returned only for a missing designator; a number
    // outside the table is read and dropped, and the line still counts as read.
    int32_t index = 0;
    if (!StretchIndex(t, prefix, index)) return false;
    // Initialisers in one declaration run from left to right, so s1 takes the earlier token.
    // Moving both calls into the arguments of one function call would lose that order.
    const int32_t s1 = Int(t), s2 = Int(t);
    // The table is created at full length on first use, even when this line's index is out of
    // range. A table that is not empty is taken to have its full length already, because the check
    // below compares with count and not with size().
    if (table.empty()) table.resize(count);
    if (index >= 0 && static_cast<size_t>(index) < count) {
        // Only the two stretch values are written. The edit values in the same record come from
        // the edit-scale lines and must survive, whichever line is read first.
        table[static_cast<size_t>(index)].stretch1 = s1;
        table[static_cast<size_t>(index)].stretch2 = s2;
    }
    return true;
}

// A "CHUu-c" reference: the unit and channel, and whether the token named one (an empty
// token names none).
bool ReadChannelRef(std::wstring_view token, int& unit, int& channel, bool& set) {
    // There are three outcomes: an empty token returns true with set false and both numbers -1, a
    // valid reference returns true with set true, and a malformed one returns false, on which the
    // callers give up the line before storing anything.
    unit = channel = -1;
    set = false;
    const std::wstring_view text = TrimHeaderText(token);
    if (text.empty()) return true;
    if (!ParseUnitChannelKey(text, unit, channel)) return false;
    set = true;
    return true;
}

int FlatOf(const CSettingParam* settings, int unit, int channel) {
    // -1 stands for no flat channel. It covers missing settings as well as the -1 pair that
    // ReadChannelRef leaves for an empty token, so ToFlatChannel is never called with a negative
    // number.
    if (settings == nullptr || unit < 0 || channel < 0) return -1;
    return settings->ToFlatChannel(unit, channel);
}

// A number of a calculation line, taken as written; an empty token keeps what the field holds.
template <typename Field, typename Read>
void KeepUnlessEmpty(CHeaderTokens& t, Field& field, Read read) {
    // The token is consumed even when it is empty; otherwise the values after it would move up by
    // one field. Whatever the field held before the call acts as its default, so callers set
    // defaults first.
    const std::wstring_view token = TrimHeaderText(t.Next());
    if (!token.empty()) field = static_cast<Field>(read(token));
}
int32_t AsInt(std::wstring_view s) {
    return HeaderInt(s);
}
double AsReal(std::wstring_view s) {
    return HeaderReal(s);
}

// A dual-sampling timer: the switch, then the time of day.
void ReadDualTimer(CHeaderTokens& t, stDeviceSetting& rec, int c) {
    // The parameter c picks the timer: ReadCurrentStartTimer passes 0, ReadCurrentStopTimer 1.
    // Exactly two tokens are consumed, and the stop timer relies on that to find its third value.
    rec.dualTimerSwitch[c] = OffOnCode(Text(t));
    // Starts from zero, so a text for which the parser writes nothing is stored as time 0 and not
    // as an indeterminate value.
    stFileTime time{};
    ParseTimeText(Text(t), time);
    rec.dualTimer[c] = stDualTimer{0, static_cast<int64_t>(time.value), 0};
}

// ---- values the dispatcher stores itself ----

enum class KeyTarget { kApp, kEntry, kSettings, kAny };
// What a plain row may touch. The app and entry pointers can be null: the dispatcher checks the
// one named by the row's target before it calls apply. The header pointer is the object being read
// and is always set.
struct KeyTargets {
    AppSettingsRecord* app;
    stDeviceEntry* entry;
    CFileHeaderEx* header;
};
using Tok = CHeaderTokens&;
using To = const KeyTargets&;
// A row for a key that needs no parser of its own. Its lambda is stored as a plain function
// pointer, so it cannot capture anything and has to reach its data through the tokens and the
// targets.
struct PlainKey {
    int32_t keyId;
    // Has to name the pointer that apply dereferences, since only that one is checked. A row that
    // uses x.entry under kApp would run with an entry nobody has tested.
    KeyTarget target;
    void (*apply)(Tok, To);
};

// A word of the line to its code; the last row's code for any other word.
struct WordCode {
    const wchar_t* word;
    int32_t code;
};
// The comparison is exact and case-sensitive: with kWaveTypes, XY gives 2 while xy gives 0.
template <size_t N>
int32_t CodeOfWord(const std::wstring& word, const WordCode (&rows)[N]) {
    // The loop stops before the last row, because that row's word is a null pointer and comparing
    // a string with it is undefined. Each table must therefore end with its fallback row.
    for (size_t i = 0; i + 1 < N; ++i)
        if (word == rows[i].word) return rows[i].code;
    return rows[N - 1].code;
}
constexpr WordCode kWaveTypes[] = {{L"YT", 1}, {L"XY", 2}, {L"FFT", 3}, {nullptr, 0}};
constexpr WordCode kWaveSorts[] = {{L"SCREEN_AVERAGE", 5}, {L"FULL_AVERAGE", 6}, {nullptr, 0}};
constexpr WordCode kTimeAxes[] = {{L"RELATIVE", 4}, {L"POINT", 5}, {nullptr, 0}};

// clang-format off
constexpr PlainKey kPlainKeys[] = {
    // "$Application"
    {249, KeyTarget::kApp, [](Tok t, To x) { x.app->Model = FreeText(t); }},
    {252, KeyTarget::kApp, [](Tok t, To x) { x.app->Password = ReadStoredLockPassword(FreeText(t)); }},
    {253, KeyTarget::kApp, [](Tok t, To x) { x.app->Language = Int(t); }},
    {254, KeyTarget::kApp, [](Tok t, To x) { x.app->WallBmp = FreeText(t); }},
    {257, KeyTarget::kApp, [](Tok t, To x) { x.app->MultiWindowSet = Int(t); }},
    {260, KeyTarget::kApp, [](Tok t, To x) { x.app->FrameRate = Int(t); }},
    {261, KeyTarget::kApp, [](Tok t, To x) { x.app->WirelessMode = HoldsOn(Text(t)) ? 1 : 0; }},
    {262, KeyTarget::kApp, [](Tok t, To x) { x.app->RebootFlag = HoldsOn(Text(t)) ? 1 : 0; }},
    {263, KeyTarget::kApp, [](Tok t, To x) { x.app->WaveDrawCpu = Int(t); }},
    {264, KeyTarget::kApp, [](Tok t, To x) { x.app->WaveDrawSleepTimer = Int(t); }},
    {265, KeyTarget::kApp, [](Tok t, To x) { x.app->DrawTimerBit = Int(t); }},
    {266, KeyTarget::kApp, [](Tok t, To x) { x.app->BackCompress = Int(t); }},
    {267, KeyTarget::kApp, [](Tok t, To x) { x.app->ShrinkLimit = Int(t); }},
    {269, KeyTarget::kApp, [](Tok t, To x) { x.app->MaxSizeFlag = HoldsOn(Text(t)) ? 1 : 0; }},
    {271, KeyTarget::kApp, [](Tok t, To x) { x.app->AutoConnectFlag = HoldsOn(Text(t)) ? 1 : 0; }},
    {272, KeyTarget::kApp, [](Tok t, To x) { x.app->QzvCsvFormat = Text(t) == L"QZV" ? 1 : 2; }},
    {273, KeyTarget::kApp, [](Tok t, To x) { x.app->ConvertArea = Text(t) == L"ALL" ? 1 : 2; }},
    {274, KeyTarget::kApp, [](Tok t, To x) { x.app->WindowSeparator_W = Real(t); }},
    {275, KeyTarget::kApp, [](Tok t, To x) { x.app->WindowSeparator_H = Real(t); }},
    {276, KeyTarget::kApp, [](Tok t, To x) { x.app->StartStopMsgFlag = HoldsOn(Text(t)) ? 1 : 0; }},
    {277, KeyTarget::kApp, [](Tok t, To x) { x.app->AutoPulseCountSpanFlag = HoldsOn(Text(t)) ? 1 : 0; }},
    {280, KeyTarget::kApp, [](Tok t, To x) { x.app->RemoteSerial = FreeText(t); }},
    {281, KeyTarget::kApp, [](Tok t, To x) { x.app->RemoteUser = FreeText(t); }},
    {285, KeyTarget::kApp, [](Tok t, To x) { x.app->DebugParam = FreeText(t); }},
    // "$$Mail": the account texts as held (their encoded form)
    {287, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.SecType = Int(t); }},
    {288, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.SslType = Int(t); }},
    {289, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.SMTPServ = FreeText(t); }},
    {290, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.SMTPPort = Int(t); }},
    {291, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.FromAddr = FreeText(t); }},
    {292, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.POPServ = FreeText(t); }},
    {293, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.POPPort = Int(t); }},
    {294, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.Account = FreeText(t); }},
    {295, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.Password = ReadStoredMailPassword(FreeText(t)); }},
    {296, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.ToAddr = FreeText(t); }},
    {297, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.CCAddr = FreeText(t); }},
    {298, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.Title = RestoreLineBreaks(FreeText(t)); }},
    {299, KeyTarget::kApp, [](Tok t, To x) { x.app->Mail.Message = RestoreLineBreaks(FreeText(t)); }},
    // "$$FilePath": a second read replaces the list
    {306, KeyTarget::kApp, [](Tok, To x) { x.app->RecentFiles.clear(); }},
    // "$$Image"
    {311, KeyTarget::kApp, [](Tok t, To x) { x.app->CameraFunc = Int(t); }},
    {312, KeyTarget::kApp, [](Tok t, To x) { x.app->CameraPath = FreeText(t); }},
    {313, KeyTarget::kApp, [](Tok t, To x) { x.app->CameraAnalyze = Int(t); }},
    {314, KeyTarget::kApp, [](Tok t, To x) { x.app->CameraFileName = FreeText(t); }},
    // "$Device"
    {321, KeyTarget::kEntry, [](Tok t, To x) { x.entry->KeyCode = FreeText(t); }},
    {322, KeyTarget::kEntry, [](Tok t, To x) { x.entry->UsbId = Int(t); }},
    {323, KeyTarget::kEntry, [](Tok t, To x) { x.entry->IpAddr = static_cast<uint32_t>(Int(t)); }},
    {324, KeyTarget::kEntry, [](Tok t, To x) { x.entry->PortNo = Int(t); }},
    {325, KeyTarget::kEntry, [](Tok t, To x) { x.entry->ComPortNo = Int(t); }},
    {326, KeyTarget::kEntry, [](Tok t, To x) { x.entry->DomainName = FreeText(t); }},
    {327, KeyTarget::kEntry, [](Tok t, To x) { x.entry->HostName = FreeText(t); }},
    {328, KeyTarget::kEntry, [](Tok t, To x) { x.entry->RemoteUser = FreeText(t); }},
    {330, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Serial = FreeText(t); }},
    {331, KeyTarget::kEntry, [](Tok t, To x) { x.entry->ReviewFile = FreeText(t); }},
    {332, KeyTarget::kEntry, [](Tok t, To x) { x.entry->MultiWindow = Int(t); }},
    {333, KeyTarget::kEntry, [](Tok t, To x) { x.entry->TabSort = Int(t); }},
    {334, KeyTarget::kEntry, [](Tok t, To x) { x.entry->TimeDiv = Int(t); }},
    {335, KeyTarget::kEntry, [](Tok t, To x) { x.entry->TimeDivLine = Int(t); }},
    {337, KeyTarget::kEntry, [](Tok t, To x) { x.entry->ST = Int(t); }},
    {338, KeyTarget::kEntry, [](Tok t, To x) { x.entry->IF = Int(t); }},
    {339, KeyTarget::kEntry, [](Tok t, To x) { x.entry->DeviceCaptEnable = OffOnCode(Text(t)); }},
    {340, KeyTarget::kEntry, [](Tok t, To x) { x.entry->PCCaptEnable = OffOnCode(Text(t)); }},
    {341, KeyTarget::kEntry, [](Tok t, To x) { x.entry->PCTransAfterRec = OffOnCode(Text(t)); }},
    {343, KeyTarget::kEntry, [](Tok t, To x) { x.entry->FileFormat = Int(t); }},
    {344, KeyTarget::kEntry, [](Tok t, To x) { x.entry->NameType = Int(t); }},
    {345, KeyTarget::kEntry, [](Tok t, To x) { x.entry->FilePath = FreeText(t); }},
    {346, KeyTarget::kEntry, [](Tok t, To x) { x.entry->BackUp = Int(t); }},
    {347, KeyTarget::kEntry, [](Tok t, To x) { x.entry->BackupPath = FreeText(t); }},
    // "$$Excel"
    {350, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Excel.Sampling = Int(t); }},
    {351, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Excel.Template = FreeText(t); }},
    {352, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Excel.Sheet = FreeText(t); }},
    {353, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Excel.Row = Int(t); }},
    {354, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Excel.Col = Int(t); }},
    {355, KeyTarget::kEntry, [](Tok t, To x) { x.entry->Excel.Limit = Int(t); }},
    // "$$FFT"
    {357, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.data = Int(t); }},
    {358, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.count = Int(t); }},
    {359, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.window = Int(t); }},
    {360, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.aveMode = Int(t); }},
    {361, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.aveCount = Int(t); }},
    {362, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.form = Int(t); }},
    {363, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.func = Int(t); }},
    {364, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.axisX = Int(t); }},
    {365, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.axisY = Int(t); }},
    {366, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.peakHold = Int(t); }},
    {368, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.nyquist = Int(t); }},
    {369, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.trigCh = Int(t); }},
    {370, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.trigDetect = Int(t); }},
    {371, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Fft.trigLevel = Int(t); }},
    // "$Dco" of a condition file
    {374, KeyTarget::kEntry, [](Tok t, To x) { x.entry->DcoSource = Int(t); }},
    {375, KeyTarget::kEntry, [](Tok t, To x) { x.entry->DcoFilePath = FreeText(t); }},
    // "$$AppParam"
    {377, KeyTarget::kEntry, [](Tok t, To x) {
         // One token is taken for each element, in array order. The word must be exactly On; any
         // other spelling stores 0.
         for (int32_t& w : x.entry->View.ChildWindowView) w = Text(t) == L"On" ? 1 : 0;
     }},
    {378, KeyTarget::kEntry, [](Tok t, To x) {
         stEntryView& v = x.entry->View;
         // The word is kept in a variable because two fields depend on it, while reading a token
         // moves on to the next one.
         const std::wstring w = Text(t);
         v.BigMonitor = w == L"BigMonitor" ? 1 : 0;
         // BigMonitor and Monitor both give 2 and differ only in the flag set above: the first
         // leaves 1 and 2, the second 0 and 2. Wave gives 0, Camera 6, and any other word -1.
         v.ChildWindowWide =
             w == L"Wave" ? 0 : w == L"Camera" ? 6 : w == L"BigMonitor" || w == L"Monitor" ? 2 : -1;
     }},
    {379, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.WaveType = CodeOfWord(Text(t), kWaveTypes); }},
    {380, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.WaveSort = CodeOfWord(Text(t), kWaveSorts); }},
    {381, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.TimeAxis = CodeOfWord(Text(t), kTimeAxes); }},
    {383, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.YT_WScroll = Int64(t); }},
    {384, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.TL_WScroll = Int64(t); }},
    {385, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.YT_CursorA = Int64(t); }},
    {386, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.YT_CursorB = Int64(t); }},
    {387, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.CursorLink = Int(t); }},
    {390, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.FFT_CursorA = Int(t); }},
    {391, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.FFT_CursorB = Int(t); }},
    // "$$CalculationEx_Mas": the definitions of a second read replace those of the first
    {405, KeyTarget::kAny, [](Tok, To x) {
         // The row is marked kAny because either list may be absent, so each is tested here.
         // Clearing has to come before the definition lines: operand and scaling lines find their
         // definition by its position, and leftovers at the front would shift every number.
         if (x.entry != nullptr) x.entry->CalcChannels.clear();
         if (CSettingParam* s = x.header->GetSettings()) s->calcChannels.clear();
     }},
    // "$DualSampling"
    {414, KeyTarget::kSettings, [](Tok t, To x) {
         // WritableRecord is reached only after the dispatcher has found settings attached, which
         // is what the kSettings target asks for.
         x.header->WritableRecord().pcAutoCopy = OffOnCode(Text(t));
     }},
    {425, KeyTarget::kApp, [](Tok t, To x) { x.app->DefaultColorBit = Int(t); }},
    {426, KeyTarget::kApp, [](Tok t, To x) { x.app->FastInformation = FreeText(t); }},
    {427, KeyTarget::kEntry, [](Tok t, To x) { x.entry->View.Lines = Int(t); }},
};
// clang-format on

template <typename Row, size_t N>
constexpr bool SortedByKeyId(const Row (&rows)[N]) {
    // Comparing with >= rejects equal neighbours too, so one test covers both the order and the
    // uniqueness of the ids.
    for (size_t i = 1; i < N; ++i)
        if (rows[i - 1].keyId >= rows[i].keyId) return false;
    return true;
}
// A row inserted in the wrong place would not be found reliably by the binary search in
// FindKeyRow. This check turns such a mistake into a build error.
static_assert(SortedByKeyId(kPlainKeys), "one row per key id, in key-id order");

template <typename Row, size_t N>
const Row* FindKeyRow(const Row (&rows)[N], int32_t keyId) {
    // lower_bound gives the first row whose id is not below the one sought, which may be a
    // different key. Looking for 250 in the plain table stops at the row for 252, so the id is
    // compared again before the row is returned.
    const Row* row = std::lower_bound(
        std::begin(rows), std::end(rows), keyId, [](const Row& r, int32_t id) { return r.keyId < id; });
    return row != std::end(rows) && row->keyId == keyId ? row : nullptr;
}

}  // namespace

// Dispatches one line by its key id. The parser table is searched first, then the plain table, so
// an id entered in both would be served by its parser. Parsers test their own targets and decide
// their own result; for plain rows both are done here. False means that the target is not attached
// or that a parser rejected the line.
bool CFileHeaderEx::ReadConditionKey(std::wstring_view line, int32_t keyId) {
    using Read = bool (CFileHeaderEx::*)(std::wstring_view);
    using ReadWithId = bool (CFileHeaderEx::*)(std::wstring_view, int32_t);
    // Exactly one of the two member pointers is set in each row. The call below tests only the
    // first and takes the second as set when the first is null. The form with the id serves the
    // print keys, which share one parser.
    struct ParserRow {
        int32_t keyId;
        Read read;
        ReadWithId readWithId;
    };
    // clang-format off
    static constexpr ParserRow kParsers[] = {
        {255, &CFileHeaderEx::ReadPcIcon, nullptr},
        {256, &CFileHeaderEx::ReadTrashIcon, nullptr},
        {258, &CFileHeaderEx::ReadMultiWindow, nullptr},
        {259, &CFileHeaderEx::ReadCsvConfig, nullptr},
        {268, &CFileHeaderEx::ReadMaxTab, nullptr},
        {270, &CFileHeaderEx::ReadWindowRect, nullptr},
        {279, &CFileHeaderEx::ReadLanSetting, nullptr},
        {282, &CFileHeaderEx::ReadAppRemotePass, nullptr},
        {283, &CFileHeaderEx::ReadCheckSumSwitch, nullptr},
        {284, &CFileHeaderEx::ReadDebugMode, nullptr},
        {301, nullptr, &CFileHeaderEx::ReadPrintSetting},
        {302, nullptr, &CFileHeaderEx::ReadPrintSetting},
        {303, nullptr, &CFileHeaderEx::ReadPrintSetting},
        {304, nullptr, &CFileHeaderEx::ReadPrintSetting},
        {305, nullptr, &CFileHeaderEx::ReadPrintSetting},
        {307, &CFileHeaderEx::ReadRecentFile, nullptr},
        {309, &CFileHeaderEx::ReadDeviceListEntry, nullptr},
        {315, &CFileHeaderEx::ReadImagePosition, nullptr},
        {316, &CFileHeaderEx::ReadImageSize, nullptr},
        {319, &CFileHeaderEx::ReadGroupChannel, nullptr},
        {329, &CFileHeaderEx::ReadDeviceRemotePass, nullptr},
        {336, &CFileHeaderEx::ReadDeviceIcon, nullptr},
        {342, &CFileHeaderEx::ReadMailEnable, nullptr},
        {349, &CFileHeaderEx::ReadExcelEnable, nullptr},
        {367, &CFileHeaderEx::ReadPeakFilter, nullptr},
        {373, &CFileHeaderEx::ReadFftZone, nullptr},
        {382, &CFileHeaderEx::ReadListFilter, nullptr},
        {388, &CFileHeaderEx::ReadXyCursorA, nullptr},
        {389, &CFileHeaderEx::ReadXyCursorB, nullptr},
        {392, &CFileHeaderEx::ReadFftZoomF, nullptr},
        {393, &CFileHeaderEx::ReadFftZoomN, nullptr},
        {394, &CFileHeaderEx::ReadFftSpanMax, nullptr},
        {395, &CFileHeaderEx::ReadFftSpanMin, nullptr},
        {396, &CFileHeaderEx::ReadCursorLinkFlag, nullptr},
        {397, &CFileHeaderEx::ReadDualSamplingMode, nullptr},
        {400, &CFileHeaderEx::ReadStretchChannel, nullptr},
        {401, &CFileHeaderEx::ReadStretchXy, nullptr},
        {403, &CFileHeaderEx::ReadEditScaleChannel, nullptr},
        {404, &CFileHeaderEx::ReadEditScaleXy, nullptr},
        {406, &CFileHeaderEx::ReadCalcDefinition, nullptr},
        {408, &CFileHeaderEx::ReadCalcOperand, nullptr},
        {410, &CFileHeaderEx::ReadCalcScalingPoints, nullptr},
        {418, &CFileHeaderEx::ReadCurrentFilePath, nullptr},
        {419, &CFileHeaderEx::ReadCurrentStartTimer, nullptr},
        {420, &CFileHeaderEx::ReadCurrentStopTimer, nullptr},
        {424, &CFileHeaderEx::ReadEventFilePath, nullptr},
    };
    // clang-format on
    static_assert(SortedByKeyId(kParsers), "one row per key id, in key-id order");

    if (const ParserRow* row = FindKeyRow(kParsers, keyId))
        return row->read != nullptr ? (this->*row->read)(line) : (this->*row->readWithId)(line, keyId);
    const PlainKey* plain = FindKeyRow(kPlainKeys, keyId);
    // An id found in neither table changes nothing and still gives true, so a key that this
    // dispatcher does not handle is not reported as a failed line.
    if (plain == nullptr) return true;
    const KeyTargets targets{m_appTarget, m_entryTarget, this};
    // The test must come before apply, since the lambdas dereference their target without looking.
    // A kAny row always passes and checks its own pointers.
    const bool attached = plain->target == KeyTarget::kAny ||
                          (plain->target == KeyTarget::kApp && m_appTarget != nullptr) ||
                          (plain->target == KeyTarget::kEntry && m_entryTarget != nullptr) ||
                          (plain->target == KeyTarget::kSettings && m_settings != nullptr);
    if (!attached) return false;
    // The token reader is created for this line only, so each row starts at the line's first
    // value.
    CHeaderTokens t = Tokens(line);
    plain->apply(t, targets);
    return true;
}

// ---- "$Application", "$$Print", "$$FilePath", "$$Image" ----

bool CFileHeaderEx::ReadPcIcon(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    ReadPoint(t, m_appTarget->PCIcon);
    return true;
}

bool CFileHeaderEx::ReadTrashIcon(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    ReadPoint(t, m_appTarget->TrashIcon);
    return true;
}

bool CFileHeaderEx::ReadMultiWindow(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // The length of the array decides how many tokens are taken, so a change of its size changes
    // the file layout this key expects.
    for (int32_t& v : m_appTarget->MultiWindow) v = Int(t);
    return true;
}

bool CFileHeaderEx::ReadCsvConfig(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // The two values are read differently: the delimiter is taken as written, so a quoted number
    // gives 0, while the decimal mark may be quoted.
    m_appTarget->CsvDelimiter = IntAsWritten(t);
    m_appTarget->DecimalMark = Int(t);
    return true;
}

// Written top, bottom, left, right; exactly four values or nothing is stored.
bool CFileHeaderEx::ReadWindowRect(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    int32_t v[4];
    // The values are collected in a local array, so a line with too few or too many numbers leaves
    // the old rectangle complete instead of half replaced. Such a line still gives true.
    for (int i = 0; i < 3; ++i) {
        v[i] = IntAsWritten(t);
        if (t.Last()) return true;
    }
    v[3] = IntAsWritten(t);
    if (!t.Last()) return true;
    // The file order is rearranged to left, top, right, bottom. A line with 10, 500, 20, 800 is
    // stored as {20, 10, 800, 500}.
    m_appTarget->WindowRect = {v[2], v[0], v[3], v[1]};
    return true;
}

bool CFileHeaderEx::ReadDebugMode(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    const std::wstring v = Text(t);
    // A further value on the line makes it invalid, and the test comes before the first store, so
    // both flags then keep what they had.
    if (!t.Last()) return false;
    // On sets the first flag only, LogOn sets both, and any other word clears both. The comparison
    // is exact, so ON counts as off.
    m_appTarget->DebugMode = v == L"On" || v == L"LogOn" ? 1 : 0;
    m_appTarget->DebugLogOn = v == L"LogOn" ? 1 : 0;
    return true;
}

bool CFileHeaderEx::ReadMaxTab(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    const std::wstring v = Text(t);
    if (!t.Last()) return false;
    int32_t& maxTab = m_appTarget->MaxTab;
    // MAX and 34 mean the same. Numbers outside 1 to 34 also end at 34 and are not moved to the
    // nearest limit: 12 stays 12, while 0 and 50 both become 34.
    maxTab = v == L"MAX" ? 34 : HeaderInt(v);
    if (maxTab > 34 || maxTab < 1) maxTab = 34;
    return true;
}

bool CFileHeaderEx::ReadCheckSumSwitch(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // The quotes are left on the token, which does no harm because the text is only searched for
    // ON.
    const std::wstring v = UpperHeaderText(t.Next());
    if (!t.Last()) return false;
    m_appTarget->CheckSum = v.find(L"ON") != std::wstring::npos ? 1 : 0;
    return true;
}

bool CFileHeaderEx::ReadLanSetting(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    AppSettingsRecord& a = *m_appTarget;
    CHeaderTokens t = Tokens(line);
    a.LanPort = Int(t);
    uint32_t address = 0;
    // The four numbers are packed with the first in the highest byte: 192, 168, 0, 1 becomes
    // 0xC0A80001. Masking keeps a number above 255 from spilling into its neighbour; 256 counts as
    // 0.
    for (int i = 0; i < 4; ++i) address = (address << 8) | (static_cast<uint32_t>(Int(t)) & 0xFFu);
    a.LanAddress = address;
    // Cleared before the optional values are read, so a line that ends early does not leave the
    // text or numbers of an earlier read behind.
    a.LanText.clear();
    a.LanNumbers = {0, 0};
    if (t.Last()) return true;
    a.LanText = FreeText(t);
    if (t.Last()) return true;
    // The file gives the second array element before the first. Reading them in index order would
    // exchange the two numbers.
    a.LanNumbers[1] = IntAsWritten(t);  // connection mode
    if (t.Last()) return true;
    a.LanNumbers[0] = IntAsWritten(t);  // COM port number
    return true;
}

// The settings file never leaves the user's machine: besides the program's protected form
// the password may be sealed for the user; a seal that cannot be opened leaves none.
bool CFileHeaderEx::ReadAppRemotePass(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    const std::wstring stored = FreeText(t);
    std::wstring& pass = m_appTarget->RemotePass;
    // The seal is tested first because the two forms need different decoders. When a sealed text
    // does not open, the string is emptied, so neither an earlier password nor anything the failed
    // call wrote into it remains.
    if (!IsUserSealed(stored))
        pass = DecodeProtectedText(stored);
    else if (!OpenUserSeal(stored, pass))
        pass.clear();
    return true;
}

bool CFileHeaderEx::ReadPrintSetting(std::wstring_view line, int32_t keyId) {
    // The id is checked here although the dispatcher passes only 301 to 305, because it is used
    // below to index a five-element array.
    if (m_appTarget == nullptr || keyId < 301 || keyId > 305) return false;
    AppSettingsRecord& a = *m_appTarget;
    // The order must follow the key ids, since id minus 301 selects the field: 301 is PrintAdjust,
    // 303 is PrintArea, 305 is PrintYAxis.
    int32_t* fields[] = {&a.PrintAdjust, &a.PrintBack, &a.PrintArea, &a.PrintXAxis, &a.PrintYAxis};
    CHeaderTokens t = Tokens(line);
    *fields[keyId - 301] = Int(t);
    return true;
}

bool CFileHeaderEx::ReadRecentFile(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    int index = 0;
    // The number only has to be well formed. It does not place the path: entries follow the order
    // of the lines, which works because key 306 empties the list beforehand.
    if (!ParseNoKeyIndex(t.Next(), index)) return false;
    const std::wstring path = FreeText(t);
    // The list is rebuilt in file order and keeps its bound.
    if (!path.empty()) m_appTarget->RecentFiles.Append(path);
    return true;
}

bool CFileHeaderEx::ReadImagePosition(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    ReadImageLayout(t, m_appTarget->CameraPosition);
    return true;
}

bool CFileHeaderEx::ReadImageSize(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    ReadImageLayout(t, m_appTarget->CameraSize);
    return true;
}

// ---- "$$DeviceEx" ----

// Every value may be the line's last: what follows it keeps its value.
bool CFileHeaderEx::ReadDeviceListEntry(std::wstring_view line) {
    if (m_appTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    const std::wstring key = UpperHeaderText(t.Next());
    const size_t p = key.find(L"NOE");
    if (p == std::wstring::npos) return false;
    // NOE may stand anywhere in the token, and the three characters are skipped before the number
    // is read. NOE3 gives 3 and addresses Device[2].
    const int32_t n = HeaderInt(std::wstring_view(key).substr(p + 3));
    // Only entries 1 to 100 exist.
    if (n < 1 || n > kDeviceEntryCount) return true;
    stDeviceEntry& e = m_appTarget->Device[static_cast<size_t>(n - 1)];
    // Set before the first possible return, so an entry that is read again does not keep the 4, 6
    // or 7 of its earlier content when the line ends here or names none of the three words.
    e.IF = -1;
    if (t.Last()) return true;
    const std::wstring first = FreeText(t);
    // The bracketed word decides how many values follow before the two common ones. For
    // NOE3,[DEMO],X,1,P the third entry gets IF 4, KeyCode and ReviewFile X, RestoreMark 1 and
    // ParentKey P.
    if (first == L"[DEMO]") {
        e.IF = 4;
        if (t.Last()) return true;
        e.KeyCode = e.ReviewFile = FreeText(t);
    } else if (first == L"[REPLAY]") {
        e.IF = 6;
        if (t.Last()) return true;
        // This form has one value more than the others: the text comes first and then the file,
        // which is stored in three fields at once.
        e.ReplayText = FreeText(t);
        if (t.Last()) return true;
        e.ReviewFile = e.FilePath = e.KeyCode = FreeText(t);
    } else if (first == L"[GROUP]") {
        e.IF = 7;
        e.ReplayText.clear();
        if (t.Last()) return true;
        e.FilePath = e.KeyCode = FreeText(t);
    } else {
        // No bracketed word: the first value is itself the key, and IF stays at -1.
        e.KeyCode = first;
    }
    // All forms meet here with the next token being the restore mark, provided each branch above
    // has consumed exactly its own values.
    if (t.Last()) return true;
    e.RestoreMark = Int(t);
    if (t.Last()) return true;
    e.ParentKey = FreeText(t);
    return true;
}

// ---- "$Device", "$$Excel", "$Group" ----

bool CFileHeaderEx::ReadDeviceRemotePass(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // Only the protected form is decoded here; ReadAppRemotePass additionally accepts a text
    // sealed for the user.
    m_entryTarget->RemotePass = DecodeProtectedText(FreeText(t));
    return true;
}

bool CFileHeaderEx::ReadDeviceIcon(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    m_entryTarget->IconX = Int(t);
    m_entryTarget->IconY = Int(t);
    return true;
}

bool CFileHeaderEx::ReadMailEnable(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    m_entryTarget->MailEnable = HoldsOn(Text(t)) ? 1 : 0;
    return true;
}

bool CFileHeaderEx::ReadExcelEnable(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // Stored as 2 for on and 1 for off, unlike the 1 and 0 of the mail switch, so the two methods
    // cannot share their store.
    m_entryTarget->Excel.Enable = HoldsOn(Text(t)) ? 2 : 1;
    return true;
}

bool CFileHeaderEx::ReadGroupChannel(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    stDeviceEntry& e = *m_entryTarget;
    // All 1000 records are created on the first line, so a record can be placed by its number in
    // any order and the ones not named keep their initial values.
    if (e.GroupChannels.empty()) e.GroupChannels.resize(kGroupChannelCount);
    CHeaderTokens t = Tokens(line);
    const int32_t n = Int(t);
    stGroupChannel c;
    // The line carries no slot, so a record just read starts without one. The whole record is
    // assigned below: when a number appears twice, the later line replaces the earlier, slot
    // included.
    c.slot = -1;
    c.key = FreeText(t);
    c.kind = Int(t);
    c.channel = Int(t);
    // Only records 1 to 1000 exist.
    if (n >= 1 && static_cast<size_t>(n) <= kGroupChannelCount)
        e.GroupChannels[static_cast<size_t>(n - 1)] = c;
    return true;
}

// ---- "$$AppParam", "$$StretchParam", "$$EditScaleParam", "$$FFT" ----

bool CFileHeaderEx::ReadListFilter(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // The number of tokens follows the array length, and the quotes are removed. Text is used
    // rather than FreeText, so each filter is also trimmed.
    for (std::wstring& f : m_entryTarget->View.ListFilter) f = Text(t);
    return true;
}

bool CFileHeaderEx::ReadFftZoomF(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    ReadFftZoom(t, m_entryTarget->View.FFT_Zoom_F);
    return true;
}

bool CFileHeaderEx::ReadFftZoomN(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    ReadFftZoom(t, m_entryTarget->View.FFT_Zoom_N);
    return true;
}

bool CFileHeaderEx::ReadFftSpanMax(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    for (double& d : m_entryTarget->View.FFT_SpanMax) d = Real(t);
    return true;
}

bool CFileHeaderEx::ReadFftSpanMin(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    for (double& d : m_entryTarget->View.FFT_SpanMin) d = Real(t);
    return true;
}

bool CFileHeaderEx::ReadXyCursorA(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    for (double& d : m_entryTarget->View.XY_CursorA) d = Real(t);
    return true;
}

bool CFileHeaderEx::ReadXyCursorB(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    for (double& d : m_entryTarget->View.XY_CursorB) d = Real(t);
    return true;
}

bool CFileHeaderEx::ReadCursorLinkFlag(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    stEntryView& v = m_entryTarget->View;
    CHeaderTokens t = Tokens(line);
    // Both fields are reset before the word is examined, so any word other than the two below
    // leaves the mode at 0 and no old position behind.
    v.CursorLinkMode = 0;
    v.CursorLinkPosition = 0;
    const std::wstring word = Text(t);
    if (word == L"BEGIN") {
        v.CursorLinkMode = 1;
    } else if (word == L"POSITION") {
        v.CursorLinkMode = 2;
        const std::wstring digits = Text(t);
        // Written unsigned; a position above the signed range keeps its bits.
        uint64_t u = 0;
        // The number is built by hand because it may exceed the signed 64-bit range. Reading stops
        // at the first character that is not a digit, so 12x gives 12 and an empty text gives 0.
        size_t i = 0;
        const bool negative = !digits.empty() && digits[0] == L'-';
        if (negative) i = 1;
        for (; i < digits.size() && digits[i] >= L'0' && digits[i] <= L'9'; ++i)
            u = u * 10u + static_cast<uint64_t>(digits[i] - L'0');
        // Unsigned arithmetic wraps by definition, so the negation is done before the conversion:
        // -5 becomes 0 - 5 and is stored as -5. A position of 18446744073709551615 has all bits
        // set and is stored as -1.
        v.CursorLinkPosition = static_cast<int64_t>(negative ? (0 - u) : u);
    }
    return true;
}

bool CFileHeaderEx::ReadDualSamplingMode(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    stEntryView& v = m_entryTarget->View;
    CHeaderTokens t = Tokens(line);
    // The kind is -1 unless one of the two words is recognised, because 0 is already taken by
    // EVENT.
    v.DualSamplingModeKind = -1;
    v.DualSamplingFile.clear();
    const std::wstring word = Text(t);
    // The file is read for any word but stored only with a recognised one; for other words the
    // name stays empty.
    const std::wstring file = FreeText(t);
    if (word == L"CURRENT") {
        v.DualSamplingModeKind = 1;
        v.DualSamplingFile = file;
    } else if (word == L"EVENT") {
        v.DualSamplingModeKind = 0;
        v.DualSamplingFile = file;
    }
    return true;
}

bool CFileHeaderEx::ReadStretchChannel(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // The stretch table is shared with ReadEditScaleChannel, which fills the other fields of the
    // same records.
    return StoreStretch(t, L"STCH", m_entryTarget->View.StretchChannels, kStretchChannelCount);
}

bool CFileHeaderEx::ReadStretchXy(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    return StoreStretch(t, L"STXY", m_entryTarget->View.StretchXy, kStretchXyCount);
}

bool CFileHeaderEx::ReadEditScaleChannel(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    stEntryView& v = m_entryTarget->View;
    CHeaderTokens t = Tokens(line);
    int32_t index = 0;
    if (!StretchIndex(t, L"ESCH", index)) return false;
    const int32_t e1 = Int(t), e2 = Int(t), e3 = Int(t);
    // Sized here as well, because an edit-scale line may arrive before any stretch line has
    // created the table.
    if (v.StretchChannels.empty()) v.StretchChannels.resize(kStretchChannelCount);
    if (index >= 0 && static_cast<size_t>(index) < kStretchChannelCount) {
        stStretchRecord& r = v.StretchChannels[static_cast<size_t>(index)];
        // Only the edit values are replaced; stretch1 and stretch2 of the same channel stay as
        // ReadStretchChannel left them.
        r.edit1 = e1;
        r.edit2 = e2;
        r.edit3 = e3;
    }
    // The XY table is created here too, although this line writes nothing to it. After a valid
    // ESCH line both tables exist, even if no XY line follows.
    if (v.StretchXy.empty()) v.StretchXy.resize(kStretchXyCount);
    return true;
}

bool CFileHeaderEx::ReadEditScaleXy(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    stEntryView& v = m_entryTarget->View;
    CHeaderTokens t = Tokens(line);
    int32_t index = 0;
    if (!StretchIndex(t, L"ESXY", index)) return false;
    const int32_t e1 = Int(t), e2 = Int(t);
    // A "0" before the third value: a signed value reads as 0.
    const int32_t pair = HeaderInt(L"0" + std::wstring(TrimHeaderText(RemoveHeaderQuotes(t.Next()))));
    if (v.StretchXy.empty()) v.StretchXy.resize(kStretchXyCount);
    if (index >= 0 && static_cast<size_t>(index) < kStretchXyCount) {
        stStretchRecord& r = v.StretchXy[static_cast<size_t>(index)];
        r.edit1 = e1;
        r.edit2 = e2;
        // The third value becomes a flag that is set for exactly 2. With the leading zero, 2 is
        // read from "02" and sets it, while -2 is read from "0-2" as 0 and does not. The third
        // edit value is always 0 in this table.
        r.editFlag = pair == 2 ? 1 : 0;
        r.edit3 = 0;
    }
    return true;
}

bool CFileHeaderEx::ReadPeakFilter(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    for (int32_t& v : m_entryTarget->View.Fft.peakFilter) v = Int(t);
    return true;
}

bool CFileHeaderEx::ReadFftZone(std::wstring_view line) {
    if (m_entryTarget == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    const std::wstring key = UpperHeaderText(t.Next());
    int32_t zone = 0;
    // CH3 gives zone 2. A token without the prefix, or CH with nothing behind it, leaves zone 0,
    // so such a line is stored in the first zone and not rejected.
    if (key.size() > 2 && key.compare(0, 2, L"CH") == 0) zone = HeaderIndex(std::wstring_view(key).substr(2));
    // Four zones exist.
    if (zone < 0 || zone > 3) return true;
    stFftTrace& z = m_entryTarget->View.Fft.trace[zone];
    // An empty value keeps its field. Values 2 and 3 are 1-based: their index saturates
    // like every number of the file.
    auto take = [&t](auto& field, bool oneBased) {
        // The token is taken before the test for emptiness, so an empty value still uses up its
        // place and the fields after it stay aligned.
        const std::wstring_view token = TrimHeaderText(t.Next());
        if (token.empty()) return;
        const std::wstring digits = RemoveHeaderQuotes(token);
        using Field = std::remove_reference_t<decltype(field)>;
        // The cast follows the type of the field passed in, so one lambda serves fields of
        // different widths. A one-based value is stored reduced by one: 3 in the file becomes 2.
        field = static_cast<Field>(oneBased ? HeaderIndex(digits) : HeaderInt(digits));
    };
    // These calls are the file's column order and may not be sorted by field: the first element of
    // values2 comes after its other two, and byte2 before byte1.
    take(z.values1[0], false);
    take(z.values1[1], true);
    take(z.values1[2], true);
    take(z.values2[1], false);
    take(z.values2[2], false);
    take(z.values2[0], false);
    take(z.byte2, false);
    take(z.byte1, false);
    take(z.color.red, false);
    take(z.color.green, false);
    take(z.color.blue, false);
    return true;
}

// ---- calculated channels ----

// Definitions are appended in file order, to the saved entry and to the settings, each its own copy.
bool CFileHeaderEx::ReadCalcDefinition(std::wstring_view line) {
    CHeaderTokens t = Tokens(line);
    int index = 0;
    // The number is checked for its form but does not decide the position. A definition gets its
    // place from the order of the lines, and operand and scaling lines count on that order.
    if (!ParseNoKeyIndex(t.Next(), index)) return false;
    stCalcChannel d;
    bool set = false;
    if (!ReadChannelRef(t.Next(), d.targetUnit, d.targetChannel, set)) return false;
    // A definition without a target channel is still appended, only disabled. Dropping it would
    // move all later definitions down by one place.
    d.enabled = set ? 1 : 0;
    // The flat number is computed with the attached settings; without them it is -1, although unit
    // and channel themselves are kept.
    d.operandA = FlatOf(m_settings, d.targetUnit, d.targetChannel);
    // From here each empty token leaves the default that stCalcChannel was created with.
    KeepUnlessEmpty(t, d.operandAValue, AsInt);
    KeepUnlessEmpty(t, d.coefficient, AsReal);
    KeepUnlessEmpty(t, d.constant, AsReal);
    KeepUnlessEmpty(t, d.scaling.scaleHigh, AsInt);
    KeepUnlessEmpty(t, d.scaling.scaleLow, AsInt);
    KeepUnlessEmpty(t, d.scaling.decimals, AsInt);
    // Unlike the numbers around it, the unit text is always assigned, so an empty token gives an
    // empty unit.
    d.scaling.unitText = HeaderFreeText(t.Next());
    // Low 8 bits of each component; an empty one keeps the default grey's.
    for (uint8_t* c : {&d.color.red, &d.color.green, &d.color.blue})
        KeepUnlessEmpty(t, *c, [](std::wstring_view s) { return HeaderInt(s) & 0xFF; });
    // Both lists receive the definition in the same call, so the same number finds the same
    // definition in either. With neither attached, the line is parsed, nothing is stored and the
    // result is true.
    if (m_entryTarget != nullptr) m_entryTarget->CalcChannels.push_back(d);
    if (m_settings != nullptr) AppendCalcChannelLocked(m_settings->calcChannels, d);
    return true;
}

// A further operand of definition n; false when a list present has no definition n.
bool CFileHeaderEx::ReadCalcOperand(std::wstring_view line) {
    CHeaderTokens t = Tokens(line);
    int index = 0;
    if (!ParseNoKeyIndex(t.Next(), index)) return false;
    stCalcOperand o;
    // Set before the tokens are read, because KeepUnlessEmpty leaves a field alone when its token
    // is empty: a line without these two values yields operator 1 and operand 4.
    o.operatorCode = 1;
    o.operand = 4;
    bool set = false;
    // An empty reference is accepted and leaves unit and channel at -1. The set flag is needed
    // only for the call and is not evaluated here.
    if (!ReadChannelRef(t.Next(), o.unit, o.channel, set)) return false;
    KeepUnlessEmpty(t, o.operatorCode, AsInt);
    KeepUnlessEmpty(t, o.operand, AsInt);
    KeepUnlessEmpty(t, o.coefficient, AsReal);
    auto append = [index, &o](std::vector<stCalcChannel>& list) {
        // The index is checked against the definitions read so far, so an operand line has to come
        // after the definition it belongs to.
        if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
        list[static_cast<size_t>(index)].operands.push_back(o);
        return true;
    };
    // An absent list is skipped, not counted as a failure. The entry's list comes first: if it
    // lacks the definition, the settings are not touched.
    if (m_entryTarget != nullptr && !append(m_entryTarget->CalcChannels)) return false;
    if (m_settings != nullptr && !append(m_settings->calcChannels)) return false;
    return true;
}

// Two-point scaling of definition n; false when a list present has no definition n.
bool CFileHeaderEx::ReadCalcScalingPoints(std::wstring_view line) {
    CHeaderTokens t = Tokens(line);
    int index = 0;
    if (!ParseNoKeyIndex(t.Next(), index)) return false;
    // The values are read once into a fresh channel and then copied to both lists. An empty token
    // therefore stores the default of stCalcChannel and does not keep what the definition held.
    stCalcChannel fresh;
    KeepUnlessEmpty(t, fresh.kind, AsInt);
    for (double* p : {&fresh.x1, &fresh.y1, &fresh.x2, &fresh.y2}) KeepUnlessEmpty(t, *p, AsReal);
    auto apply = [index, &fresh](std::vector<stCalcChannel>& list) {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
        stCalcChannel& d = list[static_cast<size_t>(index)];
        // Five fields are copied one by one. Assigning the whole object would wipe the target,
        // scaling, color and operands that earlier lines gave the definition.
        d.kind = fresh.kind;
        d.x1 = fresh.x1;
        d.y1 = fresh.y1;
        d.x2 = fresh.x2;
        d.y2 = fresh.y2;
        return true;
    };
    if (m_entryTarget != nullptr && !apply(m_entryTarget->CalcChannels)) return false;
    if (m_settings != nullptr && !apply(m_settings->calcChannels)) return false;
    return true;
}

// ---- "$DualSampling" ----

bool CFileHeaderEx::ReadCurrentFilePath(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // The settings were checked above, before WritableRecord is called; the other methods of this
    // section keep the same order.
    WritableRecord().currentPath = FreeText(t);
    return true;
}

bool CFileHeaderEx::ReadEventFilePath(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    WritableRecord().eventPath = FreeText(t);
    return true;
}

bool CFileHeaderEx::ReadCurrentStartTimer(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    // Index 0 is the start timer and index 1 the stop timer, in both the switch array and the time
    // array.
    ReadDualTimer(t, WritableRecord(), 0);
    return true;
}

bool CFileHeaderEx::ReadCurrentStopTimer(std::wstring_view line) {
    if (m_settings == nullptr) return false;
    CHeaderTokens t = Tokens(line);
    stDeviceSetting& rec = WritableRecord();
    ReadDualTimer(t, rec, 1);
    // Must follow ReadDualTimer, which consumes the switch and the time; the third token is the
    // repeat setting, which the start timer line does not have.
    rec.dualTrigRepeat = OffOnCode(Text(t));
    return true;
}
