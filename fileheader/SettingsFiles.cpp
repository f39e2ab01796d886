// Writers of "IniFile.cnd", the condition files and the group files, and the
// hub's file format over them and the reading frame.
#include "fileheader/SettingsFiles.h"

#include "core/hub/HubDefaults.h"
#include "core/hub/ViewStateHost.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/HeaderFormat.h"
#include "fileheader/StoredSecrets.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendFixed;
using kx::AppendInt;
using kx::QuoteHeaderTextIfNeeded;

namespace {

std::wstring Int(const wchar_t* head, int64_t value) {
    std::wstring line(head);
    AppendInt(line, value);
    return line;
}
std::wstring Ints(const wchar_t* head, std::initializer_list<int64_t> values,
                  const wchar_t* separator = L", ") {
    std::wstring line(head);
    bool first = true;
    for (int64_t v : values) {
        if (!first) line += separator;
        first = false;
        AppendInt(line, v);
    }
    return line;
}
std::wstring Reals(const wchar_t* head, std::initializer_list<double> values, int decimals) {
    std::wstring line(head);
    bool first = true;
    for (double v : values) {
        if (!first) line += L',';
        first = false;
        AppendFixed(line, v, decimals);
    }
    return line;
}
// A free text: as held, quoted only where a reader would split or cut it.
std::wstring Text(const wchar_t* head, const std::wstring& text) {
    return head + QuoteHeaderTextIfNeeded(text);
}
const wchar_t* OnOff(bool on) {
    return on ? L"On" : L"Off";
}
// Line breaks travel as "<CR>" so that a free text stays on its line.
std::wstring KeepLineBreaks(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            out += L"<CR>";
            ++i;
        } else if (text[i] == L'\r' || text[i] == L'\n') {
            out += L"<CR>";
        } else {
            out += text[i];
        }
    }
    return out;
}
// "%-Nd" of the NO and NOE numbers.
std::wstring Numbered(const wchar_t* head, int n, int width) {
    std::wstring line(head);
    AppendInt(line, n, width, kx::kFmtLeft);
    line += L"= ";
    return line;
}

// ---- "IniFile.cnd" ----

