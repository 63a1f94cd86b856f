#include "complugins/renps/psprocresource.h"

// The texts, generated at configure time from resources/psproc<id>.ps.
extern const char kPsProc106[];

const char* LoadPsProcResource(HMODULE, std::uint32_t id)
{
    switch (id) {
    case 106:
        return kPsProc106;
    default:
        return nullptr;
    }
}
