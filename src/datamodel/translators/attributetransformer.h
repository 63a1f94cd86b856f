// Reports what an import or a transformation of settings changed: the change
// sets an operation collected become setting-change notifications of the
// destination tree, in a fixed order (value changed, parents specified or
// created, supported, required and user-definable changed), followed by the
// upgrade notification of settings imported from data that may be old.
#pragma once

#include "datamodel/datamodeldll/ifeatureslistlistener.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class ImportState;
class ListValue;
class Settings;
class SettingsContext;
class SingleSettingsImportState;

class AttributeTransformer {
public:
    AttributeTransformer(const AttributeTransformer&) = delete;
    AttributeTransformer& operator=(const AttributeTransformer&) = delete;
    virtual ~AttributeTransformer();

    // Applies the imported time-zone offset, then reports every change the
    // import recorded. Nothing for a state of another kind.
    virtual void ReportImportChanges(ImportState& state);

protected:
    AttributeTransformer() = default;

    static ListValue& GetListOfAttributesFromSettings(Settings& settings);
    static const ListValue& GetListOfAttributesFromSettings(const Settings& settings);

    // Whether list, at setting, is a list of features whose changes the
    // destination's list-of-features notifier hears of. The first time in an
    // import, the features the list holds now are kept for the report.
    bool PrepareToImportListOfFeatures(const SettingsContext& context, SingleSettingsImportState& state,
                                       const SettingIdentifier& setting, const ListValue& list) const;
    // The features collected while the list at setting was imported join the
    // import's record and the destination's feature list cache.
    void DoPostProcessingForImportOfListOfFeatures(SingleSettingsImportState& state,
                                                   const SettingIdentifier& setting);
    void AssignTimeZoneOffsetToImportedDateTimeAttributes(SingleSettingsImportState& state);
    // Value changes, then parents specified or created, when notifications
    // are enabled.
    void ReportSettingsAffectedByOperation(Settings& settings, SetOfSettingIds& valueChanged,
                                           SetOfSettingIds& parentsSpecified);
    void ReportAllSettingsAffectedByImportOperation(Settings& settings, FeatureChangeMap& changes);
    // Withdraws the pending reports of settings that no longer exist.
    void RevokeNotificationsForDeletedSettings(Settings& settings, SetOfSettingIds& deleted);

private:
    void ReportSpecificChangeType(Settings& settings, DataModelIds::FeatureChangeEnum kind,
                                  FeatureChangeMap& changes);
};
