// The plug-in's objects in the test program: the class object's choice
// and its bookkeeping, TavikUI's short methods, the working holder's
// borrowing, the XPS converter's adjustment object and the weighted cache
// bucket the in-memory caches are made of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/tavikui/ioemcf.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/tavikuimodule.h"
#include "complugins/tavikui/tavikuivalidation.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "complugins/tavikui/xpspdevadjustmentinterface.h"
#include "complugins/devicecapabilities/weightedcachebucket.h"
#include "tavik/devmodebuilder.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/tavikexception.h"
#include "complugins/devmode/xdevmode.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/operatingsystem.h"
#include "win/hresult.h"
#include "win/iprintoemprintticketprovider.h"
#include "win/printcorehelper.h"

namespace tavikui_test {

class TavikUiTest : public tavik::test::StateRootTest {};

// A core driver interface that offers what it is made with.
class OfferedInterfaces : public IUnknown {
public:
    OfferedInterfaces(bool helper, bool driverUi) : m_helper(helper), m_driverUi(driverUi) {}
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if ((iid == IID_IPrintCoreHelperPS && m_helper) || (iid == IID_IPrintOemDriverUI && m_driverUi)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override { return --m_count; }
    ULONG m_count = 1;

private:
    bool m_helper;
    bool m_driverUi;
};

TEST_F(TavikUiTest, AnInterfaceNoObjectAnswersLeavesNoObjectAndNoSetEntry)
{
    auto* factory = new IOemCF;
    const std::size_t before = TavikUiModule::UiObjects().Count();
    const LONG live = TavikUiModule::LiveUiObjectCount().load();
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintCoreHelperPS, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(TavikUiModule::UiObjects().Count(), before);
    EXPECT_EQ(TavikUiModule::LiveUiObjectCount().load(), live);

    // A TavikUI is in the set while it lives.
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI2, &object), S_OK);
    EXPECT_EQ(TavikUiModule::UiObjects().Count(), before + 1);
    EXPECT_EQ(TavikUiModule::LiveUiObjectCount().load(), live + 1);
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(TavikUiModule::UiObjects().Count(), before);
    EXPECT_EQ(TavikUiModule::LiveUiObjectCount().load(), live);
    factory->Release();
}

