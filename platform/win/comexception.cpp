/*
 * Raises an HRESULT as a C++ exception, thrown by value.
 */
#include "win/comexception.h"

namespace ATL {

void AtlThrow(HRESULT hr)
{
    throw CAtlException(hr);
}

}  // namespace ATL