void WriteApplicationSection(CFileHeaderEx& h, const AppSettingsRecord& r) {
    h.WriteLine(L"$Application");
    h.WriteLine(Text(L"  Model       = ", r.Model));
    h.WriteLine(Text(L"  Password    = ", kx::WriteStoredLockPassword(r.Password)));
    h.WriteLine(Int(L"  Language    = ", r.Language));
    h.WriteLine(Text(L"  WallBmp     = ", r.WallBmp));
    h.WriteLine(Ints(L"  PCIcon      = ", {r.PCIcon.x, r.PCIcon.y}));
    h.WriteLine(Ints(L"  TrashIcon   = ", {r.TrashIcon.x, r.TrashIcon.y}));
    h.WriteLine(
        Ints(L"  MultiWindow = ", {r.MultiWindow[0], r.MultiWindow[1], r.MultiWindow[2], r.MultiWindow[3]}));
    h.WriteLine(Int(L"  MultiWindowSet = ", r.MultiWindowSet));
    h.WriteLine(Ints(L"  CSVConfig   = ", {r.CsvDelimiter, r.DecimalMark}));
    h.WriteLine(Int(L"  FrameRate   = ", r.FrameRate));
    h.WriteLine(Int(L"  WaveDrawCpu = ", r.WaveDrawCpu));
    h.WriteLine(Int(L"  WaveDrawSleepTimer = ", r.WaveDrawSleepTimer));
    h.WriteLine(Int(L"  DrawTimerBit = ", r.DrawTimerBit));
    h.WriteLine(Int(L"  BackCompress= ", r.BackCompress));
    h.WriteLine(Int(L"  ShrinkLimit = ", r.ShrinkLimit));
    h.WriteLine(r.MaxTab == 34 ? std::wstring(L"  MaxTab      = MAX") : Int(L"  MaxTab      = ", r.MaxTab));
    h.WriteLine(Ints(L"  WindowRect  = ",
                     {r.WindowRect.top, r.WindowRect.bottom, r.WindowRect.left, r.WindowRect.right}));
    h.WriteLine(std::wstring(L"  MaxSizeFlag = ") + OnOff(r.MaxSizeFlag == 1));
    h.WriteLine(std::wstring(L"  AutoConnectFlag = ") + OnOff(r.AutoConnectFlag == 1));
    std::wstring lan = Int(L"  LanSetting  = ", r.LanPort);
    lan += L", ";
    for (int shift = 24; shift >= 0; shift -= 8) {
        AppendInt(lan, (r.LanAddress >> shift) & 0xFFu);
        if (shift > 0) lan += L',';
    }
    lan += L", " + kx::QuoteHeaderText(r.LanText) + L", ";
    AppendInt(lan, r.LanNumbers[1]);
    lan += L", ";
    AppendInt(lan, r.LanNumbers[0]);
    h.WriteLine(lan);
    h.WriteLine(std::wstring(L"  QzvCsvFormat= ") + (r.QzvCsvFormat == 1 ? L"QZV" : L"CSV"));
    h.WriteLine(std::wstring(L"  ConvertArea = ") + (r.ConvertArea == 1 ? L"ALL" : L"BETWEEN"));
    std::wstring separator = L"  WindowSeparator_H= ";
    AppendFixed(separator, r.WindowSeparator_H, 4);
    h.WriteLine(separator);
    separator = L"  WindowSeparator_W= ";
    AppendFixed(separator, r.WindowSeparator_W, 4);
    h.WriteLine(separator);
    h.WriteLine(std::wstring(L"  StartStopMsgFlag = ") + OnOff(r.StartStopMsgFlag == 1));
    h.WriteLine(std::wstring(L"  AutoPulseCountSpanFlag = ") + OnOff(r.AutoPulseCountSpanFlag == 1));
    if (r.WirelessMode == 1) h.WriteLine(L"  WirelessMode= On");
    h.WriteLine(std::wstring(L"  CheckSum    = ") + OnOff(r.CheckSum == 1));
    if (r.DebugMode == 1) h.WriteLine(r.DebugLogOn == 1 ? L"  DebugMode   = LogOn" : L"  DebugMode   = On");
    if (r.DefaultColorBit != 16) h.WriteLine(Int(L"  DefaultColorBit  = ", r.DefaultColorBit));
    h.WriteLine(L"  FastInformation = 2.72");
    if (r.RebootFlag == 1) h.WriteLine(L"  RebootFlag  = On");
    if (!r.DebugParam.empty()) h.WriteLine(Text(L"  DebugParam  = ", r.DebugParam));

    const stMailSetting& m = r.Mail;
    h.WriteLine(L"$$Mail");
    h.WriteLine(Int(L"  SecType     = ", m.SecType));
    h.WriteLine(Int(L"  SslType     = ", m.SslType));
    h.WriteLine(Text(L"  SMTPServ    = ", m.SMTPServ));
    h.WriteLine(Int(L"  SMTPPort    = ", m.SMTPPort));
    h.WriteLine(Text(L"  FromAddr    = ", m.FromAddr));
    h.WriteLine(Text(L"  POPServ     = ", m.POPServ));
    h.WriteLine(Int(L"  POPPort     = ", m.POPPort));
    h.WriteLine(Text(L"  Account     = ", m.Account));
    h.WriteLine(Text(L"  Password    = ", kx::WriteStoredMailPassword(m.Password)));
    h.WriteLine(Text(L"  ToAddr      = ", m.ToAddr));
    h.WriteLine(Text(L"  CCAddr      = ", m.CCAddr));
    h.WriteLine(Text(L"  Title       = ", KeepLineBreaks(m.Title)));
    h.WriteLine(Text(L"  Message     = ", KeepLineBreaks(m.Message)));

    h.WriteLine(L"$$Print");
    h.WriteLine(Int(L"  PrintAdjust = ", r.PrintAdjust));
    h.WriteLine(Int(L"  PrintBack   = ", r.PrintBack));
    h.WriteLine(Int(L"  PrintArea   = ", r.PrintArea));
    h.WriteLine(Int(L"  PrintXAxis  = ", r.PrintXAxis));
    h.WriteLine(Int(L"  PrintYAxis  = ", r.PrintYAxis));

    h.WriteLine(L"$$FilePath");
    for (int n = 1; n <= kx::kRecentFileCount; ++n)
        h.WriteLine(Numbered(L"  NO", n, 10) + QuoteHeaderTextIfNeeded(r.RecentFiles.At(n - 1)));
}

