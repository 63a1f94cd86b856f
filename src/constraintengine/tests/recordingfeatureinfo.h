// An integer state object for the tests of the conditions that compare or
// compute settings: it compares the integer current value with a value and
// logs every rectification asked of it ("A TRUE 6", "B TRUE 4 keep",
// "A RELEASE"); unless the value is only to be kept, it writes the value
// through the host. Its answer to a rectification is the test's to choose.
#pragma once

#include <string>
#include <vector>

#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/tests/testconditions.h"
#include "datamodel/attributes/integervalue.h"

namespace enginetesting {

// "unspecified" for no value or a value that is not a specified integer.
inline std::string IntegerText(const TvkSharedPtr<AttributeValue>& value)
{
    if (!value || !value->IsSpecified() || value->GetAttributeValueType() != AttributeValue::AVTE_INTEGER) {
        return "unspecified";
    }
    return std::to_string(static_cast<const IntegerValue&>(*value).GetValue());
}

class RecordingFeatureInfo : public FeatureInfo {
public:
    RecordingFeatureInfo(std::string name, const SettingIdentifier& setting, ConstraintEngineMkII& engine,
                         std::vector<std::string>& log)
        : FeatureInfo(FIDC_INTEGER, setting, engine), m_name(std::move(name)), m_log(log)
    {
    }

    ValueConditionResultEnum EvaluateValueCondition(tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions&) override
    {
        evaluated = IntegerText(value);
        const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
        if (IntegerText(current) == "unspecified" || IntegerText(value) == "unspecified") {
            return VCR_FALSE;
        }
        const std::int32_t a = static_cast<const IntegerValue&>(*current).GetValue();
        const std::int32_t b = static_cast<const IntegerValue&>(*value).GetValue();
        bool holds = false;
        switch (comparison) {
        case EQUAL_TO:
            holds = a == b;
            break;
        case NOT_EQUAL_TO:
            holds = a != b;
            break;
        case LESS_THAN_OR_EQUAL_TO:
            holds = a <= b;
            break;
        default:
            holds = a < b;
            break;
        }
        return holds ? (fixed ? VCR_TRUE_FIXED : VCR_TRUE) : VCR_FALSE;
    }

    bool AttemptToRectifyValue(ConditionStateEnum wanted, tagComparisonEnum, const TvkSharedPtr<AttributeValue>& value,
                               const ConditionOptions&, const ConstraintMkII*, bool keepValue, bool, bool,
                               FeaturePriority&) override
    {
        m_log.push_back(m_name + " " + StateName(wanted) + (wanted == CS_RELEASE ? "" : " " + IntegerText(value)) +
                        (keepValue ? " keep" : ""));
        if (!succeeds) {
            return false;
        }
        if (!keepValue && wanted != CS_RELEASE && value) {
            GetHost().SetValue(GetSettingIdentifier(), *value, 0);
            ResetCurrentValue();
        }
        return true;
    }

    bool succeeds = true;
    bool fixed = false;
    // The value of the last comparison.
    std::string evaluated;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

}  // namespace enginetesting
