/*
 * Checks PackedDate, PackedTime and PackedDateTime. Dates run from 1/1/2000 to 31/12/2100 plus a
 * null date, with the year offset from 2000, the month and the day packed into 16 bits. Times pack
 * hours, minutes and seconds. The fixture fixes a UTC zone and a clock, and nested TimeZone and
 * FixedClock objects replace them while they live; Today and Now follow them. Operations that
 * build a value either store a valid one and return true, or refuse and leave the value untouched.
 * Values read unchecked from a stream must still be handled without crashing or overflowing.
 */
#include "common/PackedDateTime.h"

#include "tests/common/DateTimeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {

// A date as an unchecked read would take it in.
PackedDate RawDate(unsigned value)
{
    // Read takes the decimal text as the packed value without checking it, so any 16-bit value can
    // be had this way.
    PackedDate date;
    std::istringstream in(std::to_string(value));
    date.Read(in);
    return date;
}

PackedTime RawTime(unsigned long value)
{
    PackedTime time;
    std::istringstream in(std::to_string(value));
    time.Read(in);
    return time;
}

// Every test reads the clock at a fixed moment in a fixed zone.
class PackedDateTest : public ::testing::Test
{
protected:
    // Both live for the whole test, so each test sees 14/5/2005 12:30:45 in UTC unless it nests
    // its own clock or zone.
    TimeZone zone_{"UTC0"};
    FixedClock clock_{May14th2005At123045};
};

using PackedTimeTest = PackedDateTest;
using PackedDateTimeTest = PackedDateTest;

TEST_F(PackedDateTest, SetStoresValidDatesAndRefusesTheRest)
{
    struct Case
    {
        int day, month, year;
        bool accepted;
        const char* stored; // what the date holds afterwards, starting from 1/2/2003
    };
    // Years below 50 are taken as 20xx, and 50 to 99 as 19xx, which lies outside the range.
    // Negative years get 2000 added, so -1 is 1999. Day and month both zero make the null date,
    // but only with year 0 or 2000. Every refused case leaves 1/2/2003 in place.
    const Case cases[] = {
        {0, 0, 0, true, "null"},
        {0, 0, 2000, true, "null"},
        {0, 5, 2005, false, "1/2/2003"},
        {0, 0, 2005, false, "1/2/2003"},
        {14, 5, 5, true, "14/5/2005"},
        {14, 5, 2005, true, "14/5/2005"},
        {14, 5, 49, true, "14/5/2049"},
        {14, 5, 50, false, "1/2/2003"},  // 1950
        {14, 5, 99, false, "1/2/2003"},  // 1999
        {14, 5, -1, false, "1/2/2003"},  // 1999 too
        {14, 5, -51, false, "1/2/2003"}, // 1949
        {1, 1, 2100, true, "1/1/2100"},
        {31, 12, 2100, true, "31/12/2100"},
        {1, 1, 2101, false, "1/2/2003"},
        {31, 12, 1999, false, "1/2/2003"},
        {29, 2, 2100, false, "1/2/2003"}, // not a leap year
        {29, 2, 2000, true, "29/2/2000"},
        {29, 2, 2004, true, "29/2/2004"},
        {29, 2, 2005, false, "1/2/2003"},
        {31, 4, 2005, false, "1/2/2003"},
        {32, 1, 2005, false, "1/2/2003"},
        {-1, 1, 2005, false, "1/2/2003"},
        {1, 13, 2005, false, "1/2/2003"},
        {1, -1, 2005, false, "1/2/2003"},
        {14, 0, 2005, true, "14/5/2005"}, // the clock's month
        {INT_MAX, INT_MAX, INT_MAX, false, "1/2/2003"},
        {INT_MIN, INT_MIN, INT_MIN, false, "1/2/2003"},
        {1, 1, INT_MIN, false, "1/2/2003"},
        {1, 1, INT_MAX, false, "1/2/2003"},
    };
    for (const Case& c : cases) {
        PackedDate date = MakeDate(1, 2, 2003);
        EXPECT_EQ(c.accepted, date.Set(c.day, c.month, c.year)) << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(c.stored, Text(date)) << c.day << "/" << c.month << "/" << c.year;
        // Whatever Set returns, the date is left valid.
        EXPECT_TRUE(date.IsValid());
    }
}

TEST_F(PackedDateTest, ADayWithoutAMonthTakesTheClocksMonth)
{
    // A nested clock overrides the fixture's clock while it lives. With March as the clock's
    // month, day 31 is valid.
    FixedClock march(March9th2024At235959);
    PackedDate date;
    EXPECT_TRUE(date.Set(31, 0, 2005));
    EXPECT_EQ("31/3/2005", Text(date));
    FixedClock april(1712000000); // April 2024
    // April has 30 days, so day 31 with the clock's month is refused and the March date stays.
    EXPECT_FALSE(date.Set(31, 0, 2005));
    EXPECT_EQ("31/3/2005", Text(date));
}

