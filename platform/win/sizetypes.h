// The platform's extent of a rectangle: a width (cx) and a height (cy) in
// whatever unit the caller gives.
#pragma once

#include "win/windows.h"

struct tagSIZE {
    LONG cx;
    LONG cy;
};

using SIZE = tagSIZE;
