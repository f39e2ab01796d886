/*
 * Converts records from a data file or the logger's memory into a binary or CSV file, whole or cut
 * to an area and thinned, and joins several files into one. Convert does the work for one source:
 * checks first, then header and records into a part file beside the target, then the rename.
 * ConvertExecuteConvert and ConvertToFolder prepare its arguments. Joining is a run over several
 * calls, CombineFile with position 0, then with higher positions, then CombineFinish; the
 * m_combine members and m_sig carry it between calls and CombineAbandon drops it. A failure's
 * reason stays in m_state, while success leaves kConvertRunning there.
 */
#include "datafiles/convert/ConvertEx.h"

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "core/util/Clock.h"
#include "core/util/Crc32c.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/convert/ConvertStatistic.h"
#include "datafiles/convert/RecordLayout.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"

namespace kx {

// Pairs of state and text number. The row of -1 ends the table and must stay last, because the
// lookup takes it as a match for whatever state it is asked for.
const stConvertStateText ConvertStateTextTable[10] = {
    {0, 9}, {1, 1128}, {2, 1129}, {3, 1130}, {4, 1132}, {5, 1133}, {6, 1134}, {7, 1135}, {8, 1136}, {-1, -1}};

// Walks the table to the first row that matches or to the end row: state 5 gives 1133, an unlisted
// state such as 42 reaches the end row and gives -1.
int ConvertStateTextId(int32_t state) {
    for (const stConvertStateText& row : ConvertStateTextTable)
        if (row.state == state || row.state == -1) return row.textId;
    return -1;
}

// Settings made by the class's factory functions go back through its own DeleteFactory, not
// through a plain delete.
void SettingsDeleter::operator()(CSettingParam* p) const {
    CSettingParam::DeleteFactory(p);
}

}  // namespace kx

