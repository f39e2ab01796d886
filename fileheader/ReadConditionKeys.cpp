// Keys of the application settings file ("$Application", "$$Mail", "$$Print",
// "$$FilePath", "$$DeviceEx", "$$Image") and of the condition files' logger,
// group, view-state, calculated-channel and dual-sampling sections. A key
// whose target (application record, saved entry, settings) is not attached
// changes nothing. Numbers from files are bounded: an index outside its
// table is ignored, never written past an array.
#include "core/hub/AppSettings.h"
#include "core/hub/HubDefaults.h"
#include "core/util/TextUtil.h"
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderEx.h"
#include "fileheader/StoredSecrets.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr size_t kGroupChannelCount = 1000;
constexpr size_t kStretchChannelCount = 1000;
constexpr size_t kStretchXyCount = 8;

// The next token: quotes removed, trimmed.
std::wstring Text(CHeaderTokens& t) {
    return std::wstring(TrimHeaderText(RemoveHeaderQuotes(t.Next())));
}
// The next token as a free text: a quoted text whole (commas included), else as it stands.
std::wstring FreeText(CHeaderTokens& t) {
    return HeaderFreeText(t.Next());
}
int32_t Int(CHeaderTokens& t) {
    return HeaderInt(RemoveHeaderQuotes(t.Next()));
}
int64_t Int64(CHeaderTokens& t) {
    return HeaderInt64(RemoveHeaderQuotes(t.Next()));
}
double Real(CHeaderTokens& t) {
    return HeaderReal(RemoveHeaderQuotes(t.Next()));
}
// "On" anywhere in the text, case-sensitive.
bool HoldsOn(const std::wstring& text) {
    return text.find(L"On") != std::wstring::npos;
}
int32_t OffOnCode(const std::wstring& text) {
    return FindTableRowByText(text, OffOnTable).code;
}
// Line breaks of a free text travel as "<CR>" (the texts' own line-break mark).
std::wstring RestoreLineBreaks(std::wstring text) {
    for (size_t p = text.find(L"<CR>"); p != std::wstring::npos; p = text.find(L"<CR>", p)) {
        text.replace(p, 4, L"\r\n");
        p += 2;
    }
    return text;
}

// ---- "$Application", "$$Print", "$$FilePath", "$$Image" ----

bool ReadPoint(CHeaderTokens& t, stIntPoint& p) {
    p.x = Int(t);
    p.y = Int(t);
    return true;
}

bool ReadWindowRect(CHeaderTokens& t, stIntRect& rect) {
    int32_t v[4];
    for (int i = 0; i < 3; ++i) {
        v[i] = HeaderInt(t.Next());
        if (t.Last()) return true;
    }
    v[3] = HeaderInt(t.Next());
    if (!t.Last()) return true;
    rect.left = v[2];
    rect.top = v[0];
    rect.right = v[3];
    rect.bottom = v[1];
    return true;
}

bool ReadDebugMode(CHeaderTokens& t, AppSettingsRecord& a) {
    const std::wstring v = Text(t);
    if (!t.Last()) return false;
    a.DebugMode = v == L"On" || v == L"LogOn" ? 1 : 0;
    a.DebugLogOn = v == L"LogOn" ? 1 : 0;
    return true;
}

bool ReadMaxTab(CHeaderTokens& t, AppSettingsRecord& a) {
    const std::wstring v = Text(t);
    if (!t.Last()) return false;
    if (v == L"MAX") {
        a.MaxTab = 34;
        return true;
    }
    a.MaxTab = HeaderInt(v);
    if (a.MaxTab > 34 || a.MaxTab < 1) a.MaxTab = 34;
    return true;
}

bool ReadCheckSumSwitch(CHeaderTokens& t, AppSettingsRecord& a) {
    const std::wstring v = UpperHeaderText(Text(t));
    if (!t.Last()) return false;
    a.CheckSum = v.find(L"ON") != std::wstring::npos ? 1 : 0;
    return true;
}

