// The class factory of the PostScript rendering plug-in's module: it makes
// the RenPs objects the core driver asks DllGetClassObject for, and holds
// the module's server lock.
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
