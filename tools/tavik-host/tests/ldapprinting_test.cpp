// LDAP-authenticated printing through tavik-host print on the halcyon
// product, against a real slapd over LDAPS on loopback: the device's LDAP
// settings given by --device-setting, the answers by TAVIK_PROMPT_ANSWERS,
// later moments by TAVIK_TIME_SHIFT and logons by TAVIK_LOGON_TIME. Each
// run is a process of its own, as a person's jobs are; only the state
// folder carries the authentication from one to the next.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "slapdpeer.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"

namespace ldapprinting_test {

namespace fs = std::filesystem;

std::string FileText(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so a job that wrote no output gives
    // an empty stream here instead of stopping the test.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AnyFileHolds(const std::string& root, const std::string& text)
{
    // The text is searched for in a second form too, each character followed by a zero byte: "ab"
    // becomes 61 00 62 00, which is UTF-16 in little-endian order. This holds for ASCII text,
    // which the passwords here are.
    std::string utf16;
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            const std::string bytes = FileText(entry.path().string());
            if (bytes.find(text) != std::string::npos || bytes.find(utf16) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

class LdapPrinting : public tavik::test::StateRootTest {
protected:
    static tavik::peers::SlapdPeer& Directory()
    {
        // The server is made at the first call and then shared by the tests of this process, so
        // its port and CA file stay the same from one job to the next.
        static tavik::peers::SlapdPeer peer;
        return peer;
    }

    // The device's LDAP settings, stored by the first job and kept for
    // the later ones.
    std::vector<std::string> DeviceSettings(const std::string& expiration, const std::string& primaryHost = "127.0.0.1")
    {
        const std::string port = std::to_string(Directory().SecurePort());
        return {"tkdv-device-ldap-print=true",
                "tkdv-device-ldap-print-authentication=ldap-print-authentication-ldapserver",
                "tkdv-device-ldap-print-password-prompt=ldap-print-prompt-on-expiration",
                "tkdv-device-ldap-print-password-expiration=" + expiration,
                "tkdv-ldap-print-col/ldap-primary-host=" + primaryHost,
                "tkdv-ldap-print-col/ldap-primary-port=" + port,
                "tkdv-ldap-print-col/ldap-backup-host=127.0.0.1",
                "tkdv-ldap-print-col/ldap-backup-port=" + port,
                "tkdv-ldap-print-col/ldap-search-root=dc=example,dc=test",
                "tkdv-ldap-print-col/ldap-login-name=uid",
                "tkdv-ldap-print-col/ldap-email-address=mail"};
    }

    struct Job {
        int status;
        std::string output;
        std::string stream;
    };

    // One job `shift` seconds from now, the dialog answered with `answer`
    // (none: nobody answers).
    Job Print(long shift, const std::string& answer, const std::vector<std::string>& settings = {},
              long logon = 1765000000)
    {
        const std::string answers = m_root + "/answers";
        // Answers left from an earlier job would answer a dialog that this job expects nobody to
        // answer.
        fs::remove(answers);
        std::string environment = "TAVIK_PRODUCT=halcyon LDAPTLS_CACERT='" + Directory().CaFile() +
                                  "' TAVIK_TIME_SHIFT=" + std::to_string(shift) +
                                  " TAVIK_LOGON_TIME=" + std::to_string(logon);
        if (!answer.empty()) {
            // The temporary stream closes at the end of this statement, so the answers are on disk
            // before their mode is changed and the tool starts. A tab parts the name from the
            // password.
            std::ofstream(answers) << answer << "\n";
            ::chmod(answers.c_str(), 0600);
            environment += " TAVIK_PROMPT_ANSWERS='" + answers + "'";
        }
        std::string command = environment + " '" + std::string(std::getenv("TAVIK_TEST_BINARY_DIR")) +
                              "/tavik-host' print -o '" + m_root + "/job.prn'";
        for (const std::string& setting : settings) {
            command += " --device-setting '" + setting + "'";
        }
        // Without this, a job that fails before writing would hand back the stream of the job
        // before it.
        fs::remove(m_root + "/job.prn");
        const tavik::test::ToolResult result = tavik::test::RunTool(command + " </dev/null");
        const Job job{result.exitCode, result.output, FileText(m_root + "/job.prn")};
        // The answers hold the password in plain text, so they must be gone before a test searches
        // the state folder with AnyFileHolds.
        fs::remove(answers);
        return job;
    }
};

constexpr const char* kOwner = "%%OID_ATT_JOB_OWNER \"jdoe@example.test\"";

TEST_F(LdapPrinting, AnAuthenticationLastsItsHourAcrossProcesses)
{
    Job first = Print(0, "jdoe@example.test\tright-password", DeviceSettings("ldap-print-expire-hour"));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.stream.find(kOwner), std::string::npos);

    // 3000 seconds are within the hour, and with no answers file the job can only pass on the
    // authentication the first process stored. It also gives no settings, so those are the stored
    // ones as well.
    Job later = Print(50 * 60, "");
    ASSERT_EQ(later.status, 0) << later.output;
    EXPECT_NE(later.stream.find(kOwner), std::string::npos);

    // 3660 seconds after the first job the hour is over, though the second job ran only 11 minutes
    // before: using an authentication does not extend it.
    Job expired = Print(61 * 60, "");
    EXPECT_EQ(expired.status, 1) << expired.output;
    EXPECT_NE(expired.output.find("the job was cancelled"), std::string::npos) << expired.output;

    Job refused = Print(62 * 60, "jdoe@example.test\twrong-password");
    EXPECT_EQ(refused.status, 1) << refused.output;

    // Nothing at rest shows the password; the sealed record not the name either.
    EXPECT_FALSE(AnyFileHolds(m_root, "right-password"));
    EXPECT_FALSE(AnyFileHolds(m_root, "wrong-password"));
}

TEST_F(LdapPrinting, AChangedPrimaryHostAsksAtOnce)
{
    ASSERT_EQ(Print(0, "jdoe@example.test\tright-password", DeviceSettings("ldap-print-expire-never")).status, 0);
    // This job shows that the stored authentication works unasked, so the failure a minute later
    // comes from the changed host.
    ASSERT_EQ(Print(600, "").status, 0);
    const Job moved = Print(660, "", DeviceSettings("ldap-print-expire-never", "localhost"));
    EXPECT_EQ(moved.status, 1) << moved.output;
}

TEST_F(LdapPrinting, UntilTheNextLogon)
{
    ASSERT_EQ(Print(0, "jdoe@example.test\tright-password", DeviceSettings("ldap-print-expire-logon")).status, 0);
    // A whole day passes but the logon time is the same, so the authentication still holds. The
    // last job moves the logon time and is asked again, with nobody to answer.
    const Job nextDay = Print(86400, "");
    ASSERT_EQ(nextDay.status, 0) << nextDay.output;
    EXPECT_NE(nextDay.stream.find(kOwner), std::string::npos);
    const Job newLogon = Print(86400 + 60, "", {}, 1765000000 + 86400);
    EXPECT_EQ(newLogon.status, 1) << newLogon.output;
}

}  // namespace ldapprinting_test