// The parent part of a logger's NOE line: the KeyCode of the first entry at its chain head.
void AppendParent(std::wstring& line, const AppSettingsRecord& r, const stDeviceEntry& e,
                  const kx::SettingsWriteContext& context) {
    if (!context.parentSlot || e.Slave < 0 || e.Slave >= kx::kMasterSlotCount) return;
    const int head = context.parentSlot(e.Slave);
    if (head == -1) return;
    for (const stDeviceEntry& other : r.Device) {
        if (other.Slave == head) {
            line += L"," + QuoteHeaderTextIfNeeded(other.KeyCode);
            return;
        }
    }
}

// A logger's NOE line needs its MultiWindow and a master-table slot of its identity.
bool IsListedLogger(const stDeviceEntry& e, const kx::SettingsWriteContext& context) {
    return e.MultiWindow != 0 && (!context.isSlotKnown || context.isSlotKnown(e.KeyCode));
}

// A logger's line (after its mark, if any), with its window in state 4 and its parent.
void WriteLoggerLine(CFileHeaderEx& h, const AppSettingsRecord& r, const stDeviceEntry& e, int& noe,
                     const kx::SettingsWriteContext& context, const wchar_t* mark) {
    if (!IsListedLogger(e, context)) return;
    std::wstring line = Numbered(L"  NOE", ++noe, 9) + mark + QuoteHeaderTextIfNeeded(e.KeyCode);
    if (e.ST == 4) line += L"," + std::to_wstring(e.MultiWindow);
    AppendParent(line, r, e, context);
    h.WriteLine(line);
}

// A logger entry (links 0 to 3).
void WriteEntryList(CFileHeaderEx& h, const AppSettingsRecord& r, const stDeviceEntry& e, int& noe,
                    const kx::SettingsWriteContext& context) {
    WriteLoggerLine(h, r, e, noe, context, L"");
}

// A demo entry: a logger line with the "[DEMO]" mark.
void WriteDemoEntries(CFileHeaderEx& h, const AppSettingsRecord& r, const stDeviceEntry& e, int& noe,
                      const kx::SettingsWriteContext& context) {
    WriteLoggerLine(h, r, e, noe, context, L"[DEMO],");
}

// A replay entry: its replay text, name and window; no parent.
void WriteReplayEntries(CFileHeaderEx& h, const stDeviceEntry& e, int& noe,
                        const kx::SettingsWriteContext& context) {
    if (!IsListedLogger(e, context)) return;
    h.WriteLine(Numbered(L"  NOE", ++noe, 9) + L"[REPLAY]," + QuoteHeaderTextIfNeeded(e.ReplayText) + L"," +
                QuoteHeaderTextIfNeeded(e.KeyCode) + L"," + std::to_wstring(e.MultiWindow));
}

// A file entry stays while its reviewed file or its key is in the recent-file list; otherwise
// it leaves the record and its condition file in the Ini folder goes.
void WriteCndEntries(CFileHeaderEx& h, const AppSettingsRecord& r, stDeviceEntry& e, int& noe,
                     const std::wstring& iniFolder) {
    if (r.RecentFiles.Find(e.ReviewFile) == -1 && r.RecentFiles.Find(e.Key) == -1) {
        if (kx::IsSafeFileName(e.KeyCode)) {
            const std::wstring stale = iniFolder + e.KeyCode + L".cnd";
            if (kx::Exists(stale)) kx::DeleteOneFile(stale);
        }
        e.KeyCode.clear();
        return;
    }
    std::wstring line = Numbered(L"  NOE", ++noe, 9) + QuoteHeaderTextIfNeeded(e.KeyCode);
    if (e.ST == 7) line += L"," + std::to_wstring(e.MultiWindow);
    h.WriteLine(line);
}

// The NOE lines of the saved entries, by interface kind; groups and free entries give none.
void WriteSettingsBlock(CFileHeaderEx& h, AppSettingsRecord& r, int& noe, const std::wstring& iniFolder,
                        const kx::SettingsWriteContext& context) {
    for (stDeviceEntry& e : r.Device) {
        if (e.KeyCode.empty()) continue;
        switch (e.IF) {
            case 0:
            case 1:
            case 2:
            case 3:
                WriteEntryList(h, r, e, noe, context);
                break;
            case 4:
                WriteDemoEntries(h, r, e, noe, context);
                break;
            case 5:
                WriteCndEntries(h, r, e, noe, iniFolder);
                break;
            case 6:
                WriteReplayEntries(h, e, noe, context);
                break;
            default:
                break;
        }
    }
}

