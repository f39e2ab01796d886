// Fifty loggers on loopback TCP streaming at once: every record sent arrives once and in order, no
// record is counted lost; the figures of the run are printed for the report.
// clang-format off
#include <winsock2.h>  // before the windows.h of the headers below
// clang-format on
#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "connections/tests/Win32Rig.h"
#include "settings/SettingParam.h"
#include "tests/loggersim/LoggerSim.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

constexpr int kLoggers = 50;

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
// High 1 and low 0 give 4294967296 units, about 429.5 s.
uint64_t FileTimeUnits(const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// CPU time (100 ns units) a thread has used so far.
uint64_t ThreadCpu(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    return FileTimeUnits(kernel) + FileTimeUnits(user);
}

uint64_t ProcessCpu() {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    return FileTimeUnits(kernel) + FileTimeUnits(user);
}

TEST(FiftyLoggers, EveryRecordArrivesOnceAndInOrder) {
    // Made before the rig so that they are destroyed after it: the table goes before the loggers
    // it is connected to.
    std::vector<std::unique_ptr<CLoggerSim>> sims;
    for (int i = 0; i < kLoggers; ++i) sims.push_back(std::make_unique<CLoggerSim>(SimModel::Kelmar));
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    std::vector<CRecordingStore*> stores(kLoggers);
    std::vector<CSlaveTable*> windows(kLoggers);
    for (int i = 0; i < kLoggers; ++i) {
        stLoggerDevice& s = rig.table->GetSlot(i);
        s.IF = kIfLan;
        s.ST = kStRegistered;
        s.request.address = static_cast<int32_t>(CLoggerSim::kLoopback);
        s.request.port = sims[static_cast<size_t>(i)]->Port();
        s.modelId = kModelKelmar;
        ASSERT_EQ(rig.table->Port()->Send(WM_APP_OPEN_SLOT, static_cast<uintptr_t>(i), kModelKelmar), i);
    }
    // Each window's first read makes its store, and the view starts its free run once it is ready.
    for (int i = 0; i < kLoggers; ++i) {
        windows[static_cast<size_t>(i)] = rig.WaitReady(i, 300000);  // fifty first reads on a busy machine
        ASSERT_NE(windows[static_cast<size_t>(i)], nullptr) << i;
        stores[static_cast<size_t>(i)] = Win32TableRig::StoreOf(windows[static_cast<size_t>(i)]);
        ASSERT_NE(stores[static_cast<size_t>(i)], nullptr) << i;
    }
    const int bytes = windows[0]->GetSettingParam()->GetRecord()->recordBytes;
    ASSERT_GE(bytes, 4);
    // The measurement starts only once each logger has been asked for a block at least once, so
    // that all the free runs are polling and their start-up stays out of the CPU figures.
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& sim : sims) {
            const auto lines = sim->Script().Received();
            if (std::find(lines.begin(), lines.end(), ":MEAS:OUTP:ACK?") == lines.end()) return false;
        }
        return true;
    }));

    std::vector<HANDLE> threads;
    // pthread_gethandle gives the thread's own Win32 handle, not a copy, so it is not closed here
    // and holds only while the free-run thread lives. That is why the slots are closed after the
    // last ThreadCpu call.
    for (CSlaveTable* w : windows) threads.push_back(pthread_gethandle(w->FreerunNativeHandle()));
    uint64_t threadCpuBefore = 0;
    for (HANDLE h : threads) threadCpuBefore += ThreadCpu(h);
    const uint64_t processCpuBefore = ProcessCpu();
    const DWORD start = ::GetTickCount();

    // Each logger makes 10 records every 10 ms for the run.
    constexpr DWORD kRunMs = 6000;
    constexpr int kBlock = 10;
    // Written by the feeder without a lock; this thread reads it only after the join.
    std::vector<int> sent(kLoggers, 0);
    std::atomic<bool> feeding{true};
    std::thread feeder([&] {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        while (::GetTickCount() - start < kRunMs) {
            for (int i = 0; i < kLoggers; ++i) {
                // Numbering continues from block to block: a logger's first block holds 0 to 9,
                // the next 10 to 19. At about 600 rounds in 6 s, a logger makes up to roughly 6000
                // records and the fifty together 300000.
                sims[static_cast<size_t>(i)]->Logger()->QueueRecords(
                    NumberedRecords(sent[static_cast<size_t>(i)], kBlock, bytes), kBlock);
                sent[static_cast<size_t>(i)] += kBlock;
            }
            ::Sleep(10);
        }
        feeding = false;
    });
    // The table's windows live on this thread, so it has to keep pumping while the feeder runs
    // instead of blocking in join.
    ASSERT_TRUE(PumpUntil([&] { return !feeding.load(); }, kRunMs + 30000));
    feeder.join();
    // The result is kept and asserted only after the clock and CPU readings. The wait also ends
    // when a store holds too many records; the exact number is checked below.
    const bool delivered = PumpUntil(
        [&] {
            for (int i = 0; i < kLoggers; ++i)
                if (stores[static_cast<size_t>(i)]->Records() < sent[static_cast<size_t>(i)]) return false;
            return true;
        },
        60000);
    const DWORD elapsed = ::GetTickCount() - start;
    uint64_t threadCpu = 0;
    for (HANDLE h : threads) threadCpu += ThreadCpu(h);
    threadCpu -= threadCpuBefore;
    const uint64_t processCpu = ProcessCpu() - processCpuBefore;
    ASSERT_TRUE(delivered);

    int64_t total = 0;
    for (int i = 0; i < kLoggers; ++i) {
        SCOPED_TRACE(i);
        CRecordingStore& store = *stores[static_cast<size_t>(i)];
        std::vector<int> numbers;
        // The count must match exactly and the record at position n must carry the number n, so a
        // lost, repeated or swapped record shows up.
        ASSERT_TRUE(ReadRecordNumbers(store.Bytes(), bytes, numbers));
        ASSERT_EQ(static_cast<int>(numbers.size()), sent[static_cast<size_t>(i)]);
        for (int n = 0; n < sent[static_cast<size_t>(i)]; ++n) ASSERT_EQ(numbers[static_cast<size_t>(n)], n);
        EXPECT_TRUE(store.Dummies().empty());
        EXPECT_EQ(windows[static_cast<size_t>(i)]->GetRunningRecordCounter(), 0);
        total += store.Records();
    }
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const double seconds = elapsed / 1000.0;
    // 1e7 units of 100 ns are one second: 3000000 units in 6 s are 0.3 s of CPU, or 5% of one
    // core. This is the sum over fifty threads, so it can pass 100.
    const double dataPathCore = static_cast<double>(threadCpu) / 1e7 / seconds * 100.0;
    std::printf("[figures] %d loggers, %lld records of %d bytes in %.2f s: %.0f records/s\n",
                kLoggers,
                static_cast<long long>(total),
                bytes,
                seconds,
                total / seconds);
    std::printf(
        "[figures] free-run threads: %.1f%% of one core, %.2f%% of the machine (%lu cores); "
        "whole process with the simulators: %.1f%% of one core\n",
        dataPathCore,
        dataPathCore / info.dwNumberOfProcessors,
        static_cast<unsigned long>(info.dwNumberOfProcessors),
        static_cast<double>(processCpu) / 1e7 / seconds * 100.0);
    // A tenth of the units is microseconds: 3000000 units over 300000 records are 1.00 us each.
    std::printf("[figures] free-run threads: %.2f us of CPU per record\n",
                total > 0 ? static_cast<double>(threadCpu) / 10.0 / static_cast<double>(total) : 0.0);
    for (int i = 0; i < kLoggers; ++i) rig.table->CloseSlot(i);
}

