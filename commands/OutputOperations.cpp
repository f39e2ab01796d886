// Analog-output units: unit-wide and per-channel output settings, the logger's own output load with its
// progress polling, and the program's output data sent block by block from a PC data file or signal
// generators.
#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

constexpr int64_t kMaxOutputPoints = 128000000;
constexpr int kMaxBlockBytes = 65536;
// The load is polled every 500 ms; a load that has not finished within an hour is given up.
constexpr int kMaxLoadPolls = 7200;

std::wstring FixedText(double v) {
    return kx::FormatFixed(v, 6);
}

bool IsActive(const stOutputCh& c) {
    return c.waveform != 1;
}

}  // namespace

namespace {

// Flat output numbers: the output units in unit order, eight numbers each.
struct OutputUnitSpan {
    int first = 0;
    int count = 0;
};

bool OutputSpanOfUnit(const stDeviceSetting& r, int unit, OutputUnitSpan& span) {
    if (unit < 0 || static_cast<size_t>(unit) >= r.units.size()) return false;
    const stUnitSetting& u = r.units[static_cast<size_t>(unit)];
    if (u.type != kx::kUnitDco) return false;
    span = {u.firstChannel, static_cast<int>(u.channels.size())};
    return true;
}

// Every output channel in unit order with its flat output number.
template <class Record, class Fn>
void ForEachOutputChannel(Record& r, Fn fn) {
    for (auto& u : r.units) {
        if (u.type != kx::kUnitDco) continue;
        for (size_t i = 0; i < u.channels.size(); ++i)
            fn(u.firstChannel + static_cast<int>(i), u.channels[i].output);
    }
}

// The channels' words, point by point, high byte first (the common channel counts unrolled).
template <size_t C>
void Interleave(const int16_t* words, size_t n, uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < C; ++k) {
            const uint16_t v = static_cast<uint16_t>(words[k * n + i]);
            out[2 * k] = static_cast<uint8_t>(v >> 8);
            out[2 * k + 1] = static_cast<uint8_t>(v);
        }
        out += 2 * C;
    }
}

void InterleaveAny(const int16_t* words, size_t channels, size_t n, uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < channels; ++k) {
            const uint16_t v = static_cast<uint16_t>(words[k * n + i]);
            *out++ = static_cast<uint8_t>(v >> 8);
            *out++ = static_cast<uint8_t>(v);
        }
    }
}

}  // namespace

// ---- unit-wide settings

int CSlaveCommand::GetOutputSettings() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stOutput& out = r->output;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdOutpSync, o) == 0) return 0;
    out.synchronize = o.code;
    o = stFunctionParam();
    if (QueryNoChannel(kx::kCmdOutpRep, o) == 0) return 0;
    out.repeat = o.code;
    o = stFunctionParam();
    if (QueryNoChannel(kx::kCmdOutpStopa, o) == 0) return 0;
    if (kx::UpperTrimmed(o.str1) == L"OFF") {
        out.stopAlarmChannel = -1;
    } else {
        std::wstring text = o.str1;
        const size_t at = text.find(L"CH");
        if (at != std::wstring::npos) text.erase(at, 2);
        out.stopAlarmChannel = kx::ReadInt(text) - 1;
    }
    o = stFunctionParam();
    if (QueryNoChannel(kx::kCmdOutpStopl, o) == 0) return 0;
    out.stopLevel = o.code;
    int value = 0;
    int64_t points = 0;
    if (GetOutputOperation(value) == 0 || GetOutputSampling(value) == 0 || GetOutputPoints(points) == 0 ||
        GetOutputSource() == 0)
        return 0;
    return 1;
}

int CSlaveCommand::PutOutputSync(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdOutpSync, inp) == 0) return 0;
    r->output.synchronize = value;
    return 1;
}

int CSlaveCommand::PutOutputRepeat(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdOutpRep, inp) == 0) return 0;
    r->output.repeat = value;
    return 1;
}

int CSlaveCommand::PutOutputStopLevel(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdOutpStopl, inp) == 0) return 0;
    r->output.stopLevel = value;
    return 1;
}

int CSlaveCommand::PutOutputStopAction(int channel) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.str2 = channel == -1 ? std::wstring(L"Off") : L"CH" + kx::DecimalText(channel + 1);
    if (SetNoChannel(kx::kCmdOutpStopa, inp) == 0) return 0;
    r->output.stopAlarmChannel = channel;
    return 1;
}

