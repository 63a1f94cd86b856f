// The job's document-encryption state: one encryptor per job that follows
// the salt flag, GUID pass phrases, and the job pass phrase encrypted under
// the machine's key file as `openssl enc -d` opens it, or not at all when
// that file is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/trace.h"

namespace pdlencryption_test {

using PDLEncryptionTest = tavik::test::StateRootTest;

// Passes the size explicitly, so zero bytes in salt or ciphertext do not cut the string short.
std::string Bytes(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Reverses the byte order of CreateGuidPassPhrase and drops one terminator if there is one: 78
// bytes give 39 units and then 38 characters. A pass phrase with the terminator left in would be a
// different key.
CXString GuidText(const std::vector<std::uint8_t>& bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    if (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    return CXString(text);
}

TEST_F(PDLEncryptionTest, OneEncryptorPerJobTakesTheSaltFlagAtEveryUse)
{
    PDLEncryption encryption;
    DovoVivEncryption& first = encryption.GetEncryptor();
    // Compares addresses: a second encryptor would have its own salt, and the ticket would then
    // announce a salt that the data does not use.
    EXPECT_EQ(&encryption.GetEncryptor(), &first);
    EXPECT_EQ(first.GetMode(), 1);
    EXPECT_TRUE(first.GetSaltOption());

    // The salt a ticket announces, then the flag cleared: later uses keep it.
    ByteBuffer announced;
    encryption.GetSalt(announced, true);
    EXPECT_TRUE(encryption.GetSaltFlag()) << "the object's flag is not changed";
    encryption.SetSaltFlag(false);
    EXPECT_FALSE(encryption.GetEncryptor().GetSaltOption());
    ByteBuffer kept;
    encryption.GetEncryptor().GetSaltValueUsedForEncryption(kept);
    EXPECT_EQ(kept, announced);
    const ByteBuffer encrypted = encryption.EncryptWithBuiltInPassPhrase(kept, CXString("{x}"));
    // The enc layout begins with the 8 bytes "Salted__" followed by the 8 salt bytes, so the salt
    // is read at offset 8.
    EXPECT_EQ(Bytes(encrypted).substr(8, 8), Bytes(announced));

    // GetSalt with false keeps the salt, then the flag returns at next use.
    encryption.SetSaltFlag(true);
    ByteBuffer again;
    encryption.GetSalt(again, false);
    EXPECT_EQ(again, announced);
    // GetSalt left the option false on the encryptor; this fetch puts it back from the object's
    // flag.
    EXPECT_TRUE(encryption.GetEncryptor().GetSaltOption());
}

TEST_F(PDLEncryptionTest, GuidPassPhrasesAreBracedVersionFourGuidsWithTheirTerminator)
{
    // Starts with old content to show that the result replaces it and is not appended.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(PDLEncryption::CreateGuidPassPhrase(bytes));
    ASSERT_EQ(bytes.size(), 78u);
    // Bytes 76 and 77 are the 39th unit, the terminator.
    EXPECT_EQ(bytes[76], 0);
    EXPECT_EQ(bytes[77], 0);
    const CXString text = GuidText(bytes);
    ASSERT_EQ(text.GetLength(), 38);
    EXPECT_EQ(text[0], u'{');
    EXPECT_EQ(text[37], u'}');
    // The version digit opens the third group: one brace, 8 digits, a dash, 4 digits and a dash
    // come before it, which makes index 15.
    EXPECT_EQ(text[15], u'4') << "version 4";
    std::vector<std::uint8_t> other;
    ASSERT_TRUE(PDLEncryption::CreateGuidPassPhrase(other));
    EXPECT_NE(GuidText(other), text);
}

TEST_F(PDLEncryptionTest, TheJobPassPhraseTravelsUnderTheMachineKeyFile)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    PDLEncryption encryption;
    CXString key;
    ASSERT_TRUE(encryption.GetPassPhrase(key)) << "the machine's pass phrase until a job's is set";
    EXPECT_FALSE(encryption.HasJobPassPhrase());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(PDLEncryption::CreateGuidPassPhrase(bytes));
    const CXString guid = GuidText(bytes);
    encryption.SetPassPhrase(guid);
    CXString jobKey;
    ASSERT_TRUE(encryption.GetPassPhrase(jobKey));
    EXPECT_EQ(jobKey, guid);

    ByteBuffer out;
    encryption.EncryptWithBuiltInPassPhrase(out, guid);
    EXPECT_TRUE(encryption.IsEncryptionEnabled());
    const std::string in = m_root + "/blob.bin";
    std::ofstream(in, std::ios::binary) << Bytes(out);
    // od prints each byte as a space and two hex digits; -An leaves out the offsets, and -v keeps
    // repeated lines from being shortened to an asterisk.
    const tavik::test::ToolResult opened = tavik::test::RunTool(
        "openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass file:" +
        DovoVivEncryption::GetMachinePassPhraseFilePath().ToUtf8() + " -in " + in + " | od -An -v -tx1");
    ASSERT_EQ(opened.exitCode, 0) << opened.output;
    std::string expected;
    for (const char16_t unit : guid.Str()) {
        static const char* digits = "0123456789abcdef";
        // Builds the same form as od for one character, low byte and then a zero high byte: '{'
        // becomes " 7b 00". This is enough because a GUID's text is plain ASCII.
        expected += {' ', digits[(unit & 0xFF) >> 4], digits[unit & 15], ' ', '0', '0'};
    }
    std::string got;
    for (const char c : opened.output) {
        // od breaks its output into lines of 16 bytes. Each byte brings its own leading space, so
        // dropping the line feeds joins the lines correctly.
        if (c != '\n') {
            got += c;
        }
    }
    EXPECT_EQ(got, expected) << "76 bytes of UTF-16LE, no terminator";
}

TEST_F(PDLEncryptionTest, ARefusedKeyFileEncryptsNothingButTheFlagIsSet)
{
    CXString machine;
    // Read while the key file is still accepted, so that the traces can be searched for the real
    // key below.
    ASSERT_TRUE(DovoVivEncryption::GetMachinePassPhrase(machine));
    ::chmod(DovoVivEncryption::GetMachinePassPhraseFilePath().ToUtf8().c_str(), 0644);
    std::vector<std::string> lines;
    TavikTrace::SetSink([&lines](const std::string& line) { lines.push_back(line); });
    PDLEncryption encryption;
    // The old content must be gone afterwards, or a caller could take it for an encrypted pass
    // phrase.
    ByteBuffer out("stale", 5);
    encryption.EncryptWithBuiltInPassPhrase(out, CXString("{guid}"));
    // The sink refers to the local vector, so it is taken out before any ASSERT can leave the test
    // early.
    TavikTrace::SetSink(TavikTrace::Sink());
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_TRUE(encryption.IsEncryptionEnabled());
    // One line comes from the refusal of the key file and one from EncryptWithBuiltInPassPhrase,
    // in that order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("is refused: its mode is not 0600"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("not encrypted"), std::string::npos) << lines[1];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(machine.ToUtf8()), std::string::npos) << "no key in a trace";
    }
}

}  // namespace pdlencryption_test