void WriteGroupEntries(CFileHeaderEx& h, int& noe, const std::wstring& iniFolder,
                       const kx::SettingsWriteContext& context, bool& ok) {
    for (const kx::GroupTabState& g : context.groupTabs) {
        if (g.kind < 8 || g.kind > 10 || g.settings == nullptr) continue;
        const std::wstring name =
            L"GroupFile(" + std::to_wstring(g.window) + L"-" + std::to_wstring(g.tab) + L")";
        const std::wstring path = iniFolder + name + L".cnd";
        kx::CreateFolders(iniFolder);
        const bool written = kx::WriteFileReplacing(path, [&](const std::wstring& temp) {
            std::unique_ptr<CFileHeaderEx> group(CFileHeaderEx::CreateForModel(g.settings));
            if (!group->Open(temp, kx::kOpenTruncate)) return false;
            WriteGroupSection(*group, path, g);
            return group->Close();
        });
        if (!written) {
            ok = false;
            // The group keeps the file of the previous save rather than leaving the list.
            if (!kx::Exists(path)) continue;
        }
        h.WriteLine(Numbered(L"  NOE", ++noe, 9) + L"[GROUP]," + name + L"," +
                    std::to_wstring(g.displayValue));
    }
}

void WriteImageSection(CFileHeaderEx& h, const AppSettingsRecord& r) {
    h.WriteLine(L"$$Image");
    h.WriteLine(Int(L"  Func        = ", r.CameraFunc));
    h.WriteLine(Text(L"  Path        = ", r.CameraPath));
    h.WriteLine(Int(L"  Analyze     = ", r.CameraAnalyze));
    h.WriteLine(Text(L"  FileName    = ", r.CameraFileName));
    auto layout = [](const wchar_t* head, const kx::stNameLayout& l) {
        return Ints(head, {l.Milliseconds, l.Year, l.Month, l.Day, l.Hour, l.Minute});
    };
    h.WriteLine(layout(L"  Position    = ", r.CameraPosition));
    h.WriteLine(layout(L"  Size        = ", r.CameraSize));
}

// ---- condition files ----

const wchar_t* OffOnText(int32_t code) {
    for (const auto& row : OffOnTable)
        if (row.code == code) return row.text;
    return OffOnTable[0].text;
}

const wchar_t* kFilterNames[] = {L"NOP", L"RESET", L"CHON", L"CHOFF", L"CHALARM"};

bool AnyValue(const stStretchRecord& r) {
    return r != stStretchRecord{};
}

}  // namespace

