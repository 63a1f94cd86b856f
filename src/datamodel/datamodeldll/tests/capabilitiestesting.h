// A data model with a capabilities manager for the capabilities tests: the
// model counts NotifyObservers and knows the supported contexts the test
// gives it; an observer of the capabilities store records the changes it
// hears of, bundle by bundle.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "settingidtesting.h"

namespace capabilitiestesting {

using namespace settingidtesting;
using namespace DataModelIds;

// Features of the generated table used below.
constexpr int kJob = 2;
constexpr int kCopiesFeature = 43;      // integer, required maybe
constexpr int kSides = 46;              // option, required maybe
constexpr int kFinishingsList = 144;    // list of options
constexpr int kMediaKeyOption = 163;    // option
constexpr int kMediaSizeCol = 164;      // collection, managed context parent
constexpr int kXDimension = 172;        // dimension, required always
constexpr int kMediaType = 175;         // option, required maybe
constexpr int kCoverFront = 197;        // collection, managed context parent
constexpr int kMediaColl = 210;         // collection, managed context parent
constexpr int kJobCopies = 281;         // status, integer
constexpr int kPrintTkif = 286;         // "tkdv-print-tkif"
constexpr int kJobSheetsCol = 707;      // collection, unmanaged context parent
constexpr int kFileName = 736;          // string
constexpr int kNeverRequired = 934;     // option, required never

inline std::vector<FeatureId> Features(std::initializer_list<int> features)
{
    std::vector<FeatureId> ids;
    for (int feature : features) {
        ids.emplace_back(F(feature));
    }
    return ids;
}

inline SettingIdentifier P(std::initializer_list<int> features)
{
    SettingIdentifier path;
    for (int feature : features) {
        path.PushFeature(F(feature));
    }
    return path;
}

class TestModel : public DataModelManager {
public:
    TestModel() : DataModelManager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false) {}
    void NotifyObservers() override
    {
        ++notified;
        DataModelManager::NotifyObservers();
    }
    void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& out) override
    {
        out = contexts[feature.GetFeatureEnum()];
    }
    StatusFeatureManager* GetStatusFeatureManager() override { return statusFeatureManager; }

    int notified = 0;
    StatusFeatureManager* statusFeatureManager = nullptr;
    std::map<int, std::vector<SettingIdentifier>> contexts;
};

// Records "<change kind> <path>" of every feature change delivered.
class ChangeRecorder : public IObserver {
public:
    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
            for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
                Record(it.GetNext());
            }
        } else if (const auto* single = dynamic_cast<const Notification*>(&notification)) {
            Record(*single);
        }
    }
    std::vector<std::string> heard;

private:
    void Record(const Notification& notification)
    {
        if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
            heard.push_back(std::to_string(change->GetFeatureChangeId().GetFeatureChangeEnum()) + " " +
                            Render(change->GetSettingIdWithContext()));
        }
    }
};

class CapabilitiesTest : public ::testing::Test {
protected:
    Settings& Store() { return caps.GetCapabilitiesSettings(); }
    // Replaces the supported features of the setting.
    void Support(const SettingIdentifier& setting, std::initializer_list<int> features)
    {
        caps.AddListOfFeaturesSupportedCapability(setting, Features(features), false);
    }
    // Job root supports media-col, media-col supports the members given.
    void SupportMediaCol(std::initializer_list<int> members)
    {
        Support(SettingIdentifier(), {kMediaColl, kCopiesFeature, kSides});
        Support(P({kMediaColl}), members);
    }
    std::vector<int> Values(const SettingIdentifier& setting)
    {
        std::vector<ValueId> values;
        caps.GetSupportedValues(setting, values);
        std::vector<int> enums;
        for (const ValueId& value : values) {
            enums.push_back(value.GetValueEnum());
        }
        return enums;
    }
    std::vector<int> StoredValues(const SettingIdentifier& setting)
    {
        ListOfValuesSettingsReference reference;
        Store().GetListOfValuesReference(SettingIdentifier(setting, CAPTYPE_SUPPORTED_VALUES), reference);
        std::vector<ValueId> values;
        reference.GetVectorOfValues(values);
        std::vector<int> enums;
        for (const ValueId& value : values) {
            enums.push_back(value.GetValueEnum());
        }
        return enums;
    }
    // Two option values of the feature, by their names.
    std::vector<ValueId> TwoValuesOf(int feature)
    {
        const FeatureId id(F(feature));
        return {caps.GetOrCreateValue(id, CXString("test-one"), VALUE_ENUM_UNSPECIFIED, nullptr),
                caps.GetOrCreateValue(id, CXString("test-two"), VALUE_ENUM_UNSPECIFIED, nullptr)};
    }

    TestModel model;
    CapabilitiesManager caps{model, DM_MODE_DOCUMENT, false, &model.GetFeatureChangeObserverManagerRef(),
                             &model.GetEventObserverManagerRef()};
};

}  // namespace capabilitiestesting