TEST_F(PackedDateTest, FieldsAndPackedValue)
{
    const PackedDate date = MakeDate(14, 5, 2005);
    EXPECT_EQ(14, date.Day());
    EXPECT_EQ(5, date.Month());
    EXPECT_EQ(5, date.YearOffset());
    EXPECT_EQ(2005, date.Year());
    // Year offset 5 shifted left 9 bits, plus month 5 shifted left 5, plus day 14, gives 2560 +
    // 160 + 14 = 2734.
    EXPECT_EQ(2734, date.PackedValue());
    const PackedDate null;
    EXPECT_TRUE(null.IsNull());
    // The null date has offset, month and day all 0: it counts as 2000, a leap year, and its month
    // 0 has 0 days.
    EXPECT_EQ(2000, null.Year());
    EXPECT_TRUE(null.IsValid());
    EXPECT_TRUE(null.IsLeapYear());
    EXPECT_EQ(0, null.DaysInMonth());
}

TEST_F(PackedDateTest, StaticValidityLeapYearsAndMonthLengths)
{
    struct Valid
    {
        int day, month, offset;
        bool valid;
    };
    for (const Valid& c :
         {Valid{0, 0, 0, true}, Valid{0, 1, 0, false}, Valid{0, 0, 1, false}, Valid{1, 0, 0, false},
          Valid{1, 1, 0, true}, Valid{31, 12, 100, true}, Valid{1, 1, 101, false}, Valid{1, 1, -1, false},
          Valid{29, 2, 100, false}, Valid{29, 2, 96, true}, Valid{31, 11, 5, false}, Valid{1, 13, 5, false},
          Valid{INT_MIN, 1, 5, false}, Valid{1, 1, INT_MIN, false}}) {
        // The null form is valid only when all three parts are zero. Otherwise the offset must be
        // 0 to 100 and the day must fit the month of 2000 plus the offset, so 29/2 fails at offset
        // 100.
        EXPECT_EQ(c.valid, PackedDate::IsValid(c.day, c.month, c.offset)) << c.day << " " << c.month << " " << c.offset;
    }
    // The Gregorian leap rule, carried on to year 0 and to negative years.
    for (int year : {2000, 2004, 2400, 1600, 0, -4})
        EXPECT_TRUE(PackedDate::IsLeapYear(year)) << year;
    for (int year : {1900, 2100, 2005, 2001, -1, 1})
        EXPECT_FALSE(PackedDate::IsLeapYear(year)) << year;
    const int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 0; month <= 12; ++month)
        EXPECT_EQ(lengths[month], PackedDate::DaysInMonth(month, 2005));
    EXPECT_EQ(29, PackedDate::DaysInMonth(2, 2004));
    EXPECT_EQ(28, PackedDate::DaysInMonth(2, 2100));
    // Any month outside 1 to 12, even INT_MIN or INT_MAX, has 0 days.
    for (int month : {-1, 13, 15, INT_MIN, INT_MAX})
        EXPECT_EQ(0, PackedDate::DaysInMonth(month, 2004));
    EXPECT_EQ(29, MakeDate(1, 2, 2004).DaysInMonth());
    EXPECT_EQ(30, MakeDate(1, 4, 2005).DaysInMonth());
}

// Walks every storable date: each next day is the next in the C library's
// calendar, with its day of the week, and the day counts add up.
TEST_F(PackedDateTest, EveryStorableDateAgreesWithTheSystemCalendar)
{
    PackedDate date = MakeDate(1, 1, 2000);
    const PackedDate first = date;
    std::tm fields{};
    fields.tm_mday = 1;
    fields.tm_mon = 0;
    fields.tm_year = 100;
    fields.tm_hour = 12;
    int count = 0;
    for (;;) {
        std::time_t moment = timegm(&fields);
        std::tm expected{};
        gmtime_r(&moment, &expected);
        ASSERT_EQ(expected.tm_mday, date.Day()) << count;
        ASSERT_EQ(expected.tm_mon + 1, date.Month()) << count;
        ASSERT_EQ(expected.tm_year + 1900, date.Year()) << count;
        // DayOfWeek counts Monday as 0, while tm_wday counts Sunday as 0. Adding 6 modulo 7 maps
        // Sunday to 6 and Monday to 0.
        ASSERT_EQ((expected.tm_wday + 6) % 7, date.DayOfWeek()) << Text(date);
        ASSERT_EQ(count, date.DaysBetween(first)) << Text(date);
        ASSERT_EQ(-count, first.DaysBetween(date)) << Text(date);
        PackedDate next = date;
        // The walk ends when NextDay refuses; the check after the loop shows that happens on
        // 31/12/2100.
        if (!next.NextDay())
            break;
        ASSERT_GT(next, date);
        PackedDate back = next;
        ASSERT_TRUE(back.PreviousDay());
        ASSERT_EQ(date, back);
        date = next;
        // tm_mday keeps growing past the end of the month, and timegm normalises it, so each pass
        // reaches the next calendar day.
        ++fields.tm_mday;
        ++count;
    }
    EXPECT_EQ("31/12/2100", Text(date));
    // The 101 years from 2000 to 2100 have 25 leap years, 2100 not among them. That is 36865 + 25
    // = 36890 dates, so 36889 steps.
    EXPECT_EQ(36889, count);
}

TEST_F(PackedDateTest, DayOfWeekExamples)
{
    EXPECT_EQ(0, MakeDate(1, 1, 2024).DayOfWeek());  // Monday
    EXPECT_EQ(6, MakeDate(1, 1, 2023).DayOfWeek());  // Sunday
    EXPECT_EQ(5, MakeDate(14, 5, 2005).DayOfWeek()); // Saturday
    EXPECT_EQ(3, MakeDate(29, 2, 2024).DayOfWeek()); // Thursday
}