int WriteAppParamSection(CFileHeaderEx& h, stEntryView& v, bool groupTab, bool hasSettings) {
    h.WriteLine(L"$$AppParam");
    std::wstring view = L"  ChildWindowView = ";
    for (size_t i = 0; i < v.ChildWindowView.size(); ++i) {
        if (i > 0) view += L',';
        view += OnOff(v.ChildWindowView[i] == 1);
    }
    h.WriteLine(view);
    const wchar_t* wide = L"Off";
    if (v.ChildWindowWide == 0) wide = L"Wave";
    if (v.ChildWindowWide == 6) wide = L"Camera";
    if (v.ChildWindowWide == 2) wide = v.BigMonitor == 1 ? L"BigMonitor" : L"Monitor";
    h.WriteLine(std::wstring(L"  ChildWindowWide = ") + wide);
    h.WriteLine(std::wstring(L"  WaveSort = ") + (v.WaveSort == 5   ? L"SCREEN_AVERAGE"
                                                  : v.WaveSort == 6 ? L"FULL_AVERAGE"
                                                                    : L"MATCH"));
    h.WriteLine(std::wstring(L"  WaveType = ") + (v.WaveType == 1   ? L"YT"
                                                  : v.WaveType == 2 ? L"XY"
                                                  : v.WaveType == 3 ? L"FFT"
                                                                    : L"Off"));
    h.WriteLine(std::wstring(L"  TimeAxis = ") + (v.TimeAxis == 4   ? L"RELATIVE"
                                                  : v.TimeAxis == 5 ? L"POINT"
                                                                    : L"ABSOLUTE"));
    h.WriteLine(Int(L"  TL_WScroll = ", v.TL_WScroll));
    h.WriteLine(Int(L"  YT_WScroll = ", v.YT_WScroll));
    h.WriteLine(Int(L"  YT_CursorA = ", v.YT_CursorA));
    h.WriteLine(Int(L"  YT_CursorB = ", v.YT_CursorB));
    h.WriteLine(Int(L"  CursorLink = ", v.CursorLink));
    h.WriteLine(L"  XY_CursorA = 0.000000,0.000000");
    h.WriteLine(L"  XY_CursorB = 0.000000,0.000000");
    h.WriteLine(Int(L"  FFT_CursorA = ", v.FFT_CursorA));
    h.WriteLine(Int(L"  FFT_CursorB = ", v.FFT_CursorB));
    auto zoom = [](const wchar_t* head, const stFftZoom& z) {
        std::wstring line = Reals(head, {z.factor1, z.factor2}, 6);
        line += L',';
        AppendInt(line, z.value1);
        line += L',';
        AppendInt(line, z.value2);
        return line;
    };
    h.WriteLine(zoom(L"  FFT_Zoom_F = ", v.FFT_Zoom_F));
    h.WriteLine(zoom(L"  FFT_Zoom_N = ", v.FFT_Zoom_N));
    const auto& mx = v.FFT_SpanMax;
    const auto& mn = v.FFT_SpanMin;
    h.WriteLine(Reals(L"  FFT_SpanMax = ", {mx[0], mx[1], mx[2], mx[3]}, 4));
    h.WriteLine(Reals(L"  FFT_SpanMin = ", {mn[0], mn[1], mn[2], mn[3]}, 4));
    std::wstring filter = L"  ListFilter = ";
    for (size_t i = 0; i < v.ListFilter.size(); ++i) {
        if (i > 0) filter += L',';
        // Only the filter names travel; anything else reads as "NOP".
        const std::wstring& name = v.ListFilter[i];
        const wchar_t* known = kFilterNames[0];
        for (const wchar_t* n : kFilterNames)
            if (name == n) known = n;
        filter += known;
    }
    h.WriteLine(filter);
    if (hasSettings) {
        h.WriteLine(Int(L"  Lines = ", v.Lines));
        if (v.DualSamplingModeKind == 0 || v.DualSamplingModeKind == 1)
            h.WriteLine(std::wstring(L"  DualSamplingMode = ") +
                        (v.DualSamplingModeKind == 1 ? L"CURRENT," : L"EVENT,") +
                        QuoteHeaderTextIfNeeded(v.DualSamplingFile));
        if (v.CursorLinkMode == 1) h.WriteLine(L"  CursorLinkFlag = BEGIN");
        if (v.CursorLinkMode == 2)
            h.WriteLine(L"  CursorLinkFlag = POSITION, " +
                        std::to_wstring(static_cast<uint64_t>(v.CursorLinkPosition)));
    }

    const bool yt = !groupTab || v.WaveType == 1;
    const bool xy = !groupTab || v.WaveType == 2;
    size_t channels = 0;
    for (size_t i = 0; i < v.StretchChannels.size(); ++i)
        if (AnyValue(v.StretchChannels[i])) channels = i + 1;
    const stStretchRecord none;
    auto xyRecord = [&v, &none](size_t i) -> const stStretchRecord& {
        return i < v.StretchXy.size() ? v.StretchXy[i] : none;
    };
    h.WriteLine(L"$$StretchParam");
    if (yt)
        for (size_t i = 0; i < channels; ++i)
            h.WriteLine(Ints((L"  STCH" + std::to_wstring(i + 1) + L" = ").c_str(),
                             {v.StretchChannels[i].stretch1, v.StretchChannels[i].stretch2},
                             L","));
    if (xy)
        for (size_t i = 0; i < 8; ++i)
            h.WriteLine(Ints((L"  STXY" + std::to_wstring(i + 1) + L" = ").c_str(),
                             {xyRecord(i).stretch1, xyRecord(i).stretch2},
                             L","));
    h.WriteLine(L"$$EditScaleParam");
    if (yt)
        for (size_t i = 0; i < channels; ++i) {
            const stStretchRecord& r = v.StretchChannels[i];
            h.WriteLine(Ints(
                (L"  ESCH" + std::to_wstring(i + 1) + L" = ").c_str(), {r.edit1, r.edit2, r.edit3}, L","));
        }
    if (xy)
        for (size_t i = 0; i < 8; ++i) {
            const stStretchRecord& r = xyRecord(i);
            h.WriteLine(Ints((L"  ESXY" + std::to_wstring(i + 1) + L" = ").c_str(),
                             {r.edit1, r.edit2, r.editFlag == 1 ? 2 : 1},
                             L","));
        }
    return 1;
}

