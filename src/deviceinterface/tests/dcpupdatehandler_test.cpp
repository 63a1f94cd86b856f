// The compatibility-pack updater against a real HTTPS server on loopback
// (its certificate made by the fixture and trusted through netkit's CA-file
// setting) and against a repository folder, with cabinets made by gcab:
// a pack found through the manifest is downloaded, checked, unpacked and
// recorded; what is hostile or broken is refused with a trace line and
// leaves nothing installed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceinterface/dcpupdatehandler.h"
#include "httppeer.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"
#include "win/wincrypt.h"

extern char** environ;

namespace dcpupdatehandler_test {

namespace fs = std::filesystem;
using tavik::peers::HttpPeer;

// The path the handler asks for; the server setting supplies only scheme and host. Serve puts the
// manifest here, so if the handler's path changes, the download tests find no manifest until this
// follows.
const char* const kManifestPath = "/pub/drivers/KESTRELKIT/dcp/win7/en/4.3_manifest.xml";
// Contains the identifiers that the manifests use for a match, such as 57319.2.17 and 57319.2, but
// not 1.3.6.1.4.1.57319.2.99.
const char* const kDeviceId = "1.3.6.1.4.1.57319.2.17.4";

// Binary, so cabinets come back byte for byte. A file that cannot be opened gives an empty text,
// so a missing file shows as a failed comparison and not as an exception.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes missing parent folders first, since an ofstream creates only the file. The stream is a
// temporary and closes at the end of its statement, so the content is complete for the next
// reader.
void WriteWholeFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives a cabinet's digest in the form that the manifest's sha256 attribute carries. The
// expectations report a failed call but let the function go on to release the handles and return a
// value.
std::string Sha256Hex(const std::string& bytes)
{
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    BYTE digest[32] = {};
    DWORD length = sizeof digest;
    EXPECT_TRUE(CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
    EXPECT_TRUE(CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash));
    EXPECT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0));
    EXPECT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0));
    CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);
    return ByteBuffer(digest, sizeof digest).ConvertByteBufferToHexBinaryString().ToUtf8();
}

// Runs gcab in the folder; no shell is involved.
void RunGcab(const std::string& folder, const std::vector<std::string>& arguments)
{
    // posix_spawnp takes pointers to writable text. The arguments are therefore copied, and the
    // vector must not change once argv points into its strings.
    std::vector<std::string> all{"gcab"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Changes folder in the child only: the names in the arguments are relative to it, and the
    // test process keeps its own working folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "gcab", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Assertions return from the function they stand in, which is why this one returns void.
    // posix_spawnp gives back the error number itself, so 0 means started.
    ASSERT_EQ(started, 0) << "gcab is not installed (scripts/bootstrap installs it)";
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "gcab failed";
}

// A cabinet of the entries (name, content). gcab cleans the names it is
// given, so a name that leaves its folder is written under a placeholder
// of the same length and patched into the cabinet afterwards.
std::string MakeCabinet(const std::string& workFolder, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const std::string source = workFolder + "/cabsource";
    fs::remove_all(source);
    fs::create_directories(source);
    // gcab gets the names relative to the source folder and compresses only the data; the names
    // stay readable in the cabinet, which the patching below relies on.
    std::vector<std::string> arguments{"-c", "-z", workFolder + "/made.cab"};
    std::vector<std::pair<std::string, std::string>> patches;
    int placeholder = 0;
    for (const auto& [name, content] : entries) {
        const bool hostile = name[0] == '/' || name[0] == '\\' || name.find("..") != std::string::npos;
        std::string stored = name;
        if (hostile) {
            stored = std::string(name.size() - 1, 'Q') + static_cast<char>('a' + placeholder++);
            std::string inCabinet = name;
            for (char& c : inCabinet) {
                c = c == '/' ? '\\' : c;
            }
            patches.emplace_back(stored, inCabinet);
        }
        WriteWholeFile(source + "/" + stored, content);
        arguments.push_back(stored);
    }
    RunGcab(source, arguments);
    std::string bytes = ReadWholeFile(workFolder + "/made.cab");
    for (const auto& [stored, wanted] : patches) {
        // A name in a cabinet ends in a null byte; searching with it makes the match end where the
        // name ends.
        const std::size_t at = bytes.find(stored + '\0');
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) {
            // Replaces the name but not its null byte. The checksums of a cabinet cover its data
            // blocks, not the names, so they still hold.
            bytes.replace(at, wanted.size(), wanted);
        }
    }
    return bytes;
}

