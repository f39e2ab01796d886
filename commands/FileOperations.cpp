// The logger's file system, copies of logger files to PC files, the high-speed transfer's reads and
// the interface settings.
#include <algorithm>
#include <chrono>
#include <fstream>

#include "commands/SlaveCommand.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/values/NumberText.h"
#include "core/values/TimeText.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"

namespace {

std::wstring WithoutBackslashes(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'\\'), text.end());
    return text;
}

// The PC file of one copy: written block by block, removed again unless the copy completed.
class CPcTargetFile {
public:
    explicit CPcTargetFile(std::wstring path) : m_path(std::move(path)) {}
    ~CPcTargetFile() { Finish(false); }
    bool Create() {
        m_stream.open(kx::ToFsPath(m_path), std::ios::binary | std::ios::trunc | std::ios::out);
        m_created = m_stream.is_open();
        return m_created;
    }
    bool IsOpen() const { return m_stream.is_open(); }
    bool Write(const uint8_t* bytes, size_t count) {
        m_stream.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
        return static_cast<bool>(m_stream);
    }
    // Closes the file and keeps it only after a complete copy.
    void Finish(bool keep) {
        if (m_stream.is_open()) m_stream.close();
        if (m_created && !keep) kx::DeleteOneFile(m_path);
        m_created = false;
    }

private:
    std::wstring m_path;
    std::ofstream m_stream;
    bool m_created = false;
};

