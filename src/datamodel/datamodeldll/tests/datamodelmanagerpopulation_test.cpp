// Population of the data model from data sources: the order of the phases,
// the sources the model adds and those the sources provide, the events it
// raises, and what it keeps held.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/namedpaperimporteventhandler.h"
#include "datamodel/handlers/mediasizerangeconditionhandler.h"
#include "datamodel/handlers/traymediatypehandler.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/transactions/transactor.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/printwith.h"
#include "toolbelt/datasource.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/throwexception.h"

namespace datamodelmanagerpopulation_test {

using namespace DataModelIds;
using Log = std::vector<std::string>;

// Records "<source> <phase>" for every call population makes on it; may
// provide further sources, or append one to the caller's vector while it
// integrates.
class RecordingSource : public DataSource, public IObserver {
public:
    // Keeps a reference to the log, which must outlive the source. Several sources write to one
    // log, and that is what makes their relative order visible.
    RecordingSource(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    void ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources) override
    {
        // Asking is recorded even when there is nothing to provide. Only pointers are appended, so
        // the provided sources stay the property of the test.
        Record("provide");
        sources.insert(sources.end(), provides.begin(), provides.end());
    }
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observers) override
    {
        Record("register-integrate");
        // Registration happens in this phase, before integration starts, so events raised earlier
        // in population would not be heard.
        if (listensForEvents) {
            for (EventEnum event : {EVENT_UPDATE_DATAMODEL_WITH_BIDI_STATUS_DURING_DATAMODEL_INIT,
                                    EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED,
                                    EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT}) {
                observers.RegisterObserver(*this, EventId(event), 26023);
            }
        }
    }
    void SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(SourceDataIntegratorInterfaces&) override
    {
        Record("save-integrator");
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces&) override
    {
        Record("integrate");
        // Needs both pointers set. The push may reallocate the vector that population is working
        // through, so iterators and element references taken before this call may no longer be
        // valid after it.
        if (appendWhileIntegrating != nullptr && target != nullptr) {
            target->push_back(appendWhileIntegrating);
        }
    }
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces&) override
    {
        Record("unregister-integrate");
    }
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observers) override
    {
        Record("register-update");
        // This registration is made only in the later register-update phase, so a root creation
        // delivered before that phase would be missed.
        if (listensForRootCreation) {
            observers.RegisterObserver(*this, SETTINGS_CURRENT, SettingIdentifier(),
                                       FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, 26023);
        }
    }
    void SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices&) override { Record("save-services"); }
    void UpdateCurrentSettings(FeatureServices&) override { Record("update"); }
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces&) override { Record("unregister-update"); }

    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        // Changes may arrive singly or in a bundle. A bundle is unpacked in its own order, so the
        // heard list looks the same either way, and notifications of other classes are skipped.
        if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
            for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
                Heard(it.GetNext());
            }
        } else if (const auto* single = dynamic_cast<const Notification*>(&notification)) {
            Heard(*single);
        }
    }

    std::vector<DataSource*> provides;
    // Takes effect only together with target, which must point to the very vector passed to
    // population.
    DataSource* appendWhileIntegrating = nullptr;
    std::vector<DataSource*>* target = nullptr;
    bool listensForEvents = false;
    bool listensForRootCreation = false;
    // Kept apart from the phase log, so that notifications cannot disturb the checks on the order
    // of phases.
    Log heard;

private:
    // The entry is the name, one space and the phase, as in "a1 integrate". Names must not contain
    // a space, because the fixture splits entries at the first one.
    void Record(const char* phase) { m_log.push_back(m_name + " " + phase); }
    // Turns a notification into its kind and number, such as "event 21039". Other kinds leave no
    // entry.
    void Heard(const Notification& notification)
    {
        if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
            heard.push_back("event " + std::to_string(event->GetEventId().GetEventEnum()));
        } else if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
            heard.push_back("change " + std::to_string(change->GetFeatureChangeId().GetFeatureChangeEnum()));
        }
    }

    std::string m_name;
    Log& m_log;
};

