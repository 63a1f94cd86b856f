// Delivery of imported settings to the upgrade observers: registration, the
// feature-imported notifications, the ready-for-upgrade event and the
// imported header's lifetime.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/observermanager/observermanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/utilitiesdllperthreadstorage.h"

namespace translatorupgradeservices_test {

using namespace DataModelIds;

constexpr std::uint32_t kLate = 26020;  // staged until the delivery
constexpr int kMediaType = 175;
constexpr int kCopies = 43;
constexpr int kSides = 46;
constexpr int kMediaCol = 210;

tagFeatureEnum F(int n) { return static_cast<tagFeatureEnum>(n); }

// Turns a notification into one line of text that tests can compare. A feature change reads as
// instance, change and path, with the path running from the outermost feature to the leaf, as in
// media-col/media-type.
std::string Describe(const Notification& notification)
{
    if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
        std::vector<SettingIdentifier> components;
        change->GetSettingIdWithContext().GetComponents(components);
        std::string path;
        for (const SettingIdentifier& component : components) {
            path += (path.empty() ? "" : "/") + FeatureId(component.GetLeafFeatureEnum()).GetUniqueName().ToUtf8();
        }
        return SettingsInstanceId::GetDebugDisplayString(change->GetSettingsInstanceId().GetSettingsEnum()).ToUtf8() +
               " " + FeatureChangeId::GetDebugDisplayString(change->GetFeatureChangeId().GetFeatureChangeEnum()).ToUtf8() +
               " " + path;
    }
    // Casting to a reference throws std::bad_cast for a notification of another kind, so an
    // unexpected one fails the test instead of being logged as something else.
    const auto& event = dynamic_cast<const EventNotification&>(notification);
    return EventId::GetDebugDisplayString(event.GetEventId().GetEventEnum()).ToUtf8();
}

std::string Describe(const INotification& notification)
{
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        std::string text = "[";
        NotificationBundleIterator it = bundle->GetIterator();
        while (it.MoreNotifications()) {
            // A length above 1 means that something already follows the opening bracket, so commas
            // appear only between entries and an empty bundle reads as [].
            text += (text.size() > 1 ? ", " : "") + Describe(it.GetNext());
        }
        return text + "]";
    }
    // The cast also picks the overload for single notifications. Without it the call would come
    // straight back to this function and recurse without end.
    return Describe(dynamic_cast<const Notification&>(notification));
}

using Log = std::vector<std::string>;

// Writes every delivery to a shared log, with whether the imported header
// was there to read; may act on a delivery through a hook.
class Recorder : public IObserver {
public:
    // The log and the services are held by reference and must outlive the recorder. Both are
    // fixture members while recorders are locals of a test, which gives that order.
    Recorder(std::string name, Log& log, const UpgradeServices& services)
        : m_name(std::move(name)), m_log(log), m_services(services)
    {
    }

    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        // Read anew at each delivery, since the point is whether the header is still held at that
        // moment.
        const TvkSharedPtr<const DriverVersionAttributes> header = m_services.GetSharedImportedDriverVersionAttributes();
        m_log.push_back(m_name + " " + Describe(notification) + (header ? " (header)" : " (no header)"));
        if (header) {
            // An absent header does not overwrite the one kept, so the last header seen stays
            // available after the services have let go of theirs.
            kept = header;
        }
        // Runs after the entry is logged and the header kept, so both remain even if the hook
        // throws.
        if (onDelivery) {
            onDelivery();
        }
    }

    // Shares ownership and so can keep the header alive beyond its delivery.
    TvkSharedPtr<const DriverVersionAttributes> kept;
    // Optional; while it is empty, a delivery is just recorded.
    std::function<void()> onDelivery;

private:
    std::string m_name;
    Log& m_log;
    const UpgradeServices& m_services;
};

