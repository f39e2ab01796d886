// The pop-up menu entry: fields, the tree, numbering, the list menu and cascading placement.
#include "menus/AbsContext.h"

#include <algorithm>

#include "menus/ContextController.h"
#include "menus/PopupMenu.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx {
namespace {
MenuEnvironment g_menuEnvironment;
}
void SetMenuEnvironment(const MenuEnvironment& environment) {
    g_menuEnvironment = environment;
}
const MenuEnvironment& GetMenuEnvironment() {
    return g_menuEnvironment;
}
}  // namespace kx

AbsContext::AbsContext() = default;
AbsContext::~AbsContext() = default;

kx::IMenuHost* AbsContext::Host() const {
    return kx::GetMenuEnvironment().host;
}

kx::MenuFacts AbsContext::Facts() const {
    kx::IMenuHost* host = Host();
    return host ? host->GetMenuFacts() : kx::MenuFacts{};
}

void AbsContext::InitChild(AbsContext* parent, int enabled, int level) {
    m_parent = parent;
    m_enabled = enabled;
    m_menuLevel = level;
}

void AbsContext::SetLabelById(int textId) {
    m_labelTextId = textId;
    kx::IMenuHost* host = Host();
    m_label = host && textId != 9 ? host->GetText(textId) : std::wstring();
}

void AbsContext::Reset() {
    m_originWindow = -1;
    m_fontHeight = 0;
    m_tabType = -1;
    m_recordingFlag = 0;
    m_popup = nullptr;
    m_inheritedFontHeight = 0;
    m_enabled = -1;
    SetId(-1);
    m_menuLevel = 0;
    m_openY = 0;
    m_index = 0;
    m_parent = nullptr;
    SetCloseFlag(0);
    m_label.clear();
    m_labelTextId = 9;
    m_subMenu = 0;
    m_iconFlag = 1;
    m_iconPoint = {368, 624};
    m_labelOffset = 30;
}

void AbsContext::ShowAt(int, int) {}