TEST_F(PackedDateTest, ComparisonOrdersByTimeWithTheNullDateFirst)
{
    const PackedDate null;
    const PackedDate a = MakeDate(31, 12, 2004);
    const PackedDate b = MakeDate(1, 1, 2005);
    // The null date sorts before every real date, and year 5 stands for 2005.
    EXPECT_EQ(-1, null.Compare(a));
    EXPECT_EQ(-1, a.Compare(b));
    EXPECT_EQ(1, b.Compare(a));
    EXPECT_EQ(0, b.Compare(MakeDate(1, 1, 5)));
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a != a);
}

TEST_F(PackedDateTest, ArithmeticCarriesAndRefusesResultsOutOfRange)
{
    enum Op
    {
        AddDays,
        SubtractDays,
        AddMonths,
        SubtractMonths,
        AddYears,
        SubtractYears,
        NextDay,
        PreviousDay
    };
    struct Case
    {
        const char* start;
        Op op;
        int n;
        bool ok;
        const char* result;
    };
    // Every refused operation leaves the start date unchanged. Adding months clamps the day to the
    // length of the new month, so 31/1/2005 gives 28/2/2005. Adding years to 29/2 clamps to 28/2
    // unless the new year is a leap year. Steps of INT_MAX or INT_MIN are refused, and so is any
    // step on the null date.
    const Case cases[] = {
        {"31/12/2100", NextDay, 0, false, "31/12/2100"},
        {"31/12/2100", AddDays, 1, false, "31/12/2100"},
        {"1/1/2000", PreviousDay, 0, false, "1/1/2000"},
        {"1/1/2000", SubtractDays, 1, false, "1/1/2000"},
        {"31/12/2005", NextDay, 0, true, "1/1/2006"},
        {"1/1/2006", PreviousDay, 0, true, "31/12/2005"},
        {"28/2/2004", NextDay, 0, true, "29/2/2004"},
        {"28/2/2005", NextDay, 0, true, "1/3/2005"},
        {"1/3/2004", PreviousDay, 0, true, "29/2/2004"},
        {"14/5/2005", AddDays, 0, true, "14/5/2005"},
        {"14/5/2005", AddDays, 365, true, "14/5/2006"},
        {"14/5/2005", AddDays, -14, true, "30/4/2005"},
        {"14/5/2005", SubtractDays, -17, true, "31/5/2005"},
        {"14/5/2005", SubtractDays, 14, true, "30/4/2005"},
        {"1/1/2000", AddDays, 36889, true, "31/12/2100"},
        {"31/12/2100", SubtractDays, 36889, true, "1/1/2000"},
        {"1/1/2000", AddDays, 36890, false, "1/1/2000"},
        {"14/5/2005", AddDays, INT_MAX, false, "14/5/2005"},
        {"14/5/2005", AddDays, INT_MIN, false, "14/5/2005"},
        {"14/5/2005", SubtractDays, INT_MAX, false, "14/5/2005"},
        {"14/5/2005", SubtractDays, INT_MIN, false, "14/5/2005"},
        {"31/1/2005", AddMonths, 1, true, "28/2/2005"},
        {"31/1/2004", AddMonths, 1, true, "29/2/2004"},
        {"31/3/2005", SubtractMonths, 1, true, "28/2/2005"},
        {"31/3/2004", SubtractMonths, 1, true, "29/2/2004"},
        {"31/12/2005", AddMonths, 12, true, "31/12/2006"},
        {"15/3/2005", SubtractMonths, 15, true, "15/12/2003"},
        {"15/1/2005", SubtractMonths, 1, true, "15/12/2004"},
        {"15/1/2005", SubtractMonths, 12, true, "15/1/2004"},
        {"15/1/2005", SubtractMonths, 13, true, "15/12/2003"},
        {"15/1/2005", AddMonths, -13, true, "15/12/2003"},
        {"15/12/2005", SubtractMonths, -1, true, "15/1/2006"},
        {"15/12/2100", AddMonths, 1, false, "15/12/2100"},
        {"15/1/2000", SubtractMonths, 1, false, "15/1/2000"},
        {"14/5/2005", AddMonths, INT_MAX, false, "14/5/2005"},
        {"14/5/2005", AddMonths, INT_MIN, false, "14/5/2005"},
        {"14/5/2005", SubtractMonths, INT_MAX, false, "14/5/2005"},
        {"14/5/2005", SubtractMonths, INT_MIN, false, "14/5/2005"},
        {"29/2/2004", AddYears, 1, true, "28/2/2005"},
        {"29/2/2004", AddYears, 4, true, "29/2/2008"},
        {"29/2/2096", AddYears, 4, true, "28/2/2100"},
        {"14/5/2005", AddYears, -5, true, "14/5/2000"},
        {"14/5/2005", SubtractYears, 5, true, "14/5/2000"},
        {"14/5/2005", SubtractYears, -95, true, "14/5/2100"},
        {"14/5/2005", AddYears, 96, false, "14/5/2005"},
        {"14/5/2005", SubtractYears, 6, false, "14/5/2005"},
        // Years that would land below 100 are not taken for two-digit ones.
        {"14/5/2005", SubtractYears, 2000, false, "14/5/2005"},
        {"14/5/2005", SubtractYears, 1960, false, "14/5/2005"},
        {"14/5/2005", AddMonths, -24000, false, "14/5/2005"},
        {"14/5/2005", AddYears, INT_MAX, false, "14/5/2005"},
        {"14/5/2005", AddYears, INT_MIN, false, "14/5/2005"},
        {"14/5/2005", SubtractYears, INT_MAX, false, "14/5/2005"},
        {"14/5/2005", SubtractYears, INT_MIN, false, "14/5/2005"},
        {"null", AddDays, 1, false, "null"},
        {"null", SubtractDays, 1, false, "null"},
        {"null", AddMonths, 1, false, "null"},
        {"null", SubtractMonths, 1, false, "null"},
        {"null", AddYears, 1, false, "null"},
        {"null", SubtractYears, 1, false, "null"},
        {"null", NextDay, 0, false, "null"},
        {"null", PreviousDay, 0, false, "null"},
    };
    for (const Case& c : cases) {
        PackedDate date;
        // The start is parsed from the table's d/m/y text; a null start stays a default
        // PackedDate.
        if (std::string(c.start) != "null") {
            int d = 0, m = 0, y = 0;
            std::sscanf(c.start, "%d/%d/%d", &d, &m, &y);
            date = MakeDate(d, m, y);
        }
        bool ok = false;
        switch (c.op) {
        case AddDays: ok = date.AddDays(c.n); break;
        case SubtractDays: ok = date.SubtractDays(c.n); break;
        case AddMonths: ok = date.AddMonths(c.n); break;
        case SubtractMonths: ok = date.SubtractMonths(c.n); break;
        case AddYears: ok = date.AddYears(c.n); break;
        case SubtractYears: ok = date.SubtractYears(c.n); break;
        case NextDay: ok = date.NextDay(); break;
        case PreviousDay: ok = date.PreviousDay(); break;
        }
        EXPECT_EQ(c.ok, ok) << c.start << " op " << c.op << " " << c.n;
        EXPECT_EQ(c.result, Text(date)) << c.start << " op " << c.op << " " << c.n;
    }
}

