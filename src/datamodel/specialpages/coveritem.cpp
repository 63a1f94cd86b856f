#include "datamodel/specialpages/coveritem.h"

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settings.h"
#include "toolbelt/formatstring.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kCoverItemFront = static_cast<tagFeatureEnum>(197);
constexpr tagFeatureEnum kCoverItemBack = static_cast<tagFeatureEnum>(198);
constexpr tagFeatureEnum kCoverItemType = static_cast<tagFeatureEnum>(186);
constexpr tagValueEnum kCoverItemPrintNone = static_cast<tagValueEnum>(5950);

}  // namespace

CoverItem::CoverItem(Settings& settings, const SettingIdentifier& setting, Which_Cover_Enum which)
    : SpecialPageItem(settings, setting), m_eWhichCover(which)
{
}

CoverItem& CoverItem::operator=(const CoverItem& other)
{
    SpecialPageItem::operator=(other);
    m_eWhichCover = other.m_eWhichCover;
    return *this;
}

CoverItem::~CoverItem() = default;

CXString CoverItem::GetDumpDisplayString(bool verbose) const
{
    return TavikUtilities::formatString("CoverItem - '%s' for %s", GetDumpDisplayString(m_eWhichCover),
                                        SpecialPageItem::GetDumpDisplayString(verbose));
}

CXString CoverItem::GetDumpDisplayString(Which_Cover_Enum which)
{
    return which == WHICH_COVER_FRONT ? CXString("Front Cover") : CXString("Back Cover");
}

const SettingIdentifier& CoverItem::GetRootFeatureIdWithContext() const
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(m_eWhichCover == WHICH_COVER_FRONT ? kCoverItemFront
                                                                                                 : kCoverItemBack);
}

const FeatureId& CoverItem::GetRootFeatureId() const
{
    return FeatureId::GetConstantFeatureId(m_eWhichCover == WHICH_COVER_FRONT ? kCoverItemFront : kCoverItemBack);
}

const SettingIdentifier& CoverItem::GetLocationFeatureRelativeIdWithContext() const
{
    // Covers apply at a fixed place; one empty identifier serves all threads.
    static const SettingIdentifier none;
    return none;
}

std::unique_ptr<SpecialPageItem> CoverItem::CloneItem() const
{
    return std::make_unique<CoverItem>(*this);
}

bool CoverItem::IsEqual(const SpecialPageItem& other) const
{
    const auto* cover = dynamic_cast<const CoverItem*>(&other);
    return cover != nullptr && *this == *cover;
}

bool CoverItem::LessThan(const SpecialPageItem& other) const
{
    const auto* cover = dynamic_cast<const CoverItem*>(&other);
    return cover != nullptr && *this < *cover;
}

bool CoverItem::IsCoverBlank() const
{
    std::unique_ptr<AttributeId> type;
    if (GetSettings().GetOptionValuePtr(SettingIdentifier(GetRootFeatureIdWithContext(), kCoverItemType), type) !=
            SETTING_SPECIFIED ||
        !type || type->GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        return true;
    }
    return static_cast<const ValueId&>(*type).GetValueEnum() == kCoverItemPrintNone;
}
