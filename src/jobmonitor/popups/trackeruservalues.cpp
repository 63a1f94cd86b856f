/*
 * Builds a new User object for each read or write, so no value is cached here.
 */
#include "jobmonitor/popups/trackeruservalues.h"

#include <cstring>

#include "toolbelt/user.h"

namespace TrackerUserValues {

namespace {

User Store()
{
    return User(CXString("PrinterDriver"));
}

}  // namespace

bool GetFlag(const char* name)
{
    // The characters are compared, not the pointers. Any other name, even one not listed in the
    // header, defaults to true.
    const bool byDefault = std::strcmp(name, kOnlyMyJobs) != 0;
    return Store().GetUserDataBooleanFromRegistry(CXString(kKey), CXString(name), byDefault);
}

void SetFlag(const char* name, bool value)
{
    Store().StoreUserDataBooleanInRegistry(CXString(kKey), CXString(name), value);
}

std::int32_t GetLong(const char* name)
{
    return Store().GetUserDataLongFromRegistry(CXString(kKey), CXString(name), -1);
}

void SetLong(const char* name, std::int32_t value)
{
    Store().StoreUserDataLongInRegistry(CXString(kKey), CXString(name), value);
}

}  // namespace TrackerUserValues
