/*
 * Plays a data logger in memory: it takes command lines and returns the bytes a logger would
 * answer, with its settings kept as texts under their full headers in m_values. Answer locks and
 * hands the line to AnswerLocked, which splits compound lines, offers a single item to Special and
 * otherwise goes to Query or Set. m_tables holds the tokens a setting accepts, and refusals
 * collect in m_errors until they are read. Tests load streams, files and transfer data through the
 * public setters, which take the same mutex as Answer. Binary output runs in two steps: an
 * announcing query sets the pending byte count, then ConsumeRaw takes the bytes and returns their
 * sum.
 */
#include "tests/loggersim/SimLogger.h"

#include <cstdio>
#include <cstdlib>

#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {

namespace {

// The first line of a TEDS file the logger writes.
constexpr const char* kTedsFileMark = "TEDS,1";

// Changes ASCII letters alone, whatever the locale. Headers, file paths and tokens go through it,
// so their lookups do not depend on the sender's case.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string Number(long long value) {
    return std::to_string(value);
}

// The first value row's token of a table: the logger's factory setting.
std::string FirstToken(const kx::VocabularyTable& table) {
    // The default is found by its code, not by its place in the table, so rows with other codes
    // may stand before it.
    for (const VocabularyRow& row : table) {
        if (row.code == 1) return std::string(row.Token());
    }
    // Without a row of code 1 the first row serves, so a table needs at least one row.
    return std::string(table[0].Token());
}

// A set value must start with one of the table's tokens ("WIND,IN" and "LEV,OR" hold a comma).
bool StartsWithToken(const std::string& value, const kx::VocabularyTable& table) {
    // Only the value is raised to capitals, so a table's tokens must already be in capitals to
    // match.
    const std::string upper = Upper(value);
    for (const VocabularyRow& row : table) {
        if (row.IsTerminator()) break;
        const std::string token(row.Token());
        // An empty token would otherwise accept an empty value or one that begins with a comma.
        if (token.empty()) continue;
        // A token must end the value or be followed by a comma: "WIND,IN,2,1" fits "WIND,IN", but
        // "ONE" does not fit "ON".
        if (upper == token || (upper.size() > token.size() && upper.compare(0, token.size(), token) == 0 &&
                               upper[token.size()] == ',')) {
            return true;
        }
    }
    return false;
}

// One channel setting and where its default comes from. Either table or value must be given, since
// AddChannels builds a string from value when table is null.
struct Key {
    const char* suffix;
    const kx::VocabularyTable* table;  // token default (first value row) and check of sets
    const char* value;                 // default when there is no table
};

// Settings of one analog channel (":AMP:CHn" + suffix).
const Key kAmpKeys[] = {
    {":TYP", &UnitTypeTable, nullptr},
    {":INP", &InputTypeTable, nullptr},
    {":TEMPI", nullptr, "K"},
    {":RANG", nullptr, "10V"},
    {":TEMPR", nullptr, "2000C"},
    {":FILT", &FilterTable, nullptr},
    {":HPF", &FilterTable, nullptr},
    {":BTYPE", &BridgeTypeTable, nullptr},
    {":WIRE", &WireCountTable, nullptr},
    {":GAGER", nullptr, "120"},
    {":BRIDGER", nullptr, "350"},
    {":TEDS", nullptr, "OFF"},
    {":BPOW", &VoltCurrentTable, nullptr},
    {":BVOLT", &BridgeVoltageTable, nullptr},
    {":APPCURR", &CurrentRangeTable, nullptr},
    {":SENSI", nullptr, "1.000"},
    {":CAL", nullptr, "1,0,\"V\""},
    {":RATEDCAPA", nullptr, "1,\"kN\""},
    {":CFAC", nullptr, "1,\"kN\""},
    {":RATEDOUT", nullptr, "2,\"mV/V\""},
    {":RATEDUNIT", &SensitivityUnitTable, nullptr},
    {":POLA", &PolarityTable, nullptr},
    {":ATEMP", nullptr, "HI,0"},
    {":VOLT", nullptr, "100"},
    {":POWF", nullptr, "80"},
    {":CLAMPM", &AcWiringTable, nullptr},
    {":SUBS", &DetectionKindTable, nullptr},
    {":CO2CAL", &OffOnTable, nullptr},
    {":BURN", &OffOnTable, nullptr},
    {":MICSENS", nullptr, "50.0"},
    {":MICLOSS", nullptr, "0.0"},
    {":ABAL", nullptr, "OFF"},
    {":SHCAL", nullptr, "OFF"},
    {":RANGI", nullptr, "\"10V\""},
    {":AZERO", nullptr, "0"},
};

}  // namespace

