#include "complugins/savedsettings/savedsettingsconstraints.h"

#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/tvksharedptr.h"

using namespace DataModelIds;
namespace ssf = SavedSettingsFeatureIds;

void SavedSettingsConstraints::Add(const Condition& trigger, const Condition& target,
                                   const ConstraintMkIIOptions& options)
{
    m_constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options));
}

Condition SavedSettingsConstraints::Standing()
{
    return Condition(ConstrainableFeature(ssf::kDriverPdl), NOT_EQUAL_TO, VALUE_ENUM_UNSPECIFIED,
                     ConditionOptions(ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED));
}

Condition SavedSettingsConstraints::DuplexUnitInstalled()
{
    return InstalledOptionIs(ssf::kDuplexUnit, DataModelValues::VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_INSTALLED);
}

Condition SavedSettingsConstraints::ModuleOtherThanBOrN()
{
    return Condition(ConstrainableFeature(SettingIdentifier(ssf::kInstallableOptions, ssf::kCorvaneModule)),
                     NOT_EQUAL_TO,
                     ValSet(static_cast<tagValueEnum>(DataModelValues::VAL_B),
                            static_cast<tagValueEnum>(DataModelValues::VAL_N)),
                     ConditionOptions());
}

Condition SavedSettingsConstraints::OptionIs(tagFeatureEnum feature, std::int32_t value)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, static_cast<tagValueEnum>(value), ConditionOptions());
}

Condition SavedSettingsConstraints::OptionIs(tagFeatureEnum feature, const ValueId& value)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, value, ConditionOptions());
}

Condition SavedSettingsConstraints::OptionIsNot(tagFeatureEnum feature, const ValueId& value)
{
    return Condition(ConstrainableFeature(feature), NOT_EQUAL_TO, value, ConditionOptions());
}

Condition SavedSettingsConstraints::OptionIn(tagFeatureEnum feature, std::initializer_list<std::int32_t> values)
{
    ValSet set;
    for (const std::int32_t value : values) {
        set.Add(ValueId(static_cast<tagValueEnum>(value)));
    }
    return Condition(ConstrainableFeature(feature), EQUAL_TO, set, ConditionOptions());
}

Condition SavedSettingsConstraints::InstalledOptionIs(tagFeatureEnum member, std::int32_t value)
{
    return Condition(ConstrainableFeature(SettingIdentifier(ssf::kInstallableOptions, member)), EQUAL_TO,
                     static_cast<tagValueEnum>(value), ConditionOptions());
}

Condition SavedSettingsConstraints::BooleanIs(tagFeatureEnum feature, bool value)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, value, ConditionOptions());
}

Condition SavedSettingsConstraints::Disable(tagFeatureEnum feature)
{
    return Condition(DisableCondition(ConstrainableFeature(feature), SET_INCLUDE, ValSet()));
}

ConstraintMkIIOptions SavedSettingsConstraints::Restriction()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) |
           ConstraintMkIIOptions(kAdministratorMessage);
}

ConstraintMkIIOptions SavedSettingsConstraints::RestrictionKeepingCapabilities()
{
    return Restriction() | KeepCapabilities();
}

ConstraintMkIIOptions SavedSettingsConstraints::DisabledWithMessage()
{
    return DisabledControls() | KeepCapabilities() | ConstraintMkIIOptions(kAdministratorMessage);
}

ConstraintMkIIOptions SavedSettingsConstraints::DisabledControls()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS);
}

ConstraintMkIIOptions SavedSettingsConstraints::DisableNothing()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_NOTHING);
}

ConstraintMkIIOptions SavedSettingsConstraints::KeepCapabilities()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
}