// Holds the log shared by the sources of one test and the two ways of reading it: by source and by
// phase. As a fixture member, the log outlives the sources, which are locals of the test body.
class Population : public ::testing::Test {
protected:
    // The flag becomes the last constructor argument of the model; with it set, change
    // notifications stay held after population.
    std::unique_ptr<DataModelManager> MakeModel(bool hold = false)
    {
        return std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                                  hold);
    }
    // The phases one source went through, in order.
    Log PhasesOf(const std::string& name) const
    {
        Log phases;
        for (const std::string& entry : log) {
            // The space belongs to the match: without it, "a" would also collect the entries of
            // "a1". For "a1 integrate" and the name "a1", the part from position 3 on is kept,
            // "integrate".
            if (entry.rfind(name + " ", 0) == 0) {
                phases.push_back(entry.substr(name.size() + 1));
            }
        }
        return phases;
    }
    // The sources in the order they were called for the phase.
    Log SourcesIn(const std::string& phase) const
    {
        Log names;
        for (const std::string& entry : log) {
            const std::size_t space = entry.find(' ');
            // Compares the whole rest of the entry, so "integrate" does not match "b
            // register-integrate" or "b unregister-integrate".
            if (entry.substr(space + 1) == phase) {
                names.push_back(entry.substr(0, space));
            }
        }
        return names;
    }

    Log log;
};

TEST_F(Population, EverySourceGoesThroughThePhasesInOrder)
{
    auto model = MakeModel();
    RecordingSource a("a", log);
    RecordingSource b("b", log);
    std::vector<DataSource*> sources{&a, &b};
    model->PopulateFromSourceData(sources, false);

    // The nine phases a source sees when nothing fails. Integration is closed by its unregister
    // call before the phases on the current settings begin.
    const Log expected{"provide",      "register-integrate", "save-integrator", "integrate",
                       "unregister-integrate", "register-update", "save-services", "update",
                       "unregister-update"};
    EXPECT_EQ(PhasesOf("a"), expected);
    EXPECT_EQ(PhasesOf("b"), expected);
    // Each phase visits every source before the next phase begins.
    const std::vector<std::string> phases = expected;
    std::size_t at = 0;
    for (const std::string& phase : phases) {
        // Reads the log pairwise: entries 0 and 1 are "a provide" and "b provide", entries 2 and 3
        // are the next phase. If the log is too short, at() throws and the test fails instead of
        // reading past the end.
        EXPECT_EQ(log.at(at++), "a " + phase);
        EXPECT_EQ(log.at(at++), "b " + phase);
    }
}

TEST_F(Population, WithoutInternalSourcesOnlyTheTrackerAndTheUpgradeHandlerAreAppended)
{
    auto model = MakeModel();
    std::vector<DataSource*> sources;
    model->PopulateFromSourceData(sources, false);

    // The vector is both input and output: population appends to the caller's own vector. The
    // assertion stops the test before the elements are indexed.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], &model->GetFeatureContextTrackerRef());
    EXPECT_NE(dynamic_cast<UpgradeImportedDataHandler*>(sources[1]), nullptr);
    EXPECT_TRUE(model->GetCapabilitiesRef().IsPopulated());
}

TEST_F(Population, InternalSourcesFollowTheCallersInTheirOrder)
{
    auto model = MakeModel();
    RecordingSource own("own", log);
    std::vector<DataSource*> sources{&own};
    model->PopulateFromSourceData(sources, true);

    // The handler controller's 27 handlers follow, behind all of these.
    ASSERT_EQ(sources.size(), 45u);
    EXPECT_EQ(sources[0], &own);
    EXPECT_NE(dynamic_cast<JobTypeHandler*>(sources[1]), nullptr);
    EXPECT_NE(dynamic_cast<TintblocDefaultCorvaneModelHandler*>(sources[2]), nullptr);
    EXPECT_NE(dynamic_cast<LanFaxPasscodeHandler*>(sources[3]), nullptr);
    EXPECT_NE(dynamic_cast<DFAFinisherProfileHandler*>(sources[4]), nullptr);
    EXPECT_NE(dynamic_cast<PerfectBindingHandler*>(sources[5]), nullptr);
    EXPECT_EQ(sources[6], &model->GetPrintWith());
    EXPECT_EQ(sources[7], &model->GetMediaHandler());
    EXPECT_NE(dynamic_cast<MediaWeightHandler*>(sources[8]), nullptr);
    EXPECT_NE(dynamic_cast<SpecialPagesDataSource*>(sources[9]), nullptr);
    EXPECT_NE(dynamic_cast<PrintTkifDataSource*>(sources[10]), nullptr);
    EXPECT_NE(dynamic_cast<CbrDataSource*>(sources[11]), nullptr);
    EXPECT_NE(dynamic_cast<ResolutionHandler*>(sources[12]), nullptr);
    EXPECT_NE(dynamic_cast<ImageOverlayHandler*>(sources[13]), nullptr);
    EXPECT_NE(dynamic_cast<HandlerController*>(sources[14]), nullptr);
    EXPECT_NE(dynamic_cast<TkifCapabilitiesHandler*>(sources[15]), nullptr);
    EXPECT_EQ(sources[16], &model->GetFeatureContextTrackerRef());
    EXPECT_NE(dynamic_cast<UpgradeImportedDataHandler*>(sources[17]), nullptr);
    // The controller's handlers start at 18, so this is its handler 12, at position 30. The
    // getter's pointer is converted to DataSource first, so that both sides point to the same
    // base.
    EXPECT_EQ(sources[18 + 12], static_cast<DataSource*>(model->GetMediaSizeRangeConditionHandler()));
    EXPECT_EQ(sources[18 + 14], static_cast<DataSource*>(model->GetTrayMediaTypeHandler()));
    EXPECT_NE(dynamic_cast<NamedPaperImportEventHandler*>(sources[18 + 21]), nullptr);
    // Drops the pointers only; clearing a vector of raw pointers destroys none of the sources.
    sources.clear();
}

