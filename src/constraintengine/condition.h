// The value through which the plug-ins and the constraint readers write
// conditions: one shared condition object, made by the constructor that
// fits the kind of value the feature is compared with. Copies share the
// condition; two handles combine with operator| into their conjunction.
#pragma once

#include "constraintengine/complexconditionoptions.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/iconditionmkii.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class ConstrainableFeature;
class RangeOfDimension;
class RangeOfInteger;
class ValSet;
class ValueId;

class Condition {
public:
    // Holds no condition.
    Condition();
    Condition(const Condition& other);
    // A handle over a clone of the condition.
    explicit Condition(const IConditionMkII& condition);

    // The first feature compared with the second.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              const ConstrainableFeature& other, const ConditionOptions& options);
    // The second feature at the job level.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              DataModelIds::tagFeatureEnum other, const ConditionOptions& options);

    // The feature compared with one value.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              DataModelIds::tagValueEnum value, const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const ValueId& value,
              const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, int value,
              const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              const RangeOfInteger& value, const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const Dimension& value,
              const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              const RangeOfDimension& value, const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const CXString& value,
              const ConditionOptions& options);
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, bool value,
              const ConditionOptions& options);
    // A literal would become a bool; pass a CXString.
    Condition(const ConstrainableFeature&, DataModelIds::tagComparisonEnum, const char*,
              const ConditionOptions&) = delete;
    Condition(const ConstrainableFeature&, DataModelIds::tagComparisonEnum, const char16_t*,
              const ConditionOptions&) = delete;

    // The feature compared with a set of option values.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const ValSet& values,
              const ConditionOptions& options);

    // The conjunction of both handles' conditions, which it shares.
    Condition(const Condition& first, const Condition& second, const ComplexConditionOptions& options);

    ~Condition();
    Condition& operator=(const Condition& other);

    // IsEqual of the two conditions. An empty handle equals only an empty
    // handle.
    bool operator==(const Condition& other) const;
    // The conjunction of both conditions; with one handle empty, the other
    // handle's condition itself.
    Condition operator|(const Condition& other) const;

    const TvkSharedPtr<IConditionMkII>& GetICondition() const { return m_pCondition; }
    void Dump() const {}

private:
    TvkSharedPtr<IConditionMkII> m_pCondition;
};