TEST_F(PackedDateTest, OperatorsWorkOnCopiesOrStepInPlace)
{
    PackedDate date = MakeDate(31, 1, 2005);
    // Prefix increment returns the moved date; postfix returns the date from before the move.
    EXPECT_EQ("1/2/2005", Text(++date));
    EXPECT_EQ("1/2/2005", Text(date++));
    EXPECT_EQ("2/2/2005", Text(date));
    EXPECT_EQ("2/2/2005", Text(date--));
    EXPECT_EQ("1/2/2005", Text(date));
    EXPECT_EQ("11/2/2005", Text(date + 10));
    EXPECT_EQ("22/1/2005", Text(date - 10));
    EXPECT_EQ("1/2/2005", Text(date));
    // date + n works on a copy, and when the step is refused the copy comes back as it was.
    EXPECT_EQ("1/2/2005", Text(date + INT_MAX)); // refused: the copy stays
    EXPECT_EQ("1/3/2005", Text(PlusMonths(date, 1)));
    EXPECT_EQ("1/2/2006", Text(PlusYears(date, 1)));
    // 200 years leaves the range, so the copy keeps 1/2/2005.
    EXPECT_EQ("1/2/2005", Text(PlusYears(date, 200)));
    // The 28 days of February 2005 plus 3 days of March give 31.
    EXPECT_EQ(31, MakeDate(4, 3, 2005) - date);
    PackedDate last = MakeDate(31, 12, 2100);
    // Postfix on the last storable date returns that date, and the refused step leaves the date
    // where it is.
    EXPECT_EQ("31/12/2100", Text(last++));
    EXPECT_EQ("31/12/2100", Text(last));
}