TEST_F(Population, ProvidedSourcesAreAppendedLevelByLevel)
{
    auto model = MakeModel();
    RecordingSource a("a", log);
    RecordingSource b("b", log);
    RecordingSource a1("a1", log);
    RecordingSource b1("b1", log);
    RecordingSource a2("a2", log);
    // Builds two chains, a to a1 to a2 and b to b1. Going level by level puts b1 before a2,
    // whereas following each chain to its end would put a2 first.
    a.provides = {&a1};
    b.provides = {&b1};
    a1.provides = {&a2};
    std::vector<DataSource*> sources{&a, &b};
    model->PopulateFromSourceData(sources, false);

    // Seven are the five recording sources and the two the model appends by itself. Those two take
    // positions 2 and 3, right behind the caller's, so the provided sources start at 4.
    ASSERT_EQ(sources.size(), 7u);
    EXPECT_EQ(sources[4], &a1);
    EXPECT_EQ(sources[5], &b1);
    EXPECT_EQ(sources[6], &a2);
    EXPECT_EQ(SourcesIn("integrate"), (Log{"a", "b", "a1", "b1", "a2"}));
    // Provided sources are asked in turn, which is how a2 is found through a1, and each source is
    // asked exactly once.
    EXPECT_EQ(SourcesIn("provide"), (Log{"a", "b", "a1", "b1", "a2"}));
}

TEST_F(Population, ASourceAppendedDuringIntegrationIsOnlyUpdated)
{
    auto model = MakeModel();
    RecordingSource a("a", log);
    RecordingSource late("late", log);
    std::vector<DataSource*> sources{&a};
    // The source joins while a is being integrated. It has missed the first three phases by then
    // and is not integrated either, but the five phases after integration include it. That means
    // its unregister-integrate call comes without a matching register call.
    a.appendWhileIntegrating = &late;
    a.target = &sources;
    model->PopulateFromSourceData(sources, false);

    EXPECT_EQ(PhasesOf("late"), (Log{"unregister-integrate", "register-update", "save-services", "update",
                                     "unregister-update"}));
}

TEST_F(Population, RaisesItsThreeEventsInOrder)
{
    auto model = MakeModel();
    RecordingSource listener("listener", log);
    listener.listensForEvents = true;
    std::vector<DataSource*> sources{&listener};
    model->PopulateFromSourceData(sources, false);

    Log events;
    for (const std::string& heard : listener.heard) {
        if (heard.rfind("event ", 0) == 0) {
            events.push_back(heard);
        }
    }
    // Checks the order of arrival. Nothing is sorted, so raising the events in another order fails
    // here.
    EXPECT_EQ(events, (Log{"event 21039", "event 21038", "event 21037"}));
}

TEST_F(Population, TheRootCreationReachesObserversUnlessTheHoldFlagIsSet)
{
    // Each round has its own model and listener. The phase log is shared by both rounds, but only
    // the listener's own heard list is checked.
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "hold" : "no hold");
        auto model = MakeModel(hold);
        RecordingSource listener("listener", log);
        listener.listensForRootCreation = true;
        std::vector<DataSource*> sources{&listener};
        model->PopulateFromSourceData(sources, false);

        const Log created{"change " + std::to_string(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED)};
        // Without the flag the change has already arrived when population returns; with it, the
        // listener has heard nothing yet.
        EXPECT_EQ(listener.heard, hold ? Log{} : created);
        if (hold) {
            // One hold is left; ending it delivers what population staged.
            model->GetFeatureChangeObserverManagerRef().EnableObserverNotification();
            EXPECT_EQ(listener.heard, created);
        }
        // Must name the same settings, identifier, change and number as the registration. The
        // listener is destroyed before the model at the end of the round, so without this call the
        // model would keep a registration for an object that is gone.
        model->UnregisterObserver(listener, SETTINGS_CURRENT, SettingIdentifier(),
                                  FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, 26023);
    }
}

