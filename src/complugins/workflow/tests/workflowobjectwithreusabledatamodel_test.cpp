// The provider's data sources and the reusable wrapper over the fake
// workflow plug-in (tests/fakeworkflow), which builds its data model from
// the provider's sources and reaches the wrapper only through the
// WorkflowBase declaration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "complugins/features/advsecureprintverticalfeature.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/features/cacverticalfeature.h"
#include "complugins/compluginsexceptions.h"
#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "complugins/features/finishingverticalfeature.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/msdevmodeusingoptitems.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/passcoderules.h"
#include "complugins/features/printwarningverticalfeature.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/features/userpreferenceverticalfeature.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "devicelikemodel.h"
#include "complugins/features/lanfax/tests/lanfaxdevice.h"
#include "complugins/features/tests/passcodetesting.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"
#include "win/moduleapi.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/workflow/tests/workflowtesting.h"

namespace workflowobjectwithreusabledatamodel_test {

using namespace DataModelIds;

// Lets the tests write feature numbers where the interfaces take the enum. The cast checks no
// range, so a mistyped number compiles and shows up only when a test runs; the same holds for the
// value cast below.
constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }
constexpr auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// The fake's levels and its private-block entries.
constexpr std::int32_t kDeviceCapabilitiesOnly = 1;
constexpr std::int32_t kFullBlown = 2;
// The tests store a text under this entry, and the fake reports it in its log when it updates the
// DEVMODE. The entry below goes the other way: the fake writes it and the test reads it back.
constexpr std::uint16_t kReadEntry = 0x7A01;
constexpr std::uint16_t kWrittenEntry = 0x7A02;

using InstantiateFunction = void (*)(WorkflowBase*, std::int32_t, ApplicationFeatureServicesBase*, DataSource*);

// Keeps the order of the list, because the tests compare the order of the sources as well as their
// presence.
std::vector<std::int32_t> Kinds(const TaggedDataSourceList& list)
{
    std::vector<std::int32_t> kinds;
    for (const TaggedDataSource& entry : list) {
        kinds.push_back(entry.kind);
    }
    return kinds;
}

// Borrows the pointers without owning them. They are compared by address, which shows whether a
// source is the very object the provider holds.
std::vector<DataSource*> Sources(const TaggedDataSourceList& list)
{
    std::vector<DataSource*> sources;
    for (const TaggedDataSource& entry : list) {
        sources.push_back(entry.source);
    }
    return sources;
}

// Appends to the fake's log, so that the order of what the workflow object
// and the provider delete can be read in one place.
void AppendToLog(const std::string& root, const std::string& line)
{
    // The stream is a temporary, opened for appending and closed at the end of the statement. Each
    // line is therefore in the file before the next deletion runs, and lines from different
    // writers keep their real order.
    std::ofstream(root + "/fakeworkflow.log", std::ios::app) << line << "\n";
}

// Behaves as a plain XDevmode and leaves a line in the log when it is destroyed. It keeps its own
// copy of the log folder because the destructor runs long after the constructor's argument is
// gone.
class LoggedXDevmode : public XDevmode {
public:
    explicit LoggedXDevmode(std::string root) : m_root(std::move(root)) {}
    ~LoggedXDevmode() override { AppendToLog(m_root, "xdevmode deleted"); }

private:
    std::string m_root;
};

// The smallest layer that can be instantiated: it supports no feature, reads 0 and ignores writes.
// It exists for the log line of its destructor, which tells by name which of several layers went.
class LoggedDevmodeLayer : public MsDevmodeBase {
public:
    LoggedDevmodeLayer(std::string root, const char* name, DEVMODEW* devmode = nullptr)
        : MsDevmodeBase(nullptr, devmode), m_root(std::move(root)), m_name(name)
    {
    }
    ~LoggedDevmodeLayer() override { AppendToLog(m_root, std::string(m_name) + " deleted"); }
    std::int32_t GetMsFeatureValue(std::int32_t, std::int32_t) override { return 0; }
    void SetMsFeatureValue(std::int32_t, std::int32_t, std::int32_t) override {}
    bool IsMsFeatureSupported(std::int32_t) override { return false; }

private:
    std::string m_root;
    // The text is not copied and is read in the destructor, so it has to outlive the layer; the
    // tests pass string literals.
    const char* m_name;
};

// A feature manager handed in by the plug-in: the first data source the
// wrapper deletes.
class LoggedFeatureManager : public MsFeatureManager {
public:
    // Owns a layer of its own, built over the DEVMODE attached to the given XDevmode at this
    // moment. The XDevmode must not be null, as it is asked for that DEVMODE here.
    LoggedFeatureManager(const std::string& root, XDevmode* devmode, ApplicationFeatureServices* services)
        : MsFeatureManager(nullptr, std::make_unique<LoggedDevmodeLayer>(root, "manager layer", devmode->GetDevmode()),
                           devmode, services),
          m_root(root)
    {
    }
    // This body runs before the base class lets go of the layer, hence "feature manager deleted"
    // comes before "manager layer deleted" in the log.
    ~LoggedFeatureManager() override { AppendToLog(m_root, "feature manager deleted"); }

private:
    std::string m_root;
};

// A provider with a hand on its XDevmode, as a plug-in that keeps its own
// would have.
template <class Provider>
class WithXDevmodeHand : public Provider {
public:
    void ReplaceXDevmode(XDevmode* devmode)
    {
        // The provider owns its XDevmode, so the old one is deleted here and the new one passes
        // into its ownership. Null is allowed and empties the slot; passing the object already
        // held is not, as it would be deleted first. The base is a template parameter, so its
        // member has to be named through this.
        delete this->m_pXDevmode;
        this->m_pXDevmode = devmode;
    }
};
using Wrapper = WithXDevmodeHand<WorkflowObjectWithReusableDataModel>;

// Adds one ready printer, a device to build models from and a helper that makes the fake build
// one. The printers, the log and the folder for both come from WorkflowTest.
class ReusableWorkflowTest : public workflowtesting::WorkflowTest {
protected:
    ReusableWorkflowTest()
    {
        // MakePrinter has to come first: the settings that follow go to the last entry of
        // m_printers, which is the printer made here.
        printer = MakePrinter("Reusable", {workflowtesting::kPivot});
        m_printers.back()->SetCurrentPrinterIPOrHost(CXString("192.0.2.40"));
        // A PostScript colour printer: its layout features are offered.
        m_printers.back()->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    }

    // Builds the workflow object's model over the wrapper's application
    // feature services for its DEVMODE: the device (or the fake's own
    // device-like source) first, then the provider's sources.
    void Instantiate(WorkflowObjectWithReusableDataModel& wrapper, std::int32_t level, DataSource* device = nullptr)
    {
        // The function is looked up by name in the module of slot 1, so the wrapper must have
        // loaded its workflow object before. The cast is unchecked: InstantiateFunction has to
        // match the fake's signature by hand.
        auto instantiate = reinterpret_cast<InstantiateFunction>(
            GetProcAddress(GetWorkflowModuleHandle(1), "FakeWorkflowInstantiateDatamodel"));
        // A failed assertion leaves this helper only; the calling test goes on to its next line.
        ASSERT_NE(instantiate, nullptr);
        // Asks with the DEVMODE attached to the wrapper's XDevmode. If a test fetched the services
        // for the same inputs before, it gets the same object here, otherwise they are rebound
        // before the model is built.
        ApplicationFeatureServices* services = wrapper.GetOrCreateApplicationFeatureServices(
            printer, wrapper.GetPublicDevmode(), wrapper.GetMSDeviceCapabilities());
        instantiate(wrapper.GetWorkflowPtr(), level, services, device);
    }

