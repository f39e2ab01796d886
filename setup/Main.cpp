/*
 * RunSetup does the work, and its result becomes the exit code.
 */
#include "setup/Launcher.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return kx::RunSetup();
}
