// The JSON settings queries of the Cimra and Fenzu loggers, answered from the logger's settings: every
// leaf of a group comes from one setting (or one field of it), so a set through the command language
// shows in the next JSON answer.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/loggersim/SimLogger.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyRow.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {

namespace {

// How a leaf is made from its setting.
enum class Leaf {
    Raw,        // the value as it is
    Unquoted,   // one pair of enclosing quotes removed
    Text,       // the token's display text (the value itself when the table has no such token)
    Dotted,     // an address kept as "a,b,c,d", answered as "a.b.c.d"
    LevelMode,  // a level setting "HI,1.5" or "WIND,IN,2,1": the mode token
    // The limit that follows a plain mode: "1.5" of "HI,1.5". It is empty for a window setting.
    LevelValue,
    // The first bound of a window setting, field 2 counted from 0: "2" of "WIND,IN,2,1". It is
    // empty for other modes.
    LevelUpper,
    // The second bound of a window setting, field 3: "1" of "WIND,IN,2,1". It is empty for other
    // modes.
    LevelLower,
};

// One line of a group's table: JsonAnswer reads the setting at key, shapes its text as leaf says
// and puts it at path. Several lines may share one key, each taking another part of the same
// value.
struct JsonLeaf {
    const char* path;  // JSON pointer below the group member
    const char* key;   // the setting; "#" stands for the channel or entry number
    Leaf leaf;
    // A Text leaf dereferences this pointer unchecked, so it must name a table. A LevelMode leaf
    // may leave it null and then answers the bare token; the other kinds ignore it.
    const kx::VocabularyTable* table = nullptr;
    // Counted from 0 and cut out before leaf shapes the text. A field past the end of the value
    // gives an empty string, and the member still appears in the answer.
    int field = -1;  // one comma field of the value (-1 the whole value)
};

// clang-format off
const JsonLeaf kAmpLeaves[] = {
    {"/amp/type", ":AMP:CH#:TYP", Leaf::Text, &UnitTypeTable},
    {"/amp/inp", ":AMP:CH#:INP", Leaf::Text, &InputTypeTable},
    {"/amp/range", ":AMP:CH#:RANG", Leaf::Text, &RangeTable},
    {"/amp/filter", ":AMP:CH#:FILT", Leaf::Text, &FilterTable},
    {"/amp/tempr", ":AMP:CH#:TEMPR", Leaf::Text, &RangeTable},
    {"/amp/tempi", ":AMP:CH#:TEMPI", Leaf::Text, &RangeTable},
    {"/amp/azeropoint", ":AMP:CH#:AZERO", Leaf::Raw},
    {"/amp/annot", ":ANN:CH#", Leaf::Unquoted},
    {"/scale/func", ":SCAL:CH#:FUNC", Leaf::Text, &OffOnTable},
    {"/scale/set/in/upper", ":SCAL:CH#:SET", Leaf::Raw, nullptr, 0},
    {"/scale/set/in/lower", ":SCAL:CH#:SET", Leaf::Raw, nullptr, 1},
    {"/scale/set/out/upper", ":SCAL:CH#:SET", Leaf::Raw, nullptr, 2},
    {"/scale/set/out/lower", ":SCAL:CH#:SET", Leaf::Raw, nullptr, 3},
    {"/scale/set/out/unit", ":SCAL:CH#:SET", Leaf::Unquoted, nullptr, 4},
    {"/span/upper", ":SPAN:CH#:SET", Leaf::Raw, nullptr, 1},
    {"/span/lower", ":SPAN:CH#:SET", Leaf::Raw, nullptr, 0},
    {"/trigger/start/set", ":TRIG:COND0:CH#:SET", Leaf::LevelMode},
    {"/trigger/start/value", ":TRIG:COND0:CH#:SET", Leaf::LevelValue},
    {"/trigger/start/wind/upper", ":TRIG:COND0:CH#:SET", Leaf::LevelUpper},
    {"/trigger/start/wind/lower", ":TRIG:COND0:CH#:SET", Leaf::LevelLower},
    {"/trigger/stop/set", ":TRIG:COND1:CH#:SET", Leaf::LevelMode},
    {"/trigger/stop/value", ":TRIG:COND1:CH#:SET", Leaf::LevelValue},
    {"/trigger/stop/wind/upper", ":TRIG:COND1:CH#:SET", Leaf::LevelUpper},
    {"/trigger/stop/wind/lower", ":TRIG:COND1:CH#:SET", Leaf::LevelLower},
    {"/alarm/set", ":ALARM:CH#:SET", Leaf::LevelMode},
    {"/alarm/value", ":ALARM:CH#:SET", Leaf::LevelValue},
    {"/alarm/wind/upper", ":ALARM:CH#:SET", Leaf::LevelUpper},
    {"/alarm/wind/lower", ":ALARM:CH#:SET", Leaf::LevelLower},
    {"/alarm/outpport", ":ALARM:CH#:OUTP", Leaf::Raw},
};

// Logic and pulse values are display texts.
const JsonLeaf kLogicLeaves[] = {
    {"/logic/filter", ":LOGI:CH#:FILT", Leaf::Text, &FilterTable},
    {"/trigger/start/set", ":TRIG:COND0:LOGI#:SET", Leaf::Text, &TriggerModeTable},
    {"/trigger/stop/set", ":TRIG:COND1:LOGI#:SET", Leaf::Text, &TriggerModeTable},
    {"/alarm/set", ":ALARM:LOGI#:SET", Leaf::Text, &TriggerModeTable},
    {"/alarm/outpport", ":ALARM:LOGI#:OUTP", Leaf::Raw},
};

// The span is stored lower value first, the scaling upper value first, which is why the field
// numbers run 1, 0 for the span and 0, 1, 2, 3 for the scaling. The level modes carry a table
// here, so they are answered as display texts, while the analog channels answer the token.
const JsonLeaf kPulseLeaves[] = {
    {"/pulse/func", ":PUL:CH#:FUNC", Leaf::Text, &InputTypeTable},
    {"/pulse/slope", ":PUL:CH#:SLOP", Leaf::Text, &HiLoEdgeTable},
    {"/pulse/filter", ":PUL:CH#:FILT", Leaf::Text, &OffOnTable},
    {"/pulse/rpmcount", ":PUL:CH#:RPMC", Leaf::Raw},
    {"/span/upper", ":PUL:CH#:SPAN", Leaf::Raw, nullptr, 1},
    {"/span/lower", ":PUL:CH#:SPAN", Leaf::Raw, nullptr, 0},
    {"/scale/func", ":PUL:CH#:SCAL:FUNC", Leaf::Text, &OffOnTable},
    {"/scale/set/in/upper", ":PUL:CH#:SCAL:SET", Leaf::Raw, nullptr, 0},
    {"/scale/set/in/lower", ":PUL:CH#:SCAL:SET", Leaf::Raw, nullptr, 1},
    {"/scale/set/out/upper", ":PUL:CH#:SCAL:SET", Leaf::Raw, nullptr, 2},
    {"/scale/set/out/lower", ":PUL:CH#:SCAL:SET", Leaf::Raw, nullptr, 3},
    {"/scale/set/out/unit", ":PUL:CH#:SCAL:SET", Leaf::Unquoted, nullptr, 4},
    {"/trigger/start/set", ":TRIG:COND0:PUL#:SET", Leaf::LevelMode, &TriggerModeTable},
    {"/trigger/start/value", ":TRIG:COND0:PUL#:SET", Leaf::LevelValue},
    {"/trigger/start/wind/upper", ":TRIG:COND0:PUL#:SET", Leaf::LevelUpper},
    {"/trigger/start/wind/lower", ":TRIG:COND0:PUL#:SET", Leaf::LevelLower},
    {"/trigger/stop/set", ":TRIG:COND1:PUL#:SET", Leaf::LevelMode, &TriggerModeTable},
    {"/trigger/stop/value", ":TRIG:COND1:PUL#:SET", Leaf::LevelValue},
    {"/trigger/stop/wind/upper", ":TRIG:COND1:PUL#:SET", Leaf::LevelUpper},
    {"/trigger/stop/wind/lower", ":TRIG:COND1:PUL#:SET", Leaf::LevelLower},
    {"/alarm/set", ":ALARM:PUL#:SET", Leaf::LevelMode, &TriggerModeTable},
    {"/alarm/value", ":ALARM:PUL#:SET", Leaf::LevelValue},
    {"/alarm/wind/upper", ":ALARM:PUL#:SET", Leaf::LevelUpper},
    {"/alarm/wind/lower", ":ALARM:PUL#:SET", Leaf::LevelLower},
    {"/alarm/outpport", ":ALARM:PUL#:OUTP", Leaf::Raw},
};

// The six comma items of EXTOPE are answered as one string, so the default ",,,,," keeps its
// commas.
const JsonLeaf kCalcLeaves[] = {
    {"/func", ":CALC:CALC#:FUNC", Leaf::Raw},
    {"/extope", ":CALC:CALC#:EXTOPE", Leaf::Raw},
};

// DATA:ACC feeds two leaves through two different tables, field 0 as a switch and field 1 as an
// interval. The ring and relay modes take field 0 alone; their amounts live under separate keys
// that JsonSetHook fills when a mode is set.
const JsonLeaf kDataLeaves[] = {
    {"/samp/samp", ":DATA:SAMP", Leaf::Text, &SamplingIntervalTable},
    {"/samp/ext", ":DATA:EXT", Leaf::Text, &OffOnTable},
    {"/samp/acline/enable", ":DATA:ACC", Leaf::Text, &OffOnTable, 0},
    {"/samp/acline/samp", ":DATA:ACC", Leaf::Text, &SamplingIntervalTable, 1},
    {"/capt/capt", ":DATA:CAPT", Leaf::Text, &SaveDestinationTable, 0},
    {"/capt/media", ":DATA:MEDIA", Leaf::Raw},
    {"/capt/path", ":DATA:PATH", Leaf::Unquoted},
    {"/capt/form", ":DATA:FORM", Leaf::Text, &FileFormatTable},
    {"/capt/name", ":DATA:NAME", Leaf::Text, &FileNameModeTable},
    {"/capt/rec", ":DATA:REC", Leaf::Text, &OffOnTable},
    {"/capt/alarmrec", ":DATA:ALARMR", Leaf::Raw},
    {"/capt/recordabletime", ":DATA:RECORDABLET", Leaf::Unquoted},
    {"/ringrelay/mode", ":DATA:RINGRELAY", Leaf::Text, &AlarmOutputModeTable, 0},
    {"/ringrelay/ring/point", ":DATA:RING:POINT", Leaf::Raw},
    {"/ringrelay/ring/max", ":DATA:RING:MAX", Leaf::Raw},
    {"/ringrelay/relay/mode", ":DATA:RINGRELAY:RELAYM", Leaf::Text, &AlarmOutputModeTable, 0},
    {"/ringrelay/relay/memloop", ":DATA:RELAYMEML", Leaf::Text, &OffOnTable},
    {"/ringrelay/relay/time", ":DATA:RELAY:TIME", Leaf::Raw},
    {"/ringrelay/relay/capa", ":DATA:RELAY:CAPA", Leaf::Raw},
    {"/backup/interv", ":BACK:INTERV", Leaf::Raw},
    {"/backup/dest/mode", ":BACK:DEST", Leaf::Raw},
};

// SOUR gives just the name of the source. Its parameter is read from the ALARM, DATE, LDATE, WEEK
// and TIME keys, which JsonSetHook writes when SOUR is set. COMB is split: "LEV,OR" answers detect
// "LEV" and comb "OR".
const JsonLeaf kTriggerLeaves[] = {
    {"/start/source", ":TRIG:COND0:SOUR", Leaf::Raw, nullptr, 0},
    {"/start/alarm", ":TRIG:COND0:ALARM", Leaf::Raw},
    {"/start/date", ":TRIG:COND0:DATE", Leaf::Unquoted},
    {"/start/ldate", ":TRIG:COND0:LDATE", Leaf::Unquoted},
    {"/start/week/flg", ":TRIG:COND0:WEEK:FLG", Leaf::Raw},
    {"/start/week/time", ":TRIG:COND0:WEEK:TIME", Leaf::Unquoted},
    {"/start/time", ":TRIG:COND0:TIME", Leaf::Raw},
    {"/start/detect", ":TRIG:COND0:COMB", Leaf::Raw, nullptr, 0},
    {"/start/comb", ":TRIG:COND0:COMB", Leaf::Raw, nullptr, 1},
    {"/stop/source", ":TRIG:COND1:SOUR", Leaf::Raw, nullptr, 0},
    {"/stop/alarm", ":TRIG:COND1:ALARM", Leaf::Raw},
    {"/stop/date", ":TRIG:COND1:DATE", Leaf::Unquoted},
    {"/stop/ldate", ":TRIG:COND1:LDATE", Leaf::Unquoted},
    {"/stop/week/flg", ":TRIG:COND1:WEEK:FLG", Leaf::Raw},
    {"/stop/week/time", ":TRIG:COND1:WEEK:TIME", Leaf::Unquoted},
    {"/stop/time", ":TRIG:COND1:TIME", Leaf::Raw},
    {"/stop/detect", ":TRIG:COND1:COMB", Leaf::Raw, nullptr, 0},
    {"/stop/comb", ":TRIG:COND1:COMB", Leaf::Raw, nullptr, 1},
    {"/repeat", ":TRIG:REP", Leaf::Raw, nullptr, 0},
};

// Here the combination stays whole, so "LEV,OR" is one member, unlike in the trigger group. Hold
// and burnout come from OPT settings, so changing those shows in this group and not among the
// options.
const JsonLeaf kAlarmLeaves[] = {
    {"/detect", ":ALARM:COMB", Leaf::Raw},
    {"/almhld", ":OPT:ALMHLD", Leaf::Raw},
    {"/burnout", ":OPT:ALMBO", Leaf::Raw},
    {"/output", ":ALARM:OUTP", Leaf::Raw},
};

// The date is stored with its quotes, as the command language needs it, and loses them here
// because the JSON text adds its own.
const JsonLeaf kOptionLeaves[] = {
    {"/temp", ":OPT:TEMP", Leaf::Raw},
    {"/burn", ":OPT:BURN", Leaf::Raw},
    {"/pow", ":OPT:POW", Leaf::Raw},
    {"/tunit", ":OPT:TUNIT", Leaf::Raw},
    {"/acc", ":OPT:ACC", Leaf::Raw},
    {"/date", ":OPT:DATE", Leaf::Unquoted},
    {"/cksum", ":OPT:CKSUM", Leaf::Raw},
};

// Addresses are stored with commas, the separator of the command language; Dotted turns them into
// the usual notation at answer time, so the stored value stays fit for a plain query.
const JsonLeaf kInterfaceLeaves[] = {
    {"/usb", ":IF:ID", Leaf::Raw},
    {"/tcp/ip", ":IF:IP", Leaf::Dotted},
    {"/tcp/subn", ":IF:SUBN", Leaf::Dotted},
    {"/tcp/port", ":IF:PORT", Leaf::Raw},
    {"/tcp/gatew", ":IF:GATEW", Leaf::Dotted},
    {"/tcp/dns", ":IF:DNS", Leaf::Dotted},
    {"/tcp/dhcp", ":IF:DHCP", Leaf::Raw},
    {"/keepa", ":IF:KEEPA", Leaf::Raw},
    {"/name", ":IF:NAME", Leaf::Unquoted},
    {"/mac", ":IF:MAC", Leaf::Unquoted},
    {"/conif", ":IF:CONIF", Leaf::Raw},
    {"/nlcode", ":IF:NLC", Leaf::Raw},
};

// These keys get their defaults in AddJsonState and not in the constructor's own lists. A key
// without a stored value would drop its leaf from the answer without an error.
const JsonLeaf kWirelessLeaves[] = {
    {"/wlan", ":WLAN:WLAN", Leaf::Raw},
    {"/ssid", ":WLAN:SSID", Leaf::Unquoted},
    {"/encrypt", ":WLAN:ENCRYPT", Leaf::Raw},
    {"/wepkey", ":WLAN:WEPKEY", Leaf::Unquoted},
    {"/pass", ":WLAN:PASS", Leaf::Unquoted},
    {"/ch", ":WLAN:CH", Leaf::Raw},
    {"/stealth", ":WLAN:STEALTH", Leaf::Raw},
    {"/nmode", ":WLAN:NMODE", Leaf::Raw},
    {"/rssi", ":WLAN:RSSI", Leaf::Raw},
    {"/mac", ":WLAN:MAC", Leaf::Unquoted},
    {"/tcp/ip", ":WLAN:IP", Leaf::Dotted},
    {"/tcp/subn", ":WLAN:SUBN", Leaf::Dotted},
    {"/tcp/port", ":WLAN:PORT", Leaf::Raw},
    {"/tcp/gatew", ":WLAN:GATEW", Leaf::Dotted},
    {"/tcp/dns", ":WLAN:DNS", Leaf::Dotted},
    {"/tcp/dhcp", ":WLAN:DHCP", Leaf::Raw},
};

// The values come from two places: AddJsonState stores the calc, opt and usb entries and replaces
// the sys and main versions, while the rest keep what the constructor stored.
const JsonLeaf kInfoLeaves[] = {
    {"/ch", ":INFO:CH", Leaf::Raw},
    {"/calc", ":INFO:CALC", Leaf::Raw},
    {"/opt", ":INFO:OPT", Leaf::Raw},
    {"/usb", ":INFO:USB", Leaf::Raw},
    {"/ver/sys", ":INFO:VER:SYS", Leaf::Unquoted},
    {"/ver/main", ":INFO:VER:MAIN", Leaf::Unquoted},
    {"/ver/revi", ":INFO:VER:REVI", Leaf::Unquoted},
    {"/ver/pat", ":INFO:VER:PAT", Leaf::Unquoted},
    {"/ver/os", ":INFO:VER:OS", Leaf::Unquoted},
};
// clang-format on

struct JsonGroup {
    // A numbered query is matched as a prefix with digits after it, a whole one by full equality.
    const char* query;  // ":JSON:AMP:CH" (numbered) or ":JSON:DATA" (whole)
    bool numbered;
    // Name of the one top-level member that wraps the leaves in the reply.
    const char* member;
    const JsonLeaf* leaves;
    // Length of leaves; a pointer alone does not carry it.
    size_t count;
};

// Taking the table by reference to an array lets the compiler deduce N, so the count follows when
// a leaf is added or removed.
template <size_t N>
constexpr JsonGroup Group(const char* query, bool numbered, const char* member, const JsonLeaf (&leaves)[N]) {
    return {query, numbered, member, leaves, N};
}

// JsonAnswer searches these in order and answers from the first group that fits. A new leaf table
// is not reachable until it has a line here.
const JsonGroup kGroups[] = {
    Group(":JSON:AMP:CH", true, "amp_setting", kAmpLeaves),
    Group(":JSON:LOGI:CH", true, "logic_setting", kLogicLeaves),
    Group(":JSON:PUL:CH", true, "pulse_setting", kPulseLeaves),
    Group(":JSON:CALC:CALC", true, "calc_setting", kCalcLeaves),
    Group(":JSON:DATA", false, "data_setting", kDataLeaves),
    Group(":JSON:TRIG", false, "trigger_setting", kTriggerLeaves),
    Group(":JSON:ALARM", false, "alarm_setting", kAlarmLeaves),
    Group(":JSON:OPTION", false, "option_setting", kOptionLeaves),
    Group(":JSON:IF", false, "if_setting", kInterfaceLeaves),
    Group(":JSON:WLAN", false, "wlan_setting", kWirelessLeaves),
    Group(":JSON:INFO", false, "info_setting", kInfoLeaves),
};

// A lone quote character is shorter than two and stays as it is, while a quoted empty text becomes
// an empty string. Inner quotes are kept.
std::string Unquote(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// Comma fields; a comma between double quotes belongs to its field.
std::vector<std::string> Fields(const std::string& value) {
    // Starting with one field means that even an empty value yields one empty field, so callers
    // may read element 0 without a check.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : value) {
        if (c == '"') quoted = !quoted;
        // The quotes themselves stay in the field, so a quoted unit still needs Unquote. A comma
        // at the end opens a last, empty field: "A," gives "A" and "".
        if (c == ',' && !quoted) {
            fields.emplace_back();
            continue;
        }
        fields.back().push_back(c);
    }
    return fields;
}

// Turns a token into the text the JSON answer shows. A value the table does not know passes
// through unchanged, so a query does not fail on it.
std::string DisplayText(const std::string& token, const kx::VocabularyTable& table) {
    const VocabularyRow* row = kx::MatchTableRowByToken(std::string_view(token), table);
    if (!row) return token;
    std::string text;
    // The row's text is wide; each character is narrowed to one char, which keeps ASCII as it is.
    for (const wchar_t c : row->Text()) text.push_back(static_cast<char>(c));
    return text;
}

// Cuts one part out of a level setting. "HI,1.5" gives mode "HI" and value "1.5" with empty
// bounds; "WIND,IN,2,1" gives mode "WIND,IN", no value, upper "2" and lower "1"; "OFF" gives its
// mode and three empty texts.
std::string LevelPart(const std::string& value, Leaf leaf) {
    const std::vector<std::string> f = Fields(value);
    // Two fields are required because the window mode reads f[1]; a bare "WIND" is handled as a
    // plain mode.
    const bool window = f.size() >= 2 && f[0] == "WIND";
    auto at = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    switch (leaf) {
        case Leaf::LevelMode:
            // A window's mode token spans two fields, so they are joined again with the comma
            // before a table lookup.
            return window ? f[0] + "," + f[1] : f[0];
        case Leaf::LevelValue:
            return window ? std::string() : at(1);
        case Leaf::LevelUpper:
            return window ? at(2) : std::string();
        // Stands for LevelLower, since JsonAnswer handles the kinds without a level before it
        // comes here.
        default:
            return window ? at(3) : std::string();
    }
}

}  // namespace