namespace {

using SettingsPtr = std::unique_ptr<CSettingParam, kx::SettingsDeleter>;

const wchar_t kLogPrefix[] = L"!!!! CConvertEx::Convert() ";

// Only the value 1 asks for a stop, and a null pointer means the run cannot be stopped. Relaxed
// order is enough, since the flag is read for itself and announces no other data.
bool ConvertAborted(const std::atomic<int>* abort) {
    return abort != nullptr && abort->load(std::memory_order_relaxed) == 1;
}

// True when both paths name the same file: compared as absolute, normalised paths, case ignored
// (no handle is opened: on Windows an open handle would stop another run's rename).
bool SameFile(const std::wstring& a, const std::wstring& b) {
    // An empty path names no file, so two empty paths do not count as the same one.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // Makes a relative and an absolute spelling comparable and removes "." and ".." steps by text
    // alone, then folds the case.
    auto norm = [&](const std::wstring& p) {
        std::wstring text = std::filesystem::absolute(kx::ToFsPath(p), ec).lexically_normal().wstring();
        for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
        return text;
    };
    return norm(a) == norm(b);
}

// Gives the finished file its name; a moment's share of another program (a virus scanner, an
// indexer) is waited out a few times.
bool RenameInto(const std::wstring& work, const std::wstring& target) {
    // At most 20 tries with 50 ms after each failure, so a target that stays locked holds the
    // caller for about one second before false is returned.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (kx::ReplaceFileWith(work, target)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A new empty file beside the final name that the output is written to: the same folder and
// extension (the header writers choose by it), a part mark before the extension.
std::wstring MakeBesideFile(const std::wstring& final) {
    const int slash = LastBackslash(final);
    const size_t dot = final.rfind(L'.');
    // A dot counts as the start of an extension only behind the last backslash. In D:\v1.2\run the
    // dot belongs to the folder, so the mark goes to the end: D:\v1.2\run.part1.
    const bool hasExt = dot != std::wstring::npos && (slash < 0 || dot > static_cast<size_t>(slash));
    const std::wstring stem = hasExt ? final.substr(0, dot) : final;
    const std::wstring ext = hasExt ? final.substr(dot) : std::wstring();
    // The file is created at once rather than only looked for, so two runs with the same target
    // cannot settle on the same part name. D:\log\run.csv gives run.part1.csv, or run.part2.csv if
    // the first cannot be created. After 999 names the result is empty, which callers must check.
    for (int n = 1; n < 1000; ++n) {
        const std::wstring candidate = stem + L".part" + std::to_wstring(n) + ext;
        if (kx::CreateNewEmptyFile(candidate) == kx::CreateResult::Created) return candidate;
    }
    return {};
}

// Whether the file holds the records its header counts (a cut-off copy is refused before any
// output is made).
bool SourceHoldsRecords(const std::wstring& path, CSettingParam* settings, int64_t records) {
    std::unique_ptr<CDataFileEx> file(CDataFileEx::Create(path, 0));
    if (!file || file->Open(path, 1, settings) != 1) return false;
    // CSV lines differ in length, so their number does not follow from the file size; reaching the
    // last record is the proof. A count of zero or less needs none.
    if (file->GetFileKind() == kx::kFileKindCsv) {
        auto* csv = static_cast<CDataFileExCsv*>(file.get());
        return records <= 0 || csv->SeekToRecord(records - 1) == 1;
    }
    // Binary records have a fixed size, so arithmetic is enough: a header of 1024 bytes and 1000
    // records of 64 bytes need 65,024 bytes. A longer file passes, a negative size does not. The
    // sum is formed in 64 bits, as large files exceed 32.
    const int64_t size = kx::FileSize(path);
    const int64_t need =
        int64_t{settings->GetRecord()->headerSize} + records * int64_t{file->GetRecordSize()};
    return size >= 0 && size >= need;
}

}  // namespace

CConvertEx::CConvertEx() = default;

// A joining run that was not finished leaves no files behind: its part file and its target name
// are removed with the object.
CConvertEx::~CConvertEx() {
    CombineAbandon();
}

// Stores the reason, logs the text if there is a listener, and returns false in every case, so
// that a caller can leave with one return statement. Passing kConvertRunning keeps the state set
// before.
bool CConvertEx::Fail(kx::IConvertProgress* progress, int32_t state, const wchar_t* what) {
    if (state != kx::kConvertRunning) m_state = state;
    if (progress != nullptr && what != nullptr) progress->WriteLog(std::wstring(kLogPrefix) + what);
    return false;
}

// The target is passed in and out: MakeCopyFileName may change it, so on success callers must use
// the name left in it. The order matters: the checks on settings, area and source come before the
// first file is made, and from then on failures leave through cleanup.
bool CConvertEx::Convert(const std::atomic<int>* abort, kx::IConvertProgress* progress,
                         CSettingParam* settings, const std::wstring& source, std::wstring& target,
                         int targetKind, int64_t first, int64_t last, int32_t decimationCode, int row,
                         int statistic) {
    m_state = kx::kConvertRunning;
    if (source.empty()) return Fail(progress, kx::kConvertMissing, L"FilePath.IsEmpty() Error");
    if (target.empty()) return Fail(progress, kx::kConvertMissing, L"Directory.IsEmpty() Error");
    // The logger's memory holds the binary records of a data file.
    const int sourceKind = m_device != nullptr ? kx::kFileKindQzv : GetFileKindOfPath(source);
    if (targetKind != kx::kFileKindQzv && targetKind != kx::kFileKindCsv)
        return Fail(progress, kx::kConvertMissing, L"TargetKind Error");
    // CSV to binary is accepted for a single model. Null settings pass this test too, but are
    // refused a few lines below before anything reads them.
    bool csvOrigin = false;
    if (sourceKind == kx::kFileKindCsv && targetKind == kx::kFileKindQzv) {
        if (settings != nullptr && settings->GetModelId() != kx::kModelKelmar) {
            m_state = kx::kConvertCsvToBinary;
            if (progress) progress->ShowMessage(1133);
            return false;
        }
        csvOrigin = true;
    }
    if (settings == nullptr) return Fail(progress, kx::kConvertMissing, L"pSettingParam=NULL Error");
    // Only files of records are converted here (not min/max companions or lists).
    if (sourceKind != kx::kFileKindQzv && sourceKind != kx::kFileKindCsv)
        return Fail(progress, kx::kConvertFileError, L"SourceKind Error");
    // A reference into the caller's settings, not a copy. The target's changes go to rec, so in
    // keeps describing the source up to the last block.
    const stDeviceSetting& in = *settings->GetRecord();
    const int64_t total = in.counts;
    if (total <= 0) return Fail(progress, kx::kConvertFileError, L"TotalPoint<=0 Error");
    int64_t count = total;
    // A -1 at either end selects the whole source. Otherwise both ends are included and must lie
    // within 0 to total - 1; reversed ends are swapped, so 900 and 100 give records 100 to 900, a
    // count of 801.
    if (first == -1 || last == -1) {
        first = 0;
        last = total - 1;
    } else {
        if (first >= total || last >= total || first < 0 || last < 0)
            return Fail(progress, kx::kConvertRange, L"StartPos/StopPos Error");
        if (first > last) std::swap(first, last);
        count = last - first + 1;
    }
    if (m_device == nullptr && !SourceHoldsRecords(source, settings, total))
        return Fail(progress, kx::kConvertFileError, L"Source Truncated Error");
    if (m_device == nullptr && SameFile(source, target))
        return Fail(progress, kx::kConvertMissing, L"Target=Source Error");
    // A binary target of a source whose stored checksum no longer matches is refused (a file in
    // the logger's memory is not on the PC to be checked).
    if (m_device == nullptr && targetKind == kx::kFileKindQzv && in.checkSum != 0 &&
        sourceKind == kx::kFileKindQzv) {
        // CreateIfEnabled may give no object, and then the conversion goes on without this test. A
        // checksum that could not be computed is treated like one that differs.
        if (std::unique_ptr<Crc32c> crc = Crc32c::CreateIfEnabled()) {
            const uint32_t value = crc->ComputeFileChecksum(source);
            if (crc->GetStatus() != kx::CrcStatus::Ok || value != static_cast<uint32_t>(in.checkSum)) {
                if (progress) progress->ShowMessage(1972);
                return Fail(progress, kx::kConvertFileError, L"CheckSum Error");
            }
        }
    }

    // The target's settings: a copy, so the source's stay as they are.
    SettingsPtr out(CSettingParam::FactoryCopy(settings));
    if (!out) return Fail(progress, kx::kConvertMissing, L"pSettingParam=NULL Error");
    stDeviceSetting& rec = *out->GetRecord();
    const int32_t factor = kx::DecimationFactor(decimationCode);
    const int32_t sourceIndex = settings->GetSamplingIndex();
    const int64_t trigger = in.triggerPosition;
    int64_t outCount = count;
    // Thinning makes one output record per group of factor source records, with a last group that
    // may be shorter: 1005 records by 10 give (1005 + 9) / 10 = 101. The interval of the copy
    // changes with it.
    if (factor > 1) {
        if (kx::DecimationIndex(decimationCode) > 0) rec.samplingIndex = kx::DecimationIndex(decimationCode);
        rec.samplingIndexOverride = 0;
        outCount = (count + factor - 1) / factor;
        if (outCount == 0) outCount = 1;
        // The trigger record of the result lies on the group start before the source's trigger.
        const int64_t r = ((trigger - first) % factor + factor) % factor;
        // The time value moves back by the distance from the trigger to its group start, counted
        // in source intervals. With trigger 57, first 10 and factor 10, r is 47 % 10 = 7: the
        // trigger falls into the group of source records 50 to 59, so the time goes back seven
        // intervals and the new trigger is 47 / 10 = 4.
        rec.timeValue -= r * kx::IntervalTime(sourceIndex) * 10;
    }
    const int64_t outTrigger = factor > 1 ? (trigger - first) / factor : trigger - first;
    rec.counts = outCount;
    rec.triggerPosition = outTrigger;
    if (csvOrigin) rec.firmwareMark = 1;

    // From here on the target name belongs to this run. Earlier failures must not go through
    // cleanup, which deletes the target and could take a file that was there before.
    if (MakeCopyFileName(target) != 1)
        return Fail(progress, kx::kConvertNoName, L"DuplicateFileName() Error");
    const std::wstring work = MakeBesideFile(target);
    std::unique_ptr<CDataFileEx> reader, writer;
    // The common way out after a failure: releases both files, removes the part file and the
    // target, then stores the reason through Fail. It captures by reference, so it also covers a
    // reader and writer that are created further down.
    auto cleanup = [&](int32_t state, const wchar_t* what) {
        // Closed first: an open file cannot be removed on Windows.
        reader.reset();
        writer.reset();
        if (!work.empty()) kx::DeleteOneFile(work);
        kx::DeleteOneFile(target);
        return Fail(progress, state, what);
    };
    if (work.empty()) return cleanup(kx::kConvertFileError, L"WorkFile Error");
    // The header goes into the part file before the writer opens it with the same settings, so the
    // records follow the header. The object is kept, because count and trigger are written once
    // more at the end.
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(out.get()));
    if (!header || !header->WriteHeader(work, out.get()))
        return cleanup(kx::kConvertFileError, L"pFileHeaderEx->WriteHeader() Error");

