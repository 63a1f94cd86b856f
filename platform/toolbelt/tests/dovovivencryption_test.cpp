// Job-data encryption in OpenSSL's enc layout: what it writes is opened by
// `openssl enc -d` with the same pass phrase and iteration count; the
// iteration setting, the salt option and the machine's pass-phrase file
// (made, read again, refused and never replaced) are checked.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/dovovivencryption.h"
#include "toolbelt/randomsource.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"

namespace dovovivencryption_test {

namespace fs = std::filesystem;

using DovoVivEncryptionTest = tavik::test::StateRootTest;

std::string Bytes(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// A file that can't be opened gives an empty string, not an error, so callers learn of a failure
// elsewhere, such as from the tool's exit code.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes each code unit with the low byte first: U+20AC becomes AC 20. EncryptString encrypts its
// text in this form, so it is what OpenSSL must give back.
std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// What `openssl enc -d` makes of the bytes under the pass phrase of the
// file and the rounds given; the exit code is kept apart.
tavik::test::ToolResult OpenSslDecrypt(const std::string& folder, const ByteBuffer& encrypted,
                                       const std::string& passFile, int iterations)
{
    const std::string in = folder + "/encrypted.bin";
    const std::string out = folder + "/clear.bin";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool reads it.
    std::ofstream(in, std::ios::binary) << Bytes(encrypted);
    // Removed first, so that a failed run can't pass off the clear text of an earlier call as its
    // own.
    fs::remove(out);
    // No salt is given: openssl takes it from the eight bytes after Salted__. The digest and the
    // rounds are not in the file, so they must match those of the encryptor.
    tavik::test::ToolResult result =
        tavik::test::RunTool("openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter " + std::to_string(iterations) +
                             " -pass file:" + passFile + " -in " + in + " -out " + out);
    if (result.exitCode == 0) {
        result.output = FileBytes(out);
    }
    return result;
}

// openssl reads the first line of the file and drops its end, so the newline is not part of the
// pass phrase.
std::string WritePassFile(const std::string& folder, const std::string& passPhrase)
{
    const std::string path = folder + "/pass.txt";
    std::ofstream(path, std::ios::binary) << passPhrase << "\n";
    return path;
}

void SetIterations(std::int32_t iterations)
{
    RegistryKey key(3, CXString(DovoVivEncryption::kSettingsKey), KEY_ALL_ACCESS, true);
    key.SetLongValue(CXString(DovoVivEncryption::kIterationsValue), iterations);
}

TEST_F(DovoVivEncryptionTest, TextsAreSaltedAes256CbcOfUtf16LeThatOpenSslOpens)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const std::string passFile = WritePassFile(m_root, "phrase with blanks and m\xc3\xbcller");
    // Nothing, a text that ends inside a block, one of exactly 16 bytes and one beyond ASCII, so
    // that padding and byte order are both put to the test.
    const std::u16string texts[] = {u"", u"{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}", u"abcdefgh", u"m\u00fcller \u20ac"};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(CXString(text).ToUtf8());
        DovoVivEncryption encryptor(true, true, DovoVivEncryption::kModeAes256CbcPbkdf2);
        const ByteBuffer encrypted =
            encryptor.EncryptString(CXString::FromUtf8("phrase with blanks and m\xc3\xbcller"), CXString(text));
        ASSERT_GE(encrypted.GetSize(), 32u);
        EXPECT_EQ(Bytes(encrypted).substr(0, 8), "Salted__");
        // PKCS#7 always adds a block's worth at most.
        const std::size_t clearSize = text.size() * 2;
        // Header of 16 bytes plus whole blocks. No text gives 16 + 16 = 32; abcdefgh is 16 bytes
        // and still gets a block of padding, so 16 + 32 = 48; the 38 characters in braces are 76
        // bytes and give 16 + 80 = 96.
        EXPECT_EQ(encrypted.GetSize(), 16 + (clearSize / 16 + 1) * 16);
        const tavik::test::ToolResult opened = OpenSslDecrypt(m_root, encrypted, passFile, 100000);
        ASSERT_EQ(opened.exitCode, 0);
        EXPECT_EQ(opened.output, Utf16Le(text));
    }
}

