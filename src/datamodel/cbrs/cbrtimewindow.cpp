#include "datamodel/cbrs/cbrtimewindow.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/rangeofinteger.h"

using namespace DataModelIds;

namespace {

const auto kCbrTimeWindowJobCreationTimes = static_cast<tagFeatureEnum>(614);  // "job-creation-times"
const auto kCbrTimeWindowDaysOfWeek = static_cast<tagFeatureEnum>(615);       // "days-of-week"
const auto kCbrTimeWindowDayTimePeriods = static_cast<tagFeatureEnum>(616);   // "day-time-periods"
// "sunday" ... "saturday" are consecutive value enumerators.
constexpr std::int32_t kCbrTimeWindowSunday = 8775;

bool CbrWindowHoldsAllWeekdays(const std::vector<ValueId>& days)
{
    std::set<int> indices;
    for (const ValueId& day : days) {
        const int index = CbrTimeWindow::GetDayIndex(day);
        if (index != CbrTimeWindow::kNoDay) {
            indices.insert(index);
        }
    }
    return indices.size() == 7;
}

bool CbrWindowContainsDay(const std::vector<ValueId>& days, const ValueId& day)
{
    return std::find(days.begin(), days.end(), day) != days.end();
}

CbrPeriod CbrWindowOrdered(std::int32_t a, std::int32_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

// The windows are adjacent days (in either order) with the same periods;
// precedes tells whether b comes before a.
bool CbrWindowAreAdjacentWithSamePeriods(const CbrTimeWindow& a, const CbrTimeWindow& b, bool& bPrecedesA)
{
    if (a.IsEveryDay() || b.IsEveryDay() || a.GetDays().empty() || b.GetDays().empty()) {
        return false;
    }
    const std::vector<int> ai = a.GetDayIndices();
    const std::vector<int> bi = b.GetDayIndices();
    if (ai.front() == CbrTimeWindow::GetSuccessorDayIndex(bi.back())) {
        bPrecedesA = true;
    } else if (bi.front() == CbrTimeWindow::GetSuccessorDayIndex(ai.back())) {
        bPrecedesA = false;
    } else {
        return false;
    }
    if (a.HasPeriods() != b.HasPeriods()) {
        return false;
    }
    return !a.HasPeriods() || CbrTimeWindow::ArePeriodListsEqual(a.GetPeriods(), b.GetPeriods());
}

}  // namespace

CbrTimeWindow::CbrTimeWindow(const std::vector<ValueId>& days, const CbrPeriodList& periods)
    : m_bEveryDay(days.empty() || CbrWindowHoldsAllWeekdays(days)),
      m_days(days),
      m_bHasPeriods(!periods.empty()),
      m_periods(periods)
{
    std::sort(m_periods.begin(), m_periods.end());
}

ValueId CbrTimeWindow::GetDayValue(int index)
{
    if (index < 0 || index > 6) {
        return ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    return ValueId(static_cast<tagValueEnum>(kCbrTimeWindowSunday + index));
}

int CbrTimeWindow::GetDayIndex(const ValueId& day)
{
    const std::int32_t index = static_cast<std::int32_t>(day.GetValueEnum()) - kCbrTimeWindowSunday;
    return index >= 0 && index <= 6 ? index : kNoDay;
}

std::vector<ValueId> CbrTimeWindow::ShiftWeekdays(const std::vector<ValueId>& days, int n)
{
    if (n == -7 || n == 0 || n == 7) {
        return days;
    }
    std::vector<ValueId> shifted;
    shifted.reserve(days.size());
    for (const ValueId& day : days) {
        if (GetDayIndex(day) == kNoDay) {
            shifted.emplace_back(VALUE_ENUM_UNSPECIFIED);
            continue;
        }
        int index = GetDayIndex(day) + n;
        if (index < 0) {
            index += 7;
        } else if (index >= 7) {
            index -= 7;
        }
        shifted.push_back(GetDayValue(index));
    }
    return shifted;
}

void CbrTimeWindow::ResetEveryDay()
{
    m_bEveryDay = CbrWindowHoldsAllWeekdays(m_days);
}

bool CbrTimeWindow::ReadFromSettings(const SettingIdentifier& item, const Settings& settings)
{
    bool daysGiven = false;
    ListOfValuesSettingsReference days;
    if (settings.GetListOfValuesReference(SettingIdentifier(item, kCbrTimeWindowDaysOfWeek), days) ==
            SETTING_SPECIFIED &&
        days.GetSize() > 0) {
        days.GetVectorOfValues(m_days);
        m_bEveryDay = CbrWindowHoldsAllWeekdays(m_days);
        daysGiven = true;
    }
    std::vector<RangeOfInteger> ranges;
    m_periods.clear();
    if (settings.GetListOfRangesOfIntegerValue(SettingIdentifier(item, kCbrTimeWindowDayTimePeriods), ranges) !=
        SETTING_ABSENT) {
        for (const RangeOfInteger& range : ranges) {
            // Read as unsigned, so that negative ends are dropped as well.
            if (static_cast<std::uint32_t>(range.GetLowerBound()) <= kSecondsPerDay &&
                static_cast<std::uint32_t>(range.GetUpperBound()) <= kSecondsPerDay) {
                m_periods.emplace_back(range.GetLowerBound(), range.GetUpperBound());
            }
        }
        std::sort(m_periods.begin(), m_periods.end());
    }
    m_bHasPeriods = !m_periods.empty();
    return daysGiven || m_bHasPeriods;
}

void CbrTimeWindow::ShiftPeriods(CbrPeriodList& periods, std::int32_t delta, CbrPeriodList& overflow, bool& allMoved)
{
    if (delta > kSecondsPerDay || delta < -kSecondsPerDay) {
        delta %= kSecondsPerDay;
    }
    CbrPeriodList kept;
    overflow.clear();
    for (const CbrPeriod& period : periods) {
        const std::int32_t s = period.first + delta;
        const std::int32_t e = period.second + delta;
        if (s < 0 && e < 0) {
            overflow.push_back(CbrWindowOrdered(s + kSecondsPerDay, e + kSecondsPerDay));
        } else if (s > kSecondsPerDay && e > kSecondsPerDay) {
            overflow.push_back(CbrWindowOrdered(s - kSecondsPerDay, e - kSecondsPerDay));
        } else if (s < 0 && e >= 0) {
            overflow.emplace_back(s + kSecondsPerDay, kSecondsPerDay);
            kept.emplace_back(0, e);
        } else if (s <= kSecondsPerDay && e > kSecondsPerDay) {
            overflow.emplace_back(0, e - kSecondsPerDay);
            kept.emplace_back(s, kSecondsPerDay);
        } else {
            kept.push_back(CbrWindowOrdered(s, e));
        }
    }
    allMoved = !overflow.empty() && kept.empty();
    if (allMoved) {
        periods = overflow;
        overflow.clear();
    } else {
        periods = kept;
    }
}

void CbrTimeWindow::ShiftByDeviceDelta(std::int32_t delta, CbrTimeWindowList& extra)
{
    if (delta == 0) {
        return;
    }
    if (!m_bEveryDay && !m_days.empty() && !m_bHasPeriods) {
        m_periods = {{0, kSecondsPerDay}};
        m_bHasPeriods = true;
    }
    if (!m_bHasPeriods) {
        return;
    }
    const int dayShift = delta > 0 ? 1 : -1;
    CbrPeriodList overflow;
    bool allMoved = false;
    ShiftPeriods(m_periods, delta, overflow, allMoved);
    if (allMoved) {
        if (!m_bEveryDay) {
            m_days = ShiftWeekdays(m_days, dayShift);
        }
    } else if (!overflow.empty()) {
        auto spilled = MakeTvkShared<CbrTimeWindow>();
        spilled->m_days = ShiftWeekdays(m_days, dayShift);
        spilled->m_bEveryDay = spilled->m_days.empty() || CbrWindowHoldsAllWeekdays(spilled->m_days);
        spilled->m_bHasPeriods = true;
        spilled->m_periods = overflow;
        std::sort(spilled->m_periods.begin(), spilled->m_periods.end());
        extra.push_back(spilled);
    }
    std::sort(m_periods.begin(), m_periods.end());
}

std::vector<int> CbrTimeWindow::GetDayIndices() const
{
    std::vector<int> indices;
    for (const ValueId& day : m_days) {
        indices.push_back(GetDayIndex(day));
    }
    std::sort(indices.begin(), indices.end());
    if (indices.size() < 2) {
        return indices;
    }
    std::size_t breaks = 0;
    std::size_t place = 0;
    for (std::size_t i = 1; i < indices.size(); ++i) {
        if (indices[i] != GetSuccessorDayIndex(indices[i - 1])) {
            ++breaks;
            place = i;
        }
    }
    if (breaks == 1) {
        std::rotate(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(place), indices.end());
    }
    return indices;
}

bool CbrTimeWindow::Matches(int weekday, std::int32_t second) const
{
    if (!m_bEveryDay && !CbrWindowContainsDay(m_days, GetDayValue(weekday))) {
        return false;
    }
    if (!m_bHasPeriods || m_periods.empty()) {
        return true;
    }
    return std::any_of(m_periods.begin(), m_periods.end(), [second](const CbrPeriod& period) {
        return period.first <= second && second <= period.second;
    });
}

void CbrTimeWindow::JoinPeriods(CbrPeriodList& periods)
{
    std::sort(periods.begin(), periods.end());
    std::size_t i = 0;
    while (i + 1 < periods.size()) {
        if (periods[i].second + 1 < periods[i + 1].first) {
            ++i;
            continue;
        }
        periods[i].second = std::max(periods[i].second, periods[i + 1].second);
        periods.erase(periods.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

bool CbrTimeWindow::ArePeriodListsEqual(CbrPeriodList a, CbrPeriodList b)
{
    JoinPeriods(a);
    JoinPeriods(b);
    return a == b;
}

bool CbrTimeWindow::IsEqual(const CbrTimeWindow& other) const
{
    if (m_bEveryDay != other.m_bEveryDay || m_bHasPeriods != other.m_bHasPeriods) {
        return false;
    }
    const std::set<ValueId> mine(m_days.begin(), m_days.end());
    const std::set<ValueId> theirs(other.m_days.begin(), other.m_days.end());
    if (mine != theirs) {
        return false;
    }
    return !m_bHasPeriods || ArePeriodListsEqual(m_periods, other.m_periods);
}

void CbrTimeWindow::MergePeriodsFrom(const CbrTimeWindow& other)
{
    if (&other == this || !other.m_bHasPeriods) {
        return;
    }
    if (!m_bHasPeriods) {
        m_periods = other.m_periods;
        m_bHasPeriods = true;
    } else if (!ArePeriodListsEqual(m_periods, other.m_periods)) {
        m_periods.insert(m_periods.end(), other.m_periods.begin(), other.m_periods.end());
        JoinPeriods(m_periods);
    }
}

CbrTimeWindowList& MergeTimeWindows(CbrTimeWindowList& target, const CbrTimeWindowList& source)
{
    if (source.empty()) {
        return target;
    }
    if (target.empty()) {
        target = source;
        return target;
    }
    // Bucket 7 is every day; 0 to 6 the weekdays.
    std::array<TvkSharedPtr<CbrTimeWindow>, 8> buckets;
    const auto bucket = [&buckets](int index) -> CbrTimeWindow& {
        if (!buckets[index]) {
            buckets[index] = MakeTvkShared<CbrTimeWindow>();
            if (index != 7) {
                buckets[index]->m_bEveryDay = false;
                buckets[index]->m_days = {CbrTimeWindow::GetDayValue(index)};
            }
        }
        return *buckets[index];
    };
    for (const CbrTimeWindowList* list : std::initializer_list<const CbrTimeWindowList*>{&target, &source}) {
        for (const TvkSharedPtr<CbrTimeWindow>& window : *list) {
            if (window->IsEveryDay()) {
                bucket(7).MergePeriodsFrom(*window);
                continue;
            }
            for (const ValueId& day : window->GetDays()) {
                const int index = CbrTimeWindow::GetDayIndex(day);
                if (index != CbrTimeWindow::kNoDay) {
                    bucket(index).MergePeriodsFrom(*window);
                }
            }
        }
    }
    target.clear();
    for (const int index : {7, 6, 0, 1, 2, 3, 4, 5}) {
        if (buckets[index]) {
            target.push_back(buckets[index]);
        }
    }
    std::size_t p = 0;
    while (p + 1 < target.size()) {
        CbrTimeWindow& first = *target[p];
        const CbrTimeWindow& second = *target[p + 1];
        bool secondPrecedes = false;
        if (!CbrWindowAreAdjacentWithSamePeriods(first, second, secondPrecedes)) {
            ++p;
            continue;
        }
        std::vector<ValueId> added;
        for (const ValueId& day : second.GetDays()) {
            if (!CbrWindowContainsDay(first.m_days, day)) {
                added.push_back(day);
            }
        }
        first.m_days.insert(secondPrecedes ? first.m_days.begin() : first.m_days.end(), added.begin(), added.end());
        first.ResetEveryDay();
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(p) + 1);
        p = 0;
    }
    return target;
}

bool CollectTimeWindows(const SettingIdentifier& context, const Settings& settings, std::int32_t delta,
                        CbrTimeWindowList& windows)
{
    windows.clear();
    const SettingIdentifier times(context, kCbrTimeWindowJobCreationTimes);
    const std::uint64_t count = settings.GetNumberOfListItems(times);
    for (std::uint64_t i = 0; i < count; ++i) {
        auto window = MakeTvkShared<CbrTimeWindow>();
        if (window->ReadFromSettings(SettingIdentifier(context, kCbrTimeWindowJobCreationTimes,
                                                       static_cast<std::uint32_t>(i)),
                                     settings)) {
            windows.push_back(window);
        }
    }
    if (count > 0 && delta != 0) {
        CbrTimeWindowList extra;
        for (const TvkSharedPtr<CbrTimeWindow>& window : windows) {
            window->ShiftByDeviceDelta(delta, extra);
        }
        windows.insert(windows.end(), extra.begin(), extra.end());
        const CbrTimeWindowList copy = windows;
        MergeTimeWindows(windows, copy);
    }
    return !windows.empty();
}

bool AreTimeWindowListsEqual(const CbrTimeWindowList& a, const CbrTimeWindowList& b)
{
    CbrTimeWindowList mergedA = a;
    CbrTimeWindowList mergedB = b;
    MergeTimeWindows(mergedA, a);
    MergeTimeWindows(mergedB, b);
    if (mergedA.size() != mergedB.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mergedA.size(); ++i) {
        if (!mergedA[i]->IsEqual(*mergedB[i])) {
            return false;
        }
    }
    return true;
}
