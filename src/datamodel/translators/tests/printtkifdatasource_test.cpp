// The job-ticket data source sets the default of "tkdv-print-tkif" from
// the ticket's support and features, and adds the constraints that switch
// the ticket on for ticket-only features; on a populated model those
// constraints act on the current settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconditionmkii.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/translators/printtkifdatasource.h"
#include "devicelikemodel.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"

namespace printtkifdatasource_test {

using namespace DataModelIds;

// Recorded constraints show this feature as 286, which is the target in each expected string.
constexpr tagFeatureEnum kPrintTkif = FEATURE_ENUM_TKDV_PRINT_TKIF;
constexpr auto kCoverFront = static_cast<tagFeatureEnum>(197);
constexpr auto kPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr auto kHoldForAuthentication = static_cast<tagFeatureEnum>(943);
constexpr auto kRequestingUserName = static_cast<tagFeatureEnum>(82);
constexpr auto kSides = static_cast<tagFeatureEnum>(46);
constexpr auto kUserId = static_cast<tagValueEnum>(10221);

// Keeps the definitions, each as "trigger features > target features type".
class RecordingConstraints : public IConstraintsIntegratorMkII {
public:
    // Reduces each definition to one line of text, so that a test can compare the whole outcome,
    // order included, with a list of strings. A trigger on 46 that targets 286 with constraint
    // type 11 is kept as "46>286 11".
    void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        const auto features = [](const IConditionMkII& condition) {
            std::vector<FeatureId> ids;
            condition.GetParticipatingFeatureIds(ids);
            std::string text;
            for (const FeatureId& id : ids) {
                // The comma goes in front of every id but the first, so a trigger over several
                // features reads "46,416,176,943".
                text += (text.empty() ? "" : ",") + std::to_string(id.GetFeatureEnum());
            }
            return text;
        };
        added.push_back(features(definition->GetTriggerCondition()) + ">" +
                        features(definition->GetTargetCondition()) + " " +
                        std::to_string(definition->GetConstraintOptions()->GetConstraintType()));
    }
    // Removals leave the record as it is. It holds everything added since the start or since the
    // test last cleared it.
    void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>&) override {}
    void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>&) override {}

    std::vector<std::string> added;
};

// Gives the source the model's real capabilities and default settings but sends its constraints to
// the recorder. Constraints added through it are therefore only written down and never act on the
// model.
class TestIntegrator : public SourceDataIntegratorInterfaces {
public:
    explicit TestIntegrator(DataModelManager& model) : m_model(model) {}
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_model.GetCapabilitiesRef(); }
    ListOfFeaturesRef GetDefaultSettings() override { return m_model.GetDefaultSettings(); }
    IConstraintsIntegratorMkII& GetConstraintsIntegrator() override { return constraints; }

    RecordingConstraints constraints;

private:
    // Not owned, so the model must outlive the integrator.
    DataModelManager& m_model;
};

class PrintTkifSource : public ::testing::Test {
protected:
    // Each test starts with a source that is already registered and integrated. Without the
    // integration step the source drops its notifications, as the test of the early source below
    // shows.
    PrintTkifSource()
    {
        source.RegisterForIntegrateSourceDataChanges(model);
        static_cast<DataSource&>(source).IntegrateSourceData(integrator);
    }

