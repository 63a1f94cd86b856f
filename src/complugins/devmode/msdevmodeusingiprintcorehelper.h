// The MS features through the core driver's helper interface: the settings
// the core driver owns are asked of it by keyword; the rest are the public
// DEVMODE fields. The core driver may rewrite the paper fields of the
// DEVMODE it is handed, so every helper call keeps them: paper size, width,
// length, form name and their dmFields bits are as before the call, also
// when it fails or throws. The core is not asked about a DEVMODE below the
// public size: its settings read as their defaults and are not written.
#pragma once

#include <cstdint>

#include "complugins/devmode/msdevmodebase.h"
#include "win/printcorehelper.h"

class MsDevmodeUsingIPrintCoreHelper : public MsDevmodeBase {
public:
    // The helper and the DEVMODEs stay the caller's. With usage code 3 the
    // public fields are read from the DEVMODE first.
    MsDevmodeUsingIPrintCoreHelper(HANDLE printer, IPrintCoreHelper* coreHelper, DEVMODEW* helperDevmode,
                                   DEVMODEW* devmode, std::int32_t usageCode);

    void SetDevmode(DEVMODEW* devmode) override;
    std::int32_t GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum) override;
    void SetMsFeatureValue(std::int32_t feature, std::int32_t value, std::int32_t isValueEnum) override;
    bool IsMsFeatureSupported(std::int32_t feature) override;

    void SaveProtectedPaperFields();
    void RestoreProtectedPaperFields();

private:
    // The keyword the core driver knows the feature by; null when none.
    const char* CoreKeyword(const MsDevmodeFeatureRow* entry, std::int32_t feature) const;
    // A DEVMODE below the public size is not handed to the core driver (as
    // ProbeDevmodeWithCoreHelper refuses it): the core's part, at dmSize,
    // would lie over the public fields, dmSize and dmDriverExtra among them,
    // and a core that wrote its words there would make the DEVMODE claim
    // bytes it does not hold. A null DEVMODE (the core's own) is asked.
    bool HelperDevmodeRefused() const;
    DWORD HelperDevmodeSize() const;
    // GetOption under paper-field protection; the option or null.
    const char* AskCoreOption(const char* keyword);

    IPrintCoreHelper* m_pCoreHelper;
    DEVMODEW* m_pHelperDevmode;
    std::int32_t m_iUsageCode;
    std::int32_t m_iNestingCount = 0;
    SHORT m_sSavedPaperSize = 0;
    SHORT m_sSavedPaperWidth = 0;
    SHORT m_sSavedPaperLength = 0;
    WCHAR m_savedFormName[CCHFORMNAME] = {};
    DWORD m_dwSavedPaperBits = 0;
};
