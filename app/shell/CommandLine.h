#pragma once
// The command line of Tessaview: the restart switches of a single argument, the program's own
// option scan and its list of data files. Portable; the Win32 application object splits the
// system's command line into arguments and hands them here.
#include <string>
#include <vector>

namespace kx {

// What a command line of exactly one argument says; any other count says nothing.
struct stStartSwitches {
    bool aging = false;             // "/reaging": the aging script after the automatic connection
    bool restart = false;           // "/restart": saved settings are written back to each logger
    bool skipInstanceTest = false;  // "/reaging", "/reboot" or "/restart": no hand-over
    bool replayFiles = false;       // "/reboot" with data files: the first start's restart replays them
};

// The single argument is searched case-sensitively, as a substring, for the three switches.
// "/reboot" followed by data files only (the restart after the first start) skips the test too.
// args: the arguments after the program's name.
stStartSwitches ScanStartSwitches(const std::vector<std::wstring>& args);

}  // namespace kx

// The program's own command-line record (beside the class library's).
class CKXCommandLineInfo {
public:
    int m_bSwitchSeen = 0;  // "reaging", "reboot" or "restart" was given as an option
    int m_bDde = 0;         // the option "dde"
    int m_bHasFiles = 0;    // set after the last argument when files were kept
    int m_nFileCount = 0;
    std::vector<std::wstring> m_files;  // each argument whole, as given
    int m_bStop = 0;                    // an option of another name ended the scan

    // Keeps an argument whose extension is ".QZV", ".CSV" or ".DSA" (any case); drops others.
    void AddFileArgument(const std::wstring& argument);
};

namespace kx {

// The own scan (CTessaviewApp::ParseOwnCommandLine): "-" or "/" starts an option; "dde" sets the
// DDE flag, "reaging", "reboot" and "restart" the switch flag (any case); another option ends the
// scan. Other arguments go to AddFileArgument.
void ParseOwnCommandLine(const std::vector<std::wstring>& args, CKXCommandLineInfo& info);

}  // namespace kx
