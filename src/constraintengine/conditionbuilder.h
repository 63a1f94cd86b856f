// Turns what one "if" or "then" body of a constraint file says into one
// condition of the engine. The readers fill the members while they read the
// body; the builder then decides which condition class is made, resolves
// the test into a comparison and applies the body's ui states to the
// relationship's options. One builder serves one body.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/xmlconstraintservices.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/rangeofdimension.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class ConstrainableFeature;
class IConditionMkII;

class ConditionBuilder {
public:
    // "none": the body holds no value of a syntax the builder builds from.
    static constexpr std::int32_t kNoValueSyntax = 433;
    // A tray type that asks for no tray-type condition.
    static constexpr std::int32_t kNoTrayType = -1;

    ConditionBuilder(const XmlConstraintServices& services, CXString relationshipId);

    // A range of lengths (hundredths of a millimetre) when the tested
    // feature holds lengths, else of integers.
    void SetRange(std::int32_t lower, std::int32_t upper);
    // The test's comparison; "absent-or-equal-to" and
    // "present-and-not-equal-to" first add "unspecified" to keyword values
    // or set the treatment of unspecified.
    DataModelIds::tagComparisonEnum GetComparison();
    // The ordinary condition; an empty handle when the body builds none.
    // Media-size conditions need their handler: without it the body builds
    // none. Tray-type bodies build none.
    Condition CreateCondition();
    // The disable condition of the tested feature (a "ui-state-restriction" target).
    TvkSharedPtr<IConditionMkII> CreateDisableCondition();
    // Merges the disable behaviour of each ui state, in order.
    void ApplyUiStateRestrictions(ConstraintMkIIOptions& options) const;
    // Whether the last build wanted a media-size or tray condition that no
    // handler could serve, and why.
    bool LacksConditionHandler() const { return m_lackingHandlerReason != nullptr; }
    const char* GetLackingHandlerReason() const { return m_lackingHandlerReason; }
    static const char* const kLacksMediaSizeHandlers;
    static const char* const kLacksTrayHandler;

    XmlConstraintServices m_services;
    FeatureId m_feature;
    std::vector<SettingIdentifier> m_contexts;
    CXString m_test;
    std::vector<CXString> m_uiStates;
    std::int32_t m_valueSyntax = kNoValueSyntax;
    std::vector<std::int32_t> m_values;
    std::int32_t m_integerValue = 0;
    bool m_booleanValue = true;
    Dimension m_lengthValue;
    RangeOfInteger m_integerRange;
    RangeOfDimension m_lengthRange{Dimension(0, 5), Dimension(0, 5)};
    CXString m_textValue;
    FeatureId m_secondFeature;
    std::vector<SettingIdentifier> m_secondContexts;
    std::vector<std::int32_t> m_pageSizeTypes;
    std::int32_t m_mediaSizeRange[4] = {0, 0, 0, 0};
    std::int32_t m_trayType = kNoTrayType;
    ConditionOptions m_options;
    CXString m_relationshipId;

private:
    ConstrainableFeature MakeConstrainableFeature(const FeatureId& feature,
                                                  const std::vector<SettingIdentifier>& contexts) const;
    Condition CreateKeywordCondition(const ConstrainableFeature& feature);
    Condition CreateSpecialCondition(const ConstrainableFeature& feature);
    Condition LackHandler(const char* reason);
    bool IsSetOfFeature() const;

    const char* m_lackingHandlerReason = nullptr;
};