// Builds the factory state in layers: common settings, token settings, corrections to these,
// channels, then the additions of the model. Later layers overwrite earlier ones, so their order
// matters. A header that no layer stores is refused by Set as undefined.
CSimLogger::CSimLogger(SimModel model) {
    const bool arvex = model == SimModel::Arvex;
    const bool cimra = model == SimModel::Cimra;
    const bool fenzu = model == SimModel::Fenzu;
    // A model not named here, KelmarPlus among them, runs under the Kelmar id; its differences
    // come from AddKelmarPlusState.
    m_modelId = arvex   ? kx::kModelArvex
                : cimra ? kx::kModelCimra
                : fenzu ? kx::kModelFenzu
                        : kx::kModelKelmar;
    m_identity = arvex   ? "KX,Arvex,A0001234,1.20"
                 : cimra ? "KX,Cimra,C0004321,1.10"
                 : fenzu ? "KX,Fenzu,F0008765,1.05"
                         : "KX,Kelmar,K0005678,1.71";
    const int analog = arvex || cimra ? 10 : 20;
    // Number of logic and pulse inputs. AddJsonState works on inputs 1 to 4, which fits the models
    // that call it.
    const int lp = arvex || cimra || fenzu ? 4 : 8;
    const std::vector<std::pair<std::string, std::string>> plain = {
        {":DATA:PREF", "\"KX\""},
        {":DATA:POINT", "1000"},
        {":DATA:RECORDABLET", "\"100:00:00\""},
        {":DATA:RELAYT", "\"00:10:00\""},
        {":DATA:MEM:KIND", "ON"},
        {":DUALS:CAPT", "\"\\SD1\\\""},
        {":DUALS:STAT", "\"OFF\",\"\",\"\",\"OFF\",\"\",\"\",\"OFF\""},
        {":DUALS:EVENT:POINT", "1000"},
        {":DUALS:WAIT:SET", "OFF"},
        {":TRIG:PRET", "0"},
        {":TRIG:PRET:SET", "0"},
        {":MEAS:OUTP:REC", "32"},
        {":MEAS:OUTP:ORDER", "\"CH1,CH2\""},
        {":MEAS:OUTP:DATA:REC", "32"},
        {":MEAS:OUTP:DATA:ORDER", "\"CH1,CH2\""},
        {":MEAS:OUTP:MINMAX:SET", "OFF"},
        {":MEAS:OUTP:MINMAX:REC", "64"},
        {":MEAS:OUTP:MINMAX:ORDER", "\"CH1,CH2\""},
        {":MEAS:RECFILE", "\"\""},
        {":SYNC:READY", "OK"},
        {":SYNC:SLAVE", "0"},
        {":SYNC:MAC", "\"00-11-22-33-44-55\""},
        {":TRANS:SOUR", "MEM"},
        {":TRANS:ID", "0"},
        {":CAPT:MEM", "OFF"},
        {":FILE:SPACE", "123456789"},
        {":FILE:DRIVE", "\"SD1\""},
        {":FILE:LIST:FILT", "OFF"},
        {":FILE:TRANS:SOUR", "\"\""},
        {":IF:ID", "1"},
        {":IF:IP", "192,168,0,10"},
        {":IF:SUBN", "255,255,255,0"},
        {":IF:PORT", "8023"},
        {":IF:GATEW", "192,168,0,1"},
        {":IF:DNS", "0,0,0,0"},
        {":IF:NAME", "\"KX-SIM\""},
        {":IF:MAC", "\"00-11-22-33-44-55\""},
        {":IF:USBDRIVE", "MEM"},
        {":INFO:CH", Number(analog)},
        {":INFO:PZ", "0"},
        {":INFO:WL", "0"},
        {":INFO:RT", "0"},
        {":INFO:AMP", arvex ? "1" : "2"},
        {":INFO:TYP", arvex ? "\"V\"" : "\"V,V\""},
        {":INFO:LOGIPUL", "1"},
        {":INFO:LOGI", Number(lp)},
        {":INFO:PUL", Number(lp)},
        {":INFO:VER:SYS", arvex ? "\"1.20\"" : "\"1.71\""},
        {":INFO:VER:MAIN", arvex ? "\"1.20\"" : "\"1.71\""},
        {":INFO:VER:REVI", "\"A\""},
        {":INFO:VER:PAT", "\"0\""},
        {":INFO:VER:OS", "\"3.1\""},
        {":OPT:DATE", "\"2024/01/01 00:00:00\""},
        {":OPT:INIT", "0"},
        {":STAT:EESE", "0"},
        {":STAT:EESR", "0"},
        {":STAT:REC", "0"},
        {":STAT:RGET:PER", "1"},
        {":OUTP:STOPA", "0"},
        {":OUTP:POINT", "1000"},
        {":OUTP:LOAD", "100"},
        {":CAPT:SIZE", "0"},
    };
    // These settings get no table, so Set accepts any text for them and stores it as sent.
    for (const auto& [key, value] : plain) m_values[key] = value;
    const std::vector<std::pair<std::string, const kx::VocabularyTable*>> tokens = {
        {":DATA:SAMP", &SamplingIntervalTable},
        {":DATA:PULSES", &SamplingIntervalTable},
        {":DATA:REC", &OffOnTable},
        {":DATA:CAPT", &SaveDestinationTable},
        {":DATA:NAME", &FileNameModeTable},
        {":DATA:RING", &OffOnTable},
        {":DATA:RINGRELAY", &AlarmOutputModeTable},
        {":DATA:RINGRELAY:RELAYM", &AlarmOutputModeTable},
        {":DATA:FORM", &FileFormatTable},
        {":DATA:EXT", &OffOnTable},
        {":DATA:ACC", &OffOnTable},
        {":DATA:MEM:PART", &CountStepTable},
        {":DATA:MEM:OVERW", &OffOnTable},
        {":DATA:MEM:NEXT", &GroupNumberTable},
        {":DATA:ALARMR", &OffOnTable},
        {":DATA:RELAYMEML", &OffOnTable},
        {":DUALS:FUNC", &OffOnTable},
        {":DUALS:ASAV", &CaptureModeTable},
        {":DUALS:CURR:SAMP", &SamplingIntervalTable},
        {":DUALS:CURR:CAPT", &StorageMediaTable},
        {":DUALS:CURR:TIMER:REP", &OffOnTable},
        {":DUALS:EVENT:SAMP", &SamplingIntervalTable},
        {":DUALS:EVENT:CAPT", &StorageMediaTable},
        {":TRIG:REP", &OffOnTable},
        {":TRIG:REPEATM", &TriggerRepeatTable},
        {":TRIG:PRET:MODE", &PreTriggerTable},
        {":ALARM:COMB", &AlarmCombinationTable},
        {":ALARM:OUTP", &AlarmCombinationTable},
        {":ALARM:EXEC", &AlarmCombinationTable},
        {":MARK:START", &OffOnTable},
        {":MARK:TRIG", &OffOnTable},
        {":MARK:ALARM", &OffOnTable},
        {":MEAS:WAIT:SET", &OffOnTable},
        {":SYNC:MAS", &YesNoTable},
        {":FILE:LIST:FORM", &FileListFormTable},
        {":IF:NLC", &LineEndTable},
        {":IF:KEEPA", &NotifyIntervalTable},
        {":IF:NOT", &NotifyIntervalTable},
        {":IF:DHCP", &OffOnTable},
        {":IF:CONIF", &InterfaceKindTable},
        {":IF:NAGLE", &OffOnTable},
        {":OPT:TEMP", &OffOnTable},
        {":OPT:POW", &OffOnTable},
        {":OPT:TUNIT", &TempUnitTable},
        {":OPT:ALMHLD", &OffOnTable},
        {":OPT:BURN", &OffOnTable},
        {":OPT:ACC", &LineFrequencyTable},
        {":OPT:ALMBO", &OffOnTable},
        {":OPT:CHF", &ChannelNumberingTable},
        {":OPT:IFC", &ChannelNumberingTable},
        {":OPT:STRUNIT", &StrainUnitTable},
        {":STAT:REM", &OffOnTable},
        {":DISP:MODE", &DisplayModeTable},
        {":OUTP:SYNC", &OffOnShortTable},
        {":OUTP:REP", &OffOnShortTable},
        {":OUTP:STOPL", &OutputHoldTable},
        {":OUTP:OPE", &OffOnShortTable},
        {":OUTP:SAMP", &SamplingIntervalTable},
        {":OUTP:SOUR", &SaveDestinationTable},
        {":LOGIPUL:FUNC", &LogicPulseTable},
    };
    // Each of these gets both a default and a table, and from then on Set refuses a value that
    // does not start with one of the table's tokens.
    for (const auto& [key, table] : tokens) {
        m_values[key] = FirstToken(*table);
        m_tables[key] = table;
    }
    // Replaces the first-token default for five settings. It must follow the loop above, which
    // would overwrite it; the tables stay in force.
    m_values[":IF:CONIF"] = "LAN";
    m_values[":SYNC:MAS"] = "NO";
    m_values[":IF:KEEPA"] = "OFF";
    m_values[":IF:NOT"] = "OFF";
    m_values[":IF:NLC"] = "CR_LF";
    for (int cond = 0; cond <= 1; ++cond) {
        const std::string c = ":TRIG:COND" + Number(cond);
        // The source has no table, because its argument carries free parameters such as a date.
        m_values[c + ":SOUR"] = "OFF";
        m_values[c + ":DATER"] = FirstToken(TriggerDateRepeatTable);
        m_tables[c + ":DATER"] = &TriggerDateRepeatTable;
        m_values[c + ":COMB"] = FirstToken(TriggerCombinationTable);
        m_tables[c + ":COMB"] = &TriggerCombinationTable;
        m_values[":DUALS:CURR:TIMER:COND" + Number(cond) + ":SOUR"] = "OFF";
        m_values[":TIMER:COND" + Number(cond) + ":MODE"] = "OFF";
    }
    // Filters 0 to 16, so 17 entries.
    for (int n = 0; n <= 16; ++n) {
        m_values[":STAT:FILT" + Number(n)] = FirstToken(EdgeTable);
        m_tables[":STAT:FILT" + Number(n)] = &EdgeTable;
    }
    AddChannels("CH", 1, analog, true);
    AddChannels("LP", 1, lp, false);
    for (int n = 1; n <= 4; ++n) {
        const std::string calc = ":CALC:CALC" + Number(n);
        m_values[calc + ":FUNC"] = "OFF";
        m_values[calc + ":EXTOPE"] = ",,,,,";
        m_values[calc + ":SCAL"] = "\"\"";
        const std::string xy = ":FORM:XY" + Number(n);
        m_values[xy + ":XAXIS"] = "1";
        m_values[xy + ":YAXIS"] = "2";
        m_values[xy + ":TRACE"] = "OFF";
        m_values[xy + ":COL"] = "0,0,255";
    }
    for (int n = 1; n <= 8; ++n) m_values[":MARK:SET" + Number(n) + ":MESS"] = "\"\"";
    // Comes after AddChannels because it replaces channel defaults. The argument is the number of
    // calculation entries, beyond the four made above.
    if (cimra || fenzu) AddJsonState(cimra ? 10 : 20);
    // Replaces the identity and the types of the 20 channels stored above, so it too must follow
    // AddChannels.
    if (model == SimModel::KelmarPlus) AddKelmarPlusState();
    // Output channels of up to two analog-output units (flat output numbers 0..19).
    for (int n = 1; n <= 20; ++n) {
        const std::string ch = ":OUTP:CH" + Number(n);
        m_values[ch + ":DATAT"] = "OFF";
        m_tables[ch + ":DATAT"] = &WaveformTable;
        m_values[ch + ":RANG"] = "10V";
        m_values[ch + ":FILT"] = "OFF";
        m_values[":OUTP:TRANS:CH" + Number(n)] = "OFF";
    }
}