    HANDLE printer = nullptr;
    // A device that does everything, secure print with passcodes, an
    // accounting system and fax included.
    static void DeclareAccountingSystem(SourceDataIntegratorInterfaces& integrator)
    {
        // Declares a path of three steps: the top level lists feature 926, feature 926 lists 239,
        // and 239 offers the values 7620 and 7621. The default is then set to 7621 along the same
        // path. Each step must be declared for the next to be reachable.
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const SettingIdentifier system(F(926), F(239));
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(926))}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(926)), {FeatureId(F(239))}, true);
        caps.AddOptionsCapability(system, {ValueId(V(7620)), ValueId(V(7621))}, true);
        integrator.GetDefaultSettings()
            .GetListOfFeatures(FeatureId(F(926)))
            .GetOptionFeature(FeatureId(F(239)))
            .SetValue(ValueId(V(7621)), true, false);
    }
    // Declared before the device, whose callback reads it through this pointer. The callback runs
    // when a model is built, so a test may change the passcode ranges until then.
    passcodetesting::SecurePrintDevice secure;
    devicelikemodel::DeviceLikeSource device{[this](SourceDataIntegratorInterfaces& integrator) {
        secure.Declare(integrator);
        DeclareAccountingSystem(integrator);
        lanfaxtesting::DeclareFaxDevice(integrator, lanfaxtesting::FaxDevice());
    }};
};

// ---- The provider's objects ----

TEST_F(ReusableWorkflowTest, AFreshProviderListsItsKindsAndMakesEachObjectOnce)
{
    // Declared before the provider and therefore destroyed after it, since the XDevmode is
    // attached to this buffer further down.
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
    DataSourceProviderWithDataSources provider;
    // Those two are made by the first list only.
    EXPECT_EQ(provider.GetWatermarkVerticalFeature(), nullptr);
    EXPECT_EQ(provider.GetLanFaxVerticalFeature(), nullptr);
    TaggedDataSourceList first;
    provider.ProvideDataSources(first);
    // The order is part of the contract. Read against the getters below, 4 is the device
    // capabilities, 2 layout, 3 job accounting, 10 advanced secure print, 11 LDAP print, 9
    // finishing, 0 watermark and 6 LAN fax.
    EXPECT_EQ(Kinds(first), (std::vector<std::int32_t>{4, 2, 3, 10, 11, 9, 0, 6}));
    // Every object listed is the one the provider holds, also on the next call.
    const std::vector<DataSource*> held = {provider.GetMSDeviceCapabilities(),
                                           provider.GetLayoutFeatureManager(),
                                           provider.GetJobAccountingVerticalFeature(),
                                           provider.GetAdvSecurePrintVerticalFeature(),
                                           provider.GetLDAPPrintVerticalFeature(),
                                           provider.GetFinishingVerticalFeature(),
                                           provider.GetWatermarkVerticalFeature(),
                                           provider.GetLanFaxVerticalFeature()};
    // Compares addresses, not contents: listing must not make a second object beside the one a
    // getter returns.
    EXPECT_EQ(Sources(first), held);
    TaggedDataSourceList second;
    provider.ProvideDataSources(second);
    EXPECT_EQ(Sources(second), held);

    // The holders and the private DEVMODE are made once and never listed.
    CACVerticalFeature* cac = provider.GetCACVerticalFeature();
    PrintWarningVerticalFeature* warning = provider.GetPrintWarningVerticalFeature();
    XDevmode* devmode = provider.GetXDevmode();
    EXPECT_EQ(provider.GetCACVerticalFeature(), cac);
    EXPECT_EQ(provider.GetPrintWarningVerticalFeature(), warning);
    EXPECT_EQ(provider.GetXDevmode(), devmode);
    // The slot is the address of the provider's own pointer, so reading through it gives whichever
    // XDevmode is held at that moment.
    EXPECT_EQ(*provider.GetXDevmodeSlot(), devmode);
    EXPECT_EQ(provider.GetPublicDevmode(), nullptr);

    // With a feature manager, user preferences and saved settings handed in.
    EXPECT_EQ(provider.GetMsFeatureManager(), nullptr);
    EXPECT_EQ(provider.GetMsDevmodeValueMapper(), nullptr);
    // Comes before the manager is made, because the manager is built over the DEVMODE this
    // XDevmode points to.
    devmode->AttachDevmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
    std::unique_ptr<MsFeatureManager> made;
    CreateMsFeatureManager(made, printer, devmode, 5, nullptr, nullptr);
    // The plain pointer is noted before the ownership moves into the provider, as the smart
    // pointer is empty afterwards.
    MsFeatureManager* manager = made.get();
    provider.SetMsFeatureManager(std::move(made));
    EXPECT_EQ(provider.GetMsFeatureManager(), manager);
    // The cast selects the manager's MsDevmodeValueMapper part, whose address may differ from that
    // of the manager itself.
    EXPECT_EQ(provider.GetMsDevmodeValueMapper(), static_cast<MsDevmodeValueMapper*>(manager));
    UserPreferenceVerticalFeature* preferences = provider.CreateUserPreferenceVerticalFeature(passcodetesting::kBasalt);
    SavedSettingsMgr* saved = provider.CreateSavedSettingsMgr(CXString("app.exe"), printer, 3, false);
    TaggedDataSourceList full;
    provider.ProvideDataSources(full);
    // Against the first list, kind 1 comes in after the device capabilities, 5 between 10 and 11,
    // and 7 between 9 and 0. Counted from zero these are the places 1, 5 and 8 checked next.
    EXPECT_EQ(Kinds(full), (std::vector<std::int32_t>{4, 1, 2, 3, 10, 5, 11, 9, 7, 0, 6}));
    EXPECT_EQ(full[1].source, static_cast<DataSource*>(manager));
    EXPECT_EQ(full[5].source, static_cast<DataSource*>(preferences));
    EXPECT_EQ(full[8].source, static_cast<DataSource*>(saved));

    EXPECT_EQ(provider.GetSavedSettingsMgr(), saved);
    // The device capabilities are still the object of the first list: handing in further sources
    // does not remake those already held.
    EXPECT_EQ(Sources(full)[0], held[0]);
}

