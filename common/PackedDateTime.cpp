/*
 * Dates and times packed into integers, with calendar arithmetic on them. PackedDate keeps a year
 * offset from BaseYear, a month and a day in one value (offset from bit 9, month in bits 5-8, day
 * in bits 0-4). PackedTime keeps hours from bit 12, minutes from bit 6 and seconds in the low six
 * bits. Day steps convert a date to a day number counted from 1 January of the base year and back,
 * while month and year steps go through SetWithinMonth. Time steps widen the fields to 64 bits,
 * carry or borrow, and return the days that spill over. Today and Now read a replaceable clock
 * into shared static objects, and PackedDateTime pairs one date with one time.
 */
#include "common/PackedDateTime.h"

#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>

namespace {

// The last year offset a date may have: 2100.
constexpr int MaxYearOffset = 100;

// Index 0 is unused so that a month indexes the table directly. February's leap day is added by
// DaysInMonth.
const int DaysInMonthTable[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Held within -INT_MAX..INT_MAX, so that a result may always be negated.
int ClampToInt(std::int64_t value)
{
    constexpr std::int64_t limit = std::numeric_limits<int>::max();
    if (value > limit)
        return static_cast<int>(limit);
    // INT_MIN is left out so that a result can always be negated. For example, 3000000000 becomes
    // INT_MAX and -3000000000 becomes -INT_MAX.
    if (value < -limit)
        return static_cast<int>(-limit);
    return static_cast<int>(value);
}

// Day arithmetic counts days from 1 January of the base year. A month field
// of 0 or 13-15 (only from an unchecked read) counts like the walk through
// the months would take it: month 0 as January, 13-15 as January of the
// next year; a day past its month's end runs on into the next month.
// yearOffset 0-128: every offset the 7-bit field can hold, and one past.
std::int64_t DaysBeforeYear(int yearOffset)
{
    // Built once, on the first call. days[k] is the number of days before offset k, so days[1] is
    // 366 when the base year is a leap year.
    struct Table
    {
        std::int64_t days[129];
        Table()
        {
            days[0] = 0;
            for (int offset = 0; offset < 128; ++offset)
                days[offset + 1] = days[offset] + (PackedDate::IsLeapYear(PackedDate::BaseYear + offset) ? 366 : 365);
        }
    };
    static const Table table;
    return table.days[yearOffset];
}

// Sums the lengths of the months before month. Month 0 or 1 gives 0, and March of a leap year
// gives 31 + 29 = 60.
std::int64_t DaysBeforeMonth(int month, int year)
{
    std::int64_t days = 0;
    for (int m = 1; m < month; ++m)
        days += PackedDate::DaysInMonth(m, year);
    return days;
}

// Zero-based: 1 January of the base year is 0, and 1 March of a leap base year is 60.
std::int64_t DayNumber(const PackedDate& date)
{
    return DaysBeforeYear(date.YearOffset()) + DaysBeforeMonth(date.Month(), date.Year()) + date.Day() - 1;
}

std::int64_t LastDayNumber()
{
    // The day number of 31 December of the last storable year.
    return DaysBeforeYear(MaxYearOffset + 1) - 1;
}

// Day, month and full year of a day number within 0..LastDayNumber().
void FromDayNumber(std::int64_t number, int& day, int& month, int& year)
{
    // Walks whole years, then months, subtracting their lengths. For example, 59 in a leap year
    // leaves 28 after January, which is below February's 29, so the result is 29 February.
    year = PackedDate::BaseYear;
    for (;;) {
        const int length = PackedDate::IsLeapYear(year) ? 366 : 365;
        if (number < length)
            break;
        number -= length;
        ++year;
    }
    month = 1;
    while (number >= PackedDate::DaysInMonth(month, year)) {
        number -= PackedDate::DaysInMonth(month, year);
        ++month;
    }
    day = static_cast<int>(number) + 1;
}

bool InStorableYears(std::int64_t year)
{
    return year >= PackedDate::BaseYear && year <= PackedDate::BaseYear + MaxYearOffset;
}

// The month and year steps keep the day unless the new month is shorter.
bool SetWithinMonth(PackedDate& date, int day, std::int64_t month, std::int64_t year)
{
    // A result outside the storable years fails here: Set would take a year
    // below 100 for a two-digit one.
    if (!InStorableYears(year))
        return false;
    // These narrowings are safe only because the year has passed the range check. Callers pass
    // months of 1-12.
    const int m = static_cast<int>(month);
    const int y = static_cast<int>(year);
    const int length = PackedDate::DaysInMonth(m, y);
    if (day > length)
        day = length;
    return date.Set(day, m, y);
}

CalendarClock& Clock()
{
    // An unset clock (false when tested) makes ReadClock fall back to std::time.
    static CalendarClock clock;
    return clock;
}

// Takes in a packed number unchecked; a failed read changes nothing.
template <typename Packed>
std::istream& ReadPacked(std::istream& in, Packed& target)
{
    // The target changes only when the read succeeds. The number is not validated, so the fields
    // it yields may be out of range.
    Packed value = 0;
    if (in >> value)
        target = value;
    return in;
}

bool ReadClock(std::tm& fields)
{
    // Converts to local calendar fields. False means the caller keeps its previous reading.
    const std::time_t now = Clock() ? Clock()() : std::time(nullptr);
    return ToLocalTime(now, fields);
}

} // namespace

CalendarClock SetCalendarClock(CalendarClock clock)
{
    // Returns the previous clock, so a caller can put it back afterwards.
    return std::exchange(Clock(), std::move(clock));
}

// ---- PackedDate ------------------------------------------------------------

bool PackedDate::Set(int day, int month, int year)
{
    // The all-zero triple stores the null date, value 0.
    if (day == 0 && month == 0 && year == 0) {
        value_ = 0;
        return true;
    }
    // A day given without a month takes today's month. Today passes a month of 1-12, so no
    // recursion arises.
    if (day != 0 && month == 0)
        month = Today().Month();
    std::int64_t fullYear = year;
    // Two-digit years: 0-49 fall in the 2000s and 50-99 in the 1900s, so 49 gives 2049 and 50
    // gives 1950.
    if (fullYear < 100)
        fullYear += fullYear >= 50 ? 1900 : 2000;
    const std::int64_t offset = fullYear - BaseYear;
    if (offset < 0 || offset > MaxYearOffset)
        return false;
    if (!IsValid(day, month, static_cast<int>(offset)))
        return false;
    // With the year in the top bits and the month above the day, comparing the raw numbers orders
    // dates chronologically.
    value_ = static_cast<std::uint16_t>((offset << 9) | (month << 5) | day);
    return true;
}

bool PackedDate::IsValid(int day, int month, int yearOffset)
{
    if (day == 0 && month == 0 && yearOffset == 0)
        return true;
    // The unsigned cast also rejects negative offsets.
    if (static_cast<unsigned>(yearOffset) > static_cast<unsigned>(MaxYearOffset))
        return false;
    if (month < 1 || month > 12)
        return false;
    // The day is checked against the real month length, so 29 February passes only in a leap year.
    return day >= 1 && day <= DaysInMonth(month, BaseYear + yearOffset);
}

bool PackedDate::IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int PackedDate::DaysInMonth() const
{
    // A null date has no month length and gives 0.
    return IsNull() ? 0 : DaysInMonth(Month(), Year());
}

int PackedDate::DaysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return DaysInMonthTable[month];
}