    if (m_device != nullptr) {
        reader = std::make_unique<CDataFileExQzv>();  // only decodes the logger's records
    } else {
        reader.reset(CDataFileEx::Create(source, 0));
        if (!reader || reader->Open(source, 1, settings) != 1)
            return cleanup(kx::kConvertFileError, L"pDataFileExRead->Open() Error");
    }
    writer.reset(CDataFileEx::Create(work, 0));
    if (!writer || writer->Open(work, 0, out.get()) != 1)
        return cleanup(kx::kConvertFileError, L"pDataFileExWrite->Open() Error");
    writer->SetFromCsv(sourceKind == kx::kFileKindCsv);

    // The layout comes from the source's settings and gives two widths: the values per record as
    // read, which depend on the source kind, and the values per record as written. Pack turns the
    // first form into the second.
    const kx::stRecordLayout layout = kx::MakeRecordLayout(*settings);
    const int readStride = std::max(1, layout.ReadStride(sourceKind));
    // Without thinning a block is a fifth of the records, at least 1 and at most 10000 for binary
    // or 1000 for CSV: 3000 records to CSV go in blocks of 600. With thinning the block stays at
    // 1, which the loop's step relies on.
    int block = 1;
    if (factor == 1) {
        const int64_t b = targetKind == kx::kFileKindQzv ? 10000 : 1000;
        const int64_t q = count / 5;
        block = static_cast<int>(q >= b ? b : std::max<int64_t>(q, 1));
    }
    std::vector<int32_t> values(static_cast<size_t>(block) * static_cast<size_t>(readStride));
    std::vector<int32_t> one(static_cast<size_t>(std::max(1, layout.WriteStride())));
    kx::CConvertStatistic stat(layout);
    // Thinning without a statistic is not grouped: the loop then writes the first record of each
    // group and skips the rest.
    const bool grouped = factor > 1 && statistic != kx::kStatNone;
    if (progress) progress->SetProgress(0);
    // Records of the logger's memory: its free run stands still until the run ends.
    std::vector<uint8_t> deviceBytes;
    // The destructor resumes the free run on every return below, including those through cleanup.
    // Without a device both steps do nothing.
    struct FreerunPause {
        kx::IDeviceRecordSource* device;
        explicit FreerunPause(kx::IDeviceRecordSource* d) : device(d) {
            if (device) device->PauseFreerun();
        }
        ~FreerunPause() {
            if (device) device->ResumeFreerun();
        }
    } pause(m_device);
    // n records from at into values; the failure's log text, or null.
    auto readRecords = [&](int64_t at, int& n) -> const wchar_t* {
        // The count n is passed in and out, so the wanted number is kept to recognise a short
        // read. Fewer records than asked for are an error here, as the count for the header is
        // already fixed.
        const int wanted = n;
        if (m_device == nullptr) {
            if (reader->Read(at, n, values.data(), nullptr) != 1) return L"pDataFileExRead->Read() Error";
        } else {
            if (!m_device->ReadDeviceReview(at, n, deviceBytes))
                return L"pSlaveTable->ReadDeviceReview() Error";
            // The bytes must cover the records reported, and the device may not report more than
            // were asked for: values has room for one block only, and decoding more would write
            // behind its end.
            const size_t need =
                static_cast<size_t>(std::max(n, 0)) * static_cast<size_t>(std::max(0, in.recordBytes));
            if (n > wanted || deviceBytes.size() < need) return L"pSlaveTable->ReadDeviceReview() Error";
            if (n > 0 && reader->DecodeRecords(settings, deviceBytes.data(), n, values.data()) != 1)
                return L"pSlaveTable->ReadDeviceReview() Error";
        }
        return n != wanted ? L"Read = 0 Error" : nullptr;
    };

