// The class factory of the PostScript rendering plug-in's module: it makes
// the RenPs objects the core driver asks DllGetClassObject for, and holds
// the module's server lock.
#pragma once

#include "complugins/workflow/oemclassfactory.h"

class IOemCF final : public OemClassFactory<IOemCF> {
public:
    IOemCF() = default;
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    friend class OemClassFactory<IOemCF>;
    ~IOemCF() = default;
};
