#pragma once
// The block list a dual-sampling logger writes after a recording (".DSA"): the
// current file and every event block with their times, as a record, and the
// reader of its text. Portable: no window code.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/TimeRecords.h"

// One recorded file of the list: the current file or one event block.
struct stDualSamplingBlock {
    std::wstring fileName;
    int64_t count = 0;
    std::wstring startDate;
    std::wstring startTime;
    int32_t startMs = 0;
    std::wstring stopDate;
    std::wstring stopTime;
    int32_t stopMs = 0;
    std::wstring trigDate;
    std::wstring trigTime;
    int32_t trigMs = 0;
    // Whole 64 bits: a block of 4 GiB or more keeps its size.
    int64_t fileSize = 0;
    int64_t preTrig = 0;
    std::wstring status;
};

// The whole list.
struct stDualSamplingInfo {
    int32_t loaded = 0;
    // "$Common"
    std::wstring id;
    std::wstring volume;
    std::wstring vendor;
    std::wstring model;
    std::wstring suffix;
    std::wstring format;
    std::wstring hardware;
    std::wstring firmware;
    std::wstring os;
    std::wstring software;
    // "$Current"
    std::wstring currentPath;
    std::wstring currentSample;
    stDualSamplingBlock current;
    // "$Event"
    std::wstring eventPath;
    std::wstring eventSample;
    int32_t eventFileCount = 0;
    // one per "$Evt" section, in list order
    std::vector<stDualSamplingBlock> blocks;
};

namespace kx {

// Answers whether a file exists (the "RAM" block naming asks it); empty: the file system.
using FileExistsQuery = std::function<bool(const std::wstring& path)>;

// Reads list text into info. The list starts empty: whatever info held before is replaced.
// listPath names the file the text came from (its folder is where a "RAM" block is looked
// for); fromLogger: the text was just fetched from the logger, so "RAM" stays as it is.
// Never fails: unknown keys and lines are ignored; the loaded flag is set.
void ReadDualSamplingText(std::string_view text, const std::wstring& listPath, bool fromLogger,
                          stDualSamplingInfo& info, const FileExistsQuery& exists = {});

// The point in time of a (date, time, milliseconds) triple of the list, in 100-ns units;
// 0 when the text is no date and time.
int64_t DualSamplingTime(const std::wstring& date, const std::wstring& time, int32_t ms);

}  // namespace kx

// Reads the list file at path into info (see ReadDualSamplingText). 1 when the file was
// opened; 0 otherwise, and then info keeps what it held (only its loaded flag is set).
int ParseDualSamplingList(const std::wstring& path, int fromLogger, stDualSamplingInfo& info);