    // Two counts run side by side: remaining and written count output records, while p is the
    // position in the source.
    int64_t remaining = outCount, written = 0, p = first;
    int shown = -1;
    while (remaining > 0) {
        int n = static_cast<int>(std::min<int64_t>(block, remaining));
        if (grouped) {
            // One output record from the group's records inside the area.
            stat.Reset();
            // Cuts the last group at the end of the area. For records 0 to 1004 and factor 10, the
            // last group starts at 1000 and ends before 1005, so its statistic covers five
            // records.
            const int64_t end = std::min(p + factor, last + 1);
            for (int64_t at = p; at < end; ++at) {
                int got = 1;
                if (const wchar_t* failed = readRecords(at, got))
                    return cleanup(kx::kConvertFileError, failed);
                // Packs in place, one record at a time, so that the statistic sees values in the
                // layout it was constructed with.
                layout.Pack(sourceKind, values.data(), 1, values.data());
                stat.Add(values.data());
            }
            stat.GetResult(statistic, one.data());
            int w = 1;
            if (writer->Write(one.data(), nullptr, w, 1) != 1 || w != 1)
                return cleanup(kx::kConvertFileError, L"pDataFileExWrite->Write() Error");
        } else {
            if (const wchar_t* failed = readRecords(p, n)) return cleanup(kx::kConvertFileError, failed);
            layout.Pack(sourceKind, values.data(), n, values.data());
            int w = n;
            if (writer->Write(values.data(), nullptr, w, 1) != 1 || w != n)
                return cleanup(kx::kConvertFileError, L"pDataFileExWrite->Write() Error");
        }
        written += n;
        // Without thinning the source moves by the block just copied. With thinning n is 1, one
        // output record, and the source moves by a whole group.
        p += factor == 1 ? n : factor;
        remaining -= n;
        if (progress != nullptr) {
            const int percent = static_cast<int>(written * 100 / outCount);
            // The listener is called only when the whole percentage changes, not after each block.
            // A negative row means there is no table line to fill; 7 percent is shown there as
            // 007%.
            if (percent != shown) {
                shown = percent;
                progress->SetProgress(percent);
                if (row >= 0) {
                    wchar_t text[16];
                    std::swprintf(text, 16, L"%03d%%", percent);
                    progress->SetRowText(row, 1, text);
                }
            }
        }
        // Tested once per block, after its records are written. A stop that arrives during the
        // last block therefore still discards the output.
        if (ConvertAborted(abort)) {
            reader->Close();
            writer->Close();
            return cleanup(kx::kConvertAborted, L"Abort");
        }
    }
    reader->Close();
    // The result of closing the writer counts as well: a failure here discards the file just like
    // a failed write.
    if (writer->Close() != 1) return cleanup(kx::kConvertFileError, L"pDataFileExWrite->Close() Error");
    if (!header->UpdateCountAndTrigger(work, out.get(), outCount, outTrigger))
        return cleanup(kx::kConvertFileError, L"UpdateCountAndTrigger() Error");
    header.reset();
    // The rename comes last, so only a file with all its records and its final header takes the
    // target name.
    if (!RenameInto(work, target)) return cleanup(kx::kConvertFileError, L"Rename Error");
    if (progress) {
        progress->SetProgress(100);
        progress->SetStatusText(L"");
        progress->TargetWritten(target);
    }
    return true;
}