void WriteDeviceSection(CFileHeaderEx& h, stDeviceEntry& e, CSettingParam* settings, int tabKind) {
    if (settings != nullptr) {
        const stDeviceSetting* rec = settings->GetRecord();
        if (e.IpAddr == 0 && rec != nullptr) e.IpAddr = rec->connection.ipAddress;
        if (e.HostName.empty() && rec != nullptr) e.HostName = rec->connection.domainName;
    }
    if (e.ST == 7) e.ST = 6;
    h.WriteLine(L"$Device");
    h.WriteLine(Text(L"  KeyCode     = ", e.KeyCode));
    h.WriteLine(Int(L"  UsbId       = ", e.UsbId));
    h.WriteLine(Int(L"  IpAddr      = ", static_cast<int32_t>(e.IpAddr)));
    h.WriteLine(Int(L"  PortNo      = ", e.PortNo));
    h.WriteLine(Int(L"  ComPortNo   = ", tabKind == -2 || tabKind == 2 ? e.ComPortNo : -1));
    h.WriteLine(Text(L"  RemoteUser   = ", e.RemoteUser));
    // Condition files travel between machines: the remote password keeps the program's own form.
    h.WriteLine(Text(L"  RemotePass   = ", EncodeProtectedText(e.RemotePass)));
    h.WriteLine(Text(L"  Serial   = ", e.Serial));
    if (!e.DomainName.empty()) h.WriteLine(Text(L"  DomainName  = ", e.DomainName));
    h.WriteLine(Text(L"  HostName    = ", e.HostName));
    h.WriteLine(Text(L"  ReviewFile  = ", e.ReviewFile));
    h.WriteLine(Int(L"  MultiWindow = ", e.MultiWindow));
    h.WriteLine(Int(L"  TabSort     = ", e.TabSort));
    h.WriteLine(Int(L"  TimeDiv     = ", e.TimeDiv));
    h.WriteLine(Int(L"  TimeDivLine = ", e.TimeDivLine));
    std::wstring icon = L"  Icon        = ";
    AppendInt(icon, e.IconX, 4);
    icon += L", ";
    AppendInt(icon, e.IconY, 4);
    h.WriteLine(icon);
    h.WriteLine(Int(L"  Status      = ", e.ST));
    h.WriteLine(Int(L"  Connect     = ", e.IF));
    h.WriteLine(std::wstring(L"  MailEnable  = ") + OnOff(e.MailEnable == 1));
    h.WriteLine(std::wstring(L"  PCCaptEnable  = ") + OffOnText(e.PCCaptEnable));
    h.WriteLine(std::wstring(L"  PCTransAfterRec= ") + OffOnText(e.PCTransAfterRec));
    h.WriteLine(std::wstring(L"  DeviceCaptEnable  = ") + OffOnText(e.DeviceCaptEnable));
    h.WriteLine(Int(L"  FileFormat  = ", e.FileFormat));
    h.WriteLine(Int(L"  NameType    = ", e.NameType));
    h.WriteLine(Text(L"  FilePath    = ", e.FilePath));
    h.WriteLine(Int(L"  BackUp      = ", e.BackUp));
    h.WriteLine(Text(L"  BackupPath  = ", e.BackupPath));
    h.WriteLine(Int(L"  DcoSource   = ", e.DcoSource));
    h.WriteLine(Text(L"  DcoFilePath = ", e.DcoFilePath));
    h.WriteLine(L"$$Excel");
    h.WriteLine(std::wstring(L"  Enable      = ") + OnOff(e.Excel.Enable == 2));
    h.WriteLine(Int(L"  Sampling    = ", e.Excel.Sampling));
    h.WriteLine(Text(L"  Template    = ", e.Excel.Template));
    h.WriteLine(Text(L"  Sheet       = ", e.Excel.Sheet));
    h.WriteLine(Int(L"  Row         = ", e.Excel.Row));
    h.WriteLine(Int(L"  Col         = ", e.Excel.Col));
    h.WriteLine(Int(L"  Limit       = ", e.Excel.Limit));
    h.WriteFftSection(e.View.Fft);
    WriteAppParamSection(h, e.View, false, settings != nullptr);
}

