#pragma once
// Stand-ins of what the analog-output transfer uses of later subsystems: a data file of known columns,
// signal generators, the module window's progress context.
#include <memory>
#include <vector>

#include "commands/tests/CommandRig.h"

namespace kx::test {

struct FakeColumn {
    int32_t kind;
    int32_t number;
    int32_t width;
};

// A data file in memory: its columns and its records.
class CFakeDataFile : public IOutputDataFile {
public:
    std::vector<FakeColumn> columns;
    std::vector<std::vector<uint8_t>> records;
    std::unique_ptr<CSettingParam> settings;

    void Build() {
        settings.reset(MakeSettings(kx::kModelKelmar, {{2}}));
        stDeviceSetting& r = *settings->GetRecord();
        size_t n = 0;
        for (const FakeColumn& c : columns) {
            r.dataOrder[n].kind = c.kind;
            r.dataOrder[n].number = c.number;
            r.dataOrder[n].width = c.width;
            ++n;
        }
        r.dataOrder[n].kind = kx::kDataEnd;
    }
    const CSettingParam* Settings() const override { return settings.get(); }
    int RecordSize() const override { return records.empty() ? 0 : static_cast<int>(records[0].size()); }
    int64_t RecordCount() const override { return static_cast<int64_t>(records.size()); }
    bool Read(int64_t first, int64_t count, uint8_t* buffer) override {
        if (first < 0 || first + count > RecordCount()) return false;
        for (int64_t i = 0; i < count; ++i) {
            const auto& rec = records[static_cast<size_t>(first + i)];
            std::copy(rec.begin(), rec.end(), buffer + i * RecordSize());
        }
        return true;
    }
};

// Step n of the channel whose source number is k: (n + 7919 x k) % 20000 - 10000.
class CFakeGenerator : public ISignalGenerator {
public:
    CFakeGenerator(int channel, int& alive) : m_channel(channel), m_alive(alive) { ++m_alive; }
    ~CFakeGenerator() override { --m_alive; }
    std::unique_ptr<ISignalGenerator> Clone() const override {
        return std::make_unique<CFakeGenerator>(m_channel, m_alive);
    }
    void Prepare(int step) override { prepared = step; }
    static int16_t At(int64_t step, int channel) {
        return static_cast<int16_t>((step + 7919 * channel) % 20000 - 10000);
    }
    int16_t Value(int64_t step) const override { return At(step, m_channel); }
    void Fill(int64_t first, int count, int16_t* out) const override {
        for (int i = 0; i < count; ++i) out[i] = At(first + i, m_channel);
    }
    int prepared = 0;

private:
    int m_channel;
    int& m_alive;
};

class CFakeOutputSources : public IOutputSources {
public:
    CFakeDataFile file;
    int generatorsAlive = 0;
    std::unique_ptr<IOutputDataFile> OpenDataFile(const std::wstring&) override {
        if (file.columns.empty()) return nullptr;
        auto copy = std::make_unique<CFakeDataFile>();
        copy->columns = file.columns;
        copy->records = file.records;
        copy->Build();
        return copy;
    }
    std::unique_ptr<ISignalGenerator> MakeGenerator(const stOutputCh& channel, int) override {
        return std::make_unique<CFakeGenerator>(channel.sourceChannel, generatorsAlive);
    }
};

class CFakeLoadContext : public IOutputLoadContext {
public:
    std::unique_ptr<CSettingParam> settings{MakeSettings(kx::kModelKelmar, {{2}})};
    int cancelAfterProgress = -1;  // cancel once this many progress updates were shown
    int progressShown = 0;
    int shownResult = -1;
    bool loadingCleared = false;
    bool IsCancelled() const override {
        return cancelAfterProgress >= 0 && progressShown >= cancelAfterProgress;
    }
    void UpdateLoadProgress(int kind, int, int) override {
        if (kind == 2) ++progressShown;
    }
    void FinishProgress(int) override {}
    void ShowLoadProgress(int result) override { shownResult = result; }
    void UpdateLoadButtonText() override {}
    void EnableModuleControls(int) override {}
    void UpdateOutputButton() override {}
    void ClearLoadingFlag() override { loadingCleared = true; }
    CSettingParam* UnitSettings() override { return settings.get(); }
};

// A Kelmar with one analog unit and one output unit of eight channels.
struct OutputRig : CommandRig {
    OutputRig() : CommandRig(SimModel::Kelmar, kx::kModelKelmar, 160, {{2}, {kx::kUnitDco}}) {
        kx::SetSlaveCommandHost({nullptr, &sources});
        stUnitSetting& unit = Record().units[1];
        if (unit.channels.size() != 8) {
            unit.channels.resize(8);
            unit.channelCount = 8;
            unit.firstChannel = 0;
        }
    }
    ~OutputRig() { kx::SetSlaveCommandHost({}); }
    // Waveforms of the output channels in order; each channel's source number is its flat number.
    void SetWaveforms(const std::vector<int>& waveforms) {
        stUnitSetting& unit = Record().units[1];
        for (size_t i = 0; i < unit.channels.size(); ++i) {
            stOutputCh& c = unit.channels[i].output;
            c.waveform = i < waveforms.size() ? waveforms[i] : 1;
            c.sourceChannel = static_cast<int32_t>(i);
        }
    }
    CFakeOutputSources sources;
    CFakeLoadContext context;
};

}  // namespace kx::test
