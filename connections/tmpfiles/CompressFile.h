// Compressing a data file: the min/max companion files of split levels 1 to 3 that the display
// reads for long records, built by a temporary-file controller over the file (the data-files
// subsystem's conversion engine cannot reach the controllers, which sit above it). The
// background worker's converter of the program.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "connections/BackgroundWorker.h"

class CDataEx;

namespace kx {

// States of a compression, as the conversion engine's state word.
enum CompressState : int { kCompressRunning = 1, kCompressFailed = 2, kCompressNoPath = 4 };

// Builds the companion files of path as ".DAT" files in the Comp folder (the background worker
// renames them to their ".QZW" names there); false (and no companion file left) when the file has no
// settings, the writer could not start, the conversion failed or cancel became 1 before the end.
// The state word gets the result's state when given.
bool CompressFile(const std::wstring& path, const std::atomic<int>* cancel, CDataEx* hub,
                  const std::function<void(int percent)>& progress = {},
                  const std::function<void(const std::wstring& text)>& status = {}, int* state = nullptr);
// Deletes the compression's ".DAT" files 1 to 3 of the path in the Comp folder.
void DeleteCompressTempFiles(const std::wstring& path);

// The background worker's converter over CompressFile.
std::unique_ptr<IBackgroundConverter> MakeFileCompressor(CDataEx* hub);

}  // namespace kx
