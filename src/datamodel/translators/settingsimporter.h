// Copies the settings a filter lets through from a source settings tree (or
// one list of it) into a destination settings tree, or into one list of it,
// with the import engine's preparation, merge and reporting rules: the
// destination's participating settings are prepared as for any import, the
// source then specifies again what it holds, lists of values are replaced,
// and the changes are reported once at the end.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslator.h"

class Attribute;
class ListValue;
class Settings;

class SettingsImporter : public AttributeTranslator {
public:
    // Into the whole destination tree. Without a filter every setting and
    // every value takes part.
    SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination);
    // Into startList, the list at start in the destination;
    // startParentUnspecified tells whether a list above it is unspecified.
    SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination, const SettingIdentifier& start,
                     bool startParentUnspecified, ListValue& startList);
    SettingsImporter(const SettingsImporter&) = delete;
    SettingsImporter& operator=(const SettingsImporter&) = delete;
    ~SettingsImporter() override;

    // Every filtered setting of the source tree; nothing for the destination
    // itself.
    void ImportSettings(const Settings& source);
    // The filtered members of the source list. destinationPrepared: the
    // caller has prepared the destination, so neither it nor the managed
    // parents already there are prepared again. Nothing when the source is
    // the destination's own start list.
    void ImportSettings(const ListValue& sourceList, bool destinationPrepared);

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;

protected:
    void ImportAttributeList(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                             bool destinationPrepared, SingleSettingsImportState& state,
                             const SettingIdentifier& setting, const ListValue& sourceList, bool oldParentUnspecified,
                             bool newParentUnspecified, bool isListOfFeatures, ListValue& destination);
    void ImportAttributeInstance(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                 bool destinationPrepared, SingleSettingsImportState& state,
                                 const SettingIdentifier& parent, const Attribute& sourceAttribute,
                                 bool oldParentUnspecified, bool newParentUnspecified, bool isListOfFeatures,
                                 std::uint64_t sourceItemCount, std::uint64_t destinationItemCount,
                                 ListValue& destination);

private:
    Settings& m_destination;
    SettingIdentifier m_startIdentifier;
    bool m_bStartParentUnspecified;
    ListValue* m_pStartList;  // not owned
};
