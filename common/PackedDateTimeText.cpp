/*
 * Turns PackedDate, PackedTime and PackedDateTime values into text and back. Parsing reads digit
 * runs from the text as a NUL-ended C string. Date text yields three numbers, placed by the order
 * and handed to Set; time text is split at colons or by its digit count and handed to Set. Each
 * formatter builds its result from the flags into a shared string returned by reference, so a
 * result lasts only until that formatter's next call. The stream operators write plain numbers and
 * read one word per value through Parse.
 */
#include "common/PackedDateTime.h"

#include "common/StaticOrder.h"
#include "common/TextUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

// Text is read as a character array would be: it ends at its first NUL.

namespace {

// The time formatter's result lives from start-up to exit, unlike the date
// formatters', which are made on their first call.
std::string theTimeFormatText QM_STATIC_RANK_COMMON;

// Index 0 holds "Null" so that month numbers index directly; MonthFromName starts at 0, so the
// text "Null" gives 0, the same as no match.
const char* const FullMonthNames[13] = {"Null", "January", "February",  "March",   "April",    "May",     "June",
                                        "July", "August",  "September", "October", "November", "December"};
const char* const ShortMonthNames[13] = {"Null", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul",  "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed 0 Monday to 6 Sunday, the range DayOfWeek returns.
const char* const FullDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const ShortDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const BadName = "Bad";

// The value of the digits from begin to end; a number too large for an int
// is held at the largest int, which no date or time accepts.
int DigitsValue(const char* begin, const char* end)
{
    // Accumulates in 64 bits and checks after every digit, so the value cannot overflow:
    // "3000000000" passes the int limit at its tenth digit and gives the largest int.
    std::int64_t value = 0;
    for (const char* p = begin; p < end; ++p) {
        value = value * 10 + (*p - '0');
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

const char* SkipDigits(const char* p)
{
    while (IsDigitChar(*p))
        ++p;
    return p;
}

const char* SkipSpace(const char* p)
{
    while (IsSpaceChar(*p))
        ++p;
    return p;
}

// A run of digits (none: 0), then exactly one character of whatever kind
// unless the text has ended.
int ReadDateNumber(const char*& p)
{
    const char* end = SkipDigits(p);
    const int value = DigitsValue(p, end);
    // A separator is exactly one character. "14/5/2005" gives 14, 5 and 2005. With two blanks, "14
    // 5 2005" gives 14, 0 and 5, because the second blank starts an empty number. The pointer
    // stops at the NUL, so later calls read 0.
    p = *end != '\0' ? end + 1 : end;
    return value;
}

// The day, month and year of date text in the given order, the month
// completed from today's when only it is missing; false for an unknown order.
bool ReadDateNumbers(const std::string& text, int order, int& day, int& month, int& year)
{
    // An unknown order is refused before anything is read, so Today is not consulted.
    if (order != DayMonthYear && order != YearMonthDay && order != MonthDayYear)
        return false;
    const char* p = SkipSpace(text.c_str());
    const int first = ReadDateNumber(p);
    const int second = ReadDateNumber(p);
    const int third = ReadDateNumber(p);
    switch (order) {
    case DayMonthYear: day = first, month = second, year = third; break;
    case YearMonthDay: year = first, month = second, day = third; break;
    default: month = first, day = second, year = third; break;
    }
    // Today() renews the shared date object from the clock, so parsing such text has that side
    // effect. A missing day or year is never filled in.
    if (day != 0 && month == 0)
        month = PackedDate::Today().Month();
    return true;
}

std::string TwoDigits(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

// ---- Date text -------------------------------------------------------------

bool PackedDate::Parse(const std::string& text, int order)
{
    int day = 0;
    int month = 0;
    int year = 0;
    if (!ReadDateNumbers(text, order, day, month, year))
        return false;
    return Set(day, month, year);
}

bool PackedDate::IsValidText(const std::string& text, int order)
{
    int day = 0;
    int month = 0;
    int year = 0;
    if (!ReadDateNumbers(text, order, day, month, year))
        return false;
    // Applies the same two-digit year rule as Set: 49 becomes 2049 (offset 49, accepted), while 50
    // becomes 1950 (offset -50, refused).
    std::int64_t fullYear = year;
    if (fullYear < 100)
        fullYear += fullYear >= 50 ? 1900 : 2000;
    const std::int64_t offset = fullYear - BaseYear;
    if (offset < 0 || offset > 100)
        return false;
    return IsValid(day, month, static_cast<int>(offset));
}

const char* PackedDate::MonthName(int month, bool abbreviated)
{
    if (month < 1 || month > 12)
        return BadName;
    return abbreviated ? ShortMonthNames[month] : FullMonthNames[month];
}

const char* PackedDate::DayName(int day, bool full)
{
    // The unsigned cast turns a negative day into a large number, so one comparison rejects both
    // ends.
    if (static_cast<unsigned>(day) > 6u)
        return BadName;
    return full ? FullDayNames[day] : ShortDayNames[day];
}

int PackedDate::MonthFromName(const std::string& text)
{
    for (int i = 0; i <= 12; ++i) {
        // strcmp stops at the text's first NUL, so only the part before it is compared, and case
        // counts.
        if (std::strcmp(text.c_str(), ShortMonthNames[i]) == 0 || std::strcmp(text.c_str(), FullMonthNames[i]) == 0)
            return i;
    }
    return 0;
}

int PackedDate::DayFromName(const std::string& text)
{
    for (int i = 0; i <= 6; ++i) {
        if (std::strcmp(text.c_str(), ShortDayNames[i]) == 0 || std::strcmp(text.c_str(), FullDayNames[i]) == 0)
            return i;
    }
    return 7;
}

const std::string& PackedDate::Format(int flags, int order, char separator) const
{
    // Shared by every date, so the next PackedDate::Format call overwrites the string a caller
    // still holds.
    static std::string result;
    result.clear();

    std::string dayPart;
    if (flags & DateWeekdayShort)
        dayPart += std::string(DayName(DayOfWeek(), false)) + ' ';
    if (flags & DateWeekdayLong)
        dayPart += std::string(DayName(DayOfWeek(), true)) + ' ';
    if (flags & DateDay)
        dayPart += TwoDigits(Day());
    // A weekday flag alone counts as a day part. The weekday names end in a blank, so short
    // weekday plus day gives "Sat 14", while a weekday without DateDay leaves a trailing blank.
    const bool hasDay = (flags & (DateWeekdayShort | DateWeekdayLong | DateDay)) != 0;

    std::string monthPart;
    if (flags & DateMonth)
        monthPart = TwoDigits(Month());
    else if (flags & DateMonthShort)
        monthPart = MonthName(Month(), true);
    else if (flags & DateMonthLong)
        monthPart = MonthName(Month(), false);
    const bool hasMonth = (flags & (DateMonth | DateMonthShort | DateMonthLong)) != 0;

    std::string yearPart;
    if (flags & DateYear4) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d", Year());
        yearPart = buffer;
    } else if (flags & DateYear2) {
        yearPart = TwoDigits(YearOffset());
    }
    const bool hasYear = (flags & (DateYear2 | DateYear4)) != 0;

    // Month names are written as in "14 May 2005", whatever was asked.
    if (flags & (DateMonthShort | DateMonthLong)) {
        separator = ' ';
        order = DayMonthYear;
    }

    struct Part
    {
        const std::string* text;
        bool present;
    };
    const Part day{&dayPart, hasDay};
    const Part month{&monthPart, hasMonth};
    const Part year{&yearPart, hasYear};
    // Only present parts are written, with the separator only between them: DateDay|DateYear4 with
    // '/' on 14 May 2005 gives "14/2005".
    Part parts[3];
    switch (order) {
    case DayMonthYear: parts[0] = day, parts[1] = month, parts[2] = year; break;
    case YearMonthDay: parts[0] = year, parts[1] = month, parts[2] = day; break;
    case MonthDayYear: parts[0] = month, parts[1] = day, parts[2] = year; break;
    // An unknown order yields the empty string.
    default: return result;
    }
    bool first = true;
    for (const Part& part : parts) {
        if (!part.present)
            continue;
        // With separator 0 the parts run together: DateNumeric in day-month-year order gives
        // "14052005".
        if (!first && separator != '\0')
            result += separator;
        result += *part.text;
        first = false;
    }
    return result;
}

// ---- Time text -------------------------------------------------------------

void PackedTime::SplitText(const std::string& text, int& hours, int& minutes, int& seconds)
{
    const char* start = SkipSpace(text.c_str());
    hours = minutes = seconds = 0;
    const char* end = SkipDigits(start);
    // When the whole text after leading blanks is digits, the count of digits decides which of
    // them are the hours, minutes and seconds.
    if (*end == '\0') {
        // Digits alone: hhmmss, hmmss, hhmm, hmm or hh, the last digits
        // taken as seconds or minutes only when they can be.
        const std::ptrdiff_t n = end - start;
        // "123045" has six digits: 45 fits as seconds, giving 12:30:45. In "12375" the last two
        // digits, 75, cannot be seconds, so only the 5 is taken: 12:37:05.
        if (n > 4) {
            const int lastTwo = DigitsValue(end - 2, end);
            if (lastTwo > 59) {
                seconds = DigitsValue(end - 1, end);
                end -= 1;
            } else {
                seconds = lastTwo;
                end -= 2;
            }
            minutes = DigitsValue(end - 2, end);
            hours = DigitsValue(start, end - 2);
        } else if (n >= 3) {
            // "930" gives 9:30; "975" gives minutes 5 and hours 97, which Set then turns to 0.
            const int lastTwo = DigitsValue(end - 2, end);
            if (lastTwo > 59) {
                minutes = DigitsValue(end - 1, end);
                hours = DigitsValue(start, end - 1);
            } else {
                minutes = lastTwo;
                hours = DigitsValue(start, end - 2);
            }
        } else {
            // One or two digits, or no digits at all, are hours only; empty text gives 0.
            hours = DigitsValue(start, end);
        }
        return;
    }
    // Any character other than ':' ends the parse, so "12.30" gives 12:00:00. An empty field reads
    // 0: "12::45" is 12:00:45.
    hours = DigitsValue(start, end);
    if (*end != ':')
        return;
    const char* p = end + 1;
    end = SkipDigits(p);
    minutes = DigitsValue(p, end);
    if (*end != ':')
        return;
    p = end + 1;
    end = SkipDigits(p);
    seconds = DigitsValue(p, end);
}

void PackedTime::Parse(const std::string& text)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    SplitText(text, hours, minutes, seconds);
    Set(hours, minutes, seconds);
}

bool PackedTime::IsValidText(const std::string& text)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    SplitText(text, hours, minutes, seconds);
    return IsValid(hours, minutes, seconds);
}

const std::string& PackedTime::Format(int flags) const
{
    // A namespace-level string, not a function-local static, unlike the date formatters.
    std::string& result = theTimeFormatText;
    result.clear();
    if (flags & TimeHours) {
        result += TwoDigits(Hours());
        // A colon is added only when a later part follows. TimeHours|TimeSeconds at 9:05:07 gives
        // "09:07": the second number is the seconds.
        if (flags & (TimeMinutes | TimeSeconds))
            result += ':';
    }
    if (flags & TimeMinutes) {
        result += TwoDigits(Minutes());
        if (flags & TimeSeconds)
            result += ':';
    }
    if (flags & TimeSeconds)
        result += TwoDigits(Seconds());
    return result;
}

// ---- Date and time text ----------------------------------------------------

PackedDateTime& PackedDateTime::Parse(const std::string& text, int order)
{
    *this = PackedDateTime();
    // Copying through c_str cuts the text at its first NUL. The date ends at the first '-' or
    // blank, so "14/5/2005 9:30" splits into "14/5/2005" and "9:30".
    std::string datePart = text.c_str();
    const std::size_t cut = datePart.find_first_of("- ");
    if (cut != std::string::npos) {
        // The time is parsed before the resize because it reads from beyond the cut.
        time_.Parse(datePart.substr(cut + 1));
        datePart.resize(cut);
    }
    // The result is ignored: a refused date stays the null date from the reset above.
    date_.Parse(datePart, order);
    return *this;
}

const std::string& PackedDateTime::Format(int flags, int order) const
{
    static std::string result;
    result.clear();
    if (flags & DateAll) {
        // The date is copied into this result before the time formatter runs, so neither shared
        // string is read after another call overwrites it.
        result += date_.FormatWithDash(flags, order, false);
        if (flags & TimeAll)
            result += ' ';
    }
    if (flags & TimeAll)
        result += time_.Format(flags);
    return result;
}

// ---- Text streams ----------------------------------------------------------

std::ostream& operator<<(std::ostream& out, const PackedDate& date)
{
    // The null date prints as "0/0/2000 ", because Year adds the base year to offset 0.
    return out << date.Day() << '/' << date.Month() << '/' << date.Year() << ' ';
}

std::ostream& operator<<(std::ostream& out, const PackedTime& time)
{
    return out << time.Hours() << ':' << time.Minutes() << ':' << time.Seconds() << ' ';
}

std::ostream& operator<<(std::ostream& out, const PackedDateTime& dateTime)
{
    // The date's trailing blank plus this blank give two blanks; extraction skips white space, so
    // the text reads back with operator>>.
    return out << dateTime.Date() << ' ' << dateTime.Time();
}

// A word that could not be read changes nothing: reading past the end would
// otherwise parse an empty word as the null date or midnight.
std::istream& operator>>(std::istream& in, PackedDate& date)
{
    std::string word;
    if (in >> word)
        date.Parse(word, DayMonthYear);
    return in;
}

std::istream& operator>>(std::istream& in, PackedTime& time)
{
    std::string word;
    if (in >> word)
        time.Parse(word);
    return in;
}

std::istream& operator>>(std::istream& in, PackedDateTime& dateTime)
{
    // If the date word cannot be read, the stream fails, so no time word is read and the time
    // stays unchanged.
    return in >> dateTime.Date() >> dateTime.Time();
}
