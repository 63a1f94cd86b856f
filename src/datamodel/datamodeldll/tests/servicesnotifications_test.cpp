// How the data model's services bracket changes and control their
// notifications: mass sets, deferral and disabling, observers of events
// and upgrades, and resetting a set of settings to their defaults.
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/datamodeldll/disablesettingsnotifications.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/defersettingsnotifications.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "servicestesting.h"

namespace servicesnotifications_test {

using namespace servicestesting;

TEST_F(ServicesTest, NestedMassSetsDeliverOnceAtTheOutermostEnd)
{
    Observe();
    IntegerFeatureRef copies = services.GetIntegerFeature(P({kCopiesFeature}));
    services.BeginMassSet();
    services.BeginMassSet();
    copies.SetValue(2);
    services.EndMassSet();
    copies.SetValue(3);
    EXPECT_TRUE(Heard().empty());
    services.EndMassSet();
    const Log delivered = Heard();
    ASSERT_EQ(delivered.size(), 1U);  // one bundle for both writes
    services.NotifyObservers();
    EXPECT_TRUE(Heard().empty());
    // Outside a mass set every write is delivered as it happens.
    copies.SetValue(4);
    EXPECT_EQ(Heard().size(), 1U);
}

TEST_F(ServicesTest, OnlyTheCurrentSettingsCanBeDeferredOrDisabled)
{
    Observe();
    IntegerFeatureRef copies = services.GetIntegerFeature(P({kCopiesFeature}));
    for (SettingsEnum other : {SETTINGS_DEFAULT, SETTINGS_CAPABILITIES, SETTINGS_ANY}) {
        EXPECT_EQ(services.GetDeferSettingsNotificationsAutoPtr(other), nullptr) << other;
        EXPECT_EQ(services.GetDisableSettingsNotificationsAutoPtr(other), nullptr) << other;
    }
    copies.SetValue(2);
    EXPECT_FALSE(Heard().empty());  // nothing was held back

    std::unique_ptr<DeferSettingsNotifications> deferral = services.GetDeferSettingsNotificationsAutoPtr(SETTINGS_CURRENT);
    ASSERT_TRUE(deferral);
    EXPECT_TRUE(settings->AreNotificationsBeingDeferred());
    copies.SetValue(3);
    EXPECT_TRUE(Heard().empty());
    deferral.reset();
    services.NotifyObservers();
    EXPECT_FALSE(Heard().empty());  // the deferred report went out

    std::unique_ptr<DisableSettingsNotifications> disabled =
        services.GetDisableSettingsNotificationsAutoPtr(SETTINGS_CURRENT);
    ASSERT_TRUE(disabled);
    copies.SetValue(4);
    disabled.reset();
    services.NotifyObservers();
    EXPECT_TRUE(Heard().empty());  // a disabled report is gone for good
    copies.SetValue(5);
    EXPECT_FALSE(Heard().empty());

    services.PermanentlyDisableSettingsNotifications(false);
    EXPECT_TRUE(settings->AreNotificationsPermanentlyDisabled());
    copies.SetValue(6);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ServicesTest, EventAndUpgradeObserversReachTheirManagers)
{
    services.RegisterObserver(observer, EventId(EVENT_ANY), 0);
    services.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
    EXPECT_EQ(Heard(), (Log{"got E" + std::to_string(EVENT_DRIVER_DEFAULT_ALL)}));
    services.UnregisterObserver(observer, EventId(EVENT_ANY), 0);
    services.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
    EXPECT_TRUE(Heard().empty());

    TranslatorUpgradeServices& upgrades = services.GetTranslatorUpgradeServicesRef();
    EXPECT_EQ(&services.GetUpgradeServicesRef(), &upgrades);
    services.RegisterUpgradeObserver(observer, SETTINGS_CURRENT, P({kSides}), 5);
    EXPECT_TRUE(upgrades.HasUpgradeObservers());
    services.UnregisterUpgradeObserver(observer, SETTINGS_CURRENT, SettingIdentifier(P({kSides})), 5);
    EXPECT_FALSE(upgrades.HasUpgradeObservers());
}

TEST_F(ServicesTest, FeatureChangeObserversWithoutAKindHearValueChanges)
{
    services.RegisterObserver(observer, SETTINGS_CURRENT, P({kCopiesFeature}), 10);
    IntegerFeatureRef copies = services.GetIntegerFeature(P({kCopiesFeature}));
    copies.SetValue(2);
    EXPECT_FALSE(Heard().empty());
    services.UnregisterObserver(observer, SETTINGS_CURRENT, SettingIdentifier(P({kCopiesFeature})), 10);
    copies.SetValue(3);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ServicesTest, SetToDefaultValuesResetsWhatTheFilterAdmitsInOneTransaction)
{
    services.RecordTransactions();
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kMediaOrderCount}), 7);
    services.GetIntegerFeature(P({kCopiesFeature})).SetValue(1);
    services.GetIntegerFeature(P({kMediaOrderCount})).SetValue(1);
    Observe();
    services.excluded = kMediaOrderCount;

    SetOfSettingIds ids;
    ids.InsertSetting(P({kCopiesFeature}));
    ids.InsertSetting(P({kMediaOrderCount}));
    ids.InsertSetting(SettingIdentifier(FEATURE_ENUM_ANY));  // skipped, not an error
    services.opened = 0;
    services.SetToDefaultValues(ids, FPE_DEFAULT_SETTINGS_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);

    EXPECT_EQ(services.filters.back(), std::to_string(FPE_DEFAULT_SETTINGS_FEATURES) + "/401/301");
    EXPECT_EQ(Current(kCopiesFeature), 3);
    EXPECT_EQ(Current(kMediaOrderCount), 1);  // left out by the filter
    EXPECT_EQ(Heard().size(), 1U);            // one mass change
    EXPECT_FALSE(manager.GetTopFrameStatus()->IsOpen());
    services.UndoLastTransaction();
    EXPECT_EQ(Current(kCopiesFeature), 1);
}

TEST_F(ServicesTest, AFailedResetRollsBackAndLaterWritesStillNotify)
{
    services.RecordTransactions();
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    IntegerFeatureRef copies = services.GetIntegerFeature(P({kCopiesFeature}));
    copies.SetValue(1);
    Observe();

    SetOfSettingIds ids;
    ids.InsertSetting(P({kCopiesFeature}));
    services.failNotify = true;
    EXPECT_THROW(services.SetToDefaultValues(ids, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE),
                 ExceptionApplicationFailure);
    EXPECT_EQ(Current(kCopiesFeature), 1);  // rolled back
    EXPECT_FALSE(manager.GetTopFrameStatus()->IsOpen());
    Heard();

    // The mass set is over: the next write is delivered at once.
    copies.SetValue(4);
    EXPECT_FALSE(Heard().empty());
    EXPECT_EQ(Current(kCopiesFeature), 4);
}

}  // namespace servicesnotifications_test
