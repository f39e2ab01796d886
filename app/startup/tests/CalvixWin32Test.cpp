// The temperature library as the program installs it: a Hovra and an Istel temperature column read
// from data files go through the library beside the program (the stand-in, copied as
// "Calvix.dll"); without the library the stored values are read unchanged and that is logged once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/Startup.h"
#include "app/startup/tests/CalvixFiles.h"
#include "datafiles/Calvix.h"
#include "datafiles/win/CalvixLibrary.h"

namespace kx::test {
namespace {

TEST(CalvixLibrary, TheProgramsLibraryConvertsTheTemperatureColumns) {
    ProgramStartup startup;
    ASSERT_NE(GetCalvix(), nullptr);
    // Ordinal 1: value + 100 x following word + 10000 x setup value + 1000000 x sensor code (113 - 110);
    // the last column has no following word.
    EXPECT_EQ(ReadHovraTemperatureFile(), (std::vector<int32_t>{3070605, 3070006, 3070892, 3070009}));
    // Ordinal 2 for the converted column only: value + 1000 x sensor code (112 - 110).
    EXPECT_EQ(ReadIstelTemperatureFile(), (std::vector<int32_t>{2005, 6, 1992, 9}));
}

TEST(CalvixLibrary, WithoutTheLibraryTheStoredValuesStay) {
    StartupOptions options;
    options.calvixLibrary = L"KxNoSuchCalvix.dll";
    ProgramStartup startup(options);
    ASSERT_NE(GetCalvix(), nullptr);
    EXPECT_EQ(ReadHovraTemperatureFile(), (std::vector<int32_t>{5, 6, -8, 9}));
    EXPECT_EQ(ReadIstelTemperatureFile(), (std::vector<int32_t>{5, 6, -8, 9}));
}

TEST(CalvixLibrary, AMissingLibraryIsLoggedOnce) {
    std::vector<std::wstring> lines;
    CCalvixLibrary missing(L"KxNoSuchCalvix.dll", [&](const std::wstring& text) { lines.push_back(text); });
    EXPECT_EQ(missing.Convert(5, 2, 1), 5);
    EXPECT_EQ(missing.ConvertWithReference(5, 6, 7, 3, 0), 5);
    EXPECT_FALSE(missing.IsLoaded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L"KxNoSuchCalvix.dll"), std::wstring::npos);

    lines.clear();
    CCalvixLibrary present(kCalvixLibraryName, [&](const std::wstring& text) { lines.push_back(text); });
    EXPECT_TRUE(present.IsLoaded());
    EXPECT_EQ(present.Convert(5, 2, 1), -2005);  // Fahrenheit: negated by the stand-in
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kx::test
