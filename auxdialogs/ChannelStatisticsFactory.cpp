#include "auxdialogs/ChannelStatisticsFactory.h"

#include <algorithm>
#include <climits>

#include "auxdialogs/CalculationEx.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"

namespace kx {
namespace {

class CalculationStatistics final : public IChannelStatistics {
public:
    CalculationStatistics(CSettingParam* settings, bool live) : m_settings(settings), m_calc(0, settings) {
        m_calc.SetLiveLink(live);
    }

    void Reset() override { m_calc.Reset(); }
    bool AddSample(const int32_t* row, int64_t record) override { return m_calc.AddSample(row, record) != 0; }
    int32_t GetChannelResult(int column, int statistic) const override {
        return m_calc.GetChannelResult(column, statistic);
    }
    bool GetExtremePositions(int column, int64_t& minimum, int64_t& maximum) const override {
        return m_calc.GetExtremePositions(column, minimum, maximum);
    }
    int32_t GetCalcChannelResult(int k, int statistic) const override {
        return m_calc.GetCalcChannelResult(k, statistic);
    }
    bool ComputeCalcChannel(int k, const int32_t* row, int32_t& value) const override {
        const stCalcChannel* d = Definition(k);
        ICalcChannelEvaluator* evaluator = GetCalcChannelEvaluator();
        if (!d || !row || !evaluator || (d->kind != 2 && d->kind != 3)) return false;
        return evaluator->Compute(*d, row, *m_settings, value);
    }
    std::wstring FormatCalcValue(int k, int32_t value, bool withUnit) const override {
        const stCalcChannel* d = Definition(k);
        if (!d || IsReserved32(value)) return kNoValueTextCopy();
        // The value is a mantissa with 4 minus the decimal index places.
        std::wstring text;
        stValue conv(m_settings);
        conv.FormatIntValue(1, std::clamp(d->scaling.decimals, 0, 4), value, text, INT_MAX, INT_MIN + 1);
        if (withUnit && !d->scaling.unitText.empty()) text += L" " + d->scaling.unitText;
        return text;
    }
    std::wstring CalcUnitText(int k) const override {
        const stCalcChannel* d = Definition(k);
        return d ? d->scaling.unitText : std::wstring();
    }

private:
    static std::wstring kNoValueTextCopy() { return L"*******"; }
    const stCalcChannel* Definition(int k) const {
        if (!m_settings || k < 0 || static_cast<size_t>(k) >= m_settings->calcChannels.size()) return nullptr;
        return &m_settings->calcChannels[static_cast<size_t>(k)];
    }

    CSettingParam* m_settings;
    CCalculationEx m_calc;
};

class Factory final : public IChannelStatisticsFactory {
public:
    std::unique_ptr<IChannelStatistics> Create(CSettingParam* settings, bool live) override {
        if (!settings || !settings->GetRecord()) return nullptr;
        return std::make_unique<CalculationStatistics>(settings, live);
    }
};

}  // namespace

std::unique_ptr<IChannelStatisticsFactory> CreateChannelStatisticsFactory() {
    return std::make_unique<Factory>();
}

}  // namespace kx