int PackedDate::DayOfWeek() const
{
    const int y = Year();
    int m = Month();
    int d = Day();
    if (m == 1 || m == 2) {
        d -= IsLeapYear(y) ? 2 : 1;
        m += 12;
    }
    // The result is 0 for Monday through 6 for Sunday. January and February count as months 13 and
    // 14 of the same year, with the day moved back one day, or two in a leap year, to make up for
    // it.
    const int r = (d + 2 * m + (3 * m + 3) / 5 + y + y / 4 - y / 100 + y / 400 + 1) % 7;
    return r == 0 ? 6 : r - 1;
}

int PackedDate::Compare(const PackedDate& other) const
{
    // Compares the raw values, so the null date, 0, sorts before every real date.
    if (value_ < other.value_)
        return -1;
    return value_ > other.value_ ? 1 : 0;
}

bool PackedDate::AddDays(int n)
{
    if (IsNull())
        return false;
    // A step of 0 only reports whether the stored fields are valid. The date stays unchanged.
    if (n == 0)
        return IsValid();
    // Summed in 64 bits, so an n near INT_MAX cannot overflow. A target outside the storable days
    // fails and changes nothing.
    const std::int64_t target = DayNumber(*this) + n;
    if (target < 0 || target > LastDayNumber())
        return false;
    int day = 0;
    int month = 0;
    int year = 0;
    FromDayNumber(target, day, month, year);
    return Set(day, month, year);
}