int CSlaveCommand::GetOutputOperation(int& out) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdOutpOpe, o) == 0) return 0;
    r->output.operation = o.code;
    if (o.code == 1) r->output.loadResult = 1;
    out = o.code;
    return 1;
}

int CSlaveCommand::PutOutputOperation(int state) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = state;
    if (SetNoChannel(kx::kCmdOutpOpe, inp) == 0) return 0;
    r->output.operation = state;
    return 1;
}

int CSlaveCommand::GetOutputSampling(int& out) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdOutpSamp, o) == 0) return 0;
    r->output.samplingIndex = o.code;
    out = o.code;
    return 1;
}

int CSlaveCommand::PutOutputSampling(int value) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdOutpSamp, inp) == 0) return 0;
    r->output.samplingIndex = value;
    return 1;
}

int CSlaveCommand::GetOutputPoints(int64_t& out) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdOutpPoint, o) == 0) return 0;
    r->output.dataPoints = std::min<int64_t>(kx::ReadInt64(o.str1), kMaxOutputPoints);
    out = r->output.dataPoints;
    return 1;
}

int CSlaveCommand::PutOutputPoints(int64_t count) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.str2 = kx::DecimalText(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(count))));
    if (SetNoChannel(kx::kCmdOutpPoint, inp) == 0) return 0;
    r->output.dataPoints = std::min<int64_t>(count, kMaxOutputPoints);
    return 1;
}

int CSlaveCommand::GetOutputSource() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdOutpSour, o) == 0) return 0;
    r->output.outputSource = o.code;
    SetOutputFileFirstPath(r->output, o.str2);
    return 1;
}

int CSlaveCommand::PutOutputSource(int source, const std::wstring& path) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = source;
    inp.str2 = path;
    if (SetNoChannel(kx::kCmdOutpSour, inp) == 0) return 0;
    r->output.outputSource = source;
    SetOutputFileSourcePath(r->output, path);
    return 1;
}

// ---- channels

namespace {

// The values of a waveform from reply texts (empty texts leave their value).
void ValuesFromTexts(stOutputCh& c, int waveform, const std::vector<std::wstring>& texts) {
    auto set = [&](size_t from, int to) {
        if (from < texts.size() && !texts[from].empty()) c.values[to] = kx::ReadReal(texts[from]);
    };
    if (waveform == 3) {
        set(0, 0);
    } else if (waveform >= 4 && waveform <= 6) {
        for (int i = 0; i < 4; ++i) set(static_cast<size_t>(i), i);
    } else if (waveform == 7) {
        for (int i = 0; i < 3; ++i) set(static_cast<size_t>(i), i);
        set(3, 4);
        set(4, 5);
    }
}

}  // namespace

int CSlaveCommand::ReadOutputUnitChannels(int unit) {
    CSettingParam* s = Settings();
    stDeviceSetting* r = Record();
    OutputUnitSpan span;
    if (!s || !r || !OutputSpanOfUnit(*r, unit, span)) return 0;
    int first = span.first;
    const int end = span.first + span.count;
    while (first < end) {
        const int blockEnd = std::min(end, first + 20);
        Inp = stFunctionParam();
        Out = stFunctionParam();
        Inp.form = 3;
        Inp.channel = first | (blockEnd << 16);
        if (FunctionCall(kx::kCmdOutpCh, &Inp, &Out, 0) == 0) return 0;
        ApplyOutputUnitReply(Out.str2);
        first = blockEnd;
    }
    return 1;
}