TEST_F(ReusableWorkflowTest, CreateOperationsDeleteTheReplacedObjectAtOnce)
{
    DataSourceProviderWithDataSources provider;
    EXPECT_EQ(provider.GetUserPreferenceVerticalFeaturePtr(), nullptr);
    EXPECT_EQ(provider.GetSavedSettingsMgr(), nullptr);
    // The result is not kept, because the next call deletes this feature and would leave the
    // pointer dangling.
    provider.CreateUserPreferenceVerticalFeature(passcodetesting::kBasalt);
    UserPreferenceVerticalFeature* second = provider.CreateUserPreferenceVerticalFeature(passcodetesting::kQuilln);
    EXPECT_EQ(provider.GetUserPreferenceVerticalFeaturePtr(), second);
    provider.CreateSavedSettingsMgr(CXString("first.exe"), printer, 3, false);
    SavedSettingsMgr* saved = provider.CreateSavedSettingsMgr(CXString("second.exe"), printer, 3, true);
    // The getter hands out the second manager. A pointer kept from the first call would be stale
    // from then on, so code that needs the manager later should ask the provider again.
    EXPECT_EQ(provider.GetSavedSettingsMgr(), saved);
    // A handed-in DEVMODE access layer goes when the next one comes.
    provider.SetMsDevmodeBase(std::make_unique<LoggedDevmodeLayer>(m_root, "first layer"));
    // Taking the first layer in deletes nothing; it lives until the next one arrives.
    EXPECT_TRUE(Log().empty());
    provider.SetMsDevmodeBase(std::make_unique<LoggedDevmodeLayer>(m_root, "second layer"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"first layer deleted"}));
    // The lists hold only what lives now.
    TaggedDataSourceList list;
    provider.ProvideDataSources(list);
    // Without a feature manager the list reads 4, 2, 3, 10, 5, 11, 9, 7, 0, 6, so the preferences
    // stand at place 4 and the saved settings at 7, one place earlier than in a list that holds a
    // manager.
    EXPECT_EQ(list[4].source, static_cast<DataSource*>(second));
    EXPECT_EQ(list[7].source, static_cast<DataSource*>(saved));
}

// The getter takes no user name, so the feature has to find the current user by itself. Its last
// result starts at -1, which keeps a feature that has not been used apart from one with a result
// of 0.
TEST_F(ReusableWorkflowTest, TheLdapPrintFeatureIsMadeForTheCurrentUser)
{
    DataSourceProviderWithDataSources provider;
    const LDAPPrintVerticalFeature* ldap = provider.GetLDAPPrintVerticalFeature();
    EXPECT_EQ(ldap->GetUserName(), User::GetCurrentUserName());
    EXPECT_EQ(ldap->GetLastResult(), -1);
}

// ---- Loading the wrapper ----

TEST_F(ReusableWorkflowTest, LoadingHandsTheWorkflowObjectTheProviderAndTheXDevmodeSlotEveryTime)
{
    WorkflowObjectWithReusableDataModel wrapper;
    EXPECT_EQ(wrapper.GetUseCount(), 1);
    // Features made before the load have no printer yet.
    TaggedDataSourceList early;
    // Besides filling the list, this call makes the watermark and LAN fax features, which their
    // getters do not make. Without it the fax getter below would return null.
    wrapper.ProvideDataSources(early);
    EXPECT_FALSE(wrapper.GetLayoutFeatureManager()->IsContextBound());
    EXPECT_TRUE(wrapper.GetLanFaxVerticalFeature()->GetFaxDataFile().IsEmpty());
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    // The load hands them the printer: the PostScript driver offers the
    // layout features, and the fax data file is the printer's.
    EXPECT_TRUE(wrapper.GetLayoutFeatureManager()->IsContextBound());
    EXPECT_TRUE(wrapper.GetLayoutFeatureManager()->AreLayoutFeaturesOffered());
    EXPECT_FALSE(wrapper.GetLanFaxVerticalFeature()->GetFaxDataFile().IsEmpty());
    // Read once and compared after the second load, where an unchanged address shows that no new
    // object was made.
    WorkflowBase* workflow = wrapper.GetWorkflowPtr();
    EXPECT_EQ(workflow->m_pDataSourceProvider, static_cast<DataSourceProviderWithDataSources*>(&wrapper));
    // The workflow object gets the address of the provider's pointer, not the XDevmode itself. It
    // can therefore follow a later replacement without another load.
    EXPECT_EQ(workflow->m_ppXDevmode, wrapper.GetXDevmodeSlot());
    // The provider is bound to the printer and a copy of the product data.
    EXPECT_EQ(wrapper.GetBoundPrinter(), printer);
    ASSERT_NE(wrapper.GetBoundProductData(), nullptr);
    // Two addresses with the same model name: the provider keeps a copy with a lifetime of its own
    // and does not point into the workflow object.
    EXPECT_NE(wrapper.GetBoundProductData(), workflow->GetProductDataObj());
    EXPECT_EQ(wrapper.GetBoundProductData()->GetModelName(), CXString("Fake model"));

    // A second load for another printer keeps the first printer's object
    // but writes both members again.
    workflow->m_pDataSourceProvider = nullptr;
    // Both members are emptied by hand, so the comparisons after the second load can pass only if
    // that load writes them.
    workflow->m_ppXDevmode = nullptr;
    HANDLE other = MakePrinter("Reusable Other", {workflowtesting::kPivot});
    ASSERT_TRUE(wrapper.LoadWorkflowObject(other));
    EXPECT_EQ(wrapper.GetWorkflowPtr(), workflow);
    EXPECT_EQ(wrapper.GetPrinterHandle(), printer);
    EXPECT_EQ(workflow->m_pDataSourceProvider, static_cast<DataSourceProviderWithDataSources*>(&wrapper));
    EXPECT_EQ(workflow->m_ppXDevmode, wrapper.GetXDevmodeSlot());
    // Still one load and one creation. The second call returned true without making an object for
    // the other printer.
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(printer)}));

    // Both calls return the count after the change: from 1 to 2 and back to 1.
    EXPECT_EQ(wrapper.IncrementUseCount(), 2);
    EXPECT_EQ(wrapper.DecrementUseCount(), 1);
}