TEST_F(Population, TheManagerHoldsItsParts)
{
    auto model = MakeModel();
    // The getters are called twice to show that they hand out one lasting object and do not make a
    // new one per call.
    EXPECT_EQ(&model->GetCurrentSettingsRef(), &model->GetCurrentSettingsRef());
    EXPECT_EQ(&model->GetDefaultSettingsRef(), &model->GetDefaultSettingsRef());
    EXPECT_EQ(model->GetStatusFeatureManager(), model->GetStatusFeatureManager());
    EXPECT_EQ(&model->GetRequiredFeatureHandler(), &model->GetRequiredFeatureHandler());
    // The upgrade services can be reached through three getters, and all of them lead to one
    // object, so a change made through one is seen through the others.
    EXPECT_EQ(&model->GetUpgradeServicesRef(), &model->GetTranslatorUpgradeServicesRef());
    EXPECT_EQ(&model->GetUpgradeServices(), &model->GetUpgradeServicesRef());
    // The capabilities object also acts as the integrator that sources write capabilities to.
    EXPECT_EQ(&model->GetCapabilitiesIntegrator(), &model->GetCapabilitiesRef());
    // The root of the current settings joins the transactions.
    TransactionManager& transactions = model->GetTransactionManagerRef();
    // The root attribute must point to the transaction manager's own root transactor, not to
    // another one with the same content.
    EXPECT_EQ(model->GetCurrentSettingsRef().GetRootAttribute().GetParentTransactorPtr(),
              transactions.GetRootTransactor().get());
    // No handlers before the controller has made them.
    EXPECT_EQ(model->GetMediaSizeRangeConditionHandler(), nullptr);
    // Callers have to expect null from both getters on a model that has not been populated.
    EXPECT_EQ(model->GetTrayMediaTypeHandler(), nullptr);
    // The constraint engine is made on first request and kept.
    EXPECT_EQ(&model->GetConstraintsIntegrator(), &model->GetConstraintsIntegrator());
}

TEST_F(Population, RequiredFeaturesAreEnforcedAfterPopulation)
{
    auto model = MakeModel();
    std::vector<DataSource*> sources;
    // Enforcing is off until population has run, so required features do not interfere while the
    // settings are still being filled. It comes on even when the caller brings no sources.
    EXPECT_FALSE(model->GetRequiredFeatureHandler().IsEnforcing());
    // The notifier exists on request; population hands it to the
    // capabilities.
    EXPECT_EQ(model->GetCapabilitiesRef().GetSupportedFeatureNotificationManager(), nullptr);
    model->PopulateFromSourceData(sources, false);
    EXPECT_TRUE(model->GetRequiredFeatureHandler().IsEnforcing());
    // Rules out null first, since the comparison below would also hold if both getters returned
    // null.
    ASSERT_NE(model->GetSupportedFeatureNotificationManager(), nullptr);
    EXPECT_EQ(model->GetCapabilitiesRef().GetSupportedFeatureNotificationManager(),
              model->GetSupportedFeatureNotificationManager());
}

TEST_F(Population, AFailingSourceEndsPopulationAtOnce)
{
    class FailingSource : public RecordingSource {
    public:
        using RecordingSource::RecordingSource;
        void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
        {
            // The base call comes first so that the integration is logged before the exception
            // leaves the source.
            RecordingSource::IntegrateSourceData(integrator);
            ThrowTavikException<ExceptionApplicationFailure>("test", __LINE__, "FailingSource::IntegrateSourceData");
        }
    };
    auto model = MakeModel();
    FailingSource failing("failing", log);
    RecordingSource after("after", log);
    std::vector<DataSource*> sources{&failing, &after};
    // The exception reaches the caller unchanged in type, and it is thrown in the middle of the
    // integrate phase.
    EXPECT_THROW(model->PopulateFromSourceData(sources, false), ExceptionApplicationFailure);
    // The second source had finished the three phases before integration and gets no further call.
    // Its unregister-integrate is skipped too, so what a source registered earlier is not taken
    // back through that call when population fails.
    EXPECT_EQ(PhasesOf("after"), (Log{"provide", "register-integrate", "save-integrator"}));
}

}  // namespace datamodelmanagerpopulation_test