// Copy rate of a transfer: bytes per second since the start.
class CRateClock {
public:
    CRateClock() : m_start(std::chrono::steady_clock::now()) {}
    std::wstring RateText(int64_t bytes) const {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        const uint64_t rate = seconds > 0.0 ? static_cast<uint64_t>(static_cast<double>(bytes) / seconds) : 0;
        return FormatUnitSize(rate) + L" / s";
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

// Range fields are sent unsigned: a logger file reaches at most 4 GiB - 1 bytes.
constexpr int64_t kMaxCopyBytes = 0xFFFFFFFFLL;

}  // namespace

// ---- folders and files

int CSlaveCommand::ChangeDirectory(const std::wstring& path) {
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.index2 = -1;
    inp.str1 = path;
    if (FunctionCall(kx::kCmdFileCd, &inp, &o, 0) == 0) return 0;
    const std::wstring asked = WithoutBackslashes(path);
    if (asked == L"." || asked == L"..") return 1;
    return asked == WithoutBackslashes(o.str1) ? 1 : 0;
}

int CSlaveCommand::GetMemoryRoot() {
    return ChangeDirectory(L"\\MEM\\");
}

int CSlaveCommand::MakeDirectory(const std::wstring& path) {
    stFunctionParam inp;
    inp.form = 2;
    inp.str1 = path;
    return SetNoChannel(kx::kCmdFileMd, inp);
}

int CSlaveCommand::RemoveDirectory(const std::wstring& path) {
    stFunctionParam inp;
    inp.form = 2;
    inp.str1 = path;
    return SetNoChannel(kx::kCmdFileRd, inp);
}

int CSlaveCommand::RemoveFile(const std::wstring& path) {
    stFunctionParam inp;
    inp.form = 2;
    inp.str1 = path;
    return SetNoChannel(kx::kCmdFileRm, inp);
}

int CSlaveCommand::DeleteRecursive(const stFileListEntry* entry, IProgressBar* bar) {
    if (!entry) return 0;
    if (entry->kind == 3) return 1;
    const std::wstring name = kx::LinkWide(entry->name);  // the logger's bytes, in the wire's code page
    if (entry->kind == 1) return RemoveFile(name);
    if (bar) bar->SetRange(0, static_cast<int>(entry->children.size()));
    for (size_t i = 0; i < entry->children.size(); ++i) {
        if (bar) bar->SetPos(static_cast<int>(i));
        if (ReadStopped()) return 1;
        if (DeleteRecursive(&entry->children[i], nullptr) == 0) return 0;
    }
    return RemoveDirectory(name);
}

int CSlaveCommand::GetFreeSpace(int64_t& out, const std::wstring& medium) {
    out = 0;
    if (!Settings()) return 0;
    // The space query answers for the current folder: a drive that cannot be entered (no card, no
    // stick) has no space, not the space of the folder before.
    if (ChangeDirectory(medium) == 0) return 0;
    stFunctionParam o;
    if (FunctionCall(kx::kCmdFileSpace, nullptr, &o, 0) == 0) return 0;
    out = kx::ReadInt64(o.str1);
    return 1;
}

int CSlaveCommand::ListFiles(std::wstring* out, const std::wstring& filter) {
    if (!out) return 1;
    stFunctionParam inp;
    inp.form = 2;
    inp.code = 2;  // long form
    if (SetNoChannel(kx::kCmdFileListForm, inp) == 0) return 0;
    if (!filter.empty()) {
        stFunctionParam f;
        f.form = 2;
        f.str1 = filter;
        if (SetNoChannel(kx::kCmdFileListFilt, f) == 0) return 0;
    }
    stFunctionParam o;
    if (FunctionCall(kx::kCmdFileList, nullptr, &o, 0) == 0) return 0;
    *out = o.str1;
    return 1;
}

int CSlaveCommand::ChangeDirectoryEx(const std::wstring& path, std::wstring* listing,
                                     const std::wstring& filter) {
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.index2 = -1;
    inp.str1 = path;
    if (FunctionCall(kx::kCmdFileCd, &inp, &o, 0) == 0) return 0;
    if (path != L"\\" && path != o.str1) return 0;
    return ListFiles(listing, filter);
}

// ---- copies of logger files

void CSlaveCommand::Trace(const std::wstring& text) {
    if (view) view->AddDebugLog(text);
}

int CSlaveCommand::SelectAndOpenFile(const std::wstring& path, int threadFlag, bool trace) {
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.index2 = -1;
    inp.str1 = path;
    if (trace) Trace(L"SEND FILE_TRANS_SOUR \n");
    if (FunctionCall(kx::kCmdFileTransSour, &inp, &o, threadFlag) == 0) {
        if (trace) Trace(L"goto EXIT; FunctionCall(FILE_TRANS_SOUR, &Inp, &Out, isThread) == FALSE \n");
        return 0;
    }
    if (o.str1 != path) {
        if (trace)
            Trace(L"goto EXIT; Inp.str1 != Out.str1 Inp.str1 = " + path + L", Out.str1 = " + o.str1 + L" \n");
        return 0;
    }
    uint8_t answer[3] = {0, 0, 0};
    stFunctionParam open;
    open.binKind = 2;
    open.binLength = 3;
    open.packetSize = 3;
    stFunctionParam openOut;
    openOut.SetBinBuffer(answer, sizeof answer);
    if (trace) Trace(L"SEND FILE_TRANS_OPEN \n");
    if (FunctionCall(kx::kCmdFileTransOpen, &open, &openOut, threadFlag) == 0) {
        if (trace) Trace(L"goto EXIT; FunctionCall(FILE_TRANS_OPEN, &Inp, &Out, isThread) == FALSE\n");
        return 0;
    }
    return (answer[2] & 1) == 0 ? 1 : 0;
}

int CSlaveCommand::CloseFileTransfer(bool trace) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        uint8_t answer[3] = {0, 0, 0};
        stFunctionParam inp;
        inp.binKind = 2;
        inp.binLength = 2;
        inp.packetSize = 2;
        stFunctionParam o;
        o.SetBinBuffer(answer, 2);
        if (trace) Trace(L"SEND FILE_TRANS_CLOSE \n");
        if (FunctionCall(kx::kCmdFileTransClose, &inp, &o, 0) != 0) return (answer[1] & 1) == 0 ? 1 : 0;
        if (trace) Trace(L"goto CLOSE; FunctionCall(FILE_TRANS_CLOSE, &Inp, &Out) == FALSE \n");
    }
    if (trace) Trace(L"goto EXIT; FunctionCall(FILE_TRANS_CLOSE, &Inp, &Out) == FALSE \n");
    return 0;
}