// Attaching gives the features a printer, a product and a way back to the wrapper, and notes the
// calling thread as their owner. It can be repeated, and a repeat updates the features already
// made.
TEST_F(ReusableWorkflowTest, AttachingTheVerticalFeaturesWiresThemToThePrinterProductAndWorkflowObject)
{
    WorkflowObjectWithReusableDataModel wrapper;
    // Nothing to wire before a workflow object is loaded.
    tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
        [&] { wrapper.AttachVerticalFeatures(printer, nullptr, false, false); }, "complugins/workflow/workflowobject", 0,
        "WorkflowObject::SetApplicationFeatureServicesBase");
    // A default id stands for no thread. The refusal came before the owner was noted, so a failed
    // call does not claim the features.
    EXPECT_EQ(wrapper.GetOwningThread(), std::thread::id());

    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    ApplicationFeatureServices* services =
        wrapper.GetOrCreateApplicationFeatureServices(printer, devmode, wrapper.GetMSDeviceCapabilities());
    WorkflowBase* workflow = wrapper.GetWorkflowPtr();
    // Emptied after the services were fetched, so that the comparison below shows
    // AttachVerticalFeatures writing the member itself.
    workflow->m_pApplicationFeatureServices = nullptr;
    // The first flag says that advanced printing features are on offer and the second asks for the
    // set-up of the user-interface manager. The repeat further down swaps the two.
    ASSERT_TRUE(wrapper.AttachVerticalFeatures(printer, services, true, false));

    EXPECT_EQ(workflow->m_pApplicationFeatureServices, services);
    EXPECT_EQ(wrapper.GetOwningThread(), std::this_thread::get_id());
    const CXString model("Fake model");
    // From here on each feature is asked for what it was handed. Secure print and LDAP print get
    // the printer, the product and the wrapper. Card access, print warning and finishing are
    // checked for printer and product, and job accounting for the wrapper.
    AdvSecurePrintVerticalFeature* secure = wrapper.GetAdvSecurePrintVerticalFeature();
    EXPECT_EQ(secure->GetPrinterHandle(), printer);
    EXPECT_EQ(secure->GetWorkflowObject(), &wrapper);
    EXPECT_EQ(secure->GetProductData().GetModelName(), model);
    LDAPPrintVerticalFeature* ldap = wrapper.GetLDAPPrintVerticalFeature();
    EXPECT_EQ(ldap->GetPrinterHandle(), printer);
    EXPECT_EQ(ldap->GetWorkflowObject(), &wrapper);
    EXPECT_EQ(ldap->GetProductData().GetModelName(), model);
    EXPECT_EQ(wrapper.GetCACVerticalFeature()->GetPrinterHandle(), printer);
    EXPECT_EQ(wrapper.GetCACVerticalFeature()->GetProductData().GetModelName(), model);
    EXPECT_EQ(wrapper.GetPrintWarningVerticalFeature()->GetPrinterHandle(), printer);
    EXPECT_EQ(wrapper.GetPrintWarningVerticalFeature()->GetProductData().GetModelName(), model);
    EXPECT_EQ(wrapper.GetFinishingVerticalFeature()->GetPrinterHandle(), printer);
    EXPECT_EQ(wrapper.GetFinishingVerticalFeature()->GetProductData().GetModelName(), model);
    EXPECT_EQ(wrapper.GetJobAccountingVerticalFeature()->GetWorkflowObject(), &wrapper);
    EXPECT_TRUE(wrapper.GetLayoutFeatureManager()->IsContextBound());
    // The user preferences are made for the product's controller family.
    UserPreferenceVerticalFeature* preferences = wrapper.GetUserPreferenceVerticalFeaturePtr();
    // A fatal check, as the pointer is followed in the next statement.
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(preferences->GetControllerFamily()),
              workflow->GetProductDataObj()->GetControllerFamily(true));
    EXPECT_NE(wrapper.GetWatermarkVerticalFeature(), nullptr);
    // The LAN fax feature keeps the provider's product data and their
    // family; the advanced printing features make it a printer context.
    const LanFaxVerticalFeature* fax = wrapper.GetLanFaxVerticalFeature();
    ASSERT_NE(fax, nullptr);
    // Compared by address: the fax feature points at the provider's bound copy of the product
    // data, so that copy has to stay in place while the feature is in use.
    EXPECT_EQ(fax->GetProductData(), wrapper.GetBoundProductData());
    EXPECT_EQ(fax->GetControllerFamily(), workflow->GetProductDataObj()->GetControllerFamily(true));
    EXPECT_FALSE(fax->GetFaxDataFile().IsEmpty());
    EXPECT_TRUE(fax->IsPrinterContext());
    EXPECT_FALSE(fax->IsDocumentEventContext());
    // Without setUp the workflow object makes no user-interface manager.
    EXPECT_EQ(workflow->m_pUIManager, nullptr);

    // Wired again from another thread with setUp: that thread owns the
    // features, the workflow object makes its manager, and the features
    // made the first time are kept.
    WatermarkVerticalFeature* watermark = wrapper.GetWatermarkVerticalFeature();
    LanFaxVerticalFeature* lanFax = wrapper.GetLanFaxVerticalFeature();
    std::thread::id other;
    // Started and joined in one statement, so the two threads do not touch the wrapper at the same
    // time. The id is taken inside the thread because a joined std::thread no longer reports one.
    std::thread([&] {
        other = std::this_thread::get_id();
        wrapper.AttachVerticalFeatures(printer, services, false, true);
    }).join();
    EXPECT_EQ(wrapper.GetOwningThread(), other);
    EXPECT_NE(workflow->m_pUIManager, nullptr);
    // The same three addresses as after the first call. A pointer to one of these features held
    // elsewhere survives the second wiring.
    EXPECT_EQ(wrapper.GetUserPreferenceVerticalFeaturePtr(), preferences);
    EXPECT_EQ(wrapper.GetWatermarkVerticalFeature(), watermark);
    EXPECT_EQ(wrapper.GetLanFaxVerticalFeature(), lanFax);
    // The printer context is set from the flag on each call, so it goes off again when the second
    // call passes false.
    EXPECT_FALSE(lanFax->IsPrinterContext()) << "no advanced printing features this time";
    EXPECT_EQ(lanFax->GetProductData(), wrapper.GetBoundProductData());
}

// InitializeForDevmode loads the workflow object, attaches the features and, outside mode 1, puts
// a feature manager over the given DEVMODE. The use mode passed in decides which of these happen.
TEST_F(ReusableWorkflowTest, InitializingForADevmodeBuildsAFeatureManagerOutsidePrinterPropertiesOnly)
{
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().StringEntry(2, u"app.exe").Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    {
        // A printer-properties session: no manager, the features wired all
        // the same, no user-interface manager.
        WorkflowObjectWithReusableDataModel wrapper;
        EXPECT_EQ(wrapper.GetUseMode(), 0);
        // Mode 1 succeeds with a null DEVMODE, since no manager is built that would have to read
        // it.
        EXPECT_TRUE(wrapper.InitializeForDevmode(1, printer, nullptr, nullptr));
        EXPECT_EQ(wrapper.GetUseMode(), 1);
        ASSERT_TRUE(wrapper.IsLoaded());
        EXPECT_EQ(wrapper.GetMsFeatureManager(), nullptr);
        EXPECT_EQ(wrapper.GetWorkflowPtr()->m_pMsFeatureManager, nullptr);
        EXPECT_EQ(wrapper.GetOwningThread(), std::this_thread::get_id());
        EXPECT_TRUE(wrapper.GetLayoutFeatureManager()->IsContextBound());
        EXPECT_NE(wrapper.GetLanFaxVerticalFeature(), nullptr);
        EXPECT_EQ(wrapper.GetWorkflowPtr()->m_pUIManager, nullptr);
        EXPECT_FALSE(wrapper.GetLanFaxVerticalFeature()->IsPrinterContext()) << "no manager, no flag";
    }
    {
        WorkflowObjectWithReusableDataModel wrapper;
        EXPECT_TRUE(wrapper.InitializeForDevmode(2, printer, devmode, nullptr));
        // Fetched after the call and compared later by address, to show that a further call with
        // another mode leaves it in place.
        MsFeatureManager* manager = wrapper.GetMsFeatureManager();
        ASSERT_NE(manager, nullptr);
        WorkflowBase* workflow = wrapper.GetWorkflowPtr();
        EXPECT_EQ(workflow->m_pMsFeatureManager, manager);
        // The caller's DEVMODE is attached itself, not a copy, so the buffer has to stay alive
        // while the wrapper works with it.
        EXPECT_EQ(wrapper.GetXDevmode()->GetDevmode(), devmode);
        // Asking again with the same printer, DEVMODE and capabilities hands back the services
        // made during initialization, so the address can be compared.
        ApplicationFeatureServices* services =
            wrapper.GetOrCreateApplicationFeatureServices(printer, devmode, wrapper.GetMSDeviceCapabilities());
        EXPECT_EQ(workflow->m_pApplicationFeatureServices, services);
        EXPECT_EQ(wrapper.GetOwningThread(), std::this_thread::get_id());
        EXPECT_NE(workflow->m_pUIManager, nullptr);
        // The manager's layer offers the core driver's advanced printing
        // features: the fax feature is wired as a printer context.
        EXPECT_TRUE(wrapper.OffersAdvancedPrintingFeatures());
        EXPECT_TRUE(wrapper.GetLanFaxVerticalFeature()->IsPrinterContext());

        // A held manager is kept.
        EXPECT_TRUE(wrapper.InitializeForDevmode(3, printer, devmode, nullptr));
        // The mode changes from 2 to 3 although the manager stays: noting the mode does not depend
        // on a manager being built.
        EXPECT_EQ(wrapper.GetUseMode(), 3);
        EXPECT_EQ(wrapper.GetMsFeatureManager(), manager);
        EXPECT_EQ(workflow->m_pMsFeatureManager, manager);
    }
}

