// The section order of the text header of each model class.
#include "fileheader/FileHeaderModels.h"

// The section calls go to WriteTextHeaderFrame as one lambda, and the order of the calls is the
// order of the sections. This model has a strain section but no waveform, microphone or mark
// section.
bool CFileHeaderExArvex::WriteTextHeader(const std::wstring& path, CSettingParam* settings) {
    return WriteTextHeaderFrame(path, settings, [this] {
        // The checksum section comes first in all five models of this file, followed by the
        // common, data and time sections.
        WriteCheckSumSection();
        WriteCommonSection();
        WriteDataSection();
        WriteTimeSection();
        WriteStrainSection();
        WriteAmpSection();
        WriteLogiPulSection();
        WriteLogicSection();
        WritePulseSection();
        WriteMeasureSection();
        WriteAlarmSection();
        WriteTriggerSection();
        WriteAnnotationSection();
        WriteXyAppSection();
        WriteXyAppOtherSection();
        // The calculation sections close the list in all five models, each time with a null
        // argument.
        WriteCalculationExSections(nullptr);
    });
}

// This model leaves out the strain section and writes the pulse section before the logic section;
// the other four write logic before pulse. It also adds the waveform section after the
// annotations.
bool CFileHeaderExBortz::WriteTextHeader(const std::wstring& path, CSettingParam* settings) {
    return WriteTextHeaderFrame(path, settings, [this] {
        WriteCheckSumSection();
        WriteCommonSection();
        WriteDataSection();
        WriteTimeSection();
        WriteAmpSection();
        WriteLogiPulSection();
        WritePulseSection();
        WriteLogicSection();
        WriteMeasureSection();
        WriteAlarmSection();
        WriteTriggerSection();
        WriteAnnotationSection();
        WriteWaveformSection();
        WriteXyAppSection();
        WriteXyAppOtherSection();
        WriteCalculationExSections(nullptr);
    });
}

// The one model here with microphone and mark sections: the microphone section stands between
// strain and amplifier, the mark section between annotations and waveform.
bool CFileHeaderExKelmar::WriteTextHeader(const std::wstring& path, CSettingParam* settings) {
    return WriteTextHeaderFrame(path, settings, [this] {
        WriteCheckSumSection();
        WriteCommonSection();
        WriteDataSection();
        WriteTimeSection();
        WriteStrainSection();
        WriteMicSection();
        WriteAmpSection();
        WriteLogiPulSection();
        WriteLogicSection();
        WritePulseSection();
        WriteMeasureSection();
        WriteAlarmSection();
        WriteTriggerSection();
        WriteAnnotationSection();
        WriteMarkSection();
        WriteWaveformSection();
        WriteXyAppSection();
        WriteXyAppOtherSection();
        WriteCalculationExSections(nullptr);
    });
}

// The one model here with a timer section, placed after the trigger section and before the
// annotations.
bool CFileHeaderExHovra::WriteTextHeader(const std::wstring& path, CSettingParam* settings) {
    return WriteTextHeaderFrame(path, settings, [this] {
        WriteCheckSumSection();
        WriteCommonSection();
        WriteDataSection();
        WriteTimeSection();
        WriteStrainSection();
        WriteAmpSection();
        WriteLogiPulSection();
        WriteLogicSection();
        WritePulseSection();
        WriteMeasureSection();
        WriteAlarmSection();
        WriteTriggerSection();
        WriteTimerSection();
        WriteAnnotationSection();
        WriteWaveformSection();
        WriteXyAppSection();
        WriteXyAppOtherSection();
        WriteCalculationExSections(nullptr);
    });
}

// Pulse and logic annotations get sections of their own here, directly after the general
// annotation section and before the waveform.
bool CFileHeaderExIstel::WriteTextHeader(const std::wstring& path, CSettingParam* settings) {
    return WriteTextHeaderFrame(path, settings, [this] {
        WriteCheckSumSection();
        WriteCommonSection();
        WriteDataSection();
        WriteTimeSection();
        WriteStrainSection();
        WriteAmpSection();
        WriteLogiPulSection();
        WriteLogicSection();
        WritePulseSection();
        WriteMeasureSection();
        WriteAlarmSection();
        WriteTriggerSection();
        WriteAnnotationSection();
        // Pulse annotations come before logic annotations, although the logic section itself
        // stands before the pulse section above.
        WritePulseAnnotationSection();
        WriteLogicAnnotationSection();
        WriteWaveformSection();
        WriteXyAppSection();
        WriteXyAppOtherSection();
        WriteCalculationExSections(nullptr);
    });
}
