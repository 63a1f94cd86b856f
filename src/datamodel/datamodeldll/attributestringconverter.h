// Turns the attribute paths that constraint files and the plug-ins' controls
// name as text ("media-col/media-type", "finishings/2") into setting
// identifiers, and tells the user interface's pseudo-attributes (names
// ending in ".helper" or ".alias") from real ones. Stateless: make one on
// the stack per conversion.
#pragma once

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"

class AttributeStringConverter {
public:
    AttributeStringConverter() = default;

    // Segments joined by "/": a feature name (exact, from the calling
    // thread's feature dictionary) appends that feature; a segment that is
    // no feature name but a decimal number sets the item of the last
    // feature appended (dropped when there is none yet). False, with result
    // emptied, for any other segment, including an empty one and a number
    // too large for an item index.
    bool CreateFeatureIdWithContextFromAttributeString(const CXString& path, SettingIdentifier& result) const;
    // The text after the last "." (not the first character) is "helper" or "alias".
    bool IsHelperAttribute(const CXString& name) const;
    // No alias is known, so a name is its own expansion.
    CXString ExpandAliases(const CXString& name) const;
};
