#pragma once
// The calendar clock's conversion to local time.

#include <ctime>

// The calendar fields of a time in local time (the system's time zone);
// false when the system cannot convert it.
bool ToLocalTime(std::time_t time, std::tm& fields);
