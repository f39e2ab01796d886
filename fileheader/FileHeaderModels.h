// Header classes of the logger model families.
#pragma once

#include "fileheader/FileHeaderEx.h"

// Arvex and Dulvo.
class CFileHeaderExArvex : public CFileHeaderEx {
public:
    using CFileHeaderEx::CFileHeaderEx;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMeasureSection() override;
    bool WriteAlarmSection() override;
    bool WriteTriggerSection() override;
    bool WriteMarkSection() override;
    bool WriteSpanSection() override;
    bool WriteUnitLines() override;
    bool WriteLogiPulSection() override;
};

// Bortz and the modular models derived from it.
class CFileHeaderExBortz : public CFileHeaderExArvex {
public:
    using CFileHeaderExArvex::CFileHeaderExArvex;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteAlarmSection() override;
    bool WriteSpanSection() override;
    bool WriteLogiPulSection() override;
    bool WritePulseSection() override;
    bool WriteLogicSection() override;
    bool WriteCommonSection() override;
    bool WriteAmpSection() override;
    bool WriteStartStopSections(int condition) override;
    bool WriteMemorySection() override;

    // "$$Data" of the modular models with at least that many AC-mode entries.
    bool WriteModularDataSection(int acEntries);
    // "$$Data" lines of the modular models.
    virtual bool WritePzStartCh();
    virtual bool WriteWlStartCh();
    virtual bool WriteRtStartCh();
    virtual bool WriteWirelessUnitLines();
    virtual bool WriteAcModeLine(int minimum);
    virtual bool WriteAccModeLine(int minimum);
    // Parts of the data-order list.
    virtual bool AppendOrderChannels(std::wstring& text);
    virtual bool AppendOrderChannel(int flat, std::wstring& text);
    virtual bool AppendOrderPulses(std::wstring& text);
    virtual bool AppendOrderLogic(std::wstring& text);
    virtual bool AppendOrderAlarms(std::wstring& text);
    virtual bool AppendOrderAlarmLogicPulse(std::wstring& text);
    virtual bool AppendOrderAlarmOut(std::wstring& text);

    // Pulse tokens; the Ermak form leaves a gap of four before the wireless
    // units when there are no sensor units.
    bool AppendModularPulses(std::wstring& text, bool wirelessGap);

    // "$Amp" lines of the modular models' modules.
    class CWriteHeaderAmpM : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpVT : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTSR : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTH : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpAT : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpAC : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpLU : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpCO2 : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTH_LU : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTH_CO2 : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpLU_CO2 : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
};

class CFileHeaderExCimra : public CFileHeaderExBortz {
public:
    using CFileHeaderExBortz::CFileHeaderExBortz;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMemorySection() override;
    // Alarm words of the calculated channels in the data-order list.
    virtual bool AppendOrderAlarmCalc(std::wstring& text);
};

class CFileHeaderExFenzu : public CFileHeaderExCimra {
public:
    using CFileHeaderExCimra::CFileHeaderExCimra;
    bool AppendOrderAlarmCalc(std::wstring& text) override;
};

class CFileHeaderExErmak : public CFileHeaderExBortz {
public:
    using CFileHeaderExBortz::CFileHeaderExBortz;
    bool WriteDataSection() override;
    bool WriteLogiPulSection() override;
    bool WritePzStartCh() override;
    bool WriteWlStartCh() override;
    bool WriteRtStartCh() override;
    bool WriteWirelessUnitLines() override;
    bool AppendOrderPulses(std::wstring& text) override;
};

class CFileHeaderExLumsar : public CFileHeaderExErmak {
public:
    using CFileHeaderExErmak::CFileHeaderExErmak;
};

// Kelmar below main version 170, and every model id outside 1 to 11.
class CFileHeaderExKelmar : public CFileHeaderEx {
public:
    using CFileHeaderEx::CFileHeaderEx;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMeasureSection() override;
    bool WriteAlarmSection() override;
    bool WriteTriggerSection() override;
    bool WriteMarkSection() override;
};

// Kelmar from main version 170.
class CFileHeaderExKelmarPlus : public CFileHeaderExKelmar {
public:
    using CFileHeaderExKelmar::CFileHeaderExKelmar;
    bool WriteTriggerSection() override;
    bool WriteCalibrationSection() override;
    bool WriteMicSection() override;
    bool WriteMemorySection() override;
    bool WriteDualSamplingSection(const stHeaderTab* tab) override;
};

class CFileHeaderExHovra : public CFileHeaderEx {
public:
    using CFileHeaderEx::CFileHeaderEx;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMeasureSection() override;
    bool WriteAlarmSection() override;
    bool WriteTriggerSection() override;
    bool WriteWeeklyLines(int condition) override;
    bool WriteMarkSection() override;
    bool WriteSpanSection() override;
    bool WriteUnitLines() override;
    bool WriteLogiPulSection() override;
};

// Istel and Jorvan.
class CFileHeaderExIstel : public CFileHeaderExHovra {
public:
    using CFileHeaderExHovra::CFileHeaderExHovra;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteTriggerSection() override;
    bool WriteStartStopSections(int condition) override;
    bool WriteWeeklyLines(int condition) override;
    bool WriteSpanSection() override;
    bool WritePulseSpanLines() override;
    bool WritePulseSection() override;
    bool WriteMemorySection() override;
    bool WritePulseAnnotationSection() override;
    bool WriteLogicAnnotationSection() override;
};