// Stores the defaults of count channels starting at number first. The flag analog chooses between
// the measuring channels and the logic and pulse inputs; the unnamed text has no effect.
void CSimLogger::AddChannels(const std::string&, int first, int count, bool analog) {
    for (int n = first; n < first + count; ++n) {
        const std::string num = Number(n);
        if (analog) {
            const std::string amp = ":AMP:CH" + num;
            for (const Key& key : kAmpKeys) {
                m_values[amp + key.suffix] = key.table ? FirstToken(*key.table) : key.value;
                // Settings with a table are also registered for checking; the ones with a literal
                // default accept any text.
                if (key.table) m_tables[amp + key.suffix] = key.table;
            }
            m_values[":ANN:CH" + num] = "\"\"";
            // A span goes out as the logger's commands carry it: the lower value first, as value
            // texts of the channel (SET) and as its raw counts (VAL: 20000 counts the range's full
            // scale, so +-10 V of the 10 V range both ways).
            m_values[":SPAN:CH" + num + ":SET"] = "-10,10";
            m_values[":SPAN:CH" + num + ":VAL"] = "-20000,20000";
            m_values[":SCAL:CH" + num + ":FUNC"] = "OFF";
            // SET holds five items as a set command sends them. Query adds the sixth when it
            // answers, so the stored text must stay at five.
            m_values[":SCAL:CH" + num + ":SET"] = "1,0,1,0,\"V\"";
            m_values[":SCAL:CH" + num + ":VAL"] = "1,0,1,0,0,\"V\"";
            m_values[":SCAL:CH" + num + ":INTEG"] = FirstToken(VibrationKindTable);
            m_values[":FORM:CH" + num + ":COL"] = "255,0,0";
            m_values[":ALARM:CH" + num + ":SET"] = "OFF";
            m_values[":ALARM:CH" + num + ":VAL"] = "OFF";
            m_values[":ALARM:CH" + num + ":OUTP"] = "1";
            // The level gets a table, its raw form VAL does not, so a VAL argument is stored
            // unchecked.
            m_tables[":ALARM:CH" + num + ":SET"] = &TriggerModeTable;
            for (int cond = 0; cond <= 1; ++cond) {
                m_values[":TRIG:COND" + Number(cond) + ":CH" + num + ":SET"] = "OFF";
                m_values[":TRIG:COND" + Number(cond) + ":CH" + num + ":VAL"] = "OFF";
                m_tables[":TRIG:COND" + Number(cond) + ":CH" + num + ":SET"] = &TriggerModeTable;
            }
        } else {
            m_values[":LOGI:CH" + num + ":FILT"] = "OFF";
            const std::string pul = ":PUL:CH" + num;
            m_values[pul + ":FUNC"] = "REVO";
            m_values[pul + ":SLOP"] = FirstToken(HiLoEdgeTable);
            m_values[pul + ":SPAN"] = "0,1000";
            m_values[pul + ":FILT"] = "OFF";
            m_values[pul + ":SCAL:FUNC"] = "OFF";
            // Three items: input, scale and unit. Item widens them to six when a whole pulse unit
            // is asked for.
            m_values[pul + ":SCAL:SET"] = "1,1,\"C\"";
            m_values[pul + ":ANN"] = "\"\"";
            m_values[pul + ":RPMC"] = "1";
            m_values[":ANN:LOGI" + num] = "\"\"";
            m_values[":ANN:PUL" + num] = "\"\"";
            m_values[":FORM:LOGI" + num + ":COL"] = "0,255,0";
            m_values[":FORM:PUL" + num + ":COL"] = "0,0,255";
            m_values[":ALARM:PUL" + num + ":SET"] = "OFF";
            m_values[":ALARM:PUL" + num + ":OUTP"] = "1";
            m_values[":ALARM:LOGI" + num + ":SET"] = "OFF";
            m_values[":ALARM:LOGI" + num + ":OUTP"] = "1";
            // Both forms of the header are stored. The bare one matters for lookups: Item finds it
            // as an exact key and does not list the unit's subkeys.
            m_values[":LOGIPUL:AMP" + num + ":FUNC"] = "OFF";
            m_values[":LOGIPUL:AMP" + num] = "OFF";
            // No tables are registered for these levels here; AddJsonState adds them for the
            // models that answer JSON.
            for (int cond = 0; cond <= 1; ++cond) {
                m_values[":TRIG:COND" + Number(cond) + ":PUL" + num + ":SET"] = "OFF";
                m_values[":TRIG:COND" + Number(cond) + ":LOGI" + num + ":SET"] = "OFF";
            }
        }
    }
}

