#include "platform/framework/Beep.h"

#include "platform/framework/Backend.h"

// Converts the backend's answer into the framework's TRUE or FALSE.
BOOL Beep(DWORD frequency, DWORD duration)
{
    return GetBackend().Beep(frequency, duration) ? TRUE : FALSE;
}