// The core driver's side of an open sheet: it takes every update.
struct AcceptingDriverUi : IPrintOemDriverUI {
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is fixed because the object lives on the test's stack; Release must not delete it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT DrvGetDriverSetting(void*, const char*, void*, DWORD, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DrvUpgradeRegistrySetting(HANDLE, const char*, const char*) override { return E_NOTIMPL; }
    HRESULT DrvUpdateUISetting(void*, void*, DWORD, DWORD) override
    {
        // Counting the calls lets the test tell whether a change went through the driver or
        // straight into the DEVMODE.
        ++updates;
        return S_OK;
    }
    int updates = 0;
};

// The same write goes to two places, depending on whether the sheet's items are there. While the
// sheet is open the item and the driver get it, and after the items are released the DEVMODE does.
TEST_F(ReusableWorkflowTest, WithoutACoreHelperTheSheetsLayerWorksOnTheOpenSheetsItemsUntilTheyClose)
{
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    std::vector<OPTITEM> items(1);
    items[0].DMPubID = 1;  // orientation, portrait
    // Zeroed first, then given the three fields this test needs. The item count has to match the
    // length of the vector, as a bare pointer carries none.
    OEMCUIPPARAM sheet{};
    sheet.hPrinter = printer;
    // A plain pointer into the vector's storage. The vector must not grow or be cleared while the
    // layer uses the items.
    sheet.pDrvOptItems = items.data();
    sheet.cDrvOptItems = 1;
    AcceptingDriverUi driverUi;

    // Declared after the items, the sheet and the driver's side, so it is destroyed before the
    // things it was handed.
    WorkflowObjectWithReusableDataModel wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    ApplicationFeatureServices* services =
        wrapper.GetOrCreateApplicationFeatureServices(printer, devmode, wrapper.GetMSDeviceCapabilities());
    // Without the sheet's items the layer reads the DEVMODE by offsets.
    wrapper.CreateMsFeatureManagerFromDevmodeForGui(printer, devmode, nullptr, &driverUi, nullptr, services);
    EXPECT_NE(dynamic_cast<MsDevmodeUsingReverseEngineering*>(wrapper.GetMsFeatureManager()->GetAccessLayer()),
              nullptr);

    wrapper.CreateMsFeatureManagerFromDevmodeForGui(printer, devmode, nullptr, &driverUi, &sheet, services);
    // Fetched again, because the call above replaced the manager and with it the earlier layer.
    MsDevmodeBase* layer = wrapper.GetMsFeatureManager()->GetAccessLayer();
    ASSERT_NE(dynamic_cast<MsDevmodeUsingOptitems*>(layer), nullptr);
    // Traced: the item's selection goes from 0 to 1, the driver is told once, and dmOrientation
    // stays 1. The identical call after the release sets dmOrientation to 2 and leaves the
    // driver's count at 1.
    layer->SetMsFeatureValue(3, 5011, 1);
    EXPECT_EQ(items[0].Sel, 1);
    EXPECT_EQ(driverUi.updates, 1);
    EXPECT_EQ(devmode->dmOrientation, 1);

    // The pages close and the core frees its items: the DEVMODE takes over.
    wrapper.ReleaseSheetItems();
    // Follows the release, not the other way round. The layer has to drop its pointer into the
    // items before their memory is given up.
    items.clear();
    // The same layer object as before: releasing the items switches where it writes and does not
    // call for a new manager.
    layer->SetMsFeatureValue(3, 5011, 1);
    EXPECT_EQ(devmode->dmOrientation, 2);
    EXPECT_EQ(driverUi.updates, 1);
}

// A null DEVMODE is filled from the user's default only when the XDevmode has nothing attached.
// Whatever is attached already takes precedence, even when it has no private block.
TEST_F(ReusableWorkflowTest, TheUsersDefaultDevmodeStandsInWhenNoneIsGivenOrAttached)
{
    std::vector<std::uint8_t> stored = tavik::test::DevmodeBuilder().StringEntry(2, u"excel.exe").Build();
    // The whole DEVMODE is stored as raw bytes in the printer's data, in the value the wrapper
    // reads when it needs a default.
    m_printers.back()->SetPrinterDataBytes(Printer::kUserDefaultDevmodeValue,
                                           ByteBuffer(stored.data(), stored.size()));
    WorkflowObjectWithReusableDataModel wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    // The given DEVMODE did not attach: false, yet a manager is made.
    EXPECT_FALSE(wrapper.CreateMsFeatureManagerFromDevmode(printer, nullptr, 5, nullptr, nullptr));
    MsFeatureManager* first = wrapper.GetMsFeatureManager();
    ASSERT_NE(first, nullptr);
    // The workflow object is told about the new manager at the same time, so the two sides do not
    // hold different ones.
    EXPECT_EQ(wrapper.GetWorkflowPtr()->m_pMsFeatureManager, first);
    // This XDevmode stays the same through the calls below, which change what is attached to it.
    // One pointer is therefore enough to follow the changes.
    XDevmode* reader = wrapper.GetXDevmode();
    ASSERT_NE(reader->GetDevmode(), nullptr);
    CXString application;
    EXPECT_TRUE(reader->GetStringValue(2, application));
    EXPECT_EQ(application, CXString("excel.exe"));

    // A DEVMODE without a block still attaches and stays; the next null one
    // keeps it rather than loading the default again.
    std::vector<std::uint8_t> bare = tavik::test::DevmodeBuilder().NoBlock().Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bare.data());
    // The result is false although this DEVMODE does attach and a manager exists. False is
    // therefore no sign of failure, and the state has to be read from the objects themselves.
    EXPECT_FALSE(wrapper.CreateMsFeatureManagerFromDevmode(printer, devmode, 5, nullptr, nullptr));
    EXPECT_EQ(reader->GetDevmode(), devmode);
    EXPECT_FALSE(wrapper.CreateMsFeatureManagerFromDevmode(printer, nullptr, 5, nullptr, nullptr));
    EXPECT_EQ(reader->GetDevmode(), devmode);
    // The stored default carries entry 2 and the bare DEVMODE does not. Its absence shows that the
    // default was not loaded a second time.
    EXPECT_FALSE(reader->HasAttribute(2));
    // Asks the wrapper for the current manager instead of using the pointer noted above, since
    // further managers may have been made since.
    EXPECT_EQ(wrapper.GetWorkflowPtr()->m_pMsFeatureManager, wrapper.GetMsFeatureManager());
}

