// The job monitor's values of the user: "Printwatch" of the per-user store
// "PrinterDriver". Booleans are 0 or 1, positions x and y packed in one
// 32-bit value (-1 when absent).
//
//   "OnlyMyJobs"              false  the job pages list only the user's jobs
//   "NotifyOnCompletedJobs"   true   pop-ups for jobs that completed
//   "NotifyOnOtherJobs"       true   pop-ups for failed, canceled, held and
//                                    stopped jobs and for device alerts
//   "PlaySound"               true   each pop-up asks for the warning sound
//   "PosTL", "PosBR"          -1     the tracker's corners, x * 65536 + y
//   "Pos"                     -1     the pop-up's left + top * 65536
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

namespace TrackerUserValues {

constexpr const char* kKey = "Printwatch";
constexpr const char* kOnlyMyJobs = "OnlyMyJobs";
constexpr const char* kNotifyOnCompletedJobs = "NotifyOnCompletedJobs";
constexpr const char* kNotifyOnOtherJobs = "NotifyOnOtherJobs";
constexpr const char* kPlaySound = "PlaySound";
constexpr const char* kTrackerTopLeft = "PosTL";
constexpr const char* kTrackerBottomRight = "PosBR";
constexpr const char* kPopupPosition = "Pos";

// A Boolean value with its default ("OnlyMyJobs" false, the others true).
bool GetFlag(const char* name);
void SetFlag(const char* name, bool value);
std::int32_t GetLong(const char* name);
void SetLong(const char* name, std::int32_t value);

}  // namespace TrackerUserValues