// Turns a request into the arguments of Convert and returns the name really written, or an empty
// string on failure. Automatic mode takes the whole source, the first shrink code and no
// statistic. Manual mode uses the cursors only for area 2. A shrink code of -1 becomes 1.
std::wstring CConvertEx::ConvertExecuteConvert(const std::atomic<int>* abort, kx::IConvertProgress* progress,
                                               const kx::stConvertExecute& request) {
    int64_t first = -1, last = -1;
    int32_t code = request.shrinkCode == -1 ? 1 : request.shrinkCode;
    int32_t statistic = request.statistic;
    if (request.autoMode) {
        code = request.firstShrinkCode == -1 ? 1 : request.firstShrinkCode;
        statistic = kx::kStatNone;
        if (progress) progress->WriteLog(L"**** ConvertExecuteConvert(Auto) ****");
    } else {
        if (request.area == 2) {
            first = request.cursorA;
            last = request.cursorB;
        }
        if (progress) progress->WriteLog(L"**** ConvertExecuteConvert(Manual) ****");
    }
    std::wstring target = request.target.empty() ? request.dialogTarget : request.target;
    // Convert reads from the logger whenever m_device is set. The former value is put back
    // afterwards, so that a later conversion of a file does not read the device.
    kx::IDeviceRecordSource* const saved = m_device;
    m_device = request.device;
    const bool ok = Convert(abort,
                            progress,
                            request.settings,
                            request.source,
                            target,
                            request.format == 2 ? kx::kFileKindCsv : kx::kFileKindQzv,
                            first,
                            last,
                            code,
                            request.row,
                            statistic);
    m_device = saved;
    return ok ? target : std::wstring();
}

