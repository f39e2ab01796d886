// The dispatcher: one call at a time per link, the runners of prepared records, set texts and replies.
#include "devicelink/dispatch/DeviceCommand.h"

#include <chrono>

#include "core/records/SettingParamIface.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/CommandRows.h"
#include "devicelink/dispatch/ReplyText.h"
#include "platform/Text.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::DecimalText;
using kx::DispatchError;
using kx::IsSafeCommandText;

namespace kx {
namespace {
IDispatchHost* g_host = nullptr;
}  // namespace

void SetDispatchHost(IDispatchHost* host) {
    g_host = host;
}
IDispatchHost* GetDispatchHost() {
    return g_host;
}

}  // namespace kx

namespace {

// Position of the n-th comma (0-based n), npos when there are fewer.
size_t CommaAt(const std::wstring& text, int n) {
    size_t at = std::wstring::npos;
    size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        at = text.find(L',', from);
        if (at == std::wstring::npos) return at;
        from = at + 1;
    }
    return at;
}

std::wstring Between(const std::wstring& text, size_t from, size_t to) {
    if (from == std::wstring::npos || from > text.size()) return {};
    if (to == std::wstring::npos || to > text.size()) to = text.size();
    return text.substr(from, to - from);
}

std::wstring Stripped(std::wstring text) {
    StripQuotes(text);
    return text;
}

std::wstring WithoutOuterQuotes(std::wstring text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == L'"') ++begin;
    while (end > begin && text[end - 1] == L'"') --end;
    return text.substr(begin, end - begin);
}

}  // namespace

CDeviceCommand::CDeviceCommand(IDispatchConnection* connection, CDevIoEx* link)
    : m_link(link), m_connection(connection) {}

CDeviceCommand::~CDeviceCommand() = default;

void CDeviceCommand::Pause(int ms) {
    if (ms <= 0) return;
    if (m_link)
        m_link->PauseOnLink(ms);
    else
        kx::LinkSleep(ms);
}

IDispatchHost* CDeviceCommand::Host() const {
    return m_host ? m_host : kx::GetDispatchHost();
}

void CDeviceCommand::Trace(const char* function, const std::wstring& message, int level) const {
    if (kx::ILinkDiagnostics* log = kx::GetLinkDiagnostics())
        log->LogEvent(this, function, kx::WideToUtf8(message), level);
}

int CDeviceCommand::ModelId() const {
    const ISettingParam* settings = m_connection ? m_connection->SettingParam() : nullptr;
    return settings ? settings->GetModelId() : 0;
}

int CDeviceCommand::AddressIndex(const stFunctionParam& inp) const {
    const int family = inp.pos.family;
    if (family == kx::kFamilyKx) return inp.channel;
    int index = inp.pos.channel;
    if (kx::IsRelayFamily(family)) {
        // Relay groups count their channels within the group.
        const ISettingParam* settings = m_connection ? m_connection->SettingParam() : nullptr;
        if (settings) index += settings->UnitAt(inp.pos.unit).relayChannelBase;
    }
    return index;
}

// ---- One call at a time

int CDeviceCommand::FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out) {
    std::unique_lock<std::recursive_timed_mutex> hold(m_exchange, std::defer_lock);
    const bool nested = hold.try_lock() && m_busy.load() > 0;
    if (!hold.owns_lock() || nested) {
        if (m_connection) {
            m_connection->PutDevIoLog(
                kx::FormatW(
                    L"!!!!!!!!!!! IFC Interrupt detection (processing =%d, interrupt=%d)!!!!!!!!!!!!!!!!",
                    m_idInProgress.load(),
                    id),
                1);
        }
        // Another thread's exchange: wait for it rather than interleave lines on the link.
        if (!hold.owns_lock() && !hold.try_lock_for(std::chrono::milliseconds(m_waitLimitMs))) {
            Trace("CDeviceCommand::FunctionCall", L"another exchange did not end in time", 4);
            Fail(DispatchError::Busy);
            return 0;
        }
    }
    // Both are written only by the thread that holds the exchange: plain stores, no locked
    // instructions (they were a sixth of a short exchange's time).
    const int outer = m_idInProgress.load(std::memory_order_relaxed);
    const int depth = m_busy.load(std::memory_order_relaxed);
    m_idInProgress.store(id, std::memory_order_release);
    m_busy.store(depth + 1, std::memory_order_release);
    m_lastError.store(DispatchError::None, std::memory_order_release);
    const int result = Dispatch(id, inp, out);
    m_busy.store(depth, std::memory_order_release);
    m_idInProgress.store(outer, std::memory_order_release);
    return result;
}

