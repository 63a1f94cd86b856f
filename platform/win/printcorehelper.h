// The core printer driver's helper interface, as the plug-ins call it: the
// core driver's own settings of a DEVMODE, by feature and option keyword.
// Only the calls the plug-ins make; the slots keep the platform's order.
#pragma once

#include "win/devmode.h"
#include "win/unknwn.h"

struct PRINT_FEATURE_OPTION {
    LPCSTR pszFeature;
    LPCSTR pszOption;
};

struct IPrintCoreHelper : public IUnknown {
    static constexpr IID kIid = {0x7a3f2b02, 0x5c1e, 0x4d2a, {0x90, 0x11, 0x3e, 0x20, 0x4a, 0x61, 0x02, 0x01}};

    // The option the DEVMODE holds for the feature keyword. The option text
    // belongs to the helper and stays valid while the helper lives. size is
    // dmSize + dmDriverExtra of the DEVMODE, 0 when none is given.
    virtual HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR featureRequested, LPCSTR* option) = 0;
    // Stores the pairs into the DEVMODE; with resolveConflicts the core
    // driver may change other settings so that they agree. pairsWritten and
    // result may be null.
    virtual HRESULT SetOptions(DEVMODEW* devmode, DWORD size, BOOL resolveConflicts,
                               const PRINT_FEATURE_OPTION* pairs, DWORD pairCount, DWORD* pairsWritten,
                               DWORD* result) = 0;

protected:
    ~IPrintCoreHelper() = default;
};

// The core PostScript driver's helper: the same calls over its own
// settings ("%OutputProtocol" and the like).
struct IPrintCoreHelperPS : public IPrintCoreHelper {
    static constexpr IID kIid = {0xA89EC53E, 0x3905, 0x49C6, {0x9C, 0x1A, 0xC0, 0xA8, 0x81, 0x17, 0xFD, 0xB6}};

protected:
    ~IPrintCoreHelperPS() = default;
};

inline constexpr IID IID_IPrintCoreHelperPS = IPrintCoreHelperPS::kIid;
