/*
 * Connects the record store to the data file and header classes and holds the program-wide
 * pointers to the services it calls. Thin adapters own one file or header object each and pass
 * calls on to it; the built-in factory makes them whenever no other factory is installed.
 * Spreadsheets and alarm mails have no such fallback, so their getters can return null, while
 * asking for a missing host ends the program. The setters take no ownership: an installed object
 * must outlive its use.
 */
#include "connections/tmpfiles/TmpFileServices.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "datafiles/DataFileEx.h"
#include "fileheader/AnsiCodec.h"
#include "fileheader/FileHeaderEx.h"

namespace kx {
namespace {

// These are constant-initialised, so a setter called from the constructor of another static object
// is not undone later.
std::atomic<IRecordFileFactory*> g_factory{nullptr};
std::atomic<ITmpFileHost*> g_host{nullptr};
std::atomic<ISpreadsheetFactory*> g_spreadsheets{nullptr};

// The data files and headers themselves.
class CRecordDataFile : public IRecordDataFile {
public:
    // Takes over file, which is deleted with this object. It must not be null, as the methods call
    // through it directly.
    explicit CRecordDataFile(CDataFileEx* file) : m_file(file) {}
    bool Open(const std::wstring& path, int mode, CSettingParam* settings) override {
        // Only a status of 1 counts as success; the same holds for Close, Write and Read.
        return m_file->Open(path, mode, settings) == 1;
    }
    bool Close() override { return m_file->Close() == 1; }
    bool Write(const int32_t* bufferA, const int32_t* bufferB, int32_t& count, int32_t flag) override {
        return m_file->Write(bufferA, bufferB, count, flag) == 1;
    }
    bool Read(int64_t first, int32_t& count, int32_t* bufferA, int32_t* bufferB) override {
        return m_file->Read(first, count, bufferA, bufferB) == 1;
    }
    void ResetRecordCounter() override { m_file->SetRecordCounter(0); }

private:
    std::unique_ptr<CDataFileEx> m_file;
};

// Owns its header object as the data file adapter does, but passes the results on unchanged, since
// they are already true or false.
class CRecordFileHeader : public IRecordFileHeader {
public:
    explicit CRecordFileHeader(CFileHeaderEx* header) : m_header(header) {}
    bool WriteHeader(const std::wstring& path, CSettingParam* settings) override {
        return m_header->WriteHeader(path, settings);
    }
    bool UpdateHeaderTail(const std::wstring& path, CSettingParam* settings,
                          int64_t recordsWritten) override {
        return m_header->UpdateHeaderTail(path, settings, recordsWritten);
    }
    bool WriteUserMarks(const std::wstring& path, CSettingParam* settings) override {
        return m_header->UpdateUserMarks(path, settings);
    }
    bool PatchHeaderKey(const std::wstring& path, int32_t keyId, int64_t value) override {
        return m_header->PatchHeaderKey(path, keyId, value);
    }
    bool PatchHeaderKeys(const std::wstring& path,
                         const std::vector<std::pair<int32_t, int64_t>>& keys) override {
        return m_header->PatchHeaderKeys(path, keys);
    }
    bool PatchCsvHeaderKey(const std::wstring& path, int32_t field, int64_t value) override {
        return m_header->PatchCsvHeaderKey(path, field, value);
    }
    bool ReadSettings(const std::wstring& path, CSettingParam* settings) override {
        return m_header->ReadSettings(path, settings);
    }

private:
    std::unique_ptr<CFileHeaderEx> m_header;
};

// Holds no state of its own, so one object can serve all threads.
class CRecordFileFactory : public IRecordFileFactory {
public:
    std::unique_ptr<IRecordDataFile> CreateDataFile(const std::wstring& path, int32_t level) override {
        return std::make_unique<CRecordDataFile>(CDataFileEx::Create(path, level));
    }
    std::unique_ptr<IRecordFileHeader> CreateHeaderForModel(CSettingParam* settings) override {
        return std::make_unique<CRecordFileHeader>(CFileHeaderEx::CreateForModel(settings));
    }
    // A new object per call: the free-run, writer and UI threads may ask at once.
    std::wstring FormatCsvRecord(int64_t recordNumber, const int32_t* record,
                                 CSettingParam* settings) override {
        CDataFileExMail mail;
        std::wstring text;
        // A failure is reported as an empty string, so a text the formatter had begun does not
        // reach the caller.
        return mail.BuildMailText(recordNumber, record, text, settings) ? text : std::wstring();
    }
    std::wstring FormatSpreadsheetRecord(int64_t recordNumber, const int32_t* record,
                                         CSettingParam* settings) override {
        CDataFileExExcel excel;
        std::string line;
        // The formatter gives bytes in the system's ANSI code page, which are widened below; a
        // failed record returns an empty string here.
        if (!excel.FormatRecord(recordNumber, record, settings, line)) return {};
        return SystemAnsiCodec().FromAnsi(line);
    }
};

// Made on the first call, which the language guards against threads arriving together, and kept
// until the program ends, so the pointer handed out stays valid.
IRecordFileFactory& BuiltInFactory() {
    static CRecordFileFactory factory;
    return factory;
}

}  // namespace

void SetRecordFileFactory(IRecordFileFactory* factory) {
    g_factory.store(factory);
}
IRecordFileFactory* GetRecordFileFactory() {
    // Loaded once into a local: with a second load, a change to null between the test and the
    // return could hand out null.
    IRecordFileFactory* factory = g_factory.load();
    return factory ? factory : &BuiltInFactory();
}

void SetSpreadsheetFactory(ISpreadsheetFactory* factory) {
    g_spreadsheets.store(factory);
}
// Null when no factory is installed, so the caller has to test the result.
ISpreadsheetFactory* GetSpreadsheetFactory() {
    return g_spreadsheets.load();
}

namespace {
std::atomic<IAlarmMailFactory*> g_alarmMails{nullptr};
}  // namespace

void SetAlarmMailFactory(IAlarmMailFactory* factory) {
    g_alarmMails.store(factory);
}
IAlarmMailFactory* GetAlarmMailFactory() {
    return g_alarmMails.load();
}

// Returns the host installed before, in one step with the change, so a caller can put it back
// later.
ITmpFileHost* SetTmpFileHost(ITmpFileHost* host) {
    return g_host.exchange(host);
}
// Clears the pointer only while it still names this host. If A is replaced by B and then removed,
// B stays installed.
void RemoveTmpFileHost(ITmpFileHost* host) {
    g_host.compare_exchange_strong(host, nullptr);
}
// The reference does not keep the host alive; it must exist until the callers are done with it,
// even after RemoveTmpFileHost.
ITmpFileHost& GetTmpFileHost() {
    ITmpFileHost* host = g_host.load();
    if (host == nullptr) {
        // A controller at work with no view behind it: a wiring fault, not a state to carry on in.
        std::fputs("temporary files used with no host installed (kx::SetTmpFileHost)\n", stderr);
        std::abort();
    }
    return *host;
}

}  // namespace kx
