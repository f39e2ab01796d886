// The header object: construction, model factory, file access, the line
// writer, the entries for writing a header and the key look-up of the
// in-place updates.
#include "fileheader/FileHeaderEx.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "core/hub/DataEx.h"
#include "core/util/Crc32c.h"
#include "core/util/FileIo.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace {

constexpr wchar_t kCodeTable[] = L"N.,;\tM";
constexpr int kOpenAttempts = 10;
// A header goes to the file in one write; only a larger one is given in parts.
constexpr size_t kPendingBytes = 8 << 20;

wchar_t CodeChar(int code) {
    return (code >= 0 && code <= 5) ? kCodeTable[code] : L'N';
}

bool IsKeyChar(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           c == L'$';
}

std::wstring ParentFolder(const std::wstring& path) {
    const size_t p = path.find_last_of(L"\\/");
    return p == std::wstring::npos ? std::wstring() : path.substr(0, p);
}

// Owns the checksum object in a settings object's attachment slot.
class CChecksumAttachment : public ISettingAttachment {
public:
    explicit CChecksumAttachment(std::unique_ptr<Crc32c> crc) : m_crc(std::move(crc)) {}
    Crc32c* Get() const { return m_crc.get(); }

private:
    std::unique_ptr<Crc32c> m_crc;
};

}  // namespace

namespace kx {

Crc32c* GetAttachedChecksum(const CSettingParam& settings) {
    const auto* a = dynamic_cast<const CChecksumAttachment*>(settings.attachment.get());
    return a ? a->Get() : nullptr;
}

}  // namespace kx

bool ExtractHeaderKey(std::wstring_view line, std::wstring_view& key) {
    size_t n = 0;
    while (n < line.size() && IsKeyChar(line[n])) ++n;
    if (n > kx::kMaxHeaderKey) {
        key = {};
        return false;
    }
    key = line.substr(0, n);
    return true;
}

bool ExtractHeaderKey(const std::wstring& line, std::wstring& key) {
    std::wstring_view view;
    const bool ok = ExtractHeaderKey(std::wstring_view(line), view);
    key.assign(view);
    return ok;
}

CFileHeaderEx::CFileHeaderEx(CSettingParam* settings)
    : m_settings(settings),
      m_codec(&kx::SystemAnsiCodec()),
      m_line(m_codec),
      m_pendingLimit(kPendingBytes),
      m_clock(&kx::HeaderClockNow) {
    m_csvSeparator = g_nCsvDelimiter.load();
    m_csvSeparatorChar = CodeChar(m_csvSeparator);
    m_decimalMark = g_nDecimalMark.load();
    m_decimalMarkChar = CodeChar(m_decimalMark);
    m_japaneseLabels = g_nLanguageType.load() == 1 ? 1 : 0;
}

CFileHeaderEx::~CFileHeaderEx() {
    m_file.Close();
}

CFileHeaderEx* CFileHeaderEx::CreateForModel(CSettingParam* settings) {
    if (settings == nullptr) return new CFileHeaderEx(nullptr);
    switch (settings->GetModelId()) {
        case kx::kModelArvex:
        case kx::kModelDulvo:
            return new CFileHeaderExArvex(settings);
        case kx::kModelHovra:
            return new CFileHeaderExHovra(settings);
        case kx::kModelBortz:
            return new CFileHeaderExBortz(settings);
        case kx::kModelErmak:
            return new CFileHeaderExErmak(settings);
        case kx::kModelIstel:
        case kx::kModelJorvan:
            return new CFileHeaderExIstel(settings);
        case kx::kModelLumsar:
            return new CFileHeaderExLumsar(settings);
        case kx::kModelCimra:
            return new CFileHeaderExCimra(settings);
        case kx::kModelFenzu:
            return new CFileHeaderExFenzu(settings);
        case kx::kModelKelmar:
            if (settings->GetMainVersionNumber() >= kx::kKelmarPlusVersion)
                return new CFileHeaderExKelmarPlus(settings);
            return new CFileHeaderExKelmar(settings);
        default:
            return new CFileHeaderExKelmar(settings);
    }
}