bool PackedDate::SubtractDays(int n)
{
    if (IsNull())
        return false;
    if (n == std::numeric_limits<int>::min())
        return false; // far beyond the storable range
    return AddDays(-n);
}

bool PackedDate::AddMonths(int n)
{
    if (IsNull())
        return false;
    // -INT_MIN does not fit an int. INT_MAX stands in for it, and both fail anyway because the
    // result lies far outside the storable years.
    if (n < 0)
        return SubtractMonths(n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -n);
    std::int64_t month = static_cast<std::int64_t>(Month()) + n;
    std::int64_t year = Year();
    // Normalises to 1-12. For example, month 11 plus 14 gives 25, which becomes year + 2 and month
    // 1.
    if (month > 12) {
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    }
    return SetWithinMonth(*this, Day(), month, year);
}

bool PackedDate::SubtractMonths(int n)
{
    if (IsNull())
        return false;
    if (n < 0)
        return AddMonths(n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -n);
    std::int64_t month = static_cast<std::int64_t>(Month()) - n;
    std::int64_t year = Year();
    // For example, March minus 5 gives -2, so k is 1 and the result is October of the previous
    // year. March minus 15 gives -12, so k is 2 and the result is December two years back.
    if (month <= 0) {
        const std::int64_t k = -month / 12 + 1;
        month += 12 * k;
        year -= k;
    }
    return SetWithinMonth(*this, Day(), month, year);
}

bool PackedDate::AddYears(int n)
{
    if (IsNull())
        return false;
    // The day is clamped: 29 February plus one year becomes 28 February.
    return SetWithinMonth(*this, Day(), Month(), static_cast<std::int64_t>(Year()) + n);
}

bool PackedDate::SubtractYears(int n)
{
    if (IsNull())
        return false;
    return SetWithinMonth(*this, Day(), Month(), static_cast<std::int64_t>(Year()) - n);
}

bool PackedDate::NextDay()
{
    return AddDays(1);
}

bool PackedDate::PreviousDay()
{
    return SubtractDays(1);
}

PackedDate PlusMonths(const PackedDate& date, int n)
{
    // Works on a copy. If the step fails, the copy comes back unchanged.
    PackedDate copy = date;
    copy.AddMonths(n);
    return copy;
}

PackedDate PlusYears(const PackedDate& date, int n)
{
    PackedDate copy = date;
    copy.AddYears(n);
    return copy;
}

int PackedDate::DaysBetween(const PackedDate& other) const
{
    // Positive when this date is later. A null date sorts first, so a null and a real date give ±1
    // rather than a count of days.
    if (IsNull() && other.IsNull())
        return 0;
    if (IsNull())
        return -1;
    if (other.IsNull())
        return 1;
    // Swapping the operands keeps the day-number difference non-negative.
    if (Compare(other) < 0)
        return -other.DaysBetween(*this);
    return static_cast<int>(DayNumber(*this) - DayNumber(other));
}