// Reads the settings from the source itself and names the result after it. CSV to binary is
// refused here for every model, while Convert lets one model through. The name in written is set
// only on success.
bool CConvertEx::ConvertToFolder(const std::atomic<int>* abort, const std::wstring& source,
                                 const std::wstring& folder, int targetKind, int64_t first, int64_t last,
                                 int32_t factor, kx::IConvertProgress* progress, std::wstring* written) {
    m_state = kx::kConvertRunning;
    if (source.empty() || folder.empty()) {
        m_state = kx::kConvertMissing;
        return false;
    }
    if (GetFileKindOfPath(source) == kx::kFileKindCsv && targetKind == kx::kFileKindQzv) {
        m_state = kx::kConvertCsvToBinary;
        return false;
    }
    std::wstring error;
    SettingsPtr settings(CreateSettingParamFromFile(source, 0, &error));
    if (!settings) {
        m_state = kx::kConvertFileError;
        if (progress) progress->WriteLog(std::wstring(kLogPrefix) + L"ReadHeader Error " + error);
        return false;
    }
    std::wstring name = GetFileNamePart(source);
    if (LastBackslash(source) < 0 || name.empty()) {
        m_state = kx::kConvertFileError;
        return false;
    }
    // Only the last extension is replaced: run.v2.QZV keeps run.v2 as its stem.
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    ExtensionForKind(name, targetKind);
    std::wstring target = folder;
    if (AppendPath(target, name) != 1) {
        m_state = kx::kConvertFileError;
        return false;
    }
    const bool ok = Convert(abort,
                            progress,
                            settings.get(),
                            source,
                            target,
                            targetKind,
                            first,
                            last,
                            std::max(1, factor),
                            -1,
                            kx::kStatNone);
    if (ok && written != nullptr) *written = target;
    return ok;
}

// Collects what must agree for records of two files to stand in one file. The total is carried
// along but not compared; a joining run uses it as its running record count.
CConvertEx::Signature CConvertEx::SignatureOf(const CSettingParam& s, int32_t kind) {
    Signature sig;
    const stDeviceSetting& rec = *s.GetRecord();
    sig.kind = kind;
    sig.model = s.GetModelId();
    sig.units = rec.unitCount;
    sig.analog = s.CountActiveAnalogChannels();
    sig.logic = rec.logicChannelCount;
    sig.pulse = s.CountActivePulseChannels();
    sig.dummy = rec.dummyColumns;
    sig.alarmForm = rec.orderColumns;
    sig.valuesPerRecord = kx::MakeRecordLayout(s).WriteStride();
    sig.samplingIndex = s.GetSamplingIndex();
    // Bounded three ways: by the 100 entries of the signature, by the unit count of the settings
    // and by the units really present.
    for (int u = 0; u < std::min(100, rec.unitCount); ++u)
        if (static_cast<size_t>(u) < rec.units.size())
            sig.unitTypes[u] = rec.units[static_cast<size_t>(u)].type;
    sig.total = rec.counts;
    return sig;
}