TEST_F(ReusableWorkflowTest, ADevmodeLoadsIntoTheXDevmodeAndACopyIsKeptWhole)
{
    WorkflowObjectWithReusableDataModel wrapper;
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder()
                                          .StringEntry(2, u"app.exe")
                                          .Public([](DEVMODEW& d) {
                                              // Fills each place of the name and leaves no room
                                              // for a terminator, which is the case the load has
                                              // to deal with.
                                              std::fill(std::begin(d.dmDeviceName), std::end(d.dmDeviceName), u'A');
                                          })
                                          .Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    EXPECT_TRUE(wrapper.LoadDevmodeIntoXDevmode(devmode));
    EXPECT_EQ(wrapper.GetXDevmode()->GetDevmode(), devmode);
    // The terminator is written into the caller's own buffer: the load changes the DEVMODE it is
    // given.
    EXPECT_EQ(devmode->dmDeviceName[CCHDEVICENAME - 1], 0) << "the name is terminated";
    std::vector<std::uint8_t> fresh = tavik::test::DevmodeBuilder().Fresh().Build();
    EXPECT_FALSE(wrapper.LoadDevmodeIntoXDevmode(reinterpret_cast<DEVMODEW*>(fresh.data())));

    // The public part and the driver's private part lie one behind the other, so the full length
    // is the sum of dmSize and dmDriverExtra. Copying dmSize alone would lose the private block.
    const std::size_t whole = std::size_t{devmode->dmSize} + devmode->dmDriverExtra;
    // A reference to the buffer inside the wrapper, not a value. The next call of KeepDevmodeCopy
    // refills that buffer, so its contents count only until then.
    const ByteBuffer& copy = wrapper.KeepDevmodeCopy(devmode);
    ASSERT_EQ(copy.GetSize(), whole);
    EXPECT_NE(static_cast<const void*>(copy.GetData()), static_cast<const void*>(bytes.data()));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole), copy.GetData()));
    // The copy is the object's own, and the next one replaces it.
    devmode->dmCopies = 9;
    EXPECT_NE(reinterpret_cast<const DEVMODEW*>(copy.GetData())->dmCopies, 9);
    EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(wrapper.KeepDevmodeCopy(devmode).GetData())->dmCopies, 9);
    // Nothing to copy: an empty copy.
    devmode->dmSize = 0;
    // dmDriverExtra was left as it was, so the empty copy follows from dmSize being 0. The call
    // also replaces the copy kept before.
    EXPECT_EQ(wrapper.KeepDevmodeCopy(devmode).GetSize(), 0u);
    EXPECT_EQ(wrapper.KeepDevmodeCopy(nullptr).GetSize(), 0u);
}

// A printer without a known plug-in gives no type, so the load returns false before the provider
// is bound. Code that follows a failed load finds the wrapper as it was made.
TEST_F(ReusableWorkflowTest, AFailedLoadWritesNothingAndTheModelCallsRefuse)
{
    HANDLE none = MakePrinter("No Workflow", {});
    WorkflowObjectWithReusableDataModel wrapper;
    EXPECT_FALSE(wrapper.LoadWorkflowObject(none));
    EXPECT_FALSE(wrapper.IsLoaded());
    EXPECT_EQ(wrapper.GetBoundPrinter(), nullptr);
    // This call and the one after it go through GetWorkflowPtr, which is why the exception names
    // that method and not the one called.
    tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
        [&] { wrapper.GetWorkflowDataModel(); }, "complugins/workflow/workflowobject", 0, "WorkflowObject::GetWorkflowPtr");
    tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
        [&] { wrapper.PermanentlyDisableSettingsNotifications(); }, "complugins/workflow/workflowobject", 0,
        "WorkflowObject::GetWorkflowPtr");
    // Without a model the device capabilities have no feature services.
    EXPECT_EQ(wrapper.GetFeatureServices(), nullptr);
}

// ---- The data model built from the provider's sources ----

TEST_F(ReusableWorkflowTest, TheWorkflowObjectBuildsItsModelFromTheProvidersSourcesAtEachLevel)
{
    WorkflowObjectWithReusableDataModel wrapper;
    // Made before the load, the job accounting feature is handed the
    // product at the load: the device has an accounting system, for which
    // the feature needs it.
    wrapper.GetJobAccountingVerticalFeature();
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    // The provider does not make these two by itself. They have to be created before the model is
    // built to be among its sources.
    wrapper.CreateUserPreferenceVerticalFeature(passcodetesting::kBasalt);
    wrapper.CreateSavedSettingsMgr(CXString("app.exe"), printer, 3, false);
    // One setting of each source, looked at in the model; the
    // device-capabilities-only level takes the device capabilities and
    // finishing (and the feature manager) only.
    struct Look {
        const char* source;
        std::function<bool(DataModelManager&)> present;
        bool withDeviceCapabilitiesOnly;
    };
    // Each entry asks the finished model for something its source declares. The first compares
    // addresses instead: the device capabilities must hold the feature services of this very
    // model, not those of an earlier one.
    const std::vector<Look> looks = {
        {"device capabilities",
         [&](DataModelManager& model) { return wrapper.GetFeatureServices() == &model.GetFeatureServices(); }, true},
        {"finishing",
         [](DataModelManager& model) { return model.IsFeatureSupported(SettingIdentifier(F(252)), true); }, true},
        {"advanced secure print",
         [](DataModelManager& model) { return model.IsFeatureSupported(SettingIdentifier(F(645)), true); }, false},
        {"user preferences",
         [](DataModelManager& model) {
             return model.GetCapabilitiesIntegrator().IsRequired(SettingIdentifier(F(237)), true);
         },
         false},
        {"LDAP print",
         [](DataModelManager& model) { return model.IsFeatureSupported(SettingIdentifier(F(1030), F(389)), true); },
         false},
        {"job accounting",
         [](DataModelManager& model) { return model.IsFeatureSupported(SettingIdentifier(F(746)), true); }, false},
        {"layout",
         [](DataModelManager& model) { return model.IsFeatureSupported(SettingIdentifier(F(312)), true); }, false},
        {"LAN fax",
         [](DataModelManager& model) {
             return model.IsFeatureSupported(SettingIdentifier(LanFaxFeatureIds::kDialPrefix), true);
         },
         false},
        {"watermark",
         [](DataModelManager& model) { return model.IsFeatureSupported(SettingIdentifier(F(155)), true); }, false},
    };
    // The expected log line has the level in front and then the kinds in the order in which the
    // fake took them.
    struct Level {
        std::int32_t level;
        const char* logged;
    };
    // The fake takes kind 7 last, although the provider lists it before 0 and 6. The smaller level
    // runs second, over the same wrapper, so a source left over from the full model would be
    // noticed.
    for (const Level& level :
         {Level{kFullBlown, "instantiate 2: 4 2 3 10 5 11 9 0 6 7"}, Level{kDeviceCapabilitiesOnly, "instantiate 1: 4 9"}}) {
        Instantiate(wrapper, level.level, &device);
        EXPECT_EQ(Log().back(), level.logged);
        // Fetched anew for each level, because building a model replaces the one before.
        DataModelManager* model = wrapper.GetWorkflowDataModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model, wrapper.GetWorkflowPtr()->m_pDataModelManager);
        for (const Look& look : looks) {
            // At the full level each probe must succeed. At the smaller one only device
            // capabilities and finishing may, and the other seven must fail, which shows that
            // their sources were left out.
            EXPECT_EQ(look.present(*model), level.level == kFullBlown || look.withDeviceCapabilitiesOnly)
                << look.source << " at level " << level.level;
        }
    }
    wrapper.PermanentlyDisableSettingsNotifications();
    // The reference leads to the settings of the model built last, which is the one the wrapper
    // hands out when notifications are switched off.
    EXPECT_TRUE(wrapper.GetWorkflowDataModel()->GetCurrentSettingsRef().AreNotificationsPermanentlyDisabled());
}

