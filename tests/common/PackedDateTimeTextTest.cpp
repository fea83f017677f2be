/*
 * Exercises the text side of PackedDate, PackedTime and PackedDateTime: parsing under a field
 * order, validity checks, month and weekday names, flag-driven formatting, and stream reading and
 * writing. Each case is a table row run through the call under test. Results are compared through
 * Text from the support header, which yields "d/m/y", "h:m:s" or "null". The fixture pins the zone
 * and the clock so that any part taken from the current date is repeatable.
 */
#include "common/PackedDateTime.h"

#include "tests/common/DateTimeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace {

// The clock stands in March, so that a month taken from it shows.
class DateTextTest : public ::testing::Test
{
protected:
    // A POSIX zone string with no offset, so local and universal times agree.
    TimeZone zone_{"UTC0"};
    // Its month, 3, is what a date gets when its text gives the month as 0.
    FixedClock clock_{March9th2024At235959};
};

using TimeTextTest = DateTextTest;
using DateTimeTextTest = DateTextTest;

TEST_F(DateTextTest, ParseReadsThreeNumbersInTheGivenOrder)
{
    struct Case
    {
        std::string text;
        int order;
        bool accepted;
        const char* stored; // starting from 1/2/2003
    };
    // Rows show the rules: a two-digit year gains 2000, so "05" becomes 2005 while "99" and 1999
    // are refused. The range ends at 2100. A missing year also gives 2000, and a day of 0 gives a
    // null date. An order outside the three constants is refused even for empty text, and numbers
    // too large for an int are refused rather than wrapped.
    const Case cases[] = {
        {"  14/05/2005", DayMonthYear, true, "14/5/2005"},
        {"\t14/05/2005", DayMonthYear, true, "14/5/2005"},
        {"14-5-2005", DayMonthYear, true, "14/5/2005"},
        {"14.05.05", DayMonthYear, true, "14/5/2005"},
        {"14 5 2005", DayMonthYear, true, "14/5/2005"},
        {"14/05/2005 and more", DayMonthYear, true, "14/5/2005"},
        {"2005/05/14", YearMonthDay, true, "14/5/2005"},
        {"05/14/2005", MonthDayYear, true, "14/5/2005"},
        {"14/5", DayMonthYear, true, "14/5/2000"},
        // One character ends each number: here the month and year read as 0.
        {"14 / 05 / 2005", DayMonthYear, true, "14/3/2000"},
        {"14/May/2005", DayMonthYear, true, "14/3/2000"},
        {"1/1/-5", DayMonthYear, true, "1/1/2000"},
        {"31/02/2005", DayMonthYear, false, "1/2/2003"},
        {"14/05/1999", DayMonthYear, false, "1/2/2003"},
        {"14/05/99", DayMonthYear, false, "1/2/2003"},
        {"14/05/05", DayMonthYear, true, "14/5/2005"},
        {"31/12/2100", DayMonthYear, true, "31/12/2100"},
        {"1/1/2101", DayMonthYear, false, "1/2/2003"},
        {"0/0/0", DayMonthYear, true, "null"},
        {"0/0/2000", DayMonthYear, true, "null"},
        {"", DayMonthYear, true, "null"},
        {"   ", DayMonthYear, true, "null"},
        {"14/05/2005", 3, false, "1/2/2003"},
        {"14/05/2005", -1, false, "1/2/2003"},
        {"", 7, false, "1/2/2003"},
        {"99999999999999999999/1/2005", DayMonthYear, false, "1/2/2003"},
        {"1/99999999999999999999/2005", DayMonthYear, false, "1/2/2003"},
        {"1/1/99999999999999999999", DayMonthYear, false, "1/2/2003"},
        {std::string("14/05\0/2005", 11), DayMonthYear, true, "14/5/2000"}, // the text ends at its NUL
        {"\xa3\xff/\x80", DayMonthYear, true, "null"},                      // no digits at all
    };
    for (const Case& c : cases) {
        // Starting from a known date shows that a refused text leaves the date exactly as it was.
        PackedDate date = MakeDate(1, 2, 2003);
        EXPECT_EQ(c.accepted, date.Parse(c.text, c.order)) << c.text << " order " << c.order;
        EXPECT_EQ(c.stored, Text(date)) << c.text << " order " << c.order;
        // IsValidText must agree with Parse's return for every row, so both paths share one notion
        // of validity.
        EXPECT_EQ(c.accepted, PackedDate::IsValidText(c.text, c.order)) << c.text << " order " << c.order;
    }
}

