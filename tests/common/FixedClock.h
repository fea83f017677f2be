#pragma once
// Test helpers for the date and time values: a calendar clock that stands
// still, and a time zone of the test's choosing.

#include "common/PackedDateTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

// The current date and time read from a fixed moment while this lives.
class FixedClock {
public:
    explicit FixedClock(std::time_t moment) : previous_(SetCalendarClock([moment] { return moment; })) {}
    ~FixedClock() { SetCalendarClock(std::move(previous_)); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    CalendarClock previous_;
};

// Local time follows the given POSIX TZ value while this lives ("UTC0",
// "XYZ-10" for ten hours east of UTC), so that no test depends on the
// machine's zone.
class TimeZone {
public:
    explicit TimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// Moments in UTC.
constexpr std::time_t May14th2005At123045 = 1116073845;   // Saturday 14 May 2005 12:30:45
constexpr std::time_t March9th2024At235959 = 1710028799;
constexpr std::time_t December31st2100At2300 = 4133977200;
constexpr std::time_t January1st2101 = 4133980800;
constexpr std::time_t December31st1999AtNoon = 946641600;