// Collects settings into the set that an import hands over. The order in the list does not
// determine the order of delivery: media-type listed before copies is heard after it.
SetOfSettingIds Settings(std::initializer_list<SettingIdentifier> settings)
{
    SetOfSettingIds set;
    for (const SettingIdentifier& setting : settings) {
        set.InsertSetting(setting);
    }
    return set;
}

class TranslatorUpgradeServicesTest : public ::testing::Test {
protected:
    // The imported header as a translator leaves it: a TKIF header.
    void ImportHeader()
    {
        // The call makes the header if there is none, but one that exists keeps its kind whatever
        // kind is asked for. The assignment makes sure the contents are those of a TKIF header in
        // both cases.
        services.GetImportedDriverVersionAttributes(DriverVersionAttributes::KODD_TKIF) =
            DriverVersionAttributes(DriverVersionAttributes::KODD_TKIF);
    }

    // Must stay ahead of the services, which are constructed with a reference to it; members are
    // initialised in the order of declaration.
    ObserverManager events{"DataModelEventObserverManager", true};
    TranslatorUpgradeServices services{events};
    Log log;
};

TEST_F(TranslatorUpgradeServicesTest, DeliveryBringsTheSettingsThenTheEventThenDropsTheHeader)
{
    Recorder upgrader("upgrader", log, services);
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kMediaType)), kLate);
    // The media type inside the media collection is a setting of its own, so it needs its own
    // registration beside the plain media-type.
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kMediaCol), F(kMediaType)),
                                     kLate);
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kCopies)), kLate);
    services.RegisterForUpgradeEvent(upgrader, kLate);
    ASSERT_TRUE(services.HasUpgradeObservers());

    ImportHeader();
    // Four settings are imported but only three have an observer; the one for sides must not turn
    // up in the bundle.
    services.AddUpgradeNotification(
        SETTINGS_CURRENT,
        Settings({SettingIdentifier(F(kMediaType)), SettingIdentifier(F(kMediaCol), F(kMediaType)),
                  SettingIdentifier(F(kCopies)), SettingIdentifier(F(kSides))}));
    EXPECT_TRUE(log.empty()) << "staged until the delivery";

    services.NotifyUpgradeObservers();
    const Log expected = {
        // One bundle of the three settings it registered for, in the bundle's order.
        "upgrader [SETTINGS_CURRENT FEAT_CHANGE_FEATURE_IMPORTED media-col/media-type, "
        "SETTINGS_CURRENT FEAT_CHANGE_FEATURE_IMPORTED media-type, "
        "SETTINGS_CURRENT FEAT_CHANGE_FEATURE_IMPORTED copies] (header)",
        "upgrader EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE (header)",
    };
    EXPECT_EQ(log, expected);

    // The holder is empty; what the observer kept still holds the header.
    EXPECT_FALSE(services.GetSharedImportedDriverVersionAttributes());
    ASSERT_TRUE(upgrader.kept);
    EXPECT_EQ(upgrader.kept->GetKindOfDriverData(), DriverVersionAttributes::KODD_TKIF);
    // A count of 1 shows that the services dropped their share, leaving the observer as the sole
    // owner.
    EXPECT_EQ(upgrader.kept.use_count(), 1);
}

