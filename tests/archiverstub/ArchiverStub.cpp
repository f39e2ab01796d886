// Stand-in for the archiver library: runs add, extract and list commands over archives of a plain
// format of ours (README.md), so tests can look at what the program archived.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

volatile LONG g_busyUntil = 0;
volatile LONG g_busyForever = 0;
volatile LONG g_busyArmed = 0;

struct Command {
    std::string verb;
    std::string type = "zip";
    std::string target;  // -o switch
    std::vector<std::string> places;
};

Command Parse(const std::string& line) {
    Command c;
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        std::string token;
        bool quoted = false;
        while (i < line.size() && (quoted || line[i] != ' ')) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                token += line[i];
            ++i;
        }
        tokens.push_back(token);
    }
    if (tokens.empty()) return c;
    c.verb = tokens[0];
    for (size_t k = 1; k < tokens.size(); ++k) {
        const std::string& t = tokens[k];
        if (t.size() > 1 && t[0] == '-') {
            if (t.compare(0, 2, "-t") == 0) c.type = t.substr(2);
            if (t.compare(0, 2, "-o") == 0) c.target = t.substr(2);
        } else {
            c.places.push_back(t);
        }
    }
    return c;
}

using Entries = std::map<std::string, std::string>;  // name -> bytes

bool ReadArchive(const std::string& path, Entries& entries, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open archive " + path;
        return false;
    }
    std::string head;
    if (!std::getline(in, head) || head.compare(0, 7, "KXARC1 ") != 0) {
        why = "not an archive: " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 4 || line[0] != 'F' || line[1] != ' ') {
            why = "damaged archive: " + path;
            return false;
        }
        const size_t blank = line.find(' ', 2);
        if (blank == std::string::npos) {
            why = "damaged archive: " + path;
            return false;
        }
        const unsigned long size = std::strtoul(line.substr(2, blank - 2).c_str(), nullptr, 10);
        std::string bytes(size, '\0');
        if (size > 64u * 1024u * 1024u || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
            why = "damaged archive: " + path;
            return false;
        }
        entries[line.substr(blank + 1)] = bytes;
    }
    return true;
}

bool WriteArchive(const std::string& path, const std::string& type, const Entries& entries) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "KXARC1 " << type << "\n";
    for (const auto& [name, bytes] : entries) {
        out << "F " << bytes.size() << " " << name << "\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return static_cast<bool>(out.flush());
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

int Add(const Command& c, std::ostringstream& out) {
    if (c.places.size() < 2) {
        out << "ERROR: add needs an archive and files\n";
        return 7;
    }
    const std::string& archive = c.places[0];
    Entries entries;
    if (::GetFileAttributesA(archive.c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::string why;
        if (!ReadArchive(archive, entries, why)) {
            out << "ERROR: " << why << "\n";
            return 2;
        }
    }
    int added = 0;
    for (size_t k = 1; k < c.places.size(); ++k) {
        const std::string& pattern = c.places[k];
        const size_t slash = pattern.find_last_of('\\');
        const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
        WIN32_FIND_DATAA found;
        HANDLE find = ::FindFirstFileA(pattern.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            std::ifstream in(folder + found.cFileName, std::ios::binary);
            if (!in) {
                ::FindClose(find);
                out << "ERROR: cannot read " << folder << found.cFileName << "\n";
                return 2;
            }
            std::ostringstream bytes;
            bytes << in.rdbuf();
            entries[found.cFileName] = bytes.str();
            out << "Add " << found.cFileName << "\n";
            ++added;
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
    }
    if (added == 0) {
        out << "WARNING: no files matched\n";
        return 1;
    }
    if (!WriteArchive(archive, c.type, entries)) {
        out << "ERROR: cannot create archive " << archive << "\n";
        return 2;
    }
    out << "Everything is Ok\n";
    return 0;
}

int Extract(const Command& c, std::ostringstream& out) {
    if (c.places.empty()) {
        out << "ERROR: extract needs an archive\n";
        return 7;
    }
    std::string target =
        !c.target.empty() ? c.target : (c.places.size() > 1 ? c.places[1] : std::string("."));
    if (!target.empty() && target.back() != '\\') target += '\\';
    Entries entries;
    std::string why;
    if (!ReadArchive(c.places[0], entries, why)) {
        out << "ERROR: " << why << "\n";
        return 2;
    }
    for (const auto& [name, bytes] : entries) {
        if (!IsPlainName(name)) {
            out << "ERROR: refused name " << name << "\n";
            return 2;
        }
    }
    for (const auto& [name, bytes] : entries) {
        std::ofstream file(target + name, std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            out << "ERROR: cannot write " << target << name << "\n";
            return 2;
        }
        out << "Extract " << name << "\n";
    }
    return 0;
}

int List(const Command& c, std::ostringstream& out) {
    if (c.places.empty()) {
        out << "ERROR: list needs an archive\n";
        return 7;
    }
    Entries entries;
    std::string why;
    if (!ReadArchive(c.places[0], entries, why)) {
        out << "ERROR: " << why << "\n";
        return 2;
    }
    std::ifstream in(c.places[0], std::ios::binary);
    std::string head;
    std::getline(in, head);
    out << "Type = " << head.substr(7) << "\n";
    for (const auto& [name, bytes] : entries) out << name << " " << bytes.size() << "\n";
    return 0;
}

// Read with each command, so a test can change it between commands.
void StartBusy() {
    char busy[32] = {};
    const DWORD n = ::GetEnvironmentVariableA("KX_ARCHIVER_BUSY_MS", busy, sizeof(busy));
    ::InterlockedExchange(&g_busyForever, 0);
    ::InterlockedExchange(&g_busyArmed, 0);
    if (n == 0 || n >= sizeof(busy)) return;
    const long ms = std::strtol(busy, nullptr, 10);
    if (ms < 0) {
        ::InterlockedExchange(&g_busyForever, 1);
        return;
    }
    ::InterlockedExchange(&g_busyUntil, static_cast<LONG>(::GetTickCount() + static_cast<DWORD>(ms)));
    ::InterlockedExchange(&g_busyArmed, 1);
}

}  // namespace

extern "C" int WINAPI KxArchiverCommand(HWND, LPCSTR line, LPSTR output, DWORD size) {
    std::ostringstream out;
    const std::string text = line ? line : "";
    out << "command: " << text << "\n";
    const Command c = Parse(text);
    int result = 7;
    if (c.verb == "a")
        result = Add(c, out);
    else if (c.verb == "x")
        result = Extract(c, out);
    else if (c.verb == "l")
        result = List(c, out);
    else
        out << "ERROR: unknown command\n";
    if (output && size > 0) {
        const std::string s = out.str();
        const size_t n = s.size() < size - 1 ? s.size() : size - 1;
        std::memcpy(output, s.data(), n);
        output[n] = '\0';
    }
    StartBusy();
    return result;
}

extern "C" BOOL WINAPI KxArchiverRunning() {
    if (g_busyForever) return TRUE;
    if (!g_busyArmed) return FALSE;
    return static_cast<LONG>(::GetTickCount() - static_cast<DWORD>(g_busyUntil)) < 0 ? TRUE : FALSE;
}
