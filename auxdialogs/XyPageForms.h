// The X-Y display's pages without their windows: the vernier page (`CDlgVernierMenu`) scaling the X
// and Y axes of the current X-Y pair, and the X-Y settings page (`CDlgXyMenu`,
// `CDlgXyMenuArvex`) with its four pairs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "auxdialogs/ChannelChoices.h"
#include "auxdialogs/DialogForm.h"
#include "core/records/DeviceSetting.h"

namespace kx {

// ---- vernier (template 185) ----
struct VernierAxis {
    double nominal = 0.0;    // the range object's value per division at 100 % (0: no range object)
    int32_t vernier = 1000;  // stored, tenths of a percent
    std::wstring scaleText;  // the channel's scale value with its unit
    std::wstring unitText;   // the channel's unit
};

class CDlgVernierMenu : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kXPercent = 2257, kYPercent = 2267, kXRange = 2734, kYRange = 2737;
    static constexpr int kXPercentSpin = 2708, kYPercentSpin = 2710, kXRangeSpin = 2735, kYRangeSpin = 2738;
    enum { X = 0, Y = 1 };
    // apply: a channel's stored vernier (axis, tenths of a percent), with the windows' redraw;
    // refresh: the X-Y drawing's cursor information restarted.
    CDlgVernierMenu(IDialogControls& controls, DialogServices services, VernierAxis x, VernierAxis y,
                    std::function<void(int axis, int32_t vernier)> apply, std::function<void()> refresh = {});
    void OnInitDialog();
    void ComputeRanges();
    void ShowRanges();
    void ShowPercentages();
    void ShowRangeTexts();
    void ApplyVernier(int32_t vernier, int axis);
    void RefreshXyDrawing();
    // Text changes of the edits (ignored while the form writes them itself).
    void OnPercentChange(int axis);
    void OnRangeChange(int axis);
    // Spin notifications: the position change (-1 the up arrow).
    void OnPercentSpin(int axis, int delta);
    void OnRangeSpin(int axis, int delta);
    // False: a vernier is outside 10 % to 500 % and the page stays open.
    bool OnOK();
    void OnCancelButton();

    int32_t Vernier(int axis) const { return m_vernier[axis]; }
    double ValuePerDivision(int axis) const { return m_value[axis]; }
    // Which axis an edit or spin id belongs to (-1 none).
    static int AxisOf(int id);

private:
    void SetEditText(int id, const std::wstring& text);
    int32_t TypedVernier(int axis) const;

    VernierAxis m_axis[2];
    int32_t m_vernier[2];
    int32_t m_atOpening[2];
    double m_value[2] = {0.0, 0.0};
    double m_nominal[2] = {0.0, 0.0};
    std::function<void(int, int32_t)> m_apply;
    std::function<void()> m_refresh;
    bool m_writing = false;
};

// ---- X-Y pairs (template 1534, page code 8) ----
class CDlgXyMenu : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kOwnCode = 8;
    static constexpr int kSwitch[4] = {2721, 2723, 2724, 2725};
    static constexpr int kColour[4] = {1679, 1680, 1681, 1682};
    static constexpr int kXCombo[4] = {1670, 1672, 1673, 1674};
    static constexpr int kYCombo[4] = {1675, 1676, 1677, 1678};

    // How an axis choice reaches the logger on a live tab, and a colour (PutXyAxis, PutXyColor);
    // 0 when refused.
    struct Writer {
        std::function<int(int axis, int pair, int channel)> putXyAxis;
        std::function<int(int pair, stRgb colour)> putXyColor;
    };
    // record: the bound logger's cached settings (null: none bound); tabType: the page's tab.
    CDlgXyMenu(IDialogControls& controls, DialogServices services, stDeviceSetting* record,
               std::vector<AnalogChannelChoice> channels, int tabType, Writer writer,
               std::vector<SettingPageEntry> pages = {});
    void OnInitDialog();
    virtual void FillAxisCombo(int pair, int axis);
    void OnAxisChange(int pair, int axis);
    // The colour chosen in the colour dialog (only the Kelmar takes one).
    void PickPairColour(int pair, stRgb colour);
    void OnPairSwitch(int pair);
    int OnPageSelectorChange() const { return SelectPage(kOwnCode); }
    // Which pair and axis a control belongs to; false for none.
    static bool PairOf(int id, int& pair, int& axis);

protected:
    virtual bool ListsEveryChannel() const { return false; }

private:
    stDeviceSetting* m_record;
    std::vector<AnalogChannelChoice> m_channels;
    int m_tabType;
    Writer m_writer;
    std::vector<SettingPageEntry> m_pages;
};

// Model ids 1 to 11 other than 4, 7 and 8: every channel of a unit is listed.
class CDlgXyMenuArvex : public CDlgXyMenu {
public:
    using CDlgXyMenu::CDlgXyMenu;

protected:
    bool ListsEveryChannel() const override { return true; }
};

// The class the settings main menu opens for a model.
bool XyPageListsEveryChannel(int modelId);

}  // namespace kx
