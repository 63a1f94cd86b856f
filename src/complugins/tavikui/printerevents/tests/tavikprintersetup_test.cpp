// The printer-event steps without a data model: the facts phase 1 records,
// the product archive (made by gcab) unpacked into the public folder, and
// the per-user keys a deleted printer leaves behind.
#include "complugins/tavikui/printerevents/tavikprintersetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "spooler/printerdriverdirectory.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "complugins/tavikui/tests/tavikuitesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"

namespace tavikprintersetup_test {

namespace fs = std::filesystem;

class TavikPrinterSetupTest : public tavik::test::StateRootTest {
protected:
    TavikPrinterSetupTest() : m_printer(CXString("Setup Printer")), m_driverFolder(tavikuitesting::DriverFolder()) {}

    void WriteDriverFile(const std::string& name, const std::string& text)
    {
        std::ofstream(m_driverFolder + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }

    // A product archive made by gcab from the files (name below the work
    // folder, content), compressed.
    void MakeArchive(const std::string& productId, const std::vector<std::pair<std::string, std::string>>& files)
    {
        MakeCabinet(productId + ".cab", files, true);
    }

    // The same for a cabinet of any name in the driver folder.
    void MakeCabinet(const std::string& cabinetName, const std::vector<std::pair<std::string, std::string>>& files,
                     bool compressed = false)
    {
        const std::string work = m_root + "/cabwork";
        fs::remove_all(work);
        std::string names;
        for (const auto& [name, content] : files) {
            fs::create_directories(fs::path(work + "/" + name).parent_path());
            std::ofstream(work + "/" + name, std::ios::binary) << content;
            names += " '" + name + "'";
        }
        const auto made = tavik::test::RunTool("cd '" + work + "' && gcab -c " + (compressed ? "-z " : "") + "'" +
                                               m_driverFolder + "/" + cabinetName + "'" + names);
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }

    // Rewrites the bytes of the cabinet in place: a name gcab would not
    // write, or an entry's size (the four bytes sixteen before its name).
    void PatchCabinet(const std::string& cabinetName, const std::string& find, const std::string& replace)
    {
        const std::string path = m_driverFolder + "/" + cabinetName;
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t at = bytes.find(find);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(find.size(), replace.size());
        bytes.replace(at, find.size(), replace);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    void PatchCabinetEntrySize(const std::string& cabinetName, const std::string& entryName, std::uint32_t size)
    {
        const std::string path = m_driverFolder + "/" + cabinetName;
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t at = bytes.find(entryName + std::string(1, '\0'));
        ASSERT_NE(at, std::string::npos);
        ASSERT_GE(at, 16u);
        for (int i = 0; i < 4; ++i) {
            bytes[at - 16 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    Printer m_printer;
    std::string m_driverFolder;
};

TEST_F(TavikPrinterSetupTest, TheInstallationFactsAreRecorded)
{
    m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x2);
    TavikPrinterSetup::WriteInstallationFacts(m_printer.GetPrinterHandle(false));
    EXPECT_EQ(m_printer.GetPrinterDataDword("SinglePageKeepCollate"), 1u);
    EXPECT_EQ(m_printer.GetPrinterDataDword("ForceClientSideRendering"), 1u);
    EXPECT_TRUE(m_printer.GetPrinterDataDword("xServerOsVersion").has_value());
    // The file time lies after 2020 (0x01D5C0xx in the high half).
    ASSERT_TRUE(m_printer.GetPrinterDataDword("txInstallTimeHi").has_value());
    EXPECT_GT(*m_printer.GetPrinterDataDword("txInstallTimeHi"), 0x01D5C000u);
    ByteBuffer caps;
    DWORD type = 0;
    ASSERT_TRUE(m_printer.GetPrinterDataEx(CXString("PrinterDriverData"), CXString("xBaseDriverCaps"), caps, &type));
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(caps.GetSize(), 8u);
    EXPECT_EQ(caps[0], 0x2);
    EXPECT_EQ(caps[1], 0);
}

TEST_F(TavikPrinterSetupTest, TheProductArchiveIsUnpackedIntoThePublicFolder)
{
    WriteDriverFile("TavikPrinterSetup.ini", "[Setup Printer]\nPrinterProductUniqueId=ABCD\n");
    MakeArchive("ABCD", {{"ABCD/DCPVersion.txt", "1.3.0.0\n"}, {"ABCD/models/model.xml", "<model id=\"ABCD\"/>"}});
    EXPECT_TRUE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
    const std::string folder = ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/ABCD";
    EXPECT_TRUE(fs::is_regular_file(folder + "/models/model.xml"));
    EXPECT_EQ(ProductData::GetDCPContentVersionFromPath(CXString::FromUtf8(folder)).ToUtf8(), "1.3.0.0");
}

TEST_F(TavikPrinterSetupTest, AnArchiveWhoseNamesLeaveTheFolderIsRefusedWhole)
{
    WriteDriverFile("TavikPrinterSetup.ini", "[Setup Printer]\nPrinterProductUniqueId=EVIL\n");
    MakeArchive("EVIL", {{"EVIL/DCPVersion.txt", "1.0.0.0\n"}, {"EVILQQQ", "x"}});
    // gcab keeps names as given: "EVILQQQ" becomes "../QQQ" of the same length.
    const std::string path = m_driverFolder + "/EVIL.cab";
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = bytes.find("EVILQQQ");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 7, "..\\QQQQ");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
    const std::string publicFolder = ProductData::GetPublicDCPFolderPath(true).ToUtf8();
    EXPECT_FALSE(fs::exists(publicFolder + "/EVIL"));
    EXPECT_FALSE(fs::exists(fs::path(publicFolder).parent_path() / "QQQQ"));
}

// The driver's other archives: where each is unpacked to.
struct DriverArchive {
    const char* cabinet;
    CXString (*folder)();
};
const DriverArchive kDriverArchives[] = {
    {TextResourceLoader::kLanguagesCabFile, &TextResourceLoader::GetLanguagesFolderPath},
    {ProductData::kDtdCabFile, &ProductData::GetPublicDtdFolderPath},
    {ProductData::kJarCabFile, &ProductData::GetPublicJarFolderPath},
};

TEST_F(TavikPrinterSetupTest, TheDriversOtherArchivesAreUnpackedBesideTheProduct)
{
    WriteDriverFile("TavikPrinterSetup.ini", "[Setup Printer]\nPrinterProductUniqueId=ABCD\n");
    MakeArchive("ABCD", {{"ABCD/DCPVersion.txt", "1.3.0.0\n"}});
    for (const DriverArchive& archive : kDriverArchives) {
        MakeCabinet(archive.cabinet, {{"pack/content.txt", archive.cabinet}});
    }
    EXPECT_TRUE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
    for (const DriverArchive& archive : kDriverArchives) {
        SCOPED_TRACE(archive.cabinet);
        std::ifstream in(archive.folder().ToUtf8() + "/pack/content.txt");
        std::string content;
        std::getline(in, content);
        EXPECT_EQ(content, archive.cabinet);
    }
    // A driver that ships none of them has nothing to unpack.
    for (const DriverArchive& archive : kDriverArchives) {
        fs::remove(m_driverFolder + "/" + archive.cabinet);
    }
    EXPECT_TRUE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
}

TEST_F(TavikPrinterSetupTest, AnArchiveThatLeavesItsFolderOrIsTooLargeIsRefusedAndTheOthersStillUnpack)
{
    WriteDriverFile("TavikPrinterSetup.ini", "[Setup Printer]\nPrinterProductUniqueId=ABCD\n");
    MakeArchive("ABCD", {{"ABCD/DCPVersion.txt", "1.3.0.0\n"}});
    // gcab keeps names as given, so a placeholder of the same length is
    // rewritten into the name it would not write.
    struct Refusal {
        const char* what;
        const char* placeholder;
        const char* name;  // null: the entry claims more than the size limit
    };
    const Refusal refusals[] = {
        {"a parent component", "QQQQQQQ", "..\\QQQQ"},
        {"an absolute name", "QQQQQQQ", "/QQQQQQ"},
        {"a drive", "QQQQQQQ", "C:\\QQQQ"},
        {"more than the size limit", "QQQQQQQ", nullptr},
    };
    for (const DriverArchive& archive : kDriverArchives) {
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(std::string(archive.cabinet) + ": " + refusal.what);
            const std::string folder = archive.folder().ToUtf8();
            fs::remove_all(folder);
            fs::remove_all(ProductData::GetPublicDCPFolderPath(true).ToUtf8());
            MakeCabinet(archive.cabinet, {{"pack/content.txt", "x"}, {refusal.placeholder, "y"}});
            if (refusal.name != nullptr) {
                PatchCabinet(archive.cabinet, refusal.placeholder, refusal.name);
            } else {
                PatchCabinetEntrySize(archive.cabinet, refusal.placeholder, 0x40000000u);
            }
            EXPECT_FALSE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
            // Nothing of the refused archive is placed, not even its good entry.
            EXPECT_FALSE(fs::exists(folder + "/pack"));
            EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "QQQQ"));
            // The product archive was still unpacked.
            EXPECT_EQ(ProductData::GetDCPContentVersionFromPath(ProductData::GetPublicDCPFolderPath(true) +
                                                                CXString("/ABCD"))
                          .ToUtf8(),
                      "1.3.0.0");
            fs::remove(m_driverFolder + "/" + archive.cabinet);
        }
    }
}

TEST_F(TavikPrinterSetupTest, AMissingArchiveOrProductIsAFailureThatChangesNothing)
{
    EXPECT_FALSE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
    WriteDriverFile("TavikPrinterSetup.ini", "[Setup Printer]\nPrinterProductUniqueId=NONE\n");
    EXPECT_FALSE(TavikPrinterSetup::UnpackProductArchive(m_printer.GetPrinterHandle(false), 3));
    EXPECT_FALSE(fs::exists(ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/NONE"));
}

TEST_F(TavikPrinterSetupTest, DeletingAPrinterDeletesItsUserKeyAndOnAskTheSecondRootsKey)
{
    for (const bool secondRoot : {false, true}) {
        SCOPED_TRACE(secondRoot);
        RegistryKey(8, CXString("Deleted Printer\\Sub"), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        RegistryKey(8, CXString("Other Printer"), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        RegistryKey(5, CXString("Deleted Printer"), KEY_ALL_ACCESS, true).SetLongValue(CXString("A"), 1);
        TavikPrinterSetup::DeletePrinterKeys(CXString("Deleted Printer"), secondRoot);
        EXPECT_FALSE(RegistryKey(8, CXString("Deleted Printer"), KEY_READ).IsOpen());
        EXPECT_TRUE(RegistryKey(8, CXString("Other Printer"), KEY_READ).IsOpen());
        EXPECT_EQ(RegistryKey(5, CXString("Deleted Printer"), KEY_READ).IsOpen(), !secondRoot);
    }
}

}  // namespace tavikprintersetup_test
