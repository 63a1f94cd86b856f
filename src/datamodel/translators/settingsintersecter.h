// Keeps in a destination list only what another list shares with it: every
// participating specified setting of the destination that the other list
// does not hold with an equal value is unspecified, except list items,
// plain lists and required settings inside a collection. Used to find what
// several edited items have in common.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslator.h"

class Attribute;
class FeaturePolicies;
class ListValue;
class Settings;

class SettingsIntersecter : public AttributeTranslator {
public:
    // destinationList is the list at start in the destination. Without a
    // filter every setting takes part; the policies may be null (then no
    // setting counts as required).
    SettingsIntersecter(std::unique_ptr<AttributeFilter> filter, const FeaturePolicies* policies,
                        Settings& destination, const SettingIdentifier& start, bool startParentUnspecified,
                        ListValue& destinationList);
    SettingsIntersecter(const SettingsIntersecter&) = delete;
    SettingsIntersecter& operator=(const SettingsIntersecter&) = delete;
    ~SettingsIntersecter() override;

    // other may be null: the destination is then intersected with nothing.
    // The settings unspecified are reported as changed.
    void IntersectSettings(const ListValue* other);

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;

protected:
    // True when any member was examined and kept although the other list
    // does not match it.
    bool IntersectAttributeList(ImportListOfValuesActionEnum action, SingleSettingsImportState& state,
                                const SettingIdentifier& setting, const ListValue* other, ListValue& destination);
    bool IntersectAttributeInstance(ImportListOfValuesActionEnum action, SingleSettingsImportState& state,
                                    const SettingIdentifier& parent, const ListValue* other,
                                    std::uint64_t otherItemCount, std::uint64_t destinationItemCount,
                                    Attribute& destinationAttribute);

private:
    const FeaturePolicies* m_pPolicies;  // not owned
    Settings& m_destination;
    SettingIdentifier m_startIdentifier;
    bool m_bStartParentUnspecified;
    ListValue* m_pDestinationList;  // not owned
};
