// The six lines of a display window's channel-information panel: the times of cursors A and B, the
// span between them and its frequency; and the full time text of one cursor (dual-sampling block
// list, cursor link). User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CSettingParam;
class CTabEx;
class CTextEx;

namespace kx {

// Time-display modes: 3 absolute, 4 relative, 5 sample numbers.
inline constexpr int kTimeAbsolute = 3;
inline constexpr int kTimeRelative = 4;
inline constexpr int kTimePoints = 5;

// What the texts need of the view.
class ICursorInfoHost {
public:
    virtual ~ICursorInfoHost() = default;
    // The selected tab of a display window (tab -1) or a given tab; null when none.
    virtual CTabEx* GetTab(int window, int tab) = 0;
    // The text set of the window's channel-information panel; null when it has none.
    virtual CTextEx* GetChannelInfoTexts(int window) = 0;
    // The settings of a logger slot; null when none.
    virtual CSettingParam* GetSettings(int slot) = 0;
    // The tab's stored time-axis mode (2 when there is no tab).
    virtual int GetStoredTimeAxisMode(int window, int tab) = 0;
    // The decimal-mark setting (0..5 into "N.,;\tM"; 2 comma).
    virtual int GetDecimalMark() const = 0;
};

}  // namespace kx

class CCursorInfo {
public:
    explicit CCursorInfo(kx::ICursorInfoHost* host) : m_host(host) {}
    virtual ~CCursorInfo() = default;

    int Draw(int window);
    std::wstring FormatCursorText(int cursor, int window, int tab);
    std::wstring FormatCursorValue(int window, int tab, int kind, int64_t value,
                                   const CSettingParam& settings, int mode);
    static int GetLineKind(int line);
    int64_t GetLineValue(int line, const CTabEx& tab) const;
    std::wstring FormatTimeText(int kind, int64_t value, const CSettingParam& settings, int mode) const;
    // The same from a given time of the data's start (100-ns units).
    std::wstring FormatTimeTextFrom(int kind, int64_t value, const CSettingParam& settings, int mode,
                                    int64_t start) const;
    // The start a live tab's samples count from: the time of its newest sample (the logger's newest
    // record, else now) less the samples before it, as the time axis places them.
    static int64_t LiveDataStart(const CTabEx& tab, const CSettingParam& settings);
    int64_t GetStoredValue(int line) const {
        return line >= 0 && line < 6 ? m_values[static_cast<size_t>(line)] : 0;
    }

private:
    int ResolveMode(int window, int tab, int mode);
    wchar_t DecimalMark() const;

    kx::ICursorInfoHost* m_host;
    std::array<int64_t, 6> m_values{};
};

namespace kx {
// The sampling index a logger's cursor texts go by: 36 under external sampling, the dual-sampling
// index under dual sampling, else the sampling index.
int EffectiveSamplingIndex(const CSettingParam& settings);
}  // namespace kx
