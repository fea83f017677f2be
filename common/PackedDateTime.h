#pragma once
// Compact calendar values: a date in 16 bits, a time of day in 32 bits and
// the pair of them, with their validation, calendar arithmetic, differences,
// the current date and time, a number form for streams, and their text forms
// (parsing, formatting, month and day names, text stream operators).
//
// PackedDate bits: 0-4 day, 5-8 month, 9-15 year counted from BaseYear; the
// value 0 is the null date (no date). Comparing the packed values as unsigned
// numbers orders dates by time, the null date first. Every operation that
// builds a date, Read apart, stores a valid date or the null date; so the
// dates are 1 January 2000 to 31 December 2100.
//
// PackedTime bits: 0-5 seconds, 6-11 minutes, 12-16 hours; the value 0 is
// midnight. Out-of-range parts given to Set become 0 each on its own.
//
// Text is 8-bit and ends at its first NUL, as a character array would; the
// month and day names are English and fixed.
//
// The current date and time, the format results and the clock are shared
// objects: single-threaded use only.

#include "platform/system/LocalTime.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <string>

// Order of the day, month and year in date text.
enum DateOrder : int
{
    DayMonthYear = 0,
    YearMonthDay = 1,
    MonthDayYear = 2,
};

// Format flags; the date and time flags combine in one value and each
// formatter looks only at its own.
enum DateTimeFormatFlags : int
{
    DateYear2 = 0x1, // year - 2000, at least two digits
    DateYear4 = 0x2, // full year, at least four digits (wins over DateYear2)
    DateMonth = 0x4, // month as two digits (wins over the names)
    DateDay = 0x8,   // day of the month as two digits
    DateNumeric = 0xf,
    DateMonthShort = 0x100,   // "Jan" (wins over DateMonthLong)
    DateMonthLong = 0x200,    // "January"
    DateWeekdayShort = 0x400, // "Mon " before the day
    DateWeekdayLong = 0x800,  // "Monday " before the day
    DateAll = 0xf0f,
    TimeHours = 0x10,
    TimeMinutes = 0x20,
    TimeSeconds = 0x40,
    TimeAll = 0x70,
};

class PackedDate
{
public:
    static constexpr int BaseYear = 2000;

    PackedDate() = default;

    bool IsNull() const { return value_ == 0; }
    int Day() const { return value_ & 0x1f; }
    int Month() const { return (value_ >> 5) & 0xf; }
    int YearOffset() const { return value_ >> 9; }
    int Year() const { return BaseYear + YearOffset(); }
    std::uint16_t PackedValue() const { return value_; }

    // Day 0, month 0 and year 0 (or the base year) give the null date. A day
    // without a month takes the current month; a year below 100 is two-digit
    // (0-49 are 2000-2049, 50-99 1950-1999). False, value unchanged, when the
    // result is not a valid date.
    bool Set(int day, int month, int year);

    bool IsValid() const { return IsValid(Day(), Month(), YearOffset()); }
    // True for all three 0; otherwise offset 0-100, month 1-12 and a day of
    // that month.
    static bool IsValid(int day, int month, int yearOffset);

    // The null date answers for 2000.
    bool IsLeapYear() const { return IsLeapYear(Year()); }
    static bool IsLeapYear(int year);
    // 0 for the null date.
    int DaysInMonth() const;
    // 0 for a month outside 1-12.
    static int DaysInMonth(int month, int year);

    // 0 Monday .. 6 Sunday.
    int DayOfWeek() const;

    // -1, 0 or 1 on the packed values.
    int Compare(const PackedDate& other) const;
    bool operator==(const PackedDate& other) const { return value_ == other.value_; }
    bool operator!=(const PackedDate& other) const { return Compare(other) != 0; }
    bool operator<(const PackedDate& other) const { return Compare(other) < 0; }
    bool operator>(const PackedDate& other) const { return Compare(other) > 0; }

