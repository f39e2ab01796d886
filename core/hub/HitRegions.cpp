// Interactive regions of the main view and the pointer state behind them (UI thread only).
#include "core/hub/DataEx.h"

int CDataEx::AllocHitRegion(const wchar_t*) {
    for (int i = 0; i < kx::kHitRegionCount; ++i) {
        HitRegion& r = m_region[static_cast<std::size_t>(i)];
        if (r.used == 0) {
            r = HitRegion{};
            r.used = 1;
            return i;
        }
    }
    return -1;
}

void CDataEx::FreeHitRegion(int index, const wchar_t*) {
    if (index == -1) {
        m_region.fill(HitRegion{});
    } else if (index >= 0 && index < kx::kHitRegionCount) {
        m_region[static_cast<std::size_t>(index)] = HitRegion{};
    }
}

void CDataEx::UpdateHitRegions() {
    const int d = m_bLButtonDown;
    for (auto& r : m_region) {
        if (r.used == 0) continue;
        if (d == 1 && r.state == 0) {
            r.downSeen |= 1;
            r.pressX = m_ptMouse.x;
            r.pressY = m_ptMouse.y;
            r.state = 1;
        } else {
            r.downSeen |= d;
            if (d == 0 && r.state == 1) r.state = 2;
        }
    }
}

HitRegion CDataEx::GetHitRegion(int index) {
    HitRegion copy;
    if (index < 0 || index >= kx::kHitRegionCount || m_region[static_cast<std::size_t>(index)].used == 0) {
        copy.used = 0;
        return copy;
    }
    HitRegion& r = m_region[static_cast<std::size_t>(index)];
    copy = r;
    if (r.state == 2) {
        r.state = 0;
        copy.downSeen = 1;
    } else {
        copy.downSeen = 0;
    }
    r.deltaX = m_ptMouse.x - r.lastX;
    r.deltaY = m_ptMouse.y - r.lastY;
    r.lastX = m_ptMouse.x;
    r.lastY = m_ptMouse.y;
    r.downSeen = 0;
    return copy;
}

void CDataEx::ClearHitStates() {
    for (auto& r : m_region) {
        if (r.used) {
            r = HitRegion{};
            r.used = 1;
        }
    }
}

void CDataEx::ResetPendingAction() {
    m_bDragging = 0;
    m_ptDragAnchor = kx::stIntPoint{};
    m_nDragWindowId = -1;
    if (m_nPendingCode != 0) {
        if (m_pView) m_pView->PostViewMessage(kx::kMsgScaleAction, static_cast<uintptr_t>(m_nPendingCode), 0);
        m_nPendingCode = 0;
    }
    m_dwDownTick = 0;
}

int CDataEx::PollArmedFlag() {
    switch (m_nArmState) {
        case 0:
            if (m_bDragging == 1) m_nArmState = 1;
            return 0;
        case 1:
            if (m_bDragging == 0) {
                m_nArmState = 2;
                return 1;
            }
            return 0;
        default:
            return 1;
    }
}

int CDataEx::ConsumeArmedFlag() {
    const int result = PollArmedFlag();
    if (m_nArmState == 2) m_nArmState = 0;
    return result;
}

kx::stIntPoint CDataEx::TakeMouseDelta() {
    if (m_bDragging == 1) {
        const kx::stIntPoint d{m_ptMouse.x - m_ptDeltaBase.x, m_ptMouse.y - m_ptDeltaBase.y};
        m_ptDeltaBase = m_ptMouse;
        return d;
    }
    m_ptDeltaBase = kx::stIntPoint{};
    return {};
}
