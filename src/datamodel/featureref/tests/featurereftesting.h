// A services harness for the feature-reference tests: feature services that
// open real transactions over the data model's transaction manager and
// deliver through its feature-change observer manager, a current settings
// tree under transaction control, a capabilities manager and default
// settings, all wired into one FeatureRefComponents record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "constraintengine/istateinfomanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/settingstesting.h"
#include "datamodel/featureref/featurerefcomponents.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/transactions/transactor.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"

namespace featurereftesting {

using namespace DataModelIds;
using settingidtesting::F;
using settingidtesting::Render;
using settingstesting::Member;
using settingstesting::TestPolicies;
using settingstesting::V;
using observertesting::Log;
using observertesting::RecordingObserver;

// Features of the generated table.
constexpr int kJob = 2;
// The numbers double as the rendered form of a path, so a test that expects "43" or "210/175" is
// naming the constants defined here.
constexpr int kCopiesFeature = 43;          // integer
constexpr int kSides = 46;            // option
constexpr int kPrinterResolution = 94;
constexpr int kFinishings = 144;      // list of options
constexpr int kMediaOrderCount = 176; // integer, a media-collection member
constexpr int kMediaType = 175;       // option, a media-collection member
constexpr int kMediaCol = 210;        // collection
constexpr int kColorSupported = 247;  // boolean
constexpr int kChargeNumber = 346;    // bytes
constexpr int kDateTimeCompleted = 837;
constexpr int kFileName = 736;        // string
constexpr int kTrimWidth = 759;       // dimension
constexpr int kAdjustColorCols = 723; // list of collections
constexpr int kPagesPerSubset = 148;  // list of integers
constexpr int kPassRange = 1138;      // range of integers

// Values of the table.
constexpr int kOneSided = 5420;
constexpr int kTwoSided = 5421;
constexpr int kStationery = 6800;
constexpr int kTransparency = 6801;
constexpr int kFinishing3 = 6250;
constexpr int kFinishing7 = 6251;
constexpr int kFinishing13 = 6252;

// A feature entered at run time (for the syntaxes the table lacks); the
// same name gives the same feature on later calls.
inline FeatureId RunTimeFeature(const char* name, AttributeValue::AttributeValueEnum syntax)
{
    // The lookup throws when the name is not yet known, and the empty handler turns that into the
    // creation below. Looking first is what lets two tests in one process ask for the same name
    // without entering it twice.
    try {
        return FeatureId(CXString(name));
    } catch (const TavikException&) {
    }
    // Apart from the name and the syntax, the arguments are fixed: the feature is not code driven,
    // is not a parent and takes part in none of the listed exchanges, so a test sees the effect of
    // its syntax alone.
    return FeatureId::CreateNewFeature(
        name, syntax, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER, E_IMMUTABLE_NEVER,
        E_NOT_STATUS, E_TKIF_NO_PARTICIPATION, E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION,
        E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION,
        E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT,
        E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_INTEGER), FEATURE_ENUM_ANY, nullptr);
}

// Builds a path from the outermost feature inwards: P({kMediaCol, kMediaType}) renders as
// "210/175". An empty list leaves the path without components, which stands for the job root.
inline SettingIdentifier P(std::initializer_list<int> features)
{
    SettingIdentifier path;
    for (int feature : features) {
        path.PushFeature(F(feature));
    }
    return path;
}

// Names one item of a list feature, counted from zero, so ItemPath(kFinishings, 1) is the second
// finishing. P({kFinishings}) names the list as a whole, and the accessors treat the two
// differently.
inline SettingIdentifier ItemPath(int feature, std::uint32_t item)
{
    return SettingIdentifier(F(feature), item);
}