    // With false no capability is added, but the notification still goes out. The source thus
    // learns that the ticket is unsupported, which differs from not having heard yet.
    void SupportTicket(bool supported)
    {
        if (supported) {
            model.GetCapabilitiesRef().AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                                            {FeatureId(kPrintTkif)}, true);
        }
        Deliver(SETTINGS_CAPABILITIES, SettingIdentifier(), FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED);
    }
    // Sets the features that can travel in the ticket. The notification names the ticket's own
    // path, whereas ticket support is announced at the empty root path.
    void TicketFeatures(const std::vector<tagFeatureEnum>& features)
    {
        std::vector<FeatureId> ids(features.begin(), features.end());
        model.GetCapabilitiesRef().AddListOfFeaturesSupportedCapability(SettingIdentifier(kPrintTkif), ids, true);
        Deliver(SETTINGS_CAPABILITIES, SettingIdentifier(kPrintTkif), FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED);
    }
    // Writes the default past the source and then tells it so. Whatever Default() returns
    // afterwards is the source's reaction to that notification.
    void DefaultChangedElsewhere(bool value)
    {
        model.GetDefaultSettings().GetBooleanFeature(FeatureId(kPrintTkif)).SetValue(value);
        Deliver(SETTINGS_DEFAULT, SettingIdentifier(kPrintTkif), FEAT_CHANGE_VALUE_CHANGED);
    }
    // Feeds the source a bundle of one notification directly, so the test decides the order in
    // which support, features and default changes arrive.
    void Deliver(SettingsEnum instance, const SettingIdentifier& setting, FeatureChangeEnum kind)
    {
        NotificationBundle bundle;
        bundle.AddNotification(FeatureChangeNotification(SettingsInstanceId(instance), setting, FeatureChangeId(kind)));
        source.ProcessNotification(bundle, 0);
    }
    // "unspecified", "true" or "false".
    std::string Default()
    {
        bool value = false;
        const bool specified =
            model.GetDefaultSettings().GetBooleanFeature(FeatureId(kPrintTkif)).GetValue(value, UnsupportedFeatureAssertEnum());
        // The state decides before the value: an unspecified default reads "unspecified" whatever
        // boolean it carries.
        return !specified ? "unspecified" : value ? "true" : "false";
    }

    // Declaration order matters: the integrator takes a reference to the model, and the
    // constructor body uses all three members. Destruction runs the other way, so the model goes
    // last.
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
    TestIntegrator integrator{model};
    PrintTkifDataSource source;
};

TEST_F(PrintTkifSource, WithoutTicketSupportTheDefaultStaysOffAndUnspecified)
{
    SupportTicket(false);
    EXPECT_EQ(Default(), "unspecified");
    // A list of features alone is not enough. With support known to be absent, no constraint is
    // built from it.
    TicketFeatures({kPageOverrides, kSides});
    EXPECT_EQ(Default(), "unspecified");
    EXPECT_TRUE(integrator.constraints.added.empty());
    // The value written here is taken back to unspecified, not to false, because the ticket is
    // unsupported.
    DefaultChangedElsewhere(true);
    EXPECT_EQ(Default(), "unspecified");
}

TEST_F(PrintTkifSource, SupportFirstTurnsTheTicketOnUntilItsFeaturesArrive)
{
    // Support is known but the feature list is not, so the default is on and there is nothing yet
    // to build constraints from.
    SupportTicket(true);
    EXPECT_EQ(Default(), "true");
    EXPECT_TRUE(integrator.constraints.added.empty());

    // The order of the strings is not the order passed in: kSides comes first although it is
    // listed last. A feature may also be watched through another one, as kPageOverrides (199)
    // shows up as 416. Type 10 marks the restrictions and type 11 the preferences, and the last
    // string joins all the triggers.
    TicketFeatures({kPageOverrides, kHoldForAuthentication, FEATURE_ENUM_MEDIA_COL, kSides});
    EXPECT_EQ(Default(), "false");
    // Restrictions for the special cases, a preference for any other feature,
    // and the preference for no ticket when none of them is used.
    EXPECT_EQ(integrator.constraints.added,
              (std::vector<std::string>{"46>286 11", "416>286 10", "176>286 10", "943>286 10",
                                        "46,416,176,943>286 11"}));
    EXPECT_TRUE(source.AreConstraintsBuilt());

    // A later list adds constraints for its new features only.
    integrator.constraints.added.clear();
    // Features from the first list get no second constraint of their own. Two strings are
    // expected, and the size is asserted first so that the index below it stays in range.
    TicketFeatures({kCoverFront});
    ASSERT_EQ(integrator.constraints.added.size(), 2u);
    EXPECT_EQ(integrator.constraints.added[0], "197>286 11");
}

