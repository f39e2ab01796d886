// The high-speed transfer as the program runs it: the simulated logger on loopback TCP, the
// transfer's hidden window and its progress dialog from template 186 on this thread, the worker on
// its own. Also prints the transfer's throughput beside a plain socket copy of the same bytes.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "connections/tests/FastTransRig.h"
#include "connections/tests/Win32Rig.h"
#include "connections/win/DlgFastTrans.h"
#include "connections/win/FastTransResources.h"
#include "connections/win/WindowPorts.h"
#include "devicelink/DevIo.h"
#include "devicelink/LinkTypes.h"
#include "tests/loggersim/LoggerSim.h"
#include "tests/loggersim/SimFastTrans.h"

namespace kx::test {
namespace {

// The texts of this test's host: "#<id>".
std::wstring TextOf(int id) {
    return L"#" + std::to_wstring(id);
}

// Members are destroyed from the bottom up, so the link closes while the simulator it talks to
// still stands. The transfer's commands are attached before the link opens, so the first
// connection already finds them.
struct TcpFastLogger {
    TcpFastLogger() {
        fast.Attach(sim.Script());
        link.OpenIp(CLoggerSim::kLoopback, sim.Port(), 2000);
    }
    CLoggerSim sim;
    CSimFastTrans fast;
    CDevIoEx link{kLinkTcp, nullptr, 0};
};

// The transfer with a real window and a real dialog, both on the test's thread.
struct WinBench {
    // Builds from the outside in: parent window, dialog under it, transfer over the dialog, then
    // the transfer's port and window. A constructor cannot use the ASSERT macros, so the outcome
    // of the dialog's creation is kept in created for the test to assert. A null link will do as
    // long as the transfer is not started.
    explicit WinBench(CDevIoEx* link) : folder(MakeTempFolder("kx_fasttrans_win")) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&init);
        parent = ::CreateWindowExW(0,
                                   L"STATIC",
                                   L"connection",
                                   WS_POPUP,
                                   0,
                                   0,
                                   10,
                                   10,
                                   nullptr,
                                   nullptr,
                                   ::GetModuleHandleW(nullptr),
                                   nullptr);
        dialog = std::make_unique<CDlgFastTrans>([this](int id) { return host.Text(id); });
        created = dialog->Create(parent);
        // Transfer and dialog know each other by plain pointer, while the bench owns both. The 5
        // is the slot, which ends up in the window title "FastTrans-5".
        transfer = std::make_unique<CFastTrans>(host, dialog.get(), link, 5);
        dialog->SetTransfer(transfer.get());
        transfer->AttachPort(std::make_unique<CWin32WindowPort>(*transfer, parent));
        transfer->Create(nullptr);
        transfer->SetTiming(QuickTiming());
    }
    ~WinBench() {
        // The transfer goes first because it holds a plain pointer to the dialog, and the parent
        // window goes last, since DestroyWindow also destroys a window's children.
        transfer.reset();
        dialog.reset();
        ::DestroyWindow(parent);
        // This form of remove_all reports file-system errors instead of throwing, so a file still
        // held open leaves the folder behind and does not end the program from a destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Runs the queue and answers its finish code, or 12345 when the finish or the worker's end did
    // not come within 60 seconds, so a timeout cannot pass for the code 0. This thread has to pump
    // meanwhile, because the windows of the dialog and the transfer belong to it.
    int RunQueue() {
        transfer->Start(folder.wstring(), 0, 0);
        const bool finished =
            PumpUntil([&] { return host.Finished() != 0 && !transfer->IsWorkerRunning(); }, 60000);
        // The dialog's last messages (the queue's end) are posted just before the finish.
        PumpUntil([&] { return dialog->GetItemText(IDC_FAST_STATUS) == TextOf(kTextTransferEnded); }, 5000);
        return finished ? host.FinishCode() : 12345;
    }
    // The list view answers 0 for a hidden column and also for a failed call, so a check for zero
    // widths needs a positive one beside it, as with column 1 below.
    int ColumnWidth(int column) const {
        return ListView_GetColumnWidth(dialog->GetItem(IDC_FAST_LIST), column);
    }

    std::filesystem::path folder;
    HWND parent = nullptr;
    CFastTransTestHost host;
    std::unique_ptr<CDlgFastTrans> dialog;
    std::unique_ptr<CFastTrans> transfer;
    bool created = false;
};

// Files and the memory over TCP, one file through a dropped link, into files identical to what the
// logger served; the dialog's list is the queue and shows every file done.
TEST(FastTransWin32, FilesAndMemoryOverTcp) {
    TcpFastLogger logger;
    const std::string first = PatternBytes(300000, 31);
    const std::string second = PatternBytes(16384, 32);
    logger.fast.AddFile("\\SD1\\A.QZV", first);
    logger.fast.AddFile("\\SD1\\B.QZV", second);
    const uint32_t records = 2001;
    const std::string header = "KX memory\r\nCount=2001\r\n\r\n";
    // 2001 records of 16 bytes make 32016 bytes, which is not a whole number of 16384-byte pieces.
    // The count in the header text and host.recordBytes below have to agree with these numbers.
    logger.fast.SetMemory(header, PatternBytes(records * 16, 33), 16);
    // Lets the first 70000 bytes of an answer out and then closes the connection. A shorter answer
    // stays whole, since substr stops at its end. A.QZV with its 300000 bytes is long enough to be
    // broken in the middle.
    Rule cut = Rule::Edit([](const std::string& answer) { return answer.substr(0, 70000); }, 1);
    cut.closeAfter = true;
    logger.sim.Script().Set(":FILE:TRANS:FASTOUTP 0?", cut);

    WinBench bench(&logger.link);
    ASSERT_TRUE(bench.created);
    bench.host.recordBytes = 16;
    ASSERT_TRUE(bench.transfer->AddFastTransFile(L"\\SD1\\A.QZV", 0, L""));
    ASSERT_TRUE(bench.transfer->AddFastTransFile(L"\\SD1\\B.QZV", 0, L""));
    ASSERT_TRUE(bench.transfer->AddFastTransFile(L"\\RAM", 0, L""));
    bench.dialog->FillFileList();
    EXPECT_EQ(bench.dialog->GetRowCount(), 3);
    EXPECT_EQ(bench.RunQueue(), 0);
    EXPECT_EQ(ReadWholeFile(bench.folder / "A.QZV"), first);
    EXPECT_EQ(ReadWholeFile(bench.folder / "B.QZV"), second);
    EXPECT_EQ(ReadWholeFile(bench.folder / "RAM.QZV"), logger.fast.ExpectedRamFile());
    EXPECT_GE(logger.sim.Connections(), 2);

    stFastTransFile row;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(bench.dialog->GetRow(row, i), 1);
        EXPECT_EQ(row.progress, TextOf(kTextTransferRowDone)) << i;
    }
    // After the loop, row still holds the last row read, i = 2, the memory. The expected text is
    // 12 characters long, so whatever follows it is left open.
    EXPECT_EQ(row.source.substr(0, 12), L"\\RAM\\ Header");
    EXPECT_EQ(bench.dialog->GetItemText(IDC_FAST_REMAINING), L"#1629 00:00:00");
    EXPECT_EQ(bench.dialog->GetItemText(IDC_FAST_COUNTS), L"#1956=3\t#1957=3\t#1958=0");
    EXPECT_EQ(bench.ColumnWidth(4), 0);
    EXPECT_EQ(bench.ColumnWidth(5), 0);
    EXPECT_GT(bench.ColumnWidth(1), 0);
    EXPECT_FALSE(::IsWindowVisible(bench.dialog->GetHandle()));
}