TEST_F(DovoVivEncryptionTest, TheIterationSettingIsReadWithItsDefaultAndFloor)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const std::string passFile = WritePassFile(m_root, "job phrase");
    // Has to come before the loop, which stores the setting; here the default applies.
    EXPECT_EQ(DovoVivEncryption(true, true, 1).GetKeyGenerationIterations(), 100000);
    const struct {
        std::int32_t stored;
        std::int32_t used;
    } cases[] = {{20000, 20000}, {10000, 10000}, {9999, 10000}, {0, 10000}, {-5, 10000}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stored);
        SetIterations(row.stored);
        DovoVivEncryption encryptor(true, true, 1);
        EXPECT_EQ(encryptor.GetKeyGenerationIterations(), row.used);
        const ByteBuffer encrypted = encryptor.EncryptString(CXString("job phrase"), CXString("data"));
        // The tool gets the count in use, not the stored one. For 9999 that is 10000, which shows
        // that the floor reaches the key and not just the getter.
        const tavik::test::ToolResult opened = OpenSslDecrypt(m_root, encrypted, passFile, row.used);
        ASSERT_EQ(opened.exitCode, 0);
        // A wrong key can still pass the padding check about once in 256 times, so an exit code of
        // zero alone does not prove a match.
        EXPECT_EQ(opened.output, Utf16Le(u"data"));
    }
}

TEST_F(DovoVivEncryptionTest, TheSaltOptionDrawsAFreshSaltOrKeepsTheOneAnnounced)
{
    DovoVivEncryption encryptor(true, true, 1);
    ASSERT_TRUE(encryptor.GetSaltOption());
    ByteBuffer first;
    ByteBuffer second;
    encryptor.GetSaltValueUsedForEncryption(first);
    encryptor.GetSaltValueUsedForEncryption(second);
    ASSERT_EQ(first.GetSize(), DovoVivEncryption::kSaltSize);
    EXPECT_NE(first, second) << "fresh while the option is on";
    const ByteBuffer a = encryptor.EncryptString(CXString("p"), CXString("x"));
    const ByteBuffer b = encryptor.EncryptString(CXString("p"), CXString("x"));
    EXPECT_NE(Bytes(a).substr(8, 8), Bytes(b).substr(8, 8));

    // The salt a ticket announces is the salt of every later encryption.
    ByteBuffer announced;
    encryptor.GetSaltValueUsedForEncryption(announced);
    // Order matters: the salt is asked for while the option is on, and turning the option off
    // keeps that last one instead of drawing another.
    encryptor.SetSaltOption(false);
    ByteBuffer again;
    encryptor.GetSaltValueUsedForEncryption(again);
    EXPECT_EQ(again, announced);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Bytes(encryptor.EncryptString(CXString("p"), CXString("x"))).substr(8, 8), Bytes(announced));
    }

    // Off from the start: one salt is drawn and kept.
    DovoVivEncryption keeping(true, true, 1);
    keeping.SetSaltOption(false);
    const ByteBuffer c = keeping.EncryptString(CXString("p"), CXString("x"));
    const ByteBuffer d = keeping.EncryptString(CXString("p"), CXString("x"));
    // With pass phrase, rounds, salt and text all the same, key and starting vector come out the
    // same, so the whole output matches and not just the salt.
    EXPECT_EQ(c, d);
}