// ---- file access ----

bool CFileHeaderEx::Open(const std::wstring& path, int mode, bool buffered) {
    if (mode < kx::kOpenRead || mode > kx::kOpenReadWrite) return false;
    // A header written again may put its lines elsewhere.
    if (mode != kx::kOpenRead && mode != kx::kOpenReadWrite) DropPatchPositions();
    m_path = path;
    for (;;) {
        // A file read or patched in place is there already, and so is its folder.
        if (mode != kx::kOpenRead && mode != kx::kOpenReadWrite) {
            const std::wstring folder = ParentFolder(path);
            if (!folder.empty()) kx::CreateFolders(folder);
        }
        const int error = m_file.Open(path, mode, buffered);
        m_fileBytes = 0;
        if (error == 0) {
            if (m_retryCounter > 0)
                WriteLog(L">>>>> !!Success!! CFileHeaderEx::Open (" + path + L") RetryCounter=" +
                         std::to_wstring(m_retryCounter) + L" <<<<");
            m_open = true;
            m_retryCounter = 0;
            return true;
        }
        ++m_retryCounter;
        if (m_retryCounter >= kOpenAttempts) {
            m_file.Close();
            m_open = false;
            WriteLog(L">>>>> !!Error!! CFileHeaderEx::Open (" + path + L") Retry over!! ErrorCode=" +
                     std::to_wstring(error) + L", RetryCounter=" + std::to_wstring(m_retryCounter) +
                     L" <<<<");
            m_retryCounter = 0;
            return false;
        }
        WriteLog(L">>>>> !!Warning!! CFileHeaderEx::Open (" + path + L") ErrorCode=" +
                 std::to_wstring(error) + L", RetryCounter=" + std::to_wstring(m_retryCounter) + L" <<<<");
        if (m_retryDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_retryDelayMs));
    }
}

bool CFileHeaderEx::Close() {
    bool ok = true;
    if (m_open) {
        ok = FlushPending();
        ok = m_file.Close() && ok;
        m_path.clear();
    }
    m_line.Clear();
    m_open = false;
    m_retryCounter = 0;
    return ok;
}

bool CFileHeaderEx::WriteLine(const std::wstring& line) {
    m_line.Begin();
    m_line += line;
    return FlushLine();
}

bool CFileHeaderEx::FlushPending() {
    m_line.Begin();
    const std::string_view bytes = m_line.All();
    const bool ok = m_file.Write(bytes.data(), bytes.size());
    m_fileBytes += static_cast<int64_t>(bytes.size());
    m_line.Clear();
    return ok;
}

bool CFileHeaderEx::FillHeaderSize() {
    if (m_headerSizeAt < m_fileBytes) return false;
    const size_t at = static_cast<size_t>(m_headerSizeAt - m_fileBytes);
    const size_t end = m_line.All().find('\r', at);
    if (end == std::string_view::npos) return false;
    std::string bytes;
    kx::AppendAnsiText(*m_codec, PatchLineFor(kx::kKeyHeaderSiz, m_byteCount), bytes);
    // The rule of the in-place update: the line keeps its length.
    if (bytes.size() != end - at) return false;
    m_line.Overwrite(at, bytes);
    return true;
}

void CFileHeaderEx::WriteLog(const std::wstring& text) {
    IFileHeaderEnvironment* env = kx::GetFileHeaderEnvironment();
    if (env == nullptr) return;
    const int slot = m_settings ? m_settings->GetRecord()->slotNumber : -1;
    env->WriteLog(slot, m_settings != nullptr, text);
}

kx::CHeaderLine& CFileHeaderEx::KeyLine(std::wstring_view key, int width) {
    m_line.Begin();
    m_line.Key(key, width);
    return m_line;
}

kx::CHeaderLine& CFileHeaderEx::ChannelNumberLine(int number) {
    m_line.Begin();
    m_line.Ascii("  CH");
    m_line.Int(number, 10, kx::kFmtLeft);
    m_line.Ascii("= ");
    return m_line;
}

