// Copies the settings a filter lets through from a source list (or a whole
// source settings tree) into a destination settings tree, or into one list
// of it. Plain values go through the destination's own writes, so they are
// checked, backed up in the open transaction and reported as any write is;
// nested lists are found or made in the destination and filled in turn.
#pragma once

#include <memory>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"

class Attribute;
class AttributeValue;
class ListValue;
class Settings;

class SettingsImporter {
public:
    // Into the whole destination tree. Without a filter every setting and
    // every value takes part.
    SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination);
    // Into the list value at start (ExceptionAttributeValueTypeMismatch
    // when it is not a list); startParentUnspecified tells whether a list
    // above it is unspecified.
    SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination, const SettingIdentifier& start,
                     bool startParentUnspecified, AttributeValue& startValue);
    SettingsImporter(const SettingsImporter&) = delete;
    SettingsImporter& operator=(const SettingsImporter&) = delete;
    virtual ~SettingsImporter();

    // Every filtered setting of the source tree.
    void ImportSettings(const Settings& source);
    // The filtered members of the source list value. With specifiedOnly an
    // unspecified value neither replaces an existing one nor makes a node.
    void ImportSettings(const AttributeValue& source, bool specifiedOnly);

    const AttributeFilter* GetAttributeFilter() const { return m_pFilter.get(); }

protected:
    // The members of source into destination, the list at path; true when
    // the destination list's own specified state changed.
    virtual bool ImportAttributeList(const SettingIdentifier& path, const ListValue& source, ListValue& destination,
                                     bool parentUnspecified, bool specifiedOnly);
    virtual void ImportAttributeInstance(const SettingIdentifier& parent, const Attribute& source,
                                         ListValue& destination, bool parentUnspecified, bool specifiedOnly);

    bool CarriesValue(const AttributeValue& value) const;
    bool TakesPart(const SettingIdentifier& setting, bool isList) const;

private:
    std::unique_ptr<AttributeFilter> m_pFilter;
    Settings& m_destination;
    SettingIdentifier m_startIdentifier;
    bool m_bStartParentUnspecified;
    ListValue* m_pStartList;  // not owned
};
