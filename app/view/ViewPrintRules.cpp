#include "app/view/ViewPrintRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kx {

namespace {

int32_t TruncPixels(double v) {
    if (!std::isfinite(v) || v <= 0) return 0;
    return static_cast<int32_t>(std::min(v, 2147483647.0));
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

PrintLayout ComputePrintLayout(int kind, int sw, int sh, int pw, int ph) {
    PrintLayout out;
    if (sw <= 0 || sh <= 0 || pw <= 0 || ph <= 0) return out;
    const double fx = static_cast<double>(pw) / sw;
    const double fy = static_cast<double>(ph) / sh;
    switch (kind) {
        case 1: {
            const double f = std::min(fx, fy);
            out = {TruncPixels(sw * f), TruncPixels(sh * f), 1};
            break;
        }
        case 2:
            out.width = TruncPixels(sw * fy);
            out.height = ph;
            out.pages = CeilDiv(out.width, pw);
            break;
        case 3:
            out.width = pw;
            out.height = TruncPixels(sh * fx);
            out.pages = CeilDiv(out.height, ph);
            break;
        default:  // 4, 5 and the page of a waveform print
            out = {pw, ph, 1};
            break;
    }
    if (out.width <= 0 || out.height <= 0) out.pages = 0;
    return out;
}

PrintSize WindowPrintSourceSize(int pw, int ph) {
    if (pw <= 0 || ph <= 0) return {};
    const int longer = std::max(pw, ph);
    if (longer <= 2000) return {pw, ph};
    const double f = 2000.0 / longer;
    return {TruncPixels(pw * f), TruncPixels(ph * f)};
}

PrintSize WavePrintWindowSize(int surfaceHeight, int pw, int ph) {
    const int h = surfaceHeight / 40 * 40;
    if (h <= 0 || pw <= 0 || ph <= 0) return {};
    const double pagesPerWindow = static_cast<double>(ph) / h;
    const int w = TruncPixels(pw / pagesPerWindow) / 40 * 40 + 8;
    return {w, h};
}

std::vector<int64_t> WavePrintPageStarts(int64_t from, int64_t to, int windowWidth, int64_t limit) {
    std::vector<int64_t> starts;
    if (from > to) std::swap(from, to);
    const int64_t advance = windowWidth - 8;
    if (advance <= 0 || limit <= 0) return starts;  // a window no wider than the overlap never advances
    for (int64_t at = from; at <= to && static_cast<int64_t>(starts.size()) < limit; at += advance)
        starts.push_back(at);
    return starts;
}

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    PutBe32(out, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint32_t>& colours) {
    if (width <= 0 || height <= 0 ||
        colours.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    std::string raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t c =
                colours[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            raw.push_back(static_cast<char>(c & 0xFF));
            raw.push_back(static_cast<char>((c >> 8) & 0xFF));
            raw.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
    }
    // A zlib stream of stored blocks: the picture is written once, size matters less than speed.
    std::string z = "\x78\x01";
    uint32_t a = 1;
    uint32_t b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    PutBe32(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace kx
