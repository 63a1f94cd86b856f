#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"

#include <cstring>

namespace {

constexpr DWORD kProtectedPaperBits = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME;

// Holds the paper-field protection around one core-helper call.
class ProtectedPaperFields {
public:
    explicit ProtectedPaperFields(MsDevmodeUsingIPrintCoreHelper& layer) : m_layer(layer)
    {
        m_layer.SaveProtectedPaperFields();
    }
    ~ProtectedPaperFields() { m_layer.RestoreProtectedPaperFields(); }
    ProtectedPaperFields(const ProtectedPaperFields&) = delete;
    ProtectedPaperFields& operator=(const ProtectedPaperFields&) = delete;

private:
    MsDevmodeUsingIPrintCoreHelper& m_layer;
};

}  // namespace

MsDevmodeUsingIPrintCoreHelper::MsDevmodeUsingIPrintCoreHelper(HANDLE printer, IPrintCoreHelper* coreHelper,
                                                               DEVMODEW* helperDevmode, DEVMODEW* devmode,
                                                               std::int32_t usageCode)
    : MsDevmodeBase(printer, devmode),
      m_pCoreHelper(coreHelper),
      m_pHelperDevmode(helperDevmode),
      m_iUsageCode(usageCode)
{
    RemoveUnsupportedFeatures();
}

void MsDevmodeUsingIPrintCoreHelper::SetDevmode(DEVMODEW* devmode)
{
    MsDevmodeBase::SetDevmode(devmode);
    if (m_pHelperDevmode != nullptr) {
        m_pHelperDevmode = devmode;
    }
}

void MsDevmodeUsingIPrintCoreHelper::SaveProtectedPaperFields()
{
    if (m_iNestingCount++ != 0 || m_pDevmode == nullptr) {
        return;
    }
    std::memcpy(m_savedFormName, m_pDevmode->dmFormName, sizeof m_savedFormName);
    m_savedFormName[CCHFORMNAME - 1] = 0;
    m_sSavedPaperSize = m_pDevmode->dmPaperSize;
    m_sSavedPaperWidth = m_pDevmode->dmPaperWidth;
    m_sSavedPaperLength = m_pDevmode->dmPaperLength;
    m_dwSavedPaperBits = m_pDevmode->dmFields & kProtectedPaperBits;
}

void MsDevmodeUsingIPrintCoreHelper::RestoreProtectedPaperFields()
{
    if (m_pDevmode != nullptr) {
        std::memcpy(m_pDevmode->dmFormName, m_savedFormName, sizeof m_savedFormName);
        m_pDevmode->dmPaperSize = m_sSavedPaperSize;
        m_pDevmode->dmPaperWidth = m_sSavedPaperWidth;
        m_pDevmode->dmPaperLength = m_sSavedPaperLength;
        m_pDevmode->dmFields = (m_pDevmode->dmFields & ~kProtectedPaperBits) | m_dwSavedPaperBits;
    }
    --m_iNestingCount;
}

const char* MsDevmodeUsingIPrintCoreHelper::CoreKeyword(const MsDevmodeFeatureRow* entry, std::int32_t feature) const
{
    if (entry == nullptr || entry->coreKeyword == nullptr || *entry->coreKeyword == '\0') {
        return nullptr;
    }
    if (feature == 3 && (m_ullBaseDriverBits & 0x4) != 0) {
        return "PageOrientation";
    }
    return entry->coreKeyword;
}

bool MsDevmodeUsingIPrintCoreHelper::HelperDevmodeRefused() const
{
    return m_pHelperDevmode != nullptr && m_pHelperDevmode->dmSize < sizeof(DEVMODEW);
}

DWORD MsDevmodeUsingIPrintCoreHelper::HelperDevmodeSize() const
{
    if (m_pHelperDevmode == nullptr || m_pHelperDevmode->dmSize == 0) {
        return 0;
    }
    return DWORD{m_pHelperDevmode->dmSize} + m_pHelperDevmode->dmDriverExtra;
}

const char* MsDevmodeUsingIPrintCoreHelper::AskCoreOption(const char* keyword)
{
    if (HelperDevmodeRefused()) {
        return nullptr;
    }
    LPCSTR option = nullptr;
    HRESULT result = E_FAIL;
    {
        ProtectedPaperFields protect(*this);
        result = m_pCoreHelper->GetOption(m_pHelperDevmode, HelperDevmodeSize(), keyword, &option);
    }
    return SUCCEEDED(result) && option != nullptr && *option != '\0' ? option : nullptr;
}

std::int32_t MsDevmodeUsingIPrintCoreHelper::GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum)
{
    if (m_iUsageCode == 3) {
        int isPublic = 0;
        const std::int32_t value = GetPublicDevmodeValue(m_pDevmode, feature, asValueEnum, &isPublic);
        if (isPublic != 0) {
            return value;
        }
    }
    const char* keyword = CoreKeyword(FindFeatureListEntry(feature), feature);
    if (keyword == nullptr) {
        return GetPublicDevmodeValue(m_pDevmode, feature, asValueEnum, nullptr);
    }
    if (const char* option = AskCoreOption(keyword)) {
        return GetFeatureValueFromIPrintCoreHelperValue_Helper(feature, option, asValueEnum);
    }
    bool found = false;
    return GetMsOptionFeatureDefaultValue(feature, asValueEnum, found);
}

void MsDevmodeUsingIPrintCoreHelper::SetMsFeatureValue(std::int32_t feature, std::int32_t value,
                                                       std::int32_t isValueEnum)
{
    const char* keyword = CoreKeyword(FindFeatureListEntry(feature), feature);
    if (keyword == nullptr) {
        SetPublicDevmodeValue(m_pDevmode, feature, value, isValueEnum);
        return;
    }
    if (HelperDevmodeRefused()) {
        return;
    }
    // N-up and booklet share one core keyword: writing the value either
    // already has would undo the other.
    if ((feature == 19 || feature == 20) && GetMsFeatureValue(feature, isValueEnum) == value) {
        return;
    }
    const PRINT_FEATURE_OPTION pair = {keyword, GetIPrintCoreHelperValueFromFeatureValue_Helper(feature, value,
                                                                                                isValueEnum)};
    DWORD written = 0;
    DWORD result = 0;
    ProtectedPaperFields protect(*this);
    m_pCoreHelper->SetOptions(m_pHelperDevmode, HelperDevmodeSize(), TRUE, &pair, 1, &written, &result);
}

bool MsDevmodeUsingIPrintCoreHelper::IsMsFeatureSupported(std::int32_t feature)
{
    const char* keyword = CoreKeyword(FindFeatureListEntry(feature), feature);
    if (keyword == nullptr) {
        for (const MsDevmodeFeatureRow* row = GetStaticFeatureTable(); row->feature != 0; ++row) {
            if (row->feature == feature && RowAppliesToPrinter(*row)) {
                keyword = CoreKeyword(row, feature);
                break;
            }
        }
    }
    return keyword == nullptr || AskCoreOption(keyword) != nullptr;
}
