// The page layout of a job as the spooler asks for it (QueryJobAttributes):
// the layout settings read from the job's private DEVMODE block, and the
// level-1 job attributes they give.
#pragma once

#include <cstdint>

#include "complugins/joblayoutsettings.h"
#include "win/attributeinfo.h"
#include "win/devmode.h"
#include "win/windows.h"

// Fills the level-1 fields: pages per side for the job and the driver, the
// border flag, the page orders and the driver's copies (the job's copies are
// the caller's, already in the record).
void FillJobAttributes(const JobLayoutSettings& layout, const DEVMODEW& devmode, ATTRIBUTE_INFO_1& info);
