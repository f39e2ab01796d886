#pragma once
// What the table of loggers and the connection windows do differently per model: every
// model-dependent step of identification, restore, close and confirmation reads its model's row
// here instead of comparing the model id.
#include <cstdint>

namespace kx {

// Which window class serves a model (the class line decides the exchange and stream check).
enum class SlaveClass { Base, Arvex, Dulvo, Bortz, Ermak, Lumsar, Fenzu, Cimra, Hovra, Istel, KelmarPlus };

// The list of commands a model's logger knows (SupportedCommandIds).
enum class CommandSet { Other, Arvex, Dulvo, Hovra, Modular, Ermak, Istel, Lumsar };

struct ConnectionModelRow {
    int32_t model;
    CommandSet commands;
    // The connection window's class; from firmware plusClassSince (main version x100, 0: never) on,
    // the KelmarPlus class.
    SlaveClass windowClass;
    int16_t plusClassSince;
    // The logger's own name comes from ":IF:NAME?" (else the model's name stands).
    bool loggerName;
    // The serial number comes from ":INFO:SERI?".
    bool serialNumber;
    // ":INFO:AMP?" tells the units; a restored entry has one unit per ten channels.
    bool countsUnits;
    // A connection is checked as a wireless one whatever the program's mode.
    bool alwaysWireless;
    // The interface answer (":IF:CONIF?") tells whether the link is a wireless LAN one.
    bool wirelessByInterface;
    // Only a stand-alone logger connects.
    bool standAloneOnly;
    // A network restart asks the user first.
    bool confirmsNetworkRestart;
    // The wait after the goodbye before the link goes (ms).
    int16_t goodbyePauseMs;
    // The free run's poll interval follows the fast rule for many units capturing.
    bool fastPollRule;
    // The confirmation shows the ring count in these records.
    int8_t ringCountFactor;
    // The confirmation has a timer section.
    bool confirmsTimer;
    // A probe asks the logger's address and port (":IF:IP?", ":IF:PORT?").
    bool probesAddress;
    // The main version tells firmware generations apart (FirmwareGenerationOf); else generation 1.
    bool firmwareGenerations;
    // The interval a free-run pause polls the thread at (ms); 0: the link's poll interval.
    int16_t freeRunPausePollMs;
    // The periodic refresh of a generation-3 logger reads its recording state too.
    bool refreshReadsRecordingState;
    // The settings of the logger's files have the two-unit layout (analog and logic/pulse).
    bool fileTwoUnits;
    // A file of the logger's own kind 3 carries its sub-units.
    bool fileSubUnits;
    // Before a recording onto the logger's RAM with trigger repeat, the repeat time is marked.
    bool marksRamRepeatTime;
};

// The row of a model id; an id without a row of its own gets the row of kModelNop.
const ConnectionModelRow& ConnectionModelRowOf(int model);

}  // namespace kx
