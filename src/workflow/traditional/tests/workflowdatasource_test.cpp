// The workflow as one of its model's data sources and observers: what it
// declares, what it sets while the current settings are made, the job types'
// device-configuration features, the job-ticket choice, and the events of the
// sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "dictionaryapplicationfeatureservices.h"
#include "traditionalworkflowtesting.h"

namespace workflowdatasource_test {

using namespace traditionalworkflowtesting;

const SettingIdentifier kJobType(F(36));
const SettingIdentifier kSendJobTicket(F(58));
const SettingIdentifier kDeviceBidi(F(256));
const SettingIdentifier kDeviceAddress(F(257));
const SettingIdentifier kPrintTkif(F(286));
const SettingIdentifier kOfficePatch(F(662));
const SettingIdentifier kHelpPath(F(696));
const SettingIdentifier kSmartProof(F(800));

// These are values of kJobType. The tests pass them to Values() to replace the list of offered job
// types.
constexpr int kNormalPrint = 7890;
constexpr int kSecurePrint = 7891;
constexpr int kProofPrint = 7899;

// Every device-configuration feature a job type may bring.
const std::vector<int> kConfigurationFeatures = {782, 783, 785, 787, 786, 788, 789, 792, 801,
                                                 790, 1097, 791, 800, 793, 794, 795};

// A workflow with the model built over the provider, without a printer.
class WorkflowModel {
public:
    // The declaration, the TKPT level and the sheet kind are all set before InstantiateDatamodel,
    // because the model is built inside that call and a later change would miss it.
    // INVALID_HANDLE_VALUE stands in for the printer handle, so nothing here depends on stored
    // printer data.
    explicit WorkflowModel(DeviceSource::Declare device, std::int32_t sheetKind = 1,
                           const char* tkptLevel = "")
        : provider(order), workflow(&provider)
    {
        provider.Kind(4).declare = std::move(device);
        workflow.m_productData.SetInfo("TKPT_SUPPORT", tkptLevel);
        workflow.SetPropertySheetKind(sheetKind);
        workflow.InitializeForPrinter(INVALID_HANDLE_VALUE);
        workflow.InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN);
    }
    DataModelManager& Model() { return *workflow.m_pDataModelManager; }
    // The result follows the order of kConfigurationFeatures, not numeric order, so an expected
    // list must be written in that order too. Saved print, for instance, gives {782, 792, 801,
    // 790, 1097}, with 801 ahead of 790. A feature outside kConfigurationFeatures would go
    // unnoticed.
    std::vector<int> SupportedConfigurationFeatures()
    {
        std::vector<int> supported;
        for (const int feature : kConfigurationFeatures) {
            if (IsSupported(Model(), SettingIdentifier(F(feature)))) {
                supported.push_back(feature);
            }
        }
        return supported;
    }

    // The order of these three members matters. The provider takes a reference to order and the
    // workflow a pointer to the provider, so each must be built after the one it uses. Destruction
    // runs the other way, and the workflow goes first.
    std::vector<std::string> order;
    FakeProvider provider;
    RecordingWorkflow workflow;
};

TEST(WorkflowDataSource, EachJobTypeBringsItsDeviceConfigurationFeatures)
{
    // The model offers a job type for each feature of the device that makes
    // it possible, and "normal-print" always.
    struct Case {
        const char* name;
        DeviceSource::Declare device;
        std::vector<int> features;
    };
    // Feature 782 stands in every row because normal print is offered on any device. The remaining
    // numbers are what the declared capability adds: 638 brings 783, 827 brings 785, and 642
    // brings both 791 and 800.
    const std::vector<Case> cases = {
        {"normal print only", {}, {782}},
        {"secure print",
         [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) { Support(caps, {638}); }, {782, 783}},
        {"delayed print",
         [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) { Support(caps, {827}); }, {782, 785}},
        {"proof print",
         [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) { Support(caps, {642}); },
         {782, 791, 800}},
        {"saved print: four features",
         [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
             // Saved print needs a chain of capabilities: 202 by itself, 203 beneath 202, and 66
             // beneath 202 and 203.
             Support(caps, {202});
             Support(caps, {203}, SettingIdentifier(F(202)));
             Support(caps, {66}, SettingIdentifier(F(202), F(203)));
         },
         {782, 792, 801, 790, 1097}},
    };
    // Each case gets a model of its own, so features brought by one job type cannot leak into the
    // next case. The comparison covers the whole list, which means an extra feature fails the test
    // just as a missing one does.
    for (const Case& c : cases) {
        WorkflowModel built(c.device);
        EXPECT_EQ(built.SupportedConfigurationFeatures(), c.features) << c.name;
        for (const int feature : c.features) {
            EXPECT_TRUE(IsRequired(built.Model(), SettingIdentifier(F(feature)))) << c.name << " " << feature;
        }
    }
}