TEST_F(TavikUiTest, PublishingRaisesTheStateAndTheCoreHelperShowsTheDocumentPages)
{
    struct Case {
        const char* what;
        bool helper;
        bool driverUi;
        HRESULT result;
        std::uint32_t state;
        HRESULT hide;
    };
    const Case cases[] = {
        {"core helper", true, true, S_OK, 2, S_OK},
        {"driver interface only", false, true, S_OK, 1, E_NOTIMPL},
        {"neither", false, false, E_FAIL, 1, E_NOTIMPL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfferedInterfaces offered(c.helper, c.driverUi);
        auto* ui = new TavikUI;
        EXPECT_EQ(ui->HideStandardUI(1), E_NOTIMPL);
        EXPECT_EQ(ui->GetInterfacePublicationState(), 0u);
        EXPECT_EQ(ui->PublishDriverInterface(&offered), c.result);
        EXPECT_EQ(ui->GetInterfacePublicationState(), c.state);
        EXPECT_EQ(ui->HideStandardUI(1), c.hide);
        EXPECT_EQ(ui->HideStandardUI(2), E_NOTIMPL);
        ui->Release();
        // What the object held is released with it.
        EXPECT_EQ(offered.m_count, 1u);
    }
}

TEST_F(TavikUiTest, CommonUiPropHidesTheCoreItemsAsTheModeAndTheSystemSay)
{
    std::u16string marker = u"#hide_dev_set_tab#";
    std::u16string other = u"Other";
    auto items = [&](bool withMarker) {
        std::vector<OPTITEM> list(4);
        list[0].pName = reinterpret_cast<WCHAR*>(static_cast<ULONG_PTR>(419));
        list[1].pName = other.data();
        list[1].DMPubID = DMPUB_FORMNAME;
        list[1].Flags = 0x10;
        list[2].pName = withMarker ? marker.data() : other.data();
        list[2].DMPubID = 3;
        list[3].pName = reinterpret_cast<WCHAR*>(static_cast<ULONG_PTR>(500));
        return list;
    };
    auto flags = [](const std::vector<OPTITEM>& list) {
        std::vector<DWORD> result;
        for (const OPTITEM& item : list) {
            result.push_back(item.Flags);
        }
        return result;
    };
    auto* ui = new TavikUI;
    OPTITEM plugin{};
    OEMCUIPPARAM first{};
    first.cOEMOptItems = 7;
    EXPECT_EQ(ui->CommonUIProp(OEMCUIP_DOCPROP, &first), S_OK);
    EXPECT_EQ(first.cOEMOptItems, 0u);
    EXPECT_EQ(ui->GetSavedCommonUiParam(), &first);

    struct Case {
        const char* what;
        DWORD mode;
        bool withMarker;
        std::int32_t system;
        std::vector<DWORD> flags;
    };
    const Case cases[] = {
        {"printer properties with the marker", OEMCUIP_PRNPROP, true, 22, {4, 4, 4, 4}},
        {"printer properties without it", OEMCUIP_PRNPROP, false, 22, {0, 0x10, 0, 0}},
        {"document properties", OEMCUIP_DOCPROP, false, 22, {4, 0x10, 4, 4}},
        {"document properties, oldest system", OEMCUIP_DOCPROP, false, 3, {4, 4, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OperatingSystem::SetCurrentOS(c.system);
        std::vector<OPTITEM> list = items(c.withMarker);
        OEMCUIPPARAM param{};
        param.pOEMOptItems = &plugin;
        param.pDrvOptItems = list.data();
        param.cDrvOptItems = static_cast<DWORD>(list.size());
        EXPECT_EQ(ui->CommonUIProp(c.mode, &param), S_OK);
        EXPECT_EQ(flags(list), c.flags);
    }
    OperatingSystem::SetCurrentOS(22);
    ui->Release();
}

TEST_F(TavikUiTest, NestedBorrowersReleaseTheDataModelOnceWhenTheOuterOneLeaves)
{
    auto* ui = new TavikUI;
    WorkflowObjectWithReusableDataModel& holder = ui->GetWorkingHolder();
    EXPECT_EQ(holder.GetUseCount(), 0);
    EXPECT_EQ(ui->GetPropertySheetHolder().GetUseCount(), 1);
    {
        const WorkflowObjectWithReusableDataModelLock outer(holder);
        holder.GetXDevmode();
        {
            const WorkflowObjectWithReusableDataModelLock inner(holder);
            EXPECT_EQ(holder.GetUseCount(), 2);
        }
        // The inner one leaves what the outer one made.
        EXPECT_NE(holder.GetXDevmodeSlot()[0], nullptr);
    }
    EXPECT_EQ(holder.GetUseCount(), 0);
    EXPECT_EQ(holder.GetXDevmodeSlot()[0], nullptr);
    ui->Release();
}

TEST_F(TavikUiTest, TheShortMethodsAnswerAsTheCoreDriverExpects)
{
    auto* ui = new TavikUI;
    EXPECT_EQ(ui->DevQueryPrintEx(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(ui->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(ui->FontInstallerDlgProc(nullptr, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(ui->UpdateExternalFonts(nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(ui->DriverEvent(1, 1, nullptr, 0), S_OK);
    EXPECT_EQ(ui->UpgradePrinter(3, nullptr), E_FAIL);
    EXPECT_EQ(ui->UpgradePrinter(1, nullptr), E_FAIL);
    std::u16string name = u"Upgraded";
    DRIVER_UPGRADE_INFO_1 info{name.data(), nullptr};
    EXPECT_EQ(ui->UpgradePrinter(1, reinterpret_cast<BYTE*>(&info)), S_OK);
    EXPECT_EQ(ui->PrinterEvent(name.data(), 1, 0, 0), S_OK);
    EXPECT_EQ(ui->PrinterEvent(nullptr, 7, 0, 0), S_OK);
    void* object = nullptr;
    EXPECT_EQ(ui->QueryInterface(IID_IPrintOemPrintTicketProvider, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ui->Release();
}

TEST_F(TavikUiTest, TheXpsAdjustmentTouchesTheAreaOnlyForStandardMargins)
{
    auto* adjustment = new XpsPdevAdjustmentInterface;
    void* object = nullptr;
    EXPECT_EQ(adjustment->QueryInterface(IID_IPrintOemUI, &object), E_NOINTERFACE);
    EXPECT_EQ(adjustment->AdjustDPI(nullptr, 0, nullptr, 0, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(adjustment->AdjustImageCompression(nullptr, 0, nullptr, 0, nullptr, nullptr), E_NOTIMPL);
    RECTL area{0, 0, 215900, 279400};
    EXPECT_EQ(adjustment->AdjustImageableArea(nullptr, 0, nullptr, 0, nullptr, &area), E_FAIL);

    std::vector<std::uint8_t> edgeToEdge = tavik::test::DevmodeBuilder().Build();
    {
        AttributeBytesIndexedList settings;
        settings.SetAttributeBytes(
            AttributeBytes(std::make_unique<AttributeBytesFeatureId>(311),
                           std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(8011),
                                                                       true)));
        XDevmode writer(reinterpret_cast<DEVMODEW*>(edgeToEdge.data()));
        writer.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), settings);
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> devmode;
        HRESULT result;
    };
    tavik::test::DevmodeBuilder builder;
    const Case cases[] = {
        // No workflow plug-in serves this printer: the standard margins
        // cannot be had, and the area stays.
        {"unspecified", builder.Build(), E_FAIL},
        {"edge to edge", edgeToEdge, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECTL rect = area;
        std::vector<std::uint8_t> devmode = c.devmode;
        EXPECT_EQ(adjustment->AdjustImageableArea(nullptr, static_cast<ULONG>(devmode.size()),
                                                  reinterpret_cast<DEVMODEW*>(devmode.data()), 0, nullptr, &rect),
                  c.result);
        EXPECT_EQ(rect.left, area.left);
        EXPECT_EQ(rect.bottom, area.bottom);
    }
    EXPECT_EQ(adjustment->Release(), 0u);
}

TEST_F(TavikUiTest, TheBucketEvictsTheLowestScoresAndKeepsTheNewEntry)
{
    WeightedCacheBucketParameters parameters;
    parameters.capacity = 3;
    parameters.evictionBatch = 2;
    parameters.hitWeight = 4;
    parameters.insertAgeWeight = -1;
    parameters.useAgeWeight = -3;
    WeightedCacheBucket<int, int> bucket(parameters);
    bucket.Insert(1, 10);
    bucket.Insert(2, 20);
    bucket.Insert(3, 30);
    int value = 0;
    // Hits keep the oldest entry.
    EXPECT_TRUE(bucket.Lookup(1, value));
    EXPECT_TRUE(bucket.Lookup(1, value));
    EXPECT_EQ(value, 10);
    bucket.Insert(4, 40);
    EXPECT_EQ(bucket.Size(), 2u);
    EXPECT_NE(bucket.Find(1), nullptr);
    EXPECT_NE(bucket.Find(4), nullptr);
    EXPECT_EQ(bucket.GetCounter(), 4u);
    // A replaced value counts as a use.
    bucket.Insert(4, 41);
    EXPECT_EQ(bucket.Find(4)->value, 41);
    EXPECT_EQ(bucket.Find(4)->hits, 1u);

    // Capacity equal to the batch: all but the new entry go; capacity 0
    // keeps nothing.
    parameters.capacity = 2;
    WeightedCacheBucket<int, int> small(parameters);
    small.Insert(1, 1);
    small.Insert(2, 2);
    small.Insert(3, 3);
    EXPECT_EQ(small.Size(), 1u);
    EXPECT_NE(small.Find(3), nullptr);
    parameters.capacity = 0;
    WeightedCacheBucket<int, int> none(parameters);
    none.Insert(1, 1);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_FALSE(none.Lookup(1, value));
}

TEST_F(TavikUiTest, ThePrintTimeValidationLeavesItsFailuresToTheCaller)
{
    std::vector<std::uint8_t> devmode = tavik::test::DevmodeBuilder().Build();
    const std::vector<std::uint8_t> before = devmode;
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    EXPECT_EQ(InstantiateDataModelAndValidatePrintTimeDevmode(INVALID_HANDLE_VALUE, dm, nullptr), nullptr);
    EXPECT_EQ(InstantiateDataModelAndValidatePrintTimeDevmode(nullptr, dm, nullptr), nullptr);
    EXPECT_EQ(devmode, before);
    // A printer no workflow plug-in serves: what the building throws
    // reaches the caller, and nothing is left behind.
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"No Workflow", &printer, nullptr));
    bool thrown = false;
    try {
        InstantiateDataModelAndValidatePrintTimeDevmode(printer, dm, nullptr);
    } catch (const TavikException&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    ClosePrinter(printer);
}

}  // namespace tavikui_test
