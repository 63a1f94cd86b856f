// The core user-interface driver's property sheets: the PostScript core's
// items over a DEVMODE, numbered as the plug-ins' value tables number them
// and written back into the DEVMODE when the plug-in sends one; and the
// document pages opened through the built plug-in, which hides the core's
// items, sends the items a change touches and leaves the DEVMODE they show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "complugins/tavikui/tavikui.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "deviceproduct.h"
#include "fixtureproducts.h"
#include "spooler/printerevents.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "uicore/uicorepostscriptitems.h"
#include "viewkit/uimanager.h"
#include "win/hresult.h"
#include "win/moduleapi.h"
#include "win/stringresources.h"

namespace uicorepropertysheet_test {

std::vector<std::uint8_t> CoreDefault()
{
    return MakeCoreDriverDefaultDevmode(u"Sheet Printer", 0x2, 0x800);
}

std::map<std::string, OPTITEM> ItemsByName(UiCorePostScriptItems& items)
{
    std::map<std::string, OPTITEM> byName;
    for (DWORD i = 0; i < items.Count(); ++i) {
        byName[UiCorePostScriptItems::Describe(items.Items()[i])] = items.Items()[i];
    }
    return byName;
}

// A 16-bit word of the core's private part.
unsigned CoreWord(const std::vector<std::uint8_t>& devmode, std::size_t offset)
{
    const std::size_t at = sizeof(DEVMODEW) + offset;
    return static_cast<unsigned>(devmode[at] | (devmode[at + 1] << 8));
}

TEST(UiCorePostScriptItems, TheItemsShowTheDevmodeAsTheValueTablesNumberIt)
{
    const std::vector<std::uint8_t> devmode = CoreDefault();
    UiCorePostScriptItems items(devmode);
    const std::map<std::string, OPTITEM> byName = ItemsByName(items);
    const struct {
        const char* who;
        LONG_PTR selection;
        bool checked;
    } cases[] = {
        {"dmpub=1", 0, false},  // portrait
        {"dmpub=2", 100, false},
        {"dmpub=3", 1, true},   // one copy, collated
        {"dmpub=5", 3, false},  // 600 x 600
        {"dmpub=6", 1, false},  // colour
        {"dmpub=7", 0, false},  // one-sided
        {"dmpub=8", 0, false},  // substitute device fonts
        {"dmpub=16", 0, false},
        {"dmpub=17", 0, false},
        {"res=419", 0, false},  // on
        {"res=450", 0, false},  // on
        {"res=454", 0, false},  // speed
        {"res=459", 0, false},
        {"res=471", 3, false},
        {"res=424", 1, false},  // off
        {"text=Mirror the page", 1, false},
    };
    for (const auto& c : cases) {
        const auto found = byName.find(c.who);
        ASSERT_NE(found, byName.end()) << c.who;
        EXPECT_EQ(found->second.Sel, c.selection) << c.who;
        EXPECT_EQ((found->second.Flags & OPTIF_ECB_CHECKED) != 0, c.checked) << c.who;
    }
    for (int id = 1; id <= 11; ++id) {
        EXPECT_EQ(byName.count("dmpub=" + std::to_string(id)), 1u) << id;
    }
    // The named items' texts are the core module's, found by its name;
    // the text-named item carries its text without the key mark.
    WCHAR text[64] = {};
    ASSERT_GT(LoadStringW(GetModuleHandleW(u"PS5UI.DLL"), 423, text, 64), 0);
    EXPECT_NE(std::u16string(text).find(u'&'), std::u16string::npos);
}

TEST(UiCorePostScriptItems, AnItemsSelectionGoesIntoItsFieldOrTheCoresPart)
{
    const struct {
        const char* who;
        LONG_PTR selection;
        bool checked;
        bool taken;
    } cases[] = {
        {"dmpub=1", 1, false, true}, {"dmpub=3", 3, false, true}, {"res=454", 1, false, true},
        {"text=Mirror the page", 0, false, true}, {"dmpub=5", 6, false, true}, {"res=471", 0, false, false},
        {"dmpub=1", 7, false, false}, {"dmpub=3", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + std::to_string(c.selection));
        std::vector<std::uint8_t> devmode = CoreDefault();
        const std::vector<std::uint8_t> before = devmode;
        UiCorePostScriptItems items(devmode);
        OPTITEM item = ItemsByName(items).at(c.who);
        item.Sel = c.selection;
        item.Flags = c.checked ? OPTIF_ECB_CHECKED : 0;
        EXPECT_EQ(items.ApplyTo(item, devmode), c.taken);
        if (!c.taken) {
            EXPECT_EQ(devmode, before);
        }
    }
    std::vector<std::uint8_t> devmode = CoreDefault();
    UiCorePostScriptItems items(devmode);
    std::map<std::string, OPTITEM> byName = ItemsByName(items);
    byName["dmpub=1"].Sel = 1;
    byName["dmpub=3"].Sel = 3;
    byName["dmpub=3"].Flags = 0;
    byName["dmpub=5"].Sel = 6;
    byName["res=454"].Sel = 1;
    byName["text=Mirror the page"].Sel = 0;
    for (const auto& [who, item] : byName) {
        items.ApplyTo(item, devmode);
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    EXPECT_EQ(dm->dmOrientation, 2);
    EXPECT_EQ(dm->dmCopies, 3);
    EXPECT_EQ(dm->dmCollate, 0);
    EXPECT_EQ(dm->dmPrintQuality, 1200);
    EXPECT_EQ(dm->dmYResolution, 1200);
    EXPECT_EQ(CoreWord(devmode, PsCoreDevmode::kOutputFormat), 1u);  // portability
    EXPECT_NE(CoreWord(devmode, PsCoreDevmode::kFlags) & PsCoreDevmode::kFlagMirror, 0u);
    // Read again, the DEVMODE shows the selections given.
    UiCorePostScriptItems again(devmode);
    const std::map<std::string, OPTITEM> read = ItemsByName(again);
    for (const char* who : {"dmpub=1", "dmpub=3", "dmpub=5", "res=454", "text=Mirror the page"}) {
        EXPECT_EQ(read.at(who).Sel, byName.at(who).Sel) << who;
    }
}

TEST(UiCorePropertySheet, OnlyAnOpenSheetsOwnItemIsTaken)
{
    OPTITEM item{};
    int notASheet = 0;
    EXPECT_EQ(UiCorePropertySheet::UpdateSetting(&notASheet, &item, OEMCUIP_DOCPROP), E_INVALIDARG);
    EXPECT_EQ(UiCorePropertySheet::UpdateSetting(nullptr, &item, OEMCUIP_DOCPROP), E_INVALIDARG);
}

std::string BuiltPlugin()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpanelsC.so";
}

// A printer of the default fixture product added as its installer adds it
// (the driver's configuration file naming the product's model, the
// capability word and the workflow plug-in) with the plug-in bound, whose
// data model the pages show.
class UiCoreDocumentPagesTest : public tavik::test::StateRootTest {
protected:
    static constexpr const char16_t* kPrinter = u"Sheets Printer";