namespace {

// Counts steps of the other date until it is no longer before the later one.
// When a step leaves the storable dates (the later date lies in the last
// month or year, or either was read unchecked), the count stops at the step
// that would have reached it.
template <typename Step>
int StepsBetween(const PackedDate& later, const PackedDate& earlier, Step step)
{
    // Enough steps for every storable pair, and an end for any other.
    constexpr int MaxSteps = 128 * 12;
    // Each step starts again from earlier instead of accumulating, so a clamped day is not carried
    // forward. Jan 31 plus two months is Mar 31, not Mar 28. The count rounds up partial steps:
    // from 15 January to 10 March, 15 March is the first copy not before the later date, so the
    // result is 2.
    int i = 0;
    for (; i < MaxSteps; ++i) {
        PackedDate copy = earlier;
        if (i > 0 && !step(copy, i))
            break;
        if (!(copy < later))
            break;
    }
    return i;
}

} // namespace

int PackedDate::MonthsBetween(const PackedDate& other) const
{
    // Unlike DaysBetween, a null on either side gives 0.
    if (IsNull() || other.IsNull())
        return 0;
    if (Compare(other) < 0)
        return -other.MonthsBetween(*this);
    return StepsBetween(*this, other, [](PackedDate& date, int n) { return date.AddMonths(n); });
}

int PackedDate::YearsBetween(const PackedDate& other) const
{
    if (IsNull() || other.IsNull())
        return 0;
    if (Compare(other) < 0)
        return -other.YearsBetween(*this);
    return StepsBetween(*this, other, [](PackedDate& date, int n) { return date.AddYears(n); });
}

PackedDate& PackedDate::Today()
{
    // Shared by every caller, and overwritten at each successful read. A failed clock read, or a
    // year outside the storable range, leaves the last value in place.
    static PackedDate today;
    std::tm fields{};
    if (ReadClock(fields)) {
        const std::int64_t year = static_cast<std::int64_t>(fields.tm_year) + 1900;
        // The year is checked before narrowing, since tm_year + 1900 may exceed int.
        if (year >= std::numeric_limits<int>::min() && year <= std::numeric_limits<int>::max())
            today.Set(fields.tm_mday, fields.tm_mon + 1, static_cast<int>(year));
    }
    return today;
}

std::ostream& PackedDate::Write(std::ostream& out) const
{
    // Writes the packed number, not a text date. Read takes the same number back.
    return out << value_;
}

std::istream& PackedDate::Read(std::istream& in)
{
    return ReadPacked(in, value_);
}

// ---- PackedTime ------------------------------------------------------------

void PackedTime::Set(int hours, int minutes, int seconds)
{
    // Each out-of-range field becomes 0 on its own: Set(25, 30, 0) stores 00:30:00.
    if (hours < 0 || hours > 23)
        hours = 0;
    if (minutes < 0 || minutes > 59)
        minutes = 0;
    if (seconds < 0 || seconds > 59)
        seconds = 0;
    value_ = (static_cast<std::uint32_t>(hours) << 12) | (static_cast<std::uint32_t>(minutes) << 6) |
             static_cast<std::uint32_t>(seconds);
}

bool PackedTime::IsValid(int hours, int minutes, int seconds)
{
    // The unsigned casts also reject negative fields.
    return static_cast<unsigned>(hours) <= 23 && static_cast<unsigned>(minutes) <= 59 &&
           static_cast<unsigned>(seconds) <= 59;
}

int PackedTime::Compare(const PackedTime& other) const
{
    // Hours sit in the top bits, so numeric order is clock order.
    if (value_ < other.value_)
        return -1;
    return value_ > other.value_ ? 1 : 0;
}