// The smallest pack the tests install: the version file in the product's folder and one model file
// below it. The version ends in a newline, which the recorded version must not have.
std::vector<std::pair<std::string, std::string>> PackEntries(const std::string& productId, const std::string& version)
{
    return {{productId + "/DCPVersion.txt", version + "\n"},
            {productId + "/models/model.xml", "<model id=\"" + productId + "\"/>"}};
}

std::string Manifest(const std::string& products)
{
    return "<?xml version=\"1.0\"?><DCPManifest>" + products + "</DCPManifest>";
}

// Blanks stand around the identifier and the address, and the handler has to match and load in
// spite of them. An empty digest leaves out the sha256 attribute and an empty address the FileURL
// element, which makes a product that can match but offers nothing to load.
std::string ManifestProduct(const std::string& productId, const std::string& systemObjectId,
                            const std::string& version, const std::string& url, const std::string& digest = "")
{
    std::string content = "<Content version=\"" + version + "\"";
    if (!digest.empty()) {
        content += " sha256=\"" + digest + "\"";
    }
    content += ">";
    if (!url.empty()) {
        content += "<FileURL> " + url + " </FileURL>";
    }
    return "<Product productId=\"" + productId + "\"><SystemObjectId> " + systemObjectId + " </SystemObjectId>" +
           content + "</Content></Product>";
}

// The version map stored in the printer's data, or nothing.
std::map<std::string, std::string> StoredVersionMap(const Printer& printer)
{
    std::map<std::string, std::string> map;
    ByteBuffer stored;
    ByteBuffer raw;
    // A missing value, one that does not uncompress and one shorter than the 8 bytes of tag and
    // count all give an empty map.
    if (!printer.GetPrinterDataBytes(DCPUpdateHandler::kVersionDataValue, stored) ||
        !CabCompressedBuffer::UncompressBuffer(stored, raw) || raw.GetSize() < 8) {
        return map;
    }
    // Byte 0 is the tag 100 and bytes 4 to 7 are the count, lowest byte first: 02 00 00 00 means
    // two entries.
    EXPECT_EQ(raw[0], 100);
    const std::uint32_t count = raw[4] | (raw[5] << 8) | (raw[6] << 16) | (raw[7] << 24);
    std::size_t cursor = 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        ByteBuffer key;
        ByteBuffer version;
        key.initializeFromByteStream(raw, cursor);
        version.initializeFromByteStream(raw, cursor);
        map[key.getAsStringValue().ToUtf8()] = version.getAsStringValue().ToUtf8();
    }
    return map;
}

