/*
 * Turns a restriction time window into one line of display text: the days, a slash, then the
 * periods. The day part walks the indices from GetDayIndices and folds neighbouring days into
 * runs, while the period part sends both ends of a period through WriteTimeOfDay. Day names and
 * the words for every day and all day come from the string loader passed in, so nothing is kept
 * between calls.
 */
#include "datamodel/cbrs/cbrtimewindowdescription.h"

#include <vector>

#include "datamodel/cbrs/cbrtimewindow.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/xdatetime.h"

namespace {

constexpr std::uint32_t kCbrTextEveryDay = 982;
constexpr std::uint32_t kCbrTextWholeDay = 2879;

CXString CbrWindowTextDayName(int index, const ProductStringLoader& strings)
{
    return strings.GetStringForValue(static_cast<std::int32_t>(CbrTimeWindow::GetDayValue(index).GetValueEnum()));
}

}  // namespace

CXString WriteTimeOfDay(std::int32_t seconds)
{
    std::int32_t minutes = seconds / 60;
    // The end of the day, 86400 / 60 = 1440, would give hour 24, beyond the 0 to 23 of tm_hour, so
    // it wraps to midnight.
    if (minutes == 1440) {
        minutes = 0;
    }
    XDateTime today = XDateTime::GetTickCount();
    today.GetFields().tm_sec = 0;
    today.GetFields().tm_min = minutes % 60;
    today.GetFields().tm_hour = minutes / 60;
    return today.FormatTime(minutes % 60 != 0 ? CXString("%#I:%M%p") : CXString("%#I%p"));
}

CXString GetTimeWindowDescription(const CbrTimeWindow& window, const ProductStringLoader& strings)
{
    const bool everyDay = window.IsEveryDay() || window.GetDays().empty();
    if (everyDay && !window.HasPeriods()) {
        return CXString();
    }
    std::u16string text;
    if (everyDay) {
        text = strings.LoadStringW(kCbrTextEveryDay).GetString();
    } else {
        const std::vector<int> indices = window.GetDayIndices();
        std::size_t start = 0;
        while (start < indices.size()) {
            std::size_t end = start;
            // Saturday's successor is Sunday, so the rotated indices 5, 6, 0, 1 stay one run and
            // read Friday-Monday.
            while (end + 1 < indices.size() && indices[end + 1] == CbrTimeWindow::GetSuccessorDayIndex(indices[end])) {
                ++end;
            }
            if (!text.empty()) {
                text += u", ";
            }
            text += CbrWindowTextDayName(indices[start], strings).GetString();
            if (end > start) {
                text += u"-";
                text += CbrWindowTextDayName(indices[end], strings).GetString();
            }
            start = end + 1;
        }
    }
    text += u"/";
    if (!window.HasPeriods()) {
        text += strings.LoadStringW(kCbrTextWholeDay).GetString();
        return CXString(text);
    }
    std::u16string periods;
    for (const CbrPeriod& period : window.GetPeriods()) {
        // A period of no length, such as 3600 to 3600, gets no text, and no comma either, since
        // the separator is added after this test.
        if (period.first == period.second) {
            continue;
        }
        if (!periods.empty()) {
            periods += u", ";
        }
        const bool wholeDay = (period.first == 0 || period.first == CbrTimeWindow::kSecondsPerDay) &&
                              (period.second == 0 || period.second == CbrTimeWindow::kSecondsPerDay);
        if (wholeDay) {
            periods += strings.LoadStringW(kCbrTextWholeDay).GetString();
        } else {
            periods += WriteTimeOfDay(period.first).GetString();
            periods += u"-";
            periods += WriteTimeOfDay(period.second).GetString();
        }
    }
    return CXString(text + periods);
}
