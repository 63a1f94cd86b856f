// What one import into one settings tree collects while it runs: its copy of
// the translator's filter, where in the destination it starts, and the
// settings it changed, by the kind of change they are reported as. Made at
// the start of an import and destroyed before the import returns; while it
// lives, the destination's supported-feature notification manager (if the
// import needs it) is registered, on every way out of the import too.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "datamodel/translators/attributefilter.h"

class AttributeTranslator;
class ListValue;
class Settings;

class ImportState {
public:
    ImportState(const ImportState&) = delete;
    ImportState& operator=(const ImportState&) = delete;
    virtual ~ImportState();
    virtual void Dump() const = 0;

protected:
    ImportState() = default;
};

class SingleSettingsImportState : public ImportState {
public:
    // Starts at the destination's root list. translator may be null; when
    // given, it prepares the destination's notification manager for the
    // import now and clears up after it when the state goes.
    SingleSettingsImportState(AttributeTranslator* translator, std::unique_ptr<AttributeFilter> filter,
                              Settings& settings, ListValue& rootList, ListValue& startList);
    // Starts at the list at start; startParentUnspecified tells whether a
    // list above it is unspecified.
    SingleSettingsImportState(AttributeTranslator* translator, std::unique_ptr<AttributeFilter> filter,
                              Settings& settings, ListValue& rootList, const SettingIdentifier& start,
                              bool startParentUnspecified, ListValue& startList);
    ~SingleSettingsImportState() override;
    void Dump() const override {}

    const AttributeFilter& GetFilter() const { return *m_pFilter; }
    Settings& GetSettings() const { return m_settings; }
    ListValue& GetRootList() const { return m_rootList; }
    const SettingIdentifier& GetStartIdentifier() const { return m_startIdentifier; }
    bool IsStartParentUnspecified() const { return m_bStartParentUnspecified; }
    ListValue& GetStartList() const { return m_startList; }

    // Reported as FEAT_CHANGE_VALUE_CHANGED.
    SetOfSettingIds m_valueChanged;
    // Imported from data that may be old, for the upgrade services.
    SetOfSettingIds m_imported;
    // Lists that became specified or were created.
    SetOfSettingIds m_parentsSpecified;
    SetOfSettingIds m_supportedChanged;
    SetOfSettingIds m_requiredChanged;
    SetOfSettingIds m_userDefinableChanged;
    // Leaves the preparation unspecified; one leaves again when the data
    // sets it.
    SetOfSettingIds m_unspecifiedByPreparation;
    // Specified managed-parent lists of the destination, unspecified after
    // the import unless the data contained them.
    std::map<SettingIdentifier, ListValue*> m_parentsToUnspecifyIfNotFound;
    // Per list of features: its features before the import, and those the
    // import brought into it.
    SettingIdCache m_originalFeatureLists;
    SettingIdCache m_newFeatures;
    // The members of the list of features being imported.
    SetOfSharedFeatureIds m_collectedFeatures;
    // Where the imported "time-zone-offset" and date-time values are; they
    // are found again when the offset is applied, so nothing dangles.
    bool m_bHasTimeZone = false;
    std::vector<SettingIdentifier> m_dateTimes;

private:
    std::unique_ptr<AttributeFilter> m_pFilter;
    AttributeTranslator* m_pTranslator;  // not owned
    Settings& m_settings;
    ListValue& m_rootList;
    SettingIdentifier m_startIdentifier;
    bool m_bStartParentUnspecified;
    ListValue& m_startList;
};