void AbsContext::AppendChild(std::unique_ptr<AbsContext> child) {
    if (!child) return;
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

AbsContext* AbsContext::FindById(int id) {
    if (m_id == id) return this;
    for (auto& child : m_children)
        if (AbsContext* found = child->FindById(id)) return found;
    return nullptr;
}

void AbsContext::NumberChildren() {
    int next = kx::kFirstEntryId + (m_parent ? static_cast<int>(m_parent->m_children.size()) : 0);
    int index = 0;
    for (auto& child : m_children) {
        child->m_index = index++;
        if (child->m_id == -1) child->SetId(next++);
    }
}

void AbsContext::DropHiddenChildren() {
    m_children.erase(std::remove_if(m_children.begin(),
                                    m_children.end(),
                                    [](const std::unique_ptr<AbsContext>& c) { return c->m_enabled == 0; }),
                     m_children.end());
}

void AbsContext::FormatLabel() {
    if (m_heading != 0) m_label = L"<" + m_label + L">";
}

void AbsContext::AttachView() {
    // The font is the settings' through the view; the pop-up button set keeps its own face.
    m_fontHeight = 0;
}

int AbsContext::Attach(int windowIndex, int value) {
    m_recordingFlag = 0;
    if (Host() == nullptr) {
        m_originWindow = -1;
        m_tabType = -1;
        return 0;
    }
    m_originWindow = windowIndex;
    m_attachValue = value;
    const kx::MenuFacts facts = Facts();
    if (facts.displayMode == 2) return 1;
    m_activeWindow = facts.activeWindow;
    if (m_activeWindow > 3 || m_activeWindow < 0 || facts.selectedTab < 0) return 0;
    m_selectedTab = facts.selectedTab;
    m_tabType = facts.tabType;
    m_recordingFlag = facts.runMode == 4 ? 1 : 0;
    OnAttach();
    return 1;
}

int AbsContext::MeasureWidth() {
    int widest = 0;
    AbsContext* widestChild = nullptr;
    CButtonEx* set = m_popup ? m_popup->GetButtonSet(m_popup->GetCurrentSetSlot()) : nullptr;
    std::unique_ptr<CTextEx> text;
    if (m_popup) text = std::make_unique<CTextEx>(m_popup, 1, m_fontHeight, m_fontName, 0);
    for (auto& child : m_children) {
        const std::wstring line = child->m_label.empty() ? std::wstring(L" ") : child->m_label;
        int width = static_cast<int>(line.size()) * 8;
        // A row's label is measured in the font it is drawn with (the set's label font), else in the
        // menu's own.
        const CButtonExItem* b = set ? set->GetRecord(child->m_id) : nullptr;
        if (b != nullptr && b->label != nullptr && b->label->GetText(0, 0) == child->m_label) {
            width = b->label->GetTextExtentOf(0, 0).cx;
        } else if (text) {
            text->SetText(0, line);
            width = text->GetTextExtentOf(0, 0).cx;
        }
        if (width > widest) {
            widest = width;
            widestChild = child.get();
        }
    }
    int width = widest + 30;
    if (width > 104 && widestChild != nullptr && widestChild->m_subMenu != 0) width += 10;
    return std::max(width, 112);
}

int AbsContext::Show(int mode) {
    if (m_popup == nullptr) return 0;
    CButtonEx* set = m_popup->GetButtonSet(m_popup->GetCurrentSetSlot());
    if (set == nullptr) return 0;
    set->SetAllButtonState(2);
    // The labels first: the menu is as wide as its widest label in the font it is drawn with.
    for (auto& childPtr : m_children) {
        AbsContext& child = *childPtr;
        child.FormatLabel();
        set->SetFocusButton(-1);
        if (child.m_id < 0 || child.m_id >= set->GetCount()) continue;  // outside the set: unchanged
        set->SetButtonLabelEx(child.m_id,
                              child.m_label,
                              9,
                              0xFFFFFF,
                              m_fontHeight,
                              0,
                              0,
                              mode == 1 ? m_fontName : std::wstring());
    }
    const int w = MeasureWidth();
    int y = 0;
    for (auto& childPtr : m_children) {
        AbsContext& child = *childPtr;
        if (child.m_id < 0 || child.m_id >= set->GetCount()) continue;
        CButtonExItem* b = set->GetRecord(child.m_id);
        if (b == nullptr) continue;
        b->hover = 0;
        if (b->label) b->label->SetAnchor(child.m_labelOffset + 8, 5);
        b->x = 0;
        b->y = y + 8;
        b->offsetX = 8;
        b->offsetY = 0;
        b->iconSrcX = child.m_iconPoint.x;
        b->iconSrcY = child.m_iconPoint.y;
        b->iconWidth = child.m_subMenu ? 16 : -1;
        b->iconX = w + 8;
        b->iconY = 8;
        if (child.m_iconFlag == 1) {
            b->iconX = 10;
            b->iconY = 3;
            if (child.m_enabled == 1) b->iconWidth = 16;
        }
        if (child.m_heading) {
            b->flags &= ~16;
            b->imageFlagP = 0;
            b->imageFlagF = 0;
        } else {
            b->flags |= 16;
            b->imageFlagP = 1;
            b->imageFlagF = 1;
        }
        if (b->kind != kStretchNormal) {
            b->knob = w + 24;
            b->dirty = 1;
        } else if (b->faceWidth != w + 24) {
            // The row's face spans the menu, however wide its skin image is.
            b->faceWidth = w + 24;
            b->dirty = 1;
        }
        set->LayoutButton(child.m_id);
        const int state = child.m_enabled == 1 ? 1 : 3;
        if (b->state != state) {
            b->state = state;
            b->dirty = 1;
            m_popup->RaiseRedraw();
        }
        y += b->height;
    }
    if (y == 0) return 0;
    m_popup->SetSize(w + 40, y + 16);
    return 1;
}

int AbsContextLRUD::Show(int mode) {
    // The stepper panel lays out like the list menu here; its rows and arrows come with the
    // waveform stepper entries. The panel's Show answers 0.
    AbsContext::Show(mode);
    return 0;
}

int AbsContext::Execute() {
    m_openY += 24 * m_index;
    Show(1);
    kx::IMenuHost* host = Host();
    const int half = host ? Facts().viewWidth / 2 : 512;
    SetDisplayMode(half < m_popupX ? 1 : 0);
    return 0;
}

int AbsContext::SetDisplayMode(int left) {
    if (m_popup == nullptr) return 0;
    m_popupY = m_openY;
    const int n = m_menuLevel - 1;
    if (left == 1)
        m_popupX = m_popupX - m_popup->GetWidth() * n + 1;
    else
        m_popupX = m_popupX + m_parentWidth * n - 1;
    // A sub-menu opened near the view's edge is moved back inside it.
    if (Host() != nullptr) {
        const kx::MenuFacts f = Facts();
        kx::FitPopupIntoView(
            m_popupX, m_popupY, m_popup->GetWidth(), m_popup->GetHeight(), f.viewWidth, f.viewHeight);
    }
    m_popup->SetLocate(m_popupX, m_popupY);
    if (m_popup->GetShowState() != 1) {
        m_popup->SetShowState(1);
        m_popup->RaiseRedraw();
    }
    return 1;
}

void AbsContext::InheritFromParent() {
    if (m_parent == nullptr) return;
    m_fontName = m_parent->m_fontName;
    m_fontHeight = m_parent->m_fontHeight;
    m_inheritedFontHeight = m_parent->m_fontHeight;
    m_originWindow = m_parent->m_originWindow;
    if (CWindowEx* window = m_parent->m_popup) {
        m_openY = m_popupY = window->GetLocate().y;
        m_popupX = window->GetLocate().x;
        m_parentWidth = window->GetWidth();
        m_parentHeight = window->GetHeight();
    }
    m_activeWindow = m_parent->m_activeWindow;
    for (auto& child : m_children) {
        const int id = child->m_id;
        AbsContext* parent = child->m_parent;
        const int enabled = child->m_enabled;
        const int heading = child->m_heading;
        child->Reset();
        // The reset restores the entry's own set-up; its place in the tree stays.
        child->m_parent = parent;
        child->m_id = child->m_fixedId >= 0 ? child->m_fixedId : id;
        if (child->m_enabled == -1) child->m_enabled = enabled;
        child->m_heading = heading;
    }
}

void AbsContext::CloseSubMenus() {
    for (auto& child : m_children) {
        if (child->m_popup) child->m_popup->SetShowState(2);
        // A closed sub-menu gives its ids back, so two sub-menus of one list never answer the
        // same id (the panels' fixed ids among them).
        for (auto& grand : child->m_children) {
            if (grand->m_id == -1) continue;
            if (child->m_popup != nullptr)
                if (CButtonEx* set = child->m_popup->GetButtonSet(child->m_popup->GetCurrentSetSlot()))
                    if (grand->m_id < set->GetCount()) set->ReleaseButtonObjects(grand->m_id);
            grand->m_id = -1;
        }
        child->CloseSubMenus();
    }
}

void AbsContext::CloseSubMenusOf(int which) {
    if (which == 1) {
        if (m_parent) m_parent->CloseSubMenus();
    } else {
        CloseSubMenus();
    }
}

int AbsContext::CheckFftReplay() const {
    const kx::MenuFacts f = Facts();
    return f.waveType == 3 && (f.runMode == 7 || f.runMode == 8) ? 0 : 30;
}

int AbsContext::CheckTabState2() const {
    return Facts().selectedTabState == 2 ? 0 : 30;
}

int AbsContext::CheckTabState6() const {
    return Facts().selectedTabState == 6 ? 0 : 30;
}

int AbsContext::IsCurrentChannelMarked() const {
    return Facts().currentChannelMarked == 1 ? 1 : 0;
}

int AbsContext::HasModuleViewer() const {
    const kx::MenuFacts f = Facts();
    return f.slot >= 0 && f.hasSettings != 0 && f.modelId == kx::kModelKelmar ? 1 : 0;
}

int AbsContext::CheckGroupTab() const {
    return IsGroupTab() ? 30 : 0;
}

void CAbsWindow::Reset() {
    m_menuLevel = 0;
}

void CChildWindow::Reset() {
    m_menuLevel = 1;
}

int IsGroupTab() {
    kx::IMenuHost* host = kx::GetMenuEnvironment().host;
    if (host == nullptr) return 0;
    const int type = host->GetMenuFacts().tabType;
    return type >= 7 && type <= 10 ? 1 : 0;
}

int GetSelectedWaveType() {
    kx::IMenuHost* host = kx::GetMenuEnvironment().host;
    return host ? host->GetMenuFacts().waveType : 0;
}

int GetPanelRunMode(int flag) {
    kx::IMenuHost* host = kx::GetMenuEnvironment().host;
    if (host == nullptr) return 0;
    const kx::MenuFacts f = host->GetMenuFacts();
    if (f.runMode < 0) return 0;
    if (flag == 1 && f.tabType == 5) {
        if (f.recordCountLimit == 0x7FFFFFFF) return 16;
        if (f.recordCountLimit != -1) return 17;
    }
    return f.runMode;
}