// Queues one error in the form ":STAT:ERR?" returns it, code first and then the quoted text. It
// does not lock, so the caller must hold m_lock.
void CSimLogger::Error(const std::string& text) {
    m_errors.push_back(text);
}

// An unknown header gives an empty string, the same as a setting whose value is empty; Has tells
// the two apart.
std::string CSimLogger::Value(const std::string& header) const {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_values.find(Upper(header));
    return found == m_values.end() ? std::string() : found->second;
}

bool CSimLogger::Has(const std::string& header) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_values.count(Upper(header)) != 0;
}

// Stores the text directly, past the token check, Special and the JSON hook. It also creates a
// missing header, which Set accepts from then on.
void CSimLogger::SetValue(const std::string& header, const std::string& value) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_values[Upper(header)] = value;
}

// Returns a copy and leaves the queue as it is, unlike ":STAT:ERR?", which removes what it
// reports.
std::vector<std::string> CSimLogger::Errors() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_errors;
}

bool CSimLogger::IsMeasuring() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_measuring;
}

// Adds to what is still waiting; the next data query takes the sum of it in one block. The family
// must be "", "DATA:" or "MINMAX:" for a query to reach it. The record count is believed as given,
// not derived from the bytes.
void CSimLogger::QueueRecords(const std::string& bytes, int records, const std::string& family) {
    std::lock_guard<std::mutex> hold(m_lock);
    Stream& s = m_streams[family];
    s.bytes += bytes;
    s.records += records;
}

// The record counter after the last block taken. It looks the family up without creating it and
// gives 0 for one never used.
int32_t CSimLogger::StreamHandle(const std::string& family) const {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_streams.find(family);
    return found == m_streams.end() ? 0 : found->second.handle;
}

// Changes just the third number of the STAT? answer; no waiting data is removed.
void CSimLogger::SetStreamDrop(int32_t drop, const std::string& family) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_streams[family].drop = drop;
}

// Moves the counter on without queuing data, so a reader sees a gap: from 10, a loss of 5 and a
// block of 3 records give 18 instead of 13.
void CSimLogger::LoseRecords(int32_t records, const std::string& family) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_streams[family].handle += records;
}

void CSimLogger::SetStreamHandle(int32_t handle, const std::string& family) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_streams[family].handle = handle;
}

void CSimLogger::SetTransferHeader(const std::string& header) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_transferHeader = header;
    // Remembered apart from the text, so that even an empty header counts as set when
    // ":TRANS:OUTP:HEAD?" decides on its trailer.
    m_transferHeaderSet = true;
}

void CSimLogger::SetTransferData(const std::string& bytes, uint32_t recordSize) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_transferData = bytes;
    // The size multiplies record numbers into byte positions; 0 would make each slice empty, so it
    // becomes 1.
    m_transferRecord = recordSize ? recordSize : 1;
}

void CSimLogger::SetCaptureData(const std::string& bytes, uint32_t recordSize) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_captureData = bytes;
    m_captureRecord = recordSize ? recordSize : 1;
    // Whole records only: 100 bytes of 16 give 6. The size must be fixed up first, as this line
    // divides by it.
    m_values[":CAPT:SIZE"] = Number(static_cast<long long>(bytes.size() / m_captureRecord));
}

// The path is the full one with its drive, since listings compare its start with the current
// folder. An existing file of that name is replaced.
void CSimLogger::AddFile(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_files[Upper(path)] = bytes;
}

void CSimLogger::SetLongFileListing(bool on) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_longListing = on;
}

std::set<std::string> CSimLogger::Folders() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_folders;
}

std::vector<std::string> CSimLogger::FormattedDrives() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_formatted;
}

// Applies from the next ":FILE:FORM" on; a format already running keeps its count.
void CSimLogger::SetFormatPolls(int polls) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_formatPolls = polls;
}

std::string CSimLogger::OutputData() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_outputData;
}

// While this is not 0, the bytes that arrive belong to ConsumeRaw and not to Answer.
size_t CSimLogger::PendingRawBytes() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_rawPending;
}

// Collects the bytes announced by ":OUTP:TRANS:INP?" and answers once the last has come. They may
// arrive in pieces; until then the result is empty. Call it only while bytes are pending, because
// with none expected it returns the check of an empty block.
std::string CSimLogger::ConsumeRaw(const char* bytes, size_t count) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Bytes beyond the announced count are not taken. With 10 pending and 12 given, the last 2 are
    // left to the caller.
    const size_t take = count < m_rawPending ? count : m_rawPending;
    m_raw.append(bytes, take);
    m_rawPending -= take;
    if (m_rawPending != 0) return {};
    // The data is kept before the check is formed, so a block with a spoilt check still appears in
    // OutputData, and a repeated one appears twice.
    m_outputData += m_raw;
    uint16_t sum = Checksum(m_raw);
    if (m_corruptChecks > 0) {
        --m_corruptChecks;
        // Flipping a fixed, non-zero pattern of bits makes the sum differ from the right one
        // whatever the data is.
        sum = static_cast<uint16_t>(sum ^ 0x5A5A);
    }
    m_raw.clear();
    // The check answer: the 16-bit sum of what came.
    return std::string{static_cast<char>(sum >> 8), static_cast<char>(sum & 0xFF)};
}

void CSimLogger::CorruptOutputChecks(int count) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_corruptChecks = count;
}

uint16_t CSimLogger::Checksum(const std::string& bytes) {
    uint32_t sum = 0;
    // Reading as unsigned char matters: a byte 0xFF must add 255, not -1.
    for (unsigned char c : bytes) sum += c;
    return static_cast<uint16_t>(sum & 0xFFFF);
}

// Builds "#6", six digits of length, then word, body and trailer. The digits count the body alone;
// a caller whose word belongs to the length passes its size as lengthBias. A body of 24 bytes with
// a bias of 4 gives "#6000028".
std::string CSimLogger::Block(const std::string& body, const std::string& word, const std::string& trailer,
                              int32_t lengthBias) {
    char header[16];
    std::snprintf(header, sizeof header, "#6%06d", static_cast<int>(body.size()) + lengthBias);
    // Copies exactly the 8 header characters, so the length has to fit six digits.
    return std::string(header, 8) + word + body + trailer;
}

// The mutex is taken once here. AnswerLocked calls itself for compound lines, and locking again in
// the same thread would hang.
std::string CSimLogger::Answer(const std::string& line) {
    std::lock_guard<std::mutex> hold(m_lock);
    return AnswerLocked(line);
}

