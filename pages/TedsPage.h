#pragma once
// The TEDS page of one channel: Get makes the logger take the sensor's TEDS data, Cancel drops it,
// Save writes the channel's TEDS data to a file on one of the logger's drives and Load reads such a
// file back. The files live on the logger; the page only passes their paths.
#include <functional>
#include <string>

#include "pages/PageBase.h"

namespace kx {

const PageTemplate& TedsPageTemplate();

class CDlgTedsMenu : public CDlgCommonMenu {
public:
    CDlgTedsMenu(IPageHost* view, int unit, int channel, int channelFlag, IDialogControls* controls,
                 CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &TedsPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    void FillHeader();
    void UpdateButtons();
    void OnGet();
    void OnCancelTeds();
    void OnBrowseSave();
    void OnBrowseLoad();
    void OnSave();
    void OnLoad();
    void ShowResult(bool success);
    // The channel's flat number; -1 without settings.
    int FlatChannel() const;

    int m_nUnit;
    int m_nChannel;
    int m_nChannelFlag;
    // The one-second waits after Cancel, Save and Load; tests shorten them.
    std::function<void(int ms)> m_pause;
    // Tests put their own file browser here (save 1 or load 2: the chosen path, false when
    // cancelled); none: the view's drive browser of the logger.
    std::function<bool(int mode, std::wstring& path)> m_browse;

private:
    // A TEDS command (30 set, 31 reset, 32 save, 33 load) for the channel; false when not sent
    // or refused.
    bool Send(int commandId, const std::wstring& path);
    int TedsFlag() const;
    void AfterFileCommand(bool sent);
    bool Browse(int mode, std::wstring& path);
};

}  // namespace kx
