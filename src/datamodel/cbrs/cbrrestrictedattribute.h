// What a context-based restriction forbids: per feature the forbidden
// values (restricted) or the only allowed ones (all-but), with the value the
// engine should prefer instead; and the collection of them that one
// restriction holds, read from its "restricted" capabilities.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "constraintengine/condition.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class DataModelObserverInterfaces;
class Settings;
class SourceDataIntegratorInterfaces;

// The value of the name under the feature; a name the dictionary does not
// know is made through the integrator's capabilities, or is "unspecified"
// without an integrator.
ValueId GetCbrValue(SourceDataIntegratorInterfaces* integrator, DataModelIds::tagFeatureEnum feature,
                    const char* name);

class CbrRestrictedAttribute {
public:
    // An all-but attribute gets "unspecified" among its allowed values.
    CbrRestrictedAttribute(const FeatureId& feature, const TvkSharedPtr<std::vector<ValueId>>& values,
                           std::unique_ptr<AttributeValue> preferredValue, bool restricted);

    const FeatureId& GetFeature() const { return m_feature; }
    const std::vector<ValueId>& GetValues() const { return *m_pValues; }
    const AttributeValue* GetPreferredValue() const { return m_pPreferredValue.get(); }
    bool IsRestricted() const { return m_bRestricted; }

    // The condition of this attribute in the pass, and whether a further
    // pass is needed for it (done false). Events for sides, proof print and
    // color go through the observer interfaces.
    Condition BuildCondition(int pass, DataModelIds::tagComparisonEnum comparison,
                             DataModelObserverInterfaces& observers, SourceDataIntegratorInterfaces* integrator,
                             bool& done) const;

    bool IsEqual(const CbrRestrictedAttribute& other) const;
    bool LessThan(const CbrRestrictedAttribute& other) const;

private:
    FeatureId m_feature;
    TvkSharedPtr<std::vector<ValueId>> m_pValues;
    std::unique_ptr<AttributeValue> m_pPreferredValue;
    bool m_bRestricted;
};

class CbrRestrictedAttributes {
public:
    using Attributes = std::vector<TvkSharedPtr<CbrRestrictedAttribute>>;

    explicit CbrRestrictedAttributes(SourceDataIntegratorInterfaces* integrator) : m_pIntegrator(integrator) {}

    // The restricted part of one restriction item; false when the item has
    // nothing restricted or uses "restricted-all-but".
    bool ReadFromSettings(const SettingIdentifier& item, const Settings& settings);
    // Appends one attribute; the preferred value comes from the item's plain
    // settings of that feature, taken out of them.
    void AddAttribute(bool restricted, const FeatureId& feature, const std::vector<ValueId>& values);

    const Attributes& GetAttributes() const { return m_attributes; }
    void SetAttributes(Attributes attributes) { m_attributes = std::move(attributes); }
    // The same attributes, whatever their order.
    bool IsEqual(const CbrRestrictedAttributes& other) const;

private:
    bool AddFromContextSet(bool restricted, std::vector<SettingIdentifier> set);
    bool AddWholeFeatures(bool restricted, const std::vector<FeatureId>& features, bool withJobTypes);

    SourceDataIntegratorInterfaces* m_pIntegrator;  // not owned; may be null
    const Settings* m_pSettings = nullptr;          // while reading
    std::vector<SettingIdentifier> m_preferred;     // while reading
    Attributes m_attributes;
};
