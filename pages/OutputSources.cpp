/*
 * Serves the analog-output load with opened PC data files and with the generators of
 * MakeOutputSignal. Opening reads the settings from the file's header first, because the data file
 * is opened with them; both then pass to one reader object that owns them until it is destroyed.
 */
#include "pages/OutputSources.h"

#include <algorithm>
#include <climits>

#include "datafiles/DataFileEx.h"
#include "fileheader/FileHeaderEx.h"
#include "pages/OutputSignals.h"
#include "settings/SettingParam.h"

namespace kx {

namespace {

// A data file open for reading with the settings its header gave; both go together.
class COutputDataFileOfPc : public IOutputDataFile {
public:
    COutputDataFileOfPc(CSettingParam* settings, CDataFileEx* file) : m_settings(settings), m_file(file) {}
    ~COutputDataFileOfPc() override {
        // The file is closed and deleted before the settings it was opened with.
        if (m_file) {
            m_file->Close();
            delete m_file;
        }
        CSettingParam::DeleteFactory(m_settings);
    }
    COutputDataFileOfPc(const COutputDataFileOfPc&) = delete;
    COutputDataFileOfPc& operator=(const COutputDataFileOfPc&) = delete;
    const CSettingParam* Settings() const override { return m_settings; }
    int RecordSize() const override { return m_file->GetRecordSize(); }
    int64_t RecordCount() const override { return m_file->GetAvailableRecords(); }
    bool Read(int64_t first, int64_t count, uint8_t* buffer) override {
        const int size = RecordSize();
        while (count > 0) {
            // One request stays within INT_MAX bytes: with 4-byte records at most 536870911
            // records go into a pass, and the loop fetches the rest.
            int n = static_cast<int>(std::min<int64_t>(count, INT_MAX / std::max(size, 1)));
            const int asked = n;
            // A pass that delivers fewer records than asked fails the whole read, though earlier
            // passes have already filled part of the buffer.
            if (m_file->ReadRaw(first, n, reinterpret_cast<char*>(buffer)) == 0 || n != asked) return false;
            first += n;
            count -= n;
            buffer += static_cast<size_t>(n) * static_cast<size_t>(size);
        }
        return true;
    }

private:
    CSettingParam* m_settings;
    CDataFileEx* m_file;
};

}  // namespace

std::unique_ptr<IOutputDataFile> CProgramOutputSources::OpenDataFile(const std::wstring& path) {
    CSettingParam* settings = CreateSettingParamFromFile(path, 0);
    if (!settings) return nullptr;
    CDataFileEx* file = CDataFileEx::Create(path, -1);
    // A record size of 0 or less is refused here, so Read divides and advances by a real size.
    if (!file || file->Open(path, 1, settings) == 0 || file->GetRecordSize() <= 0) {
        delete file;
        CSettingParam::DeleteFactory(settings);
        return nullptr;
    }
    return std::make_unique<COutputDataFileOfPc>(settings, file);
}

std::unique_ptr<ISignalGenerator> CProgramOutputSources::MakeGenerator(const stOutputCh& channel,
                                                                       int samplingIndex) {
    return MakeOutputSignal(channel, samplingIndex);
}

}  // namespace kx