TEST_F(TranslatorUpgradeServicesTest, ObserversOfPriorityZeroHearEachSettingAtOnce)
{
    Recorder early("early", log, services);
    Recorder late("late", log, services);
    services.RegisterUpgradeObserver(early, SETTINGS_DEFAULT, SettingIdentifier(F(kMediaType)), 0);
    services.RegisterUpgradeObserver(early, SETTINGS_DEFAULT, SettingIdentifier(F(kCopies)), 0);
    // The late observer asks only for copies, so its bundle must hold that setting alone although
    // media-type is imported too.
    services.RegisterUpgradeObserver(late, SETTINGS_DEFAULT, SettingIdentifier(F(kCopies)), kLate);
    services.RegisterForUpgradeEvent(late, kLate);
    // Registered after the late observer on purpose: the event still reaches priority 0 first, so
    // priority decides and not the order of registration.
    services.RegisterForUpgradeEvent(early, 0);

    ImportHeader();
    services.AddUpgradeNotification(SETTINGS_DEFAULT,
                                    Settings({SettingIdentifier(F(kMediaType)), SettingIdentifier(F(kCopies))}));
    // Priority 0 gets single notifications, without the brackets of a bundle, while the settings
    // are being added. Nothing for the late observer is here yet.
    EXPECT_EQ(log, (Log{"early SETTINGS_DEFAULT FEAT_CHANGE_FEATURE_IMPORTED copies (header)",
                        "early SETTINGS_DEFAULT FEAT_CHANGE_FEATURE_IMPORTED media-type (header)"}));
    log.clear();
    services.NotifyUpgradeObservers();
    // The staged bundle comes before the event. The early observer gets only the event now, as its
    // settings are not repeated.
    EXPECT_EQ(log, (Log{"late [SETTINGS_DEFAULT FEAT_CHANGE_FEATURE_IMPORTED copies] (header)",
                        "early EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE (header)",
                        "late EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE (header)"}));
}

TEST_F(TranslatorUpgradeServicesTest, OnlyCurrentDefaultAndRestrictionSettingsTakeUpgradeObservers)
{
    Recorder upgrader("upgrader", log, services);
    for (SettingsEnum instance : {SETTINGS_CAPABILITIES, SETTINGS_SUPPLEMENTAL_DEFAULT, SETTINGS_PRINTER_DEFAULT,
                                  SETTINGS_TEMP, SETTINGS_ANY}) {
        // Registering for one of these instances is ignored without an error, which shows in the
        // count staying empty.
        services.RegisterUpgradeObserver(upgrader, instance, SettingIdentifier(F(kMediaType)), 0);
        EXPECT_FALSE(services.HasUpgradeObservers()) << instance;
    }
    // Adding settings for such an instance is accepted as well and reaches nobody.
    services.AddUpgradeNotification(SETTINGS_CAPABILITIES, Settings({SettingIdentifier(F(kMediaType))}));
    EXPECT_TRUE(log.empty());

    for (SettingsEnum instance : {SETTINGS_CURRENT, SETTINGS_DEFAULT, SETTINGS_CBRS}) {
        // Each pass withdraws what it registered. A registration left over would make the next
        // check for observers pass by itself.
        services.RegisterUpgradeObserver(upgrader, instance, SettingIdentifier(F(kMediaType)), 0);
        EXPECT_TRUE(services.HasUpgradeObservers()) << instance;
        services.AddUpgradeNotification(instance, Settings({SettingIdentifier(F(kMediaType))}));
        // Made anew in each pass because it is moved from in the call below, which covers handing
        // over the setting as an rvalue. Instance, setting and priority are the same as in the
        // registration.
        SettingIdentifier moved(F(kMediaType));
        services.UnregisterUpgradeObserver(upgrader, instance, std::move(moved), 0);
        EXPECT_FALSE(services.HasUpgradeObservers()) << instance;
    }
    // No header was imported in this test, and the settings are delivered all the same.
    EXPECT_EQ(log, (Log{"upgrader SETTINGS_CURRENT FEAT_CHANGE_FEATURE_IMPORTED media-type (no header)",
                        "upgrader SETTINGS_DEFAULT FEAT_CHANGE_FEATURE_IMPORTED media-type (no header)",
                        "upgrader SETTINGS_CBRS FEAT_CHANGE_FEATURE_IMPORTED media-type (no header)"}));
}