TEST_F(TimeTextTest, SplitTextReadsSeparatedAndCompactForms)
{
    struct Case
    {
        const char* text;
        int hours, minutes, seconds;
        const char* parsed;
        bool valid;
    };
    // In the compact rows a last pair above 59 shrinks to its final digit, as "1275" gives 127 and
    // 5. Five or more digits add seconds, so "12345" gives 1, 23 and 45. In the separated rows
    // only a colon divides fields, so "12.30" and "12 30" stop after the hours.
    const Case cases[] = {
        {" 1230", 12, 30, 0, "12:30:0", true},
        {"961", 96, 1, 0, "0:1:0", false},
        {"123045", 12, 30, 45, "12:30:45", true},
        {"12345", 1, 23, 45, "1:23:45", true},
        {"930", 9, 30, 0, "9:30:0", true},
        {"075", 7, 5, 0, "7:5:0", true},
        {"1275", 127, 5, 0, "0:5:0", false},
        {"123099", 123, 9, 9, "0:9:9", false},
        {"12", 12, 0, 0, "12:0:0", true},
        {"7", 7, 0, 0, "7:0:0", true},
        {"", 0, 0, 0, "0:0:0", true},
        {"   ", 0, 0, 0, "0:0:0", true},
        {"12:30", 12, 30, 0, "12:30:0", true},
        {"12:30:45", 12, 30, 45, "12:30:45", true},
        {"12::45", 12, 0, 45, "12:0:45", true},
        {"12.30", 12, 0, 0, "12:0:0", true},
        {"12 30", 12, 0, 0, "12:0:0", true},
        {"25:10", 25, 10, 0, "0:10:0", false},
        {"12:30:45:10", 12, 30, 45, "12:30:45", true},
        {":30", 0, 30, 0, "0:30:0", true},
        {"12:", 12, 0, 0, "12:0:0", true},
        {"ab", 0, 0, 0, "0:0:0", true},
        {"99999999999999999999", INT_MAX, 99, 9, "0:0:9", false},
        {"12:99999999999999999999:5", 12, INT_MAX, 5, "12:0:5", false},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves SplitText writes all three outputs, even for empty or digitless
        // text.
        int hours = -1, minutes = -1, seconds = -1;
        PackedTime::SplitText(c.text, hours, minutes, seconds);
        EXPECT_EQ(c.hours, hours) << c.text;
        EXPECT_EQ(c.minutes, minutes) << c.text;
        EXPECT_EQ(c.seconds, seconds) << c.text;
        PackedTime time(1, 2, 3);
        // Parse always overwrites the 1:2:3 start. An out-of-range field becomes 0 while the
        // in-range ones are kept, as "25:10" gives 0:10:0.
        time.Parse(c.text);
        EXPECT_EQ(c.parsed, Text(time)) << c.text;
        // Validity is false only where a field is out of range. Digitless text like "ab" counts as
        // a valid midnight.
        EXPECT_EQ(c.valid, PackedTime::IsValidText(c.text)) << c.text;
    }
}

