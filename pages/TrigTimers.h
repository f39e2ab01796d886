#pragma once
// The start and stop timer controls of the Hovra trigger page (timer mode, date, time, minutes) and
// the current timers of the dual-sampling page (On/Off with a time of day, and their repeat): small
// parts, one per kind of control, kept by a controller under integer keys. The page fills, shows
// and writes them only through the controller, so a variant decides which parts exist.
#include <memory>
#include <utility>
#include <vector>

namespace kx {

class CDlgTrigMenu;

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Fill() = 0;
    virtual void EnableShow() = 0;
    virtual void Refresh() = 0;
    // Takes condition index's value (0 start, 1 stop, -1 both) from the controls and sends it.
    virtual int Write(int index) = 0;
};

class AbsTimer : public ITimer {
public:
    explicit AbsTimer(CDlgTrigMenu& page) : m_page(page) {}
    void Refresh() override {
        EnableShow();
        Fill();
    }

protected:
    int TimerMode() const;
    // Every part of the page's controller refreshed (after a write that may show or hide others).
    void RefreshAllParts();
    CDlgTrigMenu& m_page;
};

class CTimerNull : public AbsTimer {
public:
    using AbsTimer::AbsTimer;
    void Fill() override {}
    void EnableShow() override {}
    void Refresh() override {}
    int Write(int) override { return 1; }
};

class CTimerMode : public AbsTimer {
public:
    using AbsTimer::AbsTimer;
    void Fill() override;
    void EnableShow() override;
    int Write(int index) override;
};

class CTimerDate : public AbsTimer {
public:
    using AbsTimer::AbsTimer;
    void Fill() override;
    void EnableShow() override;
    int Write(int index) override;
    // The date and time the two pickers of a timer show (weekday and milliseconds 0); false when
    // their texts are not a date and a time.
    bool PickersValue(int index, int64_t& value) const;
};

class CTimerTime : public AbsTimer {
public:
    using AbsTimer::AbsTimer;
    void Fill() override;
    void EnableShow() override;
    int Write(int index) override;
    virtual void FillOne(int index);
};

class CTimerMinute : public AbsTimer {
public:
    using AbsTimer::AbsTimer;
    void Fill() override;
    void EnableShow() override;
    int Write(int index) override;
};

class CTimerModeKelmarPlus : public CTimerMode {
public:
    using CTimerMode::CTimerMode;
    void Fill() override;
    int Write(int index) override;
};

class CTimerTimeKelmarPlus : public CTimerTime {
public:
    using CTimerTime::CTimerTime;
    void EnableShow() override;
    int Write(int index) override;
    void FillOne(int index) override;
};

class CTimerRepeatKelmarPlus : public AbsTimer {
public:
    using AbsTimer::AbsTimer;
    void Fill() override;
    void EnableShow() override;
    int Write(int index) override;
};

class CTimerController {
public:
    virtual ~CTimerController() = default;
    virtual void BuildParts(CDlgTrigMenu& page);
    // The part of the key; the shared null part when none has it.
    ITimer& FindPart(int key);
    void EnableShowAll();
    void RefreshAll();
    std::vector<std::pair<int, std::unique_ptr<ITimer>>> m_parts;

private:
    std::unique_ptr<CTimerNull> m_null;
};

class CTimerControllerKelmarPlus : public CTimerController {
public:
    void BuildParts(CDlgTrigMenu& page) override;
};

}  // namespace kx