    // In place; false, value unchanged, on the null date or when the result
    // lies outside the dates that can be stored. A negative amount goes the
    // other way. The month and year steps lower the day to the new month's
    // length (31 January + 1 month is the last day of February).
    bool AddDays(int n);
    bool SubtractDays(int n);
    bool AddMonths(int n);
    bool SubtractMonths(int n);
    bool AddYears(int n);
    bool SubtractYears(int n);
    bool NextDay();
    bool PreviousDay();

    PackedDate& operator++()
    {
        NextDay();
        return *this;
    }
    PackedDate operator++(int)
    {
        PackedDate before = *this;
        NextDay();
        return before;
    }
    PackedDate operator--(int)
    {
        PackedDate before = *this;
        PreviousDay();
        return before;
    }
    PackedDate operator+(int days) const
    {
        PackedDate copy = *this;
        copy.AddDays(days);
        return copy;
    }
    PackedDate operator-(int days) const
    {
        PackedDate copy = *this;
        copy.SubtractDays(days);
        return copy;
    }

    // Days from other to this date. When either is null the result is a
    // comparison instead: 0 both null, -1 this null, 1 other null.
    int DaysBetween(const PackedDate& other) const;
    int operator-(const PackedDate& other) const { return DaysBetween(other); }
    // The smallest count of whole months (years) that, added to the earlier
    // date, no longer falls before the later one; negative when other is
    // later, 0 when either is null.
    int MonthsBetween(const PackedDate& other) const;
    int YearsBetween(const PackedDate& other) const;

    // Today's date in one shared object, renewed on every call; a clock
    // outside the dates that can be stored leaves it as it was.
    static PackedDate& Today();

    // The packed number, unchecked on reading.
    std::ostream& Write(std::ostream& out) const;
    std::istream& Read(std::istream& in);

    // Text: three numbers in the given order, each ended by any one
    // character; a missing number is 0. The result of Set; false leaves the
    // date unchanged, as does an unknown order.
    bool Parse(const std::string& text, int order);
    // Whether Parse would accept the text.
    static bool IsValidText(const std::string& text, int order);

    // English names; "Bad" outside 1-12 and 0-6. Note the two flags' senses.
    static const char* MonthName(int month, bool abbreviated);
    static const char* DayName(int day, bool full);
    // Exact match (case counts) of a short or full name: 1-12, else 0.
    static int MonthFromName(const std::string& text);
    // 0-6, else 7.
    static int DayFromName(const std::string& text);

    // The date under the Date* flags in one shared string, overwritten by the
    // next call. Month names force blanks and day-month-year order. A
    // separator of 0 means none.
    const std::string& Format(int flags, int order, char separator) const;
    const std::string& FormatWithDash(int flags, int order, bool dash) const
    {
        return Format(flags, order, dash ? '-' : '/');
    }

private:
    std::uint16_t value_ = 0;
};

PackedDate PlusMonths(const PackedDate& date, int n);
PackedDate PlusYears(const PackedDate& date, int n);

class PackedTime
{
public:
    PackedTime() = default;
    PackedTime(int hours, int minutes, int seconds) { Set(hours, minutes, seconds); }

    // Each part that is negative or above its range becomes 0 on its own.
    void Set(int hours, int minutes, int seconds);
    // All the bits from bit 12 up (a value taken in with Read may hold more
    // than 23).
    int Hours() const { return static_cast<int>(value_ >> 12); }
    int Minutes() const { return static_cast<int>((value_ >> 6) & 0x3f); }
    int Seconds() const { return static_cast<int>(value_ & 0x3f); }
    std::uint32_t PackedValue() const { return value_; }

    static bool IsValid(int hours, int minutes, int seconds);

    int Compare(const PackedTime& other) const;
    bool operator==(const PackedTime& other) const { return value_ == other.value_; }
    bool operator!=(const PackedTime& other) const { return value_ != other.value_; }
    bool operator>(const PackedTime& other) const { return Compare(other) > 0; }

    // In place, wrapping round midnight; they return the whole days crossed.
    // The seconds pair counts days back as negative; the minutes and hours
    // operations return the number of days crossed either way.
    int AddSeconds(int n);
    int AddMinutes(int n);
    int AddHours(int n);
    int SubtractSeconds(int n);
    int SubtractMinutes(int n);
    int SubtractHours(int n);

