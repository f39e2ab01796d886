#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <iostream>

#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/DataFileExCsv.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

// The model classes' settings with channel counts that match their units.
ParamPtr MakeCsvSettings(const ModelCase& c) {
    stDeviceInfo info;
    switch (c.model) {
        case 1:
            info = MakeInfo(1, {{2}, {4}}, 4, 4, 4);
            break;
        case 3:
            info = MakeInfo(3, {{1}, {4}}, 8, 3, 3);
            break;
        case 7:
            info = MakeInfo(7, {{2}, {4}}, 8, 4, 4);
            break;
        case 4:
            if (c.firmware == L"1.70")
                info = MakeInfo(4, {{8}, {7}, {4, 2}}, 20, 16, 0);
            else
                info = MakeInfo(4, {{8}, {1}, {4, 3}}, 20, 0, 16);
            break;
        default:
            info = MakeInfo(c.model, {{2}, {4, 3}}, 10, 0, 4);
            break;
    }
    ParamPtr p = Make(info);
    p->GetRecord()->versionMain = c.firmware;
    if (c.model == 1 || c.model == 3 || c.model == 7)
        GetUnitSettingPtr(*p->GetRecord(), 1)->lpKind = c.model == 1 ? 2 : 3;
    FillSettings(*p);
    // What a CSV header carries: thermocouples by name, the default temperature range of the
    // base form, pulse counts without a scaling ratio.
    stDeviceSetting& rec = *p->GetRecord();
    for (int u = 0; u < rec.unitCount; ++u)
        if (stUnitSetting* unit = GetUnitSettingPtr(rec, u))
            for (stChannelSetting& ch : unit->channels) {
                if (ch.inputType == kInpTemp) {
                    ch.tempInput = 110;
                    ch.tempRange = 147;
                    ch.scalingFunction = 1;
                }
                ch.pulseScalingFunction = 1;
            }
    p->BuildDataOrder(nullptr);
    return p;
}

TEST(CsvExplore, Dump) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    TempFolder temp;
    for (const ModelCase& c : ModelCases()) {
        ParamPtr live = MakeCsvSettings(c);
        const std::wstring path = temp.File(std::wstring(c.name, c.name + std::strlen(c.name)) + L".CSV");
        std::unique_ptr<CFileHeaderEx> header = MakeHeader(live.get());
        ASSERT_TRUE(header->WriteHeader(path, live.get()));
        const stDeviceSetting& rec = *live->GetRecord();
        int stride = 0;
        for (int i = 0; i < rec.dataOrderEnd; ++i) {
            const int k = rec.dataOrder[i].kind;
            if ((k >= 1 && k <= 10) || k == 12 || k == 18 || k == 19) ++stride;
        }
        std::vector<int32_t> values;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < stride; ++i) values.push_back((k * 7 + i * 3) % 200);
        CDataFileExCsv writer;
        ASSERT_EQ(writer.Open(path, 0, live.get()), 1);
        int count = 3;
        EXPECT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
        writer.Close();
        std::cout << "===== " << c.name << "\n" << ReadBytes(path) << std::endl;
        std::wstring error;
        ParamPtr file(CreateSettingParamFromFile(path, 0, &error));
        std::cout << "read: " << (file ? "ok" : std::string(error.begin(), error.end())) << std::endl;
        if (file) {
            const stDeviceSetting& r = *file->GetRecord();
            std::cout << "read tempRange ch1 " << file->ChannelAtFlat(1).tempRange << " in " << file->ChannelAtFlat(1).tempInput << std::endl;
            std::cout << "order:";
            for (int i = 0; i < r.dataOrderEnd; ++i) std::cout << " " << r.dataOrder[i].kind << "/" << r.dataOrder[i].number;
            std::cout << " header " << r.headerSize << " counts " << r.counts << std::endl;
            CDataFileExCsv reader;
            EXPECT_EQ(reader.Open(path, 1, file.get()), 1);
            std::vector<int32_t> back(300, -99999);
            int n = 3;
            EXPECT_EQ(reader.Read(0, n, back.data(), nullptr), 1);
            std::cout << "read " << n << ":";
            for (int i = 0; i < 40; ++i) std::cout << " " << back[i];
            std::cout << std::endl;
            std::cout << "live order:";
            for (int i = 0; i < rec.dataOrderEnd; ++i) std::cout << " " << rec.dataOrder[i].kind << "/" << rec.dataOrder[i].number;
            std::cout << std::endl;
            // The lines again from what was read.
            const std::string bytes = ReadBytes(path);
            std::vector<std::string> lines;
            size_t at = static_cast<size_t>(r.headerSize);
            while (at < bytes.size()) {
                const size_t e = bytes.find("\r\n", at);
                lines.push_back(bytes.substr(at, e - at));
                at = e + 2;
            }
            CDataFileExCsv again;
            const std::wstring path2 = temp.File(std::wstring(c.name, c.name + std::strlen(c.name)) + L"-again.csv");
            again.SetFromCsv(true);
            ASSERT_EQ(again.Open(path2, 0, file.get()), 1);
            int n2 = 3;
            EXPECT_EQ(again.Write(back.data(), nullptr, n2, 1), 1);
            again.Close();
            const std::string bytes2 = ReadBytes(path2);
            size_t at2 = 0;
            for (int k = 0; k < 3; ++k) {
                const size_t e = bytes2.find("\r\n", at2);
                const std::string l2 = bytes2.substr(at2, e - at2);
                at2 = e + 2;
                auto strip = [](const std::string& l) {
                    std::vector<std::string> f;
                    size_t a = 0;
                    for (;;) { size_t b = l.find(',', a); f.push_back(l.substr(a, b - a)); if (b == std::string::npos) break; a = b + 1; }
                    f[1] = f[2] = "";
                    return f;
                };
                if (strip(l2) != strip(lines[k])) std::cout << "DIFF\n  " << lines[k] << "\n  " << l2 << std::endl;
            }
        }
    }
}

}  // namespace
}  // namespace kx::test