TEST_F(DateTextTest, MonthAndDayNames)
{
    // For months the flag true picks the short name.
    EXPECT_STREQ("May", PackedDate::MonthName(5, true));
    EXPECT_STREQ("Sep", PackedDate::MonthName(9, true));
    EXPECT_STREQ("September", PackedDate::MonthName(9, false));
    EXPECT_STREQ("January", PackedDate::MonthName(1, false));
    EXPECT_STREQ("Dec", PackedDate::MonthName(12, true));
    for (int month : {0, 13, -1, INT_MIN, INT_MAX}) {
        EXPECT_STREQ("Bad", PackedDate::MonthName(month, true)) << month;
        EXPECT_STREQ("Bad", PackedDate::MonthName(month, false)) << month;
    }
    // For weekdays the flag means the opposite: true gives the long name. Index 0 is Monday and 6
    // is Sunday.
    EXPECT_STREQ("Monday", PackedDate::DayName(0, true));
    EXPECT_STREQ("Mon", PackedDate::DayName(0, false));
    EXPECT_STREQ("Sunday", PackedDate::DayName(6, true));
    EXPECT_STREQ("Sun", PackedDate::DayName(6, false));
    for (int day : {7, -1, INT_MIN, INT_MAX})
        EXPECT_STREQ("Bad", PackedDate::DayName(day, true)) << day;

    struct Name
    {
        const char* text;
        int month, day;
    };
    // Lookups match exactly and are case-sensitive, for short or long names, so "may", "Sept" and
    // "May " fail. A failed month gives 0 and a failed weekday gives 7, one past Sunday.
    for (const Name& n :
         {Name{"May", 5, 7}, Name{"may", 0, 7}, Name{"Sept", 0, 7}, Name{"September", 9, 7}, Name{"Dec", 12, 7},
          Name{"Null", 0, 7}, Name{"", 0, 7}, Name{"Mon", 0, 0}, Name{"Monday", 0, 0}, Name{"Sunday", 0, 6},
          Name{"sunday", 0, 7}, Name{"Sat", 0, 5}, Name{"May ", 0, 7}}) {
        EXPECT_EQ(n.month, PackedDate::MonthFromName(n.text)) << n.text;
        EXPECT_EQ(n.day, PackedDate::DayFromName(n.text)) << n.text;
    }
}

TEST_F(DateTextTest, FormatBuildsThePartsInOrder)
{
    const PackedDate may14 = MakeDate(14, 5, 2005); // a Saturday
    const PackedDate september1st2100 = MakeDate(1, 9, 2100);
    const PackedDate null;
    struct Case
    {
        const PackedDate* date;
        int flags, order;
        char separator;
        const char* text;
    };
    // A month-name or weekday flag switches to blank-joined parts in day, month, year order
    // whatever the order argument, as YearMonthDay still gives "Saturday 14 May 2005". Of two year
    // flags the four-digit one wins. Of month flags the numeric, then the short one wins. Year2 is
    // the year minus 2000, so 2100 prints "100". A '\0' separator runs the parts together, and
    // time flags add nothing.
    const Case cases[] = {
        {&may14, DateNumeric, DayMonthYear, '/', "14/05/2005"},
        {&may14, DateNumeric, YearMonthDay, '-', "2005-05-14"},
        {&may14, DateNumeric, MonthDayYear, '/', "05/14/2005"},
        {&may14, DateAll, DayMonthYear, '/', "Sat Saturday 14 05 2005"},
        {&may14, DateDay | DateMonthLong | DateYear4 | DateWeekdayLong, YearMonthDay, '-', "Saturday 14 May 2005"},
        {&may14, DateMonth | DateYear2, YearMonthDay, '/', "05/05"},
        {&may14, DateDay | DateMonth, MonthDayYear, '/', "05/14"},
        {&may14, DateDay | DateYear4, YearMonthDay, '\0', "200514"},
        {&may14, DateNumeric, DayMonthYear, '\0', "14052005"},
        {&may14, DateYear2, DayMonthYear, '/', "05"},
        {&may14, DateYear2 | DateYear4, DayMonthYear, '/', "2005"},
        {&may14, DateMonthShort | DateMonthLong, DayMonthYear, '/', "May"},
        {&may14, DateMonth | DateMonthShort | DateDay, YearMonthDay, '-', "14 05"},
        {&may14, DateWeekdayShort | DateYear4, DayMonthYear, '/', "Sat /2005"},
        {&may14, DateNumeric, 5, '/', ""},
        {&may14, DateMonthShort | DateDay, 5, '/', "14 May"},
        {&may14, 0, DayMonthYear, '/', ""},
        {&may14, TimeAll, DayMonthYear, '/', ""},
        {&september1st2100, DateMonthLong | DateYear2, DayMonthYear, '/', "September 100"},
        {&september1st2100, DateMonthShort | DateDay, DayMonthYear, '/', "01 Sep"},
        {&september1st2100, DateWeekdayLong | DateDay, DayMonthYear, '/', "Wednesday 01"},
        {&null, DateNumeric, DayMonthYear, '/', "00/00/2000"},
        {&null, DateMonthShort, DayMonthYear, '/', "Bad"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.date->Format(c.flags, c.order, c.separator))
            << Text(*c.date) << " flags " << std::hex << c.flags << " order " << c.order;
    }
    // The boolean picks '-' when true and '/' when false.
    EXPECT_EQ("2005-05-14", may14.FormatWithDash(DateNumeric, YearMonthDay, true));
    EXPECT_EQ("2005/05/14", may14.FormatWithDash(DateNumeric, YearMonthDay, false));
}