// The services the references run through, counting what they are asked.
class TestServices : public DataModelManager {
public:
    TestServices() : DataModelManager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false) {}

    // Each reference is opened on the manager that the fixture's root transactor also uses, so
    // writes made through feature references and changes in the settings tree fall under the same
    // transactions. The caller owns the result.
    std::unique_ptr<TransactionRef> GetOpenTransactionRef() override
    {
        ++opened;
        return std::make_unique<TransactionRef>(GetTransactionManagerRef(), false);
    }
    void NotifyObservers() override
    {
        // Counted before the failure check, so this is the number of requests to notify, including
        // one that then throws and delivers nothing.
        ++notified;
        if (failNotify) {
            // Cleared before the throw because nothing after it runs. One request fails, and the
            // next one reaches the observers again without the test having to reset anything.
            failNotify = false;
            ThrowTavikException<ExceptionApplicationFailure>("test", __LINE__, "TestServices::NotifyObservers");
        }
        GetFeatureChangeObserverManagerRef().NotifyObservers();
    }
    using DataModelManager::RegisterObserver;
    using DataModelManager::UnregisterObserver;
    // Declaring this overload hides the base class's others of the same name, which the using
    // declarations above bring back.
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                          const SettingIdentifier& setting, std::uint32_t priority) override
    {
        // Kept as path, "@" and priority, for example "144@10", so that a test can compare plain
        // text.
        registered.push_back(Render(setting) + "@" + std::to_string(priority));
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(GetFeatureChangeObserverManagerRef()), observer, instance,
            SettingIdentifier(setting), FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, priority);
    }
    // Passes the same change id, instance, setting and priority as the registration does, so both
    // describe the same entry; change them together. The registered list is left alone here, which
    // makes it a history and not a picture of the current observers.
    void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                            const SettingIdentifier& setting, std::uint32_t priority) override
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeUnregisterOperator(GetFeatureChangeObserverManagerRef()), observer, instance,
            SettingIdentifier(setting), FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, priority);
    }
    // A fixed, recognisable answer: the sides feature is pushed onto whatever path was asked
    // about, so 43 comes back as "43/46". A caller that returns this text must have gone through
    // the services.
    std::unique_ptr<SettingIdentifier> GetAppropriateFeatureForDefaults(const SettingIdentifier& setting) const override
    {
        SettingIdentifier answer(setting);
        answer.PushFeature(F(kSides));
        return std::make_unique<SettingIdentifier>(answer);
    }

    // The state-information manager the references hand to capability
    // nodes; none unless a test sets one.
    const IStateInfoManager* GetStateInfoManagerPtr() const override { return stateInfo; }

    // The fixture's parts, which the references the services make
    // themselves (and the default layers' initial values) run through.
    void Wire(Settings& current, FeaturePolicies& policies, CapabilitiesManager& capabilities,
              DefaultSettings& defaults)
    {
        // Plain addresses are kept and ownership stays with the caller, here the fixture, whose
        // members these objects are.
        wiredSettings = &current;
        wiredPolicies = &policies;
        wiredCapabilities = &capabilities;
        wiredDefaults = &defaults;
    }
    // Falls back to the base class until Wire has run. The fixture calls Wire in its constructor
    // body, after its members have been built from these services, so requests made during that
    // construction take the fallback.
    Settings& GetCurrentSettingsRef() override
    {
        return wiredSettings != nullptr ? *wiredSettings : DataModelManager::GetCurrentSettingsRef();
    }
    FeaturePolicies& GetFeaturePoliciesRef() override
    {
        return wiredPolicies != nullptr ? *wiredPolicies : DataModelManager::GetFeaturePoliciesRef();
    }
    CapabilitiesManager& GetCapabilitiesRef() override
    {
        return wiredCapabilities != nullptr ? *wiredCapabilities : DataModelManager::GetCapabilitiesRef();
    }
    const CapabilitiesManager& GetCapabilitiesRef() const override
    {
        // Goes through the other overload so that both forms give the same manager, wired or not.
        return const_cast<TestServices*>(this)->GetCapabilitiesRef();
    }
    DefaultSettings& GetDefaultSettingsRef() override
    {
        return wiredDefaults != nullptr ? *wiredDefaults : DataModelManager::GetDefaultSettingsRef();
    }

    // Goes up by one for each transaction reference handed out. Tests use it to show that an
    // operation touching several values opened a single one.
    int opened = 0;
    int notified = 0;
    // Good for one failure: NotifyObservers resets it when it throws.
    bool failNotify = false;
    // This and the three pointers below stay null until Wire, and null selects the base class's
    // own object.
    Settings* wiredSettings = nullptr;
    FeaturePolicies* wiredPolicies = nullptr;
    CapabilitiesManager* wiredCapabilities = nullptr;
    DefaultSettings* wiredDefaults = nullptr;
    // Not part of Wire. Null is handed out as it is, with no fallback to the base class.
    const IStateInfoManager* stateInfo = nullptr;
    std::vector<std::string> registered;
};

