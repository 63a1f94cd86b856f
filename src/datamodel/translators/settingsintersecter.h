// Keeps in a destination list only what another list shares with it: every
// participating specified setting of the destination that the other list
// does not hold with an equal value is unspecified, except list items,
// plain lists and required settings inside a collection. Used to find what
// several edited items have in common.
#pragma once

#include <memory>

#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"

class Attribute;
class AttributeValue;
class FeaturePolicies;
class ListValue;
class Settings;

class SettingsIntersecter {
public:
    // destinationValue is the list value at destinationPath
    // (ExceptionAttributeValueTypeMismatch when it is not a list). Without a
    // filter every setting takes part; the policies may be null.
    SettingsIntersecter(std::unique_ptr<AttributeFilter> filter, const FeaturePolicies* policies,
                        Settings& destination, const SettingIdentifier& destinationPath,
                        AttributeValue& destinationValue);
    SettingsIntersecter(const SettingsIntersecter&) = delete;
    SettingsIntersecter& operator=(const SettingsIntersecter&) = delete;
    virtual ~SettingsIntersecter();

    // other: a list value, or null to intersect with nothing. The settings
    // unspecified are reported as changed.
    void IntersectSettings(const AttributeValue* other);

protected:
    // True when any member was kept although the other list does not match it.
    virtual bool IntersectAttributeList(const SettingIdentifier& path, const ListValue* other,
                                        ListValue& destination);
    virtual bool IntersectAttributeInstance(const SettingIdentifier& parent, const ListValue* other,
                                            Attribute& destination);

private:
    // Whether a member that does not match stays as it is.
    bool IsKept(const SettingIdentifier& path, const Attribute& destination) const;

    std::unique_ptr<AttributeFilter> m_pFilter;
    const FeaturePolicies* m_pPolicies;  // not owned
    Settings& m_destination;
    SettingIdentifier m_startIdentifier;
    ListValue* m_pDestinationList;  // not owned
    SetOfSettingIds m_unspecified;
};