// Adds the settings and token tables behind the JSON groups. The constructor must call it after
// its own defaults and AddChannels, because many entries here replace values stored there. It
// takes no lock, as the object is still being built.
void CSimLogger::AddJsonState(int calcEntries) {
    // Opens the JSON queries in Special and the JsonSetHook call in Set.
    m_json = true;
    const bool cimra = m_modelId == kx::kModelCimra;
    // Must agree with the channel count in the constructor; a larger number would create channels
    // with just these five keys.
    const int analog = cimra ? 10 : 20;
    for (int n = 1; n <= analog; ++n) {
        const std::string amp = ":AMP:CH" + std::to_string(n);
        m_values[amp + ":TYP"] = "M";
        m_values[amp + ":INP"] = "DC";
        m_values[amp + ":TEMPI"] = "TCK";
        m_values[amp + ":TEMPR"] = "2000";
        m_values[amp + ":FILT"] = "OFF";
    }
    for (int n = 1; n <= 4; ++n) {
        const std::string pul = ":PUL:CH" + std::to_string(n);
        // Five items to fill the five scale leaves: input 1000 to 0, output 100 to 0, unit rpm.
        // The default from AddChannels has three.
        m_values[pul + ":SCAL:SET"] = "1000,0,100,0,\"rpm\"";
        // AddChannels gives the pulse and logic levels no table. With one, Set refuses unknown
        // modes and stores the argument in capitals, the form LevelPart compares with.
        m_tables[":TRIG:COND0:PUL" + std::to_string(n) + ":SET"] = &TriggerModeTable;
        m_tables[":TRIG:COND1:PUL" + std::to_string(n) + ":SET"] = &TriggerModeTable;
        m_tables[":ALARM:PUL" + std::to_string(n) + ":SET"] = &TriggerModeTable;
        m_tables[":TRIG:COND0:LOGI" + std::to_string(n) + ":SET"] = &TriggerModeTable;
        m_tables[":TRIG:COND1:LOGI" + std::to_string(n) + ":SET"] = &TriggerModeTable;
        m_tables[":ALARM:LOGI" + std::to_string(n) + ":SET"] = &TriggerModeTable;
    }
    // The logic/pulse unit follows the modules; its mode by model.
    const std::string lpUnit = ":LOGIPUL:AMP" + std::to_string(cimra ? 2 : 3);
    m_values[lpUnit] = cimra ? "LOGI" : "PUL";
    m_tables[lpUnit] = &LogicPulseTable;
    // Entries 1 to 4 exist already and are rewritten with the same values; the higher ones are new
    // and become settable through this.
    for (int n = 1; n <= calcEntries; ++n) {
        const std::string calc = ":CALC:CALC" + std::to_string(n);
        m_values[calc + ":FUNC"] = "OFF";
        m_values[calc + ":EXTOPE"] = ",,,,,";
    }
    const std::vector<std::pair<std::string, std::string>> plain = {
        {":DATA:MEDIA", "\\SD1"},
        {":DATA:PATH", "\"\\SD1\\DATA\\\""},
        {":DATA:RING:POINT", "1000"},
        {":DATA:RING:MAX", "100000"},
        {":DATA:RELAY:TIME", "0"},
        {":DATA:RELAY:CAPA", "0"},
        {":BACK:INTERV", "ON"},
        {":BACK:DEST", "OFF"},
        {":ALARM:OUTP", "LEV"},
        {":OPT:CKSUM", "OFF"},
        {":INFO:CALC", std::to_string(calcEntries)},
        {":INFO:OPT", "0"},
        {":INFO:USB", "1"},
        {":INFO:VER:SYS", cimra ? "\"1.10\"" : "\"1.05\""},
        {":INFO:VER:MAIN", cimra ? "\"1.10\"" : "\"1.05\""},
        {":WLAN:WLAN", "ON"},
        {":WLAN:SSID", "\"Plant Floor 3\""},
        {":WLAN:ENCRYPT", "WPA2"},
        {":WLAN:WEPKEY", "\"\""},
        {":WLAN:PASS", "\"Ke11y's pass phrase\""},
        {":WLAN:CH", "6"},
        {":WLAN:STEALTH", "OFF"},
        {":WLAN:NMODE", "INFRA"},
        {":WLAN:RSSI", "-48"},
        {":WLAN:MAC", "\"00-11-22-33-44-66\""},
        {":WLAN:IP", "192,168,1,20"},
        {":WLAN:SUBN", "255,255,255,0"},
        {":WLAN:PORT", "8023"},
        {":WLAN:GATEW", "192,168,1,1"},
        {":WLAN:DNS", "0,0,0,0"},
        {":WLAN:DHCP", "OFF"},
    };
    for (const auto& [key, value] : plain) m_values[key] = value;
    // These replace the first-token defaults of the constructor. Their tables stay registered, so
    // later sets are still checked.
    m_values[":DATA:CAPT"] = "MEM";
    m_values[":DATA:RINGRELAY"] = "OFF";
    m_values[":DATA:RINGRELAY:RELAYM"] = "RELAY";
    m_values[":DATA:ALARMR"] = "ON";
    m_values[":ALARM:COMB"] = "LEV,OR";
    // The parameter keys must exist before a source is set, otherwise their leaves would be
    // missing from the trigger answer instead of empty.
    for (int cond = 0; cond <= 1; ++cond) {
        const std::string c = ":TRIG:COND" + std::to_string(cond);
        m_values[c + ":COMB"] = "LEV,OR";
        m_values[c + ":ALARM"] = "";
        m_values[c + ":DATE"] = "";
        m_values[c + ":LDATE"] = "";
        m_values[c + ":WEEK:FLG"] = "0";
        m_values[c + ":WEEK:TIME"] = "";
        m_values[c + ":TIME"] = "0";
    }
}

