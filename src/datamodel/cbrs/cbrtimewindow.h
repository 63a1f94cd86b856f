// When a context-based restriction applies: weekdays and periods of the day
// (seconds since midnight, 0 to 86400, both ends inclusive), read from the
// restriction settings in device time, moved to the computer's time by the
// clock difference, normalised to one window per weekday and joined into
// runs of days.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class Settings;

// (start, end) in seconds since midnight; 86400 is the end of the day.
using CbrPeriod = std::pair<std::int32_t, std::int32_t>;
using CbrPeriodList = std::vector<CbrPeriod>;

class CbrTimeWindow;
using CbrTimeWindowList = std::vector<TvkSharedPtr<CbrTimeWindow>>;

class CbrTimeWindow {
public:
    static constexpr std::int32_t kSecondsPerDay = 86400;
    // The index of a weekday that is none.
    static constexpr int kNoDay = 9;

    CbrTimeWindow() = default;
    // A window of the given days (every day when they are all seven or
    // none), with periods when the list is not empty.
    CbrTimeWindow(const std::vector<ValueId>& days, const CbrPeriodList& periods);

    // One item of "job-creation-times"; false when it gives neither days nor
    // a usable period.
    bool ReadFromSettings(const SettingIdentifier& item, const Settings& settings);
    // Moves the window by the delta; the part of its periods that spills
    // into a neighbouring day becomes an extra window.
    void ShiftByDeviceDelta(std::int32_t delta, CbrTimeWindowList& extra);
    // The day indices sorted and, when they form one run across the week's
    // end, rotated to start at that run's first day.
    std::vector<int> GetDayIndices() const;
    // The weekday (0 Sunday) and second of the day fall in the window.
    bool Matches(int weekday, std::int32_t second) const;
    bool IsEqual(const CbrTimeWindow& other) const;

    bool IsEveryDay() const { return m_bEveryDay; }
    const std::vector<ValueId>& GetDays() const { return m_days; }
    bool HasPeriods() const { return m_bHasPeriods; }
    const CbrPeriodList& GetPeriods() const { return m_periods; }

    // The weekday value of index 0 (Sunday) to 6, "unspecified" otherwise,
    // and back (kNoDay for anything but a weekday).
    static ValueId GetDayValue(int index);
    static int GetDayIndex(const ValueId& day);
    static int GetSuccessorDayIndex(int index) { return index >= 0 && index < 6 ? index + 1 : 0; }
    // Each day moved by n days; -7, 0 and 7 change nothing.
    static std::vector<ValueId> ShiftWeekdays(const std::vector<ValueId>& days, int n);
    // Moves the periods by the delta (not 0). Periods that leave the day go
    // to overflow; when none is left here, this list takes them over and
    // allMoved is set.
    static void ShiftPeriods(CbrPeriodList& periods, std::int32_t delta, CbrPeriodList& overflow, bool& allMoved);
    // Sorts, then joins periods that overlap or touch within a second.
    static void JoinPeriods(CbrPeriodList& periods);
    static bool ArePeriodListsEqual(CbrPeriodList a, CbrPeriodList b);

private:
    friend CbrTimeWindowList& MergeTimeWindows(CbrTimeWindowList& target, const CbrTimeWindowList& source);

    void MergePeriodsFrom(const CbrTimeWindow& other);
    void ResetEveryDay();

    bool m_bEveryDay = true;
    std::vector<ValueId> m_days;
    bool m_bHasPeriods = false;
    CbrPeriodList m_periods;
};

// The windows of one restriction context, moved to the computer's time;
// false when there is none.
bool CollectTimeWindows(const SettingIdentifier& context, const Settings& settings, std::int32_t delta,
                        CbrTimeWindowList& windows);
// Target and source normalised into one window per weekday (and one for
// every day), then neighbouring days with the same periods joined.
CbrTimeWindowList& MergeTimeWindows(CbrTimeWindowList& target, const CbrTimeWindowList& source);
// Both lists normalised alike are pairwise equal.
bool AreTimeWindowListsEqual(const CbrTimeWindowList& a, const CbrTimeWindowList& b);
