/*
 * Builds the records in which the validator keeps an unsupported member between finding it and
 * removing it from its collection.
 */
#include "datamodel/translators/settingsvalidatorproblem.h"

SettingsValidatorProblem::SettingsValidatorProblem(const SettingIdentifier& context,
                                                   const TvkSharedPtr<const FeatureId>& feature,
                                                   const SettingIdentifier& featureIdentifier)
    : m_context(context), m_pFeature(feature), m_featureIdentifier(featureIdentifier)
{
}

SettingsValidatorProblem::~SettingsValidatorProblem() = default;

// The kind is stored as given, without a range check. The feature is shared by pointer and must
// not be null, since GetFeature dereferences it.
UnsupportedFeatureProblem::UnsupportedFeatureProblem(const SettingIdentifier& context,
                                                     const TvkSharedPtr<const FeatureId>& feature,
                                                     const SettingIdentifier& featureIdentifier, std::int32_t kind)
    : SettingsValidatorProblem(context, feature, featureIdentifier), m_kind(kind)
{
}

UnsupportedFeatureProblem::~UnsupportedFeatureProblem() = default;