TEST_F(DateTextTest, EachFormatterReturnsItsOneSharedString)
{
    // Format hands back a reference to one string per class, so the next call overwrites what an
    // earlier caller still holds. Copy it if it must outlive the next call.
    const std::string& first = MakeDate(14, 5, 2005).Format(DateNumeric, DayMonthYear, '/');
    const std::string& second = MakeDate(1, 1, 2001).Format(DateNumeric, DayMonthYear, '/');
    EXPECT_EQ(&first, &second);
    EXPECT_EQ("01/01/2001", first);

    const std::string& time = PackedTime(9, 5, 0).Format(TimeAll);
    EXPECT_EQ(&time, &PackedTime(10, 0, 0).Format(TimeAll));
    EXPECT_EQ("10:00:00", time);

    PackedDateTime value;
    value.Set(14, 5, 2005, 9, 5, 0);
    // The date-time formatter has a string of its own, but building it refills the date and time
    // strings, which is why first and time change below.
    const std::string& both = value.Format(DateNumeric | TimeAll, DayMonthYear);
    EXPECT_NE(&both, &first);
    EXPECT_NE(&both, &time);
    EXPECT_EQ("14/05/2005 09:05:00", both);
    // The date-time formatter runs the other two.
    EXPECT_EQ("14/05/2005", first);
    EXPECT_EQ("09:05:00", time);
}

TEST_F(TimeTextTest, FormatJoinsTheAskedFieldsWithColons)
{
    const PackedTime time(9, 5, 0);
    struct Case
    {
        int flags;
        const char* text;
    };
    // Requested fields keep hours-minutes-seconds order and are joined by colons, so hours with
    // seconds gives "09:00".
    for (const Case& c : {Case{TimeAll, "09:05:00"}, Case{TimeHours | TimeMinutes, "09:05"},
                          Case{TimeHours | TimeSeconds, "09:00"}, Case{TimeMinutes | TimeSeconds, "05:00"},
                          Case{TimeHours, "09"}, Case{TimeSeconds, "00"}, Case{0, ""}, Case{DateAll, ""}}) {
        EXPECT_EQ(c.text, time.Format(c.flags)) << std::hex << c.flags;
    }
    PackedTime huge;
    std::istringstream in("4294967295");
    // Reading a value with every bit set shows Format neither clamps nor checks ranges: hours
    // print 1048575 and minutes and seconds print 63.
    huge.Read(in);
    EXPECT_EQ("1048575:63:63", huge.Format(TimeAll));
}

TEST_F(DateTimeTextTest, FormatPutsTheDateWithSlashesThenTheTime)
{
    PackedDateTime value;
    value.Set(14, 5, 2005, 9, 5, 0);
    struct Case
    {
        int flags, order;
        const char* text;
    };
    // The blank between date and time is written whenever both kinds of flag are set. With order 9
    // the date part is empty, leaving a leading blank, and a time alone has no blank.
    for (const Case& c :
         {Case{DateNumeric | TimeAll, DayMonthYear, "14/05/2005 09:05:00"},
          Case{DateNumeric, YearMonthDay, "2005/05/14"}, Case{TimeHours | TimeMinutes, DayMonthYear, "09:05"},
          Case{DateDay | DateMonthLong | TimeAll, YearMonthDay, "14 May 09:05:00"},
          Case{DateNumeric | TimeAll, 9, " 09:05:00"}, Case{0, DayMonthYear, ""}}) {
        EXPECT_EQ(c.text, value.Format(c.flags, c.order)) << std::hex << c.flags;
    }
}