// The dialog's own rules: rows out of range, codes outside the table, Stop while nothing runs, OK.
TEST(FastTransWin32, DialogRowsCodesAndButtons) {
    WinBench bench(nullptr);
    ASSERT_TRUE(bench.created);
    // The transfer's own window: a hidden child of the connection window, "FastTrans-<slot>", id 1234.
    const HWND own = ::FindWindowExW(bench.parent, nullptr, nullptr, L"FastTrans-5");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(own), 1234);
    EXPECT_FALSE(::IsWindowVisible(own));
    EXPECT_EQ(bench.dialog->GetItemText(IDC_FAST_STATUS), L"#2080");
    EXPECT_EQ(bench.dialog->GetItemText(IDC_FAST_STOP), L"#603");
    EXPECT_EQ(bench.dialog->GetItemText(IDOK), TextOf(kTextTransferOkButton));
    stFastTransFile queued;
    queued.no = L"1";
    queued.source = L"\\SD1\\RECORDINGS\\2026-03-04\\LONG NAME OF A RUN.QZV";
    queued.sizeText = L"10 Byte";
    queued.progress = L"0%";
    queued.sizeBytes = L"10";
    bench.dialog->AddRow(queued);
    // A queued row's source shows whole, without another call to size the columns.
    const HWND list = bench.dialog->GetItem(IDC_FAST_LIST);
    EXPECT_GE(bench.ColumnWidth(1), ListView_GetStringWidth(list, queued.source.c_str()));
    stFastTransFile entry;
    entry.no = L"keep";
    // With one row in the list, index 1 is the first out of range: GetRow answers 0 and leaves the
    // caller's entry alone, which the text "keep" makes visible.
    EXPECT_EQ(bench.dialog->GetRow(entry, 1), 0);
    EXPECT_EQ(entry.no, L"keep");

    bench.dialog->PostProgress(0, 37);
    PumpUntil([&] { return bench.dialog->GetItemText(IDC_FAST_STATUS) == L"#2080"; }, 5000);
    ASSERT_EQ(bench.dialog->GetRow(entry, 0), 1);
    EXPECT_EQ(entry.progress, L"37%");
    // 555 is neither a percentage nor a known code: the status text is emptied and the row keeps
    // its 37%. Waiting for the empty text also ensures that the posted message was handled before
    // the row is read.
    bench.dialog->PostProgress(0, 555);
    EXPECT_TRUE(PumpUntil([&] { return bench.dialog->GetItemText(IDC_FAST_STATUS).empty(); }, 5000));
    ASSERT_EQ(bench.dialog->GetRow(entry, 0), 1);
    EXPECT_EQ(entry.progress, L"37%");
    bench.dialog->PostProgress(0, kRowError);
    EXPECT_TRUE(PumpUntil(
        [&] { return bench.dialog->GetItemText(IDC_FAST_STATUS) == TextOf(kTextTransferFailed); }, 5000));
    EXPECT_EQ(bench.ColumnWidth(4), 0);
    EXPECT_EQ(bench.ColumnWidth(5), 0);
    // Row -1 is no row of the list: the 64 has to arrive at the progress bar, which is asked for
    // its position directly.
    bench.dialog->PostProgress(-1, 64);
    EXPECT_TRUE(PumpUntil(
        [&] { return ::SendMessageW(bench.dialog->GetItem(IDC_FAST_PROGRESS), PBM_GETPOS, 0, 0) == 64; },
        5000));

    // Stop does nothing while no transfer runs.
    ::SendMessageW(bench.dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FAST_STOP, BN_CLICKED), 0);
    // SendMessageW to a window of the same thread runs the handler before it returns, so the
    // result can be checked without pumping.
    EXPECT_EQ(bench.dialog->GetRunningState(), 0);
    EXPECT_TRUE(::IsWindowEnabled(bench.dialog->GetItem(IDOK)));
    bench.dialog->Show(true);
    EXPECT_TRUE(::IsWindowVisible(bench.dialog->GetHandle()));
    ::SendMessageW(bench.dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(::IsWindowVisible(bench.dialog->GetHandle()));
}

