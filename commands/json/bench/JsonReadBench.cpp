// The reading frame over the replies of a full bulk read, recorded from the simulated logger, against
// nlohmann-json's bare parse of the same texts: microseconds per bulk read and megabytes of JSON per
// second of each (the frame's figure includes moving every member into the cached settings).
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "commands/json/tests/JsonRig.h"

namespace {

using kx::test::JsonRig;
using kx::test::SimModel;

// Replays the recorded replies in their order; the read's other commands succeed.
class ReplayHost : public kx::IJsonReadHost {
public:
    ReplayHost(CSettingParam* settings, const std::vector<std::wstring>& replies)
        : m_settings(settings), m_replies(replies) {}
    void Rewind() { m_next = 0; }
    size_t Unread() const { return m_replies.size() - m_next; }

    CSettingParam* JsonSettings() override { return m_settings; }
    bool HasDispatcher() override { return true; }
    int SendQueryRecover(const std::wstring&, std::wstring& reply) override {
        if (m_next >= m_replies.size()) return 1;
        reply = m_replies[m_next++];
        return 0;
    }
    int SendCommandRecover(const std::wstring&) override { return 0; }
    int FunctionCall(int, stFunctionParam*, stFunctionParam* out) override {
        if (out) out->code = 2;
        return 1;
    }
    int PauseFreeRun() override { return 1; }
    int RestartFreeRun() override { return 1; }
    bool IsRemoteReadSupported() override { return true; }
    int CheckRemoteLockoutRequest(bool) override { return 1; }
    int GetLogicPulseFunction(int, int& out, int) override {
        out = 0;
        return 1;
    }
    int ExecSaveSettings() override { return 1; }
    void UpdateRunMode() override {}
    bool IsStopRequested() override { return false; }
    void PumpPendingMessages() override {}
    void PostReadProgress(int) override {}
    stSystemTime LocalTimeNow() override { return {2024, 1, 1, 1, 0, 0, 0, 0}; }

private:
    CSettingParam* m_settings;
    const std::vector<std::wstring>& m_replies;
    size_t m_next = 0;
};

// Records what the simulated logger answers to every JSON query of one bulk read.
class Recorder : public JsonRig {
public:
    using JsonRig::JsonRig;
    std::vector<std::wstring> replies;
    int SendQueryRecover(const std::wstring& command, std::wstring& reply) override {
        const int result = JsonRig::SendQueryRecover(command, reply);
        replies.push_back(reply);
        return result;
    }
};

struct Recording {
    std::vector<std::wstring> replies;
    int64_t bytes = 0;
};

const Recording& RecordedRead(SimModel model) {
    static Recording recordings[2];
    Recording& r = recordings[model == SimModel::Cimra ? 0 : 1];
    if (r.replies.empty()) {
        Recorder rig(model);
        rig.Logger().SetValue(":IF:CONIF", "WLAN");
        rig.reader.GetAllSettings(nullptr, 1);
        r.replies = std::move(rig.replies);
        for (const std::wstring& reply : r.replies) r.bytes += static_cast<int64_t>(reply.size());
    }
    return r;
}

void ReadingFrame(benchmark::State& state, SimModel model) {
    const Recording& recording = RecordedRead(model);
    auto settings = kx::test::MakeLoggerSettings(model);
    ReplayHost host(settings.get(), recording.replies);
    kx::JsonSettingsReader reader(host,
                                  model == SimModel::Cimra ? kx::JsonModel::Cimra : kx::JsonModel::Fenzu);
    for (auto _ : state) {
        host.Rewind();
        benchmark::DoNotOptimize(reader.GetAllSettings(nullptr, 1));
    }
    state.SetBytesProcessed(state.iterations() * recording.bytes);
    state.counters["replies"] = static_cast<double>(recording.replies.size());
}

void BareParse(benchmark::State& state, SimModel model) {
    const Recording& recording = RecordedRead(model);
    for (auto _ : state) {
        for (const std::wstring& reply : recording.replies) {
            nlohmann::json document =
                nlohmann::json::parse(reply.begin(), reply.end(), nullptr, false, false);
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(state.iterations() * recording.bytes);
}

BENCHMARK_CAPTURE(ReadingFrame, Cimra, SimModel::Cimra)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareParse, Cimra, SimModel::Cimra)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadingFrame, Fenzu, SimModel::Fenzu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareParse, Fenzu, SimModel::Fenzu)->Unit(benchmark::kMicrosecond);

}  // namespace
