// The plug-in's "PSPROC" resources: plain PostScript texts built into the
// module, each ending in a zero byte.
#pragma once

#include <cstdint>

#include "win/windows.h"

// The text of resource "PSPROC" id of the module; null when there is none.
const char* LoadPsProcResource(HMODULE module, std::uint32_t id);
