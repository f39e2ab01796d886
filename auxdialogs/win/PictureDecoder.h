// Camera pictures through the system's image decoder (Windows Imaging Component): a JPG file to
// 32-bit pixels the drawing can blend. A file that is missing or damaged gives no picture and a
// reason for the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

struct stPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // top row first, 0xAARRGGBB (premultiplied blue-green-red-alpha bytes)
};

bool DecodePicture(const std::wstring& path, stPicture& picture, std::wstring& error);

}  // namespace kx