    void SetUp() override
    {
        const fixtureproducts::FixtureProduct& product = fixtureproducts::AllFixtureProducts().front();
        fixtureproducts::CatalogueFixtureProduct(product);
        deviceproduct::UseLocalPackRepository();
        const std::string configuration =
            PrintDriver::GetDriverFiles(m_printer.GetPrinterHandle(false), 22, CXString()).ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(configuration).parent_path());
        std::ofstream(configuration, std::ios::binary | std::ios::trunc)
            << "[ModelNames]\nxModelName1=Tavik PostScript Colour Driver\n[ModelIds]\nxModelId1=" << product.productId
            << "\nxModelVersion1=1\n";
        std::string error;
        const std::unique_ptr<UiCoreDriver> installer = UiCoreDriver::Load(BuiltPlugin(), error);
        ASSERT_NE(installer, nullptr) << error;
        installer->Serve(kPrinter);
        ASSERT_TRUE(AddPrinterW(kPrinter, u"Tavik PostScript Colour Driver",
                                {{PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2}, {"XWorkflowDLL", 3}}));
    }

    // The default DEVMODE the printer's installation published.
    std::vector<std::uint8_t> PublishedDefault() const
    {
        ByteBuffer published;
        EXPECT_TRUE(m_printer.GetPrinterInfo(8, published));
        return std::vector<std::uint8_t>(published.GetData(), published.GetData() + published.GetSize());
    }