// The sampling interval counts only if withSampling is set. Joining leaves it out, so files of
// different intervals can be appended; IsSameStructure includes it.
bool CConvertEx::SameSignature(const Signature& a, const Signature& b, bool withSampling) {
    if (a.kind != b.kind || a.model != b.model || a.units != b.units || a.analog != b.analog ||
        a.logic != b.logic || a.pulse != b.pulse || a.dummy != b.dummy || a.alarmForm != b.alarmForm ||
        a.valuesPerRecord != b.valuesPerRecord)
        return false;
    if (withSampling && a.samplingIndex != b.samplingIndex) return false;
    return std::equal(std::begin(a.unitTypes), std::end(a.unitTypes), std::begin(b.unitTypes));
}

// Ends a joining run and returns the members to their empty state, so a second call, such as the
// destructor's, finds no names left to delete. The copied settings go before those they were made
// from, because the copy refers to them.
void CConvertEx::CombineAbandon() {
    if (!m_combineWork.empty()) kx::DeleteOneFile(m_combineWork);
    if (!m_combineTarget.empty()) kx::DeleteOneFile(m_combineTarget);
    m_combineWork.clear();
    m_combineTarget.clear();
    delete m_combineHeader;
    m_combineHeader = nullptr;
    CSettingParam::DeleteFactory(m_combineSettings);
    m_combineSettings = nullptr;
    CSettingParam::DeleteFactory(m_combineSource);
    m_combineSource = nullptr;
    m_sig = Signature{};
}

// Position 0 starts a new run and may change target; a higher position appends to the run and
// needs its settings to be there. A source refused by the checks, or one with another structure,
// leaves the run as it was, so joining can go on with the next file. A failure while appending
// drops the whole run.
bool CConvertEx::CombineFile(std::wstring& target, const std::wstring& source, int position,
                             const std::atomic<int>* abort, kx::IConvertProgress* progress) {
    m_state = kx::kConvertRunning;
    if (position < 0 || (position > 0 && m_combineSettings == nullptr)) {
        m_state = kx::kConvertFileError;
        return false;
    }
    const int32_t kind = GetFileKindOfPath(source);
    std::wstring error;
    SettingsPtr settings(kind == kx::kFileKindQzv || kind == kx::kFileKindCsv
                             ? CreateSettingParamFromFile(source, 0, &error)
                             : nullptr);
    if (!settings) {
        m_state = kx::kConvertFileError;
        if (progress) progress->WriteLog(std::wstring(kLogPrefix) + L"CombineFile ReadHeader Error " + error);
        return false;
    }
    const int64_t records = settings->GetRecord()->counts;
    if (!SourceHoldsRecords(source, settings.get(), records) ||
        (position > 0 && (SameFile(source, m_combineTarget) || SameFile(source, m_combineWork)))) {
        m_state = kx::kConvertFileError;
        return false;
    }
    if (position == 0) {
        // Comes after the source has been checked, so an unreadable first file does not end a run
        // that is still open.
        CombineAbandon();
        if (GetFileKindOfPath(target) == kx::kFileKindNone) {
            // A folder or a name without a data-file extension: an automatic name in that place.
            std::wstring place = target;
            if (MakeAutoDataFileName(place, kind, -1, L"", LocalTimeNow(), kx::DateOrder::Ymd) != 1) {
                m_state = kx::kConvertNoName;
                return false;
            }
            target = place;
        }
        kx::CreateFolders(GetFolderPart(target));
        if (SameFile(source, target)) {
            m_state = kx::kConvertMissing;
            return false;
        }
        if (MakeCopyFileName(target) != 1) {
            m_state = kx::kConvertNoName;
            return false;
        }
        // Stored as soon as the name is settled, so that CombineAbandon removes it in each failure
        // below.
        m_combineTarget = target;
        m_combineWork = MakeBesideFile(target);
        if (m_combineWork.empty()) {
            CombineAbandon();
            m_state = kx::kConvertFileError;
            return false;
        }
        // Must follow CombineAbandon, which clears m_sig. The total starts with the record count
        // of this first file.
        m_sig = SignatureOf(*settings, kind);
        // The target's own copy: writing its header must not move the source's layout.
        // (A copy refers to the settings it was made from: both live until the end.)
        m_combineSource = settings.release();
        m_combineSettings = CSettingParam::FactoryCopy(m_combineSource);
        if (m_combineSettings == nullptr) {
            CombineAbandon();
            m_state = kx::kConvertFileError;
            return false;
        }
        m_combineHeader = CFileHeaderEx::CreateForModel(m_combineSettings);
        if (m_combineHeader == nullptr || !m_combineHeader->WriteHeader(m_combineWork, m_combineSettings)) {
            CombineAbandon();
            m_state = kx::kConvertFileError;
            return false;
        }
        // The last argument is the number of records already in the part file: 0 here, the running
        // total for later files.
        CDataFileCtrlEx pair;
        if (pair.AppendRecords(
                m_combineWork, source, m_combineSettings, m_combineSource, abort, progress, 0) != 1) {
            CombineAbandon();
            m_state = ConvertAborted(abort) ? kx::kConvertAborted : kx::kConvertFileError;
            return false;
        }
        return true;
    }
    // Later files: the first file's structure, appended behind the records so far.
    if (!SameSignature(SignatureOf(*settings, kind), m_sig, false)) {
        m_state = kx::kConvertMismatch;
        return false;
    }
    CDataFileCtrlEx pair;
    if (pair.AppendRecords(
            m_combineWork, source, m_combineSettings, settings.get(), abort, progress, m_sig.total) != 1) {
        CombineAbandon();
        m_state = ConvertAborted(abort) ? kx::kConvertAborted : kx::kConvertFileError;
        return false;
    }
    // Raised only after the append succeeded. After files of 1000 and 500 records the next one is
    // appended at 1500.
    m_sig.total += records;
    return true;
}