TEST_F(PackedDateTest, DifferencesInDaysMonthsAndYears)
{
    const PackedDate null;
    const PackedDate date = MakeDate(1, 3, 2004);
    EXPECT_EQ(2, date.DaysBetween(MakeDate(28, 2, 2004)));
    EXPECT_EQ(-2, MakeDate(28, 2, 2004).DaysBetween(date));
    EXPECT_EQ(0, date.DaysBetween(date));
    EXPECT_EQ(0, null.DaysBetween(null));
    // With the null date involved, the result is -1, 1 or 0, as in a comparison, not a count of
    // days.
    EXPECT_EQ(-1, null.DaysBetween(date));
    EXPECT_EQ(1, date.DaysBetween(null));
    EXPECT_EQ(36889, MakeDate(31, 12, 2100).DaysBetween(MakeDate(1, 1, 2000)));

    struct Case
    {
        const char* later;
        const char* earlier;
        int months, years;
    };
    // MonthsBetween counts the month steps from the earlier date until it reaches or passes the
    // later one. From 15/1, 10/2 needs 1 step but 16/2 needs 2. From 31/1/2005 the first step is
    // clamped to 28/2, which is before 1/3, so the answer is 2. YearsBetween counts whole years
    // the same way.
    for (const Case& c : {Case{"10/2/2005", "15/1/2005", 1, 1}, Case{"15/2/2005", "15/1/2005", 1, 1},
                          Case{"16/2/2005", "15/1/2005", 2, 1}, Case{"15/1/2005", "15/1/2005", 0, 0},
                          Case{"15/1/2006", "15/1/2005", 12, 1}, Case{"16/1/2006", "15/1/2005", 13, 2},
                          Case{"1/3/2005", "31/1/2005", 2, 1}, Case{"31/12/2100", "1/1/2000", 1212, 101},
                          // The step that would pass these leaves the storable dates.
                          Case{"31/12/2100", "15/12/2100", 1, 1}, Case{"20/12/2100", "31/1/2100", 11, 1}}) {
        int d = 0, m = 0, y = 0;
        std::sscanf(c.later, "%d/%d/%d", &d, &m, &y);
        const PackedDate later = MakeDate(d, m, y);
        std::sscanf(c.earlier, "%d/%d/%d", &d, &m, &y);
        const PackedDate earlier = MakeDate(d, m, y);
        // 1/1/2000 plus 1211 months is 1/12/2100, still before 31/12/2100. The 1212th step would
        // leave the range and counts as passing, which gives 1212; years give 101 the same way.
        // Swapping the dates negates both counts.
        EXPECT_EQ(c.months, later.MonthsBetween(earlier)) << c.later << " " << c.earlier;
        EXPECT_EQ(-c.months, earlier.MonthsBetween(later)) << c.later << " " << c.earlier;
        EXPECT_EQ(c.years, later.YearsBetween(earlier)) << c.later << " " << c.earlier;
        EXPECT_EQ(-c.years, earlier.YearsBetween(later)) << c.later << " " << c.earlier;
    }
    // With the null date on either side, months and years between are 0.
    EXPECT_EQ(0, null.MonthsBetween(date));
    EXPECT_EQ(0, date.MonthsBetween(null));
    EXPECT_EQ(0, null.YearsBetween(date));
    EXPECT_EQ(0, date.YearsBetween(null));
}

// A value read unchecked may hold any 16 bits: nothing may crash, overflow
// or run on for ever, and nothing that builds a date stores an invalid one.
TEST_F(PackedDateTest, UncheckedValuesAreHandledSafely)
{
    const PackedDate reference = MakeDate(14, 5, 2005);
    // Every 16-bit value, valid or not, is tried.
    for (unsigned value = 0; value <= 0xffff; ++value) {
        const PackedDate raw = RawDate(value);
        ASSERT_EQ(value, raw.PackedValue());
        const bool valid = raw.IsValid();
        (void)raw.DayOfWeek();
        (void)raw.DaysInMonth();
        (void)raw.DaysBetween(reference);
        (void)reference.DaysBetween(raw);
        (void)raw.Format(DateAll, DayMonthYear, '/');
        // Month and year differences run only for every 97th value, 676 values in all.
        if (value % 97 == 0) {
            (void)raw.MonthsBetween(reference);
            (void)reference.YearsBetween(raw);
        }
        PackedDate copy = raw;
        for (int step : {0, 1, -1, 40000, INT_MAX, INT_MIN}) {
            copy = raw;
            // A refused day step must leave the packed bits exactly as read; an accepted one must
            // give a valid date.
            if (copy.AddDays(step)) {
                EXPECT_TRUE(copy.IsValid()) << value << " " << step;
            } else {
                EXPECT_EQ(raw.PackedValue(), copy.PackedValue()) << value << " " << step;
            }
            copy = raw;
            // Month and year steps only have to give a valid date when they succeed.
            if (copy.AddMonths(step)) {
                EXPECT_TRUE(copy.IsValid()) << value << " " << step;
            }
            copy = raw;
            if (copy.SubtractYears(step)) {
                EXPECT_TRUE(copy.IsValid()) << value << " " << step;
            }
        }
        if (valid && !raw.IsNull()) {
            // Storable dates keep a sound day count.
            EXPECT_EQ(raw.DaysBetween(reference), -reference.DaysBetween(raw)) << value;
        }
    }
}

TEST_F(PackedDateTest, ADayPastItsMonthsEndRunsOnIntoTheNextMonth)
{
    // 31 February 2005 can only come from an unchecked read.
    const PackedDate february31 = RawDate((5u << 9) | (2u << 5) | 31u);
    // Offset 5 shifted left 9 bits, plus month 2 shifted left 5, plus day 31, gives 2560 + 64 + 31
    // = 2655.
    EXPECT_FALSE(february31.IsValid());
    PackedDate date = february31;
    // A zero step is refused on this start, and the bits stay as read.
    EXPECT_FALSE(date.AddDays(0));
    EXPECT_EQ(february31.PackedValue(), date.PackedValue());
    EXPECT_TRUE(date.AddDays(1));
    // The day count runs on from 28 February: the 31st is 3 March, and one day more is 4 March.
    EXPECT_EQ("4/3/2005", Text(date));
    date = february31;
    EXPECT_TRUE(date.AddMonths(1));
    // Moving by months keeps day 31, which March has.
    EXPECT_EQ("31/3/2005", Text(date));
    date = february31;
    EXPECT_TRUE(date.AddYears(1));
    // 2006 is not a leap year, so the day is clamped to 28.
    EXPECT_EQ("28/2/2006", Text(date));
}