// The device declares nothing, so the model starts with 782 alone. The job types are then replaced
// by secure print and the workflow is notified. The result is {782, 783}: the new job type adds
// its feature, while 782 stays although normal print is no longer in the list.
TEST(WorkflowDataSource, JobTypesOfferingSecurePrintAloneAddExactlyItsFeature)
{
    WorkflowModel built(DeviceSource::Declare{});
    ASSERT_EQ(built.SupportedConfigurationFeatures(), (std::vector<int>{782}));
    built.Model().GetCapabilitiesIntegrator().AddOptionsCapability(kJobType, Values({kSecurePrint}), false);
    // The notification is handed straight to the workflow, naming the capabilities as the settings
    // instance and kJobType as the changed feature.
    built.workflow.ProcessNotification(FeatureChangeNotification(SettingsInstanceId(SETTINGS_CAPABILITIES), kJobType,
                                                                 FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED)),
                                       0);
    EXPECT_EQ(built.SupportedConfigurationFeatures(), (std::vector<int>{782, 783}));
    EXPECT_TRUE(IsRequired(built.Model(), SettingIdentifier(F(783))));
}

// The device supports both proof print (642) and secure print (638), so 800 is present at the
// start. Two separate models are narrowed in different ways, one keeping proof print and one
// losing it, to show that 800 depends on that job type and not on the mere fact that the list
// changed.
TEST(WorkflowDataSource, DroppingProofPrintTakesTheSmartProofAway)
{
    const DeviceSource::Declare proofPrint = [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
        Support(caps, {642, 638});
    };
    WorkflowModel kept(proofPrint);
    ASSERT_TRUE(IsSupported(kept.Model(), kSmartProof));
    kept.Model().GetCapabilitiesIntegrator().AddOptionsCapability(kJobType, Values({kProofPrint, kNormalPrint}),
                                                                   false);
    EXPECT_TRUE(IsSupported(kept.Model(), kSmartProof)) << "proof print is still offered";

    WorkflowModel dropped(proofPrint);
    ASSERT_TRUE(IsSupported(dropped.Model(), kSmartProof));
    // Unlike the secure print test, no notification is sent by hand here. Narrowing the list is
    // enough for 800 to disappear.
    dropped.Model().GetCapabilitiesIntegrator().AddOptionsCapability(kJobType, Values({kNormalPrint, kSecurePrint}),
                                                                      false);
    EXPECT_FALSE(IsSupported(dropped.Model(), kSmartProof));
    // Secure print is still in the narrowed list, so its feature 783 must survive. The removal
    // touches what belongs to proof print and not the other job types' features.
    EXPECT_TRUE(IsSupported(dropped.Model(), SettingIdentifier(F(783))));
}

TEST(WorkflowDataSource, TheJobTicketChoiceComesOnlyForAProductWithoutTkptTickets)
{
    struct Case {
        const char* name;
        bool printTkif;
        const char* tkptLevel;
        bool featuresUnderTkif;
        bool offered;
    };
    // Every row after the first differs from it in exactly one column, so a failing row points at
    // one condition. The choice is offered when 286 is supported, and it goes away without 286,
    // with level "1.0", or with 662 placed under 286.
    for (const Case& c : {Case{"without TKPT tickets", true, "", false, true},
                          Case{"no job-ticket printing", false, "", false, false},
                          Case{"a product with TKPT tickets", true, "1.0", false, false},
                          Case{"job-ticket printing with features", true, "", true, false}}) {
        // The lambda captures the case by reference. That holds because the case outlives the
        // model, which is destroyed at the end of the same pass through the loop.
        WorkflowModel built(
            [&](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
                if (c.printTkif) {
                    Support(caps, {286});
                }
                if (c.featuresUnderTkif) {
                    Support(caps, {662}, kPrintTkif);
                }
            },
            1, c.tkptLevel);
        DataModelManager& model = built.Model();
        ASSERT_EQ(IsSupported(model, kSendJobTicket), c.offered) << c.name;
        if (c.offered) {
            EXPECT_TRUE(IsRequired(model, kSendJobTicket));
            std::vector<ValueId> options;
            // The options are compared as a vector, so their order is checked as well as their
            // names: "On", "Off", then "off-for-print-to-file". The default must be the first of
            // them.
            model.GetCapabilitiesIntegrator().GetSupportedValues(kSendJobTicket, options);
            std::vector<std::string> names;
            for (const ValueId& option : options) {
                names.push_back(option.GetValueName().ToUtf8());
            }
            EXPECT_EQ(names, (std::vector<std::string>{"On", "Off", "off-for-print-to-file"}));
            EXPECT_EQ(model.GetDefaultSettings().GetOptionFeature(FeatureId(F(58))).GetValue().GetValueName(),
                      CXString("On"));
        }
    }
}