int CSlaveCommand::TransferFileToPc(const std::wstring& loggerPath, const std::wstring& pcPath,
                                    IProgressBar* bar, IRateLabel* rate) {
    if (loggerPath.empty() || !Settings()) return 0;
    PauseFreeRun();
    int result = 0;
    if (SelectAndOpenFile(loggerPath, 1, false) == 1) {
        CPcTargetFile target(pcPath);
        int64_t size = -1;
        int64_t done = 0;
        bool complete = false;
        stFunctionParam sizeOut;
        if (FunctionCall(kx::kCmdFileTransSize, nullptr, &sizeOut, 1) != 0)
            size = kx::ReadInt64(sizeOut.str1);
        CDeviceCommand* dispatcher = Dispatcher();
        const int blockSize = dispatcher && dispatcher->Link()
                                  ? std::max(dispatcher->Link()->Timeouts().TransferBlockSize, 1)
                                  : 65536;
        if (size > kMaxCopyBytes) {
            WriteLinkLog(
                L"TransferFileToPc: the logger file is larger than a transfer can address; not copied");
            size = -1;
        }
        std::vector<uint8_t> buffer;
        if (size >= 0 && target.Create()) {
            buffer.resize(static_cast<size_t>(blockSize));
            if (bar) {
                bar->SetRange(0, 100);
                bar->SetPos(0);
            }
            CRateClock clock;
            int shown = 0;
            complete = true;
            while (done < size) {
                const int block = static_cast<int>(std::min<int64_t>(blockSize, size - done));
                stFunctionParam range;
                range.form = 2;
                range.rangeFirst = static_cast<int32_t>(static_cast<uint32_t>(done + 1));
                range.rangeLast = static_cast<int32_t>(static_cast<uint32_t>(done + block));
                stFunctionParam o;
                stFunctionParam req;
                req.binLength = block;
                req.packetSize = block;
                o.SetBinBuffer(buffer.data(), static_cast<uint32_t>(block));
                if (FunctionCall(kx::kCmdFileTransOutpSet, &range, nullptr, 1) == 0 ||
                    FunctionCall(kx::kCmdFileTransOutpHead, &req, &o, 1) == 0 ||
                    FunctionCall(kx::kCmdFileTransOutpData, &req, &o, 1) == 0 || o.binLength <= 0 ||
                    o.binLength > block || !target.Write(buffer.data(), static_cast<size_t>(o.binLength))) {
                    complete = false;
                    break;
                }
                done += o.binLength;
                if (bar) {
                    const int percent = static_cast<int>(done * 100 / (size > 0 ? size : 1));
                    if (percent != shown) bar->SetPos(shown = percent);
                    if (rate) rate->SetText(clock.RateText(done));
                }
                if (ReadStopped()) {
                    // A cancelled (or stopped) copy is no copy: its PC file goes.
                    if (rate) rate->SetText(L"");
                    complete = false;
                    break;
                }
            }
        }
        if (bar) bar->SetPos(static_cast<int>(size > 0 ? size - done : 0));
        if (rate) rate->SetText(L"");
        const int closed = CloseFileTransfer(false);
        result = complete && closed == 1 && done == size ? 1 : 0;
        target.Finish(result == 1);
    }
    if (owner) owner->FreerunThreadStop();
    RestartFreeRun();
    return result;
}

int CSlaveCommand::OpenFileTransfer(const std::wstring& loggerPath, int threadFlag) {
    Trace(L"OPEN: In \n");
    Trace(L"OPEN Start retrycount =" + kx::DecimalText(m_retryCount) + L"\n");
    return SelectAndOpenFile(loggerPath, threadFlag, true);
}

