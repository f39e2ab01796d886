// The firmware transfer against the simulated logger's update side: what goes in which write, which
// answers are read, and the text each failure ends with.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "brantel/BrantelTexts.h"
#include "brantel/UpdateTransfer.h"
#include "brantel/tests/UpdateFiles.h"
#include "devicelink/DevIo.h"
#include "tests/common/TempFolder.h"
#include "tests/loggersim/LoggerScript.h"
#include "tests/loggersim/MemoryLink.h"
#include "tests/loggersim/SimFirmwareUpdate.h"

using namespace kx;
using namespace kx::test;

namespace {

// The link straight into the simulator's script: writes are fed to it, its answers wait for reads.
// Every write is recorded, so the tests see the transfer's pieces.
class CScriptLink : public IUpdateLink {
public:
    // The simulated logger is attached here, and a test can detach it again with a null pointer
    // before the transfer starts.
    CScriptLink() { m_script.SetFirmwareUpdate(&m_logger); }

    // The line end is added before recording, so a command appears in m_writes as it goes over the
    // wire and counts as one write.
    int SendCommand(const std::string& command) override {
        m_writes.push_back(command + "\r\n");
        Feed(command + "\r\n");
        return 0;
    }
    int WriteRaw(const char* bytes, uint32_t& count, int) override {
        // Compares with the number of writes already recorded, commands included: 6 lets six
        // writes out and fails the seventh. The failed write is neither recorded nor fed to the
        // simulator, and `count` reports 0 bytes sent.
        if (m_failWriteAt == static_cast<int>(m_writes.size())) {
            count = 0;
            return 10054;
        }
        m_writes.emplace_back(bytes, count);
        Feed(std::string(bytes, count));
        return 0;
    }
    // `count` goes in as the bytes wanted and comes out as the bytes delivered. A short read still
    // hands over what was there.
    int ReadBinary(char* buffer, uint32_t& count, int) override {
        uint32_t n = 0;
        while (n < count && !m_answers.empty()) {
            buffer[n++] = m_answers.front();
            m_answers.pop_front();
        }
        const bool complete = n == count;
        count = n;
        return complete ? 0 : 1460;  // the logger said nothing more: the read times out
    }

    CLoggerScript m_script;
    CSimFirmwareUpdate m_logger;
    std::vector<std::string> m_writes;
    // -1 never equals a number of writes, so by default no write fails.
    int m_failWriteAt = -1;

private:
    // Runs the simulator inside the write call, so its answers are already queued when the write
    // returns. That is why a read can report a timeout at once and no test needs a second thread.
    void Feed(const std::string& bytes) {
        for (const auto& action : m_script.Feed(bytes.data(), bytes.size()))
            m_answers.insert(m_answers.end(), action.reply.begin(), action.reply.end());
    }
    // Answers not read yet stay here in order, so one read may take part of an answer and the next
    // one the rest.
    std::deque<char> m_answers;
};

class CRecordedProgress : public IUpdateProgress {
public:
    // An error text is stored as its negated ID, so a single list keeps both the order of the
    // texts and which were errors.
    void ShowText(int messageId, bool error) override { texts.push_back(error ? -messageId : messageId); }
    void ShowRecordCount(int count) override { counts.push_back(count); }
    std::vector<int> texts;
    std::vector<int> counts;
};

// Builds the image directly, without the file loader, so these tests depend on the transfer alone.
UpdateImage Image(int romType, const std::vector<int>& recordsPerSection) {
    UpdateImage image;
    image.header = UpdateHeader(KelmarLine(romType), 1);
    image.romType = romType;
    image.parts = 1;
    int seed = 1;
    for (int count : recordsPerSection) {
        std::vector<std::string> records;
        // Lengths run from 1 to 255 words: seed 1 gives 1 + 37 = 38 words, seed 7 gives 1 + 259 %
        // 255 = 5. The seed runs on across sections, so a record sent twice, left out or put in
        // the wrong section shows up in the comparisons.
        for (int i = 0; i < count; ++i, ++seed)
            records.push_back(UpdateRecord(1 + (seed * 37) % 255, static_cast<uint8_t>(seed)));
        image.sections.push_back(records);
    }
    return image;
}

// The four writes before the header, which makes the header write 4 and the first START record
// write 5. The last one is the single byte 0x38, which is 56, the size of the header.
const std::string kPreamble[] = {":UP:EXEC\r\n", "\x16", "KXUPDATE\r\n", "8"};

}  // namespace