// The floor of the run above: fifty plain Winsock readers, one thread each, doing the same exchange
// with the same simulated loggers (the acknowledge query, the block, the status query after a block
// with records) every 10 ms, and nothing else. Its CPU per record against the free-run threads'.
class CPlainReader {
public:
    // Winsock must already be started. Without a socket the connect is skipped; when the connect
    // fails, the socket is held until the destructor closes it, and Connected answers false in
    // both cases.
    explicit CPlainReader(uint16_t port) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = ::htons(port);
        to.sin_addr.s_addr = ::htonl(CLoggerSim::kLoopback);
        m_connected = m_socket != INVALID_SOCKET &&
                      ::connect(m_socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    }
    ~CPlainReader() {
        if (m_socket != INVALID_SOCKET) ::closesocket(m_socket);
    }
    CPlainReader(const CPlainReader&) = delete;
    CPlainReader& operator=(const CPlainReader&) = delete;
    bool Connected() const { return m_connected; }
    // One exchange; the records of the block (0 for none), -1 when the link failed.
    int Exchange(int recordBytes) {
        static const char kAck[] = ":MEAS:OUTP:ACK?\r\n";
        static const char kStat[] = ":MEAS:OUTP:STAT?\r\n";
        if (!SendAll(kAck, sizeof kAck - 1)) return -1;
        char header[8];
        if (!ReceiveAll(header, sizeof header) || header[0] != '#') return -1;
        // The header is '#', one byte that is skipped, and six digits for the length: "#6000540"
        // gives 540 bytes, ten records of 54. It has no terminating zero, so the digits are copied
        // into a string for atoi.
        const int length = std::atoi(std::string(header + 2, 6).c_str());
        m_block.resize(static_cast<size_t>(length));
        if (length > 0 && !ReceiveAll(m_block.data(), m_block.size())) return -1;
        if (length == 0) return 0;
        if (!SendAll(kStat, sizeof kStat - 1)) return -1;
        // The status line is all the logger sends now: taken in as few reads as it comes in.
        char line[128];
        // Reads until the last byte held is a newline. Taking whatever is there loses nothing only
        // because no other answer is due before the next query. A line that fills the 128 bytes
        // without a newline counts as a failed link.
        for (size_t held = 0; held == 0 || line[held - 1] != '\n';) {
            if (held == sizeof line) return -1;
            const int got = ::recv(m_socket, line + held, static_cast<int>(sizeof line - held), 0);
            if (got <= 0) return -1;
            held += static_cast<size_t>(got);
        }
        return length / recordBytes;
    }

private:
    bool SendAll(const char* bytes, int count) {
        while (count > 0) {
            const int sent = ::send(m_socket, bytes, count, 0);
            if (sent <= 0) return false;
            bytes += sent;
            count -= sent;
        }
        return true;
    }
    // recv answers with whatever has come in, so the loop goes on until count bytes are there. A 0
    // means the logger closed the connection and counts as a failure. The cast fits, since six
    // digits give at most 999999.
    bool ReceiveAll(char* bytes, size_t count) {
        while (count > 0) {
            const int got = ::recv(m_socket, bytes, static_cast<int>(count), 0);
            if (got <= 0) return false;
            bytes += got;
            count -= static_cast<size_t>(got);
        }
        return true;
    }
    SOCKET m_socket = INVALID_SOCKET;
    bool m_connected = false;
    std::string m_block;
};

