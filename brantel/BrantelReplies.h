#pragma once
// What Brantel's interface-settings dialog reads from the logger's replies and the command lines it
// writes. Replies echo the command header: the value is the text after the first blank.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kx {

using IPv4Bytes = std::array<uint8_t, 4>;  // first byte first

// The text after the first blank; false (value untouched) when the reply has none.
bool ReplyValue(const std::wstring& reply, std::wstring& value);
// `text` without any of the characters in `remove`.
std::wstring RemoveChars(const std::wstring& text, const wchar_t* remove);

// "a,b,c,d": four decimal numbers 0..255. False for anything else (the control keeps its address).
bool ParseAddressValue(const std::wstring& value, IPv4Bytes& bytes);
// The "*IDN?" model: the text between the first and the second "," of the whole reply.
bool IdnModel(const std::wstring& reply, std::wstring& model);
// The first item whose text in capitals equals the value exactly; -1 for none.
int KeepAliveIndex(const std::vector<std::wstring>& items, const std::wstring& value);
// "MEM" 0, "SD" 1, "SSD" 2; -1 for any other value.
int DriveIndexOfValue(const std::wstring& value);
// The USB-ID combo index of a ":IF:ID?" value, or -1 when it is no index below itemCount.
int UsbIdIndexOfValue(const std::wstring& value, int itemCount);
bool DhcpValueIsOn(const std::wstring& value);
// ":STAT:COND?": a decimal status word. False when the value is no number.
bool ParseStatusWord(const std::wstring& value, long& status);
constexpr long kStatusFormatting = 0x800;
// The ":FILE:CD ...;CD?" value names the drive's root: quotes and backslashes removed, it equals the token.
bool CdValueNamesDrive(const std::wstring& value, const std::wstring& token);

// Command lines (without CR LF).
std::wstring UsbIdCommand(int index);
std::wstring UsbDriveCommand(const std::wstring& token);
std::wstring CdQuery(const std::wstring& token);
std::wstring FormatCommand(const std::wstring& token);

// The LAN group as the dialog holds it.
struct LanSettings {
    bool dhcpOn = false;
    // IP address, subnet mask, gateway, DNS address; `filled` false when a field of the control is blank.
    IPv4Bytes addresses[4] = {};
    bool filled[4] = {true, true, true, true};
    std::wstring port;
    std::wstring name;
    std::wstring keepAlive;  // the selected item's text; empty when none is selected
};

// The commands of the LAN "Set", "*SAV" last. False (and no commands) when a setting would not make
// the command it stands for: a blank address field, a port that is not 1..65535 in digits, a name
// with a double quote or a control character.
bool BuildLanCommands(const LanSettings& settings, std::vector<std::wstring>& commands);

// Sends the commands in order and stops at the first that fails, so "*SAV" (the last) goes only when
// every setting before it went. True when all went.
bool SendInOrder(const std::vector<std::wstring>& commands,
                 const std::function<bool(const std::wstring&)>& send);

}  // namespace kx
