#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tavik/testsupport.h"
#include "win/smartcardidentity.h"

namespace smartcardidentity_test {

// The file's bytes are the certificate only when it is a regular file
// within the limit, reached without a link.
TEST(CertificateFileSmartCard, OnlyARegularFileWithinTheLimitIsTheCertificate)
{
    tavik::test::TemporaryFolder folder("tavik-card");
    const std::string path = folder.Path() + "/card.der";
    struct Case {
        const char* name;
        std::size_t size;  // 0: no file
        bool link;
        bool folderInstead;
        bool certificate;
    };
    const Case cases[] = {
        {"no file", 0, false, false, false},
        {"a file", 1200, false, false, true},
        {"at the limit", CertificateFileSmartCard::kMaxCertificateBytes, false, false, true},
        {"beyond the limit", CertificateFileSmartCard::kMaxCertificateBytes + 1, false, false, false},
        {"a link to a file", 1200, true, false, false},
        {"a folder", 0, false, true, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        const std::string target = c.link ? folder.Path() + "/elsewhere.der" : path;
        if (c.size > 0) {
            std::ofstream(target, std::ios::binary) << std::string(c.size, '\x30');
        }
        if (c.link) {
            std::filesystem::create_symlink(target, path);
        }
        if (c.folderInstead) {
            std::filesystem::create_directory(path);
        }
        CertificateFileSmartCard card(path);
        std::vector<std::uint8_t> der{1, 2, 3};
        EXPECT_EQ(card.GetKeyExchangeCertificate(der), c.certificate) << c.name;
        EXPECT_EQ(der.size(), c.certificate ? c.size : 0u) << c.name;
    }
}

TEST(SmartCardCertificate, BytesThatAreNoCertificateHaveNoNames)
{
    const std::vector<std::vector<std::uint8_t>> cases = {{}, {0x30}, {0x30, 0x00, 0x00}};
    for (const auto& der : cases) {
        std::u16string name;
        std::vector<std::vector<SmartCardCertificate::NameAttribute>> names;
        EXPECT_FALSE(SmartCardCertificate::GetUserPrincipalName(der, name));
        EXPECT_FALSE(SmartCardCertificate::GetSubjectNames(der, names));
    }
}

}  // namespace smartcardidentity_test
