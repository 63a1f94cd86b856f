/*
 * Pins down what the workflow base does by itself: the order of its virtual table, the answers of
 * its default hooks, its starting members, and how it reads printers, product data and property
 * sheets. Small derived classes supply the window procedure the base leaves open, and one also
 * replaces the product data initialisation to count it. Tests that need printers use a fixture
 * which opens them by name and closes them at the end. In the other tests, handles and pointers
 * are often made-up numbers, which works only because the base passes them on or compares them
 * without following them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "workflow/workflowbase/workflowbase.h"

namespace workflowbase_test {

// The base with the window procedure it leaves to the workflows.
class TestWorkflow : public WorkflowBase {
public:
    // There is no data source provider, so the tests using this class see the base working without
    // one.
    TestWorkflow() : WorkflowBase(nullptr) {}
    LRESULT MessageOnlyWinProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    bool InitializeProductData() override
    {
        // Counts the request and then lets the base do its normal work. A class that overrides
        // this again has to count for itself, as the product data test does.
        ++initializations;
        return WorkflowBase::InitializeProductData();
    }
    int initializations = 0;
};

// The slot of a virtual operation in its table, from the member pointer
// as the platform's C++ ABI lays it out: one plus the byte offset.
template <typename Member>
std::ptrdiff_t SlotOf(Member member)
{
    // The code relies on a member pointer being two words, the function part and the adjustment of
    // the object pointer. On a platform with another layout this stops the build instead of giving
    // wrong slots.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    // Copies the bytes, since a member pointer cannot be cast to an integer. Only the first word
    // is used.
    std::memcpy(words, &member, sizeof words);
    // With eight-byte pointers, the operation in slot 2 lies at byte offset 16 and is stored as
    // 17, so (17 - 1) / 8 gives 2 again. This holds only for virtual operations; for any other the
    // word is a plain function address.
    return static_cast<std::ptrdiff_t>((words[0] - 1) / sizeof(void*));
}

// Pairs the slot with the operation's own spelling, so that a failed comparison names the
// operation.
#define WORKFLOW_SLOT(operation) std::pair<const char*, std::ptrdiff_t>(#operation, SlotOf(&WorkflowBase::operation))

TEST(WorkflowBase, TheTableHoldsItsOperationsInOrder)
{
    // The sequence of this list is what the test compares, so an entry must stand exactly where
    // its operation is declared. A virtual operation inserted in the middle of the class moves
    // each later one by a slot, and callers built against the old table would then reach the wrong
    // function. Dump is written out because the macro has no place for the cast that picks its
    // signature.
    const std::vector<std::pair<const char*, std::ptrdiff_t>> slots = {
        WORKFLOW_SLOT(GetObserverId),
        WORKFLOW_SLOT(ProcessNotification),
        WORKFLOW_SLOT(GetObserverClassNameHeirarchy),
        WORKFLOW_SLOT(GetDumpDisplayString),
        {"Dump", SlotOf(static_cast<void (IObserver::*)(bool) const>(&WorkflowBase::Dump))},
        WORKFLOW_SLOT(OnEnablePdev),
        WORKFLOW_SLOT(OnRenderCommand),
        WORKFLOW_SLOT(GetRenderDevmode),
        WORKFLOW_SLOT(GetCachedDeviceSetting),
        WORKFLOW_SLOT(GetCachedDeviceBooleanValue),
        WORKFLOW_SLOT(Reserved6),
        WORKFLOW_SLOT(DocumentPropertySheets),
        WORKFLOW_SLOT(DevicePropertySheets),
        WORKFLOW_SLOT(OnCreateDcPre),
        WORKFLOW_SLOT(OnCreateDcPost),
        WORKFLOW_SLOT(OnResetDcPre),
        WORKFLOW_SLOT(OnResetDcPost),
        WORKFLOW_SLOT(OnStartDocPre),
        WORKFLOW_SLOT(OnStartDocPost),
        WORKFLOW_SLOT(ReservedDocumentHook1),
        WORKFLOW_SLOT(ReservedDocumentHook2),
        WORKFLOW_SLOT(OnEndDocPre),
        WORKFLOW_SLOT(OnEndDocPost),
        WORKFLOW_SLOT(ReservedDocumentHook3),
        WORKFLOW_SLOT(ReservedDocumentHook4),
        WORKFLOW_SLOT(ApplyColorAccessRules),
        WORKFLOW_SLOT(CreateUIManager),
        WORKFLOW_SLOT(SetPropertySheetKind),
        WORKFLOW_SLOT(InitializeForPrinter),
        WORKFLOW_SLOT(GetPrinterHandle),
        WORKFLOW_SLOT(GetWorkFlowType),
        WORKFLOW_SLOT(IntegrateInstalledModels),
        WORKFLOW_SLOT(GetProductStringLoader),
        WORKFLOW_SLOT(GetHelpFolderPath),
        WORKFLOW_SLOT(GetHelpFolderPathOnly),
        WORKFLOW_SLOT(GetHelpFolderPathOnly2),
        WORKFLOW_SLOT(CheckModelBeforePrinting),
        WORKFLOW_SLOT(InitializeProductData),
        WORKFLOW_SLOT(GetProductDataObj),
        WORKFLOW_SLOT(OnUiMainButton),
        WORKFLOW_SLOT(OnUiButton),
        WORKFLOW_SLOT(OnUiDevButton),
        WORKFLOW_SLOT(UpdateCurrentDocumentSettings),
        WORKFLOW_SLOT(UpdateCurrentDeviceSettings),
        WORKFLOW_SLOT(IntegrateSourceData),
        WORKFLOW_SLOT(ReservedHook1),
        WORKFLOW_SLOT(GetRequestedLevel),
        WORKFLOW_SLOT(ReservedHook2),
        WORKFLOW_SLOT(IntegrateWorkflowCapabilities),
        WORKFLOW_SLOT(SetWorkflowFeatureValues),
        WORKFLOW_SLOT(SetWorkflowFeatureValuesInCurrentSettings),
        WORKFLOW_SLOT(ReservedHook3),
        WORKFLOW_SLOT(GetDataModelInfoNuggetBoolean),
        WORKFLOW_SLOT(GetDataModelInfoNuggetInteger),
        WORKFLOW_SLOT(GetDataModelInfoNuggetString),
        WORKFLOW_SLOT(GetDataModelInfoNuggetRangeOfInteger),
        WORKFLOW_SLOT(GetDataModelInfoNuggetOption),
        WORKFLOW_SLOT(GetDataModelInfoNuggetListOfValues),
        WORKFLOW_SLOT(GetDataModelInfoNuggetListOfFeatures),
        WORKFLOW_SLOT(SaveDataModelInfoNuggets),
        WORKFLOW_SLOT(AreDataModelInfoNuggetsCurrent),
        WORKFLOW_SLOT(DeleteDataModelInfoNuggets),
        WORKFLOW_SLOT(ApplyChosenLanguage),
        WORKFLOW_SLOT(SaveChosenLanguageOnClose),
        WORKFLOW_SLOT(ProcessLanguageChangeEvent),
        WORKFLOW_SLOT(Reserved7),
        WORKFLOW_SLOT(InstantiateDatamodel),
        WORKFLOW_SLOT(LoadSettingsInitializeDataModelAndWriteDevmode),
        WORKFLOW_SLOT(UpdatePublicAndPrivateDevmodeWithDataModelData),
        WORKFLOW_SLOT(SetDevmode),
        WORKFLOW_SLOT(PatchSpoolFile),
        WORKFLOW_SLOT(CollectDataSources),
        WORKFLOW_SLOT(CacheDeviceSettingWithDatamodelData),
        WORKFLOW_SLOT(UpdateRegistryWithDataModelData),
        WORKFLOW_SLOT(UpdateDevmodeWithDataModelData),
        WORKFLOW_SLOT(UpdateDefaultDevmodesWithDataModelData),
        WORKFLOW_SLOT(HasDeviceConnectionChanged),
        WORKFLOW_SLOT(UpdateXDevmodeWithDataModelData),
        WORKFLOW_SLOT(Reserved8),
        WORKFLOW_SLOT(ApplyApplicationSettings),
        WORKFLOW_SLOT(ReservedHook4),
        WORKFLOW_SLOT(ReservedHook5),
        WORKFLOW_SLOT(AddPropertySheetGroup),
        WORKFLOW_SLOT(GetDataSourceProvider),
        WORKFLOW_SLOT(GetDataSourceProviderForNuggets),
        WORKFLOW_SLOT(LoadCommonlyUsedFeaturesFromXmlConfigFile),
        WORKFLOW_SLOT(LoadCommonlyUsedDeviceFeaturesFromXmlConfigFile),
        WORKFLOW_SLOT(GetDocumentSettingsSource),
        WORKFLOW_SLOT(AddValueAttributeBytes),
        WORKFLOW_SLOT(AddListOfValuesAttributeBytes),
        WORKFLOW_SLOT(AddListOfFeaturesAttributeBytes),
    };
    // The destructor comes first and takes the two slots of a deleting and a
    // complete-object destructor; the 91 further operations follow it.
    ASSERT_EQ(slots.size() + 1, 92u);
    // Index 0 belongs to slot 2, behind the two destructor slots, and the last index, 90, to slot
    // 92. The loop uses EXPECT, so one shifted operation shows up together with the names of those
    // behind it.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].second, static_cast<std::ptrdiff_t>(i) + 2) << slots[i].first;
    }
}

TEST(WorkflowBase, ReservedSlotsAndDocumentHooksAnswerAsTheContractSays)
{
    TestWorkflow workflow;
    // These operations take different parameters, so each is wrapped in a call without any. The
    // wrappers hold the workflow by reference and run in the loop below, while it is still alive.
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> notImplemented = {
        {"OnEnablePdev",
         [&] {
             XDevmode devmode;
             return workflow.OnEnablePdev(nullptr, devmode, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                          nullptr);
         }},
        {"OnRenderCommand",
         [&] {
             DWORD result = 50;
             return workflow.OnRenderCommand(nullptr, 1, nullptr, 0, nullptr, nullptr, &result);
         }},
        {"GetRenderDevmode",
         [&] {
             ByteBuffer devmode;
             return workflow.GetRenderDevmode(nullptr, devmode);
         }},
        {"Reserved6", [&] { return workflow.Reserved6(); }},
        {"Reserved7", [&] { return workflow.Reserved7(); }},
        {"Reserved8", [&] { return workflow.Reserved8(); }},
        {"PatchSpoolFile",
         [&] {
             CXString path("/nowhere/job.ps");
             return workflow.PatchSpoolFile(nullptr, nullptr, nullptr, path);
         }},
    };
    for (const auto& [name, call] : notImplemented) {
        EXPECT_EQ(call(), E_NOTIMPL) << name;
    }
    // Both buffers start at values other than zero and are shared by the hooks below. The
    // comparison after the loop thus shows whether any of them left a changed value behind.
    int input = 7;
    int output = 9;
    using Hook = INT (WorkflowBase::*)(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID);
    // These hooks share one signature and can be listed as plain member pointers. OnStartDocPost
    // takes other parameters and is called separately further down.
    const std::vector<std::pair<const char*, Hook>> hooks = {
        {"OnCreateDcPre", &WorkflowBase::OnCreateDcPre},
        {"OnCreateDcPost", &WorkflowBase::OnCreateDcPost},
        {"OnResetDcPre", &WorkflowBase::OnResetDcPre},
        {"OnResetDcPost", &WorkflowBase::OnResetDcPost},
        {"OnStartDocPre", &WorkflowBase::OnStartDocPre},
        {"ReservedDocumentHook1", &WorkflowBase::ReservedDocumentHook1},
        {"ReservedDocumentHook2", &WorkflowBase::ReservedDocumentHook2},
        {"OnEndDocPre", &WorkflowBase::OnEndDocPre},
        {"OnEndDocPost", &WorkflowBase::OnEndDocPost},
        {"ReservedDocumentHook3", &WorkflowBase::ReservedDocumentHook3},
        {"ReservedDocumentHook4", &WorkflowBase::ReservedDocumentHook4},
    };
    for (const auto& [name, hook] : hooks) {
        // The printer and device context are arbitrary numbers, so a hook passes only if it
        // answers 0 without needing real ones.
        EXPECT_EQ((workflow.*hook)(reinterpret_cast<HANDLE>(0x10), reinterpret_cast<HDC>(0x20), sizeof input, &input,
                                   sizeof output, &output),
                  0)
            << name;
    }
    EXPECT_EQ(input, 7);
    EXPECT_EQ(output, 9);
    // The print-time fax interface: mode 0 succeeds at once, any other mode
    // without running fails.
    ByteBuffer devmode;
    EXPECT_EQ(workflow.OnStartDocPost(nullptr, nullptr, 0, nullptr, 0, nullptr, devmode, 0, true), S_OK);
    EXPECT_EQ(workflow.OnStartDocPost(nullptr, nullptr, 0, nullptr, 0, nullptr, devmode, 2, false), E_FAIL);
    EXPECT_EQ(workflow.GetWorkFlowType(), 0);
    EXPECT_EQ(workflow.GetDocumentSettingsSource(), 0);
}

TEST(WorkflowBase, TheMembersStartAsTheTableGivesThem)
{
    // An arbitrary address that is only compared. The test depends on the base keeping the pointer
    // as it is and not following it, neither in the calls below nor on destruction.
    auto* provider = reinterpret_cast<DataSourceProvider*>(0x40);
    // Inherits the base's constructor so that a provider can be handed in, which TestWorkflow does
    // not allow because it passes null.
    struct Made : WorkflowBase {
        using WorkflowBase::WorkflowBase;
        LRESULT MessageOnlyWinProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    } workflow(provider);
    EXPECT_EQ(workflow.m_pDataSourceProvider, provider);
    EXPECT_EQ(workflow.GetDataSourceProvider(), provider);
    EXPECT_EQ(workflow.GetDataSourceProviderForNuggets(), provider);
    EXPECT_EQ(workflow.m_nPropertySheetKind, 1);
    EXPECT_EQ(workflow.m_eExplorerContext, Application::EXPLORER_CONTEXT_APPLICATION);
    EXPECT_EQ(workflow.m_ePrinterNameValue, DataModelIds::VALUE_ENUM_UNSPECIFIED);
    // The level stays 0 until InstantiateDatamodel is called, and the call below then records the
    // level it was given.
    EXPECT_EQ(workflow.GetRequestedLevel(), 0u);
    EXPECT_EQ(workflow.m_pDataModelManager, nullptr);
    EXPECT_EQ(workflow.m_pDeviceInterface, nullptr);
    EXPECT_EQ(workflow.m_pUIManager, nullptr);
    EXPECT_EQ(workflow.GetProductStringLoader(), nullptr);
    EXPECT_EQ(workflow.GetMessageWindowHandle(), nullptr);
    workflow.InstantiateDatamodel(DataModelIds::DM_MODE_DOCUMENT, WF_DM_FULLBLOWN);
    EXPECT_EQ(workflow.GetRequestedLevel(), static_cast<std::uint32_t>(WF_DM_FULLBLOWN));
    EXPECT_EQ(workflow.m_pDataModelManager, nullptr) << "the base builds no model";
    // Moves the kind from its starting value 1 to 2, the same number that entering the device
    // sheets leaves behind.
    workflow.SetPropertySheetKind(WorkflowBase::kDeviceSheets);
    EXPECT_EQ(workflow.m_nPropertySheetKind, 2);
}

// Owns the printer handles that its tests open. A workflow in a test body is destroyed before the
// fixture, so its handle stays open for as long as the workflow lives.
class WorkflowBasePrinterTest : public tavik::test::StateRootTest {
protected:
    HANDLE OpenPrinter(const char16_t* name)
    {
        HANDLE printer = nullptr;
        OpenPrinterW(name, &printer, nullptr);
        // Remembered for closing in the destructor, so a test must not close the handle itself.
        m_opened.push_back(printer);
        return printer;
    }
    ~WorkflowBasePrinterTest() override
    {
        // This body runs before the base fixture is taken down, so the printers are closed while
        // the state set up by the base fixture is still there.
        for (HANDLE printer : m_opened) {
            ClosePrinter(printer);
        }
    }

private:
    std::vector<HANDLE> m_opened;
};

TEST_F(WorkflowBasePrinterTest, ThePrinterNameIsReadAndAnUnreadableOneLeavesItEmpty)
{
    HANDLE printer = OpenPrinter(u"Tavik Office");
    TestWorkflow workflow;
    workflow.InitializeForPrinter(printer);
    EXPECT_EQ(workflow.GetPrinterHandle(), printer);
    EXPECT_EQ(workflow.m_strPrinterName, CXString("Tavik Office"));

    // Three kinds of unusable handle: null, the platform's invalid value, and a number that no
    // open call returned. The first needs its cast, because the list's type is deduced and a bare
    // nullptr would not match the other two.
    for (HANDLE unreadable : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x7777)}) {
        // A fresh workflow for each handle, so that an empty name cannot be confused with one read
        // earlier.
        TestWorkflow other;
        EXPECT_NO_THROW(other.InitializeForPrinter(unreadable));
        // The handle is kept even when the name cannot be read, so a handle being present does not
        // prove that the printer answered.
        EXPECT_EQ(other.GetPrinterHandle(), unreadable);
        EXPECT_TRUE(other.m_strPrinterName.IsEmpty());
    }
}

TEST_F(WorkflowBasePrinterTest, DriverCapabilitiesComeFromThePrinterAndAFailedQueryGivesZero)
{
    HANDLE printer = OpenPrinter(u"Capable");
    Printer(printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x4242);
    HANDLE silent = OpenPrinter(u"Silent");
    TestWorkflow workflow;
    // The workflow is never initialised for a printer here: the handle passed in decides the
    // answer. "Silent" is a real printer without the value, while the last two rows have no
    // printer behind them. Both situations give 0, so a caller cannot tell them apart.
    const std::vector<std::pair<HANDLE, std::uint64_t>> cases = {
        {printer, 0x4242},
        {silent, 0},
        {nullptr, 0},
        {reinterpret_cast<HANDLE>(0x7777), 0},
    };
    for (const auto& [handle, capabilities] : cases) {
        EXPECT_EQ(workflow.GetDriverCapabilities(handle), capabilities) << handle;
    }
}

// The printer's stored device settings answer by number: an option's value
// (an answer out of any setting's range passes as it is), a boolean and
// whether it was there; a printer without stored settings, or a number
// they do not hold, gives "unspecified" and false, not found.
TEST_F(WorkflowBasePrinterTest, TheCachedDeviceSettingsAnswerByNumber)
{
    HANDLE printer = OpenPrinter(u"Reporting");
    AttributeBytesIndexedList reported;
    // Number 8 holds an ordinary option and number 10 the out-of-range 99999. Number 9 is left out
    // on purpose by the rows below, which expect it to be missing.
    reported.SetAttributeBytes(AttributeBytesFeatureId(8), AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(6101), true));
    reported.SetAttributeBytes(AttributeBytesFeatureId(10), AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(99999), true));
    reported.SetAttributeBytes(AttributeBytesFeatureId(1), AttributeBytesBooleanValue(true, true));
    reported.SetAttributeBytes(AttributeBytesFeatureId(2), AttributeBytesBooleanValue(false, true));
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(reported);
    // The settings must really be stored before the rows are checked, otherwise the lookups on
    // this printer would fail for a reason unrelated to the code they test.
    ASSERT_TRUE(DeviceSettingsManager(Printer(printer)).SaveUpdatedDeviceSettingsFromDataModel(raw));
    HANDLE silent = OpenPrinter(u"Silent");
    TestWorkflow workflow;
    // The answer 5001 is the "unspecified" one. It covers a number that is not stored, a printer
    // without settings, and no printer at all.
    const struct {
        HANDLE printer;
        std::int32_t number;
        std::int32_t option;
    } options[] = {
        {printer, 8, 6101}, {printer, 10, 99999}, {printer, 9, 5001}, {silent, 8, 5001}, {nullptr, 8, 5001},
    };
    for (const auto& c : options) {
        EXPECT_EQ(workflow.GetCachedDeviceSetting(c.printer, c.number), c.option) << c.number;
    }
    // Numbers 2 and 3 both give false. Only the found flag tells a stored false from a missing
    // setting.
    const struct {
        HANDLE printer;
        std::int32_t number;
        bool value;
        bool found;
    } booleans[] = {
        {printer, 1, true, true}, {printer, 2, false, true}, {printer, 3, false, false},
        {silent, 1, false, false}, {nullptr, 1, false, false},
    };
    for (const auto& c : booleans) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails the check.
        bool found = !c.found;
        EXPECT_EQ(workflow.GetCachedDeviceBooleanValue(c.printer, c.number, &found), c.value) << c.number;
        EXPECT_EQ(found, c.found) << c.number;
    }
    // The flag is optional: a caller that does not care whether the setting exists may pass null.
    EXPECT_FALSE(workflow.GetCachedDeviceBooleanValue(printer, 9, nullptr));
}

TEST_F(WorkflowBasePrinterTest, ProductDataAreInitialisedOnceTheFirstInitialisationSucceeds)
{
    // Before the installed product is known every request tries again.
    HANDLE printer = OpenPrinter(u"Product");
    // Replaces the counting override of TestWorkflow without calling it, so one request adds
    // exactly one to the counter.
    struct Initialising : TestWorkflow {
        bool InitializeProductData() override
        {
            ++initializations;
            // Uses the handle that InitializeForPrinter stored, so the workflow has to be given
            // its printer before product data are requested.
            m_productData.Initialize(m_hPrinter, CXString(), 4, CXString());
            return true;
        }
    } workflow;
    workflow.InitializeForPrinter(printer);
    EXPECT_FALSE(workflow.GetProductDataObj()->IsInitialized());
    EXPECT_FALSE(workflow.GetProductDataObj()->IsInitialized());
    // The override returned true both times and was still called again. What ends the retries is
    // the state of the product data, not the value returned by the initialisation.
    EXPECT_EQ(workflow.initializations, 2);
    // From here on the installed product can be found, so the next request is the first that can
    // succeed.
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, "HAL1");
    ProductData* product = workflow.GetProductDataObj();
    EXPECT_EQ(product, &workflow.m_productData);
    EXPECT_TRUE(product->IsInitialized());
    EXPECT_EQ(product->GetPrinterProductUniqueId(), CXString("HAL1"));
    workflow.GetProductDataObj();
    // Two requests without a product and one that succeeded make three. The fourth finds the data
    // ready and does not initialise again.
    EXPECT_EQ(workflow.initializations, 3);
}

TEST(WorkflowBase, TheCurrentXDevmodeIsTheLinkedOneWhenThereIsOne)
{
    TestWorkflow workflow;
    EXPECT_EQ(&workflow.GetCurrentXDevmode(), &workflow.m_xDevmode);
    XDevmode* linked = nullptr;
    // The workflow gets the address of the caller's pointer, not the pointer itself. Assigning to
    // linked afterwards therefore changes the answer without telling the workflow.
    workflow.m_ppXDevmode = &linked;
    EXPECT_EQ(&workflow.GetCurrentXDevmode(), &workflow.m_xDevmode) << "the slot holds no XDevmode yet";
    XDevmode plugins;
    linked = &plugins;
    EXPECT_EQ(&workflow.GetCurrentXDevmode(), &plugins);
    // The slot is followed, not copied: a replaced XDevmode is seen at once.
    XDevmode replaced;
    linked = &replaced;
    EXPECT_EQ(&workflow.GetCurrentXDevmode(), &replaced);
}

// The sheet's callback, recording what the workflow asks of it.
struct CallbackCall {
    HANDLE sheet = nullptr;
    UINT function = 0;
    // Starts at a value other than the 0 the test expects, so an unrecorded parameter would be
    // noticed.
    LPARAM parameter1 = -1;
    INSERTPSUIPAGE_INFO page{};
};
// The callback is a plain function pointer with no context argument, so its records go into a
// global. A test has to clear it before use, or calls from an earlier pass are counted too.
std::vector<CallbackCall> g_callbackCalls;

LONG_PTR RecordingComPropSheet(HANDLE sheet, UINT function, LPARAM parameter1, LPARAM parameter2)
{
    CallbackCall call;
    call.sheet = sheet;
    call.function = function;
    call.parameter1 = parameter1;
    // The second parameter is the address of a page structure for this function only; for another
    // it may be something else and must not be read. The structure is copied because the caller's
    // own may be gone by the time the test looks at it.
    if (function == CPSFUNC_INSERT_PSUIPAGE) {
        std::memcpy(&call.page, reinterpret_cast<const void*>(parameter2), sizeof call.page);
    }
    g_callbackCalls.push_back(call);
    // The size is taken after the call is stored, so the first call returns 0x5150 + 1 = 0x5151
    // and each further one a different handle.
    return 0x5150 + static_cast<LONG_PTR>(g_callbackCalls.size());
}

TEST(WorkflowBase, TheSheetsKeepTheirFieldsAndInsertTheGroupPage)
{
    struct Sheets {
        const char* name;
        // Hides which of the two entry points is called, so that one loop can check both kinds of
        // sheet.
        std::function<LONG(WorkflowBase&, PROPSHEETUI_INFO*)> enter;
        std::int32_t kind;
        bool documentEntered;
    };
    const std::vector<Sheets> sheets = {
        {"document", [](WorkflowBase& w, PROPSHEETUI_INFO* info) { return w.DocumentPropertySheets(info, 0); }, 1,
         true},
        {"device", [](WorkflowBase& w, PROPSHEETUI_INFO* info) { return w.DevicePropertySheets(info, 0); }, 2, false},
    };
    for (const Sheets& s : sheets) {
        // Makes each pass start at one call and therefore at the handle 0x5151 again.
        g_callbackCalls.clear();
        TestWorkflow workflow;
        // Neither 1 nor 2, so the kind found afterwards must have been written by the entry point.
        // The changed mark below is set for the same reason: the device sheets have to clear it.
        workflow.m_nPropertySheetKind = 4;
        workflow.m_bModelChanged = true;
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.hComPropSheet = reinterpret_cast<HANDLE>(0xC0);
        info.pfnComPropSheet = &RecordingComPropSheet;
        info.lParamInit = 0x1234;
        EXPECT_EQ(s.enter(workflow, &info), 0) << s.name;
        EXPECT_EQ(workflow.m_lParamInit, 0x1234) << s.name;
        EXPECT_EQ(workflow.m_hComPropSheet, info.hComPropSheet) << s.name;
        EXPECT_EQ(workflow.m_pfnComPropSheet, &RecordingComPropSheet) << s.name;
        EXPECT_EQ(workflow.m_nPropertySheetKind, s.kind) << s.name;
        EXPECT_EQ(workflow.m_bDocumentSheetEntered, s.documentEntered) << s.name;
        if (s.kind == 2) {
            EXPECT_FALSE(workflow.m_bModelChanged);
        }
        ASSERT_EQ(g_callbackCalls.size(), 1u) << s.name;
        const CallbackCall& call = g_callbackCalls.front();
        EXPECT_EQ(call.sheet, info.hComPropSheet);
        EXPECT_EQ(call.function, CPSFUNC_INSERT_PSUIPAGE);
        EXPECT_EQ(call.parameter1, 0);
        // With eight-byte pointers the structure has a two-byte size, two single bytes, four bytes
        // of padding and three eight-byte fields: 4 + 4 + 24 = 32.
        EXPECT_EQ(call.page.cbSize, 32);
        EXPECT_EQ(call.page.Type, PSUIPAGEINSERT_GROUP_PARENT);
        EXPECT_EQ(call.page.Mode, INSPSUIPAGE_MODE_LAST_CHILD);
        EXPECT_EQ(call.page.dwData1, 0u);
        EXPECT_EQ(call.page.dwData2, 0u);
        EXPECT_EQ(call.page.dwData3, 0u);
        // The handle returned by the callback is kept as the group parent, which shows that the
        // insertion's result is not dropped.
        EXPECT_EQ(workflow.m_hGroupParent, reinterpret_cast<HANDLE>(0x5151)) << s.name;
    }
}

TEST(WorkflowBase, TheOwnDataSourcesAreMadeOnceAndKept)
{
    TestWorkflow workflow;
    // One entry is already present, so the test can tell appending from replacing: 1 + 2 own
    // sources make 3.
    std::vector<DataSource*> first{nullptr};
    workflow.CollectDataSources(first, WF_DM_FULLBLOWN);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], nullptr) << "appended after what the list held";
    EXPECT_NE(first[1], nullptr);
    EXPECT_NE(first[2], nullptr);
    EXPECT_NE(first[1], first[2]);
    std::vector<DataSource*> second;
    // Another level and an empty list still yield the same two pointers. They are borrowed from
    // the workflow, and the test does not delete them.
    workflow.CollectDataSources(second, WF_DM_DEVICECAPABILITIESONLY);
    EXPECT_EQ(second, std::vector<DataSource*>(first.begin() + 1, first.end()));
}

TEST(WorkflowBase, SavedDataModelInformationIsNotFoundWithoutAnyStored)
{
    TestWorkflow workflow;
    // Set to true before each call that takes the flag, since a leftover false would hide a call
    // that never writes it.
    bool found = true;
    EXPECT_FALSE(workflow.GetDataModelInfoNuggetBoolean(nullptr, 1, &found));
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(workflow.GetDataModelInfoNuggetInteger(nullptr, 2, &found), 0);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_TRUE(workflow.GetDataModelInfoNuggetString(nullptr, 4, &found).IsEmpty());
    EXPECT_FALSE(found);
    // Both limits begin at values other than 0, so the zeros below show that a missing range
    // overwrites what the caller had. The flag is passed as null here, which is allowed.
    std::int32_t lower = 3;
    std::int32_t upper = 4;
    workflow.GetDataModelInfoNuggetRangeOfInteger(nullptr, 5, lower, upper, nullptr);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
    // A name left from an earlier lookup must not survive a failed one, so the call has to empty
    // it.
    CXString name("stale");
    EXPECT_EQ(workflow.GetDataModelInfoNuggetOption(nullptr, 8, name, nullptr), DataModelIds::VALUE_ENUM_UNSPECIFIED);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(workflow.GetDataModelInfoNuggetListOfValues(nullptr, 9, nullptr).empty());
    EXPECT_TRUE(workflow.GetDataModelInfoNuggetListOfFeatures(nullptr, 10, nullptr).empty());
    EXPECT_EQ(workflow.AreDataModelInfoNuggetsCurrent(nullptr), 0) << "no provider";
    EXPECT_NO_THROW(workflow.DeleteDataModelInfoNuggets(nullptr));
}

}  // namespace workflowbase_test