bool ReadLanSetting(CHeaderTokens& t, AppSettingsRecord& a) {
    a.LanPort = Int(t);
    uint32_t address = 0;
    for (int i = 0; i < 4; ++i) address = (address << 8) | (static_cast<uint32_t>(Int(t)) & 0xFFu);
    a.LanAddress = address;
    a.LanText.clear();
    a.LanNumbers = {0, 0};
    if (t.Last()) return true;
    a.LanText = FreeText(t);
    if (t.Last()) return true;
    a.LanNumbers[1] = Int(t);  // connection mode
    if (t.Last()) return true;
    a.LanNumbers[0] = Int(t);  // COM port number
    return true;
}

bool ReadPrintSetting(CHeaderTokens& t, int32_t keyId, AppSettingsRecord& a) {
    int32_t* fields[] = {&a.PrintAdjust, &a.PrintBack, &a.PrintArea, &a.PrintXAxis, &a.PrintYAxis};
    if (keyId < 301 || keyId > 305) return false;
    *fields[keyId - 301] = Int(t);
    return true;
}

bool ReadRecentFile(CHeaderTokens& t, AppSettingsRecord& a) {
    int index = 0;
    if (!ParseNoKeyIndex(t.Next(), index)) return false;
    const std::wstring path = FreeText(t);
    // The list is rebuilt in file order and keeps its bound.
    if (!path.empty()) a.RecentFiles.Append(path);
    return true;
}

bool ReadImageLayout(CHeaderTokens& t, stNameLayout& layout) {
    uint16_t* fields[] = {
        &layout.Milliseconds, &layout.Year, &layout.Month, &layout.Day, &layout.Hour, &layout.Minute};
    for (uint16_t* f : fields) *f = static_cast<uint16_t>(Int(t));
    return true;
}

// ---- "$$DeviceEx" ----

bool ReadDeviceListEntry(CHeaderTokens& t, AppSettingsRecord& a) {
    const std::wstring key = UpperHeaderText(t.Next());
    const size_t p = key.find(L"NOE");
    if (p == std::wstring::npos) return false;
    const int32_t n = HeaderInt(std::wstring_view(key).substr(p + 3));
    // Only entries 1 to 100 exist.
    if (n < 1 || n > kDeviceEntryCount) return true;
    stDeviceEntry& e = a.Device[static_cast<size_t>(n - 1)];
    e.IF = -1;
    if (t.Last()) return true;
    const std::wstring first = FreeText(t);
    if (first == L"[DEMO]") {
        e.IF = 4;
        e.KeyCode = e.ReviewFile = FreeText(t);
    } else if (first == L"[REPLAY]") {
        e.IF = 6;
        e.ReplayText = FreeText(t);
        e.ReviewFile = e.FilePath = e.KeyCode = FreeText(t);
    } else if (first == L"[GROUP]") {
        e.IF = 7;
        e.ReplayText.clear();
        e.FilePath = e.KeyCode = FreeText(t);
    } else {
        e.KeyCode = first;
    }
    if (t.Last()) return true;
    e.RestoreMark = Int(t);
    if (t.Last()) return true;
    e.ParentKey = FreeText(t);
    return true;
}

// ---- "$Device", "$$Excel", "$Group" ----

bool ReadGroupChannel(CHeaderTokens& t, stDeviceEntry& e) {
    if (e.GroupChannels.empty()) e.GroupChannels.resize(kGroupChannelCount);
    const int32_t n = Int(t);
    stGroupChannel c;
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

bool ReadFftZoom(CHeaderTokens& t, stFftZoom& zoom) {
    zoom.factor1 = Real(t);
    zoom.factor2 = Real(t);
    if (!(zoom.factor1 > 0.0)) zoom.factor1 = 1.0;
    if (!(zoom.factor2 > 0.0)) zoom.factor2 = 1.0;
    zoom.value1 = Int(t);
    zoom.value2 = Int(t);
    return true;
}

bool ReadCursorLinkFlag(CHeaderTokens& t, stEntryView& v) {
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
        size_t i = 0;
        const bool negative = !digits.empty() && digits[0] == L'-';
        if (negative) i = 1;
        for (; i < digits.size() && digits[i] >= L'0' && digits[i] <= L'9'; ++i)
            u = u * 10u + static_cast<uint64_t>(digits[i] - L'0');
        v.CursorLinkPosition = static_cast<int64_t>(negative ? (0 - u) : u);
    }
    return true;
}