// Completes the header with the joined count and gives the part file its name. A target that is
// passed must equal the name CombineFile left in its argument; a different one drops the run, an
// empty one skips the comparison.
bool CConvertEx::CombineFinish(const std::wstring& target) {
    m_state = kx::kConvertRunning;
    if (m_combineSettings == nullptr || m_combineHeader == nullptr || m_combineWork.empty()) {
        m_state = kx::kConvertFileError;
        return false;
    }
    if (!target.empty() && target != m_combineTarget) {
        m_state = kx::kConvertFileError;
        CombineAbandon();
        return false;
    }
    // The header still carries the first file's count and stop time. Both are replaced from the
    // joined total, before the header is written again.
    stDeviceSetting& rec = *m_combineSettings->GetRecord();
    rec.stopTime =
        IntervalSpan(m_combineSettings->GetSamplingIndex(), m_sig.total, rec.triggerPosition, rec.timeValue);
    rec.counts = m_sig.total;
    bool ok = m_combineHeader->UpdateHeaderTail(m_combineWork, m_combineSettings, m_sig.total);
    if (GetFileKindOfPath(m_combineWork) == kx::kFileKindQzv)
        ok = ok && m_combineHeader->UpdateCountAndTrigger(
                       m_combineWork, m_combineSettings, m_sig.total, rec.triggerPosition);
    if (!ok || !RenameInto(m_combineWork, m_combineTarget)) {
        CombineAbandon();
        m_state = kx::kConvertFileError;
        return false;
    }
    // The names are cleared first, because CombineAbandon deletes the files they name and would
    // remove the finished result. The call then only frees the settings and the header object.
    m_combineWork.clear();
    m_combineTarget.clear();
    CombineAbandon();
    return true;
}

// A reference is stored in m_sig and stays there for later calls with a null reference. A null
// candidate only sets the reference and returns 1. Joining keeps its signature and running total
// in the same member, so a reference given here replaces both.
int CConvertEx::IsSameStructure(const CSettingParam* candidate, const CSettingParam* reference) {
    if (reference != nullptr) m_sig = SignatureOf(*reference, reference->GetRecord()->fileKind);
    if (candidate == nullptr) return 1;
    return SameSignature(SignatureOf(*candidate, candidate->GetRecord()->fileKind), m_sig, true) ? 1 : 0;
}