const stDeviceSetting& CFileHeaderEx::Record() const {
    return *m_settings->GetRecord();
}

int CFileHeaderEx::ModelIdOfSettings() const {
    return m_settings ? m_settings->GetModelId() : 0;
}

// ---- channel rows ----

namespace {

using KeyOf = std::wstring (CSettingParam::*)(int, const stChannelPos&) const;

// The rows of one kind at these positions: the unit and channel always (they
// belong to this settings object), the keys only when asked. The key lines
// stand one after another in one buffer: a key line is longer than a short
// string holds, and 1,200 of them would be as many allocations.
void MapRows(const CSettingParam& s, const kx::IAnsiCodec& codec, const std::vector<stChannelPos>& positions,
             KeyOf key, bool keys, std::vector<stHeaderChannelRow>& rows, std::string& keyLines) {
    rows.resize(positions.size());
    for (size_t n = 0; n < rows.size(); ++n) {
        stHeaderChannelRow& r = rows[n];
        r.pos = positions[n];
        r.unit = &s.UnitAt(r.pos.unit);
        r.ch = &s.ChannelAt(r.pos.unit, r.pos.channel);
    }
    if (!keys) return;
    kx::CHeaderLine lines(&codec);
    std::vector<size_t> ends(rows.size());
    for (size_t n = 0; n < rows.size(); ++n) {
        stHeaderChannelRow& r = rows[n];
        r.key = (s.*key)(static_cast<int>(n), r.pos);
        lines.Key(r.key);
        ends[n] = lines.All().size();
    }
    keyLines.assign(lines.All());
    const std::string_view all(keyLines);
    size_t start = 0;
    for (size_t n = 0; n < rows.size(); ++n) {
        rows[n].keyLine = all.substr(start, ends[n] - start);
        start = ends[n];
    }
}

// Rows mapped for earlier headers, with what their keys follow from: a key
// is a function of the settings' class and model and of the channel's flat
// number and position.
struct stKeptRows {
    const std::type_info* type = nullptr;
    int model = 0;
    const kx::IAnsiCodec* codec = nullptr;
    std::vector<stChannelPos> positions[3];
    std::shared_ptr<stHeaderChannelRows> rows;  // in use by a header while others hold it too
    uint64_t lastUse = 0;
};

// A few loggers' rows, shared by the threads that write headers. Not
// thread_local: a thread's objects with destructors are not safe to end
// with the thread on every runtime the program runs on.
struct stKeptRowsList {
    std::mutex lock;
    std::vector<stKeptRows> entries;
    uint64_t uses = 0;
    static constexpr size_t kMaxEntries = 8;
};

stKeptRowsList& KeptRows() {
    static stKeptRowsList list;
    return list;
}

}  // namespace

namespace kx {

void DropKeptHeaderRows() {
    stKeptRowsList& list = KeptRows();
    std::lock_guard<std::mutex> guard(list.lock);
    // Rows a header is writing with stay with it.
    std::erase_if(list.entries, [](const stKeptRows& e) { return e.rows.use_count() == 1; });
}

}  // namespace kx