TEST(FiftyLoggers, PlainWinsockReadersForComparison) {
    WSADATA data;
    ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
    constexpr int kBytes = 54;  // the record size of the run above
    std::vector<std::unique_ptr<CLoggerSim>> sims;
    std::vector<std::unique_ptr<CPlainReader>> readers;
    for (int i = 0; i < kLoggers; ++i) {
        sims.push_back(std::make_unique<CLoggerSim>(SimModel::Kelmar));
        readers.push_back(std::make_unique<CPlainReader>(sims.back()->Port()));
        ASSERT_TRUE(readers.back()->Connected()) << i;
    }
    constexpr DWORD kRunMs = 6000;
    constexpr int kBlock = 10;
    std::vector<int> sent(kLoggers, 0);
    // Made at its final size, because atomics cannot be moved when a vector grows. The reader
    // threads add to it and this thread compares.
    std::vector<std::atomic<int>> received(kLoggers);
    std::atomic<bool> reading{true};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    // i is captured by value, since the loop changes it while the threads are running; the rest is
    // held by reference and must last until the joins.
    for (int i = 0; i < kLoggers; ++i)
        threads.emplace_back([&, i] {
            while (reading.load()) {
                const int records = readers[static_cast<size_t>(i)]->Exchange(kBytes);
                if (records < 0) {
                    failed = true;
                    return;
                }
                received[static_cast<size_t>(i)] += records;
                ::Sleep(10);
            }
        });
    std::vector<HANDLE> handles;
    for (std::thread& t : threads) handles.push_back(pthread_gethandle(t.native_handle()));
    uint64_t cpuBefore = 0;
    for (HANDLE h : handles) cpuBefore += ThreadCpu(h);
    const DWORD start = ::GetTickCount();
    // This thread feeds by itself: the readers have no windows whose messages it would have to
    // pump, and sent is therefore used by one thread only.
    while (::GetTickCount() - start < kRunMs) {
        for (int i = 0; i < kLoggers; ++i) {
            sims[static_cast<size_t>(i)]->Logger()->QueueRecords(
                NumberedRecords(sent[static_cast<size_t>(i)], kBlock, kBytes), kBlock);
            sent[static_cast<size_t>(i)] += kBlock;
        }
        ::Sleep(10);
    }
    const bool delivered = PumpUntil(
        [&] {
            // A failed reader ends the wait at once instead of after 60 s, so delivered can be
            // true then as well; that is why failed is checked on its own below.
            if (failed.load()) return true;
            for (int i = 0; i < kLoggers; ++i)
                if (received[static_cast<size_t>(i)].load() < sent[static_cast<size_t>(i)]) return false;
            return true;
        },
        60000);
    const DWORD elapsed = ::GetTickCount() - start;
    uint64_t cpu = 0;
    // Has to come before the joins, after which the thread handles are no longer valid.
    for (HANDLE h : handles) cpu += ThreadCpu(h);
    cpu -= cpuBefore;
    reading = false;
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(failed.load());
    EXPECT_TRUE(delivered);
    int64_t total = 0;
    for (int i = 0; i < kLoggers; ++i) total += received[static_cast<size_t>(i)].load();
    const double seconds = elapsed / 1000.0;
    std::printf(
        "[figures] plain readers: %lld records in %.2f s, %.1f%% of one core, %.2f us of CPU per record\n",
        static_cast<long long>(total),
        seconds,
        static_cast<double>(cpu) / 1e7 / seconds * 100.0,
        total > 0 ? static_cast<double>(cpu) / 10.0 / static_cast<double>(total) : 0.0);
    // The readers have to close their sockets before WSACleanup.
    readers.clear();
    ::WSACleanup();
}

}  // namespace
