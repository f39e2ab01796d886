#include "brantel/BrantelReplies.h"

#include "platform/Text.h"

namespace kx {

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Digits only (blanks around allowed), at most `limit`.
bool ParseBounded(const std::wstring& text, long limit, long& number) {
    std::size_t i = text.find_first_not_of(L' ');
    const std::size_t end = text.find_last_not_of(L' ') + 1;
    if (i == std::wstring::npos || i >= end) return false;
    long value = 0;
    for (; i < end; ++i) {
        if (!IsDigit(text[i])) return false;
        value = value * 10 + (text[i] - L'0');
        if (value > limit) return false;
    }
    number = value;
    return true;
}

wchar_t Capital(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

std::wstring AddressCommand(const wchar_t* prefix, const IPv4Bytes& b) {
    return FormatW(L"%ls %d,%d,%d,%d", prefix, b[0], b[1], b[2], b[3]);
}

}  // namespace

bool ReplyValue(const std::wstring& reply, std::wstring& value) {
    const std::size_t blank = reply.find(L' ');
    if (blank == std::wstring::npos) return false;
    value = reply.substr(blank + 1);
    return true;
}

std::wstring RemoveChars(const std::wstring& text, const wchar_t* remove) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (std::wstring_view(remove).find(c) == std::wstring_view::npos) out.push_back(c);
    return out;
}

bool ParseAddressValue(const std::wstring& value, IPv4Bytes& bytes) {
    IPv4Bytes parsed{};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = value.find(L',', start);
        if ((i < 3) != (comma != std::wstring::npos)) return false;
        const std::wstring field = value.substr(start, i < 3 ? comma - start : std::wstring::npos);
        long number = 0;
        if (!ParseBounded(field, 255, number)) return false;
        parsed[static_cast<std::size_t>(i)] = static_cast<uint8_t>(number);
        start = comma + 1;
    }
    bytes = parsed;
    return true;
}

bool IdnModel(const std::wstring& reply, std::wstring& model) {
    const std::size_t first = reply.find(L',');
    if (first == std::wstring::npos) return false;
    const std::size_t second = reply.find(L',', first + 1);
    if (second == std::wstring::npos) return false;
    model = reply.substr(first + 1, second - first - 1);
    return true;
}

int KeepAliveIndex(const std::vector<std::wstring>& items, const std::wstring& value) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::wstring capitals = items[i];
        for (wchar_t& c : capitals) c = Capital(c);
        if (capitals == value) return static_cast<int>(i);
    }
    return -1;
}

int DriveIndexOfValue(const std::wstring& value) {
    if (value == L"MEM") return 0;
    if (value == L"SD") return 1;
    if (value == L"SSD") return 2;
    return -1;
}

int UsbIdIndexOfValue(const std::wstring& value, int itemCount) {
    long number = 0;
    if (!ParseBounded(value, 1000000, number) || number >= itemCount) return -1;
    return static_cast<int>(number);
}

bool DhcpValueIsOn(const std::wstring& value) {
    return value.find(L"ON") != std::wstring::npos;
}

bool ParseStatusWord(const std::wstring& value, long& status) {
    return ParseBounded(value, 0x7FFFFFFF, status);
}

bool CdValueNamesDrive(const std::wstring& value, const std::wstring& token) {
    return RemoveChars(value, L"\"\\") == token;
}

std::wstring UsbIdCommand(int index) {
    return FormatW(L":IF:ID %d", index);
}

std::wstring UsbDriveCommand(const std::wstring& token) {
    return L":IF:USBDRIVE " + token;
}

std::wstring CdQuery(const std::wstring& token) {
    return L":FILE:CD \"\\" + token + L"\";CD?";
}

std::wstring FormatCommand(const std::wstring& token) {
    return L":FILE:FORM \"" + token + L"\"";
}

bool BuildLanCommands(const LanSettings& settings, std::vector<std::wstring>& commands) {
    commands.clear();
    long port = 0;
    if (!ParseBounded(settings.port, 65535, port) || port == 0) return false;
    // The name goes inside double quotes: a quote or a line break would end the command early.
    for (wchar_t c : settings.name)
        if (c == L'"' || c < 0x20 || c == 0x7F) return false;

    std::vector<std::wstring> lines;
    if (settings.dhcpOn) {
        lines.push_back(L":IF:DHCP ON");
    } else {
        for (bool filled : settings.filled)
            if (!filled) return false;
        lines.push_back(L":IF:DHCP OFF");
        static const wchar_t* const kPrefixes[] = {L":IF:IP", L":IF:SUBN", L":IF:GATEW", L":IF:DNS"};
        for (int i = 0; i < 4; ++i) lines.push_back(AddressCommand(kPrefixes[i], settings.addresses[i]));
    }
    lines.push_back(FormatW(L":IF:PORT %ld", port));
    lines.push_back(L":IF:NAME \"" + settings.name + L"\"");
    if (!settings.keepAlive.empty()) lines.push_back(L":IF:KEEPA " + settings.keepAlive);
    lines.push_back(L"*SAV");
    commands = std::move(lines);
    return true;
}

bool SendInOrder(const std::vector<std::wstring>& commands,
                 const std::function<bool(const std::wstring&)>& send) {
    for (const std::wstring& command : commands)
        if (!send(command)) return false;
    return true;
}

}  // namespace kx
