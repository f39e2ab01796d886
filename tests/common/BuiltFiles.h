#pragma once
// Files the build makes that some tests start or register, named as the build names them. A program
// that needs one gets a small unit of its own defining it (kx_built_file in cmake/KxBuild.cmake):
// only that unit's compile names the clone's path, so every other unit of the program comes from
// the compiler cache in a fresh clone.

namespace kx::test {

const wchar_t* TessaviewExe();  // the program (whole-program tests)
const char* BrantelExe();       // the interface tool (brantel_ui_tests)
const char* HexlorSimDll();     // the simulated USB access library (brantel_ui_tests)
const char* ExcelStubDll();     // the spreadsheet automation stand-in (kx_excelstub_registration)
const char* MqttStubDll();      // the MQTT component stand-in (kx_mqttstub_registration)

}  // namespace kx::test