CDeviceCommand::ExchangeHold::ExchangeHold(CDeviceCommand* dispatcher) {
    if (dispatcher)
        m_hold = std::unique_lock<std::recursive_timed_mutex>(dispatcher->m_exchange, std::try_to_lock);
}

void CDeviceCommand::ExchangeHold::Release() {
    if (m_hold.owns_lock()) m_hold.unlock();
}

int CDeviceCommand::Dispatch(int id, stFunctionParam* inp, stFunctionParam* out) {
    const kx::CommandRow* row = FindRow(id);
    if (!row) return 1;  // ids outside the table
    switch (row->kind) {
        case kx::RowKind::NoCommand:
            return 1;
        case kx::RowKind::Record:
            return RunRow(*row, inp, out);
        case kx::RowKind::Handler:
            return (this->*(row->handler))(*row, inp, out);
        default:
            return RunBlockRow(*row, inp, out);
    }
}

// ---- Records of the rows

bool CDeviceCommand::MakeRecord(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out,
                                stCommandRequest& record) {
    using kx::Address;
    record = stCommandRequest{};
    record.id = row.id;
    std::wstring header = row.header ? row.header : L"";
    if (row.address != Address::None && !inp) {
        Fail(DispatchError::NoRecord);
        return false;
    }
    auto compose = [&] {
        const size_t at = header.find(L"%s");
        if (at != std::wstring::npos) header.replace(at, 2, UnitAddressFormat(inp->pos.family));
    };
    switch (row.address) {
        case Address::None:
            break;
        case Address::Unit:
            compose();
            record.index = AddressIndex(*inp);
            break;
        case Address::Fixed:
            record.index = AddressIndex(*inp);
            break;
        case Address::Flat:
            record.index = inp->channel;
            break;
        case Address::UnitFlat:
            compose();
            record.index = inp->channel;
            break;
        case Address::Number:
            record.number = inp->index2;
            break;
        case Address::NumberUnit:
            compose();
            record.number = inp->index2;
            record.index = AddressIndex(*inp);
            break;
        case Address::NumberFlat:
        case Address::FlatNumber:
            record.number = inp->index2;
            record.index = inp->channel;
            break;
        case Address::AsIs:
            record.number = AddressIndex(*inp);
            break;
    }
    switch (row.mode) {
        case kx::Mode::Rule:
            record.mode = inp && out ? inp->form : inp ? 2 : out ? 3 : 1;
            break;
        case kx::Mode::Plain:
            record.mode = 1;
            break;
        case kx::Mode::Set:
            record.mode = 2;
            break;
        case kx::Mode::Query:
            record.mode = 3;
            break;
        case kx::Mode::OutOnly:
            record.mode = out ? 3 : 1;
            break;
        case kx::Mode::Form:
            record.mode = inp ? inp->form : 0;
            break;
    }
    if (row.setSuffix) record.commandText = header + row.setSuffix;
    if (row.querySuffix) record.queryText = header + row.querySuffix;
    record.table = row.table;
    if (row.choice != kx::TableChoice::Fixed && inp) {
        const bool repeatOff = inp->str3.find(L"OFF") != std::wstring::npos;
        bool longDate = !repeatOff;
        if (row.choice == kx::TableChoice::ModelStr3Off) {
            const int model = ModelId();
            // Hovra, Kelmar, Cimra and Fenzu name the date source LDATE while the trigger repeats.
            longDate = longDate && (model == kx::kModelHovra || model == kx::kModelKelmar ||
                                    model == kx::kModelCimra || model == kx::kModelFenzu);
        }
        record.table = longDate ? &TriggerSourceTable2 : &TriggerSourceTable;
    }
    record.inp = (row.records == kx::Records::Both || row.records == kx::Records::InpOnly) ? inp : nullptr;
    record.out = (row.records == kx::Records::Both || row.records == kx::Records::OutOnly) ? out : nullptr;
    return true;
}

