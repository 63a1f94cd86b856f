#include "win/useraccount.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

bool IsAdministratorAccount()
{
    if (const char* admin = std::getenv("TAVIK_ADMIN")) {
        if (std::strcmp(admin, "1") == 0) {
            return true;
        }
        if (std::strcmp(admin, "0") == 0) {
            return false;
        }
    }
    return ::geteuid() == 0;
}
