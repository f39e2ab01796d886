// Extra exports of the simulated build of hexlor.dll (target hexlor_sim): set up simulated
// loggers on USB and how they answer. The seven regular exports behave as in the real library.
#pragma once

#include "hexlor/hexlor.h"

#ifdef __cplusplus
extern "C" {
#endif

// Answers one line written to a device's OUT pipe (CR LF removed, not NUL-terminated).
// Write the reply bytes (with their own CR LF) into reply and answer their count; 0 means
// the logger stays silent; HEXLOR_SIM_DEFAULT_REPLY lets the built-in answer apply
// (":IF:ID?" -> ":IF:ID <identity>", "*IDN?" -> "KX,SIM,<identity>,1.00", else silence).
// Called on the writing thread, inside Hexlor_WriteDevice.
typedef uint32_t(HEXLOR_CALL* HexlorSimResponder)(void* context, uint32_t device, uint32_t identity,
                                                  const char* line, uint32_t length, char* reply,
                                                  uint32_t capacity);
#define HEXLOR_SIM_DEFAULT_REPLY 0xFFFFFFFFu

// Removes every simulated device and sets the built-in answers again. Device indices restart at 0
// when no device is open; devices still open keep working through their handles until closed.
void HEXLOR_CALL HexlorSim_Reset(void);
// Adds a logger at the end of the enumeration order, with its interface identity and the
// bulk IN packet size (0 means 64). Answers its device index, 0 for the first.
uint32_t HEXLOR_CALL HexlorSim_AddDevice(uint32_t identity, uint32_t packetSize);
// Sets (or with null removes) the responder of every device.
void HEXLOR_CALL HexlorSim_SetResponder(HexlorSimResponder responder, void* context);
// Queues bytes on a device's IN pipe as one transfer, as if the logger sent them unasked.
int32_t HEXLOR_CALL HexlorSim_PushInput(uint32_t device, const void* bytes, uint32_t count);

#ifdef __cplusplus
}
#endif
