# Cross toolchain: 32-bit Windows with mingw-w64 (posix threads), static runtime.
set(KX_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
