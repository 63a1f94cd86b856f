// viewkit's display names of data-model values for the pages: an input
// tray is named by the product's own text for it, else by the value's
// display text in the data model's dictionary, else by its keyword.
#pragma once

#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"

class FeatureServices;
class ProductData;
class ProductStringLoader;

class UIDataDrivenStringGenerator {
public:
    // The names come from the product's strings and the dictionary; the
    // services and the product are not asked.
    UIDataDrivenStringGenerator(FeatureServices&, ProductStringLoader& strings, ProductData&) : m_strings(strings) {}

    // With productNamesOnly, empty when the product has no text for it.
    CXString GetInputTrayDisplayString(const ValueId& tray, bool productNamesOnly) const;

private:
    ProductStringLoader& m_strings;
};
