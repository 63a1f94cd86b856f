// An option setting over the test host, for the tests of the option state
// object and of the conditions on option settings: "sides" offering a, b
// and c and holding a, with restrictions whose triggers have the priority a
// test chooses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/optionvalue.h"

namespace optionsettingtesting {

using namespace enginetesting;
using Options = ConstraintMkIIOptions;

inline const auto kSides = static_cast<tagFeatureEnum>(46);
inline const auto kA = static_cast<tagValueEnum>(5420);
inline const auto kB = static_cast<tagValueEnum>(5421);
inline const auto kC = static_cast<tagValueEnum>(5422);
inline const auto kUnspecified = VALUE_ENUM_UNSPECIFIED;
inline const SettingIdentifier kPath(kSides);

inline TvkSharedPtr<AttributeValue> Option(tagValueEnum value)
{
    return OptionBaseFeatureInfo::MakeOptionValue(ValueId(value));
}

// The option setting "sides" offering a, b and c, holding a.
struct OptionSetting {
    explicit OptionSetting(bool required = true, std::vector<ValueId> supported = {ValueId(kA), ValueId(kB), ValueId(kC)})
    {
        fixture.host->supportedValues[kPath] = std::move(supported);
        if (required) {
            fixture.host->required.insert(kPath);
        }
        fixture.host->values[kPath] = std::make_shared<OptionValue>(ValueId(kA));
        shared = fixture.host->GetFeatureInfo(kPath, true);
        info = dynamic_cast<OptionFeatureInfo*>(shared.get());
    }

    // A restriction from a trigger of the given priority onto the setting.
    ConstraintMkII& Constraint(const FeaturePriority& triggerPriority, const Options& options)
    {
        auto trigger = MakeScript("trigger");
        trigger->priority = triggerPriority;
        trigger->naturalPriority = triggerPriority;
        auto target = MakeScript("target");
        target->represented = {{shared}};
        constraints.push_back(std::make_unique<ConstraintMkII>(&fixture.engine, ScriptedCondition(trigger),
                                                               ScriptedCondition(target), options, CXString(),
                                                               CXString(), CXString(),
                                                               std::vector<TvkSharedPtr<FeatureInfo>>{shared}));
        return *constraints.back();
    }
    // A restriction that keeps the setting away from the value.
    ConstraintMkII& Block(tagValueEnum value, const FeaturePriority& triggerPriority, Options options = Options())
    {
        ConstraintMkII& constraint = Constraint(triggerPriority, options);
        FeaturePriority blocking;
        TvkSharedPtr<ValSet> values = MakeTvkShared<ValSet>(value);
        info->RectifyValue(CS_TRUE, NOT_EQUAL_TO, values, ConditionOptions(), &constraint, true, false, false,
                           blocking);
        return constraint;
    }
    bool Rectify(ConditionStateEnum state, tagComparisonEnum comparison, const ValSet& set, bool force,
                 FeaturePriority& blocking, const ConditionOptions& options = ConditionOptions())
    {
        ConstraintMkII& constraint = Constraint({1, 3, 5, 50}, Options());
        TvkSharedPtr<ValSet> values = MakeTvkShared<ValSet>(set);
        return info->RectifyValue(state, comparison, values, options, &constraint, false, force, false, blocking);
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& line : fixture.host->log) {
            if (line.rfind("set ", 0) == 0) {
                writes.push_back(line);
            }
        }
        return writes;
    }

    EngineWithTestHost fixture;
    TvkSharedPtr<FeatureInfo> shared;
    OptionFeatureInfo* info = nullptr;
    std::vector<std::unique_ptr<ConstraintMkII>> constraints;
};

}  // namespace optionsettingtesting