int CSlaveCommand::ReadFileTransferSize(int64_t& size, int threadFlag) {
    Trace(L"SEND FILE_TRANS_SIZE \n");
    stFunctionParam sizeOut;
    if (FunctionCall(kx::kCmdFileTransSize, nullptr, &sizeOut, threadFlag) == 0) {
        Trace(L"goto EXIT; FunctionCall(FILE_TRANS_SIZE, NULL, &Out, isThread) == FALSE \n");
        return 0;
    }
    size = kx::ReadInt64(sizeOut.str1);
    return 1;
}

int CSlaveCommand::ReadFileTransferBlocks(int64_t size, int64_t& done, std::vector<uint8_t>& buffer,
                                          const std::function<bool(const uint8_t*, size_t)>& write,
                                          IProgressBar* bar, int threadFlag) {
    const int blockSize = static_cast<int>(buffer.size());
    if (blockSize <= 0) return -1;
    while (done < size) {
        const int block = static_cast<int>(std::min<int64_t>(blockSize, size - done));
        stFunctionParam rangeInp;
        rangeInp.form = 2;
        rangeInp.rangeFirst = static_cast<int32_t>(static_cast<uint32_t>(done + 1));
        rangeInp.rangeLast = static_cast<int32_t>(static_cast<uint32_t>(done + block));
        stFunctionParam req;
        req.binLength = block;
        req.packetSize = block;
        stFunctionParam o;
        o.SetBinBuffer(buffer.data(), static_cast<uint32_t>(block));
        if (FunctionCall(kx::kCmdFileTransOutpSet, &rangeInp, nullptr, threadFlag) == 0) {
            Trace(
                L"(count < 100) goto CLOSE; FunctionCall(FILE_TRANS_OUTP_SET, &Inp, &Out, isThread) == FALSE "
                L"\n");
            return 0;
        }
        if (FunctionCall(kx::kCmdFileTransOutpHead, &req, &o, threadFlag) == 0) {
            Trace(L"goto CLOSE; FunctionCall(FILE_TRANS_OUTP_HEAD, &Inp, &Out, isThread) == FALSE \n");
            return 0;
        }
        if (FunctionCall(kx::kCmdFileTransOutpData, &req, &o, threadFlag) == 0 || o.binLength <= 0 ||
            o.binLength > block) {
            Trace(L"goto CLOSE; FunctionCall(FILE_TRANS_OUTP_DATA, &Inp, &Out, isThread) == FALSE \n");
            return 0;
        }
        // The PC side failing is no link fault: asking the logger again would not help.
        if (!write(buffer.data(), static_cast<size_t>(o.binLength))) return -1;
        done += o.binLength;
        if (bar) bar->SetPos(static_cast<int>(std::min<int64_t>(done, INT32_MAX)));
    }
    return 1;
}

