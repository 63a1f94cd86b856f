#include "complugins/devmode/uidevmodeservices.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "win/hresult.h"
#include "win/printcorehelper.h"
#include "win/lasterror.h"
#include "win/winnls.h"

HRESULT HandleOemDevmodeConvertMerge(DWORD mode, OEMDMPARAM* param)
{
    if (param == nullptr || (mode != OEMDM_CONVERT && mode != OEMDM_MERGE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    auto* output = static_cast<tagOEMDEV*>(param->pOEMDMOut);
    CopyOemDevmodeBlock(static_cast<const tagOEMDEV*>(param->pOEMDMIn), output);
    if (mode == OEMDM_MERGE && output != nullptr) {
        output->dwSize = XDevmode::kOemDevmodeSize;
        output->dwSignature = XDevmode::kOemDevmodeSignature;
        output->dwVersion = XDevmode::kOemDevmodeVersion;
        output->dwPayloadSize = XDevmode::kOemDevmodePayloadSize;
    }
    return S_OK;
}

bool CopyOemDevmodeBlock(const tagOEMDEV* input, tagOEMDEV* output)
{
    if (input == nullptr || output == nullptr) {
        return false;
    }
    const bool sameSignature = output->dwSignature == input->dwSignature;
    // The size field is outside data: no more than the block is ever read.
    const std::size_t length = std::min<std::uint32_t>(input->dwSize, XDevmode::kOemDevmodeSize);
    std::array<std::uint8_t, XDevmode::kOemDevmodeSize> copy{};
    std::memcpy(copy.data(), input, length);
    XDevmode::ClearOemDevmode(output);
    if (!sameSignature) {
        return true;
    }
    std::memcpy(output, copy.data(), length);
    output->dwSize = XDevmode::kOemDevmodeSize;
    output->dwVersion = XDevmode::kOemDevmodeVersion;
    output->dwPayloadSize = XDevmode::kOemDevmodePayloadSize;
    return true;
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

bool TerminateDevmodeStrings(DEVMODEW* devmode)
{
    if (devmode == nullptr || devmode->dmSize < sizeof(DEVMODEW)) {
        return false;
    }
    devmode->dmDeviceName[CCHDEVICENAME - 1] = 0;
    devmode->dmFormName[CCHFORMNAME - 1] = 0;
    return true;
}

bool GetJobDataItemByEscape(HDC dc, std::uint32_t item, ByteBuffer& bytes)
{
    // No printer: the object stays in escape mode on the DC.
    VirtualizedPDevJobDataMgr jobData(dc, nullptr);
    return jobData.GetBytesValue(item, bytes);
}

HRESULT ProbeDevmodeWithCoreHelper(IPrintCoreHelper* coreHelper, const DEVMODEW* devmode, std::size_t heldSize)
{
    if (coreHelper == nullptr) {
        return E_POINTER;
    }
    const std::size_t size =
        devmode == nullptr || devmode->dmSize == 0 ? 0 : std::size_t{devmode->dmSize} + devmode->dmDriverExtra;
    if (size < sizeof(DEVMODEW) || size > heldSize) {
        return E_FAIL;
    }
    // The helper is free to write the DEVMODE it is handed: it gets a copy.
    std::vector<std::uint8_t> copy(reinterpret_cast<const std::uint8_t*>(devmode),
                                   reinterpret_cast<const std::uint8_t*>(devmode) + size);
    LPCSTR option = nullptr;
    const HRESULT answer = coreHelper->GetOption(reinterpret_cast<const DEVMODEW*>(copy.data()),
                                                 static_cast<DWORD>(size), "BogusKeywordXYZ", &option);
    return answer == E_FAIL ? S_OK : E_FAIL;
}
