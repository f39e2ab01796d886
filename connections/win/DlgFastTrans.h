// The progress dialog of one logger's high-speed transfer (template 186): the queued files with
// their progress, status, times, counts and a progress bar; Stop, OK and Open. Modeless and made
// hidden with the transfer. Calls from other threads are carried over to the dialog's own thread
// by posting, so only that thread touches the controls.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "connections/FastTrans.h"
#include "platform/win/Dialog.h"

class CDlgFastTrans : public kx::CDialogObject, public kx::IFastTransDialog {
public:
    // texts: UI text by id.
    explicit CDlgFastTrans(std::function<std::wstring(int)> texts);
    ~CDlgFastTrans() override;

    // Creates the dialog hidden, owned by the connection window.
    bool Create(HWND owner);
    // The transfer it shows (set once both exist).
    void SetTransfer(CFastTrans* transfer) override { m_transfer = transfer; }

    int InitList();
    void FillFileList();
    int AddRowNow(const stFastTransFile& row);
    int GetRow(stFastTransFile& entry, int row) const;
    void SetCellNow(int row, int column, const std::wstring& text);
    void SetRunningState(int state);
    void OnProgress(int row, int code);
    void OnStop();
    void OnOK();
    void OnOpen();
    int GetRowCount() const { return m_rowCount; }
    int GetRunningState() const { return m_runningState; }

    // ---- kx::IFastTransDialog (any thread)
    bool ResetList() override;
    void AddRow(const stFastTransFile& row) override;
    void SetCell(int row, int column, const std::wstring& text) override;
    void PostProgress(int row, int code) override;
    void SetFolderText(const std::wstring& text) override;
    void ResetButtons() override;
    void Show(bool show) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // Runs call on the dialog's thread: at once there, else posted.
    void OnDialogThread(std::function<void()> call);
    std::wstring Text(int id) const { return m_texts ? m_texts(id) : std::wstring(); }

    std::function<std::wstring(int)> m_texts;
    CFastTrans* m_transfer = nullptr;
    DWORD m_threadId = 0;
    int m_columnCount = 6;
    int m_rowCount = 0;
    int m_runningState = 1;
    std::wstring m_queuedText;
    std::wstring m_doneText;
    std::wstring m_leftText;
    std::wstring m_elapsedText;
    std::wstring m_resetText;
};

namespace kx {
// The program's maker of transfer dialogs (ConnectionEnvironment::makeFastTransDialog).
std::unique_ptr<IFastTransDialog> MakeFastTransDialog(void* ownerWindow,
                                                      std::function<std::wstring(int)> texts);
}  // namespace kx
