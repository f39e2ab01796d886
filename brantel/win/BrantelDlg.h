#pragma once
// Brantel's main dialog: a logger's interface settings over USB (USB ID, LAN settings, USB drive
// mode), its information, formatting a drive, and the firmware update.
#include <windows.h>

#include <memory>
#include <string>

#include "brantel/FormatPoll.h"
#include "platform/WorkerThread.h"
#include "platform/win/Dialog.h"

class CDevIo;

// The caption-less pop-up shown while a drive is formatted.
class CmdlsDialg : public kx::CDialogObject {
public:
    CmdlsDialg();
};

class CAboutDlg : public kx::CDialogObject {
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
};

class CBrantelDlg : public kx::CDialogObject {
public:
    CBrantelDlg();
    ~CBrantelDlg() override;

    // The first step of every command: the logger with the lowest USB ID that answers.
    bool ConnectUsb();
    void OnReadAll();
    void OnReadLan();
    void OnReadInfo();
    void OnSetUsbId();
    void OnSetLan();
    void OnResetLan();
    void OnFormat();
    void OnSetUsbDrive();
    void OnLanguageChange();
    void OnFirmwareUpdate();

    int LanguageColumn() const { return m_language; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    enum class ReadPart { UsbId, Lan, UsbDrive, Info };
    void ReadRows(ReadPart part);
    // A query through the link: the reply's value, false when the query failed or had none.
    bool QueryValue(const std::wstring& command, std::wstring& value, std::wstring* reply = nullptr);
    bool SendCommandText(const std::wstring& command);
    void CloseLink();
    int ShowMessage(int messageId, UINT type = MB_OK | MB_ICONEXCLAMATION);
    void EnableAddressControls(bool enabled);
    void SetAddressControl(int id, const std::wstring& value);
    void FillDriveCombos();
    void OnFormatDone(kx::FormatPollResult result);
    void OnDestroy();
    void PaintIconic();

    std::unique_ptr<CDevIo> m_link;
    int m_language = 1;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    bool m_busy = false;
    std::unique_ptr<CmdlsDialg> m_formatPopup;
    kx::CWorkerThread m_formatWorker;
};