bool ReadDualSamplingMode(CHeaderTokens& t, stEntryView& v) {
    v.DualSamplingModeKind = -1;
    v.DualSamplingFile.clear();
    const std::wstring word = Text(t);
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

// STCHn, STXYn, ESCHn, ESXYn: the designator is the first token.
bool StretchIndex(CHeaderTokens& t, const wchar_t* prefix, int32_t& index) {
    const std::wstring key = UpperHeaderText(t.Next());
    const size_t p = key.find(prefix);
    if (p == std::wstring::npos) return false;
    index = HeaderInt(std::wstring_view(key).substr(p + 4)) - 1;
    return true;
}

bool ReadStretchChannel(CHeaderTokens& t, stEntryView& v, bool xy) {
    int32_t index = 0;
    if (!StretchIndex(t, xy ? L"STXY" : L"STCH", index)) return false;
    const int32_t s1 = Int(t), s2 = Int(t);
    std::vector<stStretchRecord>& table = xy ? v.StretchXy : v.StretchChannels;
    if (table.empty()) table.resize(xy ? kStretchXyCount : kStretchChannelCount);
    if (index >= 0 && static_cast<size_t>(index) < table.size()) {
        table[static_cast<size_t>(index)].stretch1 = s1;
        table[static_cast<size_t>(index)].stretch2 = s2;
    }
    return true;
}

bool ReadEditScaleChannel(CHeaderTokens& t, stEntryView& v) {
    int32_t index = 0;
    if (!StretchIndex(t, L"ESCH", index)) return false;
    const int32_t e1 = Int(t), e2 = Int(t), e3 = Int(t);
    if (v.StretchChannels.empty()) v.StretchChannels.resize(kStretchChannelCount);
    if (index >= 0 && static_cast<size_t>(index) < kStretchChannelCount) {
        stStretchRecord& r = v.StretchChannels[static_cast<size_t>(index)];
        r.edit1 = e1;
        r.edit2 = e2;
        r.edit3 = e3;
    }
    if (v.StretchXy.empty()) v.StretchXy.resize(kStretchXyCount);
    return true;
}

bool ReadEditScaleXy(CHeaderTokens& t, stEntryView& v) {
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
        r.editFlag = pair == 2 ? 1 : 0;
        r.edit3 = 0;
    }
    return true;
}

bool ReadFftZone(CHeaderTokens& t, stFftSetting& fft) {
    const std::wstring key = UpperHeaderText(t.Next());
    int32_t zone = 0;
    if (key.size() > 2 && key.compare(0, 2, L"CH") == 0)
        zone = HeaderInt(std::wstring_view(key).substr(2)) - 1;
    // Four zones exist.
    if (zone < 0 || zone > 3) return true;
    stFftTrace& z = fft.trace[zone];
    auto take = [&t](auto& field, int64_t less) {
        const std::wstring_view token = TrimHeaderText(t.Next());
        if (token.empty()) return;
        const int64_t v = HeaderInt64(RemoveHeaderQuotes(token)) - less;
        using Field = std::remove_reference_t<decltype(field)>;
        field = static_cast<Field>(v);
    };
    take(z.values1[0], 0);
    take(z.values1[1], 1);
    take(z.values1[2], 1);
    take(z.values2[1], 0);
    take(z.values2[2], 0);
    take(z.values2[0], 0);
    take(z.byte2, 0);
    take(z.byte1, 0);
    take(z.color.red, 0);
    take(z.color.green, 0);
    take(z.color.blue, 0);
    return true;
}

// ---- calculated channels and "$DualSampling" ----

// A "CHUu-c" reference: the unit and channel, and whether the token named one.
bool ReadChannelRef(std::wstring_view token, int& unit, int& channel, bool& set) {
    unit = channel = -1;
    set = false;
    const std::wstring text(TrimHeaderText(RemoveHeaderQuotes(token)));
    if (text.empty()) return true;
    if (!ParseUnitChannelKey(text, unit, channel)) return false;
    set = true;
    return true;
}

int FlatOf(const CSettingParam* settings, int unit, int channel) {
    if (settings == nullptr || unit < 0 || channel < 0) return -1;
    return settings->ToFlatChannel(unit, channel);
}

}  // namespace