// Takes the query with its question mark and returns one line of JSON without a line end, or an
// empty string when no group or no setting fits. Special then lets the query fall through to the
// ordinary path, which queues an undefined-header error.
std::string CSimLogger::JsonAnswer(const std::string& header) {
    const std::string query = header.substr(0, header.size() - 1);
    for (const JsonGroup& group : kGroups) {
        const std::string prefix(group.query);
        std::string number;
        if (group.numbered) {
            if (query.compare(0, prefix.size(), prefix) != 0) continue;
            number = query.substr(prefix.size());
            // The rest must be digits alone: ":JSON:AMP:CH3" gives "3", while a bare
            // ":JSON:AMP:CH" matches no group.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        } else if (query != prefix) {
            continue;
        }
        // The ordered type keeps members in the order of the leaf table; the plain one would sort
        // them by name.
        nlohmann::ordered_json reply;
        // body refers into reply, so nothing may be added to reply itself while the leaves are
        // filled.
        nlohmann::ordered_json& body = reply[group.member] = nlohmann::ordered_json::object();
        for (size_t i = 0; i < group.count; ++i) {
            const JsonLeaf& leaf = group.leaves[i];
            std::string key(leaf.key);
            const size_t hash = key.find('#');
            // For channel 3, ":AMP:CH#:TYP" becomes ":AMP:CH3:TYP". One place is replaced, so a
            // key may hold a single "#".
            if (hash != std::string::npos) key.replace(hash, 1, number);
            const auto found = m_values.find(key);
            if (found == m_values.end()) continue;  // a channel the logger does not have
            std::string value = found->second;
            if (leaf.field >= 0) {
                // The field is cut before the conversion, so a table or Unquote sees that field
                // and not the whole value.
                const std::vector<std::string> fields = Fields(value);
                value = static_cast<size_t>(leaf.field) < fields.size()
                            ? fields[static_cast<size_t>(leaf.field)]
                            : std::string();
            }
            switch (leaf.leaf) {
                case Leaf::Raw:
                    break;
                case Leaf::Unquoted:
                    value = Unquote(value);
                    break;
                case Leaf::Text:
                    value = DisplayText(value, *leaf.table);
                    break;
                case Leaf::Dotted:
                    for (char& c : value) {
                        if (c == ',') c = '.';
                    }
                    break;
                default:
                    value = LevelPart(value, leaf.leaf);
                    if (leaf.leaf == Leaf::LevelMode && leaf.table) value = DisplayText(value, *leaf.table);
                    break;
            }
            // The pointer creates the objects on its way, so "/amp/type" and "/amp/inp" share one
            // "amp". Values go out as JSON strings, numbers too.
            body[nlohmann::ordered_json::json_pointer(leaf.path)] = value;
        }
        // An unknown channel number finds no setting and leaves the body empty.
        if (body.empty()) return {};
        // An indent of -1 keeps the reply on one line. The replace handler puts a substitute
        // character for bytes that are not UTF-8, where the default would throw.
        return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return {};
}

// Copies the parameters of a compound setting into the keys the JSON leaves read. Set calls it
// after storing the value, with the lock held, and it writes m_values directly, so no table check
// applies.
void CSimLogger::JsonSetHook(const std::string& header, const std::string& argument) {
    const std::vector<std::string> f = Fields(argument);
    auto at = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (header == ":DATA:RINGRELAY" && f[0] == "RING" && f.size() > 1) {
        m_values[":DATA:RING:POINT"] = f[1];
    } else if (header == ":DATA:RINGRELAY:RELAYM" && f.size() > 1) {
        // Strips the trailing unit: "30S" becomes "30" and "100MB" becomes "100".
        std::string amount = f[1];
        while (!amount.empty() && (amount.back() < '0' || amount.back() > '9')) amount.pop_back();
        m_values[f[0] == "RELAYC" ? ":DATA:RELAY:CAPA" : ":DATA:RELAY:TIME"] = amount;
    } else if (header.compare(0, 10, ":TRIG:COND") == 0 && header.size() > 15 &&
               header.compare(header.size() - 5, 5, ":SOUR") == 0) {
        // The source and its parameter go into the trigger group's members.
        const std::string c = header.substr(0, header.size() - 5);
        // Only the keys of the source just set are rewritten; parameters of an earlier source keep
        // their last value.
        const std::string source = f[0];
        if (source == "DATE") m_values[c + ":DATE"] = Unquote(at(1));
        if (source == "LDATE") m_values[c + ":LDATE"] = Unquote(at(1));
        if (source == "ALAR") m_values[c + ":ALARM"] = at(1);
        if (source == "WEEK") {
            m_values[c + ":WEEK:FLG"] = at(1);
            m_values[c + ":WEEK:TIME"] = Unquote(at(2));
        }
        if (source == "TIME") m_values[c + ":TIME"] = at(1);
    }
}

}  // namespace kx::test
