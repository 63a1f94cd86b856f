/*
 * Checks UtcTime by taking times from text or numbers to fields and back, over a range that runs
 * from the year 1601 to 9999. Most tests walk a table of cases and stream the case into the
 * assertion, so a failure names its row. Expected values come from the seven-number constructor,
 * which makes the parsing tests depend on that constructor and on operator==. Where the process's
 * time zone matters, a test either compares local time with local time or pins TZ through
 * TimeZoneScope for its own duration.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/utctime.h"

namespace utctime_test {

using TavikUtilities::formatString;

// EXPECT rather than ASSERT, so that one wrong time reports all the fields that differ. Failures
// point at these lines, not at the caller's.
void ExpectFields(const UtcTime& t, int year, int month, int day, int hour, int minute, int second,
                  int millisecond)
{
    EXPECT_EQ(t.GetYear(), year);
    EXPECT_EQ(t.GetMonth(), month);
    EXPECT_EQ(t.GetDay(), day);
    EXPECT_EQ(t.GetHour(), hour);
    EXPECT_EQ(t.GetMinute(), minute);
    EXPECT_EQ(t.GetSecond(), second);
    EXPECT_EQ(t.GetMillisecond(), millisecond);
}

TEST(UtcTime, IsoTextsRoundTrip)
{
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second, millisecond;
    };
    // The fraction is printed only when it is not zero, and then with three digits: 0 gives "59Z",
    // 1 gives "00.001Z". The 1969 row lies one millisecond before the Unix epoch, where division
    // that rounds toward zero would give wrong fields.
    const Case cases[] = {
        {"2024-02-29T23:59:59Z", 2024, 2, 29, 23, 59, 59, 0},  // leap day
        {"2024-02-29T12:00:00.250Z", 2024, 2, 29, 12, 0, 0, 250},
        {"2000-02-29T00:00:00.001Z", 2000, 2, 29, 0, 0, 0, 1},
        {"1970-01-01T00:00:00Z", 1970, 1, 1, 0, 0, 0, 0},
        {"1969-12-31T23:59:59.999Z", 1969, 12, 31, 23, 59, 59, 999},
        {"1601-01-01T00:00:00Z", 1601, 1, 1, 0, 0, 0, 0},
        {"9999-12-31T23:59:59.999Z", 9999, 12, 31, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        const UtcTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(t.GetAsIso8601String(), CXString(c.text));
        UtcTime back;
        // A default-constructed time holds the current time, so after a failed parse the
        // comparisons below would say nothing useful; hence ASSERT.
        ASSERT_TRUE(UtcTime::FromIso8601String(c.text, back)) << c.text;
        EXPECT_EQ(back, t) << c.text;
        // Equality alone would still pass if the constructor and the parser shared a mistake, so
        // the fields are compared with the table's numbers too.
        ExpectFields(back, c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    }
}

TEST(UtcTime, OffsetsAndFractionsAreReadAsUtcMilliseconds)
{
    struct Case {
        const char* text;
        UtcTime expected;
    };
    // The offset is subtracted to reach UTC: 20:00 at -05:30 becomes 01:30 the next day, here also
    // the next year. Fraction digits count from the left, so ".1" is 100 ms and ".12" is 120 ms,
    // and digits after the third are dropped.
    const Case cases[] = {
        {"2024-03-01T00:30:00+01:00", UtcTime(2024, 2, 29, 23, 30, 0, 0)},  // back onto the leap day
        {"2023-12-31T20:00:00-05:30", UtcTime(2024, 1, 1, 1, 30, 0, 0)},
        {"2024-06-15T12:00:00+00:00", UtcTime(2024, 6, 15, 12, 0, 0, 0)},
        {"2024-06-15T12:00:00-00:00", UtcTime(2024, 6, 15, 12, 0, 0, 0)},
        {"2024-06-15T12:00:00.1Z", UtcTime(2024, 6, 15, 12, 0, 0, 100)},
        {"2024-06-15T12:00:00.12Z", UtcTime(2024, 6, 15, 12, 0, 0, 120)},
        {"2024-06-15T12:00:00.123456789Z", UtcTime(2024, 6, 15, 12, 0, 0, 123)},
        {"2024-06-15T12:00:00.9999+02:00", UtcTime(2024, 6, 15, 10, 0, 0, 999)},  // cut, not rounded up
        {"1601-01-01T00:30:00-00:30", UtcTime(1601, 1, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        UtcTime t;
        ASSERT_TRUE(UtcTime::FromIso8601String(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text << " read as " << t.GetAsIso8601String().ToUtf8();
    }
}

TEST(UtcTime, BadTextsAreRejectedAndLeaveTheTime)
{
    // The form is strict: capital T and Z, two-digit fields, a colon in the offset and nothing
    // after the zone. The last literal is split because the escape \x92 would otherwise take in
    // the digits that follow it.
    const char* const bad[] = {
        "",
        "2023-02-29T00:00:00Z",  // not a leap year
        "1900-02-29T00:00:00Z",  // century, not a leap year
        "2024-04-31T00:00:00Z",
        "2024-13-01T00:00:00Z",
        "2024-00-10T00:00:00Z",
        "2024-01-00T00:00:00Z",
        "2024-01-01T24:00:00Z",
        "2024-01-01T23:60:00Z",
        "2024-01-01T23:59:60Z",
        "2024-01-01T12:00:00",  // no zone
        "2024-01-01 12:00:00Z",
        "2024-01-01T12:00:00z",
        "2024-01-01T12:00:00.Z",
        "2024-01-01T12:00:00+1:00",
        "2024-01-01T12:00:00+0100",
        "2024-01-01T12:00:00+01:60",
        "2024-01-01T12:00:00+24:00",
        "2024-01-01T12:00:00Zjunk",
        "2024-1-01T12:00:00Z",
        "+2024-01-01T12:00:00Z",
        "12024-01-01T12:00:00Z",
        "1600-12-31T23:59:59Z",
        "1601-01-01T00:30:00+01:00",  // before 1601 once in UTC
        "9999-12-31T23:30:00-01:00",  // after 9999 once in UTC
        "2024-01-01T12:00:00+01:00:00",
        ("\xEF\xBC\x92" "024-01-01T12:00:00Z"),  // full-width digit
    };
    // No field is zero or at its minimum, so a parser that stored some fields before it failed
    // would show up in the comparison below.
    const UtcTime before(2020, 5, 17, 8, 9, 10, 11);
    for (const char* text : bad) {
        UtcTime t = before;
        EXPECT_FALSE(UtcTime::FromIso8601String(text, t)) << text;
        EXPECT_EQ(t, before) << text;
    }
}

TEST(UtcTime, ImpossibleFieldsThrow)
{
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks a single field and leaves the others valid. Unlike the parser, which returns
    // false, the constructor reports a bad field by throwing. Second 60 is refused, so a leap
    // second cannot be stored.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {2100, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, 0, 0, 0, -1}, {1600, 12, 31, 0, 0, 0, 0}, {10000, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(UtcTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     ExceptionInvalidArgument)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(UtcTime, CalendarIsConsistentOverTheWholeRange)
{
    const int daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    UtcTime previousEnd(1601, 1, 1, 0, 0, 0, 0);
    for (int year = 1601; year <= 9999; ++year) {
        // The Gregorian rule, worked out here independently of UtcTime: 1900 is no leap year, 2000
        // is one.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (int month = 1; month <= 12; ++month) {
            const int last = daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
            for (int day = 1; day <= last; ++day) {
                const UtcTime t(year, month, day, 0, 0, 0, 0);
                // ASSERT ends the test at the first wrong day; the loops visit about three million
                // of them.
                ASSERT_EQ(t.GetDay(), day);
                ASSERT_EQ(t.GetMonth(), month);
                ASSERT_EQ(t.GetYear(), year);
            }
            // The month's last hour, read with an offset, is exactly the next month's start.
            const UtcTime start(year, month, 1, 0, 0, 0, 0);
            // January 1601 has no earlier month whose end could be compared.
            if (month != 1 || year != 1601) {
                ASSERT_EQ(previousEnd, start) << year << "-" << month;
            }
            // 23:00 at -01:00 is midnight UTC of the next day: "2024-02-29T23:00:00-01:00" must
            // equal 2024-03-01T00:00:00Z. A wrong month length would open a gap or an overlap
            // here.
            const CXString lastHour = formatString("%04d-%02d-%02dT23:00:00-01:00", year, month, last);
            // The end of December 9999 falls in the year 10000, which the parser refuses.
            if (year < 9999 || month < 12) {
                ASSERT_TRUE(UtcTime::FromIso8601String(lastHour, previousEnd)) << lastHour.ToUtf8();
                ASSERT_TRUE(start < previousEnd);
            }
        }
    }
}

TEST(UtcTime, NowOrderAndDump)
{
    const UtcTime now;
    EXPECT_GE(now.GetYear(), 2024);
    EXPECT_LT(now.GetYear(), 2200);
    // Starts far from the present, so equality below can only come from the parsed text.
    UtcTime back(1601, 1, 1, 0, 0, 0, 0);
    ASSERT_TRUE(UtcTime::FromIso8601String(now.GetAsIso8601String(), back));
    // The text carries no more than milliseconds, so this holds only if a time taken from the
    // clock has no finer part that counts in the comparison.
    EXPECT_EQ(back, now);

    const UtcTime a(2024, 2, 29, 12, 0, 0, 0);
    const UtcTime b(2024, 2, 29, 12, 0, 0, 1);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_NE(a, b);
    // The flag decides whether a zero fraction is written out: false leaves it off, true prints
    // ".000".
    EXPECT_EQ(a.GetDumpDisplayString(false), CXString("2024-02-29T12:00:00Z"));
    EXPECT_EQ(a.GetDumpDisplayString(true), CXString("2024-02-29T12:00:00.000Z"));
}

TEST(UtcTime, TheOriginalZoneIsKeptWithinTheWidestZonesAndChangesNoComparison)
{
    UtcTime t(2026, 3, 1, 12, 0, 0, 0);
    const UtcTime before = t;
    // The limits are 840 minutes, 14 hours, either way and inclusive. A refused offset leaves the
    // last accepted one, here 120, in place.
    EXPECT_TRUE(t.SetOriginalTimeZoneOffset(-840));
    EXPECT_TRUE(t.SetOriginalTimeZoneOffset(120));
    EXPECT_EQ(t.GetOriginalTimeZoneOffset(), 120);
    EXPECT_FALSE(t.SetOriginalTimeZoneOffset(841));
    EXPECT_FALSE(t.SetOriginalTimeZoneOffset(-841));
    EXPECT_EQ(t.GetOriginalTimeZoneOffset(), 120);
    EXPECT_TRUE(t == before);
    EXPECT_EQ(t.GetAsIso8601String().ToUtf8(), "2026-03-01T12:00:00Z");
}

TEST(UtcTime, ATimeMovesByWholeDaysIntoTheNext24Hours)
{
    const UtcTime now;
    std::tm nowLocal{};
    now.GetTimeInCurrentTimeZone(nowLocal);
    const struct {
        const char* name;
        int dayShift;  // from today, at 03:04 local time
        int yearShift;
    } cases[] = {{"yesterday", -1, 0}, {"last year", 0, -1}, {"in a week", 7, 0}, {"in two years", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::tm local = nowLocal;
        // The day may leave the month, such as 0 for yesterday on the 1st, so the conversion has
        // to carry into the neighbouring month.
        local.tm_mday += c.dayShift;
        local.tm_year += c.yearShift;
        local.tm_hour = 3;
        local.tm_min = 4;
        local.tm_sec = 0;
        UtcTime t;
        t.SetWithTmStructInCurrentTimeZone(local);
        const bool moved = t.EnsureTimeIsWithinOneDayAfterCurrentTime();
        std::tm after{};
        t.GetTimeInCurrentTimeZone(after);
        // Moving by whole days must keep the local clock time, so 03:04 stays 03:04.
        EXPECT_EQ(after.tm_hour, 3);
        EXPECT_EQ(after.tm_min, 4);
        // Covers the lower edge of the window; the second call, which must find nothing to move,
        // covers the upper one.
        EXPECT_FALSE(t < now);
        // Now inside the window: a second call leaves it.
        EXPECT_FALSE(t.EnsureTimeIsWithinOneDayAfterCurrentTime());
        EXPECT_TRUE(moved);
    }
}

// Runs with the process's time zone set to the zone, then as it was.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone)
    {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* was = std::getenv("TZ")) {
            m_was = was;
        }
        // The environment belongs to the whole process, so no other thread may use it or local
        // time meanwhile. tzset is needed because localtime_r need not reread TZ by itself.
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_was) {
            setenv("TZ", m_was->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Holds no value when TZ was not set, in which case the destructor removes the variable
    // instead of setting it.
    std::optional<std::string> m_was;
};

TEST(UtcTime, StoredTimesFormatAsStoredOrInTheLocalZone)
{
    // Tokyo is nine hours ahead of UTC without summer time, so 10:01 UTC must format as 19:01
    // below.
    const TimeZoneScope tokyo("Asia/Tokyo");
    const UtcTime created(2024, 5, 31, 10, 1, 0, 250);
    std::tm stored{};
    created.GetTimeInUtc(stored);
    // tm counts years from 1900 and months from 0, so 2024 is 124 and May is 4.
    EXPECT_EQ(stored.tm_year, 124);
    EXPECT_EQ(stored.tm_mon, 4);
    EXPECT_EQ(stored.tm_mday, 31);
    EXPECT_EQ(stored.tm_hour, 10);
    EXPECT_EQ(stored.tm_wday, 5);  // a Friday
    // tm_yday starts at 0 and %j at 1: 31 May 2024 is 31+29+31+30+30 = 151 here and "152" in the
    // text.
    EXPECT_EQ(stored.tm_yday, 151);
    // The C locale's time and date.
    EXPECT_EQ(UtcTime::FormatTmStruct(stored, CXString("%X %x")), CXString("10:01:00 05/31/24"));
    EXPECT_EQ(UtcTime::FormatTmStruct(stored, CXString("%A %j")), CXString("Friday 152"));
    EXPECT_EQ(created.FormatTimeInCurrentTimeZone(CXString("%X %x")), CXString("19:01:00 05/31/24"));
    // Before 1970 and on the first day of the range.
    std::tm early{};
    UtcTime(1601, 1, 1, 0, 0, 0, 0).GetTimeInUtc(early);
    EXPECT_EQ(UtcTime::FormatTmStruct(early, CXString("%Y-%m-%d %A")), CXString("1601-01-01 Monday"));
    EXPECT_EQ(UtcTime::FormatTmStruct(stored, CXString()), CXString());
    // Text that is too long gives an empty string, not a shortened one.
    EXPECT_EQ(UtcTime::FormatTmStruct(stored, CXString(std::u16string(300, u'x'))), CXString());
}

TEST(UtcTime, AnUnsetTimeFormatsAsNothing)
{
    const UtcTime unset = UtcTime::Unset();
    EXPECT_FALSE(unset.IsSet());
    EXPECT_TRUE(UtcTime().IsSet());
    EXPECT_EQ(unset.FormatTimeInCurrentTimeZone(CXString("%X %x")), CXString());
    std::tm fields{};
    // Set beforehand to show that an unset time clears the struct instead of leaving it as it was.
    fields.tm_hour = 7;
    unset.GetTimeInUtc(fields);
    EXPECT_EQ(fields.tm_hour, 0);
    EXPECT_EQ(fields.tm_year, 0);
}

}  // namespace utctime_test