const stHeaderChannelRows& CFileHeaderEx::MapChannelRows() {
    if (m_settings == nullptr) {
        m_rows = std::make_shared<stHeaderChannelRows>();
        return *m_rows;
    }
    const stDeviceSetting& rec = Record();
    const CSettingParam& s = *m_settings;
    static constexpr int kKinds[3] = {0, kx::kLpPulse, kx::kLpLogic};
    static constexpr KeyOf kKeys[3] = {
        &CSettingParam::ChannelKeyNameAt, &CSettingParam::PulseKeyNameAt, &CSettingParam::LogicKeyNameAt};
    const int counts[3] = {rec.channelCount, rec.pulseChannelCount, rec.logicChannelCount};
    std::vector<stChannelPos> positions[3];
    for (int k = 0; k < 3; ++k) s.MapFlatPositions(kKinds[k], counts[k], positions[k]);
    bool keysKept = false;
    {
        stKeptRowsList& list = KeptRows();
        std::lock_guard<std::mutex> guard(list.lock);
        stKeptRows* entry = nullptr;
        for (stKeptRows& e : list.entries) {
            // Rows another header is writing with are left to it.
            if (e.rows.use_count() == 1 && e.rows->keyed && e.type == &typeid(s) &&
                e.model == s.GetModelId() && e.codec == m_codec && e.positions[0] == positions[0] &&
                e.positions[1] == positions[1] && e.positions[2] == positions[2]) {
                entry = &e;
                keysKept = true;
                break;
            }
        }
        if (entry == nullptr) {
            if (list.entries.size() < stKeptRowsList::kMaxEntries) {
                entry = &list.entries.emplace_back();
            } else {
                for (stKeptRows& e : list.entries)
                    if (e.rows.use_count() == 1 && (entry == nullptr || e.lastUse < entry->lastUse))
                        entry = &e;
            }
            if (entry != nullptr) {
                entry->type = &typeid(s);
                entry->model = s.GetModelId();
                entry->codec = m_codec;
                for (int k = 0; k < 3; ++k) entry->positions[k] = positions[k];
                entry->rows = std::make_shared<stHeaderChannelRows>();
            }
        }
        if (entry != nullptr) {
            entry->lastUse = ++list.uses;
            m_rows = entry->rows;
        } else {
            m_rows = std::make_shared<stHeaderChannelRows>();
        }
    }
    // This header alone holds the rows now (the list's share aside).
    stHeaderChannelRows& rows = *m_rows;
    MapRows(s, *m_codec, positions[0], kKeys[0], !keysKept, rows.analog, rows.keyLines[0]);
    MapRows(s, *m_codec, positions[1], kKeys[1], !keysKept, rows.pulse, rows.keyLines[1]);
    MapRows(s, *m_codec, positions[2], kKeys[2], !keysKept, rows.logic, rows.keyLines[2]);
    rows.keyed = true;
    // Operand keys may follow more of the settings: asked for again.
    rows.operandKeys.clear();
    return *m_rows;
}

const std::wstring& CFileHeaderEx::OperandKey(int flat) {
    const stHeaderChannelRows& rows = Rows();
    if (flat < 0 || static_cast<size_t>(flat) >= rows.analog.size()) {
        m_operandScratch = m_settings->OperandKeyName(flat);
        return m_operandScratch;
    }
    std::vector<std::wstring>& keys = m_rows->operandKeys;
    if (keys.empty()) keys.resize(rows.analog.size());
    std::wstring& key = keys[static_cast<size_t>(flat)];
    if (key.empty()) key = m_settings->OperandKeyName(flat);
    return key;
}

CFileHeaderEx::RowScope::RowScope(CFileHeaderEx& header) : m_header(header), m_owner(!header.m_rows) {
    if (m_owner) header.Rows();
}

CFileHeaderEx::RowScope::~RowScope() {
    if (m_owner) m_header.m_rows.reset();
}

// ---- writing a header ----

bool CFileHeaderEx::WriteHeader(const std::wstring& path, CSettingParam* settings) {
    if (path.empty() || settings == nullptr) return false;
    SetSettings(settings);
    m_modelId = settings->GetModelId();
    m_fileKind = kx::GetDataFileKind(path);
    switch (m_fileKind) {
        case 2:
            m_japaneseLabels = g_nLanguageType.load() == 1 ? 1 : 0;
            m_csvSeparatorChar = CodeChar(m_csvSeparator);
            m_decimalMarkChar = CodeChar(m_decimalMark);
            return WriteCsvHeader(path, settings);
        case 4:
            if (settings->GetRecord()->dataFormat != 4) return false;
            return WriteTextHeader(path, settings);
        case 1:
        case 3:
            return WriteTextHeader(path, settings);
        default:
            return false;
    }
}

