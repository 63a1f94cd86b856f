// What the named papers ask of the device side: fetch the device's paper
// stock library into a file. The device interface implements it; the fetch
// completes (or fails) before the call returns.
#pragma once

#include "toolbelt/cxstring.h"

class IStockLibraryFetcher {
public:
    virtual ~IStockLibraryFetcher() = default;
    // True when the library was written to the file at path.
    virtual bool GetStockLibraryDataFromDevice(const CXString& path) = 0;
};