class DCPUpdateTest : public tavik::test::StateRootTest {
protected:
    DCPUpdateTest()
    {
        OpenPrinterW(u"Office", &m_printerHandle, nullptr);
        m_product.SetAssociatedPrinterHandle(m_printerHandle);
        m_product.SetPrinterProductUniqueId("ABCD");
        m_product.SetInfo("DCPVERSION", "1.3.0.0");
        m_product.SetValidated(true);
        // The sink holds a pointer to this object, so the destructor has to take it away before
        // m_trace is destroyed.
        TavikTrace::SetSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    ~DCPUpdateTest() override
    {
        TavikTrace::SetSink(nullptr);
        ClosePrinter(m_printerHandle);
    }

    static void SetPackSetting(const char* name, const CXString& text)
    {
        RegistryKey(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_ALL_ACCESS, true)
            .SetStringValue(name, text);
    }
    static void SetPackSetting(const char* name, std::int32_t number)
    {
        RegistryKey(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_ALL_ACCESS, true)
            .SetLongValue(name, number);
    }
    static void TrustCertificate(const std::string& path)
    {
        RegistryKey(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true).SetStringValue("HttpsCaFile",
                                                                                        CXString::FromUtf8(path));
    }

    // A peer (HTTPS, its certificate trusted, unless tls is false) that
    // the download server setting names; it serves nothing until Serve.
    std::unique_ptr<HttpPeer> StartPeer(bool tls = true)
    {
        // Starts without routes because the manifest holds addresses with the peer's host, which
        // is known only once the peer exists. The server setting gets scheme and host; the handler
        // adds the path.
        auto peer = std::make_unique<HttpPeer>(std::vector<HttpPeer::Route>{}, tls);
        if (tls) {
            TrustCertificate(peer->CertificatePath());
        }
        SetPackSetting(DCPUpdateHandler::kDownloadServerValue,
                       CXString::FromUtf8((tls ? "https://" : "http://") + peer->Host()));
        return peer;
    }

    // The manifest and the packs (path, bytes).
    static void Serve(HttpPeer& peer, const std::string& manifest,
                      const std::vector<std::pair<std::string, std::string>>& packs, int packDelayMilliseconds = 0)
    {
        // The routes replace all earlier ones, so each call states everything the peer answers.
        // The delay is put on the packs only: the manifest comes at once, and a time-out or stop
        // falls into the pack's transfer.
        std::vector<HttpPeer::Route> routes;
        HttpPeer::Route manifestRoute(kManifestPath);
        manifestRoute.body = manifest;
        routes.push_back(manifestRoute);
        for (const auto& [path, bytes] : packs) {
            HttpPeer::Route pack(path);
            pack.body = bytes;
            pack.delayMilliseconds = packDelayMilliseconds;
            routes.push_back(pack);
        }
        peer.ReplaceRoutes(routes);
    }

    // The flag picks only the scheme of the address, not what the server speaks: an http address
    // on an HTTPS peer makes the plain-HTTP pack case.
    std::string PackUrl(const HttpPeer& peer, const std::string& path, bool tls = true) const
    {
        return (tls ? "https://" : "http://") + peer.Host() + path;
    }

    std::string PublicFolder() const { return ProductData::GetPublicDCPFolderPath(true).ToUtf8(); }

    bool TraceHas(const std::string& text) const
    {
        for (const std::string& line : m_trace) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string Trace() const
    {
        std::string all;
        for (const std::string& line : m_trace) {
            all += line + "\n";
        }
        return all;
    }

    // Nothing of a pack is in the public folder, the printer's data or the
    // temporary folder.
    void ExpectNothingInstalled(const Printer& printer) const
    {
        // With an error_code a missing folder raises nothing: exists gives false and the iterator
        // is at its end at once, so a public folder that was never made passes too.
        std::error_code error;
        EXPECT_FALSE(fs::exists(PublicFolder() + "/ABCD", error));
        EXPECT_FALSE(fs::exists(PublicFolder() + "/escaped.txt", error));
        for (const auto& entry : fs::directory_iterator(PublicFolder(), error)) {
            ADD_FAILURE() << "left in the public folder: " << entry.path();
        }
        EXPECT_EQ(StoredVersionMap(printer).count("ABCD"), 0u);
        // Anything in the temporary folder counts as a failure, whatever its name, so a test that
        // calls this must keep its own files elsewhere.
        for (const auto& entry : fs::directory_iterator(OperatingSystem::GetTempPathW().ToUtf8(), error)) {
            ADD_FAILURE() << "left in the temporary folder: " << entry.path();
        }
        EXPECT_FALSE(fs::exists(fs::path(m_root).parent_path() / "escaped.txt", error));
    }

    tavik::test::TemporaryFolder m_work{"tavik-dcp"};
    HANDLE m_printerHandle = nullptr;
    ProductData m_product;
    std::vector<std::string> m_trace;
};

TEST(DCPVersions, FieldsCompareAsNumbersFromTheLeft)
{
    struct Case {
        const char* installed;
        const char* candidate;
        bool newer;
    };
    const Case cases[] = {
        {"1.9.0.0", "1.10.0.0", true},  {"1.5.0.0", "2.0.0.0", true},   {"2.0.0.0", "1.5.0.0", false},
        {"1.2.3.4", "1.2.3.4", false},  {"1.2.3.4", "1.2.3.5", true},   {"1.2.3.5", "1.2.3.4", false},
        {"", "1.0.0.0", false},         {"1.0.0.0", "", false},         {"1.2", "1.2.0.1", true},
        {"1.2.0.1", "1.2", false},      {"1.0.0.0", "1.x.0.0", false},  {"1.0.0.0", "1.0.0.0.1", false},
        {"1.0.0.0", "1..0.0", false},   {"1.0.0.0", " 2.0.0.0", false}, {"9.0.0.0", "10.0.0.0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DCPUpdateHandler::IsVersionNewer(c.installed, c.candidate), c.newer)
            << c.installed << " -> " << c.candidate;
    }
}

TEST(DCPVersions, PackFileNamesSplitAtUnderscores)
{
    struct Case {
        const char* name;
        const char* productId;
        const char* platform;
        const char* version;
    };
    // The extension is cut from the third field only, in capitals or small letters. With two
    // fields it stays on the platform (4.3.cab), with one on the product (ABCD.cab).
    const Case cases[] = {
        {"ABCD_4.3_1.2.0.0.cab", "ABCD", "4.3", "1.2.0.0"},
        {"ABCD_4.3_1.2.0.0.CAB", "ABCD", "4.3", "1.2.0.0"},
        {"ABCD_4.3.cab", "ABCD", "4.3.cab", ""},
        {"ABCD.cab", "ABCD.cab", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DCPUpdateHandler::GetProdIdFromFileName(c.name), CXString(c.productId)) << c.name;
        EXPECT_EQ(DCPUpdateHandler::GetPlatformFromFileName(c.name), CXString(c.platform)) << c.name;
        EXPECT_EQ(DCPUpdateHandler::GetDCPVersionFromFileName(c.name), CXString(c.version)) << c.name;
    }
}

TEST_F(DCPUpdateTest, AManifestPackIsDownloadedCheckedUnpackedAndRecordedOnce)
{
    const std::string cabinet = MakeCabinet(m_work.Path(), PackEntries("ABCD", "1.3.0.0"));
    const std::string packPath = "/packs/ABCD_4.3_1.3.0.0.cab";
    auto peer = StartPeer();
    // Only the product whose object identifier the device's contains is taken.
    Serve(*peer,
          Manifest(ManifestProduct("EFGH", "1.3.6.1.4.1.57319.2.99", "9.0.0.0", PackUrl(*peer, "/packs/x.cab")) +
                   ManifestProduct("ABCD", "57319.2.17", "1.3.0.0", PackUrl(*peer, packPath), Sha256Hex(cabinet))),
          {{packPath, cabinet}});
    const Printer printer(m_printerHandle);

    DCPUpdateHandler handler(kDeviceId, m_product, nullptr);
    EXPECT_FALSE(handler.IsRepositoryAvailable());
    EXPECT_EQ(handler.GetManifestURL(), CXString::FromUtf8("https://" + peer->Host() + kManifestPath));
    ASSERT_TRUE(handler.CheckForAndInstallDCPUpdates(false, nullptr)) << Trace();

    EXPECT_EQ(ReadWholeFile(PublicFolder() + "/ABCD/DCPVersion.txt"), "1.3.0.0\n");
    EXPECT_EQ(ReadWholeFile(PublicFolder() + "/ABCD/models/model.xml"), "<model id=\"ABCD\"/>");
    EXPECT_EQ(m_product.GetDCPContentVersion("ABCD"), CXString("1.3.0.0"));
    EXPECT_EQ(StoredVersionMap(printer), (std::map<std::string, std::string>{{"ABCD", "1.3.0.0"}}));
    // 3 marks an install without a window; the test with a window expects 1.
    EXPECT_EQ(printer.GetPrinterDataDword(DCPUpdateHandler::kUpdatesPresentValue), 3u);
    EXPECT_FALSE(fs::exists(OperatingSystem::GetTempPathW().ToUtf8() + "/ABCD_4.3_1.3.0.0.cab"));
    // Readable by every user, writable by its owner only.
    struct stat info {};
    ASSERT_EQ(::stat(PublicFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    const RegistryKey mappings(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack\\ProductMappings"),
                               KEY_READ);
    EXPECT_EQ(mappings.GetStringValue("ABCD", CXString()), CXString::FromUtf8(PublicFolder() + "/ABCD"));
    // The manifest names EFGH first and with the higher version 9.0.0.0. That /packs/x.cab is not
    // requested shows that the device's identifier decides, not place or version.
    EXPECT_EQ(peer->Requests(), (std::vector<std::string>{kManifestPath, packPath}));

    // An unforced check of the same user, printer and device is not made again.
    DCPUpdateHandler again(kDeviceId, m_product, nullptr);
    // This is a new object, so the memory of the earlier check must be kept outside the handler.
    EXPECT_FALSE(again.CheckForAndInstallDCPUpdates(false, nullptr));
    EXPECT_EQ(peer->Requests().size(), 2u);
    // A forced one reads the manifest and finds nothing new.
    EXPECT_FALSE(again.CheckForAndInstallDCPUpdates(true, nullptr));
    EXPECT_FALSE(again.HasDCPsToInstall());
    EXPECT_EQ(peer->Requests(), (std::vector<std::string>{kManifestPath, packPath, kManifestPath}));
}

TEST_F(DCPUpdateTest, WhatIsHostileOrBrokenIsRefusedWithATraceAndNothingIsInstalled)
{
    // The defaults describe a pack that would install; each case spoils one thing and names the
    // trace text that gives the reason for its refusal.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* trace;
        bool tlsServer = true;
        bool trusted = true;
        bool plainPackUrl = false;
        bool wrongDigest = false;
        std::int32_t maxPackBytes = 0;
        int packDelayMilliseconds = 0;
    };
    // The bytes must compress badly, or the cabinet could shrink below the 512-byte limit. i *
    // 7919 alone repeats every 256 bytes; adding i / 13 breaks the repetition.
    std::string noise;
    for (int i = 0; i < 4096; ++i) {
        noise.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
    }
    const auto pack = PackEntries("ABCD", "1.3.0.0");
    // Adds one entry to a valid pack, so the test also shows that the good entries in front of a
    // bad one are not installed.
    auto withEntry = [&](const std::string& name) {
        auto entries = pack;
        entries.emplace_back(name, "escaped");
        return entries;
    };
    std::vector<Case> cases;
    cases.push_back({"tampered pack", pack, "SHA-256 digest"});
    cases.back().wrongDigest = true;
    cases.push_back({"absolute name", withEntry("\\escaped.txt"), "leaves its folder"});
    cases.push_back({"dot-dot name", withEntry("ABCD\\..\\..\\escaped.txt"), "leaves its folder"});
    cases.push_back({"oversized pack", withEntry("ABCD/noise.bin"), "larger than 512 bytes"});
    cases.back().entries.back().second = noise;
    cases.back().maxPackBytes = 512;
    cases.push_back({"stalling server", pack, "Timeout"});
    cases.back().packDelayMilliseconds = 4000;
    cases.push_back({"plain-HTTP manifest", pack, "only HTTPS"});
    cases.back().tlsServer = false;
    cases.push_back({"plain-HTTP pack", pack, "only HTTPS"});
    cases.back().plainPackUrl = true;
    cases.push_back({"untrusted certificate", pack, "certificate"});
    cases.back().trusted = false;

    const std::string packPath = "/packs/ABCD_4.3_1.3.0.0.cab";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before the peer is started, since StartPeer and the lines after it write the
        // settings this case needs. Limits and records of one case could otherwise reach the next,
        // and old trace lines could satisfy the checks.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        m_trace.clear();
        auto peer = StartPeer(c.tlsServer);
        if (!c.trusted) {
            // StartPeer has just named the peer's certificate, so overwriting the setting has to
            // come after it.
            TrustCertificate("");
        }
        // Only the stalling case needs a short time-out; the others get one
        // that a busy machine's TLS handshakes stay well within.
        SetPackSetting(DCPUpdateHandler::kDownloadTimeoutValue, c.packDelayMilliseconds != 0 ? 1 : 60);
        if (c.maxPackBytes != 0) {
            SetPackSetting(DCPUpdateHandler::kMaxPackBytesValue, c.maxPackBytes);
        }
        const std::string cabinet = MakeCabinet(m_work.Path(), c.entries);
        // In the tampered case the pack stays whole and the manifest carries a digest of other
        // bytes, which is the same mismatch to the handler.
        const std::string digest = Sha256Hex(c.wrongDigest ? cabinet + "tampered" : cabinet);
        Serve(*peer,
              Manifest(ManifestProduct("ABCD", "57319.2.17", "1.3.0.0",
                                       PackUrl(*peer, packPath, c.tlsServer && !c.plainPackUrl), digest)),
              {{packPath, cabinet}}, c.packDelayMilliseconds);
        const Printer printer(m_printerHandle);

        DCPUpdateHandler handler(kDeviceId, m_product, nullptr);
        // Forced, because the cases share user, printer and device, and an unforced check is not
        // repeated for these.
        EXPECT_FALSE(handler.CheckForAndInstallDCPUpdates(true, nullptr));
        // An empty folder alone would prove little, as other failures leave one too; the trace
        // shows that the expected rule refused the pack.
        EXPECT_TRUE(TraceHas("was refused")) << Trace();
        EXPECT_TRUE(TraceHas(c.trace)) << Trace();
        ExpectNothingInstalled(printer);
    }
}

TEST_F(DCPUpdateTest, PlainHttpServesPacksOnlyWhereTheAdministratorAllowsIt)
{
    auto peer = StartPeer(false);
    SetPackSetting(DCPUpdateHandler::kAllowPlainHttpValue, 1);
    const std::string cabinet = MakeCabinet(m_work.Path(), PackEntries("ABCD", "1.3.0.0"));
    const std::string packPath = "/packs/ABCD_4.3_1.3.0.0.cab";
    Serve(*peer, Manifest(ManifestProduct("ABCD", "57319.2.17", "1.3.0.0", PackUrl(*peer, packPath, false))),
          {{packPath, cabinet}});

    DCPUpdateHandler handler(kDeviceId, m_product, nullptr);
    EXPECT_TRUE(handler.CheckForAndInstallDCPUpdates(true, nullptr)) << Trace();
    EXPECT_EQ(m_product.GetDCPContentVersion("ABCD"), CXString("1.3.0.0"));
}

TEST_F(DCPUpdateTest, TheManifestListsTheMatchingProductOrEveryNewOne)
{
    // ABCD 1.2.0.0 is installed and recorded.
    WriteWholeFile(PublicFolder() + "/ABCD/DCPVersion.txt", "1.2.0.0\n");
    const Printer printer(m_printerHandle);
    ASSERT_TRUE(DCPUpdateHandler::UpdateVersionMapping(printer, m_product, nullptr));
    auto peer = StartPeer();
    const std::string base = "https://" + peer->Host() + "/packs/";

    struct Case {
        const char* what;
        const char* deviceId;
        std::string products;
        std::vector<std::string> packages;
    };
    // 57319.2 is also part of the device's identifier, so EFGH would match in the second and third
    // case; the empty lists show that the first matching product ends the search. In the second,
    // abcd in small letters still meets the installed ABCD, since an unknown product would be new.
    const std::vector<Case> cases = {
        {"the matching product with a newer pack", kDeviceId,
         ManifestProduct("WXYZ", "", "1.0.0.0", base + "WXYZ.cab") +
             ManifestProduct("ABCD", "57319.2.17", "1.10.0.0", base + "ABCD.cab"),
         {base + "ABCD.cab"}},
        {"the matching product is not new: nothing", kDeviceId,
         ManifestProduct("abcd", "57319.2.17", "1.2.0.0", base + "ABCD.cab") +
             ManifestProduct("EFGH", "57319.2", "1.0.0.0", base + "EFGH.cab"),
         {}},
        {"a matching product without an address ends the search", kDeviceId,
         ManifestProduct("ABCD", "57319.2.17", "2.0.0.0", "") +
             ManifestProduct("EFGH", "57319.2", "1.0.0.0", base + "EFGH.cab"),
         {}},
        {"without a device: every new pack in document order", "",
         ManifestProduct("EFGH", "1.1", "1.0.0.0", base + "EFGH.cab") +
             ManifestProduct("ABCD", "1.2", "1.2.0.0", base + "ABCD.cab") +
             ManifestProduct("IJKL", "1.3", "1.0.0.0", base + "IJKL.cab"),
         {" " + base + "EFGH.cab ", " " + base + "IJKL.cab "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No packs are served: the manifest is only read and listed here, and DownloadDCPManifest
        // has to come before ParseDCPManifest.
        Serve(*peer, Manifest(c.products), {});
        DCPUpdateHandler handler(c.deviceId, m_product, nullptr);
        ASSERT_TRUE(handler.DownloadDCPManifest());
        bool refreshed = false;
        EXPECT_EQ(handler.ParseDCPManifest(refreshed, c.deviceId), !c.packages.empty());
        std::vector<std::string> listed;
        for (const CXString& package : handler.GetPackages()) {
            listed.push_back(package.ToUtf8());
        }
        // For a device the address comes without the manifest's blanks; without a device it keeps
        // them, as the expected texts show.
        EXPECT_EQ(listed, c.packages);
    }
}

TEST_F(DCPUpdateTest, ARepositoryGivesTheNewestMappedPackForThePlatform)
{
    const std::string repository = m_work.Path() + "/repository";
    WriteWholeFile(repository + "/" + DCPUpdateHandler::kProductMappingFile,
                   "<Products><Product productId=\"EFGH\"><SystemObjectId>57319.9</SystemObjectId></Product>"
                   "<Product productId=\"ABCD\"><SystemObjectId>57319.2.17</SystemObjectId></Product></Products>");
    const std::string older = MakeCabinet(m_work.Path(), PackEntries("ABCD", "1.2.0.0"));
    WriteWholeFile(repository + "/ABCD_4.3_1.2.0.0.cab", older);
    WriteWholeFile(repository + "/ABCD_4.2_9.0.0.0.cab", older);
    WriteWholeFile(repository + "/nested/ABCD_4.3_1.3.0.0.CAB",
                   MakeCabinet(m_work.Path(), PackEntries("ABCD", "1.3.0.0")));
    // An older pack is installed; the new one replaces its folder whole.
    WriteWholeFile(PublicFolder() + "/ABCD/DCPVersion.txt", "1.1.0.0\n");
    // Not part of the new pack: it would survive if the files were merely copied over the old
    // folder.
    WriteWholeFile(PublicFolder() + "/ABCD/stale.xml", "<stale/>");

    DCPUpdateHandler handler(kDeviceId, m_product, Utf8ToUtf16(repository).c_str());
    ASSERT_TRUE(handler.IsRepositoryAvailable());
    EXPECT_TRUE(handler.CheckForAndInstallDCPUpdates(true, nullptr)) << Trace();
    EXPECT_EQ(handler.GetPackages(), std::vector<CXString>{"ABCD_4.3_1.3.0.0.CAB"});
    EXPECT_EQ(m_product.GetDCPContentVersion("ABCD"), CXString("1.3.0.0"));
    EXPECT_FALSE(fs::exists(PublicFolder() + "/ABCD/stale.xml"));
    EXPECT_EQ(std::distance(fs::directory_iterator(PublicFolder()), fs::directory_iterator()), 1);
    // Repository cabinets stay where they are.
    EXPECT_TRUE(fs::exists(repository + "/nested/ABCD_4.3_1.3.0.0.CAB"));

    // Installed and recorded now: a cabinet that is not new, but differs
    // from what the product data describe, refreshes the mappings only.
    m_product.SetInfo("DCPVERSION", "1.1.0.0");
    DCPUpdateHandler again(kDeviceId, m_product, Utf8ToUtf16(repository).c_str());
    EXPECT_TRUE(again.CheckForAndInstallDCPUpdates(true, nullptr));
    EXPECT_FALSE(again.HasDCPsToInstall());
}

TEST_F(DCPUpdateTest, TheRepositorySettingNamesTheFolderUnlessItSaysNone)
{
    // The null folder argument leaves the choice to the setting. NO_DATA is a word of its own and
    // not taken as a path.
    EXPECT_FALSE(DCPUpdateHandler(kDeviceId, m_product, nullptr).IsRepositoryAvailable());
    SetPackSetting(DCPUpdateHandler::kRepositoryPathValue, "NO_DATA");
    EXPECT_FALSE(DCPUpdateHandler(kDeviceId, m_product, nullptr).IsRepositoryAvailable());
    SetPackSetting(DCPUpdateHandler::kRepositoryPathValue, CXString::FromUtf8(m_work.Path()));
    EXPECT_TRUE(DCPUpdateHandler(kDeviceId, m_product, nullptr).IsRepositoryAvailable());
}

TEST_F(DCPUpdateTest, TheVersionMapMergesInstalledPacksIntoWhatWasRecorded)
{
    const Printer printer(m_printerHandle);
    WriteWholeFile(PublicFolder() + "/ABCD/DCPVersion.txt", "1.2.0.0\n");
    ASSERT_TRUE(DCPUpdateHandler::UpdateVersionMapping(printer, m_product, nullptr));
    EXPECT_EQ(StoredVersionMap(printer), (std::map<std::string, std::string>{{"ABCD", "1.2.0.0"}}));

    // ABCD's folder is gone but its entry stays, as the map is added to and not rebuilt. EFGH's
    // version file has no newline, which must make no difference.
    fs::remove_all(PublicFolder() + "/ABCD");
    WriteWholeFile(PublicFolder() + "/EFGH/DCPVersion.txt", "3.0.0.0");
    ASSERT_TRUE(DCPUpdateHandler::UpdateVersionMapping(printer, m_product, nullptr));
    EXPECT_EQ(StoredVersionMap(printer),
              (std::map<std::string, std::string>{{"ABCD", "1.2.0.0"}, {"EFGH", "3.0.0.0"}}));

    // A value of another tag gives way to a fresh map.
    ByteBuffer foreign;
    // The first byte, 0x65, is 101 instead of the tag 100; the other seven bytes make it a
    // well-formed empty map. ABCD, whose folder no longer exists, is lost with the replaced value,
    // and only EFGH comes back.
    ASSERT_TRUE(CabCompressedBuffer::CompressBuffer(ByteBuffer("\x65\0\0\0\0\0\0\0", 8), foreign, -1));
    ASSERT_TRUE(printer.SetPrinterDataBytes(DCPUpdateHandler::kVersionDataValue, foreign));
    ASSERT_TRUE(DCPUpdateHandler::UpdateVersionMapping(printer, m_product, nullptr));
    EXPECT_EQ(StoredVersionMap(printer), (std::map<std::string, std::string>{{"EFGH", "3.0.0.0"}}));

    ManualResetEvent cancelled;
    cancelled.Set();
    EXPECT_FALSE(DCPUpdateHandler::UpdateVersionMapping(printer, m_product, &cancelled));
}

TEST_F(DCPUpdateTest, ACheckOffTheCallersThreadEndsAtOnceWhenStopped)
{
    // The time-out of 120 and the pack's delay of 20000 ms keep both a time-out and an early
    // arrival out of the picture: only the stop can end the transfer soon.
    SetPackSetting(DCPUpdateHandler::kDownloadTimeoutValue, 120);
    auto peer = StartPeer();
    const std::string cabinet = MakeCabinet(m_work.Path(), PackEntries("ABCD", "1.3.0.0"));
    const std::string packPath = "/packs/ABCD_4.3_1.3.0.0.cab";
    Serve(*peer, Manifest(ManifestProduct("ABCD", "57319.2.17", "1.3.0.0", PackUrl(*peer, packPath))),
          {{packPath, cabinet}}, 20000);
    const Printer printer(m_printerHandle);

    DCPUpdateHandler handler(kDeviceId, m_product, nullptr);
    ASSERT_TRUE(handler.StartCheckForAndInstallDCPUpdates(true));
    EXPECT_FALSE(handler.StartCheckForAndInstallDCPUpdates(true));
    // Stopped while the pack is on its way: had the stop not ended the
    // transfer, the pack would arrive and be installed.
    for (int i = 0; i < 1000 && peer->Requests().size() < 2; ++i) {
        ::usleep(10000);
    }
    // Two requests mean that the manifest was read and the pack asked for. The loop above gives up
    // after 1000 steps of 10 ms, about 10 s, if that never happens.
    handler.StopCheck();
    // The wait comes before the look at the folders, since only then has the check ended. The
    // second wait finds no check in progress and returns false as well.
    EXPECT_FALSE(handler.WaitForCheckForAndInstallDCPUpdates());
    ExpectNothingInstalled(printer);
    EXPECT_FALSE(handler.WaitForCheckForAndInstallDCPUpdates());
}

TEST_F(DCPUpdateTest, TheContentIsCurrentWhenTheProductsVersionIsInstalled)
{
    DCPUpdateHandler handler(kDeviceId, m_product, nullptr);
    EXPECT_FALSE(handler.IsDCPContentCurrent());
    WriteWholeFile(PublicFolder() + "/ABCD/DCPVersion.txt", "1.3.0.0\n");
    EXPECT_TRUE(handler.IsDCPContentCurrent());
    m_product.SetInfo("DCPVERSION", "1.4.0.0");
    EXPECT_FALSE(handler.IsDCPContentCurrent());
    m_product.SetInfo("DCPVERSION", "1.3.0.0");
    m_product.SetValidated(false);
    EXPECT_FALSE(handler.IsDCPContentCurrent());
    // An unforced check of current content makes no request.
    m_product.SetValidated(true);
    // The peer serves nothing but records requests, so an empty list proves that the check stopped
    // before the network.
    auto peer = StartPeer();
    EXPECT_FALSE(handler.CheckForAndInstallDCPUpdates(false, nullptr));
    EXPECT_TRUE(peer->Requests().empty());
}

TEST_F(DCPUpdateTest, WithAWindowAFailureIsShownAndAnInstallLeavesMarkOne)
{
    HeadlessUser::Reset();
    // Just a non-null value; it makes the check report its failure in a message box.
    const HWND window = reinterpret_cast<HWND>(0x51);
    auto peer = StartPeer();
    const std::string cabinet = MakeCabinet(m_work.Path(), PackEntries("ABCD", "1.3.0.0"));
    const std::string packPath = "/packs/ABCD_4.3_1.3.0.0.cab";
    Serve(*peer, Manifest(ManifestProduct("ABCD", "57319.2.17", "1.3.0.0", PackUrl(*peer, packPath, false))),
          {{packPath, cabinet}});
    const Printer printer(m_printerHandle);

    DCPUpdateHandler handler(kDeviceId, m_product, nullptr);
    EXPECT_FALSE(handler.CheckForAndInstallDCPUpdates(true, window));
    const std::vector<MessageBoxShown> boxes = PromptService::TakeMessageBoxes();
    // Guards boxes[0] below. Taking the boxes also removes them, so the later check for none sees
    // only the second run.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CXString(boxes[0].text), TextResourceLoader::LoadStringW(4355));
    EXPECT_EQ(CXString(boxes[0].caption), TextResourceLoader::LoadStringW(1177));
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);

    Serve(*peer, Manifest(ManifestProduct("ABCD", "57319.2.17", "1.3.0.0", PackUrl(*peer, packPath))),
          {{packPath, cabinet}});
    EXPECT_TRUE(handler.CheckForAndInstallDCPUpdates(true, window)) << Trace();
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    EXPECT_EQ(printer.GetPrinterDataDword(DCPUpdateHandler::kUpdatesPresentValue), 1u);
    // The headless user is reached through static functions, so its state can outlast a test; it
    // is reset at both ends.
    HeadlessUser::Reset();
}

TEST_F(DCPUpdateTest, TheLowPermissionFolderIsWritableByItsOwnerOnly)
{
    DCPUpdateHandler handler("", m_product, nullptr);
    EXPECT_TRUE(handler.CreateLowPermissionsDCPFolder());
    struct stat info {};
    ASSERT_EQ(::stat(PublicFolder().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask leaves out the file-type bits; 0755 is full access for the owner, reading and
    // entering for everyone else.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_TRUE(handler.CreateLowPermissionsDCPFolder());
}

}  // namespace dcpupdatehandler_test