// The two buffers carry different texts under the same entry, so the log tells which one the
// workflow object read, and a text written back tells which one it wrote to.
TEST_F(ReusableWorkflowTest, TheWorkflowObjectReadsAndWritesThePrivateBlockThroughTheProvidersSlot)
{
    // Both buffers are declared before the wrapper, so they are still there while it and its
    // attached XDevmode are destroyed.
    std::vector<std::uint8_t> first = tavik::test::DevmodeBuilder().StringEntry(kReadEntry, u"first").Build();
    std::vector<std::uint8_t> second = tavik::test::DevmodeBuilder().StringEntry(kReadEntry, u"second").Build();
    Wrapper wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    ASSERT_TRUE(wrapper.GetXDevmode()->AttachDevmode(reinterpret_cast<DEVMODEW*>(first.data())));
    EXPECT_EQ(wrapper.GetPublicDevmode(), reinterpret_cast<DEVMODEW*>(first.data()));
    wrapper.UpdatePublicAndPrivateDevmodeWithDataModelData();

    // The provider's XDevmode is replaced: the workflow object follows it.
    auto* replacement = new XDevmode();
    ASSERT_TRUE(replacement->AttachDevmode(reinterpret_cast<DEVMODEW*>(second.data())));
    // Passes the new XDevmode to the provider and deletes the old one. The workflow object is not
    // told, as it reads through the address of the slot.
    wrapper.ReplaceXDevmode(replacement);
    wrapper.UpdatePublicAndPrivateDevmodeWithDataModelData();
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", Created(printer), "update-devmode", "devmode read first",
                                               "update-devmode", "devmode read second"}));
    for (std::vector<std::uint8_t>* bytes : {&first, &second}) {
        // A fresh reader over the raw bytes, independent of the wrapper: the fake's text has to be
        // in the buffer itself and not merely in the memory of some object.
        XDevmode written(reinterpret_cast<DEVMODEW*>(bytes->data()));
        CXString text;
        EXPECT_TRUE(written.GetStringValue(kWrittenEntry, text));
        EXPECT_EQ(text, CXString("written by the workflow"));
    }
    // Without an XDevmode in the slot the workflow object falls back on its own.
    wrapper.ReplaceXDevmode(nullptr);
    wrapper.UpdatePublicAndPrivateDevmodeWithDataModelData();
    // No "devmode read" line follows this time, so neither buffer was read while the slot was
    // empty.
    EXPECT_EQ(Log().back(), "update-devmode");
}

TEST_F(ReusableWorkflowTest, DestroyingTheWrapperReleasesTheWorkflowObjectBeforeAnySourceGoes)
{
    // The DEVMODE outlives everything that points at it.
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    {
        // The inner scope ends the wrapper's life before the log is read, as the lines of interest
        // are written during its destruction.
        Wrapper wrapper;
        ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
        wrapper.CreateUserPreferenceVerticalFeature(passcodetesting::kBasalt);
        wrapper.CreateSavedSettingsMgr(CXString("app.exe"), printer, 3, false);
        // Has to come before the manager is made. The manager is built on the XDevmode held at
        // that time and would otherwise be left with the deleted one.
        wrapper.ReplaceXDevmode(new LoggedXDevmode(m_root));
        wrapper.GetXDevmode()->AttachDevmode(devmode);
        // A layer held by the provider itself, besides the one inside the feature manager; the log
        // tells them apart as "layer" and "manager layer".
        wrapper.SetMsDevmodeBase(std::make_unique<LoggedDevmodeLayer>(m_root, "layer"));
        ApplicationFeatureServices* services =
            wrapper.GetOrCreateApplicationFeatureServices(printer, devmode, wrapper.GetMSDeviceCapabilities());
        wrapper.SetMsFeatureManager(std::make_unique<LoggedFeatureManager>(m_root, wrapper.GetXDevmode(), services));
        Instantiate(wrapper, kFullBlown, &device);
        EXPECT_EQ(Log().back(), "instantiate 2: 4 1 2 3 10 5 11 9 0 6 7");
    }
    const std::vector<std::string> log = Log();
    // Guards the iterator arithmetic below: stepping back six places in a shorter log would leave
    // the vector.
    ASSERT_GE(log.size(), 6u);
    // The workflow object and its model go first because the model was built from these sources.
    // Then comes the manager with its own layer, before the XDevmode it was built on, and last the
    // provider's separate layer.
    EXPECT_EQ(std::vector<std::string>(log.end() - 6, log.end()),
              (std::vector<std::string>{"release", "model deleted", "feature manager deleted", "manager layer deleted",
                                        "xdevmode deleted", "layer deleted"}));

    // A provider on its own deletes in its own order: the access layer,
    // then the private DEVMODE, then the feature manager.
    {
        // The same sources without a workflow object or a model. The order seen here belongs to
        // the provider's own destructor, while the wrapper above deletes the feature manager
        // earlier.
        WithXDevmodeHand<DataSourceProviderWithDataSources> provider;
        provider.ReplaceXDevmode(new LoggedXDevmode(m_root));
        provider.SetMsDevmodeBase(std::make_unique<LoggedDevmodeLayer>(m_root, "layer"));
        provider.SetMsFeatureManager(std::make_unique<LoggedFeatureManager>(m_root, provider.GetXDevmode(), nullptr));
    }
    const std::vector<std::string> alone = Log();
    // Here the manager goes after the XDevmode it was built on, so code that runs while a manager
    // is destroyed cannot count on that object.
    EXPECT_EQ(std::vector<std::string>(alone.end() - 4, alone.end()),
              (std::vector<std::string>{"layer deleted", "xdevmode deleted", "feature manager deleted",
                                        "manager layer deleted"}));
}

TEST_F(ReusableWorkflowTest, TheServicesAreKeptForTheSameInputsAndReboundForAnotherDevmode)
{
    // Two DEVMODEs with equal contents, so the services can tell them apart by address alone.
    std::vector<std::uint8_t> first = tavik::test::DevmodeBuilder().Build();
    std::vector<std::uint8_t> second = tavik::test::DevmodeBuilder().Build();
    auto* firstDevmode = reinterpret_cast<DEVMODEW*>(first.data());
    auto* secondDevmode = reinterpret_cast<DEVMODEW*>(second.data());
    WorkflowObjectWithReusableDataModel wrapper;
    // Without a workflow object the services have no product.
    ApplicationFeatureServices* unloaded =
        wrapper.GetOrCreateApplicationFeatureServices(printer, nullptr, wrapper.GetMSDeviceCapabilities());
    EXPECT_EQ(unloaded->m_pProductData, nullptr);
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    // Instantiate asks for the services with the DEVMODE attached here. That makes its inputs the
    // same as in the direct call below, and the services are not rebound in between.
    wrapper.GetXDevmode()->AttachDevmode(firstDevmode);
    MSDeviceCapabilities* capabilities = wrapper.GetMSDeviceCapabilities();

    // Loaded now: the same object takes the workflow object's product.
    ApplicationFeatureServices* services = wrapper.GetOrCreateApplicationFeatureServices(printer, firstDevmode, capabilities);
    // New inputs do not mean a new object. Pointers to the services handed out before the load
    // stay valid and see the product afterwards.
    EXPECT_EQ(services, unloaded);
    EXPECT_EQ(services->m_pProductData, wrapper.GetWorkflowPtr()->GetProductDataObj());
    EXPECT_EQ(services->GetDevmode(), firstDevmode);
    Instantiate(wrapper, kFullBlown, &device);
    EXPECT_NE(services->GetDataModelFeatureServices(), nullptr);
    // The same four inputs: the same services, still bound to the model.
    EXPECT_EQ(wrapper.GetOrCreateApplicationFeatureServices(printer, firstDevmode, capabilities), services);
    // The binding survives, which matters because asking for the services is also how callers look
    // them up: a mere lookup must not cut them off from the model.
    EXPECT_NE(services->GetDataModelFeatureServices(), nullptr);
    // Another DEVMODE: the same object, rebound and unbound from the model.
    EXPECT_EQ(wrapper.GetOrCreateApplicationFeatureServices(printer, secondDevmode, nullptr), services);
    EXPECT_EQ(services->GetDevmode(), secondDevmode);
    EXPECT_EQ(services->GetDataModelFeatureServices(), nullptr);
    // The call passed null for the capabilities, yet the services still have those of the
    // provider: null does not clear them.
    EXPECT_EQ(services->GetMSDeviceCapabilities(), capabilities);
    EXPECT_EQ(wrapper.GetApplicationFeatureServicesPtr(), services);
    // The model of the next call binds it again.
    Instantiate(wrapper, kFullBlown, &device);
    // The first DEVMODE is still attached to the XDevmode, so the helper takes the services back
    // from the second one before the model is built.
    EXPECT_NE(services->GetDataModelFeatureServices(), nullptr);
}

