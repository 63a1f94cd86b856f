// Exports the settings a filter lets through as an attribute-bytes list, the
// form in which settings are stored and cross module and process borders,
// and imports such a list back. Table entries travel by enumerator, entries
// made at run time by name, so that a run-time value is made again by name
// in the process that reads the list.
#pragma once

#include <memory>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "toolbelt/attributebyteslist.h"
#include "toolbelt/attributebytesrawlist.h"

class Attribute;
class AttributeId;
class AttributeValue;
class ListValue;
class Settings;
class SettingId;

class AttributeBytesListTranslator {
public:
    AttributeBytesListTranslator(std::unique_ptr<AttributeFilter> filter, Settings& settings);
    AttributeBytesListTranslator(const AttributeBytesListTranslator&) = delete;
    AttributeBytesListTranslator& operator=(const AttributeBytesListTranslator&) = delete;
    virtual ~AttributeBytesListTranslator();

    Settings& GetSettings() const { return m_settings; }
    const AttributeFilter& GetAttributeFilter() const { return *m_pFilter; }

    // ExceptionInappropriateAttributeId for an id the list cannot hold,
    // ExceptionUnhandledSyntax for a value kind it cannot hold (page sizes).
    AttributeBytesRawList ExportSettings() const;
    // Entries whose id or value means nothing here (a deprecated or unknown
    // feature, an unknown value, a foreign kind, a misplaced id) are left
    // out one by one; the rest is written through the settings' own writes.
    // Only E_ACTION_REPLACE is supported; other actions throw
    // ExceptionInvalidArgument.
    void ImportSettings(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                        ImportListOfValuesActionEnum action);

    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const;

private:
    void ExportAttributeList(const ListValue& list, const AttributeFilter& filter, const SettingIdentifier& parent,
                             AttributeBytesRawList& out, bool& anySpecified) const;
    void ExportAttributeInstance(const Attribute& attribute, const AttributeFilter& filter,
                                 const SettingIdentifier& parent, AttributeBytesRawList& out,
                                 bool& anySpecified) const;
    static AttributeBytes ConvertToAttributeBytes(const Attribute& attribute);
    static std::unique_ptr<AttributeBytesId> ConvertToAttributeBytesId(const AttributeId& id);

    // Reads the entries of list into destination, a detached copy of the
    // shape of the settings at parent.
    void ImportAttributeBytesList(const AttributeFilter& filter, const SettingIdentifier& parent,
                                  const AttributeBytesList& list, ListValue& destination) const;
    void ImportAttributeBytesInstance(const AttributeFilter& filter, const SettingIdentifier& parent,
                                      const AttributeBytes& entry, ListValue& destination) const;
    static std::unique_ptr<AttributeValue> ConvertToAttributeValue(const SettingIdentifier& setting,
                                                                   const AttributeBytesValue& value);
    static std::unique_ptr<AttributeId> ConvertToAttributeId(const AttributeBytesId& id,
                                                             const SettingIdentifier* parent);
    static std::unique_ptr<AttributeId> ConvertToOptionAttributeId(const SettingIdentifier& setting,
                                                                   const AttributeBytesId& id);

    std::unique_ptr<AttributeFilter> m_pFilter;
    Settings& m_settings;
};
