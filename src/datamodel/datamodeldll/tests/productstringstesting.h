// The product names the tests' data models are made with: none.
#pragma once

#include "toolbelt/productstringloader.h"

inline ProductStringLoader& TestProductStrings()
{
    static ProductStringLoader loader;
    return loader;
}
