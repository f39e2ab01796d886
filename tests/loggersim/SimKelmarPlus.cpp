// The KelmarPlus model of the simulated logger (a Kelmar from main version 1.70): a strain-bridge module
// and a charge module, the rated units as codes, and the settings of dual sampling checked as this
// logger checks them. Also the drives of any model: each with its own free space, or without a medium.
#include <cmath>
#include <cstdlib>

#include "tests/loggersim/SimLogger.h"

namespace kx::test {

namespace {

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// "\SD1\DATA\" -> "\SD1"; "" when the text names no drive.
std::string DriveOf(const std::string& path) {
    if (path.empty() || path[0] != '\\') return {};
    return UpperCase(path.substr(0, path.find('\\', 1)));
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "-40.5" or "12": an optional minus, digits and at most one decimal point among them.
bool IsDecimal(const std::string& text) {
    const size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// A rated value as the logger takes it: the mantissa, then its decimal index 0 to 4.
bool IsRatedValue(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos || !AllDigits(text.substr(0, comma))) return false;
    const std::string index = text.substr(comma + 1);
    return index.size() == 1 && index[0] >= '0' && index[0] <= '4';
}

}  // namespace

void CSimLogger::SetDriveSpace(const std::string& drive, long long bytes) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_driveSpace[DriveOf(drive)] = bytes;
}

void CSimLogger::AddKelmarPlusState() {
    m_kelmarPlus = true;
    m_identity = "KX,Kelmar,K0005679,1.71";
    m_values[":INFO:TYP"] = "\"DCB,CHA\"";
    for (int n = 1; n <= 20; ++n) {
        const std::string amp = ":AMP:CH" + std::to_string(n);
        m_values[amp + ":TYP"] = n <= 10 ? "DCB" : "CHA";
        // Rated capacity and rated output: the value, then the code of its unit.
        m_values[amp + ":RATEDCAPA"] = "1000,2";
        m_values[amp + ":RATEDOUT"] = "2000,1";
        m_values[amp + ":MICSENS"] = "50.0MV";
        m_values[amp + ":MICLOSS"] = "0.00DB";
    }
    m_values[":DUALS:CURR:CAPT"] = "DISK,\"\\SD1\\\"";
    m_values[":DUALS:EVENT:CAPT"] = "MEM";
    m_driveSpace["\\MEM"] = 512LL << 20;
    m_driveSpace["\\SD1"] = 8LL << 30;
    m_driveSpace["\\SD2"] = 4LL << 30;
    m_driveSpace["\\SSD"] = 64LL << 30;
    m_driveSpace["\\USB1"] = -1;  // no stick in the port
}

std::string CSimLogger::DriveAnswer(const std::string& header, const std::string& argument, bool& handled) {
    handled = false;
    if (header == ":FILE:CD") {
        const auto found = m_driveSpace.find(DriveOf(Unquoted(argument)));
        if (found == m_driveSpace.end() || found->second >= 0) return {};
        handled = true;
        Error("-250,\"No medium " + argument + "\"");
        return {};
    }
    if (header == ":FILE:SPACE?") {
        const auto found = m_driveSpace.find(DriveOf(m_currentFolder));
        if (found == m_driveSpace.end() || found->second < 0) return {};
        handled = true;
        return ":FILE:SPACE " + std::to_string(found->second) + "\r\n";
    }
    return {};
}

std::string CSimLogger::KelmarPlusAnswer(const std::string& header, const std::string& argument,
                                         bool& handled) {
    handled = false;
    if (header.empty() || header.back() == '?') return {};
    const std::string arg = UpperCase(argument);
    bool refused = false;
    if (header == ":DUALS:CURR:CAPT" || header == ":DUALS:EVENT:CAPT") {
        // The RAM takes no path; a file capture names a folder or file on a drive with a medium.
        if (arg != "MEM") {
            const size_t comma = argument.find(',');
            const std::string path = comma == std::string::npos ? std::string() : argument.substr(comma + 1);
            const std::string drive = DriveOf(Unquoted(path));
            const auto found = m_driveSpace.find(drive);
            refused = path.size() < 2 || path.front() != '"' || path.back() != '"' || drive.empty() ||
                      drive == "\\RAM" || drive == "\\OFF" ||
                      (found != m_driveSpace.end() && found->second < 0);
        }
    } else if (StartsWith(header, ":DUALS:CURR:TIMER:COND") && EndsWith(header, ":SOUR")) {
        // The timer takes hours and minutes only.
        const size_t comma = argument.find(',');
        if (comma != std::string::npos) {
            const std::string time = Unquoted(argument.substr(comma + 1));
            refused = time.size() != 5 || time[2] != ':' || !AllDigits(time.substr(0, 2)) ||
                      !AllDigits(time.substr(3));
        }
    } else if (header == ":DATA:RINGRELAY") {
        // The amount carries the unit of its mode: RING a count, RELAYT seconds, RELAYC megabytes.
        const size_t comma = arg.find(',');
        const std::string mode = arg.substr(0, comma);
        const std::string amount = comma == std::string::npos ? std::string() : arg.substr(comma + 1);
        if (mode == "RELAYT") {
            refused = !amount.empty() &&
                      (!EndsWith(amount, "S") || !AllDigits(amount.substr(0, amount.size() - 1)));
        } else if (mode == "RELAYC") {
            refused = !amount.empty() &&
                      (!EndsWith(amount, "MB") || !AllDigits(amount.substr(0, amount.size() - 2)));
        } else if (mode == "RING") {
            refused = !amount.empty() && !AllDigits(amount);
        }
    } else if (StartsWith(header, ":AMP:CH") && EndsWith(header, ":MICSENS")) {
        // A sensitivity in decibels or in millivolts per pascal, with its unit and no blank.
        const std::string unit = EndsWith(arg, "DB") ? "DB" : (EndsWith(arg, "MV") ? "MV" : "");
        refused = unit.empty() || !IsDecimal(arg.substr(0, arg.size() - unit.size()));
    } else if (StartsWith(header, ":AMP:CH") && EndsWith(header, ":MICLOSS")) {
        refused = !EndsWith(arg, "DB") || !IsDecimal(arg.substr(0, arg.size() - 2));
    } else if (StartsWith(header, ":AMP:CH") &&
               (EndsWith(header, ":RATEDCAPA") || EndsWith(header, ":RATEDOUT"))) {
        refused = !IsRatedValue(arg);
    } else if (StartsWith(header, ":AMP:CH") && EndsWith(header, ":CFAC")) {
        // The factor with a decimal point, then the quoted unit of the input.
        const size_t comma = argument.find(',');
        if (comma == std::string::npos || !IsDecimal(argument.substr(0, comma)) ||
            Unquoted(argument.substr(comma + 1)) == argument.substr(comma + 1)) {
            handled = true;
            Error("-224,\"Illegal parameter value " + argument + "\"");
            return {};
        }
        // A factor after a rated output of 1 sets the output to capacity / factor at the output's
        // decimal index (how the calibration page has the logger derive the output); a factor
        // after any other output leaves it.
        handled = true;
        const std::string answer = Set(header, argument);
        const std::string amp = header.substr(0, header.size() - 5);
        const auto number = [](const std::string& text, int& index) {
            const size_t comma = text.find(',');
            index = comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
            return std::atof(text.c_str()) / std::pow(10.0, 4 - index);
        };
        int capIndex = 0;
        int outIndex = 0;
        const double capacity = number(m_values[amp + ":RATEDCAPA"], capIndex);
        const double output = number(m_values[amp + ":RATEDOUT"], outIndex);
        const double factor = std::atof(argument.c_str());
        if (factor > 0 && output == 1.0) {
            const double mantissa = std::round(capacity / factor * std::pow(10.0, 4 - outIndex));
            m_values[amp + ":RATEDOUT"] =
                std::to_string(static_cast<long long>(mantissa)) + "," + std::to_string(outIndex);
        }
        return answer;
    } else {
        return {};
    }
    handled = true;
    if (refused) {
        Error("-224,\"Illegal parameter value " + argument + "\"");
        return {};
    }
    return Set(header, argument);
}

}  // namespace kx::test
