// The vocabulary of the constraints by which the saved-settings manager
// keeps the administrator's configuration in force and hides built-in
// named settings the device cannot honour: the standing trigger, the
// installed-options triggers, the targets and the option sets.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "constraintengine/condition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "datamodel/attributes/datamodelids.h"

class IConstraintsIntegratorMkII;
class ValueId;

class SavedSettingsConstraints {
public:
    explicit SavedSettingsConstraints(IConstraintsIntegratorMkII& constraints) : m_constraints(constraints) {}

    // One constraint: while the trigger holds, the target must.
    void Add(const Condition& trigger, const Condition& target,
             const ConstraintMkIIOptions& options = ConstraintMkIIOptions());

    // ---- Triggers ----
    // "tkdv-driver-pdl" is not "unspecified", also true while the feature is
    // unsupported: it holds whenever the model has a language, so the
    // target alone decides.
    static Condition Standing();
    // The duplex unit is installed.
    static Condition DuplexUnitInstalled();
    // The module is neither "b" nor "n".
    static Condition ModuleOtherThanBOrN();

    // ---- Conditions ----
    static Condition OptionIs(DataModelIds::tagFeatureEnum feature, std::int32_t value);
    static Condition OptionIs(DataModelIds::tagFeatureEnum feature, const ValueId& value);
    static Condition OptionIsNot(DataModelIds::tagFeatureEnum feature, const ValueId& value);
    static Condition OptionIn(DataModelIds::tagFeatureEnum feature, std::initializer_list<std::int32_t> values);
    // A member of the installed-options collection has the value.
    static Condition InstalledOptionIs(DataModelIds::tagFeatureEnum member, std::int32_t value);
    static Condition BooleanIs(DataModelIds::tagFeatureEnum feature, bool value);
    static Condition Disable(DataModelIds::tagFeatureEnum feature);

    // ---- Option sets ----
    // A default restriction with the administrator's message.
    static ConstraintMkIIOptions Restriction();
    // The same, and the capabilities stay.
    static ConstraintMkIIOptions RestrictionKeepingCapabilities();
    // Disabled controls, capabilities kept, with the message.
    static ConstraintMkIIOptions DisabledWithMessage();
    static ConstraintMkIIOptions DisabledControls();
    static ConstraintMkIIOptions DisableNothing();
    static ConstraintMkIIOptions KeepCapabilities();

    // The administrator's message: why a configured setting is locked.
    static constexpr unsigned int kAdministratorMessage = 4128;

private:
    IConstraintsIntegratorMkII& m_constraints;
};
