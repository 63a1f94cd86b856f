// The page layout of a job as the spooler asks for it (QueryJobAttributes):
// the level-1 job attributes that the job's layout settings (read from its
// private DEVMODE block, joblayoutsettings.h) give.
#pragma once

#include <cstdint>

#include "complugins/featureservices/joblayoutsettings.h"
#include "win/attributeinfo.h"
#include "win/devmode.h"
#include "win/windows.h"

// Fills the level-1 fields: pages per side for the job and the driver, the
// border flag, the page orders and the driver's copies (the job's copies are
// the caller's, already in the record).
void FillJobAttributes(const JobLayoutSettings& layout, const DEVMODEW& devmode, ATTRIBUTE_INFO_1& info);
