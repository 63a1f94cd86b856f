/*
 * Selects the settings that go with a fax job. A setting must have its leaf feature in a fixed
 * table and must also be accepted by the feature policies for the printed ticket. The constructor
 * turns the table into a set, IsFaxPrintSetting applies both tests, and export and import pass
 * that one function to the common rule, so they cannot drift apart.
 */
#include "datamodel/translators/faxprintattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

namespace {

using namespace DataModelIds;

// "copies", "sheet-collate", "sides", "color-effects-type", "media-col",
// "input-tray", "media-color", "media-type", "tray-feed",
// "print-quality-level", "tkdv-page-rotation", "print-settings",
// "printer-resolution", "output-bin", "output-gloss-col",
// "output-gloss-level", "print-optimization-mixed-color-bw",
// "rgb-monochrome-grayline-mapping", "spot-color-mapping", "job-name",
// "document-format", "requesting-user-name", "job-password",
// "job-password-encryption", "printer-uri", "creator-name-attributes",
// "creator-name-pdl", "creator-version-attributes", "creator-version-pdl",
// "file-name", "job-id-from-client", "job-originating-user-name",
// "job-originating-user-domain", "host-address-col", "job-account-id",
// "job-account-general-id", "job-account-group-id",
// "job-accounting-user-id", "job-accounting-user-passcode",
// "job-accounting-user-passcode-encryption", "job-billing-id",
// "job-billing-passcode", "job-billing-passcode-encryption",
// "job-accounting-data", "fax-out-col", "sender-col", "charge-number",
// "confirmation-sheet", "notification-email-confirmation",
// "notification-email-address", "send-speed", "job-hold-until",
// "job-hold-until-time", "output-quality", "recipients-col",
// "recipient-name", "destination-uri", "recipient-organization",
// "recipient-mailbox-number", "recipient-email-address",
// "recipient-voice-phone-number", "job-originating-user-password",
// "job-originating-user-password-encryption", "skip-blank-page".
constexpr tagFeatureEnum kFaxPrintFeatures[] = {
    tagFeatureEnum(43),  tagFeatureEnum(45),   tagFeatureEnum(46),   tagFeatureEnum(115),  tagFeatureEnum(210),
    tagFeatureEnum(193), tagFeatureEnum(174),  tagFeatureEnum(175),  tagFeatureEnum(711),  tagFeatureEnum(52),
    tagFeatureEnum(88),  tagFeatureEnum(717),  tagFeatureEnum(94),   tagFeatureEnum(139),  tagFeatureEnum(818),
    tagFeatureEnum(820), tagFeatureEnum(719),  tagFeatureEnum(57),   tagFeatureEnum(718),  tagFeatureEnum(78),
    tagFeatureEnum(236), tagFeatureEnum(82),   tagFeatureEnum(638),  tagFeatureEnum(639),  tagFeatureEnum(622),
    tagFeatureEnum(623), tagFeatureEnum(628),  tagFeatureEnum(624),  tagFeatureEnum(629),  tagFeatureEnum(736),
    tagFeatureEnum(716), tagFeatureEnum(278),  tagFeatureEnum(765),  tagFeatureEnum(911),  tagFeatureEnum(79),
    tagFeatureEnum(929), tagFeatureEnum(930),  tagFeatureEnum(80),   tagFeatureEnum(847),  tagFeatureEnum(848),
    tagFeatureEnum(852), tagFeatureEnum(853),  tagFeatureEnum(849),  tagFeatureEnum(81),   tagFeatureEnum(332),
    tagFeatureEnum(823), tagFeatureEnum(346),  tagFeatureEnum(337),  tagFeatureEnum(1059), tagFeatureEnum(1061),
    tagFeatureEnum(347), tagFeatureEnum(153),  tagFeatureEnum(827),  tagFeatureEnum(348),  tagFeatureEnum(377),
    tagFeatureEnum(379), tagFeatureEnum(380),  tagFeatureEnum(381),  tagFeatureEnum(384),  tagFeatureEnum(383),
    tagFeatureEnum(382), tagFeatureEnum(1019), tagFeatureEnum(1020), tagFeatureEnum(1032),
};

}  // namespace

FaxPrintAttributeFilter::FaxPrintAttributeFilter(const FeaturePolicies* policies,
                                                 IncludeOrExcludeContextsEnum contextFilter,
                                                 IncludeOrExcludeFeaturesEnum featureFilter)
    : AttributeFilter(policies, contextFilter, featureFilter, VALUE_SCOPE_SPECIFIED_ONLY, false)
{
    // The set is keyed by FeatureId while the table holds bare enumerators, so each one is wrapped
    // before it goes in. The order of the table does not matter and a repeated entry would simply
    // collapse into one.
    for (const tagFeatureEnum feature : kFaxPrintFeatures) {
        m_faxPrintFeatures.insert(FeatureId(feature));
    }
}

FaxPrintAttributeFilter::~FaxPrintAttributeFilter() = default;

// The table lookup sees only the leaf, while the policy gets the whole identifier. Feature 174
// inside 115 therefore passes the lookup because 174 is listed, whatever its parent is, and the
// policy then decides for that exact place.
bool FaxPrintAttributeFilter::IsFaxPrintSetting(const SettingIdentifier& setting) const
{
    // The lookup comes first, so the policies are not asked about a feature outside the table: a
    // leaf of 866 is refused without reaching m_policies. A new fax feature needs both a table
    // entry and a policy that accepts it.
    return m_faxPrintFeatures.count(FeatureId(setting.GetLeafFeatureEnum())) != 0 &&
           m_policies->IsPrintedTkifCapable(setting);
}

bool FaxPrintAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER,
                                  [this](const SettingIdentifier& id) { return IsFaxPrintSetting(id); });
}

bool FaxPrintAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER,
                                  [this](const SettingIdentifier& id) { return IsFaxPrintSetting(id); });
}

std::unique_ptr<AttributeFilter> FaxPrintAttributeFilter::Clone() const
{
    // The copy takes its own set of features along, so later changes to either filter's public set
    // do not reach the other.
    return std::make_unique<FaxPrintAttributeFilter>(*this);
}