TEST_F(TranslatorUpgradeServicesTest, WhatCountsAsAnUpgradeObserver)
{
    Recorder upgrader("upgrader", log, services);
    services.RegisterForUpgradeEvent(upgrader, 0);
    EXPECT_FALSE(services.HasUpgradeObservers()) << "the event does not count";

    // A setting with a wildcard is registered once as it is.
    const SettingIdentifier anyUnderMediaCol(F(kMediaCol), FEATURE_ENUM_ANY);
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, anyUnderMediaCol, 0);
    EXPECT_TRUE(services.HasUpgradeObservers());
    // The wildcard stands for a feature below media-col, so media-col/media-type matches while
    // media-type at the top level does not.
    services.AddUpgradeNotification(SETTINGS_CURRENT, Settings({SettingIdentifier(F(kMediaCol), F(kMediaType)),
                                                                SettingIdentifier(F(kMediaType))}));
    EXPECT_EQ(log, (Log{"upgrader SETTINGS_CURRENT FEAT_CHANGE_FEATURE_IMPORTED media-col/media-type (no header)"}));
    // One call with the same wildcard undoes the registration, which leaves no observer behind.
    services.UnregisterUpgradeObserver(upgrader, SETTINGS_CURRENT, anyUnderMediaCol, 0);
    EXPECT_FALSE(services.HasUpgradeObservers());

    services.UnregisterForUpgradeEvent(upgrader, 0);
    log.clear();
    // With both registrations withdrawn, even the event finds nobody.
    services.NotifyUpgradeObservers();
    EXPECT_TRUE(log.empty());
}

TEST_F(TranslatorUpgradeServicesTest, AnEmptyImportStillSendsTheEventAndDropsTheHeader)
{
    Recorder upgrader("upgrader", log, services);
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kMediaType)), 0);
    services.RegisterForUpgradeEvent(upgrader, 0);
    ImportHeader();
    // With no settings in the import, the media-type observer has nothing to hear, even at
    // priority 0.
    services.AddUpgradeNotification(SETTINGS_CURRENT, SetOfSettingIds());
    EXPECT_TRUE(log.empty());
    services.NotifyUpgradeObservers();
    // The event does not depend on any setting having been delivered, and the header is still
    // readable while it is sent.
    EXPECT_EQ(log, (Log{"upgrader EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE (header)"}));
    EXPECT_FALSE(services.GetSharedImportedDriverVersionAttributes());
}

TEST_F(TranslatorUpgradeServicesTest, TheImportedHeaderIsMadeOnceAndStaysUntilDelivered)
{
    const TranslatorUpgradeServices& constServices = services;
    EXPECT_FALSE(constServices.GetSharedImportedDriverVersionAttributes());

    DriverVersionAttributes& first = services.GetImportedDriverVersionAttributes(DriverVersionAttributes::KODD_TKCAP);
    EXPECT_EQ(first.GetKindOfDriverData(), DriverVersionAttributes::KODD_TKCAP);
    DriverVersionAttributes& second = services.GetImportedDriverVersionAttributes(DriverVersionAttributes::KODD_TKIF);
    // The second call returns the object made by the first. Its kind stays KODD_TKCAP, as the kind
    // asked for matters only when the header is created.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetKindOfDriverData(), DriverVersionAttributes::KODD_TKCAP);
    EXPECT_EQ(services.GetSharedImportedDriverVersionAttributes().get(), &first);

    // A translator assigns what it read; without observers nothing is
    // delivered and the header stays.
    second = DriverVersionAttributes(DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES);
    EXPECT_FALSE(services.HasUpgradeObservers());
    EXPECT_EQ(constServices.GetSharedImportedDriverVersionAttributes()->GetKindOfDriverData(),
              DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES);

    // The services' own header is a separate, empty one of any kind.
    EXPECT_EQ(constServices.GetDriverVersionAttributes().GetKindOfDriverData(), DriverVersionAttributes::KODD_ANY);
    EXPECT_NE(&services.GetDriverVersionAttributes(), &first);
}

// Copies the descriptions of the execution contexts open on the current thread, with the innermost
// one last.
std::vector<std::string> Contexts()
{
    std::vector<std::string> contexts;
    for (const CXString& description : UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDescriptions()) {
        contexts.push_back(description.ToUtf8());
    }
    return contexts;
}

