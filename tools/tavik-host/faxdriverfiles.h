// The fax files of the printer's driver: the phone-book library and the
// phone-book editor dialbookC, both built beside tavik-host, linked into
// the printer's driver folder as an installer copies them there.
#pragma once

#include <string>

#include "win/windows.h"

// Empty on success, else what failed; a file already in place is left.
std::string InstallFaxDriverFiles(HANDLE printer);