// InstantiateDatamodel is deliberately not called, so the workflow has neither an integrator nor a
// model. Both notifications must return without throwing and without creating either one, which
// the two null checks at the end confirm.
TEST(WorkflowDataSource, WithoutAModelBeingBuiltTheNotificationsChangeNothing)
{
    std::vector<std::string> order;
    FakeProvider provider(order);
    RecordingWorkflow workflow(&provider);
    // The flag is switched on so that the change of feature 971 is tried with following enabled,
    // while there is still no model to work on.
    workflow.m_bFollowBlackAndWhiteSync = true;
    const FeatureChangeNotification supported(SettingsInstanceId(SETTINGS_CAPABILITIES), kJobType,
                                              FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED));
    const FeatureChangeNotification blackAndWhite(SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(F(971)),
                                                  FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_NO_THROW(workflow.ProcessNotification(supported, 0));
    EXPECT_NO_THROW(workflow.ProcessNotification(blackAndWhite, 0));
    EXPECT_EQ(workflow.m_pSourceDataIntegrator, nullptr);
    EXPECT_EQ(workflow.m_pDataModelManager, nullptr);
}

// The workflow with what its sheets' buttons, help and settings steps did.
class ObservedWorkflow : public RecordingWorkflow {
public:
    using RecordingWorkflow::RecordingWorkflow;
    void OnUiMainButton(std::int32_t button) override { buttons.push_back(button); }
    // The same text goes out through the reference and the return value, so it makes no difference
    // which of them the caller reads. A test must set help before the model is built.
    CXString GetHelpFolderPath(CXString& helpPath, CXString&) override
    {
        helpPath = help;
        return help;
    }
    // The override only records the step and does not call the base class. The order of steps
    // therefore shows which settings were asked for, with no real settings loaded.
    void UpdateCurrentDocumentSettings() override { steps.push_back("document"); }
    // Besides recording the step, this changes kDeviceBidi from 7750 to 7751 through the feature
    // services, so m_pFeatureServices must already be set when it runs.
    void UpdateCurrentDeviceSettings() override
    {
        steps.push_back("device");
        // The device settings switch communication off, as the user had.
        m_pFeatureServices->GetOptionFeature(kDeviceBidi).SetValue(ValueId(V(7751)), true, false);
    }
    std::vector<std::int32_t> buttons;
    std::vector<std::string> steps;
    CXString help;
};

// Features 256 and 257 are supported, 256 with three values, and 7750 becomes its default. A
// source integrated later can override that default.
DeviceSource::Declare OfferCommunication()
{
    return [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces& integrator) {
        Support(caps, {256, 257});
        caps.AddOptionsCapability(kDeviceBidi, Values({7750, 7751, 7752}), false);
        integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(256))).SetValue(ValueId(V(7750)), true, false);
    };
}

