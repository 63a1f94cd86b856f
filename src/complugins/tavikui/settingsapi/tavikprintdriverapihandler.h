// The driver settings API object, in its least form: the object the class
// object makes for ITavikDriverSettingsHelper, counted among the module's
// live settings-API objects (one per reference) so that the module is not
// unloaded under it. The interface's operations are not offered yet: only
// its identity and counting.
#pragma once

#include <atomic>

#include "win/unknwn.h"

struct ITavikDriverSettingsHelper : public IUnknown {
    static constexpr IID kIid = {0xBEE17DE8, 0x5059, 0x47CA, {0xAD, 0x0C, 0xB9, 0xA0, 0x37, 0x2F, 0x0E, 0xD9}};

protected:
    ~ITavikDriverSettingsHelper() = default;
};

inline constexpr IID IID_ITavikDriverSettingsHelper = ITavikDriverSettingsHelper::kIid;

class TavikPrintDriverApiHandler final : public ITavikDriverSettingsHelper {
public:
    // Count 1, counted once among the live settings-API objects.
    TavikPrintDriverApiHandler();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    ~TavikPrintDriverApiHandler() = default;
    std::atomic<ULONG> m_references{1};
};