int CSlaveCommand::CopyFileToPcWithRetry(const std::wstring& loggerPath, const std::wstring& pcPath,
                                         int threadFlag) {
    if (loggerPath.empty() || !Settings()) return 0;
    const bool paused = threadFlag == 0;
    std::unique_ptr<IProgressWindow> progress;
    if (paused) {
        PauseFreeRun();
        if (view) progress = view->ShowProgressBar(GetText(1911));
    }
    IProgressBar* bar = progress ? progress->Bar() : nullptr;
    CPcTargetFile target(pcPath);
    auto write = [&target](const uint8_t* bytes, size_t count) { return target.Write(bytes, count); };
    int result = 0;
    int64_t size = -1;
    int64_t done = 0;
    int range = 100;
    bool created = false;
    std::vector<uint8_t> buffer;
    CDeviceCommand* dispatcher = Dispatcher();
    for (m_retryCount = 0; m_retryCount < 11; ++m_retryCount) {
        bool failed = OpenFileTransfer(loggerPath, threadFlag) == 0;
        if (!failed) failed = ReadFileTransferSize(size, threadFlag) == 0;
        if (!failed && !created) {
            if (size > kMaxCopyBytes) {
                WriteLinkLog(
                    L"CopyFileToPcWithRetry: the logger file is larger than a transfer can address; not "
                    L"copied");
                break;
            }
            range = size < 1 ? 100 : static_cast<int>(std::min<int64_t>(size, INT32_MAX));
            if (bar) bar->SetRange(0, range);
            if (!target.Create()) break;
            buffer.assign(kRetryBlockSize, 0);
            created = true;
            done = 0;
        }
        if (!failed) {
            const int blocks = ReadFileTransferBlocks(size, done, buffer, write, bar, threadFlag);
            if (blocks != 0) {
                result = blocks == 1 && done == size ? 1 : 0;
                break;
            }
        }
        // The logger may have lost the transfer: close, reopen the link and ask again from where it stopped.
        if (m_retryCount < 10 && dispatcher && dispatcher->Link()) {
            dispatcher->Link()->Cleaning();
            dispatcher->Link()->Reconnect(1000);
        }
    }
    if (bar) bar->SetPos(static_cast<int>(range > 0 ? size % range : 0));
    if (CloseFileTransfer(true) == 0) result = 0;
    target.Finish(result == 1);
    progress.reset();
    if (paused) RestartFreeRun();
    return result;
}

// ---- high-speed transfer reads

int CSlaveCommand::OpenTransfer(const std::wstring& path, int& number, int threadFlag) {
    number = 0;
    if (path.empty()) return 0;
    int flag = 0;
    if (path.find(MakeRamPath(-1)) != std::wstring::npos) {
        const int ram = OpenRamTransfer(path, number, flag, threadFlag);
        if (ram == -1) return 0;
        if (ram == 1) return 1;
    }
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.code = flag;
    inp.str1 = path;
    if (FunctionCall(kx::kCmdTransSour, &inp, &o, threadFlag) == 0) return 0;
    if (flag == 0 && o.str2 != path) return 0;
    uint8_t answer[3] = {0, 0, 0};
    stFunctionParam open;
    open.binKind = 2;
    open.binLength = 3;
    open.packetSize = 3;
    stFunctionParam openOut;
    openOut.SetBinBuffer(answer, sizeof answer);
    if (FunctionCall(kx::kCmdTransOpen, &open, &openOut, threadFlag) == 0) return 0;
    number = static_cast<int8_t>(answer[0]);
    return (answer[2] & 1) == 0 ? 1 : 0;
}

int CSlaveCommand::OpenRamTransfer(const std::wstring&, int&, int& flag, int) {
    flag = 1;
    return 0;
}

int CSlaveCommand::ReadTransferHeader(int number, int& length, int threadFlag) {
    length = 0;
    stFunctionParam id;
    id.form = 2;
    id.code = number;
    if (FunctionCall(kx::kCmdTransId, &id, nullptr, threadFlag) == 0) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    if (FunctionCall(kx::kCmdTransOutpHead, &inp, &o, threadFlag) == 0) return 0;
    length = o.binLength;
    return 1;
}

int CSlaveCommand::ReadTransferDataBlock(int length, uint8_t* buffer, int threadFlag) {
    if (!buffer || length <= 0) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.binLength = length;
    o.binLength = length;
    o.SetBinBuffer(buffer, static_cast<uint32_t>(length));
    return FunctionCall(kx::kCmdTransOutpDataData, &inp, &o, threadFlag) != 0 ? 1 : 0;
}

