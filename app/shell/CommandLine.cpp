/*
 * Reads the arguments in two independent ways. ScanStartSwitches looks at the command line as a
 * whole and returns start switches, while ParseOwnCommandLine walks it in order and fills a
 * CKXCommandLineInfo. Both leave it to AddFileArgument to decide what a data file is, so a new
 * extension there changes both.
 */
#include "app/shell/CommandLine.h"

#include "platform/Text.h"

namespace kx {

stStartSwitches ScanStartSwitches(const std::vector<std::wstring>& args) {
    stStartSwitches found;
    // The restart that ends the first start carries its data files behind "/reboot".
    if (args.size() > 1 && args.front() == L"/reboot") {
        CKXCommandLineInfo rest;
        for (size_t i = 1; i < args.size(); ++i) rest.AddFileArgument(args[i]);
        // All or nothing: the two flags are set when the files kept equal the arguments behind
        // "/reboot". With "a.qzv" and "b.txt" that is 1 against 2, and both stay false.
        found.skipInstanceTest = found.replayFiles = rest.m_nFileCount == static_cast<int>(args.size() - 1);
        return found;
    }
    if (args.size() != 1) return found;
    const std::wstring& arg = args.front();
    found.aging = arg.find(L"/reaging") != std::wstring::npos;
    found.restart = arg.find(L"/restart") != std::wstring::npos;
    found.skipInstanceTest = found.aging || found.restart || arg.find(L"/reboot") != std::wstring::npos;
    return found;
}

void ParseOwnCommandLine(const std::vector<std::wstring>& args, CKXCommandLineInfo& info) {
    for (const std::wstring& arg : args) {
        if (!arg.empty() && (arg.front() == L'-' || arg.front() == L'/')) {
            // A lone "-" or "/" leaves an empty name, which ends the scan like an unknown option.
            const std::wstring name = UpperAscii(arg.substr(1));
            if (name == L"DDE")
                info.m_bDde = 1;
            else if (name == L"REAGING" || name == L"REBOOT" || name == L"RESTART")
                info.m_bSwitchSeen = 1;
            else
                info.m_bStop = 1;
        } else {
            info.AddFileArgument(arg);
        }
        if (info.m_bStop) break;
    }
    // Also reached after a stop, so a file ahead of the unknown option still counts.
    if (info.m_nFileCount != 0) info.m_bHasFiles = 1;
}

}  // namespace kx

void CKXCommandLineInfo::AddFileArgument(const std::wstring& argument) {
    // The extension: from the last "." after the last separator (a buffer of 260 characters).
    const std::size_t separator = argument.find_last_of(L"\\/:");
    const std::size_t dot = argument.rfind(L'.');
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) return;
    const std::wstring extension = kx::UpperAscii(argument.substr(dot));
    if (extension.size() >= 260) return;
    if (extension == L".QZV" || extension == L".CSV" || extension == L".DSA") {
        m_files.push_back(argument);
        ++m_nFileCount;
    }
}