    PackedTime operator+(int seconds) const
    {
        PackedTime copy = *this;
        copy.AddSeconds(seconds);
        return copy;
    }
    PackedTime operator-(int seconds) const
    {
        PackedTime copy = *this;
        copy.SubtractSeconds(seconds);
        return copy;
    }

    // This time minus other, in seconds.
    int SecondsBetween(const PackedTime& other) const;
    double InHours() const;
    double InMinutes() const;
    // Held within the int range for a value read unchecked.
    int InSeconds() const;

    // The current time of day in one shared object, renewed on every call.
    static PackedTime& Now();

    std::ostream& Write(std::ostream& out) const;
    std::istream& Read(std::istream& in);

    // Text: h, h:m, h:m:s (a field may be empty: 12::45), or digits alone
    // (1230, 123045, 930). Out-of-range parts become 0.
    void Parse(const std::string& text);
    // The three numbers of the text, unchecked.
    static void SplitText(const std::string& text, int& hours, int& minutes, int& seconds);
    static bool IsValidText(const std::string& text);

    // The time under the Time* flags in one shared string, overwritten by
    // the next call.
    const std::string& Format(int flags) const;

private:
    std::uint32_t value_ = 0;
};

class PackedDateTime
{
public:
    PackedDateTime() = default;

    PackedDate& Date() { return date_; }
    const PackedDate& Date() const { return date_; }
    PackedTime& Time() { return time_; }
    const PackedTime& Time() const { return time_; }

    // The time is set even when the date is refused; the date's result.
    bool Set(int day, int month, int year, int hours, int minutes, int seconds);

    int Compare(const PackedDateTime& other) const;
    bool operator==(const PackedDateTime& other) const { return date_ == other.date_ && time_ == other.time_; }
    bool operator!=(const PackedDateTime& other) const { return !(*this == other); }
    bool operator>(const PackedDateTime& other) const { return Compare(other) > 0; }

    // This minus other in seconds, held within the int range (2000-2100
    // spans more seconds than an int holds).
    int SecondsBetween(const PackedDateTime& other) const;

    // Today's date and the current time, read from the clock one after the
    // other, in one shared object.
    static PackedDateTime& Now();

    std::ostream& Write(std::ostream& out) const;
    std::istream& Read(std::istream& in);

    // Becomes the null date at 00:00:00, then the text up to the first "-" or
    // blank is the date and the rest the time. Returns the object.
    PackedDateTime& Parse(const std::string& text, int order);
    bool ParseDate(const std::string& text, int order) { return date_.Parse(text, order); }
    void ParseTime(const std::string& text) { time_.Parse(text); }

    // The date with "/" and, when both are asked for, a blank, then the time;
    // in one shared string that the next call overwrites (and the date and
    // time formatters' too).
    const std::string& Format(int flags, int order) const;

private:
    PackedDate date_;
    PackedTime time_;
};

// Text stream forms: "14/5/2005 ", "9:5:0 ", and the date, a blank and the
// time. Extraction reads one white-space-delimited word for each part
// (day-month-year); a word the parser refuses leaves the value as it was.
std::ostream& operator<<(std::ostream& out, const PackedDate& date);
std::ostream& operator<<(std::ostream& out, const PackedTime& time);
std::ostream& operator<<(std::ostream& out, const PackedDateTime& dateTime);
std::istream& operator>>(std::istream& in, PackedDate& date);
std::istream& operator>>(std::istream& in, PackedTime& time);
std::istream& operator>>(std::istream& in, PackedDateTime& dateTime);

// Where the current date and time come from: the C library's calendar clock
// unless replaced (tests). The reading is converted to local time. An empty
// clock restores the calendar clock; the former clock is returned.
using CalendarClock = std::function<std::time_t()>;
CalendarClock SetCalendarClock(CalendarClock clock);

// ToLocalTime (platform/system/LocalTime.h) converts a reading to local time.
