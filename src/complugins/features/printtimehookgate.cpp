/*
 * Reads one marker from the job's data and answers true if it is missing, not 0, or reading
 * throws, so that only a job with a readable 0 goes on to the hooks.
 */
#include "complugins/features/printtimehookgate.h"

#include <cstdint>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "toolbelt/tavikexception.h"

namespace printtimehookgate_detail {

constexpr std::uint32_t kItemNotToBeProcessed = 11;

}  // namespace printtimehookgate_detail

bool PrintTimeHookGate::LeaveJobAlone(HDC dc, HANDLE printer)
{
    using namespace printtimehookgate_detail;
    try {
        VirtualizedPDevJobDataMgr jobData(dc, printer);
        std::int32_t marker = 0;
        return !jobData.GetLongValue(kItemNotToBeProcessed, marker) || marker != 0;
    } catch (const TavikException&) {
        return true;
    }
}
