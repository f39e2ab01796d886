#pragma once
// The pop-up command menu: a tree of entries. An entry is an AbsContext; containers build their
// children on demand from tables of child makers, leaves run one command of the main view through
// kx::IMenuHost. A list menu is shown as the buttons of a pop-up window's button set, ids from 50.
#include <memory>
#include <string>
#include <vector>

#include "menus/MenuHost.h"
#include "uikit/Graphics.h"

class CWindowEx;
class CContextController;

namespace kx {

// What the menus reach: the view's host and the controller of the pop-up windows. Installed by
// the view (and by tests); entries read it when they are built and run.
struct MenuEnvironment {
    IMenuHost* host = nullptr;
    CContextController* controller = nullptr;
};
void SetMenuEnvironment(const MenuEnvironment& environment);
const MenuEnvironment& GetMenuEnvironment();

inline constexpr int kFirstEntryId = 50;
inline constexpr int kEntryIconOriginX = 1776;
inline constexpr int kEntryIconOriginY = 304;

}  // namespace kx

class IContextBox {
public:
    virtual ~IContextBox() = default;
};

class AbsContext : public IContextBox {
public:
    AbsContext();
    ~AbsContext() override;
    AbsContext(const AbsContext&) = delete;
    AbsContext& operator=(const AbsContext&) = delete;

    // The class's own name (the tests and the root factory's table use it).
    virtual const char* ClassName() const { return "AbsContext"; }

    virtual int Show(int mode);
    virtual int Execute();
    virtual void Reset();
    virtual void ShowAt(int x, int y);
    virtual int Attach(int windowIndex, int value);
    virtual int OnAttach() { return 1; }
    // The rows' width inside the menu: its widest label (formatted, as Show put it on its row).
    virtual int MeasureWidth();
    virtual void AttachView();
    virtual void InheritFromParent();
    virtual int SetDisplayMode(int left);
    virtual void CloseSubMenus();
    virtual void BuildChildren() {}
    virtual void DropHiddenChildren();
    virtual void CloseSubMenusOf(int which);
    virtual void Refresh() {}
    int CheckFftReplay() const;
    int CheckGroupTab() const;
    int CheckTabState2() const;
    int CheckTabState6() const;
    int IsCurrentChannelMarked() const;
    // 1 when the selected logger's module list is the Kelmar variant (model id 4 with settings).
    int HasModuleViewer() const;
    int HasNoChildren() const { return m_children.empty() ? 1 : 0; }
    int GetAttachValue() const { return m_attachValue; }
    int GetCloseFlag() const { return m_closeFlag; }
    void SetCloseFlag(int flag) { m_closeFlag = flag; }
    int GetId() const { return m_id; }
    std::wstring GetLabel() const { return m_label; }
    virtual void FormatLabel();
    int IsHeading() const { return m_heading; }
    void SetHeading(int heading) { m_heading = heading; }
    int IsSubMenu() const { return m_subMenu; }
    int GetIconFlag() const { return m_iconFlag; }
    void SetIconFlag(int flag) { m_iconFlag = flag; }
    int GetLabelOffset() const { return m_labelOffset; }
    void SetLabelOffset(int offset) { m_labelOffset = offset; }
    void SetSubMenu(int flag) { m_subMenu = flag; }
    int GetEnabled() const { return m_enabled; }
    void SetEnabled(int enabled) { m_enabled = enabled; }
    void SetId(int id) { m_id = id; }
    void SetLabel(const std::wstring& label) { m_label = label; }
    // The label by text id (9: none); the id is kept so the tests can check the language file.
    void SetLabelById(int textId);
    int GetLabelTextId() const { return m_labelTextId; }
    void SetFontHeight(int height) { m_fontHeight = height; }
    int GetFontHeight() const { return m_fontHeight; }
    void SetIndex(int index) { m_index = index; }
    void SetFont(const std::wstring& faceName) { m_fontName = faceName; }
    std::wstring GetFontName() const { return m_fontName; }
    int GetIndex() const { return m_index; }
    int GetOriginWindow() const { return m_originWindow; }
    int GetMenuLevel() const { return m_menuLevel; }
    void SetMenuLevel(int level) { m_menuLevel = level; }
    kx::PointI GetIconImagePoint() const { return m_iconPoint; }
    void SetIconImagePoint(int x, int y) { m_iconPoint = {x, y}; }
    // The icon cell of the entry-icon strip (added to its origin).
    void SetIconCell(int dx, int dy) {
        m_iconPoint = {kx::kEntryIconOriginX + dx, kx::kEntryIconOriginY + dy};
    }
    kx::PointI GetFaceImagePoint() const { return m_facePoint; }
    void SetFaceImagePoint(int x, int y) { m_facePoint = {x, y}; }
    // A stepper panel's row: its height and offset in pixels.
    void SetRowLayout(int height, int offset) {
        m_rowHeight = height;
        m_rowOffset = offset;
    }
    int GetRowHeight() const { return m_rowHeight; }
    // A panel member's fixed id (the arrows and picture cells, 70..79): kept across resets.
    void SetFixedId(int id) {
        m_fixedId = id;
        m_id = id;
    }
    int GetFixedId() const { return m_fixedId; }
    int GetSettingPage() const { return m_settingPage; }
    int GetTabType() const { return m_tabType; }
    int GetRecordingFlag() const { return m_recordingFlag; }