// Bytes a plain loopback socket moves in 16384-byte reads, as the baseline of the transfer's rate.
double PlainSocketCopyMBps(const std::string& bytes) {
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(CLoggerSim::kLoopback);
    ::bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    ::listen(listener, 1);
    // The address was bound with port 0, so the system has picked a free port; getsockname writes
    // it into local, which the connect below uses.
    int length = sizeof local;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
    std::thread server([&] {
        SOCKET client = ::accept(listener, nullptr, nullptr);
        size_t sent = 0;
        // send may take only part of the bytes, so the loop goes on from sent. The shutdown after
        // it is what makes the reader's recv answer 0 at the end.
        while (sent < bytes.size()) {
            const int n = ::send(client, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SD_SEND);
        ::closesocket(client);
    });
    SOCKET reader = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const auto start = std::chrono::steady_clock::now();
    ::connect(reader, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    std::string received;
    received.reserve(bytes.size());
    std::vector<char> piece(16384);
    for (;;) {
        const int n = ::recv(reader, piece.data(), static_cast<int>(piece.size()), 0);
        if (n <= 0) break;
        received.append(piece.data(), static_cast<size_t>(n));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.join();
    ::closesocket(reader);
    ::closesocket(listener);
    EXPECT_EQ(received.size(), bytes.size());
    // MB here is 10^6 bytes: the 33554432 bytes of the throughput test in 0.1 s would give about
    // 335.5 MB/s.
    return static_cast<double>(bytes.size()) / 1e6 / seconds;
}

// The same bytes through the program's link alone (its reads of 16384 bytes, no protocol, no file).
double LinkCopyMBps(CLoggerSim& sim, CDevIoEx& link, const std::string& bytes) {
    std::thread pusher([&] { sim.Push(bytes); });
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> piece(16384);
    size_t received = 0;
    while (received < bytes.size()) {
        // Asks for no more than what is left, so the last read does not wait for bytes that are
        // not coming. 33554432 bytes are exactly 2048 pieces of 16384.
        uint32_t count = static_cast<uint32_t>(std::min<size_t>(piece.size(), bytes.size() - received));
        if (link.ReadBinary(piece.data(), count, 10000, 0) != 0) break;
        received += count;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pusher.join();
    EXPECT_EQ(received, bytes.size());
    return static_cast<double>(bytes.size()) / 1e6 / seconds;
}

// Prints the figures; no timing is asserted (machines and load differ).
TEST(FastTransWin32, ThroughputBesideAPlainSocketCopy) {
    TcpFastLogger logger;
    const std::string bytes = PatternBytes(32u << 20, 41);
    logger.fast.AddFile("\\SD1\\BIG.QZV", bytes);
    WinBench bench(&logger.link);
    ASSERT_TRUE(bench.transfer->AddFastTransFile(L"\\SD1\\BIG.QZV", 0, L""));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(bench.RunQueue(), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Compared as a bool, so that a mismatch does not make gtest print two strings of 32 MB.
    EXPECT_EQ(ReadWholeFile(bench.folder / "BIG.QZV") == bytes, true);
    const double transfer = static_cast<double>(bytes.size()) / 1e6 / seconds;
    // The link is read directly here, which works because RunQueue waited for the transfer's
    // worker to stop; otherwise two threads would take bytes from one connection.
    const double link = LinkCopyMBps(logger.sim, logger.link, bytes);
    const double plain = PlainSocketCopyMBps(bytes);
    std::printf(
        "[ FIGURE ] high-speed transfer %.1f MB/s, the link's reads alone %.1f MB/s, plain socket copy "
        "%.1f MB/s (transfer %.0f%% of plain), %zu bytes\n",
        transfer,
        link,
        plain,
        100.0 * transfer / plain,
        bytes.size());
}

}  // namespace
}  // namespace kx::test
