#include "jobmonitor/trackerstrings.h"

CXString LoadTrackerProgramString(std::uint32_t id)
{
    switch (id) {
    case kTrackerWindowTitleText:
        return CXString("tvktrakr");
    case kTrackerClassNameText:
        return CXString("Tavik Print Watch");
    default:
        return CXString();
    }
}