TEST_F(PackedDateTest, NumberFormRoundTripsAndFailsLikeANumber)
{
    std::ostringstream out;
    PackedDate().Write(out);
    out << "|";
    MakeDate(14, 5, 2005).Write(out);
    // Write puts out the bare packed number, 0 for the null date.
    EXPECT_EQ("0|2734", out.str());

    std::istringstream in("2734 65535 x");
    PackedDate date;
    EXPECT_TRUE(date.Read(in));
    EXPECT_EQ("14/5/2005", Text(date));
    EXPECT_TRUE(date.Read(in));
    EXPECT_EQ(65535, date.PackedValue());
    EXPECT_FALSE(date.IsValid());
    // x is not a number, so the read fails and the date keeps 65535.
    EXPECT_FALSE(date.Read(in));
    EXPECT_EQ(65535, date.PackedValue()); // a failed read changes nothing

    std::istringstream tooLarge("65536");
    date = MakeDate(1, 1, 2001);
    // 65536 needs 17 bits, so it is refused and the date stays 1/1/2001.
    EXPECT_FALSE(date.Read(tooLarge));
    EXPECT_EQ("1/1/2001", Text(date));
}

TEST_F(PackedDateTest, TodayFollowsTheClockInLocalTime)
{
    EXPECT_EQ("14/5/2005", Text(PackedDate::Today()));
    // Today hands out one shared object and refreshes it from the clock on each call.
    EXPECT_EQ(&PackedDate::Today(), &PackedDate::Today());
    {
        TimeZone east("XYZ-12");
        // POSIX time zones count hours west of UTC, so XYZ-12 is 12 hours ahead: 12:30:45 UTC is
        // 0:30:45 on 15 May there. XYZ+13 is 13 hours behind and gives 23:30:45 on 13 May.
        EXPECT_EQ("15/5/2005", Text(PackedDate::Today()));
        TimeZone west("XYZ+13");
        EXPECT_EQ("13/5/2005", Text(PackedDate::Today()));
    }
    {
        FixedClock clock(December31st2100At2300);
        EXPECT_EQ("31/12/2100", Text(PackedDate::Today()));
        PackedDate::Today().Set(1, 1, 2001);
        TimeZone east("XYZ-10"); // already 2101 there: the shared date is kept
        // 23:00 UTC plus ten hours falls in 2101, outside the range, so Today returns the shared
        // date unchanged.
        EXPECT_EQ("1/1/2001", Text(PackedDate::Today()));
    }
    {
        FixedClock clock(December31st1999AtNoon);
        // 31/12/1999 is before the range, so the shared date stays 1/1/2001.
        EXPECT_EQ("1/1/2001", Text(PackedDate::Today()));
    }
    {
        FixedClock clock(std::numeric_limits<std::time_t>::max()); // no local time for it
        EXPECT_EQ("1/1/2001", Text(PackedDate::Today()));
        PackedTime::Now().Set(1, 2, 3);
        // Now does the same: with no local time for the clock, the shared time keeps what Set
        // stored.
        EXPECT_EQ("1:2:3", Text(PackedTime::Now()));
    }
    // With the nested clocks gone, the fixture's clock and zone apply again.
    EXPECT_EQ("14/5/2005", Text(PackedDate::Today()));
}

TEST_F(PackedTimeTest, SetTurnsEachOutOfRangePartIntoZero)
{
    struct Case
    {
        int hours, minutes, seconds;
        const char* stored;
        bool valid;
    };
    // Each part that is out of range becomes zero on its own, so 24:61:-1 gives 0:0:0 but 23:59:60
    // keeps 23:59.
    for (const Case& c :
         {Case{0, 0, 0, "0:0:0", true}, Case{23, 59, 59, "23:59:59", true}, Case{24, 61, -1, "0:0:0", false},
          Case{23, 59, 60, "23:59:0", false}, Case{-1, 30, 15, "0:30:15", false}, Case{12, 60, 15, "12:0:15", false},
          Case{INT_MAX, INT_MIN, INT_MAX, "0:0:0", false}}) {
        PackedTime time(7, 7, 7);
        time.Set(c.hours, c.minutes, c.seconds);
        EXPECT_EQ(c.stored, Text(time)) << c.hours << ":" << c.minutes << ":" << c.seconds;
        EXPECT_EQ(c.stored, Text(PackedTime(c.hours, c.minutes, c.seconds)));
        EXPECT_EQ(c.valid, PackedTime::IsValid(c.hours, c.minutes, c.seconds));
    }
    // Hours sit from bit 12 up, minutes in six bits from bit 6, and seconds in the low six bits,
    // as the unchecked value further down shows. So 12 * 4096 + 30 * 64 + 45 = 51117.
    EXPECT_EQ(51117u, PackedTime(12, 30, 45).PackedValue());
    EXPECT_EQ(0u, PackedTime().PackedValue());
}

