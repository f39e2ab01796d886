#include "auxdialogs/win/PictureDecoder.h"

#include <windows.h>
#include <wincodec.h>

#include "platform/Text.h"
#include "platform/win/Com.h"

namespace kx {

bool DecodePicture(const std::wstring& path, stPicture& picture, std::wstring& error) {
    picture = stPicture{};
    const CComInitScope com(COINIT_MULTITHREADED);
    CComRef<IWICImagingFactory> factory;
    HRESULT hr = factory.CreateInstance(CLSID_WICImagingFactory, CLSCTX_INPROC_SERVER);
    CComRef<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromFilename(
            path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.Put());
    CComRef<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(hr)) hr = decoder->GetFrame(0, frame.Put());
    CComRef<IWICFormatConverter> converter;
    if (SUCCEEDED(hr)) hr = factory->CreateFormatConverter(converter.Put());
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.Get(),
                                   GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone,
                                   nullptr,
                                   0.0,
                                   WICBitmapPaletteTypeCustom);
    UINT width = 0, height = 0;
    if (SUCCEEDED(hr)) hr = converter->GetSize(&width, &height);
    // A picture of absurd size is refused rather than allocated.
    if (SUCCEEDED(hr) && (width == 0 || height == 0 || width > 20000 || height > 20000)) hr = E_INVALIDARG;
    std::vector<uint32_t> pixels;
    if (SUCCEEDED(hr)) {
        pixels.resize(static_cast<size_t>(width) * height);
        hr = converter->CopyPixels(
            nullptr, width * 4, static_cast<UINT>(pixels.size() * 4), reinterpret_cast<BYTE*>(pixels.data()));
    }
    if (FAILED(hr)) {
        error =
            FormatW(L"The picture %ls cannot be decoded (0x%08X)", path.c_str(), static_cast<unsigned>(hr));
        return false;
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels = std::move(pixels);
    return true;
}

}  // namespace kx
