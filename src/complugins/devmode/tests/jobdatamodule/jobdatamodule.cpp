// A second module of the test process with its own copy of the common
// layer: its job-data managers meet the test program's at the same table.
#include <cstdint>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"

extern "C" __attribute__((visibility("default"))) void JobDataModuleSetLong(void* printer, std::uint32_t selector,
                                                                            std::uint32_t id, std::int32_t value)
{
    VirtualizedPDevJobDataMgr(printer, selector, 0x400).SetLongValue(id, value);
}

extern "C" __attribute__((visibility("default"))) int JobDataModuleGetLong(void* printer, std::uint32_t selector,
                                                                           std::uint32_t id, std::int32_t* value)
{
    return VirtualizedPDevJobDataMgr(printer, selector, 0x400).GetLongValue(id, *value) ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) int JobDataModuleRelease(void* printer, std::uint32_t selector)
{
    return VirtualizedPDevJobDataMgr(printer, selector, 0x400).ReleaseJobData() ? 1 : 0;
}
