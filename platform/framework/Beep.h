#pragma once
// The system beep.

#include "platform/framework/WinTypes.h"

// Sounds the beep at frequency (Hz) for duration (ms) and returns when it
// has sounded; FALSE when the system has no beep.
BOOL Beep(DWORD frequency, DWORD duration);
