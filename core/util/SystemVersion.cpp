/*
 * Asks Windows to compare its own version with a filled-in minimum of 6.0, service pack 0; on
 * other systems the answer is fixed.
 */
#include "core/util/TimerEx.h"

#ifdef _WIN32
#include <windows.h>

bool IsVistaOrLater() {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwMajorVersion = 6;
    info.dwMinorVersion = 0;
    info.wServicePackMajor = 0;
    DWORDLONG mask = 0;
    // Each call adds one field's comparison to the mask built so far.
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) !=
           FALSE;
}
#else
bool IsVistaOrLater() {
    return true;
}
#endif