bool CFileHeaderEx::WriteTextHeaderFrame(const std::wstring& path, CSettingParam* settings,
                                         const std::function<void()>& sections) {
    m_byteCount = 0;
    SetSettings(settings);
    if (settings == nullptr) return false;
    m_modelId = settings->GetModelId();
    // A header always starts a new file. An existing file is never appended
    // to: its own header size would be overwritten with ours.
    if (kx::FileSize(path) > 0) {
        WriteLog(L">>>>> !!Error!! CFileHeaderEx::WriteTextHeader (" + path +
                 L") the file is not empty <<<<");
        return false;
    }
    if (!Open(path, kx::kOpenAppend)) return false;
    m_headerSizeAt = -1;
    // Room for the whole header from the start: a channel's lines take a few
    // hundred bytes, and growing a large header's buffer costs copies.
    const stDeviceSetting& rec = Record();
    const int channels = std::max(0, rec.channelCount) + std::max(0, rec.pulseChannelCount) +
                         std::max(0, rec.logicChannelCount);
    m_line.Reserve((1 << 14) + static_cast<size_t>(channels) * 512);
    {
        RowScope rows(*this);
        sections();
    }
    WriteEndHeader();
    // The size is known now: filled in before the header is written, or
    // patched into the file when the header went out in parts.
    const bool sizeFilled = FillHeaderSize();
    m_headerSizeAt = -1;
    if (!Close()) {
        WriteLog(L">>>>> !!Error!! CFileHeaderEx::WriteTextHeader (" + path + L") write failed <<<<");
        return false;
    }
    if (!sizeFilled && !PatchHeaderKey(path, kx::kKeyHeaderSiz, m_byteCount)) return false;
    AttachChecksum(settings, m_byteCount);
    return true;
}

bool CFileHeaderEx::WriteTextHeader(const std::wstring& path, CSettingParam* settings) {
    return WriteTextHeaderFrame(path, settings, [this] {
        const int model = ModelIdOfSettings();
        WriteCheckSumSection();
        WriteCommonSection();
        WriteDataSection();
        WriteTimeSection();
        WriteStrainSection();
        WriteMicSection();
        WriteAmpSection();
        WriteLogiPulSection();
        WriteLogicSection();
        WritePulseSection();
        WriteMeasureSection();
        WriteAlarmSection();
        WriteTriggerSection();
        if (model == kx::kModelHovra) WriteTimerSection();
        WriteAnnotationSection();
        WritePulseAnnotationSection();
        WriteLogicAnnotationSection();
        if (model == kx::kModelKelmar) WriteMarkSection();
        if (model == kx::kModelHovra || model == kx::kModelKelmar) WriteWaveformSection();
        WriteXyAppSection();
        WriteXyAppOtherSection();
        WriteCalculationExSections(nullptr);
    });
}

bool CFileHeaderEx::AttachChecksum(CSettingParam* settings, int32_t) {
    if (settings == nullptr || settings->sourceObject == nullptr) return true;
    // The recording's settings are a copy; the checksum lives on the original.
    auto* source = const_cast<CSettingParam*>(settings->sourceObject);
    std::unique_ptr<Crc32c> crc = Crc32c::CreateIfEnabled();
    if (crc)
        source->attachment = std::make_unique<CChecksumAttachment>(std::move(crc));
    else
        source->attachment.reset();
    return true;
}

bool CFileHeaderEx::WriteEndHeader() {
    WriteLine(L"$EndHeader");
    const int32_t n = m_byteCount;
    const int32_t padded = (n / 2048 + 1) * 2048;
    m_byteCount = padded;
    if (!m_open) return false;
    m_line.Begin();
    m_line.Blanks(static_cast<size_t>(padded - n));
    m_line.EndBare();
    return m_line.All().size() < m_pendingLimit || FlushPending();
}

// ---- key look-up ----

void CFileHeaderEx::ResetKeyCursor(int row) {
    m_keyStartRow = row;
    // The second search of a key starts where the first one did: rows before
    // the start row ("$CheckSum" in condition files) are never found.
    m_sectionStartRow = row - 1;
    m_sectionId = 0;
}