    // The tree.
    AbsContext* GetParent() const { return m_parent; }
    void SetParent(AbsContext* parent) { m_parent = parent; }
    const std::vector<std::unique_ptr<AbsContext>>& Children() const { return m_children; }
    size_t ChildCount() const { return m_children.size(); }
    AbsContext* GetChild(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    // Appends a built child; the list owns it.
    void AppendChild(std::unique_ptr<AbsContext> child);
    AbsContext* FindById(int id);
    void NumberChildren();
    CWindowEx* GetPopupWindow() const { return m_popup; }
    void SetPopupWindow(CWindowEx* window) { m_popup = window; }

protected:
    kx::IMenuHost* Host() const;
    kx::MenuFacts Facts() const;
    // The pattern of every child: parent, enabled flag, menu level 2 (stepper members 3).
    void InitChild(AbsContext* parent, int enabled, int level = 2);

    int m_id = -1;
    std::wstring m_label;
    int m_labelTextId = 9;
    int m_iconFlag = 1;
    int m_enabled = -1;
    int m_originWindow = -1;
    int m_fontHeight = 0;
    std::wstring m_fontName;
    int m_tabType = -1;
    int m_recordingFlag = 0;
    int m_inheritedFontHeight = 0;
    int m_attachValue = 0;
    int m_closeFlag = 0;
    int m_subMenu = 0;
    int m_heading = 0;
    int m_menuLevel = 0;
    int m_index = 0;
    int m_openY = 0;
    int m_popupX = 0;
    int m_popupY = 0;
    int m_parentWidth = 0;
    int m_parentHeight = 0;
    int m_activeWindow = -1;
    int m_selectedTab = -1;
    int m_labelOffset = 30;
    int m_settingPage = -1;
    kx::PointI m_iconPoint{368, 624};
    kx::PointI m_facePoint{-1, -1};
    int m_rowOffset = 0;
    int m_rowHeight = 24;
    int m_fixedId = -1;
    AbsContext* m_parent = nullptr;
    CWindowEx* m_popup = nullptr;
    std::vector<std::unique_ptr<AbsContext>> m_children;
};

// A plain list entry with a value of its own (a slot, a button index).
class AbsContextContext : public AbsContext {
public:
    const char* ClassName() const override { return "AbsContextContext"; }
    int m_nValue = -1;
};

// An entry whose children form a stepper panel (the stepper containers and panel members).
class AbsContextLRUD : public AbsContext {
public:
    const char* ClassName() const override { return "AbsContextLRUD"; }
    int Show(int mode) override;
};

// The roots that stand for a window area or a button: level 0.
class CAbsWindow : public AbsContext {
public:
    const char* ClassName() const override { return "CAbsWindow"; }
    void Reset() override;
};

// Roots whose reset sets level 1 (the child-window menu and the control-panel menus).
class CChildWindow : public CAbsWindow {
public:
    const char* ClassName() const override { return "CChildWindow"; }
    void Reset() override;
    void BuildChildren() override;
};

// The selection queries of the entries.
int IsGroupTab();
int GetSelectedWaveType();
int GetPanelRunMode(int flag);
