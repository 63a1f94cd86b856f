// The class object of the user-interface plug-in's module: it chooses the
// object to make by the interface asked for (the settings-API object, a
// TavikUI, the print-ticket provider, the XPS converter's adjustment
// object) and holds the module's server lock.
#pragma once

#include <atomic>

#include "win/unknwn.h"

class IOemCF final : public IClassFactory {
public:
    IOemCF() = default;
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ~IOemCF() = default;
    std::atomic<ULONG> m_references{1};
};