bool CFileHeaderEx::ReadConditionKey(std::wstring_view line, int32_t keyId) {
    CHeaderTokens t = Tokens(line);
    AppSettingsRecord* a = m_appTarget;
    stDeviceEntry* e = m_entryTarget;

    if (a != nullptr) {
        switch (keyId) {
            case 249:
                a->Model = FreeText(t);
                return true;
            case 252:
                a->Password = kx::ReadStoredLockPassword(FreeText(t));
                return true;
            case 253:
                a->Language = Int(t);
                return true;
            case 254:
                a->WallBmp = FreeText(t);
                return true;
            case 255:
                return ReadPoint(t, a->PCIcon);
            case 256:
                return ReadPoint(t, a->TrashIcon);
            case 257:
                a->MultiWindowSet = Int(t);
                return true;
            case 258:
                for (int32_t& v : a->MultiWindow) v = Int(t);
                return true;
            case 259:
                a->CsvDelimiter = Int(t);
                a->DecimalMark = Int(t);
                return true;
            case 260:
                a->FrameRate = Int(t);
                return true;
            case 261:
                a->WirelessMode = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 262:
                a->RebootFlag = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 263:
                a->WaveDrawCpu = Int(t);
                return true;
            case 264:
                a->WaveDrawSleepTimer = Int(t);
                return true;
            case 265:
                a->DrawTimerBit = Int(t);
                return true;
            case 266:
                a->BackCompress = Int(t);
                return true;
            case 267:
                a->ShrinkLimit = Int(t);
                return true;
            case 268:
                return ReadMaxTab(t, *a);
            case 269:
                a->MaxSizeFlag = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 270:
                return ReadWindowRect(t, a->WindowRect);
            case 271:
                a->AutoConnectFlag = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 272:
                a->QzvCsvFormat = Text(t) == L"QZV" ? 1 : 2;
                return true;
            case 273:
                a->ConvertArea = Text(t) == L"ALL" ? 1 : 2;
                return true;
            case 274:
                a->WindowSeparator_W = Real(t);
                return true;
            case 275:
                a->WindowSeparator_H = Real(t);
                return true;
            case 276:
                a->StartStopMsgFlag = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 277:
                a->AutoPulseCountSpanFlag = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 279:
                return ReadLanSetting(t, *a);
            case 280:
                a->RemoteSerial = FreeText(t);
                return true;
            case 281:
                a->RemoteUser = FreeText(t);
                return true;
            case 282:
                a->RemotePass = DecodeProtectedText(FreeText(t));
                return true;
            case 283:
                return ReadCheckSumSwitch(t, *a);
            case 284:
                return ReadDebugMode(t, *a);
            case 285:
                a->DebugParam = FreeText(t);
                return true;
            case 425:
                a->DefaultColorBit = Int(t);
                return true;
            // "$$Mail": the account texts as held (their encoded form)
            case 287:
                a->Mail.SecType = Int(t);
                return true;
            case 288:
                a->Mail.SslType = Int(t);
                return true;
            case 289:
                a->Mail.SMTPServ = FreeText(t);
                return true;
            case 290:
                a->Mail.SMTPPort = Int(t);
                return true;
            case 291:
                a->Mail.FromAddr = FreeText(t);
                return true;
            case 292:
                a->Mail.POPServ = FreeText(t);
                return true;
            case 293:
                a->Mail.POPPort = Int(t);
                return true;
            case 294:
                a->Mail.Account = FreeText(t);
                return true;
            case 295:
                a->Mail.Password = kx::ReadStoredMailPassword(FreeText(t));
                return true;
            case 296:
                a->Mail.ToAddr = FreeText(t);
                return true;
            case 297:
                a->Mail.CCAddr = FreeText(t);
                return true;
            case 298:
                a->Mail.Title = RestoreLineBreaks(FreeText(t));
                return true;
            case 299:
                a->Mail.Message = RestoreLineBreaks(FreeText(t));
                return true;
            case 301:
            case 302:
            case 303:
            case 304:
            case 305:
                return ReadPrintSetting(t, keyId, *a);
            case 306:  // a second read replaces the list
                a->RecentFiles.clear();
                return true;
            case 307:
                return ReadRecentFile(t, *a);
            case 309:
                return ReadDeviceListEntry(t, *a);
            case 311:
                a->CameraFunc = Int(t);
                return true;
            case 312:
                a->CameraPath = FreeText(t);
                return true;
            case 313:
                a->CameraAnalyze = Int(t);
                return true;
            case 314:
                a->CameraFileName = FreeText(t);
                return true;
            case 315:
                return ReadImageLayout(t, a->CameraPosition);
            case 316:
                return ReadImageLayout(t, a->CameraSize);
            default:
                break;
        }
    }

    if (e != nullptr) {
        stEntryView& v = e->View;
        switch (keyId) {
            case 319:
                return ReadGroupChannel(t, *e);
            case 321:
                e->KeyCode = FreeText(t);
                return true;
            case 322:
                e->UsbId = Int(t);
                return true;
            case 323:
                e->IpAddr = static_cast<uint32_t>(Int(t));
                return true;
            case 324:
                e->PortNo = Int(t);
                return true;
            case 325:
                e->ComPortNo = Int(t);
                return true;
            case 326:
                e->DomainName = FreeText(t);
                return true;
            case 327:
                e->HostName = FreeText(t);
                return true;
            case 328:
                e->RemoteUser = FreeText(t);
                return true;
            case 329:
                e->RemotePass = DecodeProtectedText(FreeText(t));
                return true;
            case 330:
                e->Serial = FreeText(t);
                return true;
            case 331:
                e->ReviewFile = FreeText(t);
                return true;
            case 332:
                e->MultiWindow = Int(t);
                return true;
            case 333:
                e->TabSort = Int(t);
                return true;
            case 334:
                e->TimeDiv = Int(t);
                return true;
            case 335:
                e->TimeDivLine = Int(t);
                return true;
            case 336:
                e->IconX = Int(t);
                e->IconY = Int(t);
                return true;
            case 337:
                e->ST = Int(t);
                return true;
            case 338:
                e->IF = Int(t);
                return true;
            case 339:
                e->DeviceCaptEnable = OffOnCode(Text(t));
                return true;
            case 340:
                e->PCCaptEnable = OffOnCode(Text(t));
                return true;
            case 341:
                e->PCTransAfterRec = OffOnCode(Text(t));
                return true;
            case 342:
                e->MailEnable = HoldsOn(Text(t)) ? 1 : 0;
                return true;
            case 343:
                e->FileFormat = Int(t);
                return true;
            case 344:
                e->NameType = Int(t);
                return true;
            case 345:
                e->FilePath = FreeText(t);
                return true;
            case 346:
                e->BackUp = Int(t);
                return true;
            case 347:
                e->BackupPath = FreeText(t);
                return true;
            case 374:
                e->DcoSource = Int(t);
                return true;
            case 375:
                e->DcoFilePath = FreeText(t);
                return true;
            case 349:
                e->Excel.Enable = HoldsOn(Text(t)) ? 2 : 1;
                return true;
            case 350:
                e->Excel.Sampling = Int(t);
                return true;
            case 351:
                e->Excel.Template = FreeText(t);
                return true;
            case 352:
                e->Excel.Sheet = FreeText(t);
                return true;
            case 353:
                e->Excel.Row = Int(t);
                return true;
            case 354:
                e->Excel.Col = Int(t);
                return true;
            case 355:
                e->Excel.Limit = Int(t);
                return true;
            // "$$FFT"
            case 357:
                v.Fft.data = Int(t);
                return true;
            case 358:
                v.Fft.count = Int(t);
                return true;
            case 359:
                v.Fft.window = Int(t);
                return true;
            case 360:
                v.Fft.aveMode = Int(t);
                return true;
            case 361:
                v.Fft.aveCount = Int(t);
                return true;
            case 362:
                v.Fft.form = Int(t);
                return true;
            case 363:
                v.Fft.func = Int(t);
                return true;
            case 364:
                v.Fft.axisX = Int(t);
                return true;
            case 365:
                v.Fft.axisY = Int(t);
                return true;
            case 366:
                v.Fft.peakHold = Int(t);
                return true;
            case 367:
                v.Fft.peakFilter[0] = Int(t);
                v.Fft.peakFilter[1] = Int(t);
                return true;
            case 368:
                v.Fft.nyquist = Int(t);
                return true;
            case 369:
                v.Fft.trigCh = Int(t);
                return true;
            case 370:
                v.Fft.trigDetect = Int(t);
                return true;
            case 371:
                v.Fft.trigLevel = Int(t);
                return true;
            case 373:
                return ReadFftZone(t, v.Fft);
            // "$$AppParam"
            case 377:
                for (int32_t& w : v.ChildWindowView) w = Text(t) == L"On" ? 1 : 0;
                return true;
            case 378: {
                const std::wstring w = Text(t);
                v.BigMonitor = 0;
                if (w == L"Wave") {
                    v.ChildWindowWide = 0;
                } else if (w == L"Camera") {
                    v.ChildWindowWide = 6;
                } else if (w == L"BigMonitor") {
                    v.ChildWindowWide = 2;
                    v.BigMonitor = 1;
                } else if (w == L"Monitor") {
                    v.ChildWindowWide = 2;
                } else {
                    v.ChildWindowWide = -1;
                }
                return true;
            }
            case 379: {
                const std::wstring w = Text(t);
                v.WaveType = w == L"YT" ? 1 : w == L"XY" ? 2 : w == L"FFT" ? 3 : 0;
                return true;
            }
            case 380: {
                const std::wstring w = Text(t);
                v.WaveSort = w == L"SCREEN_AVERAGE" ? 5 : w == L"FULL_AVERAGE" ? 6 : 0;
                return true;
            }
            case 381: {
                const std::wstring w = Text(t);
                v.TimeAxis = w == L"RELATIVE" ? 4 : w == L"POINT" ? 5 : 0;
                return true;
            }
            case 382:
                for (std::wstring& f : v.ListFilter) f = Text(t);
                return true;
            case 383:
                v.YT_WScroll = Int64(t);
                return true;
            case 384:
                v.TL_WScroll = Int64(t);
                return true;
            case 385:
                v.YT_CursorA = Int64(t);
                return true;
            case 386:
                v.YT_CursorB = Int64(t);
                return true;
            case 387:
                v.CursorLink = Int(t);
                return true;
            case 388:
                v.XY_CursorA[0] = Real(t);
                v.XY_CursorA[1] = Real(t);
                return true;
            case 389:
                v.XY_CursorB[0] = Real(t);
                v.XY_CursorB[1] = Real(t);
                return true;
            case 427:
                v.Lines = Int(t);
                return true;
            case 390:
                v.FFT_CursorA = Int(t);
                return true;
            case 391:
                v.FFT_CursorB = Int(t);
                return true;
            case 392:
                return ReadFftZoom(t, v.FFT_Zoom_F);
            case 393:
                return ReadFftZoom(t, v.FFT_Zoom_N);
            case 394:
                for (double& d : v.FFT_SpanMax) d = Real(t);
                return true;
            case 395:
                for (double& d : v.FFT_SpanMin) d = Real(t);
                return true;
            case 396:
                return ReadCursorLinkFlag(t, v);
            case 397:
                return ReadDualSamplingMode(t, v);
            case 400:
                return ReadStretchChannel(t, v, false);
            case 401:
                return ReadStretchChannel(t, v, true);
            case 403:
                return ReadEditScaleChannel(t, v);
            case 404:
                return ReadEditScaleXy(t, v);
            default:
                break;
        }
    }

    CSettingParam* settings = m_settings;
    switch (keyId) {
        case 405:  // the definitions of a second read replace those of the first
            if (e != nullptr) e->CalcChannels.clear();
            if (settings != nullptr) settings->calcChannels.clear();
            return true;
        case 406: {  // "$$CalculationEx_Mas": definitions appended in file order
            int index = 0;
            if (!ParseNoKeyIndex(t.Next(), index)) return false;
            stCalcChannel d;
            bool set = false;
            if (!ReadChannelRef(t.Next(), d.targetUnit, d.targetChannel, set)) return false;
            d.enabled = set ? 1 : 0;
            d.operandA = FlatOf(settings, d.targetUnit, d.targetChannel);
            auto keep = [&t](auto& field, auto read) {
                const std::wstring_view token = TrimHeaderText(t.Next());
                if (!token.empty()) field = read(token);
            };
            auto asInt = [](std::wstring_view s) { return HeaderInt(RemoveHeaderQuotes(s)); };
            auto asReal = [](std::wstring_view s) { return HeaderReal(RemoveHeaderQuotes(s)); };
            keep(d.operandAValue, asInt);
            keep(d.coefficient, asReal);
            keep(d.constant, asReal);
            keep(d.scaling.scaleHigh, asInt);
            keep(d.scaling.scaleLow, asInt);
            keep(d.scaling.decimals, asInt);
            d.scaling.unitText = HeaderFreeText(t.Next());
            for (uint8_t* c : {&d.color.red, &d.color.green, &d.color.blue}) {
                const std::wstring_view token = TrimHeaderText(t.Next());
                if (!token.empty()) *c = static_cast<uint8_t>(asInt(token) & 0xFF);
            }
            if (e != nullptr) e->CalcChannels.push_back(d);
            if (settings != nullptr) settings->calcChannels.push_back(d);
            return true;
        }
        case 408: {  // "$$CalculationEx_C1": a further operand of definition n
            int index = 0;
            if (!ParseNoKeyIndex(t.Next(), index)) return false;
            stCalcOperand o;
            o.operatorCode = 1;
            o.operand = 4;
            bool set = false;
            if (!ReadChannelRef(t.Next(), o.unit, o.channel, set)) return false;
            const std::wstring_view code = TrimHeaderText(t.Next());
            if (!code.empty()) o.operatorCode = HeaderInt(code);
            const std::wstring_view operand = TrimHeaderText(t.Next());
            if (!operand.empty()) o.operand = HeaderInt(operand);
            const std::wstring_view coefficient = TrimHeaderText(t.Next());
            if (!coefficient.empty()) o.coefficient = HeaderReal(coefficient);
            if (e != nullptr) {
                if (index < 0 || static_cast<size_t>(index) >= e->CalcChannels.size()) return false;
                e->CalcChannels[static_cast<size_t>(index)].operands.push_back(o);
            }
            if (settings != nullptr && index >= 0 &&
                static_cast<size_t>(index) < settings->calcChannels.size())
                settings->calcChannels[static_cast<size_t>(index)].operands.push_back(o);
            return true;
        }
        case 410: {  // "$$CalculationEx_4P": two-point scaling of definition n
            int index = 0;
            if (!ParseNoKeyIndex(t.Next(), index)) return false;
            const stCalcChannel fresh;
            int32_t kind = fresh.kind;
            double points[4] = {fresh.x1, fresh.y1, fresh.x2, fresh.y2};
            const std::wstring_view k = TrimHeaderText(t.Next());
            if (!k.empty()) kind = HeaderInt(k);
            for (double& p : points) {
                const std::wstring_view token = TrimHeaderText(t.Next());
                if (!token.empty()) p = HeaderReal(token);
            }
            auto apply = [&](std::vector<stCalcChannel>& list) {
                if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
                stCalcChannel& d = list[static_cast<size_t>(index)];
                d.kind = kind;
                d.x1 = points[0];
                d.y1 = points[1];
                d.x2 = points[2];
                d.y2 = points[3];
                return true;
            };
            if (e != nullptr && !apply(e->CalcChannels)) return false;
            if (settings != nullptr && !apply(settings->calcChannels)) return false;
            return true;
        }
        default:
            break;
    }

    if (settings == nullptr) return true;
    stDeviceSetting& rec = WritableRecord();
    auto timer = [&](int c) {
        rec.dualTimerSwitch[c] = OffOnCode(Text(t));
        stFileTime time{};
        ParseTimeText(Text(t), time);
        rec.dualTimer[c] = stDualTimer{0, static_cast<int64_t>(time.value), 0};
    };
    switch (keyId) {
        case 414:
            rec.pcAutoCopy = OffOnCode(Text(t));
            return true;
        case 418:
            rec.currentPath = FreeText(t);
            return true;
        case 419:
            timer(0);
            return true;
        case 420:
            timer(1);
            rec.dualTrigRepeat = OffOnCode(Text(t));
            return true;
        case 424:
            rec.eventPath = FreeText(t);
            return true;
        default:
            return true;
    }
}