int CSlaveCommand::ApplyOutputUnitReply(std::wstring reply) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    while (!reply.empty()) {
        std::wstring piece;
        TakeField(piece, reply, L":OUTP:");
        const int ch = SplitChannelPrefix(piece);
        if (ch < 0) break;
        stOutputCh* c = s->GetOutputBlock(ch);
        if (!c) continue;
        while (!piece.empty()) {
            std::wstring field;
            TakeSemicolonField(piece, field);
            std::wstring value = field;
            StripReplyHeader(value);
            if (field.find(L"DATAT") != std::wstring::npos) {
                std::vector<std::wstring> items;
                SplitCommaList(items, value);
                if (items.empty()) continue;
                c->waveform = FindTableRowByToken(std::wstring_view(items[0]), WaveformTable).code;
                std::vector<std::wstring> rest(items.begin() + 1, items.end());
                if (c->waveform == 2 && !rest.empty()) {
                    const stChannelPos named = ParseChannelName(rest[0]);
                    int flat = s->ToFlatChannel(named.unit, named.channel);
                    if (flat < 0) flat = ParseChannelNumberText(rest[0], *s);
                    c->sourceChannel = flat;
                    const stChannelPos pos = s->ToUnitChannel(flat);
                    c->sourceUnit = pos.unit;
                    c->sourceIndex = pos.channel;
                    c->outputWord = pos.family;
                } else {
                    ValuesFromTexts(*c, c->waveform, rest);
                }
            } else if (field.find(L"RANG") != std::wstring::npos) {
                c->range = FindTableRowByToken(std::wstring_view(value), RangeTable).code;
            } else if (field.find(L"FILT") != std::wstring::npos) {
                c->filter = FindTableRowByToken(std::wstring_view(value), FilterTable).code;
            }
        }
    }
    return 1;
}

int CSlaveCommand::GetOutputChannel(int ch, stOutputCh& out) {
    CSettingParam* s = Settings();
    stOutputCh* c = s ? s->GetOutputBlock(ch) : nullptr;
    if (!c) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    inp.channel = ch;
    inp.pos = s->ToOutputUnitChannel(ch);
    inp.index2 = -1;
    if (FunctionCall(kx::kCmdOutpChxDatat, &inp, &o, 0) == 0) return 0;
    c->waveform = o.code;
    if (o.code == 2) {
        const int n = s->ToFlatOutputChannel(o.str1);
        c->sourceChannel = n;
        const auto& list = s->GetRecord()->output.channelList;
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const stDataColumn& d) { return d.number == n; });
        if (found != list.end()) {
            c->sourceUnit = found->unit;
            c->sourceIndex = found->channel;
            c->outputWord = found->sourcePos[1];
        } else {
            c->sourceUnit = n / 10;
            c->sourceIndex = n % 10;
            c->outputWord = 0;
        }
    } else {
        ValuesFromTexts(*c, o.code, {o.str1, o.str2, o.str3, o.str4, o.str5});
    }
    out = *c;
    return 1;
}

int CSlaveCommand::PutOutputChannel(int ch, const stOutputCh& record) {
    CSettingParam* s = Settings();
    stOutputCh* c = s ? s->GetOutputBlock(ch) : nullptr;
    if (!c) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = ch;
    inp.pos = s->ToOutputUnitChannel(ch);
    inp.code = record.waveform;
    const double* v = record.values;
    switch (record.waveform) {
        case 2:
            inp.str2 = L"CH" + kx::DecimalText(record.sourceUnit + 1) + L"-" +
                       kx::DecimalText(record.sourceIndex + 1);
            break;
        case 3:
            inp.str2 = FixedText(v[0]);
            break;
        case 4:
        case 5:
        case 6:
            inp.str2 = FixedText(v[0]), inp.str3 = FixedText(v[1]), inp.str4 = FixedText(v[2]),
            inp.str5 = FixedText(v[3]);
            break;
        case 7:
            inp.str2 = FixedText(v[0]), inp.str3 = FixedText(v[1]), inp.str4 = FixedText(v[2]);
            inp.str5 = FixedText(v[4]), inp.str6 = FixedText(v[5]);
            break;
        default:
            break;
    }
    if (FunctionCall(kx::kCmdOutpChxDatat, &inp, nullptr, 0) == 0) return 0;
    *c = record;
    return 1;
}

int CSlaveCommand::PutOutputChannelRange(int ch, int code) {
    CSettingParam* s = Settings();
    stOutputCh* c = s ? s->GetOutputBlock(ch) : nullptr;
    if (!c) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = ch;
    inp.pos = s->ToOutputUnitChannel(ch);
    inp.code = code;
    if (FunctionCall(kx::kCmdOutpChxRang, &inp, nullptr, 0) == 0) return 0;
    c->range = code;
    return 1;
}

int CSlaveCommand::PutOutputChannelFilter(int ch, int code) {
    CSettingParam* s = Settings();
    stOutputCh* c = s ? s->GetOutputBlock(ch) : nullptr;
    if (!c) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = ch;
    inp.pos = s->ToOutputUnitChannel(ch);
    inp.code = code;
    if (FunctionCall(kx::kCmdOutpChxFilt, &inp, nullptr, 0) == 0) return 0;
    c->filter = code;
    return 1;
}