std::string CSimLogger::AnswerLocked(const std::string& line) {
    if (line.empty()) return {};
    // A setting, then a query relative to its path (":FILE:CD \"\\SD\";CD?"): the setting is made first.
    const size_t semi = line.find(';');
    // With no blank in the line this is npos, which is not below semi, so the test that follows
    // fails and the line is not taken for a setting with a query.
    const size_t argumentAt = line.find(' ');
    if (semi != std::string::npos && argumentAt < semi && line[0] == ':' && line.back() == '?' &&
        line.find(';', semi + 1) == std::string::npos && line[semi + 1] != ':') {
        const std::string setting = line.substr(0, semi);
        // The path ends at the last colon before the argument, so a colon inside the argument, as
        // in a time, is not mistaken for it. For the example, ":FILE:" plus "CD?" gives
        // ":FILE:CD?".
        const std::string query =
            setting.substr(0, setting.rfind(':', argumentAt) + 1) + line.substr(semi + 1);
        // Kept in its own step so that the query sees the new value; joining both calls in one
        // expression would leave their order open.
        const std::string set = AnswerLocked(setting);
        return set + AnswerLocked(query);
    }
    // Several items (":IF:ID?;IP?", ":AMP:CH1?;CH2?;"): one line of answers.
    if (line.find(';') != std::string::npos && line.find('?') != std::string::npos)
        return Compound(line) + "\r\n";
    // The mark is at the end of the line even with an argument: ":DATA:MEM:KIND 2?" splits into
    // the header, the argument "2" and a query.
    const bool query = line.back() == '?';
    const std::string body = query ? line.substr(0, line.size() - 1) : line;
    const size_t blank = body.find(' ');
    // Only the header is raised to capitals. The argument stays as sent, because names and
    // comments in it must keep their case.
    const std::string header = Upper(body.substr(0, blank));
    const std::string argument = blank == std::string::npos ? std::string() : body.substr(blank + 1);
    bool handled = false;
    // The mark goes back on the header, so Special can tell ":FILE:CD?" from ":FILE:CD" by one
    // comparison.
    const std::string special = Special(header + (query ? "?" : ""), argument, handled);
    if (handled) return special;
    // A query's text gets its line end here, whereas Special's replies carry their own, since
    // binary blocks must not have one.
    return query ? Query(header, argument) + "\r\n" : Set(header, argument);
}

// Gives the answer text of one header. An exact setting comes first; failing that, the header is
// taken as a unit and its settings are joined. When relative is set, header must begin with path,
// which is cut off the shown name.
std::string CSimLogger::Item(const std::string& header, bool relative, const std::string& path) {
    const auto found = m_values.find(header);
    if (found != m_values.end()) {
        std::string shown = relative ? header.substr(path.size()) : header;
        return shown + " " + found->second;
    }
    // A unit item: every setting of the channel, the first with its full header, the others relative
    // to the channel (":AMP:CH1:ABAL OFF;APPCURR 1MA;...").
    std::string joined;
    // The keys are sorted, so those of one unit stand together and the loop ends at the first
    // foreign one. The colon in the bound keeps ":AMP:CH1" from taking in ":AMP:CH10".
    for (auto it = m_values.lower_bound(header + ":"); it != m_values.end(); ++it) {
        if (it->first.compare(0, header.size() + 1, header + ":") != 0) break;
        if (!joined.empty()) joined += ";";
        std::string value = it->second;
        // In a pulse unit's reply the scaling comes in its six-item form: input, 0, scale, 0, 4, unit.
        const std::string key = it->first;
        if (key.compare(0, 5, ":PUL:") == 0 && key.size() > 9 &&
            key.compare(key.size() - 9, 9, ":SCAL:SET") == 0) {
            const size_t c1 = value.find(',');
            const size_t c2 = c1 == std::string::npos ? c1 : value.find(',', c1 + 1);
            // The default 1,1,"C" goes out as 1,0,1,0,4,"C". A value with fewer than two commas
            // stays as stored.
            if (c2 != std::string::npos)
                value = value.substr(0, c1) + ",0," + value.substr(c1 + 1, c2 - c1 - 1) + ",0,4," +
                        value.substr(c2 + 1);
        }
        joined += (joined.empty() ? key : key.substr(header.size() + 1)) + " " + value;
    }
    if (!joined.empty()) return joined;
    // An unknown item queues an error and still gives a text, so the other items of a compound
    // reply keep their places.
    Error("-113,\"Undefined header " + header + "\"");
    return (relative ? header.substr(path.size()) : header) + " ERR";
}

std::string CSimLogger::Query(const std::string& header, const std::string& argument) {
    if (!argument.empty()) {
        // "header argument?" forms: the argument names the item (":DATA:MEM:KIND 2?").
        if (header == ":DATA:MEM:KIND") return header + " " + m_values[header];
        // The extra word comes back in the answer, between the header and the value.
        if (header.size() > 6 && header.compare(header.size() - 6, 6, ":AZERO") == 0 &&
            Upper(argument) == "POINT")
            return header + " POINT " + m_values[header];
    }
    // The count test keeps the lookup below from creating an unknown header; such a header goes on
    // to Item, which reports it.
    if (header.size() > 9 && header.compare(0, 6, ":SCAL:") == 0 &&
        header.compare(header.size() - 4, 4, ":SET") == 0 && m_values.count(header)) {
        // The logger answers one field more than the set sends (after the second).
        std::string value = m_values[header];
        size_t comma = value.find(',');
        if (comma != std::string::npos) comma = value.find(',', comma + 1);
        // The default 1,0,1,0,"V" becomes 1,0,0,1,0,"V". Only the copy changes, so repeated
        // queries do not add more fields.
        if (comma != std::string::npos) value.insert(comma, ",0");
        return header + " " + value;
    }
    return Item(header, false, {});
}

// Answers a line of several queries. The items are looked up among the stored settings and do not
// pass through Special, so this serves setting headers and units.
std::string CSimLogger::Compound(const std::string& line) {
    // The path of the first item (":IF:" of ":IF:ID?") also prefixes the relative items after it.
    std::string rest = line;
    std::string path;
    std::string reply;
    bool first = true;
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        std::string item = rest.substr(0, semi);
        rest = semi == std::string::npos ? std::string() : rest.substr(semi + 1);
        // A semicolon at the end of the line, or two in a row, leaves an empty item, which must be
        // skipped before its last character is read.
        if (item.empty()) continue;
        if (item.back() == '?') item.pop_back();
        item = Upper(item);
        std::string header;
        if (item[0] == ':') {
            // A full header sets the path for the items after it: ":IF:ID?;IP?" looks up ":IF:ID"
            // and then ":IF:IP". It is set before Item is called, which cuts it off the shown
            // name.
            path = item.substr(0, item.rfind(':') + 1);
            header = item;
        } else {
            header = path + item;
        }
        if (!reply.empty()) reply += ";";
        // Only the first item shows its full header; a later one is shortened by its own path, so
        // ":AMP:CH2" shows as "CH2".
        reply += Item(header, !first, path);
        first = false;
    }
    return reply;
}