int CDeviceCommand::RunRow(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    stCommandRequest record;
    if (!MakeRecord(row, inp, out, record)) return 0;
    return ExecCommandRecord(&record);
}

int CDeviceCommand::ExecCommandRecord(stCommandRequest* record) {
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    switch (record->mode) {
        case 1: {
            std::wstring text =
                record->index == -1
                    ? kx::FillPlaceholders(record->commandText, {})
                    : kx::FillPlaceholders(record->commandText, {DecimalText(record->index + 1LL)});
            if (!IsSafeCommandText(text, false)) {
                Fail(DispatchError::UnsafeText);
                Trace("CDeviceCommand::ExecCommandRecord",
                      L"refused, a text may not hold \";\" or a line break: " + text,
                      4);
                return 0;
            }
            if (m_link->SendCommandRecover(text, 1) != 0) {
                Fail(DispatchError::LinkFailed);
                return 0;
            }
            Pause(m_link->Timeouts().CommandDelay);
            return 1;
        }
        case 2:
            return FunctionCall_Send(record);
        case 3:
            return FunctionCall_Read(record);
        case 4:
            if (!FunctionCall_Send(record)) return 0;
            Pause(m_link->Timeouts().SendDelay);
            return FunctionCall_Read(record);
        default:
            return 1;
    }
}

// ---- Set texts

