// The texts of restriction time windows: runs of days by their display
// names, then the periods in 12-hour times.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class CbrTimeWindow;
class ProductStringLoader;

// "monday-friday/8AM-6PM"; empty for a window of every day, all day.
CXString GetTimeWindowDescription(const CbrTimeWindow& window, const ProductStringLoader& strings);
// Whole minutes of the day on the 12-hour clock ("9:30AM", "5PM"); the
// end of the day is midnight.
CXString WriteTimeOfDay(std::int32_t seconds);
