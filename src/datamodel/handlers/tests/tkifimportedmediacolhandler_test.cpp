// The imported media collection handler on a device-like model: between the
// pre- and post-import events, a specified "media" makes its collection use
// the medium by name and leaves its "media-col" unspecified; outside that
// window "media" changes nothing. The handler is the model's only rule
// handler here, so that the media-name rules, which also act on a chosen
// medium, do not mix in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/handlers/tkifimportedmediacolhandler.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"

namespace tkifimportedmediacolhandler_test {

using namespace DataModelIds;
using namespace DataModelValues;
using namespace valuetesting;

constexpr auto kMedia = static_cast<tagFeatureEnum>(162);
constexpr auto kSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kUseByName = static_cast<tagFeatureEnum>(572);
constexpr auto kCoverFront = static_cast<tagFeatureEnum>(197);

struct ImportModel {
    ImportModel()
        : device([](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              const std::vector<FeatureId> members{FeatureId(kMedia), FeatureId(FEATURE_ENUM_MEDIA_COL),
                                                   FeatureId(kUseByName)};
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kCoverFront)}, true);
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), members, true);
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kCoverFront), members, true);
              for (const SettingIdentifier& collection : {SettingIdentifier(), SettingIdentifier(kCoverFront)}) {
                  caps.AddListOfFeaturesSupportedCapability(
                      SettingIdentifier(collection).PushFeature(FEATURE_ENUM_MEDIA_COL), {FeatureId(kSizeOption)},
                      true);
                  // "media" takes the values of "input-tray".
                  caps.AddOptionsCapability(SettingIdentifier(collection).PushFeature(kMedia),
                                            Values({VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_TRAY_2}), false);
                  caps.AddOptionsCapability(
                      SettingIdentifier(collection).PushFeature(FEATURE_ENUM_MEDIA_COL).PushFeature(kSizeOption),
                      Values({VAL_ISO_A4, VAL_NA_LETTER}), false);
              }
          }),
          model(std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), nullptr, false, false))
    {
        std::vector<DataSource*> sources{&device, &handler};
        model->PopulateFromSourceData(sources, false);
        Settings& job = model->GetCurrentSettingsRef();
        for (const SettingIdentifier& collection : {SettingIdentifier(), SettingIdentifier(kCoverFront)}) {
            job.SetOptionValue(SettingIdentifier(collection).PushFeature(FEATURE_ENUM_MEDIA_COL).PushFeature(kSizeOption),
                               Value(VAL_NA_LETTER));
            job.SetBooleanValue(SettingIdentifier(collection).PushFeature(kUseByName), false);
        }
        model->NotifyObservers();
    }
    void Event(EventEnum kind) { model->ProcessEvent(EventNotification(EventId(kind))); }
    void SetMedia(const SettingIdentifier& collection, bool specified = true)
    {
        model->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(collection).PushFeature(kMedia),
                                                      Value(VAL_INPUT_TRAY_TRAY_2), specified);
        model->NotifyObservers();
    }
    bool UsesName(const SettingIdentifier& collection)
    {
        bool value = false;
        model->GetCurrentSettingsRef().GetBooleanValue(SettingIdentifier(collection).PushFeature(kUseByName), value);
        return value;
    }
    bool MediaColSpecified(const SettingIdentifier& collection)
    {
        return model->GetCurrentSettingsRef().IsSettingSpecified(
            SettingIdentifier(collection).PushFeature(FEATURE_ENUM_MEDIA_COL));
    }

    devicelikemodel::DeviceLikeSource device;
    TkifImportedMediaColHandler handler;
    std::unique_ptr<DataModelManager> model;
};

TEST(TkifImportedMediaColHandler, ImportedMediaIsUsedByNameOnlyDuringTheImport)
{
    const SettingIdentifier job;
    const SettingIdentifier cover(kCoverFront);
    const struct {
        const char* name;
        std::vector<EventEnum> before;  // events sent before the change
        SettingIdentifier collection;
        bool specified;
        bool usesName;
    } cases[] = {
        {"before any import", {}, cover, true, false},
        {"cover during the import", {EVENT_PRE_IMPORT_TKIF}, cover, true, true},
        {"job during the import", {EVENT_PRE_IMPORT_TKIF}, job, true, true},
        {"unspecified media", {EVENT_PRE_IMPORT_TKIF}, cover, false, false},
        {"after the import", {EVENT_PRE_IMPORT_TKIF, EVENT_POST_IMPORT_TKIF}, cover, true, false},
        {"a second import",
         {EVENT_PRE_IMPORT_TKIF, EVENT_POST_IMPORT_TKIF, EVENT_PRE_IMPORT_TKIF},
         cover,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportModel import;
        for (const EventEnum event : c.before) {
            import.Event(event);
        }
        import.SetMedia(c.collection, c.specified);
        EXPECT_EQ(import.UsesName(c.collection), c.usesName);
        EXPECT_EQ(import.MediaColSpecified(c.collection), !c.usesName);
        // The other collection is left alone.
        const SettingIdentifier& other = c.collection == cover ? job : cover;
        EXPECT_FALSE(import.UsesName(other));
        EXPECT_TRUE(import.MediaColSpecified(other));
    }
}

}  // namespace tkifimportedmediacolhandler_test