// ---- the output load

int CSlaveCommand::OutputLoadThreadProc(std::unique_ptr<stOutputLoadRequest> request) {
    if (!request || !request->command) return 0;
    CSlaveCommand& self = *request->command;
    IOutputLoadContext* context = request->context;
    request.reset();
    const stDeviceSetting* r = self.Record();
    int result = 0;
    const bool fromProgram = r && r->output.fileSource == 1;
    if (fromProgram) {
        result = self.CanTransferOutputFile() && self.EnableOutputTransferChannels() &&
                         self.FunctionCall(kx::kCmdOutpTransClr, nullptr, nullptr, 0) &&
                         self.TransferOutputFile(context)
                     ? 1
                     : 0;
    } else if (r) {
        self.PauseFreeRun();
        if (self.FunctionCall(kx::kCmdOutpLoadExec, nullptr, nullptr, 0) == 1)
            result = self.WaitOutputLoad(context);
    }
    if (context) {
        if (CSettingParam* page = context->UnitSettings()) page->GetRecord()->output.loadResult = result;
        context->ClearLoadingFlag();
        context->UpdateLoadButtonText();
        context->ShowLoadProgress(result);
        context->EnableModuleControls(1);
        context->UpdateOutputButton();
    }
    if (!fromProgram && r) self.RestartFreeRun();
    return result;
}

bool CSlaveCommand::StartOutputLoad(IOutputLoadContext* context) {
    return outputLoadWorker.Start(
        [this, context](kx::CWorkerThread&) {
            auto request = std::make_unique<stOutputLoadRequest>();
            request->command = this;
            request->context = context;
            OutputLoadThreadProc(std::move(request));
        },
        "kx-output-load");
}

int CSlaveCommand::WaitOutputLoad(IOutputLoadContext* context) {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    if (context) context->UpdateLoadProgress(1, 100, 1);
    int result = 0;
    int percent = 0;
    for (int poll = 0; poll < kMaxLoadPolls; ++poll) {
        Pause(500);
        if (r->output.fileSource != 1) {
            stFunctionParam o;
            if (FunctionCall(kx::kCmdOutpLoad, nullptr, &o, 0) == 0) {
                // A load whose progress cannot be read is not finished: it failed.
                result = 0;
                break;
            }
            percent = kx::ReadInt(o.str1);
        }
        if (static_cast<unsigned>(percent) > 99u) {
            result = 1;
            break;
        }
        if (context && context->IsCancelled()) {
            FunctionCall(kx::kCmdOutpLoadAbort, nullptr, nullptr, 0);
            result = 0;
            break;
        }
        if (context) context->UpdateLoadProgress(2, percent, 0);
    }
    if (context) context->FinishProgress(percent);
    return result;
}

int CSlaveCommand::CountActiveOutputChannels() {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    int n = 0;
    for (const stUnitSetting& u : r->units) {
        if (u.type != kx::kUnitDco) continue;
        for (const stChannelSetting& c : u.channels) n += IsActive(c.output) ? 1 : 0;
    }
    return n;
}

int CSlaveCommand::CanTransferOutputFile() {
    const stDeviceSetting* r = Record();
    if (!r || r->output.fileSource != 1 || CountActiveOutputChannels() == 0) return 0;
    for (const stUnitSetting& u : r->units) {
        if (u.type != kx::kUnitDco) continue;
        for (const stChannelSetting& c : u.channels) {
            if (c.output.waveform == 2 && r->output.secondPath.empty()) return 0;
        }
    }
    if (r->output.outputPoints > 0) return 1;
    return owner && owner->LoadOutputFileSettings() ? 1 : 0;
}

int CSlaveCommand::EnableOutputTransferChannels() {
    CSettingParam* s = Settings();
    if (!s) return 0;
    PauseFreeRun();
    int result = 1;
    ForEachOutputChannel(*s->GetRecord(), [&](int ch, const stOutputCh& c) {
        stFunctionParam inp;
        inp.form = 2;
        inp.channel = ch;
        inp.code = IsActive(c) ? 1 : 0;
        inp.index2 = -1;
        result = FunctionCall(kx::kCmdOutpTransCh, &inp, nullptr, 0) != 0 ? 1 : 0;
    });
    RestartFreeRun();
    return result;
}

