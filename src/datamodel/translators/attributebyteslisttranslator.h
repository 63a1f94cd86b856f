// Exports the settings a filter lets through as an attribute-bytes list, the
// form in which settings are stored and cross module and process borders,
// and imports such a list back through the import engine. Table entries
// travel by enumerator, entries made at run time by name, so that a run-time
// value is made again by name in the process that reads the list, within the
// run-time limits of the data model's capabilities manager.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslator.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "toolbelt/attributebyteslist.h"
#include "toolbelt/attributebytesrawlist.h"

class Attribute;
class AttributeId;
class AttributeBytesIndexedList;
class AttributeValue;
class FeatureId;
class ListValue;
class Settings;
class SettingId;

class AttributeBytesListTranslator : public AttributeTranslator {
public:
    // ExceptionInvalidArgumentNullPointer without a filter.
    AttributeBytesListTranslator(std::unique_ptr<AttributeFilter> filter, Settings& settings);
    AttributeBytesListTranslator(const AttributeBytesListTranslator&) = delete;
    AttributeBytesListTranslator& operator=(const AttributeBytesListTranslator&) = delete;
    ~AttributeBytesListTranslator() override;

    Settings& GetSettings() const { return m_settings; }

    // ExceptionInappropriateAttributeId for an id the list cannot hold,
    // ExceptionUnhandledSyntax for a value kind it cannot hold (page sizes).
    AttributeBytesRawList ExportSettings() const;
    // Entries whose id or value means nothing here (a deprecated or unknown
    // feature, an unknown value, a foreign kind, an entry of the wrong kind
    // for its setting) are left out one by one. A run-time value the list
    // names is made again when the capabilities manager admits it; past its
    // limits the import fails. An import that fails raises its exception
    // and leaves the settings as they were.
    void ImportSettings(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                        ImportListOfValuesActionEnum action);

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;

private:
    static std::unique_ptr<AttributeFilter> RequireFilter(std::unique_ptr<AttributeFilter> filter);

    void ExportAttributeList(const ListValue& list, const AttributeFilter& filter, const SettingIdentifier& parent,
                             AttributeBytesRawList& out, bool& anySpecified) const;
    void ExportAttributeInstance(const Attribute& attribute, const AttributeFilter& filter,
                                 const SettingIdentifier& parent, AttributeBytesRawList& out,
                                 bool& anySpecified) const;
    static AttributeBytes ConvertToAttributeBytes(const Attribute& attribute);
    static std::unique_ptr<AttributeBytesId> ConvertToAttributeBytesId(const AttributeId& id);

    void ImportAttributeBytesList(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                  SingleSettingsImportState& state, const SettingIdentifier& setting,
                                  const AttributeBytesList& list, bool importedSpecified, bool oldParentUnspecified,
                                  bool newParentUnspecified, bool isListOfFeatures, ListValue& destination);
    void ImportAttributeBytesInstance(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                      SingleSettingsImportState& state, const SettingIdentifier& parent,
                                      const AttributeBytes& entry, bool oldParentUnspecified,
                                      bool newParentUnspecified, bool isListOfFeatures, bool oneImportedItem,
                                      std::uint64_t destinationItemCount, ListValue& destination);
    std::unique_ptr<AttributeValue> ConvertToAttributeValue(const SettingIdentifier& setting,
                                                            const AttributeBytesValue& value) const;
    static std::unique_ptr<AttributeId> ConvertToAttributeId(const AttributeBytesId& id,
                                                             const SettingIdentifier* parent);
    // An item index says only where the item stood in the list that was
    // written. One too large for a setting path is replaced by the position
    // the item takes in the destination; null when the list is too long to
    // take one more.
    std::unique_ptr<AttributeId> ItemIdWhereTheItemLands(ImportListOfValuesActionEnum action,
                                                         const ListValue& destination,
                                                         std::uint64_t destinationItemCount, bool oneImportedItem,
                                                         bool isList) const;
    std::unique_ptr<AttributeId> ConvertToOptionAttributeId(const SettingIdentifier& setting,
                                                            const AttributeBytesId& id) const;
    // The header's values held by name are admitted the same way before the
    // header is read; one that cannot be had is left out of the header.
    void AdmitHeaderValuesHeldByName(AttributeBytesIndexedList& header) const;

    Settings& m_settings;
};
