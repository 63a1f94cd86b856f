#include "complugins/devmode/uidevmodeservices.h"

#include <cstring>

#include "complugins/devmode/xdevmode.h"
#include "win/hresult.h"
#include "win/printcorehelper.h"
#include "win/lasterror.h"
#include "win/winnls.h"

HRESULT HandleOemDevmodeConvertMerge(DWORD mode, OEMDMPARAM* param)
{
    if (param == nullptr || param->pOEMDMIn == nullptr || param->pOEMDMOut == nullptr ||
        (mode != OEMDM_CONVERT && mode != OEMDM_MERGE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    auto* input = static_cast<tagOEMDEV*>(param->pOEMDMIn);
    auto* output = static_cast<tagOEMDEV*>(param->pOEMDMOut);
    const bool sameSignature = input->dwSignature == output->dwSignature;
    if (input != output) {
        XDevmode::ClearOemDevmode(output);
        if (sameSignature) {
            std::memmove(output, input, XDevmode::kOemDevmodeSize);
        }
    }
    if (mode == OEMDM_MERGE) {
        output->dwSize = XDevmode::kOemDevmodeSize;
        output->dwSignature = XDevmode::kOemDevmodeSignature;
        output->dwVersion = XDevmode::kOemDevmodeVersion;
        output->dwPayloadSize = XDevmode::kOemDevmodePayloadSize;
    }
    return S_OK;
}

bool IsLetterSizeCountry()
{
    WCHAR text[8] = {u'1', 0};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, 7) == 0) {
        text[0] = u'1';
        text[1] = 0;
    }
    int country = 0;
    for (int i = 0; i < 7 && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        country = country * 10 + (text[i] - u'0');
    }
    return (country >= 0 && country <= 2) || (country >= 50 && country <= 59) || (country >= 500 && country <= 599);
}

void TerminateDevmodeStrings(DEVMODEW* devmode)
{
    if (devmode != nullptr && devmode->dmSize >= sizeof(DEVMODEW)) {
        devmode->dmDeviceName[CCHDEVICENAME - 1] = 0;
        devmode->dmFormName[CCHFORMNAME - 1] = 0;
    }
}

bool ProbeDevmodeWithCoreHelper(IPrintCoreHelper* coreHelper, const DEVMODEW* devmode)
{
    if (coreHelper == nullptr || devmode == nullptr) {
        return false;
    }
    LPCSTR option = nullptr;
    const DWORD size = DWORD{devmode->dmSize} + devmode->dmDriverExtra;
    return SUCCEEDED(coreHelper->GetOption(devmode, size, "%PageOrder", &option)) && option != nullptr;
}