// The order of the members matters, since they are built top to bottom: the services come first
// because the manager, settings, capabilities and defaults all draw on them, the transactor needs
// the three members above it, and the observer needs the log.
class FeatureRefTest : public ::testing::Test {
protected:
    FeatureRefTest()
    {
        // Hangs the root of the tree below the root transactor, which is what puts changes in the
        // tree under transaction control.
        settings->GetRootAttribute().ProcessParentTransactorChange(&root);
        // The record and the services are given the same objects, so a reference built from the
        // components and one made by the services work on the same tree, policies and defaults.
        components.m_pFeatureServices = &services;
        components.m_pCurrentSettings = settings.get();
        components.m_pFeaturePolicies = &policies;
        components.m_pCapabilitiesManager = &caps;
        components.m_pDefaultSettings = &defaults;
        services.Wire(*settings, policies, caps, defaults);
    }
    // Drops the tree before any member is destroyed. Left to the reverse order of declaration, the
    // observer, the log, the defaults and the capabilities would go before it.
    ~FeatureRefTest() override { settings.reset(); }

    // Observes every change of the current settings from now on.
    void Observe()
    {
        // Registers directly with the observer manager and not through the services, so the
        // services' registered list does not gain an entry from it.
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(services.GetFeatureChangeObserverManagerRef()), observer,
            SETTINGS_CURRENT, SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 10);
    }
    // What the observer received since the last call.
    Log Heard()
    {
        Log taken;
        // Swapping empties the very log object the observer was built with, so later changes land
        // in it and a second call straight away returns nothing.
        taken.swap(log);
        return taken;
    }
    // The active default layer, separate from the current settings: tests write here to set up
    // what a reference then finds as its default.
    Settings& Defaults() { return defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE); }
    void Support(const SettingIdentifier& parent, std::initializer_list<int> features)
    {
        std::vector<FeatureId> ids;
        for (int feature : features) {
            ids.emplace_back(F(feature));
        }
        // Declares the features as supported below the given parent path; an empty path puts them
        // at the job root.
        caps.AddListOfFeaturesSupportedCapability(parent, ids, false);
    }

    TestServices services;
    TestPolicies policies;
    TransactionManager& manager = services.GetTransactionManagerRef();
    SettingIdentifier rootPath;
    Transactor root{&manager, &policies, &rootPath};
    // Held by pointer so that the destructor can release it ahead of the other members.
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(
        SettingsContext(SETTINGS_CURRENT, services.GetFeatureChangeObserverManagerRef(),
                        static_cast<EventObserverManager&>(services.GetEventObserverManagerRef()), true, nullptr,
                        nullptr, nullptr, nullptr, &policies, 1, IOECONTEXT_EXCLUSIVE, nullptr));
    CapabilitiesManager caps{services, DM_MODE_DOCUMENT, false, &services.GetFeatureChangeObserverManagerRef(),
                             &static_cast<EventObserverManager&>(services.GetEventObserverManagerRef())};
    DefaultSettings defaults{services, policies, services.GetFeatureChangeObserverManagerRef(),
                             static_cast<EventObserverManager&>(services.GetEventObserverManagerRef())};
    FeatureRefComponents components;
    Log log;
    RecordingObserver observer{"got", log};
};

}  // namespace featurereftesting
