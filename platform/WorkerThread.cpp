#include "platform/WorkerThread.h"

#include <chrono>

#ifdef _WIN32
#include <windows.h>

#include "platform/Text.h"
#else
#include <pthread.h>
#endif

namespace kx {

#ifdef _WIN32
namespace {

// Looked up at run time: the calls exist only from Windows 10 1607.
using SetDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);
using GetDescriptionFn = HRESULT(WINAPI*)(HANDLE, PWSTR*);

FARPROC KernelProc(const char* name) {
    for (const wchar_t* module : {L"kernel32.dll", L"kernelbase.dll"}) {
        if (HMODULE h = ::GetModuleHandleW(module)) {
            if (FARPROC p = ::GetProcAddress(h, name)) return p;
        }
    }
    return nullptr;
}

}  // namespace

void SetCurrentThreadName(const std::string& name) noexcept {
    const auto set =
        reinterpret_cast<SetDescriptionFn>(reinterpret_cast<void (*)()>(KernelProc("SetThreadDescription")));
    if (!set) return;
    try {
        set(::GetCurrentThread(), AsciiToWide(name).c_str());
    } catch (...) {  // out of memory: the thread stays unnamed
    }
}

std::string GetCurrentThreadName() {
    const auto get =
        reinterpret_cast<GetDescriptionFn>(reinterpret_cast<void (*)()>(KernelProc("GetThreadDescription")));
    PWSTR text = nullptr;
    if (!get || FAILED(get(::GetCurrentThread(), &text)) || !text) return std::string();
    std::string name = WideToAscii(text);
    ::LocalFree(text);
    return name;
}
#else
void SetCurrentThreadName(const std::string& name) noexcept {
    char shortName[16] = {};  // the kernel keeps 15 characters
    name.copy(shortName, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}

std::string GetCurrentThreadName() {
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return std::string();
    return name;
}
#endif

CWorkerThread::~CWorkerThread() {
    if (m_thread.joinable()) {
        State running = State::Running;
        m_state.compare_exchange_strong(running, State::StopRequested);
        m_thread.join();
    }
}

bool CWorkerThread::Start(Body body, std::string name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable()) {
        if (!m_finished.load(std::memory_order_acquire)) return false;
        m_thread.join();
    }
    {
        std::lock_guard<std::mutex> failureLock(m_failureMutex);
        m_failure = nullptr;
    }
    m_finished.store(false, std::memory_order_release);
    m_state.store(State::Running, std::memory_order_release);
    m_thread = std::thread([this, body = std::move(body), name = std::move(name)]() { Run(body, name); });
    return true;
}

void CWorkerThread::Run(const Body& body, const std::string& name) noexcept {
    if (!name.empty()) SetCurrentThreadName(name);
    try {
        body(*this);
    } catch (...) {
        std::lock_guard<std::mutex> lock(m_failureMutex);
        m_failure = std::current_exception();
    }
    m_state.store(State::Stopped, std::memory_order_release);
    m_finished.store(true, std::memory_order_release);
}

bool CWorkerThread::IsRunning() const {
    return !m_finished.load(std::memory_order_acquire);
}

bool CWorkerThread::Stop(int pollCount, int pollIntervalMs) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable()) return true;
    State running = State::Running;
    m_state.compare_exchange_strong(running, State::StopRequested);
    for (int i = 0; i <= pollCount; ++i) {
        if (m_finished.load(std::memory_order_acquire)) {
            m_thread.join();
            return true;
        }
        if (i < pollCount) std::this_thread::sleep_for(std::chrono::milliseconds(pollIntervalMs));
    }
    return false;
}

void CWorkerThread::Join() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable()) m_thread.join();
}

bool CWorkerThread::HasFailed() const {
    return GetFailure() != nullptr;
}

std::exception_ptr CWorkerThread::GetFailure() const {
    std::lock_guard<std::mutex> lock(m_failureMutex);
    return m_failure;
}

std::string CWorkerThread::GetFailureText() const {
    const std::exception_ptr failure = GetFailure();
    if (!failure) return std::string();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace kx