TEST_F(PackedTimeTest, ArithmeticWrapsRoundMidnightAndCountsDays)
{
    enum Op
    {
        AddSeconds,
        SubtractSeconds,
        AddMinutes,
        SubtractMinutes,
        AddHours,
        SubtractHours
    };
    struct Case
    {
        PackedTime start;
        Op op;
        int n;
        const char* result;
        int days;
    };
    // Each call returns the days crossed. The seconds forms give a sign, positive in the direction
    // of the operation: subtracting 45 seconds from 0:0:15 gives 1, and adding -45 gives -1. The
    // minute and hour forms give the count without a sign in either direction. INT_MAX seconds
    // from midnight is 24855 days and 11647 seconds, which is 3:14:7; INT_MIN is -24856 days plus
    // 74752 seconds, which is 20:45:52.
    const Case cases[] = {
        {{23, 59, 30}, AddSeconds, 45, "0:0:15", 1},
        {{0, 0, 15}, AddSeconds, -45, "23:59:30", -1},
        {{0, 0, 15}, SubtractSeconds, 45, "23:59:30", 1},
        {{23, 59, 30}, SubtractSeconds, -45, "0:0:15", -1},
        {{0, 30, 0}, AddMinutes, -45, "23:45:0", 1},
        {{23, 45, 0}, SubtractMinutes, -45, "0:30:0", 1},
        {{0, 0, 0}, SubtractSeconds, 60, "23:59:0", 1},
        {{10, 0, 0}, SubtractMinutes, 60, "9:0:0", 0},
        {{10, 0, 0}, SubtractSeconds, 0, "10:0:0", 0},
        {{10, 20, 30}, AddSeconds, 29, "10:20:59", 0},
        {{10, 59, 30}, AddSeconds, 30, "11:0:0", 0},
        {{10, 0, 0}, AddHours, 50, "12:0:0", 2},
        {{10, 0, 0}, AddHours, -34, "0:0:0", 1},
        {{10, 0, 0}, AddHours, -35, "23:0:0", 2},
        {{10, 0, 0}, SubtractHours, 10, "0:0:0", 0},
        {{10, 0, 0}, SubtractHours, -14, "0:0:0", 1},
        {{0, 0, 0}, AddSeconds, 86400 * 3, "0:0:0", 3},
        {{0, 0, 0}, SubtractSeconds, 86400 * 3, "0:0:0", 3},
        {{0, 0, 0}, SubtractSeconds, 86400 * 3 + 1, "23:59:59", 4},
        {{0, 0, 0}, AddSeconds, INT_MAX, "3:14:7", 24855},
        {{0, 0, 0}, AddSeconds, INT_MIN, "20:45:52", -24856},
        {{0, 0, 0}, SubtractSeconds, INT_MIN, "3:14:8", -24855},
        {{0, 0, 0}, AddMinutes, INT_MAX, "2:7:0", 1491308},
        {{0, 0, 0}, AddMinutes, INT_MIN, "21:52:0", 1491309},
        {{0, 0, 0}, AddHours, INT_MAX, "7:0:0", 89478485},
        {{0, 0, 0}, SubtractHours, INT_MIN, "8:0:0", 89478485},
        {{0, 0, 0}, AddHours, INT_MIN, "16:0:0", 89478486},
    };
    for (const Case& c : cases) {
        PackedTime time = c.start;
        int days = 0;
        switch (c.op) {
        case AddSeconds: days = time.AddSeconds(c.n); break;
        case SubtractSeconds: days = time.SubtractSeconds(c.n); break;
        case AddMinutes: days = time.AddMinutes(c.n); break;
        case SubtractMinutes: days = time.SubtractMinutes(c.n); break;
        case AddHours: days = time.AddHours(c.n); break;
        case SubtractHours: days = time.SubtractHours(c.n); break;
        }
        EXPECT_EQ(c.result, Text(time)) << Text(c.start) << " op " << c.op << " " << c.n;
        EXPECT_EQ(c.days, days) << Text(c.start) << " op " << c.op << " " << c.n;
    }
    const PackedTime time(23, 59, 30);
    // The operators return moved copies and leave time itself unchanged.
    EXPECT_EQ("0:0:15", Text(time + 45));
    EXPECT_EQ("23:59:0", Text(time - 30));
    EXPECT_EQ("23:59:30", Text(time));
}

TEST_F(PackedTimeTest, DifferencesComparisonsAndMeasures)
{
    const PackedTime a(12, 30, 45);
    const PackedTime b(9, 45, 50);
    // 12:30:45 is 45045 seconds and 9:45:50 is 35150, so the difference is 9895.
    EXPECT_EQ(9895, a.SecondsBetween(b));
    EXPECT_EQ(-9895, b.SecondsBetween(a));
    EXPECT_EQ(0, a.SecondsBetween(a));
    EXPECT_EQ(1, a.Compare(b));
    EXPECT_EQ(-1, b.Compare(a));
    EXPECT_EQ(0, a.Compare(PackedTime(12, 30, 45)));
    EXPECT_TRUE(a > b);
    EXPECT_FALSE(b > a);
    EXPECT_EQ(45045, a.InSeconds());
    // 45045 over 3600 is 12.5125 hours, and 45045 over 60 is 750.75 minutes.
    EXPECT_DOUBLE_EQ(12.5125, a.InHours());
    EXPECT_DOUBLE_EQ(750.75, a.InMinutes());
}