TEST_F(DovoVivEncryptionTest, ASeededSourceGivesTheSameBytesAgain)
{
    ByteBuffer runs[2];
    for (ByteBuffer& run : runs) {
        // Made anew in each turn and before the encryptor, so both runs draw their salt from the
        // same point of the random source.
        const RandomSource::ScopedSeed seed(76);
        DovoVivEncryption encryptor(true, true, 1);
        run = encryptor.EncryptString(CXString("p"), CXString("same text"));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// One stream cut into chunks of the sizes given; the last chunk is marked.
ByteBuffer EncryptInChunks(DovoVivEncryption& encryptor, const std::string& clear, std::size_t piece)
{
    ByteBuffer stream;
    std::size_t at = 0;
    // Runs at least once, so an empty text still sends the last chunk that closes the stream.
    do {
        const std::size_t size = std::min(piece, clear.size() - at);
        ByteBuffer out;
        EXPECT_TRUE(encryptor.EncryptByteBuffer(ByteBuffer(clear.data() + at, size), CXString("job phrase"),
                                                at + size == clear.size(), out));
        stream.Append(out);
        at += size;
    } while (at < clear.size());
    return stream;
}

TEST_F(DovoVivEncryptionTest, AStreamCutIntoChunksGivesTheSameBytesThatOpenSslOpens)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const std::string passFile = WritePassFile(m_root, "job phrase");
    std::string clear;
    for (int i = 0; i < 5000; ++i) {
        clear += static_cast<char>((i * 131) & 0xFF);
    }
    // Sizes around the 16-byte block show whether left-over bytes are carried to the next call;
    // 65536 sends all 5000 bytes in one last chunk.
    const std::size_t pieces[] = {1, 9, 15, 16, 17, 4096, 65536};
    ByteBuffer first;
    for (const std::size_t piece : pieces) {
        SCOPED_TRACE(piece);
        // The same seed in each turn gives the same salt; without it the streams could not be
        // compared.
        const RandomSource::ScopedSeed seed(79);
        DovoVivEncryption encryptor(true, true, DovoVivEncryption::kModeAes256CbcPbkdf2);
        const ByteBuffer stream = EncryptInChunks(encryptor, clear, piece);
        EXPECT_FALSE(encryptor.IsStreamOpen());
        EXPECT_EQ(Bytes(stream).substr(0, 8), "Salted__");
        EXPECT_EQ(stream.GetSize(), 16 + (clear.size() / 16 + 1) * 16);
        // Only the first stream goes through the tool. The others must equal it byte for byte,
        // which proves them too.
        if (first.GetSize() == 0) {
            first = stream;
            const tavik::test::ToolResult opened = OpenSslDecrypt(m_root, stream, passFile, 100000);
            ASSERT_EQ(opened.exitCode, 0);
            EXPECT_EQ(opened.output, clear);
        }
        EXPECT_EQ(stream, first);
    }
    // An empty last chunk ends a stream too, and the next call starts another.
    DovoVivEncryption encryptor(true, true, DovoVivEncryption::kModeAes256CbcPbkdf2);
    ByteBuffer out;
    ASSERT_TRUE(encryptor.EncryptByteBuffer(ByteBuffer(), CXString("job phrase"), true, out));
    EXPECT_EQ(out.GetSize(), 32u);
    EXPECT_EQ(OpenSslDecrypt(m_root, out, passFile, 100000).output, "");
    ASSERT_TRUE(encryptor.EncryptByteBuffer(ByteBuffer("abc", 3), CXString("job phrase"), false, out));
    // The header goes out with the first chunk, even when three bytes fill no block yet.
    EXPECT_EQ(Bytes(out).substr(0, 8), "Salted__");
    EXPECT_TRUE(encryptor.IsStreamOpen());
    encryptor.AbandonStream();
    EXPECT_FALSE(encryptor.IsStreamOpen());
    // No pass phrase, or another mode: nothing, and no stream.
    EXPECT_FALSE(encryptor.EncryptByteBuffer(ByteBuffer("abc", 3), CXString(), true, out));
    // The buffer still held bytes from an earlier call, so a refusal has to empty it.
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_FALSE(DovoVivEncryption(true, true, 2).EncryptByteBuffer(ByteBuffer("abc", 3), CXString("p"), true, out));
}

// A refusal shows as an empty buffer and not as an exception, so callers have to check the size
// before they use the result.
TEST_F(DovoVivEncryptionTest, NoPassPhraseOrAnotherModeEncryptsNothing)
{
    EXPECT_EQ(DovoVivEncryption(true, true, 1).EncryptString(CXString(), CXString("x")).GetSize(), 0u);
    for (const std::int32_t mode : {0, 2, -1}) {
        EXPECT_EQ(DovoVivEncryption(true, true, mode).EncryptString(CXString("p"), CXString("x")).GetSize(), 0u)
            << mode;
    }
}

TEST_F(DovoVivEncryptionTest, TheMachinePassPhraseIsAnOwnerOnlyLineOfSixtyFourHexDigits)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    CXString phrase;
    ASSERT_TRUE(DovoVivEncryption::GetMachinePassPhrase(phrase));
    const std::string path = DovoVivEncryption::GetMachinePassPhraseFilePath().ToUtf8();
    EXPECT_EQ(path, m_root + "/pdlencryption.key");
    struct stat status {};
    // lstat looks at the path itself; stat would follow a symbolic link and report on its target.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask keeps the set-id and sticky bits too, so none of them may be set beside 0600.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    const std::string line = FileBytes(path);
    ASSERT_EQ(line.size(), 65u);
    EXPECT_EQ(line.find_first_not_of("0123456789abcdef"), 64u);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(phrase.ToUtf8(), line.substr(0, 64));

    // Read again, not made again; what is encrypted under it opens with the file.
    CXString again;
    ASSERT_TRUE(DovoVivEncryption::GetMachinePassPhrase(again));
    EXPECT_EQ(again, phrase);
    DovoVivEncryption encryptor(true, true, 1);
    const ByteBuffer encrypted = encryptor.EncryptString(phrase, CXString("{guid}"));
    // The key file serves directly as the pass-phrase file; one line with a newline is just the
    // form openssl reads.
    const tavik::test::ToolResult opened = OpenSslDecrypt(m_root, encrypted, path, 100000);
    ASSERT_EQ(opened.exitCode, 0);
    EXPECT_EQ(opened.output, Utf16Le(u"{guid}"));

    // Another state folder has a key of its own.
    tavik::test::TemporaryFolder other("tavik-other-root");
    // Declared after the folder and so undone before it, which keeps the variable from naming a
    // folder already removed.
    const tavik::test::ScopedEnvironment root("TAVIK_ROOT", other.Path().c_str());
    CXString otherPhrase;
    ASSERT_TRUE(DovoVivEncryption::GetMachinePassPhrase(otherPhrase));
    EXPECT_NE(otherPhrase, phrase);
}

