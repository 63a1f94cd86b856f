// Restriction time windows: shifted from device to computer time, merged
// into one window per weekday and joined into runs of days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/cbrs/cbrtimewindow.h"

namespace cbrtimewindow_test {

// The order matters: each value is the weekday index that Days hands to GetDayValue, that Matches
// takes and that Text prints, so Sunday must stay 0 and Saturday 6.
enum Day { kSun, kMon, kTue, kWed, kThu, kFri, kSat };

std::vector<ValueId> Days(std::initializer_list<int> indices)
{
    std::vector<ValueId> days;
    for (int index : indices) {
        days.push_back(CbrTimeWindow::GetDayValue(index));
    }
    return days;
}

// Empty braces carry meaning in both arguments: no days makes a window for every day, and no
// periods makes one that covers the whole day.
TvkSharedPtr<CbrTimeWindow> Window(std::initializer_list<int> days, const CbrPeriodList& periods)
{
    return MakeTvkShared<CbrTimeWindow>(Days(days), periods);
}

// "mon,tue 0-100" style text of a window, days in index order.
std::string Text(const CbrTimeWindow& window)
{
    std::string text = window.IsEveryDay() ? "every" : "";
    if (!window.IsEveryDay()) {
        // The order of GetDayIndices is kept, not sorted, so that a run over the week's end shows
        // as "6,0" and the tests can check the rotation.
        for (int index : window.GetDayIndices()) {
            text += (text.empty() ? "" : ",") + std::to_string(index);
        }
    }
    for (const CbrPeriod& period : window.GetPeriods()) {
        text += " " + std::to_string(period.first) + "-" + std::to_string(period.second);
    }
    return text;
}

std::string Text(const CbrTimeWindowList& windows)
{
    std::string text;
    for (const auto& window : windows) {
        text += (text.empty() ? "" : " | ") + Text(*window);
    }
    return text;
}

TEST(CbrTimeWindow, ShiftsByTheDeviceDeltaAcrossMidnightAndTheDayBoundaries)
{
    // moved is what the window itself becomes, extra the part that lands on another day. Monday
    // 79200-84600 plus 3600 gives 82800-88200; the cut at 86400 leaves 82800-86400 on Monday and
    // puts 88200 - 86400 = 1800 seconds on Tuesday. A delta of 90000 gives the same, as 90000 -
    // 86400 = 3600.
    const struct {
        const char* name;
        std::vector<int> days;
        CbrPeriodList periods;
        std::int32_t delta;
        std::string moved;
        std::string extra;
    } cases[] = {
        {"spills past midnight", {kMon}, {{79200, 84600}}, 3600, "1 82800-86400", "2 0-1800"},
        {"all pushed to the next day", {kMon}, {{82800, 84600}}, 7200, "2 3600-5400", ""},
        {"whole days moved back", {kWed}, {}, -3600, "3 0-82800", "2 82800-86400"},
        {"a delta above a day counts modulo a day", {kMon}, {{79200, 84600}}, 90000, "1 82800-86400", "2 0-1800"},
        {"saturday wraps to sunday", {kSat}, {{86000, 86400}}, 600, "0 200-600", ""},
        {"sunday wraps back to saturday", {kSun}, {{0, 600}}, -1200, "6 85200-85800", ""},
        {"an every-day window keeps its days", {}, {{0, 600}}, -1200, "every 85200-85800", ""},
        {"inside the day", {kTue}, {{3600, 7200}}, -1800, "2 1800-5400", ""},
    };
    for (const auto& c : cases) {
        std::vector<ValueId> days;
        for (int day : c.days) {
            days.push_back(CbrTimeWindow::GetDayValue(day));
        }
        CbrTimeWindow window(days, c.periods);
        // A new list for each case, so that its text holds only what this one shift split off; an
        // empty text means that nothing was split.
        CbrTimeWindowList extra;
        window.ShiftByDeviceDelta(c.delta, extra);
        EXPECT_EQ(Text(window), c.moved) << c.name;
        EXPECT_EQ(Text(extra), c.extra) << c.name;
    }
}

TEST(CbrTimeWindow, PeriodsJoinWhenTheyOverlapOrTouchWithinASecond)
{
    // Periods join when the next start is at most one past the running end: 101 follows 100
    // directly, while 102 leaves second 101 uncovered. The last case is out of order and joins
    // only through 90-310, which reaches both 0-100 and 300-400.
    const struct {
        CbrPeriodList periods;
        CbrPeriodList joined;
    } cases[] = {
        {{{0, 100}, {10, 20}}, {{0, 100}}},
        {{{0, 100}, {101, 200}}, {{0, 200}}},
        {{{0, 100}, {102, 200}}, {{0, 100}, {102, 200}}},
        {{{300, 400}, {0, 100}, {90, 310}}, {{0, 400}}},
    };
    for (const auto& c : cases) {
        CbrPeriodList periods = c.periods;
        CbrTimeWindow::JoinPeriods(periods);
        EXPECT_EQ(periods, c.joined);
    }
}

TEST(CbrTimeWindow, DayIndicesRotateToStartARunAcrossTheWeeksEnd)
{
    EXPECT_EQ(Window({kSun, kMon, kFri, kSat}, {})->GetDayIndices(), (std::vector<int>{5, 6, 0, 1}));
    // One gap inside the sorted indices is enough to rotate, even if the days do not meet over the
    // week's end: 1,2,3,5 has its only gap before 5, so 5 comes first.
    EXPECT_EQ(Window({kMon, kTue, kWed, kFri}, {})->GetDayIndices(), (std::vector<int>{5, 1, 2, 3}));
    // Two gaps: no rotation.
    EXPECT_EQ(Window({kMon, kWed, kFri}, {})->GetDayIndices(), (std::vector<int>{1, 3, 5}));
    // The index wraps at seven: Saturday 6 plus 1 gives Sunday 0, and a shift by 7 gives the same
    // day back.
    EXPECT_EQ(CbrTimeWindow::ShiftWeekdays(Days({kSat, kSun}), 1), Days({kSun, kMon}));
    EXPECT_EQ(CbrTimeWindow::ShiftWeekdays(Days({kSat}), 7), Days({kSat}));
    // What is no weekday stays none, rather than wrapping onto a weekday.
    EXPECT_EQ(CbrTimeWindow::ShiftWeekdays({ValueId()}, 1).front(), ValueId());
}

TEST(CbrTimeWindow, MergingGivesOneWindowPerDayAndJoinsNeighbouringDaysWithEqualPeriods)
{
    // A merge narrows a whole-day window to the periods given for the same day. An every-day
    // window is not split to take in Wednesday's own periods but stands beside them, ahead in the
    // list.
    const struct {
        const char* name;
        CbrTimeWindowList target;
        CbrTimeWindowList source;
        std::string merged;
    } cases[] = {
        {"monday and tuesday join", {Window({kMon}, {{0, 100}})}, {Window({kTue}, {{0, 100}})}, "1,2 0-100"},
        {"saturday and sunday join across the wrap",
         {Window({kSat}, {{0, 100}})},
         {Window({kSun}, {{0, 100}})},
         "6,0 0-100"},
        {"different periods stay apart",
         {Window({kMon}, {{0, 100}})},
         {Window({kTue}, {{0, 200}})},
         "1 0-100 | 2 0-200"},
        {"a whole day and periods keep the periods",
         {Window({kMon}, {})},
         {Window({kMon}, {{0, 100}})},
         "1 0-100"},
        {"periods of one day join", {Window({kMon}, {{0, 100}})}, {Window({kMon}, {{101, 300}})}, "1 0-300"},
        {"every day comes first",
         {Window({kWed}, {{5, 6}})},
         {Window({}, {{0, 100}})},
         "every 0-100 | 3 5-6"},
        {"a week of equal days becomes every day",
         {Window({kSun, kMon, kTue}, {{0, 10}})},
         {Window({kWed, kThu, kFri, kSat}, {{0, 10}})},
         "every 0-10"},
        {"an empty source changes nothing", {Window({kFri, kMon}, {})}, {}, "5,1"},
    };
    for (auto& c : cases) {
        CbrTimeWindowList target = c.target;
        EXPECT_EQ(Text(MergeTimeWindows(target, c.source)), c.merged) << c.name;
    }
    CbrTimeWindowList empty;
    const CbrTimeWindowList source{Window({kMon}, {{0, 100}})};
    EXPECT_EQ(Text(MergeTimeWindows(empty, source)), "1 0-100");
}

TEST(CbrTimeWindow, MatchesItsDaysAndPeriodsWithBothEndsInclusive)
{
    // 32400 to 61200 is 09:00 to 17:00; the end 61200 still matches and 61201 does not.
    const auto window = Window({kMon}, {{32400, 61200}});
    EXPECT_TRUE(window->Matches(kMon, 32400));
    EXPECT_TRUE(window->Matches(kMon, 61200));
    EXPECT_FALSE(window->Matches(kMon, 61201));
    EXPECT_FALSE(window->Matches(kTue, 40000));
    EXPECT_TRUE(Window({}, {})->Matches(kSat, 0));
    EXPECT_TRUE(Window({kTue}, {})->Matches(kTue, 86400));
}

TEST(CbrTimeWindow, WindowsAreEqualByTheirDaysAndJoinedPeriods)
{
    EXPECT_TRUE(Window({kMon, kTue}, {{0, 100}, {101, 200}})->IsEqual(*Window({kTue, kMon}, {{0, 200}})));
    EXPECT_FALSE(Window({kMon}, {{0, 100}})->IsEqual(*Window({kMon}, {})));
    EXPECT_FALSE(Window({kMon}, {})->IsEqual(*Window({kTue}, {})));
    // Lists are equal by what they cover, not by how it is split: Monday and Tuesday with 0-9 each
    // equal one window for both days.
    EXPECT_TRUE(AreTimeWindowListsEqual({Window({kMon}, {{0, 9}}), Window({kTue}, {{0, 9}})},
                                        {Window({kMon, kTue}, {{0, 9}})}));
    EXPECT_FALSE(AreTimeWindowListsEqual({Window({kMon}, {{0, 9}})}, {Window({kMon}, {{0, 10}})}));
}

}  // namespace cbrtimewindow_test