TEST(UpdateTransfer, StartRecordThenBlocksOfSixtyFour) {
    CScriptLink link;
    CRecordedProgress progress;
    const UpdateImage image = Image(kRomMain, {1 + 64});
    EXPECT_EQ(TransferUpdateImage(image, link, progress), kUpdCompleted);

    // The wire: the preamble, the header, the START record alone, 64 records in one write, END.
    ASSERT_EQ(link.m_writes.size(), 4u + 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(link.m_writes[i], kPreamble[i]);
    EXPECT_EQ(link.m_writes[4], image.header);
    EXPECT_EQ(link.m_writes[5], image.sections[0][0]);
    std::string block;
    // Starts at 1 because record 0 has already gone out alone as the START record.
    for (int i = 1; i <= 64; ++i) block += image.sections[0][i];
    EXPECT_EQ(link.m_writes[6], block);
    EXPECT_LE(block.size(), kUpdateBufferSize);
    EXPECT_EQ(link.m_writes[7], std::string(1, '\0'));

    // The START record is not counted: 65 records in the section, but 64 reported.
    EXPECT_EQ(progress.counts, std::vector<int>{64});
    // The completed text is the return value and is not shown by the transfer itself. RunUpdateJob
    // adds it to the list.
    EXPECT_EQ(progress.texts, (std::vector<int>{kUpdHeaderSending, kUpdStartRecordSending}));
    EXPECT_TRUE(link.m_logger.Finished());
    EXPECT_EQ(link.m_logger.Header(), image.header);
    EXPECT_EQ(link.m_logger.Sections(), image.sections);
    // One for the START record and one for the block. Neither the header nor the END byte adds to
    // this number.
    EXPECT_EQ(link.m_logger.Acknowledgements(), 2);
}

TEST(UpdateTransfer, ShortSectionsGoOutWithTheirEnd) {
    CScriptLink link;
    CRecordedProgress progress;
    // SUB: two sections, each with its START record and its END byte; 1 + 10 records go in one write.
    const UpdateImage image = Image(kRomSub, {1 + 10, 1 + 130});
    EXPECT_EQ(TransferUpdateImage(image, link, progress), kUpdCompleted);
    std::string ten;
    for (int i = 1; i <= 10; ++i) ten += image.sections[0][i];
    EXPECT_EQ(link.m_writes[5], image.sections[0][0]);
    EXPECT_EQ(link.m_writes[6], ten);
    EXPECT_EQ(link.m_writes[7], std::string(1, '\0'));
    EXPECT_EQ(link.m_writes[8], image.sections[1][0]);
    // Five writes up to the header, then START, ten records and END, then START, 64, 64, 2 and
    // END: 5 + 3 + 5 = 13.
    ASSERT_EQ(link.m_writes.size(), 13u);  // 64, 64, then the last 2 with the END
    EXPECT_EQ(link.m_writes[12], std::string(1, '\0'));
    // Counts are reported after full blocks only and start again with each section. The ten
    // records of section 1 and the last two of section 2 therefore leave no entry, and the second
    // section begins at 64, not 74.
    EXPECT_EQ(progress.counts, (std::vector<int>{64, 128}));
    EXPECT_EQ(link.m_logger.Sections(), image.sections);
    EXPECT_TRUE(link.m_logger.Finished());
}

TEST(UpdateTransfer, EveryFailureEndsWithItsText) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and can change
        // only the link they are given.
        void (*setUp)(CScriptLink&);
        int result;
        std::size_t writesBefore;  // writes that went out before it ended
    } cases[] = {
        {"wrong synchronisation answer",
         [](CScriptLink& l) {
             // A fresh Faults with one field set leaves all other answers as they should be, so
             // the failure has a single cause.
             CSimFirmwareUpdate::Faults f;
             f.syncAnswer = 0x15;
             l.m_logger.SetFaults(f);
         },
         kUpdConnectionFailed,
         2},
        {"handshake not echoed",
         [](CScriptLink& l) {
             // The wrong echo is as long as the right one, so the read itself succeeds and only
             // the comparison can fail.
             CSimFirmwareUpdate::Faults f;
             f.handshakeEcho = "KXUPDATX\r\n";
             l.m_logger.SetFaults(f);
         },
         kUpdHandshakeFailed,
         3},
        {"header size not echoed",
         [](CScriptLink& l) {
             // One more than the 0x38 that was sent.
             CSimFirmwareUpdate::Faults f;
             f.headerSizeEcho = 0x39;
             l.m_logger.SetFaults(f);
         },
         kUpdHeaderSizeFailed,
         4},
        {"header refused",
         [](CScriptLink& l) {
             CSimFirmwareUpdate::Faults f;
             f.headerAnswer = 'N';
             l.m_logger.SetFaults(f);
         },
         kUpdHeaderFailed,
         5},
        {"START record refused",
         [](CScriptLink& l) {
             // Acknowledgements are counted from 0, and number 0 answers the START record: four
             // writes, the header and START make six.
             CSimFirmwareUpdate::Faults f;
             f.nakAtAck = 0;
             l.m_logger.SetFaults(f);
         },
         kUpdConnectionError,
         6},
        {"block refused",
         [](CScriptLink& l) {
             // Number 1 answers the first block of 64. The six records behind it and the END must
             // stay unsent.
             CSimFirmwareUpdate::Faults f;
             f.nakAtAck = 1;
             l.m_logger.SetFaults(f);
         },
         kUpdConnectionError,
         7},
        {"write fails", [](CScriptLink& l) { l.m_failWriteAt = 6; }, kUpdConnectionError, 6},
        {"no update side: silence after the synchronisation code",
         [](CScriptLink& l) { l.m_script.SetFirmwareUpdate(nullptr); },
         kUpdConnectionError,
         2},
    };
    for (const Case& c : cases) {
        CScriptLink link;
        // Has to run before the transfer, since faults, write limit and detached simulator all act
        // while it is under way.
        c.setUp(link);
        CRecordedProgress progress;
        // Sent in full, this image takes 5 + 4 = 9 writes: START, 64 records, 6 records and END
        // after the header. Every expected count is lower, so each case shows that the transfer
        // stopped early.
        EXPECT_EQ(TransferUpdateImage(Image(kRomMain, {1 + 70}), link, progress), c.result) << c.what;
        EXPECT_EQ(link.m_writes.size(), c.writesBefore) << c.what;
        EXPECT_FALSE(link.m_logger.Finished()) << c.what;
    }
}