namespace {

// The fields of a time being changed, wide enough for any int amount.
struct TimeFields
{
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

TimeFields FieldsOf(const PackedTime& time)
{
    return {time.Hours(), time.Minutes(), time.Seconds()};
}

// Stores the fields; a field outside its range becomes 0.
void Store(PackedTime& time, const TimeFields& f)
{
    // A field out of range is passed as -1, which Set turns into 0.
    auto narrow = [](std::int64_t v) { return v < 0 || v > 59 ? -1 : static_cast<int>(v); };
    time.Set(f.hours < 0 || f.hours > 23 ? -1 : static_cast<int>(f.hours), narrow(f.minutes), narrow(f.seconds));
}

// Carries upwards from the field named by level (0 seconds, 1 minutes,
// 2 hours) after an addition; returns the days.
std::int64_t CarryUp(TimeFields& f, int level)
{
    // Each level falls through to the next one up, and stops early when its field needs no carry.
    // For example, 23:59:30 plus 45 seconds gives 75 seconds, then 00:60:15 becomes 24:00:15, and
    // finally 00:00:15 with 1 day.
    if (level == 0) {
        if (f.seconds <= 59)
            return 0;
        f.minutes += f.seconds / 60;
        f.seconds %= 60;
    }
    if (level <= 1) {
        if (f.minutes <= 59)
            return 0;
        f.hours += f.minutes / 60;
        f.minutes %= 60;
    }
    const std::int64_t days = f.hours / 24;
    f.hours %= 24;
    return days;
}

// Whole or partial units below 0 of a negative amount, for borrowing.
std::int64_t Borrow(std::int64_t negative, std::int64_t unit)
{
    // A ceiling division: -61 with unit 60 gives 2, and -60 gives 1.
    return (-negative + unit - 1) / unit;
}

// Borrows upwards from the field named by level after a subtraction;
// returns the days borrowed.
std::int64_t BorrowUp(TimeFields& f, int level)
{
    // For example, 00:00:10 minus 70 seconds gives -60 seconds. Borrowing one minute makes 0
    // seconds and -1 minutes, then borrowing one hour makes 59 minutes and -1 hours. The final
    // borrow gives 23 hours and returns 1 day.
    if (level == 0) {
        if (f.seconds >= 0)
            return 0;
        const std::int64_t b = Borrow(f.seconds, 60);
        f.seconds += 60 * b;
        f.minutes -= b;
    }
    if (level <= 1) {
        if (f.minutes >= 0)
            return 0;
        const std::int64_t b = Borrow(f.minutes, 60);
        f.minutes += 60 * b;
        f.hours -= b;
    }
    if (f.hours >= 0)
        return 0;
    const std::int64_t days = Borrow(f.hours, 24);
    f.hours += 24 * days;
    return days;
}

std::int64_t& FieldAt(TimeFields& f, int level)
{
    // Any level above 1 selects hours.
    return level == 0 ? f.seconds : level == 1 ? f.minutes : f.hours;
}

// Adds (or subtracts) a non-negative amount to the field at level.
std::int64_t AddToField(PackedTime& time, int level, std::int64_t amount)
{
    // Fields are 64 bits wide, so adding INT_MAX seconds cannot overflow.
    TimeFields f = FieldsOf(time);
    FieldAt(f, level) += amount;
    const std::int64_t days = CarryUp(f, level);
    Store(time, f);
    return days;
}

std::int64_t SubtractFromField(PackedTime& time, int level, std::int64_t amount)
{
    TimeFields f = FieldsOf(time);
    FieldAt(f, level) -= amount;
    const std::int64_t days = BorrowUp(f, level);
    Store(time, f);
    return days;
}

} // namespace

int PackedTime::AddSeconds(int n)
{
    // n is widened before negation, so INT_MIN is handled. Days moved forward come back positive,
    // and days moved back come back negative.
    if (n < 0)
        return ClampToInt(-SubtractFromField(*this, 0, -static_cast<std::int64_t>(n)));
    return ClampToInt(AddToField(*this, 0, n));
}

int PackedTime::SubtractSeconds(int n)
{
    if (n < 0)
        return ClampToInt(-AddToField(*this, 0, -static_cast<std::int64_t>(n)));
    // Returns the days borrowed as a positive count. A negative n turns into an addition whose
    // carried days are negated.
    return ClampToInt(SubtractFromField(*this, 0, n));
}

int PackedTime::AddMinutes(int n)
{
    // A negative n becomes a subtraction of -n, widened first so INT_MIN fits.
    if (n < 0)
        return ClampToInt(SubtractFromField(*this, 1, -static_cast<std::int64_t>(n)));
    return ClampToInt(AddToField(*this, 1, n));
}

int PackedTime::SubtractMinutes(int n)
{
    if (n < 0)
        return ClampToInt(AddToField(*this, 1, -static_cast<std::int64_t>(n)));
    return ClampToInt(SubtractFromField(*this, 1, n));
}

int PackedTime::AddHours(int n)
{
    if (n < 0)
        return ClampToInt(SubtractFromField(*this, 2, -static_cast<std::int64_t>(n)));
    return ClampToInt(AddToField(*this, 2, n));
}

int PackedTime::SubtractHours(int n)
{
    if (n < 0)
        return ClampToInt(AddToField(*this, 2, -static_cast<std::int64_t>(n)));
    return ClampToInt(SubtractFromField(*this, 2, n));
}

namespace {

std::int64_t TotalSeconds(const PackedTime& time)
{
    // Computed in 64 bits. For example, 01:02:03 gives 3723.
    return static_cast<std::int64_t>(time.Hours()) * 3600 + time.Minutes() * 60 + time.Seconds();
}

} // namespace

int PackedTime::SecondsBetween(const PackedTime& other) const
{
    // Within one day, later minus earlier, so the result is at most 86399.
    if (Compare(other) < 0)
        return -other.SecondsBetween(*this);
    return ClampToInt(TotalSeconds(*this) - TotalSeconds(other));
}

double PackedTime::InHours() const
{
    // For example, 01:30:00 gives 1.5.
    return Hours() + Minutes() / 60.0 + Seconds() / 3600.0;
}

double PackedTime::InMinutes() const
{
    return Hours() * 60.0 + Minutes() + Seconds() / 60.0;
}

int PackedTime::InSeconds() const
{
    return ClampToInt(TotalSeconds(*this));
}

PackedTime& PackedTime::Now()
{
    // Shared and overwritten like PackedDate::Today. A failed read keeps the previous time.
    static PackedTime now;
    std::tm fields{};
    if (ReadClock(fields))
        now.Set(fields.tm_hour, fields.tm_min, fields.tm_sec);
    return now;
}

std::ostream& PackedTime::Write(std::ostream& out) const
{
    return out << value_;
}

std::istream& PackedTime::Read(std::istream& in)
{
    return ReadPacked(in, value_);
}

// ---- PackedDateTime --------------------------------------------------------

bool PackedDateTime::Set(int day, int month, int year, int hours, int minutes, int seconds)
{
    // The time is stored even when the date fails. The result reports only the date.
    time_.Set(hours, minutes, seconds);
    return date_.Set(day, month, year);
}

int PackedDateTime::Compare(const PackedDateTime& other) const
{
    const int dates = date_.Compare(other.date_);
    // The time decides only between equal dates.
    return dates != 0 ? dates : time_.Compare(other.time_);
}

int PackedDateTime::SecondsBetween(const PackedDateTime& other) const
{
    if (Compare(other) < 0)
        return -other.SecondsBetween(*this);
    const std::int64_t days = date_.DaysBetween(other.date_);
    // The time part may be negative. Two days apart at 01:00 and 23:00 gives 2 × 86400 - 79200 =
    // 93600. Results beyond an int are clamped.
    return ClampToInt(days * 86400 + time_.SecondsBetween(other.time_));
}

PackedDateTime& PackedDateTime::Now()
{
    static PackedDateTime now;
    // Copies the two shared statics into a third one, also shared, which the next call overwrites.
    now.date_ = PackedDate::Today();
    now.time_ = PackedTime::Now();
    return now;
}

std::ostream& PackedDateTime::Write(std::ostream& out) const
{
    date_.Write(out);
    // The space keeps the two numbers apart so that Read can take them back in the same order. A
    // failed date read fails the stream, so the time stays unchanged too.
    out << ' ';
    return time_.Write(out);
}

std::istream& PackedDateTime::Read(std::istream& in)
{
    date_.Read(in);
    return time_.Read(in);
}
