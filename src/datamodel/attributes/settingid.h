// The abstract base of the identifiers that name a setting of the settings
// tree (features and capabilities): what they read from their dictionary
// entry.
#pragma once

#include <memory>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/translators/cpsssyntax.h"

class NestedAttributeId;

class SettingId : public AttributeId {
public:
    void Dump(bool) const override {}

    virtual DataModelIds::tagFeatureEnum GetFeatureEnum() const = 0;
    // The attribute id of the setting's nested id.
    virtual const AttributeId& GetAttributeId() const = 0;
    // The syntax of the value; of one item for a list-of-values setting.
    virtual AttributeValue::AttributeValueEnum GetSyntax() const = 0;
    virtual const NestedAttributeId& GetNestedAttributeId() const = 0;
    virtual const CXString& GetUniqueName() const = 0;
    // The syntax of the setting as a whole: AVTE_LISTOFVALUES for a list.
    virtual AttributeValue::AttributeValueEnum GetUniqueSyntax() const = 0;
    virtual DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlagEnum() const = 0;
    virtual CpssSyntax GetCpssSyntax() const = 0;
    virtual std::unique_ptr<SettingId> CloneSettingId() const = 0;

    bool IsValidSyntax(AttributeValue::AttributeValueEnum syntax) const { return syntax == GetSyntax(); }
    // A list whose items are collections.
    bool IsListOfValuesOfListOfAttributes() const
    {
        return GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
               GetSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES;
    }

protected:
    explicit SettingId(AttributeIdEnum kind) : AttributeId(kind) {}
    SettingId(SettingId&& other) noexcept : AttributeId(std::move(other)) {}
};
