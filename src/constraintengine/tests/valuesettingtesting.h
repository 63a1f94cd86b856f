// A value setting over the test host, for the tests of the value state
// objects: the state object of one setting, constraints onto it whose
// triggers have the priority a test chooses, restrictions recorded as the
// constraints would record them, and the writes the state object made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"
#include "constraintengine/valuebasefeatureinfo.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/stringvalue.h"

namespace valuesettingtesting {

using namespace enginetesting;
using Options = ConstraintMkIIOptions;
using Log = std::vector<std::string>;

// Settings of the feature table, one per kind.
inline const SettingIdentifier kCopies(static_cast<tagFeatureEnum>(43));       // "copies", integer
inline const SettingIdentifier kLength(static_cast<tagFeatureEnum>(759));      // a length
inline const SettingIdentifier kBoolean(static_cast<tagFeatureEnum>(247));     // a boolean
inline const SettingIdentifier kText(static_cast<tagFeatureEnum>(876));        // a text
inline const SettingIdentifier kBytes(static_cast<tagFeatureEnum>(346));       // a byte string
inline const SettingIdentifier kDateTime(static_cast<tagFeatureEnum>(885));    // a date-time
inline const SettingIdentifier kFinishings(static_cast<tagFeatureEnum>(144));  // a list of options
inline const SettingIdentifier kCollection(static_cast<tagFeatureEnum>(210));  // a collection

inline TvkSharedPtr<AttributeValue> Integer(std::int32_t value)
{
    return TvkSharedPtr<AttributeValue>(new IntegerValue(value));
}
inline TvkSharedPtr<AttributeValue> IntegerRange(std::int32_t low, std::int32_t high)
{
    return TvkSharedPtr<AttributeValue>(new RangeOfIntegerValue(low, high));
}
inline Dimension Millimetres(double length)
{
    return Dimension(length, DU_MILLIMETRES);
}
inline TvkSharedPtr<AttributeValue> Length(double millimetres)
{
    return TvkSharedPtr<AttributeValue>(new DimensionValue(Millimetres(millimetres)));
}
inline TvkSharedPtr<AttributeValue> LengthRange(double low, double high)
{
    return TvkSharedPtr<AttributeValue>(new RangeOfDimensionValue(Millimetres(low), Millimetres(high)));
}
inline TvkSharedPtr<AttributeValue> Boolean(bool value)
{
    return TvkSharedPtr<AttributeValue>(new BooleanValue(value));
}
inline TvkSharedPtr<AttributeValue> Text(const char* text)
{
    return TvkSharedPtr<AttributeValue>(new StringValue(CXString(text)));
}
inline TvkSharedPtr<AttributeValue> Option(int value)
{
    return OptionBaseFeatureInfo::MakeOptionValue(ValueId(static_cast<tagValueEnum>(value)));
}
inline TvkSharedPtr<AttributeValue> Unspecified()
{
    return ValueBaseFeatureInfo::MakeUnspecifiedOption();
}
// How the test host logs a write of the value.
inline std::string Written(const SettingIdentifier& setting, const TvkSharedPtr<AttributeValue>& value)
{
    return "set " + Render(setting) + " " + value->GetDumpDisplayString(false).ToUtf8();
}

struct ValueSetting {
    // The setting's state object, holding the value when one is given.
    explicit ValueSetting(const SettingIdentifier& setting, const TvkSharedPtr<AttributeValue>& current = {},
                          bool required = false)
        : path(setting)
    {
        if (current) {
            fixture.host->values[path] = std::shared_ptr<AttributeValue>(current->Clone().release());
        }
        if (required) {
            fixture.host->required.insert(path);
        }
        shared = fixture.host->GetFeatureInfo(path, true);
        info = dynamic_cast<ValueBaseFeatureInfo*>(shared.get());
    }

    // The constraint passes of a cycle have begun: previous values are
    // kept from now on.
    void BeginPasses() { fixture.host->ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS); }

    // A constraint from a trigger of the given priority onto the setting.
    ConstraintMkII& Constraint(const FeaturePriority& triggerPriority, const Options& options = Options())
    {
        auto trigger = MakeScript("trigger");
        trigger->priority = triggerPriority;
        trigger->naturalPriority = triggerPriority;
        trigger->state = CS_TRUE;
        auto target = MakeScript("target");
        target->represented = {{shared}};
        constraints.push_back(std::make_unique<ConstraintMkII>(
            &fixture.engine, ScriptedCondition(trigger), ScriptedCondition(target), options, CXString(), CXString(),
            CXString(), std::vector<TvkSharedPtr<FeatureInfo>>{shared}));
        return *constraints.back();
    }
    // A constraint that keeps the setting to value <comparison> the given
    // value: recorded only, nothing written.
    ConstraintMkII& Restrict(tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                             const FeaturePriority& triggerPriority, const Options& options = Options())
    {
        ConstraintMkII& constraint = Constraint(triggerPriority, options);
        FeaturePriority blocking;
        shared->AttemptToRectifyValue(CS_TRUE, comparison, value, ConditionOptions(), &constraint, true, false, false,
                                      blocking);
        return constraint;
    }
    // A rectification by a new constraint of the given options, from a
    // trigger of priority {1, 3, 5, 50}.
    bool Rectify(ConditionStateEnum state, tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                 bool force, FeaturePriority& blocking, const ConditionOptions& options = ConditionOptions(),
                 const Options& constraintOptions = Options())
    {
        ConstraintMkII& constraint = Constraint({1, 3, 5, 50}, constraintOptions);
        return shared->AttemptToRectifyValue(state, comparison, value, options, &constraint, false, force, false,
                                             blocking);
    }
    // The log lines that start so.
    Log Lines(const std::string& start) const
    {
        Log lines;
        for (const std::string& line : fixture.host->log) {
            if (line.rfind(start, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    Log Writes() const { return Lines("set "); }
    void ClearLog() { fixture.host->log.clear(); }

    EngineWithTestHost fixture;
    SettingIdentifier path;
    TvkSharedPtr<FeatureInfo> shared;
    ValueBaseFeatureInfo* info = nullptr;
    std::vector<std::unique_ptr<ConstraintMkII>> constraints;
};

}  // namespace valuesettingtesting
