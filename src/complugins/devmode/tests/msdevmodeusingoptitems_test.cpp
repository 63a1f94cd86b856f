/*
 * Runs the option-item DEVMODE layer against a hand-built document property sheet and checks which
 * item a feature number leads to, which features count as available, and what a write sends to the
 * core driver. Sheet supplies the items and the OEMCUIPPARAM that points at them, the fixture
 * supplies a printer handle and a DEVMODE buffer, and RecordingDriverUi logs the updates asked
 * for. A test builds the sheet, then a layer over it, and compares the layer's answers with the
 * items, the log and the DEVMODE. String resources are registered per module outside these
 * objects, so Sheet sets them on construction and clears them on destruction. The last tests
 * script the DeviceCapabilities answers, which must be in place before the layer is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/msdevmodeusingoptitems.h"
#include "spooler/devicecapabilities.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"
#include "win/stringresources.h"

namespace msdevmodeusingoptitems_test {

using tavik::test::CoreLayout;
using tavik::test::DevmodeBuilder;
using tavik::test::ExpectTavikThrow;

// Source name expected in the exceptions the layer throws itself. Failed value mappings are thrown
// by the base class and are checked against its own source name instead.
constexpr const char* kSource = "complugins/devmode/msdevmodeusingoptitems";
// Capability words that MakePrinter stores with the printer. The two share bit 0x800 and differ in
// the others.
constexpr std::uint32_t kPostScriptColour = 0x200 | 0x800 | 0x2;
constexpr std::uint32_t kPcl6Colour = 0x40 | 0x800 | 0x1;

// The core driver's side of the sheet: it records every update it is
// asked for and refuses them all when told to.
class RecordingDriverUi : public IPrintOemDriverUI {
public:
    // A snapshot from the moment of the call. Selection and flags are copied because the item can
    // change afterwards, while item stays a pointer so that a test can check which entry of the
    // sheet was sent.
    struct Call {
        void* driverObject;
        OPTITEM* item;
        LONG_PTR selection;
        DWORD flags;
        DWORD mode;
    };
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The object belongs to the fixture, so the counts are constants and Release frees nothing.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT DrvGetDriverSetting(void*, const char*, void*, DWORD, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DrvUpgradeRegistrySetting(HANDLE, const char*, const char*) override { return E_NOTIMPL; }
    // Logs first and answers afterwards, so a refused update is still recorded. currentItem has to
    // point at an OPTITEM, because its selection and flags are read here.
    HRESULT DrvUpdateUISetting(void* driverObject, void* currentItem, DWORD, DWORD mode) override
    {
        auto* item = static_cast<OPTITEM*>(currentItem);
        calls.push_back({driverObject, item, item->Sel, item->Flags, mode});
        return refuse ? E_FAIL : S_OK;
    }
    std::vector<Call> calls;
    bool refuse = false;
};

// Just its address is used, as the module handle under which the string resources are registered.
int g_coreUiModule;

// A PostScript core's document sheet: the public items and the named ones.
struct Sheet {
    // The order of the Add calls matters: tests reach the two items without a public id by index,
    // 4 for the one named by number 454 and 5 for the one named by text.
    Sheet()
    {
        SetModuleStringResource(&g_coreUiModule, 423, u"&Mirrored Output");
        SetModuleStringResource(&g_coreUiModule, 419, u"Advanced Printing Features");
        extension.cbSize = sizeof extension;
        extension.hInstCaller = &g_coreUiModule;
        Add(1, nullptr, 0);                    // orientation
        // Collation has no item of its own. It is the check box flag on the copies item, so the
        // sheet starts with one copy, collated.
        Add(3, nullptr, 1).Flags = OPTIF_ECB_CHECKED;  // copies, collated
        Add(5, nullptr, 0);                    // resolution
        Add(16, nullptr, 0);                   // pages per sheet
        Add(0, ResourceName(454), 0);          // output format by number
        Add(0, mirrored, 0).pOIExt = &extension;  // mirroring by its text
    }
    // The strings live in a registry keyed by module address, not in this object. Without this
    // call a later test would still find them, along with number 900, which one test adds.
    ~Sheet() { ClearModuleStringResources(&g_coreUiModule); }
    // Windows lets a small integer stand in a string pointer to name a string resource. The result
    // is a number, 454 for example, and must not be dereferenced.
    static WCHAR* ResourceName(std::uintptr_t id) { return reinterpret_cast<WCHAR*>(id); }
    // The returned reference, and any pointer into items, holds only until the next Add, since
    // push_back may move the storage. After an Add, call Param again and build a new layer.
    OPTITEM& Add(BYTE publicId, WCHAR* name, LONG_PTR selection)
    {
        OPTITEM item{};
        item.cbSize = sizeof item;
        item.DMPubID = publicId;
        item.pName = name;
        item.Sel = selection;
        items.push_back(item);
        return items.back();
    }
    // Refills the one param member from the items as they are now, so a second call overwrites
    // what the first one returned.
    OEMCUIPPARAM& Param(HANDLE printer)
    {
        param = {};
        param.cbSize = sizeof param;
        // The vector's address serves as a recognisable value: the tests expect the core to get it
        // back as driverObject.
        param.poemuiobj = &items;
        param.hPrinter = printer;
        param.pDrvOptItems = items.data();
        param.cDrvOptItems = static_cast<DWORD>(items.size());
        return param;
    }
    // Gives the first match. Id 0 is shared by the items found by name, so asking for 0 would give
    // index 4. An unknown id throws, so a test cannot go on with a null item.
    OPTITEM& WithPublicId(BYTE id)
    {
        for (OPTITEM& item : items) {
            if (item.DMPubID == id) {
                return item;
            }
        }
        throw std::logic_error("no such item");
    }
    // The last item's pName points at this array and its pOIExt at extension, so the items of a
    // copied Sheet would still point into the Sheet they were copied from.
    WCHAR mirrored[32] = u"Mirrored Output";
    OIEXT extension{};
    std::vector<OPTITEM> items;
    OEMCUIPPARAM param{};
};

// A view of the vector's own bytes, so the vector must outlive every user of the pointer and must
// not be resized meanwhile.
DEVMODEW* AsDevmode(std::vector<std::uint8_t>& bytes)
{
    return reinterpret_cast<DEVMODEW*>(bytes.data());
}

class MsDevmodeUsingOptitemsTest : public tavik::test::StateRootTest {
protected:
    // Stores the capability before the handle goes out, so a layer built on the handle finds it.
    // The Printer stays in m_printers until the fixture ends, which keeps it alive longer than the
    // layers local to a test.
    HANDLE MakePrinter(const char* name, std::uint32_t capability)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString(name)));
        m_printers.back()->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capability);
        return m_printers.back()->GetPrinterHandle(false);
    }
    std::vector<std::unique_ptr<Printer>> m_printers;
    std::vector<std::uint8_t> m_devmode = DevmodeBuilder().Build();
    // One log for the whole test: each layer the test builds writes to it, and nothing clears it
    // in between.
    RecordingDriverUi m_driverUi;
};

// Feature numbers and public ids are separate numberings: feature 3 is the item with public id 1,
// feature 6 the one with id 3. An absent item has two outcomes. Features 12 and 30 give null,
// since there is no item to look for, while 9 and 25 throw, since an item is expected and the
// sheet lacks it.
TEST_F(MsDevmodeUsingOptitemsTest, ItemsAreFoundByPublicIdResourceNumberOrLoadedText)
{
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    EXPECT_EQ(layer.FindOptitem(3), &sheet.WithPublicId(1));
    EXPECT_EQ(layer.FindOptitem(6), &sheet.WithPublicId(3));
    EXPECT_EQ(layer.FindOptitem(24), &sheet.items[4]);
    // The resource's text carries a key-letter mark the item's name lacks.
    EXPECT_EQ(layer.FindOptitem(27), &sheet.items[5]);
    // Paper size has neither an id nor a name; feature 30 is not PostScript's.
    EXPECT_EQ(layer.FindOptitem(12), nullptr);
    EXPECT_EQ(layer.FindOptitem(30), nullptr);
    // Colour (public id 6) and the language level (resource 471) are missing.
    ExpectTavikThrow<ExceptionCpsuiOptitemNotFound>([&] { layer.FindOptitem(9); }, kSource, 0,
                                                    "MsDevmodeUsingOptitems::FindOptitem");
    ExpectTavikThrow<ExceptionCpsuiOptitemNotFound>([&] { layer.FindOptitem(25); }, kSource, 0,
                                                    "MsDevmodeUsingOptitems::FindOptitem");
}

// Availability is a question, not a demand: feature 25, for which FindOptitem throws, must simply
// come back false here. Feature 12 counts as supported although it has no item. Adding one item
// then turns feature 23 on and brings 21 back into the list.
TEST_F(MsDevmodeUsingOptitemsTest, AvailabilityFollowsTheSheetsItems)
{
    Sheet sheet;
    HANDLE printer = MakePrinter("ps", kPostScriptColour);
    {
        // The inner block ends this layer's life before sheet.Add below can move the items it was
        // given.
        MsDevmodeUsingOptitems layer(&sheet.Param(printer), &m_driverUi, AsDevmode(m_devmode));
        struct Case {
            std::int32_t feature;
            bool available;
        };
        for (const Case& c : {Case{3, true}, Case{12, true}, Case{24, true}, Case{27, true}, Case{25, false},
                              Case{19, true}, Case{23, false}, Case{30, false}, Case{31, false}}) {
            EXPECT_EQ(layer.IsMsFeatureSupported(c.feature), c.available) << c.feature;
        }
        // Without advanced printing features the page order leaves the list.
        EXPECT_EQ(layer.FindFeatureListEntry(23), nullptr);
        EXPECT_EQ(layer.FindFeatureListEntry(21), nullptr);
    }
    // An item without an extension names a resource of the core's own
    // user-interface module.
    WCHAR advanced[32] = u"Advanced Printing Features";
    // The text equals string 419 of the core's module, so a match depends on the layer finding
    // that module.
    sheet.Add(0, advanced, 0);
    MsDevmodeUsingOptitems without(&sheet.Param(printer), &m_driverUi, AsDevmode(m_devmode));
    EXPECT_FALSE(without.IsMsFeatureAvailable(23)) << "no module holds the name";
    // The name is registered before the next layer is built. The layer above is not asked again,
    // so the test does not show whether a living layer notices a module that arrives later.
    SetNamedModuleHandle(u"ps5ui.dll", &g_coreUiModule);
    MsDevmodeUsingOptitems layer(&sheet.Param(printer), &m_driverUi, AsDevmode(m_devmode));
    EXPECT_TRUE(layer.IsMsFeatureAvailable(23));
    EXPECT_NE(layer.FindFeatureListEntry(21), nullptr);
}

// The last argument picks the numbering of a value: 1 for the value enum, 0 for the DEVMODE value.
// Landscape is 5011 in the first and 2 in the second, and both mean selection 1 of the orientation
// item, which is why the second write has nothing to send.
TEST_F(MsDevmodeUsingOptitemsTest, ANewSelectionIsMarkedAndSentToTheCoreOnce)
{
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    EXPECT_EQ(layer.GetMsFeatureValue(3, 1), 5010);
    layer.SetMsFeatureValue(3, 5011, 1);
    layer.SetMsFeatureValue(3, 2, 0);  // the same landscape: nothing more
    ASSERT_EQ(m_driverUi.calls.size(), 1u);
    EXPECT_EQ(m_driverUi.calls[0].item, &sheet.WithPublicId(1));
    EXPECT_EQ(m_driverUi.calls[0].selection, 1);
    // The flag is read from the snapshot, so it must be on the item before the core is called, not
    // after.
    EXPECT_NE(m_driverUi.calls[0].flags & OPTIF_CHANGED, 0u);
    EXPECT_EQ(m_driverUi.calls[0].driverObject, &sheet.items);
    EXPECT_EQ(m_driverUi.calls[0].mode, OEMCUIP_DOCPROP);
    EXPECT_EQ(layer.GetMsFeatureValue(3, 0), 2);
    EXPECT_EQ(AsDevmode(m_devmode)->dmOrientation, 1) << "the core writes the DEVMODE, not the layer";

    // Copies have no table: the count is the selection.
    layer.SetMsFeatureValue(5, 3, 0);
    EXPECT_EQ(sheet.WithPublicId(3).Sel, 3);
    // 600 x 1200 is the PostScript table's fifth selection.
    layer.SetMsFeatureValue(8, 600 * 65536 + 1200, 0);
    EXPECT_EQ(sheet.WithPublicId(5).Sel, 4);
    EXPECT_EQ(layer.GetMsFeatureValue(8, 1), 5024);
    // One call each for orientation, copies and resolution. The repeated landscape and the reads
    // add none.
    EXPECT_EQ(m_driverUi.calls.size(), 3u);
}

// Collation and copies share one item. The flag OPTIF_ECB_CHECKED holds collation, 5410 or 1 when
// set and 5411 or 0 when clear, and Sel holds the count, so changing one must leave the other
// alone.
TEST_F(MsDevmodeUsingOptitemsTest, CollationIsTheExtendedCheckBox)
{
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    EXPECT_EQ(layer.GetMsFeatureValue(6, 1), 5410);
    EXPECT_EQ(layer.GetMsFeatureValue(6, 0), 1);
    layer.SetMsFeatureValue(6, 5410, 1);
    layer.SetMsFeatureValue(6, 1, 0);
    EXPECT_TRUE(m_driverUi.calls.empty()) << "an already checked box sends nothing";
    layer.SetMsFeatureValue(6, 5411, 1);
    ASSERT_EQ(m_driverUi.calls.size(), 1u);
    EXPECT_EQ(m_driverUi.calls[0].flags & OPTIF_ECB_CHECKED, 0u);
    EXPECT_EQ(layer.GetMsFeatureValue(6, 1), 5411);
    EXPECT_EQ(layer.GetMsFeatureValue(6, 0), 0);
    EXPECT_EQ(sheet.WithPublicId(3).Sel, 1) << "the copies stay";
}

// A refusal by the core is reported by the layer itself, a value outside the mapping table by the
// base class, hence the two source names. What the orientation item holds after a refusal is not
// checked.
TEST_F(MsDevmodeUsingOptitemsTest, FailuresThrowTheirNamedExceptions)
{
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    m_driverUi.refuse = true;
    ExpectTavikThrow<ExceptionCpsuiDrvUpdateUISettingFailed>([&] { layer.SetMsFeatureValue(3, 5011, 1); }, kSource, 0,
                                                             "MsDevmodeUsingOptitems::SetMsFeatureValue");
    m_driverUi.refuse = false;
    // The table has no 4800 x 4800. The selection must stay as it was, so the value has to be
    // mapped before the item is touched.
    const LONG_PTR before = sheet.WithPublicId(5).Sel;
    ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { layer.SetMsFeatureValue(8, 4800 * 65536 + 4800, 0); }, "complugins/devmode/msdevmodebase", 0,
        "MsDevmodeBase::GetOptitemSelValueFromFeatureValue_Helper");
    EXPECT_EQ(sheet.WithPublicId(5).Sel, before);
    // Reading fails in the same way: a selection the table does not hold throws and is not
    // replaced by a default.
    sheet.WithPublicId(5).Sel = 42;
    ExpectTavikThrow<ExceptionMicrosoftDevmodeValueMappingFailed>(
        [&] { layer.GetMsFeatureValue(8, 1); }, "complugins/devmode/msdevmodebase", 0,
        "MsDevmodeBase::GetFeatureValueFromOptitemSelValue_Helper");
}

// The release must come before the items are cleared, because clearing ends the objects the layer
// was pointed at. From then on a lookup gives null, orientation is read from and written to
// dmOrientation directly, the core is sent nothing, and feature 24 is gone with its item.
TEST_F(MsDevmodeUsingOptitemsTest, ReleasedItemsLeaveThePublicDevmode)
{
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    layer.ReleaseOptitems();
    sheet.items.clear();  // the core frees its items with the pages
    DEVMODEW& dm = *AsDevmode(m_devmode);
    dm.dmPaperSize = 9;
    EXPECT_EQ(layer.FindOptitem(3), nullptr);
    EXPECT_EQ(layer.GetMsFeatureValue(3, 1), 5010);
    layer.SetMsFeatureValue(3, 5011, 1);
    EXPECT_EQ(dm.dmOrientation, 2);
    EXPECT_EQ(layer.GetMsFeatureValue(12, 0), 9);
    layer.SetMsFeatureValue(12, 1, 0);
    EXPECT_EQ(dm.dmPaperSize, 9) << "the paper fields are never written here";
    EXPECT_TRUE(m_driverUi.calls.empty());
    EXPECT_FALSE(layer.IsMsFeatureAvailable(24));
}

// A doubled ampersand stands for one real character and a single one is dropped, even at the end:
// "Save && &Print&" becomes "Save & Print", and four in a row are two pairs and give two. A text
// of 300 characters is cut to 256.
TEST_F(MsDevmodeUsingOptitemsTest, NamesLoseTheirKeyLetterMarksAndAreCut)
{
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    const OPTITEM& item = sheet.items[5];
    struct Case {
        std::u16string resource;
        std::u16string loaded;
    };
    for (const Case& c : {Case{u"Save && &Print&", u"Save & Print"}, Case{u"&&&&", u"&&"},
                          Case{std::u16string(300, u'n'), std::u16string(256, u'n')}}) {
        SetModuleStringResource(&g_coreUiModule, 900, c.resource);
        EXPECT_EQ(layer.LoadOptitemName(item, {900, nullptr}), c.loaded);
    }
    EXPECT_EQ(layer.LoadOptitemName(item, {0, u"A&B"}), u"A&B") << "a text name is taken as it is";
    // Number 901 was not registered, and the result is an empty name, not an exception.
    EXPECT_EQ(layer.LoadOptitemName(item, {901, nullptr}), u"");
}

// ---- The input bins of a driver that is not PostScript ----

struct BinAnswer {
    // What the driver returns when asked without a buffer; it may be 0 or -1. The size of second
    // is what it returns when asked with one, and the two may disagree.
    int first;
    std::vector<std::uint16_t> second;
};

TEST_F(MsDevmodeUsingOptitemsTest, TheSpoolerProbeGivesTheBinsOfTheDefaultSource)
{
    struct Case {
        BinAnswer answer;
        std::vector<std::uint16_t> taken;
    };
    const std::vector<Case> cases = {
        {{2, {261, 15}}, {261, 15}},
        {{2, {7, 8, 9}}, {7, 8}},  // a second answer past the first count is cut
        {{-1, {}}, {}},
        {{0, {}}, {}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        // A separate name for each case, pcl0 to pcl3, ties each scripted answer to one printer.
        const std::string name = "pcl" + std::to_string(n);
        HANDLE printer = MakePrinter(name.c_str(), kPcl6Colour);
        std::vector<DEVMODEW> probes;
        int asked = 0;
        // Registered before the layer exists, because the probe runs while the layer is being
        // constructed. The callback refers to locals of this loop pass, so it must not outlive the
        // pass.
        ScopedDeviceCapabilitiesAnswer answer(CXString(name.c_str()).Str(), [&](WORD capability, LPWSTR output,
                                                                       const DEVMODEW* devmode) {
            if (capability != DC_BINS) {
                return -1;
            }
            probes.push_back(*devmode);
            ++asked;
            if (output == nullptr) {
                return c.answer.first;
            }
            // A driver may answer more than it first counted; it writes only
            // what the caller's array holds.
            const std::size_t room = static_cast<std::size_t>(c.answer.first);
            std::memcpy(output, c.answer.second.data(),
                        std::min(room, c.answer.second.size()) * sizeof(std::uint16_t));
            return static_cast<int>(c.answer.second.size());
        });
        std::vector<std::uint8_t> bytes = DevmodeBuilder(CoreLayout::Unidrv).Build();
        Sheet sheet;
        MsDevmodeUsingOptitems layer(&sheet.Param(printer), &m_driverUi, AsDevmode(bytes));
        ASSERT_FALSE(probes.empty());
        // dmFields holds DM_MEDIATYPE alone, so of the public fields the probe presents just the
        // media type to the driver.
        EXPECT_EQ(probes[0].dmSize, 220);
        EXPECT_EQ(probes[0].dmSpecVersion, 0x401);
        EXPECT_EQ(probes[0].dmMediaType, 0xBAADF00Du);
        EXPECT_EQ(probes[0].dmFields, static_cast<DWORD>(DM_MEDIATYPE));
        const MsDevmodeFeatureRow* bins = layer.FindFeatureListEntry(7);
        ASSERT_NE(bins, nullptr);
        if (c.taken.empty()) {
            // A count of 0 or -1 ends the probe: no second call with a buffer follows, and the row
            // stays without a sheet item.
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(bins->propertySheetItem, 0);
            continue;
        }
        EXPECT_EQ(bins->propertySheetItem, 4);
        ASSERT_NE(bins->valueTable, nullptr);
        for (std::size_t i = 0; i < c.taken.size(); ++i) {
            EXPECT_EQ(bins->valueTable[i].dmValue, c.taken[i]);
            EXPECT_EQ(bins->valueTable[i].valueEnum, c.taken[i]);
            EXPECT_EQ(bins->valueTable[i].selection, static_cast<std::int32_t>(i));
            EXPECT_STREQ(bins->valueTable[i].display, "(value name not available)");
        }
        // A null display text ends the table, so it needs one row more than there are bins: for
        // {261, 15} that is row 2.
        EXPECT_EQ(bins->valueTable[c.taken.size()].display, nullptr);
        // The sheet has no default-source item: the bin is the sheet's, or missing.
        ExpectTavikThrow<ExceptionCpsuiOptitemNotFound>([&] { layer.GetMsFeatureValue(7, 1); }, kSource, 0,
                                                        "MsDevmodeUsingOptitems::FindOptitem");
        // The new item selects the last bin. For {7, 8} that is selection 1, which must read back
        // as 8 and not as the 9 that was cut.
        sheet.Add(4, nullptr, static_cast<LONG_PTR>(c.taken.size() - 1));
        // Needs a new layer, because the Add may have moved the items and has changed their
        // number.
        MsDevmodeUsingOptitems again(&sheet.Param(printer), &m_driverUi, AsDevmode(bytes));
        EXPECT_EQ(again.GetMsFeatureValue(7, 0), c.taken.back());
    }
}

// The callback counts requests for any capability, so 0 means that nothing at all was asked for
// this printer. Row 7 is still in the list, but with no sheet item behind it.
TEST_F(MsDevmodeUsingOptitemsTest, APostScriptDriverAsksForNoBins)
{
    int asked = 0;
    ScopedDeviceCapabilitiesAnswer answer(u"ps", [&](WORD, LPWSTR, const DEVMODEW*) {
        ++asked;
        return -1;
    });
    Sheet sheet;
    MsDevmodeUsingOptitems layer(&sheet.Param(MakePrinter("ps", kPostScriptColour)), &m_driverUi, AsDevmode(m_devmode));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(layer.FindFeatureListEntry(7)->propertySheetItem, 0);
}

}  // namespace msdevmodeusingoptitems_test
