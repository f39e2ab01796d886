#pragma once
// The choices of the module page of the Bortz family (models 5 Bortz, 6 Ermak, 9 Lumsar, 10 Cimra,
// 11 Fenzu) by model, the module's unit type and (for ranges) the row's input: rows of constant
// tables. Cimra shares the Bortz lists and Lumsar the Ermak lists; other models have none.
#include "pages/AmpChoiceTables.h"

namespace kx {

CodeList BortzInputChoices(int model, int unitType);
// Temperature sensors of TEMP rows.
CodeList BortzSensorChoices(int model, int unitType);
// Ranges of a row by its input (OFF always offers OFF; RH on the M-like units too).
CodeList BortzRangeChoices(int model, int unitType, int input);
// Ranges of the header combo (1 OFF is left out by the page).
CodeList BortzRangeHeaderChoices(int model, int unitType);
CodeList BortzFilterChoices(int model, int unitType);
// Class of a header range code: the input whose rows the header's range applies to.
int BortzRangeHeaderClass(int range);
// Class of a header sensor code.
int BortzSensorHeaderClass(int sensor);

}  // namespace kx
