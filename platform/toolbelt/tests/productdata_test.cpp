/*
 * Checks product data as a store of entries and as a reader of the product catalogue in the
 * registry, together with the printer and utility calls around it. Most catalogue tests first show
 * that a lookup fails or falls back, then write registry values or driver data, call Initialize
 * and read the outcome through the getters. The number given to Initialize picks the lookup: 2 and
 * 7 go by device id, 4 by the installed product and 1 by model name. What was set before
 * Initialize stays, except the controller family. The catalogue is shared by whatever reads the
 * registry, so the order of writes and checks within a test matters.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include "spooler/printerhandle.h"
#include "toolbelt/colorprintauthorization.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/threadtokenmanager.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"
#include "tavik/testsupport.h"

#include <thread>

namespace productdata_test {

TEST(ProductData, EntriesAreFoundWithoutRegardToCaseAndMissingOnesAreBlank)
{
    ProductData product;
    EXPECT_EQ(product.GetInfo("TKDS_SUPPORT"), CXString());
    product.SetInfo("TKDS_SUPPORT", "1");
    EXPECT_EQ(product.GetInfo("tkds_support"), CXString("1"));
    EXPECT_EQ(product.GetAssociatedPrinterHandle(), nullptr);
}

TEST(ProductData, TroubleshootingIsOfferedByAnEntryThatIsNeitherBlankNorZero)
{
    // A null entry means that nothing is set at all, as distinct from an entry set to blank text.
    // Blanks are trimmed before the comparison, so " 0 " counts as zero. Other text such as "yes"
    // does count as support, although it is no number.
    const struct {
        const char* entry;
        bool supported;
    } cases[] = {{nullptr, false}, {"", false}, {"  ", false}, {"0", false}, {" 0 ", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        ProductData product;
        if (c.entry != nullptr) {
            product.SetInfo("PRINTWATCH_TROUBLESHOOTING", c.entry);
        }
        EXPECT_EQ(product.IsPrintwatchTroubleshootingSupported(), c.supported) << (c.entry ? c.entry : "(none)");
    }
}

TEST(ProductData, ACopyTakesTheEntriesAndThePrinter)
{
    ProductData source;
    source.SetInfo("A", "x");
    // The handle is only stored and compared here, so the address of any local variable will do.
    int printer = 0;
    source.SetAssociatedPrinterHandle(&printer);
    ProductData copy;
    copy.SetInfo("B", "y");
    // The copy replaces the entries and does not merge them: B, set just before, is gone
    // afterwards.
    copy.CopyFromAnother(source, true, false);
    EXPECT_EQ(copy.GetInfo("A"), CXString("x"));
    EXPECT_EQ(copy.GetInfo("B"), CXString());
    EXPECT_EQ(copy.GetAssociatedPrinterHandle(), &printer);
    // Copying an object onto itself must keep its entries. Code that cleared the target before
    // reading the source would lose A here.
    copy.CopyFromAnother(copy, false, false);
    EXPECT_EQ(copy.GetInfo("A"), CXString("x"));
}

TEST(ProductData, NumberedItemsFamilyIdAndPlatformCopyAlong)
{
    ProductData product;
    // 5001 is what the family reads as while nothing has set it; the other two fields start as
    // empty text and 0.0.
    EXPECT_EQ(product.GetControllerFamily(true), 5001);
    EXPECT_EQ(product.GetPrinterProductUniqueId(), CXString());
    EXPECT_EQ(product.GetPlatformVersion(), 0.0);
    product.SetInfo(18, "ColorKCMY_Order");
    product.SetControllerFamily(8431);
    product.SetPrinterProductUniqueId("AB12");
    product.SetPlatformVersion(3.7);
    // Numbered and named entries share one store: the item set as 18 is found under the text "18".
    EXPECT_EQ(product.GetInfo("18"), CXString("ColorKCMY_Order"));
    ProductData copy;
    copy.CopyFromAnother(product, true, false);
    EXPECT_EQ(copy.GetInfo(18), CXString("ColorKCMY_Order"));
    EXPECT_EQ(copy.GetControllerFamily(false), 8431);
    EXPECT_EQ(copy.GetPrinterProductUniqueId(), CXString("AB12"));
    EXPECT_EQ(copy.GetPlatformVersion(), 3.7);
}

TEST(ProductData, TheCatalogueNamesTheModelOfADeviceAndTheInstalledOne)
{
    ProductData device;
    int printer = 0;
    // Initialize fails while the catalogue does not know the device, yet it has already taken the
    // printer handle, as the next line shows.
    EXPECT_FALSE(device.Initialize(&printer, "1.3.6.1.4.1.57319.1.2", 7, CXString()));
    EXPECT_EQ(device.GetAssociatedPrinterHandle(), &printer);
    // In the devices table the value's name is the device id and its text is the id of the
    // product.
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
        .SetStringValue("1.3.6.1.4.1.57319.1.2", "HAL1");
    // The same object is used again: a failed Initialize leaves nothing behind that stops a later
    // one from succeeding.
    ASSERT_TRUE(device.Initialize(&printer, "1.3.6.1.4.1.57319.1.2", 7, CXString()));
    EXPECT_EQ(device.GetPrinterProductUniqueId(), CXString("HAL1"));
    // An empty device id fails even on an object that already has its product id from the call
    // before.
    EXPECT_FALSE(device.Initialize(&printer, CXString(), 7, CXString()));
    // Entries given before stay.
    ProductData client;
    client.SetPrinterProductUniqueId("OWN1");
    // The device is found as HAL1, so the call succeeds, but the id set beforehand wins over it.
    EXPECT_TRUE(client.Initialize(&printer, "1.3.6.1.4.1.57319.1.2", 2, CXString()));
    EXPECT_EQ(client.GetPrinterProductUniqueId(), CXString("OWN1"));

    ProductData installed;
    // Type 4 takes no device id or name. It depends on the installed product value alone, which is
    // not written until the next statement.
    EXPECT_FALSE(installed.Initialize(&printer, CXString(), 4, CXString()));
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, "UNIV");
    EXPECT_TRUE(installed.Initialize(&printer, CXString(), 4, CXString()));
    EXPECT_EQ(installed.GetPrinterProductUniqueId(), CXString("UNIV"));
    // The device is in the catalogue and an installed product is set by now, so this failure comes
    // from the type 5 itself and not from a missing entry.
    EXPECT_FALSE(ProductData().Initialize(&printer, "1.3.6.1.4.1.57319.1.2", 5, CXString()));
}

TEST(ProductData, APrinterServesItsDeviceWithItsOwnModelBeforeTheMachinesCatalogue)
{
    // Two models of the catalogue, and the machine's model for the device.
    const CXString products = CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\";
    // The two families differ so that the checks below show which product's facts were read, and
    // not just which id was chosen.
    RegistryKey(3, products + "HAL1", KEY_ALL_ACCESS, true).SetLongValue(ProductData::kControllerFamilyValue, 5111);
    RegistryKey(3, products + "QLN1", KEY_ALL_ACCESS, true).SetLongValue(ProductData::kControllerFamilyValue, 5222);
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
        .SetStringValue("1.3.6.1.4.1.57319.1.2", "QLN1");
    HANDLE first = nullptr;
    HANDLE second = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"First", &first, nullptr));
    ASSERT_TRUE(OpenPrinterW(u"Second", &second, nullptr));
    // The first printer serves the device with its own model.
    const StateValue own = StateValue::String(u"HAL1");
    ASSERT_EQ(Printer(first).SetPrinterDataExWrapper(CXString(ProductData::kPrinterDevicesKey),
                                                     CXString("1.3.6.1.4.1.57319.1.2"), REG_SZ,
                                                     ByteBuffer(own.data.data(), own.data.size())),
              ERROR_SUCCESS);
    // Both types that look up by device must prefer the printer's own table to the machine's.
    for (const std::int32_t modelType : {7, 2}) {
        // A fresh object is needed in each pass: an id kept from the pass before would stay and
        // hide what this lookup finds.
        ProductData mine;
        ASSERT_TRUE(mine.Initialize(first, "1.3.6.1.4.1.57319.1.2", modelType, CXString()));
        EXPECT_EQ(mine.GetPrinterProductUniqueId(), CXString("HAL1")) << modelType;
        EXPECT_EQ(mine.GetControllerFamily(false), 5111) << modelType;
        // The other printer, without a model of its own for it: the machine's.
        ProductData theirs;
        ASSERT_TRUE(theirs.Initialize(second, "1.3.6.1.4.1.57319.1.2", modelType, CXString()));
        EXPECT_EQ(theirs.GetPrinterProductUniqueId(), CXString("QLN1")) << modelType;
        EXPECT_EQ(theirs.GetControllerFamily(false), 5222) << modelType;
    }
    // Another device of the first printer: the machine's catalogue.
    ProductData other;
    // Having a table of its own does not make the printer accept any device. This id is in neither
    // table, so Initialize fails.
    EXPECT_FALSE(other.Initialize(first, "1.3.6.1.4.1.57319.9.9", 7, CXString()));
    ClosePrinter(first);
    ClosePrinter(second);
}

TEST(PrintDriver, CapabilityBitsAndInstallationStateComeFromThePrintersDriverData)
{
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Tavik Driver Printer", &handle, nullptr));
    // Absent values have different defaults: no capability bits are set, but the installation
    // counts as complete.
    EXPECT_EQ(PrintDriver::GetDriverCapability(handle, 0x807C0), 0u);
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(handle), PrintDriver::kInstallationComplete);
    const Printer printer(handle);
    // The getter returns only the bits that the caller's mask asks for: 0x2C1 & 0x807C0 = 0x2C0.
    // The lowest bit is stored but lies outside the mask, so it is dropped.
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x2C1);
    printer.SetPrinterDataDword(PrintDriver::kInstallationStateValue, 12);
    EXPECT_EQ(PrintDriver::GetDriverCapability(handle, 0x807C0), 0x2C0u);
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(handle), 12);
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(nullptr), 0);

    EXPECT_EQ(printer.GetPrinterInfo(2)->m_strSeparatorFile, CXString());
    printer.SetSeparatorFile("/srv/separator.pcl");
    // The address is stored as the printer's port name, which is where the level 2 information
    // shows it below.
    printer.SetCurrentPrinterIPOrHost("192.0.2.7");
    EXPECT_EQ(printer.GetPrinterInfo(2)->m_strSeparatorFile, CXString("/srv/separator.pcl"));
    EXPECT_EQ(printer.GetPrinterInfo(2)->m_strPortName, CXString("192.0.2.7"));
    // Level 1 gives an empty result, so has_value() has to be asked before the information is used
    // when the level may be other than 2.
    EXPECT_FALSE(printer.GetPrinterInfo(1).has_value());
    ClosePrinter(handle);
}

TEST(ColorPrintAuthorization, TheUserMayPrintColourOnlyInAListedGroup)
{
    // Taking the group that the process runs under keeps the test independent of the machine's
    // group names. The name is copied because getgrgid returns storage that a later group lookup
    // may overwrite.
    const group* own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    const std::string name = own->gr_name;
    EXPECT_EQ(TavikUtilities::IsLoggedInUserAuthorizedToPrintColor(CXString::FromUtf8(name)), 1);
    // The list is split at commas and the blanks around a name are dropped; one matching group is
    // enough.
    EXPECT_EQ(TavikUtilities::IsLoggedInUserAuthorizedToPrintColor(CXString::FromUtf8("tavik-none , " + name)), 1);
    // Names must match whole: the user's group is only the tail of "x" + name here, so it does not
    // count.
    EXPECT_EQ(TavikUtilities::IsLoggedInUserAuthorizedToPrintColor(CXString::FromUtf8("tavik-none;x" + name)), 0);
    // An empty list authorises nobody; it does not mean that there is no restriction.
    EXPECT_EQ(TavikUtilities::IsLoggedInUserAuthorizedToPrintColor(CXString()), 0);
    EXPECT_EQ(TextResourceLoader::GetHyperlinkLanguageCodes(), CXString("?lang=en-us"));
}

TEST(PrinterPortName, CharactersThatKeysAndFileNamesCannotHoldBecomeUnderscores)
{
    using TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles;
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("10.0.0.7", false), CXString("10.0.0.7"));
    // Each colon becomes one underscore, so the length stays the same, while the brackets are
    // kept.
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("[fe80:0:0:0:0:0:0:1]", false),
              CXString("[fe80_0_0_0_0_0_0_1]"));
    // Nine different characters, the tab among them, become nine underscores. The change cannot be
    // undone, and two names may meet: a\b and a/b both give a_b.
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("a\\b/c*d?e\"f<g>h|i\tj", false),
              CXString("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("", false), CXString());
}

TEST(DiagnosticCounters, IncrementsAddUpPerCounter)
{
    // Other code in the process may have counted already, so the test compares with the values
    // read here and does not assume zero.
    const std::int64_t before = TavikUtilities::GetProcmonDiagnosticCounter(4);
    const std::int64_t other = TavikUtilities::GetProcmonDiagnosticCounter(5);
    // The first 1000 is added on another thread and has to reach the same counter as the second,
    // giving 2000 in all. Joining at once makes sure it is in before the total is read.
    std::thread([] { TavikUtilities::IncrementProcmonDiagnosticCounter(nullptr, 4, 1000); }).join();
    TavikUtilities::IncrementProcmonDiagnosticCounter(nullptr, 4, 1000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(4), before + 2000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(5), other);
}

TEST(ThreadTokenManager, RemembersItsOwnerAndLetsWorkersRunAsIt)
{
    const ThreadTokenManager manager;
    EXPECT_EQ(manager.GetOwnerThreadId(), GetCurrentThreadId());
    bool set = false;
    // The flag is a plain bool written by the worker. Only the join makes it right to read it
    // afterwards, so the check must stay below this line.
    std::thread([&] { set = manager.SetThreadToken(); }).join();
    EXPECT_TRUE(set);
}

TEST(ProductData, PdlCommandsAreFoundByFeatureOptionAndLanguage)
{
    ProductData product;
    // The buffer starts with one byte in it, so that the size of 0 after the failed lookup proves
    // that a miss empties it.
    ByteBuffer command(reinterpret_cast<const std::uint8_t*>("x"), 1);
    EXPECT_FALSE(product.GetPDLCommand("tkdv-staple", "one", 3, command));
    EXPECT_EQ(command.GetSize(), 0u);
    const std::string code = "<</Staple 3>> setpagedevice";
    product.SetPDLCommand("tkdv-staple", "one", 3, ByteBuffer(reinterpret_cast<const std::uint8_t*>(code.data()),
                                                              code.size()));
    ASSERT_TRUE(product.GetPDLCommand("tkdv-staple", "one", 3, command));
    // The command is raw bytes with a length and no terminator to rely on, so the string is built
    // from pointer and size.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(command.GetData()), command.GetSize()), code);
    // Another language, option or feature, or the parts run together, find nothing.
    EXPECT_FALSE(product.GetPDLCommand("tkdv-staple", "one", 2, command));
    EXPECT_FALSE(product.GetPDLCommand("tkdv-staple", "two", 3, command));
    // "tkdv-staple" with "one" and "tkdv-stapleone" with "" would make the same text if simply
    // joined. A lookup key has to keep the parts apart.
    EXPECT_FALSE(product.GetPDLCommand("tkdv-stapleone", "", 3, command));
    EXPECT_FALSE(product.UsesDovudedAPI());
    product.SetUsesDovudedAPI(true);
    EXPECT_TRUE(product.UsesDovudedAPI());
}

}  // namespace productdata_test

namespace productdata_test {

// Adds nothing to its base and only gives the catalogue tests below a suite of their own on top of
// it.
class ProductCatalogue : public tavik::test::StateRootTest {};

TEST_F(ProductCatalogue, AModelByNameAndWhatTheCatalogueSaysOfItsProduct)
{
    int printer = 0;
    const CXString products = CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey;
    // The models table leads from a model's name to the product's id, as the devices table does
    // from a device id. Type 1 looks here.
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true)
        .SetStringValue("Tavik Model 9", "MOD9");
    ProductData unknown;
    // The table exists but holds another name, so this is a true miss; the empty name on the next
    // line fails as well.
    EXPECT_FALSE(unknown.Initialize(&printer, "Tavik Model 8", 1, CXString()));
    EXPECT_FALSE(unknown.Initialize(&printer, CXString(), 1, CXString()));

    // Without facts of its own the product's stores take its id.
    ProductData bare;
    // Has to run before the product's key is created below: knowing the id is enough to succeed,
    // and the fallback to it can be seen only while the key name value is absent.
    ASSERT_TRUE(bare.Initialize(&printer, "Tavik Model 9", 1, CXString()));
    EXPECT_EQ(bare.GetPrinterProductUniqueId(), CXString("MOD9"));
    EXPECT_EQ(bare.GetInfo(ProductData::kProductKeyNameItem), CXString("MOD9"));
    EXPECT_FALSE(bare.IsDriverCollationSupported());

    RegistryKey facts(3, products + "\\MOD9", KEY_ALL_ACCESS, true);
    facts.SetStringValue(ProductData::kProductKeyNameValue, "TavikModel9");
    facts.SetLongValue(ProductData::kDriverCollationValue, 1);
    // A new object is needed to see the facts. The first one already holds MOD9 as its key name,
    // and an entry that is present is not replaced.
    ProductData known;
    ASSERT_TRUE(known.Initialize(&printer, "Tavik Model 9", 1, CXString()));
    EXPECT_EQ(known.GetInfo(ProductData::kProductKeyNameItem), CXString("TavikModel9"));
    EXPECT_TRUE(known.IsDriverCollationSupported());
    // A key name given before stays.
    ProductData given;
    given.SetInfo(ProductData::kProductKeyNameItem, "Mine");
    ASSERT_TRUE(given.Initialize(&printer, "Tavik Model 9", 1, CXString()));
    EXPECT_EQ(given.GetInfo(ProductData::kProductKeyNameItem), CXString("Mine"));
}

TEST_F(ProductCatalogue, TheInstalledModelTakesItsFamilyModelNameAndInformationEntries)
{
    int printer = 0;
    const CXString product = CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\QLN6";
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, "QLN6");
    // Without the values the family stays unspecified and the model unnamed.
    ProductData bare;
    // The installed product has no key of its own yet. Initialize still succeeds, and each fact
    // keeps its default: 5001 for family and company, empty text for the name and 0 for the speed.
    ASSERT_TRUE(bare.Initialize(&printer, CXString(), 4, CXString()));
    EXPECT_EQ(bare.GetControllerFamily(false), 5001);
    EXPECT_EQ(bare.GetModelName(), CXString());
    EXPECT_EQ(bare.GetCompanyName(), 5001);
    EXPECT_EQ(bare.GetRatedSpeed(), 0);
    RegistryKey facts(3, product, KEY_ALL_ACCESS, true);
    facts.SetLongValue(ProductData::kControllerFamilyValue, 8432);
    facts.SetLongValue(ProductData::kRatedSpeedValue, 45);
    facts.SetLongValue(ProductData::kCompanyNameValue, 8725);
    facts.SetStringValue(ProductData::kModelNameValue, "Quilln 6400");
    // The values under this subkey become entries of the same name, which is how IsTKPTSupported
    // finds its level without any SetInfo.
    RegistryKey(3, product + "\\" + ProductData::kInformationKey, KEY_ALL_ACCESS, true)
        .SetStringValue("TKPT_SUPPORT", "1");
    ProductData installed;
    ASSERT_TRUE(installed.Initialize(&printer, CXString(), 4, CXString()));
    EXPECT_EQ(installed.GetControllerFamily(false), 8432);
    EXPECT_EQ(installed.GetModelName(), CXString("Quilln 6400"));
    EXPECT_EQ(installed.GetCompanyName(), 8725);
    EXPECT_EQ(installed.GetRatedSpeed(), 45);
    EXPECT_TRUE(installed.IsTKPTSupported());
    // A model name and entries given before stay; the family is the product's.
    ProductData given;
    given.SetModelName("Mine");
    given.SetInfo("TKPT_SUPPORT", "0");
    given.SetControllerFamily(8430);
    ASSERT_TRUE(given.Initialize(&printer, CXString(), 4, CXString()));
    EXPECT_EQ(given.GetModelName(), CXString("Mine"));
    EXPECT_FALSE(given.IsTKPTSupported());
    EXPECT_EQ(given.GetControllerFamily(false), 8432);
}

// The catalogue names the product's files by kind; whoever set the product
// up keeps a file given before, and a value that names no kind is no file.
TEST_F(ProductCatalogue, TheProductsFilesAreTheCataloguesByKind)
{
    int printer = 0;
    const CXString product = CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\OBL9";
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, "OBL9");
    // Each value's name is the number of a file kind and its text is the path.
    RegistryKey files(3, product + "\\" + ProductData::kFilesKey, KEY_ALL_ACCESS, true);
    files.SetStringValue("10", "/drivers/OBL9.tkcap");
    files.SetStringValue("16", "/drivers/margins.ini");
    // This name is a proper kind with a blank path. The two names after it are malformed, and a
    // loose conversion could read them as kinds 10 and 3. The checks on 10 and 3 below would then
    // find the wrong file, or one where there should be none.
    files.SetStringValue("29", "  ");
    files.SetStringValue("x10", "/drivers/other.tkcap");
    files.SetStringValue("-3", "/drivers/minus.tkcap");
    ProductData installed;
    ASSERT_TRUE(installed.Initialize(&printer, CXString(), 4, CXString()));
    CXString path;
    ASSERT_TRUE(installed.GetPath(10, path));
    EXPECT_EQ(path, CXString("/drivers/OBL9.tkcap"));
    ASSERT_TRUE(installed.GetPath(16, path));
    EXPECT_EQ(path, CXString("/drivers/margins.ini"));
    // A blank path and names that are no kind give no file.
    CXString none("unchanged");
    EXPECT_FALSE(installed.GetPath(29, none));
    EXPECT_FALSE(installed.GetPath(3, none));
    EXPECT_EQ(none, CXString("unchanged"));
    // A file given before stays.
    ProductData given;
    // Files are kept kind by kind: setting 10 protects only that one, and 16 is still filled in
    // from the catalogue.
    given.SetPath(10, "/mine.tkcap");
    ASSERT_TRUE(given.Initialize(&printer, CXString(), 4, CXString()));
    ASSERT_TRUE(given.GetPath(10, path));
    EXPECT_EQ(path, CXString("/mine.tkcap"));
    ASSERT_TRUE(given.GetPath(16, path));
    EXPECT_EQ(path, CXString("/drivers/margins.ini"));
}

TEST_F(ProductCatalogue, ADeviceFeatureTextIsThePrintersDriverData)
{
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Feature Printer", &handle, nullptr));
    EXPECT_EQ(PrintDriver::GetDeviceFeatureValueString(handle, "xProdUID"), CXString());
    ByteBuffer text{CXString("UNIV")};
    // Adds the two zero bytes that end the stored string. The length is given because the literal
    // would otherwise count as empty; the text read back must not include them.
    text.Append("\0\0", 2);
    Printer(handle).SetPrinterDataExWrapper("PrinterDriverData", "xProdUID", REG_SZ, text);
    EXPECT_EQ(PrintDriver::GetDeviceFeatureValueString(handle, "xProdUID"), CXString("UNIV"));
    EXPECT_EQ(PrintDriver::GetDeviceFeatureValueString(nullptr, "xProdUID"), CXString());
    ClosePrinter(handle);
}

}  // namespace productdata_test
