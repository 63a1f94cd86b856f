#include "toolbelt/utilitiesdllperthreadstorage.h"

UtilitiesDllPerThreadStorage& UtilitiesDllPerThreadStorage::Get()
{
    thread_local UtilitiesDllPerThreadStorage storage;
    return storage;
}