namespace {

// The program's links over the simulated logger's in-memory transports.
class CMemoryLinks : public IUpdateLinkMaker {
public:
    // Keeps a reference, so the logger must outlive this object and the links it makes.
    explicit CMemoryLinks(CMemoryLogger& logger) : m_logger(logger) {}
    // Notes the kind of each link before making it, in the order of the jobs. Every call makes a
    // new link, which the caller owns.
    std::unique_ptr<CDevIo> MakeLink(uint8_t kind) override {
        kinds.push_back(kind);
        return std::make_unique<CDevIo>(kind, m_logger);
    }
    std::vector<uint8_t> kinds;

private:
    CMemoryLogger& m_logger;
};

class UpdateJobTest : public ::testing::Test {
protected:
    UpdateJobTest() {
        m_logger.Script().SetFirmwareUpdate(&m_update);
        m_job.model = kUpdateModelTable[0];
        m_job.address = 0x7F000001;
    }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when its path is returned.
    std::wstring Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = m_folder.File(name);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.wstring();
    }

    UniqueTempFolder m_folder{"kxupdatejob"};
    CMemoryLogger m_logger{SimModel::Kelmar};
    CSimFirmwareUpdate m_update;
    // Must stay below m_logger, which it is built from, because members are initialised in the
    // order they are declared.
    CMemoryLinks m_links{m_logger};
    CUpdateFileSource m_files;
    CRecordedProgress m_progress;
    UpdateJob m_job;
};

}  // namespace