// A source may be replaced while a model built from it is alive. The old model must stop calling
// the deleted object, and the next one is built from whatever the provider holds by then.
TEST_F(ReusableWorkflowTest, ReplacedObjectsGoAtOnceAndTheNextModelTakesTheNewOnes)
{
    WorkflowObjectWithReusableDataModel wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    wrapper.CreateUserPreferenceVerticalFeature(passcodetesting::kBasalt);
    wrapper.CreateSavedSettingsMgr(CXString("app.exe"), printer, 3, false);
    Instantiate(wrapper, kFullBlown, &device);
    // Replaced while the model lives: the model no longer calls the old
    // feature when a setting it watched changes or an event it waits for
    // comes.
    UserPreferenceVerticalFeature* preferences = wrapper.CreateUserPreferenceVerticalFeature(passcodetesting::kQuilln);
    SavedSettingsMgr* saved = wrapper.CreateSavedSettingsMgr(CXString("other.exe"), printer, 3, true);
    // Still the model built before the replacement, which is what makes the next two calls a test
    // of the old registrations.
    DataModelManager* model = wrapper.GetWorkflowDataModel();
    // The change and the event have no check of their own. The test holds if both return without
    // the old model reaching the feature that was deleted.
    model->GetOptionFeature(SettingIdentifier(F(237))).SetValue(ValueId(V(7492)), true, false);
    model->ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_MAIN_OK)));
    // The next model is built from the new objects; the old model goes first.
    Instantiate(wrapper, kFullBlown, &device);
    EXPECT_EQ(Log().back(), "instantiate 2: 4 2 3 10 5 11 9 0 6 7");
    // Building a model takes the sources as they are; the two objects made above are still the
    // ones the provider holds.
    EXPECT_EQ(wrapper.GetUserPreferenceVerticalFeaturePtr(), preferences);
    EXPECT_EQ(wrapper.GetSavedSettingsMgr(), saved);
    EXPECT_TRUE(wrapper.GetWorkflowDataModel()->GetCapabilitiesIntegrator().IsRequired(SettingIdentifier(F(237)), true));
    // Services made again are made over the new DEVMODE, before any model.
    wrapper.Release();
    // The workflow object has been released, so no product is there to hand over. The null product
    // below follows from that, as with services fetched before a load.
    ApplicationFeatureServices* remade =
        wrapper.RecreateApplicationFeatureServices(&wrapper, printer, nullptr, wrapper.GetMSDeviceCapabilities());
    EXPECT_EQ(wrapper.GetApplicationFeatureServicesPtr(), remade);
    EXPECT_EQ(remade->m_pProductData, nullptr);
}

// ---- The info nuggets kept through the provider ----

TEST_F(ReusableWorkflowTest, PasscodeRulesComeFromTheNuggetsWhereOnlyAWorkflowObjectIsAtHand)
{
    // Set before the model is built, because the device declares these ranges at that time.
    // Lengths of 4 to 8 digits and of 6 to 10 hexadecimal digits differ in each part, so a mix-up
    // of the two would show.
    secure.jobRange = {4, 8, "0123456789"};
    secure.saveRange = {6, 10, "0123456789ABCDEF"};
    WorkflowObjectWithReusableDataModel wrapper;
    ASSERT_TRUE(wrapper.LoadWorkflowObject(printer));
    Instantiate(wrapper, kFullBlown, &device);

    struct Rule {
        tagFeatureEnum feature;
        std::int32_t minimum;
        std::int32_t maximum;
        const char* characters;
    };
    // The first argument is null, so the rules cannot ask a model directly and have to take what
    // was kept through the workflow object and the printer.
    const PasscodeRules fromNuggets(nullptr, wrapper.GetWorkflowPtr(), printer);
    // Four features share two ranges: 638 and 2055 follow jobRange, 640 and 2318 follow saveRange.
    for (const Rule& rule : {Rule{F(638), 4, 8, "0123456789"}, Rule{F(2055), 4, 8, "0123456789"},
                             Rule{F(640), 6, 10, "0123456789ABCDEF"}, Rule{F(2318), 6, 10, "0123456789ABCDEF"}}) {
        // Starts as false, so the check below passes only if the call sets it. The damaged case
        // further down starts with true for the same reason.
        bool applies = false;
        EXPECT_EQ(fromNuggets.GetMinimumLength(rule.feature, applies), rule.minimum) << rule.feature;
        EXPECT_TRUE(applies);
        EXPECT_EQ(fromNuggets.GetMaximumLength(rule.feature, applies), rule.maximum) << rule.feature;
        EXPECT_EQ(fromNuggets.GetAllowedCharacters(rule.feature, applies), CXString(rule.characters))
            << rule.feature;
    }
    // A second wrapper of the same printer, with no model of its own, reads
    // the same nuggets from the printer's data.
    WorkflowObjectWithReusableDataModel later;
    // Loaded but without a call of Instantiate, so what it reads cannot come from a model of its
    // own.
    ASSERT_TRUE(later.LoadWorkflowObject(printer));
    bool found = false;
    // Nugget 6 gives 10, the upper end of saveRange as it was declared to the first wrapper's
    // device.
    EXPECT_EQ(later.GetWorkflowPtr()->GetDataModelInfoNuggetInteger(printer, 6, &found), 10);
    EXPECT_TRUE(found);

    // Nuggets that are not a list read as none.
    later.SaveDataModelInfoNuggets(printer, ByteBuffer(CXString("not a list")));
    const PasscodeRules fromDamaged(nullptr, later.GetWorkflowPtr(), printer);
    bool applies = true;
    // The 0 is not a limit of zero characters. The cleared flag says that no rule was found, so a
    // caller has to look at the flag before using the number.
    EXPECT_EQ(fromDamaged.GetMaximumLength(F(638), applies), 0);
    EXPECT_FALSE(applies);
    EXPECT_EQ(fromDamaged.GetAllowedCharacters(F(640), applies), CXString());
}

}  // namespace workflowobjectwithreusabledatamodel_test