int WriteDeviceConditionFile(const std::wstring& path, stDeviceEntry& entry, CSettingParam* settings) {
    std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings));
    h->SetSettings(settings);
    h->SetByteCount(0);
    // The tab that shows the logger; without a program view the entry is written as it stands.
    IFileHeaderEnvironment* env = kx::GetFileHeaderEnvironment();
    stHeaderTab tab;
    int tabKind = -2;
    bool haveTab = false;
    if (env != nullptr && env->HasMainView()) {
        if (!env->FindTabOfSlot(entry.Slave, tab)) return 1;
        haveTab = true;
        tabKind = tab.kind;
    }
    if (!h->Open(path, kx::kOpenAppend)) return 0;
    if (settings != nullptr) {
        const int model = settings->GetModelId();
        h->WriteCommonSection();
        h->WriteDataSection();
        h->WriteTimeSection();
        h->WriteStrainSection();
        h->WriteMicSection();
        h->WriteAmpSection();
        h->WriteLogiPulSection();
        h->WriteLogicSection();
        h->WritePulseSection();
        h->WriteMeasureSection();
        h->WriteAlarmSection();
        h->WriteTriggerSection();
        if (model == kx::kModelHovra) h->WriteTimerSection();
        h->WriteAnnotationSection();
        h->WritePulseAnnotationSection();
        h->WriteLogicAnnotationSection();
        h->WriteMarkSection();
        h->WriteWaveformSection();
        h->WriteXyAppSection();
        h->WriteXyAppOtherSection();
        h->WriteMemorySection();
        h->WriteOptionSection();
        h->WriteDcoSection();
    }
    WriteDeviceSection(*h, entry, settings, tabKind);
    if (settings != nullptr) {
        h->WriteCalculationExSections(haveTab ? &tab : nullptr);
        h->WriteDualSamplingSection(haveTab ? &tab : nullptr);
    }
    const bool ended = h->WriteEndHeader();
    return h->Close() && ended ? 1 : 0;
}

void WriteGroupSection(CFileHeaderEx& h, const std::wstring& path, const kx::GroupTabState& g) {
    h.WriteLine(L"$Group");
    h.WriteLine(Int(L"  GroupChMax = ", static_cast<int64_t>(g.channels.size())));
    int n = 0;
    for (const stGroupChannel& c : g.channels) {
        if (c.kind < 1 || c.kind > 3) continue;
        std::wstring line = Int(L"  GCH       = ", ++n);
        line += L", " + QuoteHeaderTextIfNeeded(c.key) + L", ";
        AppendInt(line, c.kind);
        line += L", ";
        AppendInt(line, c.channel);
        h.WriteLine(line);
    }
    h.WriteLine(L"$Device");
    h.WriteLine(Text(L"  KeyCode     = ", path));
    h.WriteLine(Int(L"  MultiWindow = ", g.displayValue));
    h.WriteLine(Int(L"  TabSort     = ", g.entry.TabSort));
    h.WriteLine(Int(L"  TimeDiv     = ", g.entry.TimeDiv));
    h.WriteLine(Int(L"  TimeDivLine = ", g.entry.TimeDivLine));
    h.WriteFftSection(g.entry.View.Fft);
    stEntryView view = g.entry.View;
    WriteAppParamSection(h, view, true, g.settings != nullptr);
    stHeaderTab tab;
    tab.kind = g.kind;
    tab.channels = g.calcChannels;
    h.WriteCalculationExSections(&tab);
    h.WriteEndHeader();
}

