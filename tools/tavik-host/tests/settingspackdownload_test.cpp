// The settings API's compatibility-pack update without a folder, through
// tavik-host settings on the quilln-finisher product: the packs come from
// the download server the compatibility-pack settings name, a real HTTPS
// server on loopback whose certificate only netkit's CA-file setting
// trusts (verification stays on: untrusted, nothing is fetched). The manifest's SHA-256 decides: a pack
// whose digest differs is refused and nothing is installed; the right one
// installs, and its model answers in a later process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "deviceinterface/dcpupdatehandler.h"
#include "httppeer.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace settingspackdownload_test {

namespace fs = std::filesystem;
using tavik::peers::HttpPeer;

constexpr const char* kManifestPath = "/pub/drivers/KESTRELKIT/dcp/win7/en/4.3_manifest.xml";
constexpr const char* kPackPath = "/packs/QLN77_4.3_1.0.0.0.cab";
constexpr const char* kNewerDevice = "1.3.6.1.4.1.57319.3.77";

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SettingsPackDownload : public tavik::test::StateRootTest {
protected:
    SettingsPackDownload()
    {
        if (!tavik::test::RequireTool("gcab") || !tavik::test::RequireTool("sha256sum")) {
            return;
        }
        // The pack of a newer model of the quilln family.
        const std::string source = m_root + "/pack";
        fs::create_directories(source + "/QLN77");
        std::ofstream(source + "/QLN77/DCPVersion.txt") << "1.0.0.0\n";
        std::ofstream(source + "/QLN77/ProductCatalog.xml")
            << "<ProductCatalog model=\"Quilln 7700\" family=\"tkdv-quilln\" color=\"1\" pdls=\"0x80241\">"
            << "<SystemObjectId>" << kNewerDevice << "</SystemObjectId></ProductCatalog>";
        const std::string cabinet = m_root + "/QLN77_4.3_1.0.0.0.cab";
        const tavik::test::ToolResult made = tavik::test::RunTool(
            "cd '" + source + "' && gcab -c '" + cabinet + "' QLN77/DCPVersion.txt QLN77/ProductCatalog.xml");
        EXPECT_EQ(made.exitCode, 0) << made.output;
        m_cabinet = FileText(cabinet);
        const tavik::test::ToolResult digest = tavik::test::RunTool("sha256sum '" + cabinet + "'");
        EXPECT_EQ(digest.exitCode, 0) << digest.output;
        m_digest = digest.output.substr(0, 64);

        // No repository: the manifest of the download server.
        RegistryKey packs(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_ALL_ACCESS, true);
        packs.SetStringValue(DCPUpdateHandler::kDownloadServerValue, CXString::FromUtf8("https://" + m_peer.Host()));
    }

    // The server's certificate, trusted only through the CA-file setting.
    void TrustServer()
    {
        RegistryKey(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true)
            .SetStringValue("HttpsCaFile", CXString::FromUtf8(m_peer.CertificatePath()));
    }

    // The manifest naming the pack with that digest, and the pack.
    void Serve(const std::string& digest)
    {
        HttpPeer::Route manifest(kManifestPath);
        manifest.body = "<?xml version=\"1.0\"?><DCPManifest><Product productId=\"QLN77\"><SystemObjectId>" +
                        std::string(kNewerDevice) + "</SystemObjectId><Content version=\"1.0.0.0\" sha256=\"" + digest +
                        "\"><FileURL>https://" + m_peer.Host() + kPackPath + "</FileURL></Content></Product>" +
                        "</DCPManifest>";
        HttpPeer::Route pack(kPackPath);
        pack.body = m_cabinet;
        m_peer.ReplaceRoutes({manifest, pack});
    }

    // tavik-host settings with the arguments, in this test's state folder.
    tavik::test::ToolResult Settings(const std::string& arguments)
    {
        return tavik::test::RunTool("TAVIK_PRODUCT=quilln-finisher TAVIK_ADMIN=1 '" +
                                    std::string(std::getenv("TAVIK_TEST_BINARY_DIR")) + "/tavik-host' settings " +
                                    arguments + " </dev/null");
    }

    bool PackInstalled() const
    {
        return fs::exists(ProductData::GetPublicDCPFolderPath(true).ToUtf8() + "/QLN77");
    }

    HttpPeer m_peer{{}, true};
    std::string m_cabinet;
    std::string m_digest;
};

TEST_F(SettingsPackDownload, OnlyThePackWhoseDigestTheManifestGivesIsInstalled)
{
    ASSERT_EQ(m_digest.size(), 64u);
    // A server whose certificate nothing trusts serves nothing.
    Serve(m_digest);
    const tavik::test::ToolResult untrusted = Settings("--session properties update-packs");
    EXPECT_EQ(untrusted.exitCode, 1) << untrusted.output;
    EXPECT_FALSE(PackInstalled());
    EXPECT_TRUE(m_peer.Requests().empty());

    TrustServer();
    std::string wrong = m_digest;
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    Serve(wrong);
    const tavik::test::ToolResult refused = Settings("--session properties update-packs");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("tavik-host settings: update-packs: E_FAIL (0x80004005)"), std::string::npos)
        << refused.output;
    EXPECT_FALSE(PackInstalled());
    EXPECT_NE(Settings(std::string("model ") + kNewerDevice).output.find("0x80580013"), std::string::npos);

    Serve(m_digest);
    const tavik::test::ToolResult updated = Settings("--session properties update-packs");
    ASSERT_EQ(updated.exitCode, 0) << updated.output;
    EXPECT_EQ(updated.output, "updated\n");
    EXPECT_TRUE(PackInstalled());
    EXPECT_EQ(Settings(std::string("model ") + kNewerDevice).output, "Quilln 7700\n");
    // Over HTTPS the manifest, then the pack it names, and nothing else
    // (the first process's own unforced check asks the same).
    const std::vector<std::string> requests = m_peer.Requests();
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0], kManifestPath);
    EXPECT_EQ(requests[1], kPackPath);
    for (std::size_t i = 0; i + 1 < requests.size(); i += 2) {
        EXPECT_EQ(requests[i], kManifestPath) << i;
        EXPECT_EQ(requests[i + 1], kPackPath) << i;
    }
}

}  // namespace settingspackdownload_test
