# Cross toolchain: 64-bit Windows with mingw-w64 (posix threads), static runtime.
# Used to run the Windows tests where the machine cannot execute 32-bit Wine.
set(KX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
