#include "core/util/EncodedText.h"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

TEST(EncodedText, StoredFormReadsAsBefore) {
    CEncryptionCompoundMainParam e;
    EXPECT_EQ(e.Marker(), L"$?");
    EXPECT_EQ(e.Encode(L"abc"), L"$?9e9d9c");
    EXPECT_EQ(e.Decode(L"$?9e9d9c"), L"abc");
    EXPECT_EQ(e.Encode(L""), L"$?");
    EXPECT_EQ(e.Decode(L"$?"), L"");
    EXPECT_EQ(e.Encode(L"\u00e9"), L"$?16");
    EXPECT_EQ(e.Decode(L"$?16"), L"\u00e9");
    EXPECT_EQ(e.Decode(L"plain"), L"plain");
    EXPECT_EQ(e.Decode(L"ab$?9e"),
              std::wstring(1, static_cast<wchar_t>(0xFF)) + L"a");  // read from position 2
    EXPECT_EQ(e.Decode(L"$?9e9"),
              L"a" + std::wstring(1, static_cast<wchar_t>(0xF6)));  // odd length: one digit
    EXPECT_EQ(e.Decode(L"$?zz"), std::wstring(1, static_cast<wchar_t>(0xFF)));
}

TEST(EncodedText, CharactersAboveLatin1RoundTripWithTheRestIntact) {
    CEncryptionCompoundMainParam e;
    const std::wstring text = L"user\u4e2d@\u00e9x.jp";
    const std::wstring encoded = e.Encode(text);
    EXPECT_EQ(encoded.substr(0, 3), L"$?!");
    EXPECT_TRUE(e.IsEncoded(encoded));
    EXPECT_EQ(e.Decode(encoded), text);
}

TEST(ProtectedText, RoundTripsWithOffsetAndOutOfRangeCharacters) {
    const std::wstring text = L"pw\u00e9\u4e2d\uffff!";
    for (int32_t offset : {100, 317, 999}) {
        const std::wstring p = EncodeProtectedText(text, offset);
        EXPECT_EQ(DecodeProtectedText(p, offset), text) << offset;
    }
    EXPECT_EQ(EncodeProtectedText(L"A", 317), L"0382");
    EXPECT_EQ(DecodeProtectedText(L"038203", 317), L"A");  // remainder ignored
}

}  // namespace
}  // namespace kx::test