TEST_F(PackedTimeTest, UncheckedValuesStaySafe)
{
    const PackedTime huge = RawTime(0xffffffffu);
    // With all 32 bits set, the hours read 20 bits, 1048575, and the minutes and seconds six bits
    // each, 63.
    EXPECT_EQ(1048575, huge.Hours());
    EXPECT_EQ(63, huge.Minutes());
    EXPECT_EQ(63, huge.Seconds());
    // That many hours is more seconds than an int holds, so the count is held at INT_MAX.
    EXPECT_EQ(INT_MAX, huge.InSeconds()); // held within the int range
    EXPECT_EQ(INT_MAX, huge.SecondsBetween(PackedTime()));
    EXPECT_EQ(-INT_MAX, PackedTime().SecondsBetween(huge));
    PackedTime time = huge;
    time.AddSeconds(INT_MAX);
    // Arithmetic on the oversized time still lands on a valid time of day.
    EXPECT_TRUE(PackedTime::IsValid(time.Hours(), time.Minutes(), time.Seconds()));
    time = huge;
    time.SubtractHours(INT_MAX);
    EXPECT_TRUE(PackedTime::IsValid(time.Hours(), time.Minutes(), time.Seconds()));

    std::istringstream in("51117 4294967296 -");
    PackedTime read;
    EXPECT_TRUE(read.Read(in));
    EXPECT_EQ("12:30:45", Text(read));
    // 4294967296 needs 33 bits, so it is refused and the time stays 12:30:45.
    EXPECT_FALSE(read.Read(in));
    EXPECT_EQ("12:30:45", Text(read));
}

TEST_F(PackedTimeTest, NowFollowsTheClockInLocalTime)
{
    EXPECT_EQ("12:30:45", Text(PackedTime::Now()));
    EXPECT_EQ(&PackedTime::Now(), &PackedTime::Now());
    TimeZone east("XYZ-5:30");
    // XYZ-5:30 is five and a half hours ahead of UTC, so 12:30:45 becomes 18:0:45.
    EXPECT_EQ("18:0:45", Text(PackedTime::Now()));
}

TEST_F(PackedDateTimeTest, SetCompareAndDifferences)
{
    PackedDateTime value;
    EXPECT_TRUE(value.Date().IsNull());
    EXPECT_EQ(0u, value.Time().PackedValue());
    EXPECT_FALSE(value.Set(31, 2, 2005, 9, 5, 0));
    EXPECT_TRUE(value.Date().IsNull());
    EXPECT_EQ("9:5:0", Text(value.Time())); // set even though the date was refused
    EXPECT_TRUE(value.Set(2, 1, 2005, 0, 0, 10));

    PackedDateTime earlier;
    EXPECT_TRUE(earlier.Set(1, 1, 2005, 23, 59, 50));
    // One day is 86400 seconds; taking away the 86380 seconds from 0:0:10 to 23:59:50 leaves 20.
    EXPECT_EQ(20, value.SecondsBetween(earlier));
    EXPECT_EQ(-20, earlier.SecondsBetween(value));
    EXPECT_EQ(1, value.Compare(earlier));
    EXPECT_EQ(-1, earlier.Compare(value));
    EXPECT_TRUE(value > earlier);
    PackedDateTime sameDay;
    sameDay.Set(2, 1, 2005, 0, 0, 11);
    // On the same date, the time decides the order.
    EXPECT_TRUE(sameDay > value);
    EXPECT_EQ(0, value.Compare(value));

    // 2000-2100 spans more seconds than an int holds.
    PackedDateTime first, last;
    first.Set(1, 1, 2000, 0, 0, 0);
    last.Set(31, 12, 2100, 23, 59, 59);
    // The span is more than 3 billion seconds, so it is clamped to INT_MAX one way and -INT_MAX
    // the other.
    EXPECT_EQ(INT_MAX, last.SecondsBetween(first));
    EXPECT_EQ(-INT_MAX, first.SecondsBetween(last));
    PackedDateTime in2068;
    in2068.Set(19, 1, 2068, 3, 14, 7);
    // 3:14:7 on 19/1/2068 is exactly INT_MAX seconds after 1/1/2000 0:0:0, the largest difference
    // that comes back unclamped.
    EXPECT_EQ(INT_MAX, in2068.SecondsBetween(first));
}

TEST_F(PackedDateTimeTest, NumberFormRoundTrips)
{
    PackedDateTime value;
    value.Set(14, 5, 2005, 12, 30, 45);
    std::stringstream stream;
    value.Write(stream);
    // The packed date, a space, then the packed time.
    EXPECT_EQ("2734 51117", stream.str());
    PackedDateTime back;
    EXPECT_TRUE(back.Read(stream));
    EXPECT_EQ(value, back);
    EXPECT_EQ(0, back.Compare(value));

    std::stringstream nullForm;
    PackedDateTime().Write(nullForm);
    EXPECT_EQ("0 0", nullForm.str());
}

TEST_F(PackedDateTimeTest, NowReadsTheDateThenTheTime)
{
    const PackedDateTime& now = PackedDateTime::Now();
    EXPECT_EQ("14/5/2005", Text(now.Date()));
    EXPECT_EQ("12:30:45", Text(now.Time()));
    FixedClock later(March9th2024At235959);
    // Now refreshes the same shared object on each call, so the reference kept from before sees
    // the new clock.
    EXPECT_EQ(&now, &PackedDateTime::Now());
    EXPECT_EQ("9/3/2024", Text(now.Date()));
    EXPECT_EQ("23:59:59", Text(now.Time()));
}

} // namespace