int CSlaveCommand::ReadTransferData(int number, int64_t first, int& count, int recordSize, uint8_t* buffer,
                                    int threadFlag) {
    if (!buffer || recordSize <= 0 || count < 0) return 0;
    if (number != 980) {
        stFunctionParam id;
        id.form = 2;
        id.code = number;
        if (FunctionCall(kx::kCmdTransId, &id, nullptr, threadFlag) == 0) return 0;
    }
    const int perRequest = int64_t{recordSize} * 10000 <= 999999 ? 10000 : 999999 / recordSize;
    int wanted = count;
    int received = 0;
    bool lastHadData = false;
    const size_t capacity = static_cast<size_t>(count) * static_cast<size_t>(recordSize);
    size_t offset = 0;
    while (wanted > 0) {
        const int n = std::min(wanted, perRequest);
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 2;
        inp.rangeFirst = static_cast<int32_t>(first + 1);
        inp.rangeLast = static_cast<int32_t>(first + n);
        int length = 0;
        if (number == 980) {
            o.SetBinBuffer(buffer + offset, static_cast<uint32_t>(capacity - offset));
            if (FunctionCall(kx::kCmdCaptData, &inp, &o, threadFlag) == 0) return 0;
            length = o.binLength;
        } else {
            if (FunctionCall(kx::kCmdTransOutpDataSet, &inp, nullptr, threadFlag) == 0) return 0;
            stFunctionParam head;
            if (FunctionCall(kx::kCmdTransOutpDataHead, &inp, &head, threadFlag) == 0) return 0;
            length = head.binLength;
            if (length > 0) {
                length = AdjustTransferBlockLength(length);
                stFunctionParam body;
                body.binLength = length;
                head.binLength = length;
                head.SetBinBuffer(buffer + offset, static_cast<uint32_t>(capacity - offset));
                if (FunctionCall(kx::kCmdTransOutpDataData, &body, &head, threadFlag) == 0) return 0;
                length = head.binLength;
            }
        }
        if (length <= 0) {
            lastHadData = false;
            break;
        }
        lastHadData = true;
        const int records = length / recordSize;
        first += records;
        received += records;
        wanted -= records;
        offset += static_cast<size_t>(length);
        if (records < n || wanted <= 0) break;
    }
    count = received;
    return lastHadData ? 1 : 0;
}

// ---- interface settings

int CSlaveCommand::GetInterfaceSettings() {
    stDeviceSetting* r = Record();
    if (!r || !Dispatcher()) return 0;
    Inp = stFunctionParam();
    Out = stFunctionParam();
    Inp.form = 3;
    if (FunctionCall(kx::kCmdIfGroup, &Inp, &Out, 0) == 0) return 0;
    return ApplyInterfaceSettingsReply(Out.str2);
}

int CSlaveCommand::ApplyInterfaceSettingsReply(std::wstring rest) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    StripCommandPath(rest);
    stDeviceConnection& c = r->connection;
    while (!rest.empty()) {
        std::wstring field;
        TakeSemicolonField(rest, field);
        // Keywords are looked for in the field's header only: a host name such as "VIDEO-IP" is a value.
        const std::wstring head = field.substr(0, field.find(L' '));
        auto has = [&](const wchar_t* key) { return head.find(key) != std::wstring::npos; };
        std::wstring value = field;
        StripReplyHeader(value);
        if (has(L"ID")) {
            c.groupId = kx::ReadInt(value);
        } else if (has(L"IP")) {
            ParseIpv4ReplyDns(value, c.ipAddress);
        } else if (has(L"SUBN")) {
            ParseIpv4ReplyDns(value, c.subnetMask);
        } else if (has(L"PORT")) {
            c.port = kx::ReadInt(value);
        } else if (has(L"GATEW")) {
            ParseIpv4ReplyDns(value, c.gateway);
        } else if (has(L"DNS")) {
            ParseIpv4ReplyDns(value, c.dns);
        } else if (has(L"KEEPA")) {
            c.keepAlive = ParseKeepAliveReply(value);
        } else if (has(L"DHCP")) {
            c.dhcp = ParseOnOffValue(value);
        } else if (has(L"NAME")) {
            StripQuotes(value);
            Settings()->SetInterfaceName(value);
        } else if (has(L"MAC")) {
            StripQuotes(value);
            Settings()->SetMacAddress(value);
        }
    }
    return 1;
}
