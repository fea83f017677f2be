#pragma once
// Test helpers for the date and time values: a calendar clock that stands
// still, a time zone of the test's choosing, and short forms of the values.

#include "common/PackedDateTime.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

// The current date and time read from a fixed moment while this lives.
class FixedClock
{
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
class TimeZone
{
public:
    explicit TimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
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
constexpr std::time_t May14th2005At123045 = 1116073845; // Saturday 14 May 2005 12:30:45
constexpr std::time_t March9th2024At235959 = 1710028799;
constexpr std::time_t December31st2100At2300 = 4133977200;
constexpr std::time_t January1st2101 = 4133980800;
constexpr std::time_t December31st1999AtNoon = 946641600;

inline PackedDate MakeDate(int day, int month, int year)
{
    PackedDate date;
    EXPECT_TRUE(date.Set(day, month, year)) << day << "/" << month << "/" << year;
    return date;
}

// "14/5/2005", or "null".
inline std::string Text(const PackedDate& date)
{
    if (date.IsNull())
        return "null";
    return std::to_string(date.Day()) + "/" + std::to_string(date.Month()) + "/" + std::to_string(date.Year());
}

// "9:5:0".
inline std::string Text(const PackedTime& time)
{
    return std::to_string(time.Hours()) + ":" + std::to_string(time.Minutes()) + ":" + std::to_string(time.Seconds());
}