TEST_F(PrintTkifSource, FeaturesFirstWaitForSupportBeforeAnyConstraint)
{
    // The list is remembered while support is still unknown. It leads to no constraint and leaves
    // the default alone.
    TicketFeatures({kPageOverrides});
    EXPECT_TRUE(integrator.constraints.added.empty());
    EXPECT_TRUE(source.AreTicketFeaturesKnown());
    EXPECT_EQ(Default(), "unspecified");
    // The next change of the default is corrected to off.
    DefaultChangedElsewhere(true);
    EXPECT_EQ(Default(), "false");

    // Support completes the picture, and the remembered list is now turned into constraints. With
    // a single feature the joined trigger is just that feature, hence 416 appears twice, once with
    // each type.
    SupportTicket(true);
    EXPECT_EQ(integrator.constraints.added, (std::vector<std::string>{"416>286 10", "416>286 11"}));
    EXPECT_EQ(Default(), "false");
}

TEST_F(PrintTkifSource, AChangeOfTheDefaultElsewhereIsCorrectedBack)
{
    SupportTicket(true);
    TicketFeatures({kSides});
    ASSERT_EQ(Default(), "false");
    // Constraints are built by now, and the source still puts a default of true back to false.
    DefaultChangedElsewhere(true);
    EXPECT_EQ(Default(), "false");
}

TEST_F(PrintTkifSource, UserNamesAndListsOfCollectionsNeverSwitchTheTicketOn)
{
    SupportTicket(true);
    // None of the three features yields a constraint, so there is no joined one either. The
    // default still goes to off, because the list itself has arrived.
    TicketFeatures({kRequestingUserName, static_cast<tagFeatureEnum>(278), static_cast<tagFeatureEnum>(765)});
    EXPECT_TRUE(integrator.constraints.added.empty());
    EXPECT_EQ(Default(), "false");
}

TEST_F(PrintTkifSource, NotificationsBeforeTheIntegratorAreDropped)
{
    // A second source beside the fixture's, neither registered nor integrated. The notification
    // would normally settle whether the ticket is supported, so IsSupportKnown() staying false
    // shows it was dropped.
    PrintTkifDataSource early;
    NotificationBundle bundle;
    bundle.AddNotification(FeatureChangeNotification(SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(),
                                                     FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED)));
    early.ProcessNotification(bundle, 0);
    EXPECT_FALSE(early.IsSupportKnown());
}

// A device-like model whose product takes tickets with special pages and
// accounting: hold-for-authentication by user id forces the ticket on.
TEST(PrintTkifOnAModel, AuthenticationByUserIdForcesTheTicketOn)
{
    // The loader is given a pointer to the product, so the product is declared first and outlives
    // both the loader and the model.
    ProductData product;
    product.SetInfo(38, "6");
    ProductStringLoader strings;
    strings.SetProductData(&product);
    DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), strings, nullptr, false, false);
    devicelikemodel::DeviceLikeSource device;
    std::vector<DataSource*> sources{&device};
    model.PopulateFromSourceData(sources, true);

    // Starts as true so that the expected false can only come from the read.
    bool printTkif = true;
    const SettingIdentifier ticket(kPrintTkif);
    ASSERT_EQ(model.GetCurrentSettingsRef().GetBooleanValue(ticket, printTkif), SETTING_SPECIFIED);
    EXPECT_FALSE(printTkif);

    model.GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(kHoldForAuthentication), ValueId(kUserId));
    // Pending changes are delivered before the ticket setting is read again. The test itself never
    // writes that setting, so its change to true follows from the option set above.
    model.NotifyObservers();
    ASSERT_EQ(model.GetCurrentSettingsRef().GetBooleanValue(ticket, printTkif), SETTING_SPECIFIED);
    EXPECT_TRUE(printTkif);
}

}  // namespace printtkifdatasource_test