TEST_F(DateTimeTextTest, ParseCutsAtTheFirstDashOrBlank)
{
    struct Case
    {
        const char* text;
        const char* date;
        const char* time;
    };
    // Only a dash or a blank cuts, so a tab keeps the whole text as date and leaves an empty, zero
    // time. "14-05-2005" cuts after 14, giving date 14/3/2000 from the clock's month and time
    // "05-2005", read as 5 hours. A leading blank cuts at once, giving a null date and the time
    // "14". A refused date becomes null here, unlike PackedDate::Parse.
    for (const Case& c :
         {Case{"14/05/2005 12:30", "14/5/2005", "12:30:0"}, Case{"14/05/2005-12:30", "14/5/2005", "12:30:0"},
          Case{"14/05/2005  9:05", "14/5/2005", "9:5:0"}, Case{"14/05/2005", "14/5/2005", "0:0:0"},
          Case{"14-05-2005", "14/3/2000", "5:0:0"}, Case{"  14/05/2005 12:30", "null", "14:0:0"},
          Case{"31/02/2005 12:30", "null", "12:30:0"}, Case{"14/05/2005 25:61", "14/5/2005", "0:0:0"},
          Case{"14/05/2005\t12:30", "14/5/2005", "0:0:0"}, Case{"", "null", "0:0:0"}}) {
        PackedDateTime value;
        value.Set(1, 1, 2001, 1, 1, 1);
        // Parse returns the object itself, so calls can be chained.
        EXPECT_EQ(&value, &value.Parse(c.text, DayMonthYear));
        EXPECT_EQ(c.date, Text(value.Date())) << c.text;
        EXPECT_EQ(c.time, Text(value.Time())) << c.text;
    }
    PackedDateTime value;
    value.Parse("2005/05/14 12:30:45", YearMonthDay);
    EXPECT_EQ("14/5/2005", Text(value.Date()));
    EXPECT_EQ("12:30:45", Text(value.Time()));
    // ParseDate on its own keeps the old date when it refuses.
    EXPECT_FALSE(value.ParseDate("31/02/2005", DayMonthYear));
    EXPECT_EQ("14/5/2005", Text(value.Date()));
    EXPECT_TRUE(value.ParseDate("05/14/2006", MonthDayYear));
    EXPECT_EQ("14/5/2006", Text(value.Date()));
    value.ParseTime("930");
    EXPECT_EQ("9:30:0", Text(value.Time()));
}

TEST_F(DateTimeTextTest, TextStreamsWriteUnpaddedNumbersAndReadWords)
{
    PackedDateTime value;
    value.Set(14, 5, 2005, 9, 5, 0);
    std::ostringstream out;
    out << value.Date() << "|" << value.Time() << "|" << value << "|" << PackedDate();
    // Numbers are unpadded and each value ends with a blank, so words can be read back with >>. A
    // default date writes as 0/0/2000.
    EXPECT_EQ("14/5/2005 |9:5:0 |14/5/2005  9:5:0 |0/0/2000 ", out.str());

    std::stringstream stream;
    PackedDateTime nullValue;
    // A null date with a non-zero time checks that the null state survives a write and a read.
    nullValue.Time().Set(23, 59, 59);
    stream << value << nullValue;
    PackedDateTime first, second;
    first.Set(1, 1, 2001, 1, 1, 1);
    second.Set(1, 1, 2001, 1, 1, 1);
    EXPECT_TRUE(stream >> first >> second);
    EXPECT_EQ(value, first);
    EXPECT_EQ(nullValue, second);
    EXPECT_TRUE(second.Date().IsNull());

    // A refused word leaves its part as it was; so does the end of the stream.
    std::istringstream in("31/02/2005 25:10 ");
    PackedDateTime read;
    read.Set(1, 1, 2001, 1, 1, 1);
    // The date word 31/02/2005 is refused and kept at 1/1/2001. The time word 25:10 is still
    // taken, the bad hour becoming 0, so extraction succeeds.
    EXPECT_TRUE(in >> read);
    EXPECT_EQ("1/1/2001", Text(read.Date()));
    EXPECT_EQ("0:10:0", Text(read.Time()));
    read.Set(2, 2, 2002, 2, 2, 2);
    // With no words left the read fails and both parts stay at their 2/2/2002 and 2:2:2 values.
    EXPECT_FALSE(in >> read);
    EXPECT_EQ("2/2/2002", Text(read.Date()));
    EXPECT_EQ("2:2:2", Text(read.Time()));

    std::istringstream dates("1/1/2001 2/2/2002");
    PackedDate a, b;
    // Each date reads one blank-separated word, so two dates come from one line.
    dates >> a >> b;
    EXPECT_EQ("1/1/2001", Text(a));
    EXPECT_EQ("2/2/2002", Text(b));
}

} // namespace
