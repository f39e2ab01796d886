// Camera pictures through the system's decoder: a JPG written by the system's encoder reads back
// with its size and colours; a damaged or missing file gives no picture and a reason.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincodec.h>

#include <string>
#include <vector>

#include "auxdialogs/win/PictureDecoder.h"
#include "core/util/tests/TempFiles.h"
#include "platform/win/Com.h"

namespace kx::test {
namespace {

// A 64 x 32 JPG: the left half red, the right half blue.
bool WriteJpeg(const std::wstring& path) {
    const CComInitScope com(COINIT_MULTITHREADED);
    CComRef<IWICImagingFactory> factory;
    if (FAILED(factory.CreateInstance(CLSID_WICImagingFactory, CLSCTX_INPROC_SERVER))) return false;
    CComRef<IWICStream> stream;
    CComRef<IWICBitmapEncoder> encoder;
    CComRef<IWICBitmapFrameEncode> frame;
    if (FAILED(factory->CreateStream(stream.Put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, encoder.Put())) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Put(), nullptr)) || FAILED(frame->Initialize(nullptr)))
        return false;
    constexpr UINT kWidth = 64, kHeight = 32;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetSize(kWidth, kHeight)) || FAILED(frame->SetPixelFormat(&format))) return false;
    std::vector<BYTE> bgr(kWidth * kHeight * 3);
    for (UINT y = 0; y < kHeight; ++y)
        for (UINT x = 0; x < kWidth; ++x) {
            BYTE* p = &bgr[(y * kWidth + x) * 3];
            p[0] = x < kWidth / 2 ? 0 : 255;  // blue
            p[1] = 0;
            p[2] = x < kWidth / 2 ? 255 : 0;  // red
        }
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return false;
    return SUCCEEDED(frame->WritePixels(kHeight, kWidth * 3, static_cast<UINT>(bgr.size()), bgr.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

TEST(PictureDecoder, JpgOfTheSystemsEncoder) {
    TempFolder folder;
    const std::wstring path = folder.File(L"photo_20191020_123456.jpg");
    ASSERT_TRUE(WriteJpeg(path));
    stPicture picture;
    std::wstring error;
    ASSERT_TRUE(DecodePicture(path, picture, error)) << std::string(error.begin(), error.end());
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 32);
    ASSERT_EQ(picture.pixels.size(), 64u * 32u);
    auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    const uint32_t left = picture.pixels[10 * 64 + 8], right = picture.pixels[10 * 64 + 56];
    EXPECT_GT(channel(left, 16), 200);  // red
    EXPECT_LT(channel(left, 0), 60);
    EXPECT_GT(channel(right, 0), 200);  // blue
    EXPECT_LT(channel(right, 16), 60);
    EXPECT_EQ(channel(left, 24), 255);  // opaque

    // Damaged: a JPG's start and nothing of a picture after it.
    const std::wstring damaged = folder.File(L"photo_20191020_123500.jpg");
    WriteBytes(damaged, std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(40, '\x5A'));
    EXPECT_FALSE(DecodePicture(damaged, picture, error));
    EXPECT_NE(error.find(L"photo_20191020_123500.jpg"), std::wstring::npos);
    EXPECT_EQ(picture.width, 0);
    EXPECT_FALSE(DecodePicture(folder.File(L"none.jpg"), picture, error));
}

}  // namespace
}  // namespace kx::test