int CSlaveCommand::BindOutputChannelsToFile(const CSettingParam& fileSettings) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const stDeviceSetting& f = *fileSettings.GetRecord();
    auto counted = [](const stDataColumn& d) {
        return !(d.kind == kx::kDataNop || d.kind == kx::kDataStatus || d.kind == kx::kDataCalc ||
                 (d.kind >= kx::kDataNo && d.kind <= kx::kDataUms));
    };
    m_outputColumnOffsets.clear();
    ForEachOutputChannel(*s->GetRecord(), [&](int, stOutputCh& c) {
        c.fileColumn = -1;
        // The column's number among the counted columns, and its byte offset in a record: every
        // column before it with its real width (pulse columns are four bytes).
        int column = 0;
        int offset = 0;
        for (const stDataColumn& d : f.dataOrder) {
            if (d.kind == kx::kDataEnd) break;
            if (!counted(d)) continue;
            if (d.kind == kx::kDataAnalog && d.number == c.sourceChannel) {
                c.fileColumn = column;
                break;
            }
            offset += d.width > 0 ? d.width : 2;
            ++column;
        }
        m_outputColumnOffsets.push_back(c.fileColumn >= 0 ? offset : -1);
    });
    return 1;
}

int CSlaveCommand::MakeSignalGenerators(int release) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    IOutputSources* sources = kx::GetSlaveCommandHost().outputSources;
    stDeviceSetting& r = *s->GetRecord();
    const int samplingIndex = r.output.samplingIndex;
    ForEachOutputChannel(r, [&](int, stOutputCh& c) {
        c.generator.reset();
        if (release == 1 || c.waveform < 3 || c.waveform > 7 || !sources) return;
        c.generator = sources->MakeGenerator(c, samplingIndex);
        if (c.generator) c.generator->Prepare(-1);
    });
    return 1;
}

int CSlaveCommand::TransferOutputFile(IOutputLoadContext* context) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    IOutputSources* sources = kx::GetSlaveCommandHost().outputSources;
    std::unique_ptr<IOutputDataFile> file;
    if (!r->output.secondPath.empty()) {
        if (!sources) return 0;
        file = sources->OpenDataFile(r->output.secondPath);
        // A file waveform without its file has nothing to send.
        if (!file || !file->Settings()) return 0;
        BindOutputChannelsToFile(*file->Settings());
    }
    MakeSignalGenerators(0);
    const int result = SendOutputData(context, file.get());
    file.reset();
    MakeSignalGenerators(1);
    return result;
}

int CSlaveCommand::SendOutputData(IOutputLoadContext* context, IOutputDataFile* file) {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    const int active = CountActiveOutputChannels();
    if (active == 0) return 0;
    const int perBlock = kMaxBlockBytes / (2 * active);
    const int64_t total = r->output.dataPoints;
    if (context) context->UpdateLoadProgress(1, static_cast<int>(static_cast<uint32_t>(total)), 1);
    PauseFreeRun();
    int result = 1;
    int64_t position = 0;
    while (position < total) {
        const int n = static_cast<int>(std::min<int64_t>(perBlock, total - position));
        if (SendOutputBlock(position, n, file) == 0) {
            result = 0;
            break;
        }
        position += n;
        if (context && context->IsCancelled()) {
            FunctionCall(kx::kCmdOutpTransAbort, nullptr, nullptr, 0);
            result = 0;
            break;
        }
        if (context) context->UpdateLoadProgress(2, static_cast<int>(position), 0);
    }
    RestartFreeRun();
    if (context) context->FinishProgress(static_cast<int>(position));
    return result;
}

