// The program the library runs in, as the utility library names it.
#pragma once

#include "toolbelt/cxstring.h"

class Application {
public:
    // The calling program's file name without its directory, its extension
    // and any spaces ("Tavik Writer.bin" gives "TavikWriter"); empty when it
    // cannot be had.
    static CXString GetCallingApplicationFilenameWithoutExtensionOrSpaces();
};
