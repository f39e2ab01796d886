// The data search: in the data of a tab (a recorded file on the PC, or the data held in a logger's
// memory), the next or previous sample at which up to four conditions hold, joined by AND or OR.
// Each condition is a search mode (what is looked at) with a detector (how it must change or
// compare). The search runs on a worker thread in blocks of 1000 records, reports its progress and
// can be cancelled between blocks. Strategy families: CSearchMode, CSearchDetect, CSearchCombi,
// CSearchData.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tabs/model/TabEx.h"

class CMasterTable;
class CSettingParam;
class CSlaveTable;
class CTabEx;

namespace kx {

class IRecordDataFile;
class IWaveView;

inline constexpr int kSearchBlock = 1000;

// The progress bar of the search dialog (range and position messages).
class ISearchProgress {
public:
    virtual ~ISearchProgress() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int position) = 0;
};

enum class SearchError { None, ReadFailed };

}  // namespace kx

// ---------------------------------------------------------------- data sources

class CSearchData {
public:
    virtual ~CSearchData() = default;
    // The records from position on; count in: wanted, out: read. Null when the read failed.
    virtual const int32_t* LoadBlock(int64_t position, int& count) = 0;
    // The block that ends at position (positions position - count .. position - 1).
    virtual const int32_t* LoadBlockBackward(int64_t position, int& count);
    // A value of the block (bit -1: the whole value).
    virtual int32_t GetValue(int row, int column, int bit) const;
    int Columns() const { return m_columns; }

protected:
    std::vector<int32_t> m_buffer;
    int m_columns = 0;
    int m_rows = 0;
};

// Data held on the PC: the recorded data file of the tab's logger.
class CSearchDataPc : public CSearchData {
public:
    CSearchDataPc(std::unique_ptr<kx::IRecordDataFile> file, int columns);
    ~CSearchDataPc() override;
    const int32_t* LoadBlock(int64_t position, int& count) override;

private:
    std::unique_ptr<kx::IRecordDataFile> m_file;
};

// Data held in the logger's memory, read through its connection window while the free run pauses.
class CSearchDataDevice : public CSearchData {
public:
    explicit CSearchDataDevice(CSlaveTable* window);
    const int32_t* LoadBlock(int64_t position, int& count) override;

private:
    CSlaveTable* m_window;
    std::vector<int32_t> m_values;
};

class CSearchDataNull : public CSearchData {
public:
    const int32_t* LoadBlock(int64_t position, int& count) override;
    int32_t GetValue(int row, int column, int bit) const override;
};

// ---------------------------------------------------------------- detectors

class CSearchDetect {
public:
    virtual ~CSearchDetect() = default;
    virtual bool Test(int64_t value, int64_t threshold, int direction) = 0;

protected:
    int32_t m_state = 0;
};

// Detector choices by kind: 0 value edges and levels (HiEdge, LoEdge, HiLevel, LoLevel), 1 bits
// (High, Low, Both), 2 positions (Next, Prev), 3 marks (Match).
std::unique_ptr<CSearchDetect> CreateSearchDetect(int family, int choice);

// ---------------------------------------------------------------- combinations

class CSearchCombi {
public:
    virtual ~CSearchCombi() = default;
    virtual int64_t Combine() = 0;
    std::array<std::vector<int64_t>, kx::kTabSearchConditions> results;
    int64_t found = -1;
};

std::unique_ptr<CSearchCombi> CreateSearchCombi(int32_t word);

// ---------------------------------------------------------------- modes

struct stSearchContext {
    CTabEx* tab = nullptr;
    CMasterTable* table = nullptr;
    kx::SearchError* error = nullptr;
};

class CSearchMode {
public:
    virtual ~CSearchMode();
    bool Setup(const kx::stSearchCondition& condition, const stSearchContext& context);
    virtual bool ParseThreshold() = 0;
    virtual bool CreateDetector() = 0;
    virtual bool CreateDataSource();
    // Searches count positions from position (negative: backward) into the result list.
    bool SearchBlock(int64_t position, int count, std::vector<int64_t>& results);
    void ScanForward(int64_t position, int count, std::vector<int64_t>& results);
    void ScanBackward(int64_t position, int count, std::vector<int64_t>& results);
    bool TestPosition(int64_t position, int index, std::vector<int64_t>& results);
    virtual int64_t GetValue(int64_t position, int index);
    bool Test(int64_t value);
    int32_t ModeOf() const { return m_condition.mode; }

protected:
    virtual bool SetupColumns() { return true; }

    kx::stSearchCondition m_condition;
    stSearchContext m_context;
    int m_direction = 1;
    int m_column = -1;
    int64_t m_threshold = 0;
    int m_bit = -1;
    int m_slot = -1;
    int m_kind = 1;
    CTabChannel* m_channel = nullptr;
    CSlaveTable* m_window = nullptr;
    CSettingParam* m_settings = nullptr;
    std::unique_ptr<CSearchDetect> m_detector;
    std::unique_ptr<CSearchData> m_data;
    int64_t m_blockStart = 0;  // position of row 0 of the loaded block
};

// Makes the mode of a condition (0 Off, 1 Level, 2 ChAlarm, 3 Alarm, 4 Date, 5 Time, 6 Point, 7 Mark).
std::unique_ptr<CSearchMode> CreateSearchMode(int32_t mode);

class CSearchExNew {
public:
    bool Setup(CTabEx* tab, CMasterTable* table, kx::SearchError* error);
    int64_t SearchBlock(int64_t position, int count);
    int CountModes() const { return static_cast<int>(m_modes.size()); }

    int32_t combination = 0;
    std::array<kx::stSearchCondition, kx::kTabSearchConditions> conditions;
    double total = 0;
    double done = 0;
    kx::ISearchProgress* progress = nullptr;

private:
    CTabEx* m_tab = nullptr;
    std::unique_ptr<CSearchCombi> m_combi;
    std::array<std::unique_ptr<CSearchMode>, kx::kTabSearchConditions> m_modes;
};

class CSearchEx {
public:
    // Binds to the active window's current tab.
    explicit CSearchEx(kx::IWaveView* view);
    CSearchEx(CTabEx* tab, CMasterTable* table);
    ~CSearchEx();
    CSearchEx(const CSearchEx&) = delete;
    CSearchEx& operator=(const CSearchEx&) = delete;

    // The found position, or -1 (cancelled, nothing found, or a failed read: see GetError).
    int64_t Search(const std::atomic<int>* cancel, int64_t start, int forward, kx::ISearchProgress* progress);
    kx::SearchError GetError() const { return m_error; }
    // Positions the last search looked at, block by block (tests and diagnostics).
    const std::vector<std::pair<int64_t, int>>& Blocks() const { return m_blocks; }

private:
    CTabEx* m_tab = nullptr;
    CMasterTable* m_table = nullptr;
    std::unique_ptr<CSearchExNew> m_new;
    kx::SearchError m_error = kx::SearchError::None;
    std::vector<std::pair<int64_t, int>> m_blocks;
};