    Printer m_printer{CXString(kPrinter)};
};

// With an older core driver (no core helper) a change in the plug-in's
// pages reaches the core's item, once, and the core's DEVMODE with it;
// with the core helper the core's items are not touched.
TEST_F(UiCoreDocumentPagesTest, AChangeReachesTheCoresItemOnlyWithoutTheCoreHelper)
{
    for (const bool helper : {false, true}) {
        SCOPED_TRACE(helper ? "core helper" : "older core");
        std::string error;
        std::unique_ptr<UiCoreDriver> driver =
            UiCoreDriver::Load(BuiltPlugin(), error,
                               helper ? UiCoreDriver::CoreHelper::Offered : UiCoreDriver::CoreHelper::Absent);
        ASSERT_NE(driver, nullptr) << error;
        const HANDLE printer = m_printer.GetPrinterHandle(false);
        driver->Serve(kPrinter);
        std::unique_ptr<UiCorePropertySheet> sheet =
            driver->OpenDocumentPages(printer, PublishedDefault(), error);
        ASSERT_NE(sheet, nullptr) << error;
        UIManager* manager = nullptr;
        for (HANDLE page : sheet->InsertedPages()) {
            manager = manager != nullptr ? manager : UIManager::FindManagerOfPage(page);
        }
        ASSERT_NE(manager, nullptr);
        auto* model = dynamic_cast<DataModelFeatureServices*>(manager->GetServices());
        ASSERT_NE(model, nullptr);
        const FeatureId orientation(CXString("tkdv-ms-orientation"));
        model->GetOptionFeature(SettingIdentifier(orientation))
            .SetValue(ValueId(orientation, CXString("ms-landscape")));
        manager->PressButton(UIManager::kButtonOk);
        ASSERT_TRUE(sheet->Close());
        std::vector<std::string> sent;
        for (const UiCoreSettingUpdate& update : sheet->Updates()) {
            sent.push_back(std::to_string(update.selection) + " " + update.item);
            EXPECT_EQ(update.mode, OEMCUIP_DOCPROP);
        }
        EXPECT_EQ(sent, helper ? std::vector<std::string>{} : std::vector<std::string>{"1 dmpub=1"});
        EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(sheet->Devmode().data())->dmOrientation, 2);
        sheet.reset();
    }
}

// Pages the plug-in refuses to open still hear their end: the plug-in lets
// go of the parameter block its first CommonUIProp call kept, which goes
// with the sheet.
TEST_F(UiCoreDocumentPagesTest, PagesThatDoNotOpenStillEndSoThePluginKeepsNoParameters)
{
    TavikUI* ui = new TavikUI;
    std::string error;
    // A private block that cannot be read opens no pages.
    EXPECT_EQ(UiCorePropertySheet::Open(*ui, nullptr, m_printer.GetPrinterHandle(false),
                                        UiCorePropertySheet::Kind::Document,
                                        tavik::test::DevmodeBuilder().Fresh().Build(), error),
              nullptr);
    EXPECT_EQ(error, "the plug-in opened no document pages");
    EXPECT_EQ(ui->GetSavedCommonUiParam(), nullptr);
    ui->Release();
}

}  // namespace uicorepropertysheet_test