// 70 records are START, a block of 64 and 5 more, and the second section is START and one record.
// Only one full block is reported, while the START text comes once per section.
TEST_F(UpdateJobTest, FileToLoggerOverEitherLink) {
    const std::string image =
        UpdateHeader(KelmarLine(kRomSub), 1) + UpdateSection(70) + UpdateSection(2, 255);
    m_job.path = Write("sub1.Kelmar", image);
    for (const bool usb : {false, true}) {
        m_job.usb = usb;
        // The lists only grow, so each pass needs an empty recorder to be compared with the same
        // expectations.
        m_progress = CRecordedProgress();
        EXPECT_EQ(RunUpdateJob(m_job, m_files, m_links, m_progress), kUpdCompleted);
        EXPECT_EQ(m_progress.texts,
                  (std::vector<int>{kUpdFileOpen,
                                    kUpdTargetDetected,
                                    kUpdHeaderSending,
                                    kUpdStartRecordSending,
                                    kUpdStartRecordSending,
                                    kUpdCompleted}));
        EXPECT_EQ(m_progress.counts, std::vector<int>{64});
        EXPECT_TRUE(m_update.Finished());
        // The same simulator serves both passes, so still finding two sections after the second
        // shows that a new session starts empty.
        ASSERT_EQ(m_update.Sections().size(), 2u);
        EXPECT_EQ(m_update.Sections()[0].size(), 70u);
        EXPECT_EQ(m_update.Sections()[1].size(), 2u);
    }
    // One link per job, TCP first, as the loop runs with `usb` false and then true.
    EXPECT_EQ(m_links.kinds, (std::vector<uint8_t>{kLinkTcp, kLinkUsb}));
    EXPECT_EQ(m_update.Sessions(), 2);
}

// Each job ends before a connection is made. In the first case the data bytes 1 to 16 add up to
// 136 while the checksum byte is 1. In the second the section has no END and there is no
// x2.Kelmar, so the plain file source gives up. In the last the file itself loads, but 70000 is
// above the highest port, 65535.
TEST_F(UpdateJobTest, NothingGoesOutForAFileThatDoesNotHold) {
    struct Case {
        const char* what;
        std::string bytes;
        int port;
        int message;
        bool connects;
    } cases[] = {
        {"checksum",
         UpdateHeader(KelmarLine(kRomMain), 1) + UpdateRecord(8, 1).substr(0, 17) + "\x01" + "\0",
         8023,
         kUpdChecksumError,
         false},
        {"no END in its only part",
         UpdateHeader(KelmarLine(kRomMain), 1) + UpdateRecord(8, 1),
         8023,
         kUpdInterrupted,
         false},
        {"header cut short",
         UpdateHeader(KelmarLine(kRomMain), 1).substr(0, 40),
         8023,
         kUpdInputInaccurate,
         false},
        {"port out of range",
         UpdateHeader(KelmarLine(kRomMain), 1) + UpdateSection(1),
         70000,
         kUpdOpenFailed,
         false},
    };
    // The port only has a meaning over TCP, so the last case needs this link.
    m_job.usb = false;
    for (const Case& c : cases) {
        // All cases use one file name, as opening the file for writing drops the content of the
        // case before.
        m_job.path = Write("x1.Kelmar", c.bytes);
        m_job.port = c.port;
        m_progress = CRecordedProgress();
        EXPECT_EQ(RunUpdateJob(m_job, m_files, m_links, m_progress), c.message) << c.what;
        EXPECT_EQ(m_progress.texts.back(), -c.message) << c.what;  // shown as an error text
    }
    // Checked once after the loop, these totals cover all the cases together.
    EXPECT_EQ(m_logger.Pipe().Connections(), 0);
    EXPECT_EQ(m_update.Sessions(), 0);
    EXPECT_TRUE(m_logger.Script().Received().empty());
}
