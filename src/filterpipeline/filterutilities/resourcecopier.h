// Makes a fixed page point at every resource part another page points at.
#pragma once

#include "win/xpsdocument.h"

class CResourceCopier {
public:
    CResourceCopier() = default;
    virtual ~CResourceCopier() = default;

    // The first failure ends the walk and is answered.
    HRESULT CopyPageResources(const IFixedPage* source, IFixedPage* target);
};