bool CDeviceCommand::BuildSetText(const stCommandRequest& r, std::wstring& text) {
    using kx::SendRule;
    const stFunctionParam* in = r.inp;
    if (!in) {
        Fail(DispatchError::NoRecord);
        return false;
    }
    const kx::CommandRow* row = FindRow(r.id);
    const SendRule rule = row ? row->send : SendRule::Std;
    bool safe = true;
    auto quote = [&](const std::wstring& s) {
        if (!IsSafeCommandText(s, true)) safe = false;
        return L"\"" + s + L"\"";
    };
    std::wstring arg;
    auto needArg = [&] {
        if (!ArgumentText(in, r.table, arg)) {
            Fail(DispatchError::NoArgument);
            return false;
        }
        // The rule puts a str1 without table between quotes.
        if (!r.table && !in->str1.empty() && !IsSafeCommandText(in->str1, true)) safe = false;
        return true;
    };
    const std::wstring idx = DecimalText(r.index + 1LL);
    const std::wstring num = DecimalText(r.number);
    auto fmt = [&](std::initializer_list<std::wstring_view> args) {
        return kx::FillPlaceholders(r.commandText, args);
    };
    auto withLevels = [&](int code) {
        if (code == 2 || code == 3) return arg + L"," + in->str2;
        if (code == 4 || code == 5) return arg + L"," + in->str2 + L"," + in->str3;
        return arg;
    };

    switch (rule) {
        case SendRule::Std:
        case SendRule::ArgStr2: {
            if (!needArg()) return false;
            std::vector<std::wstring> args;
            if (r.number != -1) args.push_back(num);
            if (r.index != -1) args.push_back(idx);
            args.push_back(arg);
            if (rule == SendRule::ArgStr2) args.push_back(in->str2);
            text = kx::FillPlaceholders(r.commandText, args);
            break;
        }
        case SendRule::TedsName: {
            if (!needArg()) return false;
            text = fmt({idx}) + L"," + quote(in->str1.empty() ? in->str2 : in->str1);
            break;
        }
        case SendRule::Annotation: {
            if (!needArg()) return false;
            // Quoted once, whichever field holds the text.
            const std::wstring& note = in->str1.empty() ? in->str2 : in->str1;
            if (!IsSafeCommandText(note, true)) safe = false;
            text = fmt({idx, note});
            break;
        }
        case SendRule::Fields3Q:
            text = fmt({idx, in->str1, in->str2, quote(in->str3)});
            break;
        case SendRule::Fields2:
            text = fmt({idx, in->str1, in->str2});
            break;
        case SendRule::Cfac:
            text = fmt({idx, in->str1, quote(in->str2)});
            break;
        case SendRule::Str2:
            text = fmt({idx, in->str2});
            break;
        case SendRule::Scal5:
            text = fmt({idx, in->str1, in->str2, in->str3, in->str4, quote(in->str5)});
            break;
        case SendRule::Scal6:
            text = fmt({idx, in->str1, in->str2, in->str3, in->str4, in->str5, quote(in->str6)});
            break;
        case SendRule::CodeQuoted:
            if (!needArg()) return false;
            text = in->code == 3 ? fmt({arg + L"," + quote(in->str2)}) : fmt({arg});
            break;
        case SendRule::Str1:
            text = fmt({in->str1});
            break;
        case SendRule::Ring:
            if (!needArg()) return false;
            text = in->code == 2 ? fmt({arg + L"," + in->str2}) : fmt({arg});
            break;
        case SendRule::RingRelay:
            if (!needArg()) return false;
            text = (in->code == 2 || in->code == 4 || in->code == 5) && !in->str2.empty()
                       ? fmt({arg + L"," + in->str2})
                       : fmt({arg});
            break;
        case SendRule::RingRelayM:
            if (!needArg()) return false;
            if ((in->code == 2 || in->code == 4) && !in->str2.empty()) {
                text = fmt({arg + L"," + in->str2});
            } else if (in->code == 5 && !in->str2.empty()) {
                text = fmt({arg + L"," + in->str2 + L"MB"});
            } else {
                text = fmt({arg});
            }
            break;
        case SendRule::Media:
            if (!needArg()) return false;
            text = in->code == 1 ? fmt({arg}) : fmt({arg + L"," + quote(in->str2)});
            break;
        case SendRule::TokenStr2:
            if (!needArg()) return false;
            text = fmt({num, arg + in->str2});
            break;
        case SendRule::OnOffCode:
            text = fmt({in->code == kx::kSwitchOn ? L"ON" : L"OFF"});
            break;
        case SendRule::Colour:
            if (!needArg()) return false;
            text = fmt({idx, in->str1 + L"," + in->str2 + L"," + in->str3});
            break;
        case SendRule::Level:
            if (!needArg()) return false;
            text = fmt({num, idx, withLevels(in->code)});
            break;
        case SendRule::AlarmLevel:
            if (!needArg()) return false;
            text = fmt({idx, withLevels(in->code)});
            break;
        case SendRule::TimerMode:
            if (!needArg()) return false;
            text = in->code == 1 ? fmt({num, arg}) : fmt({num, arg + L"," + quote(in->str2)});
            break;
        case SendRule::Range:
            text = fmt({kx::UnsignedText(static_cast<uint32_t>(in->rangeFirst)) + L"," +
                        kx::UnsignedText(static_cast<uint32_t>(in->rangeLast))});
            break;
        case SendRule::CodeNumber:
            text = fmt({DecimalText(in->code)});
            break;
        case SendRule::ListFilter:
            text = in->str1.find(L"OFF") != std::wstring::npos ? fmt({L"OFF"}) : fmt({quote(in->str1)});
            break;
        case SendRule::Fields4:
            text = fmt({in->str1 + L"," + in->str2 + L"," + in->str3 + L"," + in->str4});
            break;
        case SendRule::IndexAsIs:
            if (!needArg()) return false;
            text = fmt({DecimalText(r.index), arg});
            break;
        case SendRule::Waveform: {
            if (!needArg()) return false;
            std::wstring t = arg;
            const int c = in->code;
            if (c >= 2) t += L"," + in->str2;
            if (c >= 4 && c <= 7) t += L"," + in->str3 + L"," + in->str4 + L"," + in->str5;
            if (c == 7) t += L"," + in->str6;
            if (c > 7) t = arg;
            text = fmt({idx, t});
            break;
        }
    }
    if (!safe || !IsSafeCommandText(text, false)) {
        Fail(DispatchError::UnsafeText);
        Trace("CDeviceCommand::FunctionCall_Send",
              L"refused, a text may not hold a quote, \";\" or a line break: " + text,
              4);
        return false;
    }
    return true;
}

int CDeviceCommand::FunctionCall_Send(stCommandRequest* record) {
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    std::wstring text;
    if (!BuildSetText(*record, text)) return 0;
    Trace("CDeviceCommand::FunctionCall_Send", text, 2);
    if (m_link->SendCommandRecover(text, 1) != 0) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    return 1;
}

// ---- Queries and replies