TEST_F(TranslatorUpgradeServicesTest, DeliveriesRunInsideTheirExecutionContexts)
{
    Recorder upgrader("upgrader", log, services);
    std::vector<std::string> seen;
    // Takes the innermost context while the delivery is running. The stack has to be read from
    // inside the hook, since the context is closed again when the call returns.
    upgrader.onDelivery = [&] { seen.push_back(Contexts().back()); };
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kMediaType)), 0);
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kCopies)), kLate);
    services.RegisterForUpgradeEvent(upgrader, 0);
    // Taken before any delivery, so that the final comparison shows each opened context was
    // closed.
    const std::size_t depth = UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth();

    services.AddUpgradeNotification(SETTINGS_CURRENT,
                                    Settings({SettingIdentifier(F(kMediaType)), SettingIdentifier(F(kCopies))}));
    services.NotifyUpgradeObservers();
    // One delivery comes from adding media-type at priority 0, and two from notifying: the staged
    // copies and then the event.
    ASSERT_EQ(seen.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The line number that follows in the text is left out of the comparison.
    EXPECT_EQ(seen[0].rfind("[31643] TranslatorUpgradeServices::AddUpgradeNotification "
                            "(datamodel/datamodeldll/translatorupgradeservices, line ",
                            0),
              0u)
        << seen[0];
    // The staged setting and the event share the context of the notifying call, so both entries
    // carry the same prefix.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(seen[i].rfind("[31644] TranslatorUpgradeServices::NotifyUpgradeObservers "
                                "(datamodel/datamodeldll/translatorupgradeservices, line ",
                                0),
                  0u)
            << seen[i];
    }
    EXPECT_EQ(UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth(), depth);
}

TEST_F(TranslatorUpgradeServicesTest, ContextsCloseWhenAnObserverThrows)
{
    Recorder upgrader("upgrader", log, services);
    // Throws on every delivery, so the exception passes through whichever services call is
    // delivering at the time.
    upgrader.onDelivery = [] { throw std::runtime_error("upgrade failed"); };
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kMediaType)), 0);
    services.RegisterUpgradeObserver(upgrader, SETTINGS_CURRENT, SettingIdentifier(F(kCopies)), kLate);
    const std::size_t depth = UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth();

    // Priority 0 is delivered during the call, so the exception comes out of adding the setting.
    EXPECT_THROW(services.AddUpgradeNotification(SETTINGS_CURRENT, Settings({SettingIdentifier(F(kMediaType))})),
                 std::runtime_error);
    EXPECT_EQ(UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth(), depth);
    // This one is only staged, so adding it does not throw; the exception appears when the
    // observers are notified.
    services.AddUpgradeNotification(SETTINGS_CURRENT, Settings({SettingIdentifier(F(kCopies))}));
    EXPECT_THROW(services.NotifyUpgradeObservers(), std::runtime_error);
    // The depth is back at its starting value after both exceptions, so a failed upgrade leaves no
    // stale context for later messages.
    EXPECT_EQ(UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth(), depth);
}

TEST_F(TranslatorUpgradeServicesTest, AnObserverThatIsGoneHearsNothing)
{
    {
        // Ends with the inner scope while both registrations stand: no unregister call is made.
        // The deliveries below must not reach the destroyed object.
        Recorder shortLived("gone", log, services);
        services.RegisterUpgradeObserver(shortLived, SETTINGS_CURRENT, SettingIdentifier(F(kMediaType)), kLate);
        services.RegisterForUpgradeEvent(shortLived, 0);
    }
    ImportHeader();
    services.AddUpgradeNotification(SETTINGS_CURRENT, Settings({SettingIdentifier(F(kMediaType))}));
    services.NotifyUpgradeObservers();
    EXPECT_TRUE(log.empty());
    // Notifying drops the header even when nobody was left to read it.
    EXPECT_FALSE(services.GetSharedImportedDriverVersionAttributes());
}

}  // namespace translatorupgradeservices_test
