#pragma once
// The firmware-update dialog: pick the model and the update file, USB or TCP/IP, and start; a worker
// loads and checks the whole image, then sends it, and reports each step in the Status box.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "brantel/UpdateTransfer.h"
#include "platform/WorkerThread.h"
#include "platform/win/Dialog.h"

class CKXUpdateDlg : public kx::CDialogObject {
public:
    // `language`: the opener's language column (1 English, 2 Japanese).
    explicit CKXUpdateDlg(int language);
    ~CKXUpdateDlg() override;

    void SelectModel(int index);
    void OnBrowse();
    void OnStart();
    // The worker's body: everything between Start and the end of the transfer.
    void UpdateWorker(kx::CWorkerThread& worker);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    enum class StatusKind { Text, ErrorText, ReplaceLast };
    struct StatusEntry {
        StatusKind kind;
        std::wstring text;
    };
    // Worker side: queue a text and tell the dialog.
    void QueueStatus(StatusKind kind, std::wstring text);
    // Asks the dialog's thread for part `part`; true to look again.
    bool AskForDisk(const kx::CWorkerThread& worker, int part);
    // Dialog side.
    void ShowQueuedStatus();
    void OnDiskPrompt(int part);
    void FreezeControls(bool running);
    void EnableAddress(bool enabled);
    std::wstring Text(int messageId) const;

    const int m_language;
    bool m_usb = true;
    uint32_t m_address = 0;
    int m_port = 0;
    std::wstring m_path;
    std::wstring m_fileName;
    int m_modelIndex = 0;
    kx::UpdateModel m_model{};
    kx::UpdateJob m_job;      // the worker's own copy, made at Start
    HWND m_window = nullptr;  // where the worker posts, set at Start

    std::mutex m_statusLock;
    std::deque<StatusEntry> m_status;
    bool m_counterShown = false;  // the Status box ends with the record counter (dialog thread)

    static constexpr int kNoAnswer = -1;
    std::mutex m_diskLock;
    std::condition_variable m_diskAnswered;
    int m_diskAnswer = kNoAnswer;

    kx::CWorkerThread m_worker;  // last: it ends before the members it uses
};
