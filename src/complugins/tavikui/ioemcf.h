// The class object of the user-interface plug-in's module: it chooses the
// object to make by the interface asked for (the settings-API object, a
// TavikUI, the print-ticket provider, the XPS converter's adjustment
// object) and holds the module's server lock.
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
