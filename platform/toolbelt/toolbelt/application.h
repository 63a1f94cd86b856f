// The program the library runs in, as the utility library names it.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class Application {
public:
    // Who opened the driver's settings: the administrator's defaults, the
    // user's defaults, an application, or the application defaults the
    // shell opens.
    enum ExplorerContext : std::int32_t {
        EXPLORER_CONTEXT_ADMIN_DEFAULTS = 0,
        EXPLORER_CONTEXT_USER_DEFAULTS = 1,
        EXPLORER_CONTEXT_APPLICATION = 2,
        EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS = 3,
    };

    // The calling program's file name without its directory, its extension
    // and any spaces ("Tavik Writer.bin" gives "TavikWriter"); empty when it
    // cannot be had.
    static CXString GetCallingApplicationFilenameWithoutExtensionOrSpaces();
};
