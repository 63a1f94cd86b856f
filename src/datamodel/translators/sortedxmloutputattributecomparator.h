// The order in which the XML translators write the members of a list: the
// job root first, features by name with each feature's capabilities before
// it, and list items by their values (keywords by text, numbers by number,
// strings and ranges in list order). Members that compare equal are
// written once.
#pragma once

class Attribute;

class SortedXmlOutputAttributeComparator {
public:
    // True when a is written before b. ExceptionInappropriateAttributeId for
    // identifiers or option values it cannot order.
    bool LessThan(const Attribute& a, const Attribute& b) const;
    bool operator()(const Attribute* a, const Attribute* b) const { return LessThan(*a, *b); }
};