bool CSlaveCommand::BuildOutputBlock(int64_t position, int count, IOutputDataFile* file,
                                     std::vector<uint8_t>& block, std::vector<uint8_t>& records) {
    const stDeviceSetting* r = Record();
    if (!r || count <= 0) return false;
    const int recordSize = file ? file->RecordSize() : 0;
    if (file && recordSize > 0) {
        records.resize(static_cast<size_t>(count) * static_cast<size_t>(recordSize));
        const int64_t fileCount = file->RecordCount();
        if (fileCount <= 0) return false;
        // Records past the file's end repeat its last record.
        const int64_t available = std::clamp<int64_t>(fileCount - position, 0, count);
        if (available > 0 && !file->Read(position, available, records.data())) return false;
        int64_t filled = available;
        if (filled == 0) {
            if (!file->Read(fileCount - 1, 1, records.data())) return false;
            filled = 1;
        }
        const auto last = records.begin() + (filled - 1) * recordSize;
        for (int64_t i = filled; i < count; ++i)
            std::copy(last, last + recordSize, records.begin() + i * recordSize);
    }
    // The active channels in unit order, each with its source.
    struct Source {
        const stOutputCh* channel;
        int offset;  // byte offset in a file record, -1 none
    };
    std::vector<Source> sources;
    size_t ordinal = 0;
    ForEachOutputChannel(*r, [&](int, const stOutputCh& c) {
        if (IsActive(c)) {
            int offset = -1;
            if (c.waveform == 2 && ordinal < m_outputColumnOffsets.size())
                offset = m_outputColumnOffsets[ordinal];
            if (offset + 2 > recordSize) offset = -1;
            sources.push_back({&c, offset});
        }
        ++ordinal;
    });
    // Each channel's values for the whole block first (one generator call per channel), then the
    // points interleaved as they go on the wire.
    const size_t n = static_cast<size_t>(count);
    m_outputWords.resize(n * sources.size());
    for (size_t k = 0; k < sources.size(); ++k) {
        int16_t* words = m_outputWords.data() + k * n;
        const Source& src = sources[k];
        if (src.channel->waveform != 2) {
            if (src.channel->generator) {
                src.channel->generator->Fill(position, count, words);
            } else {
                std::fill(words, words + n, int16_t{0});
            }
        } else if (recordSize > 0 && src.offset >= 0) {
            const uint8_t* record = records.data() + src.offset;
            for (size_t i = 0; i < n; ++i, record += recordSize)
                words[i] = static_cast<int16_t>((record[0] << 8) | record[1]);
        } else {
            std::fill(words, words + n, int16_t{0});
        }
    }
    block.resize(n * sources.size() * 2);
    switch (sources.size()) {
        case 1:
            Interleave<1>(m_outputWords.data(), n, block.data());
            break;
        case 2:
            Interleave<2>(m_outputWords.data(), n, block.data());
            break;
        case 3:
            Interleave<3>(m_outputWords.data(), n, block.data());
            break;
        case 4:
            Interleave<4>(m_outputWords.data(), n, block.data());
            break;
        case 5:
            Interleave<5>(m_outputWords.data(), n, block.data());
            break;
        case 6:
            Interleave<6>(m_outputWords.data(), n, block.data());
            break;
        case 7:
            Interleave<7>(m_outputWords.data(), n, block.data());
            break;
        case 8:
            Interleave<8>(m_outputWords.data(), n, block.data());
            break;
        default:
            InterleaveAny(m_outputWords.data(), sources.size(), n, block.data());
            break;
    }
    return true;
}

int CSlaveCommand::SendOutputBlock(int64_t position, int count, IOutputDataFile* file) {
    std::vector<uint8_t> block;
    std::vector<uint8_t> records;
    if (!BuildOutputBlock(position, count, file, block, records)) return 0;
    stFunctionParam announce;
    announce.form = 2;
    announce.str2 = kx::DecimalText(static_cast<int64_t>(block.size()));
    if (FunctionCall(kx::kCmdOutpTransInp, &announce, nullptr, 0) == 0) return 0;
    stFunctionParam data;
    stFunctionParam written;
    data.SetBinBuffer(block.data(), static_cast<uint32_t>(block.size()));
    data.binLength = static_cast<int32_t>(block.size());
    if (FunctionCall(kx::kCmdOutpTransInpBinary, &data, &written, 0) == 0) return 0;
    uint8_t answer[2] = {0, 0};
    stFunctionParam check;
    check.binKind = 1;
    check.binLength = 2;
    check.packetSize = 2;
    check.binTrailer = 0;
    stFunctionParam checkOut;
    checkOut.SetBinBuffer(answer, sizeof answer);
    if (FunctionCall(kx::kCmdOutpTransInpCsum, &check, &checkOut, 0) == 0) return 0;
    // The logger answers the 16-bit sum of what it received.
    uint32_t sum = 0;
    for (uint8_t b : block) sum += b;
    const uint16_t expected = static_cast<uint16_t>(sum & 0xFFFF);
    if (answer[0] != (expected >> 8) || answer[1] != (expected & 0xFF)) {
        WriteLinkLog(L"Output data block not received intact (check answer differs)");
        return 0;
    }
    return 1;
}