TEST(WorkflowDataSource, TheWorkflowDeclaresItsFeaturesAndFollowsTheSheetsEvents)
{
    // Both sheet kinds run through the same steps with a fresh workflow. What differs is the
    // expected result: kind 1 loads document and device settings, kind 2 only the device settings,
    // and only kind 2 sets the two flags checked below.
    for (const std::int32_t kind : {1, 2}) {
        std::vector<std::string> order;
        FakeProvider provider(order);
        provider.Kind(4).declare = OfferCommunication();
        ObservedWorkflow workflow(&provider);
        workflow.help = "/usr/share/tavik/help";
        workflow.SetPropertySheetKind(kind);
        workflow.InitializeForPrinter(INVALID_HANDLE_VALUE);
        workflow.InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN_WITH_UI);
        DataModelManager& model = *workflow.m_pDataModelManager;
        ASSERT_EQ(workflow.m_pFeatureServices, &model.GetFeatureServices()) << kind;

        EXPECT_TRUE(IsSupported(model, kOfficePatch));
        EXPECT_TRUE(IsRequired(model, kOfficePatch));
        EXPECT_TRUE(IsSupported(model, kHelpPath));
        // The variable starts as true so that the later check for false proves that a value was
        // really read.
        bool patch = true;
        model.GetDefaultSettings().GetBooleanFeature(FeatureId(F(662))).GetValue(
            patch, static_cast<UnsupportedFeatureAssertEnum>(4));
        EXPECT_FALSE(patch);
        CXString help;
        model.GetStringFeature(kHelpPath).GetValue(help, static_cast<UnsupportedFeatureAssertEnum>(4));
        EXPECT_EQ(help, CXString("/usr/share/tavik/help"));

        // Document settings are loaded for the document sheets only.
        EXPECT_EQ(workflow.steps,
                  kind == 1 ? (std::vector<std::string>{"document", "device"}) : std::vector<std::string>{"device"});
        // Communication switched off while the settings were loaded counts as
        // the user's with the device sheets only.
        EXPECT_EQ(workflow.m_bBidiSwitchedOffByUser, kind == 2) << kind;

        // Four events are sent but only three buttons are recorded: OK gives 0, Apply gives 1 and
        // Cancel gives 2. The port change adds no button and shows only in m_bPortChangeForced,
        // which is set for kind 2 alone.
        for (const EventEnum event : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_APPLY, EVENT_DRIVER_UI_MAIN_CANCEL,
                                      EVENT_FORCE_PORT_CHANGE}) {
            model.ProcessEvent(EventNotification(EventId(event)));
        }
        EXPECT_EQ(workflow.buttons, (std::vector<std::int32_t>{0, 1, 2})) << kind;
        EXPECT_EQ(workflow.m_bPortChangeForced, kind == 2) << kind;
    }
}

// The help folder consists of three spaces. The string read back starts as "unchanged", so finding
// it empty shows that the read replaced it and that the spaces were not kept.
TEST(WorkflowDataSource, ABlankHelpFolderIsNotStored)
{
    std::vector<std::string> order;
    FakeProvider provider(order);
    ObservedWorkflow workflow(&provider);
    workflow.help = "   ";
    workflow.InitializeForPrinter(INVALID_HANDLE_VALUE);
    workflow.InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN);
    CXString help("unchanged");
    workflow.m_pDataModelManager->GetStringFeature(kHelpPath).GetValue(help,
                                                                     static_cast<UnsupportedFeatureAssertEnum>(4));
    EXPECT_TRUE(help.IsEmpty());
}

TEST_F(WorkflowPrinterTest, TheAddressIsTheModelsOnlyWithAutomaticCommunication)
{
    SetAddress("10.4.5.6");
    struct Case {
        int communication;
        const char* address;
    };
    // With 7750 the stored address appears in the model. With 7752 it must be empty, although the
    // printer still has the same address.
    for (const Case& c : {Case{7750, "10.4.5.6"}, Case{7752, ""}}) {
        FakeProvider provider(m_order);
        provider.Kind(4).declare = OfferCommunication();
        // The workflow's own defaults choose automatic communication; the
        // saved settings, integrated after them, hold the user's choice.
        provider.Kind(DATA_SOURCE_KIND_SAVED_SETTINGS).declare = [&](ICapabilitiesIntegrator&,
                                                                      SourceDataIntegratorInterfaces& integrator) {
            integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(256))).SetValue(ValueId(V(c.communication)),
                                                                                         true, false);
        };
        auto workflow = MakeWorkflow(&provider);
        workflow->InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
        CXString address;
        workflow->m_pDataModelManager->GetStringFeature(kDeviceAddress)
            .GetValue(address, static_cast<UnsupportedFeatureAssertEnum>(4));
        EXPECT_EQ(address, CXString(c.address)) << c.communication;
        // The next case starts without the device settings this one cached.
        Printer(m_printer).DeletePrinterData(DeviceSettingsManager::kDeviceSettingsValue);
    }
}

TEST_F(WorkflowPrinterTest, TheApplicationServicesGetTheProductDataWithTheDeviceInterface)
{
    struct RecordingServices : DictionaryApplicationFeatureServices {
        // The address of the product data is recorded, not its content, so the test can tell
        // whether the workflow passed its own object.
        void CopyProductData(ProductData& productData) override { copied.push_back(&productData); }
        std::vector<ProductData*> copied;
    } services;
    FakeProvider provider(m_order);
    auto workflow = MakeWorkflow(&provider);
    // The services are set before InstantiateDatamodel because the copy happens during that call.
    // Comparing with a list of one pointer also checks that the copy is made exactly once.
    workflow->m_pApplicationFeatureServices = &services;
    workflow->InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
    ASSERT_NE(workflow->m_pDeviceInterface, nullptr);
    EXPECT_EQ(services.copied, (std::vector<ProductData*>{&workflow->m_productData}));
}

}  // namespace workflowdatasource_test