// Stores a setting that already exists. A refusal queues an error and leaves the old value; the
// reply is empty either way, so a sender learns of it through the error query.
std::string CSimLogger::Set(const std::string& header, const std::string& argument) {
    const auto found = m_values.find(header);
    if (found == m_values.end()) {
        Error("-113,\"Undefined header " + header + "\"");
        return {};
    }
    const auto table = m_tables.find(header);
    if (table != m_tables.end() && !StartsWithToken(argument, *table->second)) {
        Error("-224,\"Illegal parameter value " + argument + "\"");
        return {};
    }
    // With a table the whole argument is stored in capitals, parameters included; without one it
    // is stored as sent.
    found->second = table != m_tables.end() ? Upper(argument) : argument;
    // Runs after the store and gets the stored form, so its comparisons see tokens in capitals
    // where a table is registered.
    if (m_json) JsonSetHook(header, found->second);
    return {};
}

// Answers the headers that do more than read or write one setting. The first match wins, and
// handled tells the caller whether to use the reply; an empty one is a valid answer. The lock must
// be held.
std::string CSimLogger::Special(const std::string& header, const std::string& argument, bool& handled) {
    {
        bool mine = false;
        // The drives come first so that a drive without a medium refuses ":FILE:CD" before the
        // folder changes further down. The KelmarPlus checks follow for that model alone.
        std::string reply = DriveAnswer(header, argument, mine);
        if (!mine && m_kelmarPlus) reply = KelmarPlusAnswer(header, argument, mine);
        if (mine) {
            handled = true;
            return reply;
        }
    }
    // Assumed until the last lines of the method, which take it back when nothing matched.
    handled = true;
    auto stream = [this](const std::string& family) -> Stream& { return m_streams[family]; };
    // Hands out what a stream holds and empties it, so the same records are not sent twice. An
    // empty queue gives a block of length 0.
    auto takeStream = [&](const std::string& family, bool counted) {
        Stream& s = stream(family);
        std::string body = s.bytes;
        const int32_t records = s.records;
        s.handle += s.records;
        s.bytes.clear();
        s.records = 0;
        if (!counted) return Block(body);
        // The logger's record counter after this block as a 4-byte word, counted in the length.
        (void)records;
        // Taken after the addition above, so it already includes this block: 3 records on a
        // counter of 10 send 13, high byte first.
        const int32_t counter = s.handle;
        const std::string word{static_cast<char>(counter >> 24),
                               static_cast<char>(counter >> 16),
                               static_cast<char>(counter >> 8),
                               static_cast<char>(counter)};
        return Block(body, word, {}, 4);
    };
    // Both numbers are needed; with any other text the earlier range stays in force.
    auto range = [](const std::string& text, uint32_t& first, uint32_t& last) {
        unsigned a = 0, b = 0;
        if (std::sscanf(text.c_str(), "%u,%u", &a, &b) == 2) {
            first = a;
            last = b;
        }
    };
    // Cuts records first to last, counted from 1 and both included. With 16-byte records, 2 to 3
    // gives bytes 16 to 47. A range past the end is shortened, and one that starts past it gives
    // nothing.
    auto slice = [](const std::string& data, uint32_t first, uint32_t last, uint32_t unit) {
        if (first == 0 || last < first) return std::string();
        // Widened to 64 bits before multiplying, as a large record number times the size could
        // exceed 32 bits.
        const uint64_t from = static_cast<uint64_t>(first - 1) * unit;
        const uint64_t to = static_cast<uint64_t>(last) * unit;
        if (from >= data.size()) return std::string();
        return data.substr(static_cast<size_t>(from),
                           static_cast<size_t>((to < data.size() ? to : data.size()) - from));
    };
    // High byte first. The brace form makes a string of exactly two characters, so zero bytes are
    // kept.
    auto word16 = [](uint16_t v) {
        return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    };

    // Families of the measurement stream.
    static const char* const kFamilies[] = {"", "DATA:", "MINMAX:"};
    for (const char* family : kFamilies) {
        const std::string base = std::string(":MEAS:OUTP:") + family;
        if (header == base + "CLR?") {
            Stream& s = stream(family);
            // Clears the counter and the drop along with the waiting data.
            s = Stream{};
            return "#6000000";
        }
        if (header == base + "ACK?" || header == base + "RETR?") return takeStream(family, false);
        // Reports waiting records, counter and drop without taking anything.
        if (header == base + "STAT?") {
            const Stream& s = stream(family);
            return base + "STAT " + Number(s.records) + "," + Number(s.handle) + "," + Number(s.drop) +
                   "\r\n";
        }
    }
    // Both of these read the stream with the empty family name; the second puts the record counter
    // before the data.
    if (header == ":MEAS:OUTP:DATA?") return takeStream("", false);
    if (header == ":MEAS:OUTP:DATAN?") return takeStream("", true);
    if (header == ":MEAS:OUTP:DATAACK?") return ":MEAS:OUTP:DATAACK OK\r\n";

    if (header == "*IDN?") return "*IDN " + m_identity + "\r\n";
    if (m_json && header.compare(0, 6, ":JSON:") == 0 && header.back() == '?') {
        std::string reply = JsonAnswer(header);
        // With no JSON answer the query goes on through this method and ends as an undefined
        // header.
        if (!reply.empty()) return reply + "\r\n";
    }
    if (header == "*CLS") {
        m_errors.clear();
        return {};
    }
    // Accepted without any effect. They have no stored setting, so without this list Set would
    // refuse them as undefined.
    if (header == "*SAV" || header == ":MEAS:WAIT:CLR" || header == ":DUALS:WAIT:CLR" ||
        header == ":DATA:MEM:CLR" || header == ":ALARM:CAN" || header == ":CALC:OFF" ||
        header == ":DISP:REPL:STOP" || header == ":OUTP:TRANS:CLR" || header == ":OUTP:TRANS:ABORT" ||
        header == ":DATA:ASAV" || header == ":FILE:SAVE" || header == ":FILE:LOAD" ||
        header.compare(0, 12, ":STAT:RLOCK:") == 0 || header.compare(0, 13, ":STAT:RSTART:") == 0 ||
        header == ":STAT:RGET:START" || header == ":STAT:RGET:STOP") {
        return {};
    }
    // Must stay ahead of Set: the header also has a stored value, which the command word would
    // otherwise overwrite.
    if (header == ":OUTP:LOAD") return {};  // EXEC and ABORT
    // A synchronised start and stop measure like the plain ones.
    if (header == ":MEAS:START" || header == ":SYNC:START") {
        m_measuring = true;
        m_armed = false;
        return {};
    }
    if (header == ":MEAS:STOP" || header == ":MEAS:STOPNW" || header == ":SYNC:STOP") {
        m_measuring = false;
        m_armed = false;
        return {};
    }
    // Asking for readiness arms the logger when SetArmOnReady is on, and the next status then
    // carries the armed bit. Otherwise the query is answered from the stored value like any other.
    if (header == ":SYNC:READY?" && m_armOnReady) {
        const std::string reply = Query(":SYNC:READY", argument);
        if (m_values[":SYNC:READY"].find("OK") != std::string::npos) m_armed = true;
        return reply + "\r\n";
    }
    if (header == ":MEAS:TIME?") return ":MEAS:TIME \"2024/01/01\",\"12:00:00\",0\r\n";
    if (header == ":STAT:COND?") {
        // Queued values take precedence, one for each poll, and hide the real state. The
        // formatting count does not move while they last.
        if (!m_conditionQueue.empty()) {
            const long next = m_conditionQueue.front();
            m_conditionQueue.erase(m_conditionQueue.begin());
            return ":STAT:COND " + Number(next) + "\r\n";
        }
        // Bit 0 stands for measuring and bit 2 for armed, with the bits from SetConditionBits
        // added. An armed logger that is not measuring answers 4.
        long status = (m_measuring ? 1 : 0) | (m_armed ? 4 : 0) | m_conditionBits;
        if (m_formatBusy > 0) {
            // Time is counted in polls: with SetFormatPolls(2), the next two answers carry the
            // busy bit and the third does not.
            --m_formatBusy;
            status |= 0x800;  // formatting
        }
        return ":STAT:COND " + Number(status) + "\r\n";
    }
    if (header == ":FILE:FORM") {
        std::string drive = argument;
        if (drive.size() >= 2 && drive.front() == '"' && drive.back() == '"')
            drive = drive.substr(1, drive.size() - 2);
        // The drive is noted for FormattedDrives; its files stay in m_files.
        m_formatted.push_back(Upper(drive));
        m_formatBusy = m_formatPolls;
        return {};
    }
    // Checks against three fixed words, as this setting has no table. The stored value is in
    // capitals.
    if (header == ":IF:USBDRIVE") {
        const std::string drive = Upper(argument);
        if (drive == "MEM" || drive == "SD" || drive == "SSD")
            m_values[header] = drive;
        else
            Error("-224,\"Illegal parameter value " + argument + "\"");
        return {};
    }
    if (header == ":IF:RESET?") {
        // The LAN settings go back to the factory's.
        m_values[":IF:DHCP"] = "OFF";
        m_values[":IF:IP"] = "192,168,0,10";
        m_values[":IF:SUBN"] = "255,255,255,0";
        m_values[":IF:GATEW"] = "192,168,0,1";
        m_values[":IF:DNS"] = "0,0,0,0";
        return ":IF:RESET OK\r\n";
    }
    // The long form of the revision query.
    if (header == ":INFO:VER:REVISION?") return ":INFO:VER:REVISION " + m_values[":INFO:VER:REVI"] + "\r\n";
    // Each query removes the oldest error, so a reader repeats it until the code is 0.
    if (header == ":STAT:ERR?") {
        if (m_errors.empty()) return ":STAT:ERR 0,\"No error\"\r\n";
        const std::string error = m_errors.front();
        m_errors.erase(m_errors.begin());
        return ":STAT:ERR " + error + "\r\n";
    }
    if (header == ":IF:RES?") return ":IF:RES OK\r\n";
    if (header.compare(0, 8, ":MARK:SE") == 0 && header.size() > 5 &&
        header.compare(header.size() - 5, 5, ":EXEC") == 0) {
        return {};
    }
    if (header.compare(0, 7, ":PUL:CH") == 0 && header.size() > 4 &&
        header.compare(header.size() - 4, 4, ":CLR") == 0) {
        return {};
    }
    // Catches the channel commands whose argument is an action rather than a value. An argument
    // not listed here drops out of this block and is handled by Set.
    if (header.compare(0, 5, ":AMP:") == 0) {
        const std::string arg = Upper(argument);
        auto ends = [&](const char* suffix) {
            const size_t n = std::char_traits<char>::length(suffix);
            return header.size() > n && header.compare(header.size() - n, n, suffix) == 0;
        };
        // The action word is not stored: SET leaves "ON" and RES leaves "OFF", which a later query
        // shows.
        if ((ends(":ABAL") || ends(":SHCAL")) && (arg == "SET" || arg == "RES")) {
            m_values[header] = arg == "SET" ? "ON" : "OFF";
            return {};
        }
        if (ends(":TEDS") && (arg == "SET" || arg == "RES" || arg.compare(0, 4, "SAVE") == 0 ||
                              arg.compare(0, 4, "LOAD") == 0)) {
            if (arg == "SET" || arg == "RES") m_values[header] = arg == "SET" ? "ON" : "OFF";
            // SAVE,"path" writes the channel's TEDS data as a file; LOAD,"path" takes one back and
            // refuses a file that is missing or is not TEDS data.
            if (arg.size() > 5 && (arg.compare(0, 5, "SAVE,") == 0 || arg.compare(0, 5, "LOAD,") == 0)) {
                // Cut from the argument as sent; both prefixes, "SAVE," and "LOAD,", are 5
                // characters long.
                std::string path = argument.substr(5);
                if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
                    path = path.substr(1, path.size() - 2);
                const std::string key = Upper(path);
                if (arg[0] == 'S') {
                    m_files[key] = kTedsFileMark + std::string("\r\n");
                } else {
                    // A refused load queues its error and leaves the TEDS state as it was; a good
                    // one turns it to "ON".
                    const auto found = m_files.find(key);
                    if (found == m_files.end())
                        Error("-256,\"File name not found\"");
                    else if (found->second.compare(
                                 0, std::char_traits<char>::length(kTedsFileMark), kTedsFileMark) != 0)
                        Error("-200,\"Execution error\"");
                    else
                        m_values[header] = "ON";
                }
            }
            return {};
        }
        if (ends(":AZERO")) {
            if (arg == "SET" || arg == "RES") {
                // Both actions end in a zero offset; a value given with "MAN " is stored as typed.
                m_values[header] = "0";
                return {};
            }
            if (arg.compare(0, 4, "MAN ") == 0) {
                m_values[header] = argument.substr(4);
                return {};
            }
        }
    }

    // High-speed transfer of recorded data.
    if (header == ":TRANS:OPEN?") return std::string{1, 0, 0};
    if (header == ":TRANS:CLOSE?") return std::string{0, 0};
    if (header == ":TRANS:OUTP:HEAD?") {
        // A recorded file's header carries the data blocks' trailer; the bare default none.
        const bool trailed = m_transferHeaderSet && m_modelId != kx::kModelHovra;
        return Block(
            m_transferHeader, word16(0), trailed ? word16(Checksum(m_transferHeader)) : std::string());
    }
    // The range is only remembered here, and the query with the same header sends the records. It
    // stays for repeated queries until another is set.
    if (header == ":TRANS:OUTP:DATA") {
        range(argument, m_transferFirst, m_transferLast);
        return {};
    }
    if (header == ":TRANS:OUTP:DATA?") {
        const std::string body = slice(m_transferData, m_transferFirst, m_transferLast, m_transferRecord);
        // The check covers the data alone, not the word before it. The Hovra id gets none.
        const std::string trailer = m_modelId == kx::kModelHovra ? std::string() : word16(Checksum(body));
        // The word names the first record of the block in 16 bits, so record 65537 is sent as 1.
        return Block(body, word16(static_cast<uint16_t>(m_transferFirst)), trailer);
    }
    // Captured data.
    if (header == ":CAPT:DATA") {
        range(argument, m_captureFirst, m_captureLast);
        return {};
    }
    // Captured data goes out with a zero word and no trailer, unlike the recorded data above.
    if (header == ":CAPT:DATA?")
        return Block(slice(m_captureData, m_captureFirst, m_captureLast, m_captureRecord), word16(0));
    if (header == ":CAPT:HEAD?") return Block(m_captureData.empty() ? std::string() : "CAPTURE HEAD");
    // Logger files.
    if (header == ":FILE:CD") {
        std::string folder = argument;
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
            folder = folder.substr(1, folder.size() - 2);
        // Kept as a prefix that listings and ":FILE:MD" work with, so it should end in a
        // backslash, as in "\SD1\DATA\".
        m_currentFolder = Upper(folder);
        return {};
    }
    if (header == ":FILE:CD?") return ":FILE:CD \"" + m_currentFolder + "\"\r\n";
    if (header == ":FILE:MD") {
        std::string name = argument;
        if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
        // In the folder "\SD1\", the name "new" is stored as "\SD1\NEW\".
        m_folders.insert(m_currentFolder + Upper(name) + "\\");
        return {};
    }
    if (header == ":FILE:RD") return {};
    if (header == ":FILE:RM") {
        std::string path = argument;
        if (path.size() >= 2 && path.front() == '"') path = path.substr(1, path.size() - 2);
        // The path must be the full one, as AddFile stores it, since the current folder is not put
        // before it.
        if (m_files.erase(Upper(path)) == 0) Error("-256,\"File name not found\"");
        return {};
    }
    if (header == ":FILE:LIST?") {
        std::string listing;
        // The long form a drive browser reads (SetLongFileListing): drives at the root ("SD1\ 0 d--"),
        // folders and files with their date and time, folders taken from the files' paths.
        if (m_longListing) {
            std::set<std::string> folders;
            // Reduces a made folder to its first level below the current one: from "\SD1\", the
            // entry "\SD1\A\B\" gives "A\".
            for (const std::string& f : m_folders)
                if (f.size() > m_currentFolder.size() &&
                    f.compare(0, m_currentFolder.size(), m_currentFolder) == 0)
                    folders.insert(
                        f.substr(m_currentFolder.size(),
                                 f.find('\\', m_currentFolder.size()) + 1 - m_currentFolder.size()));
            for (const auto& [path, bytes] : m_files) {
                if (path.compare(0, m_currentFolder.size(), m_currentFolder) != 0) continue;
                const std::string name = path.substr(m_currentFolder.size());
                const size_t slash = name.find('\\');
                // A file deeper down shows its first folder here: "DATA\X.BIN" adds "DATA\". The
                // set keeps one entry however many files share it.
                if (slash != std::string::npos) folders.insert(name.substr(0, slash + 1));
            }
            const bool root = m_currentFolder == "\\";
            for (const std::string& f : folders)
                listing += root ? f + " 0 d--," : f + " 2024/05/06 07:08:09 d-w-,";
            for (const auto& [path, bytes] : m_files) {
                if (path.compare(0, m_currentFolder.size(), m_currentFolder) != 0) continue;
                const std::string name = path.substr(m_currentFolder.size());
                if (name.find('\\') != std::string::npos) continue;
                listing +=
                    name + " 2024/05/06 07:08:09 " + Number(static_cast<long long>(bytes.size())) + " -w-,";
            }
            // Each entry ends with a comma, so the last is removed. The test is needed because an
            // empty string has no last character.
            if (!listing.empty()) listing.pop_back();
            return ":FILE:LIST \"" + listing + "\"\r\n";
        }
        // The short form lists the files directly in the current folder, leaves folders out and
        // keeps the comma after the last entry.
        for (const auto& [path, bytes] : m_files) {
            if (path.compare(0, m_currentFolder.size(), m_currentFolder) != 0) continue;
            const std::string name = path.substr(m_currentFolder.size());
            if (name.find('\\') != std::string::npos) continue;
            listing += name + " " + Number(static_cast<long long>(bytes.size())) + " ---,";
        }
        return ":FILE:LIST \"" + listing + "\"\r\n";
    }
    if (header == ":FILE:TRANS:SOUR") {
        m_values[header] = argument;
        std::string path = argument;
        if (path.size() >= 2 && path.front() == '"') path = path.substr(1, path.size() - 2);
        m_fileSource = Upper(path);
        // First 1 and last 0 make an empty range, so a block asked for before ":FILE:TRANS:OUTP"
        // carries no data.
        m_fileFirst = 1;
        m_fileLast = 0;
        m_fileBlock = 0;
        return {};
    }
    if (header == ":FILE:TRANS:OPEN?") {
        const bool exists = m_files.count(m_fileSource) != 0;
        // The third byte reports the file: 0 when it exists, 1 when not. A missing file queues no
        // error here.
        return std::string{2, 0, static_cast<char>(exists ? 0 : 1)};
    }
    if (header == ":FILE:TRANS:SIZE?") {
        const auto found = m_files.find(m_fileSource);
        return ":FILE:TRANS:SIZE " +
               Number(found == m_files.end() ? 0 : static_cast<long long>(found->second.size())) + "\r\n";
    }
    if (header == ":FILE:TRANS:OUTP") {
        range(argument, m_fileFirst, m_fileLast);
        return {};
    }
    if (header == ":FILE:TRANS:OUTP?") {
        const auto found = m_files.find(m_fileSource);
        // A file is cut in units of one byte, so the range means byte positions counted from 1.
        const std::string body =
            found == m_files.end() ? std::string() : slice(found->second, m_fileFirst, m_fileLast, 1);
        // The number is raised before it is sent, so the first block after choosing a file is 1.
        // Asking again for the same range gives a new number.
        return Block(body, word16(++m_fileBlock));
    }
    if (header == ":FILE:TRANS:CLOSE?") return std::string{0, 0};
    // Output data: the announced count of raw bytes follows the line.
    if (header == ":OUTP:TRANS:INP?" && !argument.empty()) {
        // ":OUTP:TRANS:INP 100?" arrives here with the argument "100". A text without digits
        // counts as 0.
        m_rawPending = static_cast<size_t>(std::strtoull(argument.c_str(), nullptr, 10));
        m_raw.clear();
        // With nothing to wait for, the check of an empty block is sent at once; otherwise
        // ConsumeRaw sends it after the last byte.
        if (m_rawPending == 0) return word16(0);
        return {};
    }
    // Nothing matched, so AnswerLocked goes on to Query or Set.
    handled = false;
    return {};
}

// Replaces the earlier extra bits and stays in force until the next call; the bits are combined
// with the real state.
void CSimLogger::SetConditionBits(long bits) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_conditionBits = bits;
}

void CSimLogger::SetArmOnReady(bool on) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_armOnReady = on;
}

// Appends behind values that still wait, so several calls form one sequence of answers.
void CSimLogger::QueueConditions(const std::vector<long>& values) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_conditionQueue.insert(m_conditionQueue.end(), values.begin(), values.end());
}

}  // namespace kx::test
