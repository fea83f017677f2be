/*
 * Converts calendar time to local fields with the thread-safe localtime_r.
 */
#include "platform/system/LocalTime.h"

bool ToLocalTime(std::time_t time, std::tm& fields)
{
    return localtime_r(&time, &fields) != nullptr;
}
