// A recording as the temporary files make it through their built-in factory: header, blocks of
// records, the tail patched at the end, read back for review.
#include <gtest/gtest.h>

#include "connections/tmpfiles/TmpFileServices.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

TEST(RecordFiles, RecordingWrittenThroughTheBuiltInFactoryReadsBackForReview) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    TempFolder temp;
    SetRecordFileFactory(nullptr);
    IRecordFileFactory* factory = GetRecordFileFactory();
    ASSERT_NE(factory, nullptr);
    ParamPtr live = MakeModelSettings(ModelCases()[3]);  // Kelmar
    const std::wstring path = temp.File(L"direct.QZV");
    std::unique_ptr<IRecordFileHeader> header = factory->CreateHeaderForModel(live.get());
    ASSERT_TRUE(header->WriteHeader(path, live.get()));
    ParamPtr file(CreateSettingParamFromFile(path, 0));
    ASSERT_TRUE(file);
    const int columns = file->GetRecord()->dataOrderEnd;

    std::unique_ptr<IRecordDataFile> writer = factory->CreateDataFile(path, 0);
    ASSERT_TRUE(writer->Open(path, 0, file.get()));
    std::vector<int32_t> values;
    for (int k = 0; k < 30; ++k)
        for (int i = 0; i < columns; ++i) values.push_back((k + i) % 100);
    for (int block = 0; block < 3; ++block) {
        int32_t count = 10;
        ASSERT_TRUE(writer->Write(values.data() + block * 10 * columns, nullptr, count, 1));
        EXPECT_EQ(count, 10);
    }
    ASSERT_TRUE(writer->Close());
    ASSERT_TRUE(header->UpdateHeaderTail(path, file.get(), 30));

    ParamPtr review(CreateSettingParamFromFile(path, 0));
    ASSERT_TRUE(review);
    EXPECT_TRUE(factory->CreateHeaderForModel(review.get())->ReadSettings(path, review.get()));
    EXPECT_EQ(review->GetRecord()->counts, 30);
    std::unique_ptr<IRecordDataFile> reader = factory->CreateDataFile(path, 0);
    ASSERT_TRUE(reader->Open(path, 1, review.get()));
    std::vector<int32_t> read(values.size());
    int32_t count = 100;
    ASSERT_TRUE(reader->Read(0, count, read.data(), nullptr));
    EXPECT_EQ(count, 30);
    EXPECT_EQ(read, values);
    // Past the end: nothing, and a failure.
    count = 5;
    EXPECT_FALSE(reader->Read(30, count, read.data(), nullptr));
    EXPECT_EQ(count, 0);
    // A CSV path is refused until its writer exists.
    EXPECT_FALSE(factory->CreateDataFile(temp.File(L"x.CSV"), 0)->Open(temp.File(L"x.CSV"), 0, file.get()));
}

}  // namespace
}  // namespace kx::test