int WriteSettingsFile(const std::wstring& path, AppSettingsRecord& record, const std::wstring& iniFolder,
                      const kx::SettingsWriteContext& context) {
    CFileHeaderEx h(nullptr);
    h.SetByteCount(0);
    if (!h.Open(path, kx::kOpenAppend)) return 0;
    WriteApplicationSection(h, record);
    h.WriteLine(L"$$DeviceEx");
    int noe = 0;
    bool groups = true;
    WriteSettingsBlock(h, record, noe, iniFolder, context);
    WriteGroupEntries(h, noe, iniFolder, context, groups);
    WriteImageSection(h, record);
    const bool ended = h.WriteEndHeader();
    return h.Close() && ended ? 1 : 0;
}

// ---- the hub's file format ----

namespace kx {

namespace {

// The running program's master table, chain heads and group tabs, as the installed
// environment answers them.
SettingsWriteContext ProgramWriteContext() {
    SettingsWriteContext context;
    IFileHeaderEnvironment* env = GetFileHeaderEnvironment();
    if (env == nullptr) return context;
    if (env->HasMasterTable())
        context.isSlotKnown = [env](const std::wstring& identity) {
            return env->FindSlotByIdentity(identity) != -1;
        };
    if (env->HasMainView()) {
        context.parentSlot = [env](int slot) { return env->GetParentSlot(slot); };
        env->GetGroupTabs(context.groupTabs);
    }
    return context;
}

class CHeaderSettingsFileFormat : public ISettingsFileFormat {
public:
    SettingsReadResult ReadAppSettings(const std::wstring& path, AppSettingsRecord& record) override {
        if (!Exists(path)) return SettingsReadResult::kMissing;
        CFileHeaderEx h(nullptr);
        h.SetOpenRetryDelay(0);
        // Read into a copy: a damaged file leaves the record as it was.
        auto copy = std::make_unique<AppSettingsRecord>(record);
        copy->RecentFiles.clear();
        if (!h.ReadAppSettings(path, copy.get())) return SettingsReadResult::kDamaged;
        record = std::move(*copy);
        return SettingsReadResult::kRead;
    }

    bool WriteAppSettings(const std::wstring& path, AppSettingsRecord& record,
                          const std::wstring& iniFolder) override {
        return WriteSettingsFile(path, record, iniFolder, ProgramWriteContext()) == 1;
    }

    SettingsReadResult ReadConditionFile(const std::wstring& path, stDeviceEntry& entry) override {
        if (!Exists(path)) return SettingsReadResult::kMissing;
        stDeviceInfo info;
        CFileHeaderEx identification(nullptr);
        identification.SetOpenRetryDelay(0);
        std::shared_ptr<CSettingParam> settings;
        // A condition file written without settings holds no "$Common": the entry alone.
        if (identification.ReadDeviceInfo(path, info) && info.modelId != kx::kModelNop) {
            CSettingParam* made = CSettingParam::Factory(info);
            if (made != nullptr)
                settings.reset(made, [](CSettingParam* p) { CSettingParam::DeleteFactory(p); });
        }
        std::unique_ptr<CFileHeaderEx> reader(CFileHeaderEx::CreateForModel(settings.get()));
        reader->SetOpenRetryDelay(0);
        stDeviceEntry copy = entry;
        copy.CalcChannels.clear();
        if (!reader->ReadConditionFile(path, &copy, settings.get())) return SettingsReadResult::kDamaged;
        entry = std::move(copy);
        entry.Setting = settings;
        return SettingsReadResult::kRead;
    }

    bool WriteConditionFile(const std::wstring& path, stDeviceEntry& entry) override {
        auto* settings = static_cast<CSettingParam*>(entry.Setting.get());
        // A connected logger's own settings are the current ones, not those its file gave.
        IFileHeaderEnvironment* env = GetFileHeaderEnvironment();
        if (env != nullptr && entry.Slave >= 0 && entry.Slave < kMasterSlotCount)
            if (CSettingParam* live = env->GetSlotSettings(entry.Slave)) settings = live;
        return WriteDeviceConditionFile(path, entry, settings) == 1;
    }

    bool PatchConditionIcon(const std::wstring& path, int x, int y) override {
        CFileHeaderEx h(nullptr);
        h.SetOpenRetryDelay(0);
        return h.PatchIcon(path, x, y);
    }
};

}  // namespace

std::shared_ptr<ISettingsFileFormat> CreateHeaderSettingsFileFormat() {
    return std::make_shared<CHeaderSettingsFileFormat>();
}

}  // namespace kx
