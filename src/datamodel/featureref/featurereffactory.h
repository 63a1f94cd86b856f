// Makes the typed reference that a setting of a syntax calls for.
#pragma once

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/featureref/featureref.h"

class FeatureRefFactory {
public:
    // Collections, and the syntaxes without a reference kind of their own,
    // get a list-of-features reference, whose kind check refuses the latter.
    static std::unique_ptr<FeatureRef> MakeForSyntax(const FeatureRefComponents& components,
                                                     const SettingIdentifier& setting,
                                                     AttributeValue::AttributeValueEnum syntax);
};