std::wstring CDeviceCommand::BuildQueryText(const stCommandRequest& r) const {
    std::vector<std::wstring> args;
    if (r.number != -1) args.push_back(DecimalText(r.number));
    if (r.index != -1) args.push_back(DecimalText(r.index + 1LL));
    return kx::FillPlaceholders(r.queryText, args);
}

int CDeviceCommand::FunctionCall_Read(stCommandRequest* record) {
    if (!m_link || !record->out) {
        Fail(m_link ? DispatchError::NoRecord : DispatchError::NoLink);
        return 0;
    }
    record->out->channel = record->index;
    const std::wstring query = BuildQueryText(*record);
    std::wstring reply;
    if (m_link->SendQueryRecover(query, reply, 1) != 0) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    Trace("CDeviceCommand::FunctionCall_Read", query + L" -> " + reply, 2);
    return ParseReply(*record, reply) ? 1 : 0;
}

bool CDeviceCommand::ParseReply(const stCommandRequest& r, const std::wstring& reply) {
    using kx::ReadRule;
    stFunctionParam* out = r.out;
    if (!out) return false;
    out->str2 = reply;
    std::wstring value = reply;
    if (!CutReplyHeader(value)) {
        Fail(DispatchError::BadReply);
        return false;
    }
    const kx::CommandRow* row = FindRow(r.id);
    const ReadRule rule = row ? row->read : ReadRule::Std;
    const size_t c1 = CommaAt(value, 0);
    const size_t c2 = CommaAt(value, 1);
    const std::wstring f1 = Between(value, 0, c1);
    const std::wstring f2 = c1 == std::wstring::npos ? std::wstring() : Between(value, c1 + 1, c2);
    const std::wstring rest1 = c1 == std::wstring::npos ? std::wstring() : value.substr(c1 + 1);
    const std::wstring rest2 = c2 == std::wstring::npos ? std::wstring() : value.substr(c2 + 1);
    bool ok = true;
    auto reply1 = [&](const std::wstring& field) {
        if (!ReplyToValue(field, out, r.table)) ok = false;
    };
    auto needCommas = [&](int n) {
        if (n > 0 && CommaAt(value, n - 1) == std::wstring::npos) ok = false;
        return ok;
    };

    switch (rule) {
        case ReadRule::Std:
            reply1(value);
            break;
        case ReadRule::FirstRest:
            reply1(f1);
            if (c1 != std::wstring::npos) out->str2 = Stripped(rest1);
            break;
        case ReadRule::Three:
            if (!needCommas(1)) break;
            out->str1 = f1;
            if (c2 != std::wstring::npos) {
                out->str2 = f2;
                out->str3 = Stripped(rest2);
            } else {
                out->str2 = rest1;
                out->str3.clear();
            }
            break;
        case ReadRule::Rated:
            if (!needCommas(1)) break;
            out->str1 = f1;
            if (c2 == std::wstring::npos) {
                out->str2 = Stripped(rest1);
                out->str3.clear();
            }
            break;
        case ReadRule::Scal5: {
            if (!needCommas(5)) break;
            const size_t c3 = CommaAt(value, 2), c4 = CommaAt(value, 3), c5 = CommaAt(value, 4);
            out->str1 = f1;
            out->str2 = f2;
            out->str3 = Between(value, c3 + 1, c4);
            out->str4 = Between(value, c4 + 1, c5);
            out->str5 = Stripped(value.substr(c5 + 1));
            break;
        }
        case ReadRule::Scal6: {
            if (!needCommas(5)) break;
            const size_t c3 = CommaAt(value, 2), c4 = CommaAt(value, 3), c5 = CommaAt(value, 4);
            out->str1 = f1;
            out->str2 = f2;
            out->str3 = Between(value, c2 + 1, c3);
            out->str4 = Between(value, c3 + 1, c4);
            out->str5 = Between(value, c4 + 1, c5);
            out->str6 = Stripped(value.substr(c5 + 1));
            break;
        }
        case ReadRule::PulScal:
            if (!needCommas(2)) break;
            out->str1 = f1;
            out->str2 = f2;
            out->str3 = Stripped(rest2);
            break;
        case ReadRule::Pref:
            out->str2 = Stripped(value);
            break;
        case ReadRule::AccRest:
            reply1(f1);
            out->str1 = rest1;
            break;
        case ReadRule::AllQuotes:
            out->str1 = WithoutOuterQuotes(value);
            break;
        case ReadRule::Source: {
            reply1(f1);
            if (!ok) break;
            const std::wstring b = c2 == std::wstring::npos ? rest1 : f2;
            if (out->code == 3) {
                out->str1 = Stripped(b);
            } else if (out->code == 4 || out->code == 7) {
                out->str1 = b;
            } else if (out->code == 6) {
                out->str1 = b;
                out->str2 = Stripped(rest2);
            }
            break;
        }
        case ReadRule::DualsStat: {
            stDualsStatusReply* status = out->ext1.As<stDualsStatusReply>();
            std::vector<std::wstring> fields;
            std::wstring source = value;
            SplitCommaList(fields, source);
            if (fields.size() != 7) {
                if (status) status->flag = 0;
                ok = false;
                break;
            }
            if (!status) {
                ok = false;
                break;
            }
            for (std::wstring& f : fields) f = WithoutOuterQuotes(f);
            status->s1 = fields[0];
            status->s2 = fields[1];
            status->s3 = fields[2];
            status->s0 = fields[3];
            status->s5 = fields[4];
            status->s6 = fields[5];
            status->s4 = fields[6];
            status->flag = status->s0 == L"OFF" && status->s4 == L"OFF" ? 0 : 1;
            break;
        }
        case ReadRule::OnExact:
            out->code = value == L"ON" ? kx::kSwitchOn : kx::kSwitchOff;
            break;
        case ReadRule::Colour:
            if (!needCommas(2)) break;
            out->str1 = f1;
            out->str2 = f2;
            out->str3 = rest2;
            break;
        case ReadRule::Level: {
            std::wstring a = value, b, c;
            if (c1 != std::wstring::npos && c2 == std::wstring::npos) {
                a = f1;
                b = rest1;
            } else if (c2 != std::wstring::npos) {
                // A window mode is two words ("WIND,IN"): its levels follow the second comma.
                const size_t c3 = CommaAt(value, 2);
                if (c3 == std::wstring::npos) {
                    ok = false;
                    break;
                }
                a = f1 + L"," + f2;
                b = Between(value, c2 + 1, c3);
                c = value.substr(c3 + 1);
            }
            reply1(a);
            if (!ok) break;
            if (out->code == 2 || out->code == 3) {
                out->str1 = b;
            } else if (out->code == 4 || out->code == 5) {
                out->str1 = b;
                out->str2 = c;
            }
            break;
        }
        case ReadRule::TimerMode:
            reply1(f1);
            if (ok && out->code != 1) out->str1 = Stripped(c1 == std::wstring::npos ? value : rest1);
            break;
        case ReadRule::NoParse:
            break;
        case ReadRule::TransSour:
            if (c1 != std::wstring::npos) {
                out->str1 = f1;
                out->str2 = Stripped(rest1);
            } else {
                out->str1 = Stripped(value);
            }
            break;
        case ReadRule::Fields4: {
            if (!needCommas(3)) break;
            const size_t c3 = CommaAt(value, 2);
            out->str1 = f1;
            out->str2 = f2;
            out->str3 = Between(value, c2 + 1, c3);
            out->str4 = value.substr(c3 + 1);
            break;
        }
        case ReadRule::Waveform: {
            reply1(f1);
            if (!ok) break;
            const int code = out->code;
            if (code == 2 || code == 3) {
                out->str1 = c2 == std::wstring::npos ? rest1 : f2;
            } else if (code >= 4 && code <= 7) {
                const int fields = code == 7 ? 5 : 4;  // str1.. then the rest
                if (!needCommas(fields)) break;
                std::wstring* slots[] = {&out->str1, &out->str2, &out->str3, &out->str4, &out->str5};
                for (int i = 0; i < fields - 1; ++i)
                    *slots[i] = Between(value, CommaAt(value, i) + 1, CommaAt(value, i + 1));
                *slots[fields - 1] = value.substr(CommaAt(value, fields - 1) + 1);
            }
            break;
        }
    }
    if (!ok) Fail(DispatchError::BadReply);
    return ok;
}
