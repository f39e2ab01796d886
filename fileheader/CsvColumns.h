// Which record columns a CSV data file carries: the header's caption line and the record
// writer decide with the same rules, so every field of a record sits under its caption.
#pragma once

class CSettingParam;

namespace kx {

// The analog column of a flat channel: a channel below the logger's channel count, of a
// connected unit, with an input; the classes other than the modular ones also leave out a
// channel without a range (except a humidity input and the channels of environment units).
bool CsvAnalogColumnShown(const CSettingParam& settings, int flat);

// The alarm column of a unit's channel group (and the pulse alarm column of a logic/pulse
// unit): every group's column when the settings keep them all, else only a unit with an
// active channel.
bool CsvAlarmColumnShown(const CSettingParam& settings, int unit);

}  // namespace kx
