#pragma once
// The system's window messages the view's message map names, as numbers (the portable view sees
// no windows.h; the Win32 view window checks them against it).
#include <cstdint>

namespace kx::sys {

inline constexpr uint32_t kWmCreate = 0x0001;
inline constexpr uint32_t kWmDestroy = 0x0002;
inline constexpr uint32_t kWmSize = 0x0005;
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmClose = 0x0010;
inline constexpr uint32_t kWmEraseBkgnd = 0x0014;
inline constexpr uint32_t kWmShowWindow = 0x0018;
inline constexpr uint32_t kWmSetCursor = 0x0020;
inline constexpr uint32_t kWmWindowPosChanged = 0x0047;
inline constexpr uint32_t kWmCopyData = 0x004A;
inline constexpr uint32_t kWmContextMenu = 0x007B;
inline constexpr uint32_t kWmNcMouseMove = 0x00A0;
inline constexpr uint32_t kWmKeyDown = 0x0100;
inline constexpr uint32_t kWmKeyUp = 0x0101;
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint32_t kWmSysCommand = 0x0112;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr uint32_t kWmLButtonDown = 0x0201;
inline constexpr uint32_t kWmLButtonUp = 0x0202;
inline constexpr uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr uint32_t kWmRButtonDown = 0x0204;
inline constexpr uint32_t kWmRButtonUp = 0x0205;
inline constexpr uint32_t kWmMouseWheel = 0x020A;
inline constexpr uint32_t kWmCaptureChanged = 0x0215;
inline constexpr uint32_t kWmDropFiles = 0x0233;

// Command ids of the view's map (the class library's standard ones).
inline constexpr uint32_t kIdFileNew = 57600;
inline constexpr uint32_t kIdFileOpen = 57601;
inline constexpr uint32_t kIdFileSave = 57603;
inline constexpr uint32_t kIdFilePrint = 57607;
inline constexpr uint32_t kIdFilePrintDirect = 57608;
inline constexpr uint32_t kIdFilePrintPreview = 57609;
inline constexpr uint32_t kIdAppAbout = 57664;

}  // namespace kx::sys
