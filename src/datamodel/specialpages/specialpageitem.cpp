#include "datamodel/specialpages/specialpageitem.h"

#include <memory>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/datamodeldll/settings.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kSpecialPageMedia = static_cast<tagFeatureEnum>(162);
constexpr tagFeatureEnum kSpecialPageMediaSize = static_cast<tagFeatureEnum>(164);
constexpr tagFeatureEnum kSpecialPageXDimension = static_cast<tagFeatureEnum>(172);
constexpr tagFeatureEnum kSpecialPageYDimension = static_cast<tagFeatureEnum>(173);

const char* ProcessingStatusText(SpecialPageItem::ProcessingStatus status)
{
    switch (status) {
        case SpecialPageItem::PROCESSING_STATUS_UNCHANGED:
            return " [UNCHANGED]";
        case SpecialPageItem::PROCESSING_STATUS_NEW:
            return " [NEW]";
        case SpecialPageItem::PROCESSING_STATUS_MODIFIED:
            return " [MODIFIED]";
        case SpecialPageItem::PROCESSING_STATUS_TO_BE_DELETED:
            return " [TO BE DELETED]";
    }
    return "";
}

}  // namespace

SpecialPageItem::SpecialPageItem(Settings& settings, const SettingIdentifier& setting)
    : m_pSettings(&settings), m_featureIdWithContext(setting), m_indexInSettings(0)
{
}

SpecialPageItem::SpecialPageItem(Settings& settings, const SettingIdentifier& setting, std::uint32_t indexInSettings)
    : m_pSettings(&settings), m_featureIdWithContext(setting), m_indexInSettings(indexInSettings)
{
}

SpecialPageItem::~SpecialPageItem() = default;

SpecialPageItem& SpecialPageItem::operator=(const SpecialPageItem& other)
{
    m_featureIdWithContext = other.m_featureIdWithContext;
    m_indexInSettings = other.m_indexInSettings;
    m_eProcessingStatus = other.m_eProcessingStatus;
    return *this;
}

CXString SpecialPageItem::GetDumpDisplayString(bool /*verbose*/) const
{
    return TavikUtilities::formatString("Settings Index: %ld, %s%s", m_indexInSettings,
                                        m_featureIdWithContext.GetDumpDisplayString(true, false, false),
                                        ProcessingStatusText(m_eProcessingStatus));
}

void SpecialPageItem::SetFeatureIdWithContext(const SettingIdentifier& setting)
{
    if (&setting != &m_featureIdWithContext) {
        m_featureIdWithContext = setting;
    }
    m_indexInSettings = DeriveIndexInSettingsFromFeatureIdWithContext(m_featureIdWithContext);
}

std::uint32_t SpecialPageItem::DeriveIndexInSettingsFromFeatureIdWithContext(const SettingIdentifier& setting)
{
    return setting.GetLeafListOfValuesItemIdIndex();
}

bool SpecialPageItem::EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height)
{
    std::unique_ptr<AttributeId> media;
    if (m_pSettings->GetOptionValuePtr(SettingIdentifier(m_featureIdWithContext, kSpecialPageMedia), media) ==
            SETTING_SPECIFIED &&
        media && media->GetAttributeIdType() == AttributeId::ATTRID_VALUEID) {
        return true;
    }
    const SettingIdentifier x(m_featureIdWithContext, FEATURE_ENUM_MEDIA_COL, kSpecialPageMediaSize,
                              kSpecialPageXDimension);
    const SettingIdentifier y(m_featureIdWithContext, FEATURE_ENUM_MEDIA_COL, kSpecialPageMediaSize,
                              kSpecialPageYDimension);
    if (m_pSettings->IsSettingSpecified(x) && m_pSettings->IsSettingSpecified(y)) {
        return true;
    }
    m_pSettings->SetDimensionValue(x, width);
    m_pSettings->SetDimensionValue(y, height);
    return false;
}