TEST_F(DovoVivEncryptionTest, RefusedPassPhraseFilesGiveNoPassPhraseAndStay)
{
    CXString phrase;
    ASSERT_TRUE(DovoVivEncryption::GetMachinePassPhrase(phrase));
    const std::string path = DovoVivEncryption::GetMachinePassPhraseFilePath().ToUtf8();
    const std::string good = FileBytes(path);
    // A good key with the right mode, so that in the link row the link itself is the only thing to
    // refuse.
    const std::string elsewhere = m_root + "/elsewhere.key";
    std::ofstream(elsewhere, std::ios::binary) << good;
    ::chmod(elsewhere.c_str(), 0600);
    // Sets the mode as well, since a new file gets its mode from the umask; otherwise a row could
    // be refused for its mode and not for its form.
    const auto rewrite = [](const std::string& p, const std::string& bytes) {
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << bytes;
        ::chmod(p.c_str(), 0600);
    };
    const struct {
        const char* name;
        const char* reason;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"readable by others", "its mode is not 0600", [](const std::string& p) { ::chmod(p.c_str(), 0644); }},
        {"readable by the group", "its mode is not 0600", [](const std::string& p) { ::chmod(p.c_str(), 0640); }},
        {"a symbolic link to a good file", "a symbolic link",
         [&](const std::string& p) {
             fs::remove(p);
             fs::create_symlink(elsewhere, p);
         }},
        {"63 digits", "not a key of its form", [&](const std::string& p) { rewrite(p, good.substr(0, 63) + "\n"); }},
        {"upper-case digits", "not a key of its form",
         [&](const std::string& p) { rewrite(p, std::string(64, 'A') + "\n"); }},
        {"a second line", "not a key of its form", [&](const std::string& p) { rewrite(p, good + "x\n"); }},
        {"a folder", "not a regular file",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
             ::chmod(p.c_str(), 0700);
         }},
    };
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it is taken out again at the end, before lines goes
    // away.
    TavikTrace::SetSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        lines.clear();
        row.make(path);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        // Filled beforehand to show that a refusal clears the caller's string.
        CXString refused("left over");
        EXPECT_FALSE(DovoVivEncryption::GetMachinePassPhrase(refused));
        EXPECT_TRUE(refused.IsEmpty());
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the refused file stays";
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("is refused: ") + row.reason), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find(good.substr(0, 64)), std::string::npos) << "the key is never traced";
        // remove_all also takes the folder of the last row; for the link it removes the link and
        // leaves its target.
        fs::remove_all(path);
        std::ofstream(path, std::ios::binary) << good;
        ::chmod(path.c_str(), 0600);
        CXString back;
        EXPECT_TRUE(DovoVivEncryption::GetMachinePassPhrase(back));
        // Equal to the first phrase, so the restored file was read and no new key was made.
        EXPECT_EQ(back, phrase);
    }
    TavikTrace::SetSink(TavikTrace::Sink());
}

}  // namespace dovovivencryption_test
