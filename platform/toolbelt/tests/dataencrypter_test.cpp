// Stored secrets and device passcodes: the layouts are opened by PyNaCl (the
// Python binding of libsodium) with the key file, a value sealed by PyNaCl
// is read back, and damaged, foreign and short values, refused key files and
// the key's first making are checked.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tavik/expectthrow.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/randomsource.h"

namespace dataencrypter_test {

namespace fs = std::filesystem;

using DataEncrypterTest = tavik::test::StateRootTest;

// PyNaCl is Debian's python3-nacl, installed for the system's interpreter.
const char* const kSystemPython = "/usr/bin/python3";

// The bytes reach the program as a file whose path is argv[1], so binary keys and values need no
// quoting.
std::string PyNaCl(const std::string& program, const std::string& bytes)
{
    return tavik::test::Python3Output(program, bytes, kSystemPython);
}

// Binary mode and stream iterators keep every byte, white space and zeros included. A file that
// cannot be opened reads as an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Bytes(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Writes two lower-case digits a byte, the form of Python's bytes.hex(), so the two can be
// compared as text. The loop variable is unsigned because a negative char would give a negative
// index: 0xE4 has to give digits 14 and 4, "e4".
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The python3 program opens argv[1] (the key, then the value) with PyNaCl.
std::string OpenWithPyNaCl(const std::string& key, const std::string& value, const char* decode)
{
    // The first 32 bytes are the key and the rest is the value. The decode text is a line of
    // Python, with its own newline, placed where it can turn the value into raw bytes first; an
    // empty one leaves it as it is. The box then takes the first 24 bytes as the nonce and the
    // rest as tag and ciphertext. A wrong layout or key makes decrypt raise instead of printing.
    return PyNaCl(std::string("import sys, base64, nacl.secret\n"
                                                  "data = open(sys.argv[1], 'rb').read()\n"
                                                  "key, value = data[:32], data[32:]\n") +
                                          decode +
                                          "box = nacl.secret.SecretBox(key)\n"
                                          "clear = box.decrypt(value[24:], value[:24])\n"
                                          "print(clear.hex())\n",
                                      key + value);
}

// Writes the low byte first, whatever the machine's own order: U+00E4 gives E4 00. A character
// outside the basic plane is already two units and gives four bytes.
std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST_F(DataEncrypterTest, StoredValuesAreNonceThenSecretboxOfTheUtf16TextUnderTheUsersKey)
{
    const std::u16string texts[] = {u"", u"1234", u"p\u00e4sscode", u"\U0001F511 key", std::u16string(300, u'x')};
    for (const std::u16string& text : texts) {
        const ByteBuffer sealed = DataEncrypter::EncryptString(CXString(text));
        // 24 bytes of nonce, 16 of tag and two for each code unit: "1234" gives 48. The key emoji
        // counts as two units, so with its four further characters that text gives 52.
        EXPECT_EQ(sealed.GetSize(), 24u + 16u + 2 * text.size());
        EXPECT_EQ(DataEncrypter::DecryptString(sealed).Str(), text);
        // A fresh nonce per value.
        EXPECT_NE(DataEncrypter::EncryptString(CXString(text)), sealed);
        // Read after the first encryption, since that call is what makes the key file in the fresh
        // state root.
        const std::string key = FileBytes(DataEncrypter::GetUserKeyFilePath().ToUtf8());
        // The newline is the one Python's print adds.
        EXPECT_EQ(OpenWithPyNaCl(key, Bytes(sealed), ""), Hex(Utf16Le(text)) + "\n");
    }
}

TEST_F(DataEncrypterTest, RecordsOfBytesAreSealedAsTheyAreAndOpenWholeOrNotAtAll)
{
    // The length is given for the second record because its first byte is zero, and a plain C
    // string would end there.
    const std::string records[] = {std::string(), std::string("\0\x01\xff", 3), std::string(61, '\x7f')};
    for (const std::string& record : records) {
        const ByteBuffer clear(reinterpret_cast<const std::uint8_t*>(record.data()), record.size());
        const ByteBuffer sealed = DataEncrypter::EncryptBytes(clear);
        // Bytes are sealed without any conversion, so the size grows by exactly 40: the 61-byte
        // record gives 101, the empty one 40.
        EXPECT_EQ(sealed.GetSize(), 24u + 16u + record.size());
        const std::string key = FileBytes(DataEncrypter::GetUserKeyFilePath().ToUtf8());
        EXPECT_EQ(OpenWithPyNaCl(key, Bytes(sealed), ""), Hex(record) + "\n");
        SecretBytes opened;
        DataEncrypter::DecryptBytes(sealed, opened);
        EXPECT_EQ(std::string(opened.Bytes().begin(), opened.Bytes().end()), record);
        // A changed byte opens nothing, and what the buffer held is gone.
        ByteBuffer damaged = sealed;
        // For the empty record the last byte, at 39, belongs to the tag; for the others it is
        // ciphertext. A change in either place must make the check fail.
        damaged.GetData()[sealed.GetSize() - 1] ^= 1;
        EXPECT_THROW(DataEncrypter::DecryptBytes(damaged, opened), ExceptionDataEncrypterFailure);
        // The buffer still held the record from the good read, so a size of 0 shows that a failure
        // clears it. A caller that catches the exception cannot go on with the old secret.
        EXPECT_EQ(opened.Size(), 0u);
    }
}

TEST_F(DataEncrypterTest, TheKeyFileIsTheUsersOwnOfMode0600InTheUsersFolder)
{
    // The value is not needed here; the call is made so that the key file exists.
    DataEncrypter::EncryptString(CXString("1234"));
    const std::string path = DataEncrypter::GetUserKeyFilePath().ToUtf8();
    EXPECT_EQ(path, m_root + "/Users/" + std::to_string(::getuid()) + "/DataEncrypter.key");
    struct stat status {};
    // lstat looks at the name itself, so a symbolic link would show as a link and not as the file
    // it points to.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask keeps the set-id and sticky bits too, so these have to be clear as well as the
    // group's and others' bits.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_EQ(status.st_size, 32);
    struct stat folder {};
    ASSERT_EQ(::stat(fs::path(path).parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 077, 0u) << "the user's folder is the user's alone";
    // Later values use the same key; nothing is left beside it.
    const std::string key = FileBytes(path);
    DataEncrypter::EncryptString(CXString("5678"));
    EXPECT_EQ(FileBytes(path), key);
    // One entry in the folder is the key itself. A temporary file left over from making it would
    // raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

TEST_F(DataEncrypterTest, AValueSealedByPyNaClUnderTheKeyFileIsRead)
{
    DataEncrypter::EncryptString(CXString());  // makes the key
    const std::string key = FileBytes(DataEncrypter::GetUserKeyFilePath().ToUtf8());
    // The doubled backslash leaves the escape for Python to resolve. PyNaCl picks the nonce itself
    // and puts it in front of tag and ciphertext, the order DecryptString expects.
    const std::string hex = PyNaCl(
        "import sys, nacl.secret\n"
        "box = nacl.secret.SecretBox(open(sys.argv[1], 'rb').read())\n"
        "print(bytes(box.encrypt('K\\u00f6ln-42'.encode('utf-16-le'))).hex())\n",
        key);
    ByteBuffer sealed;
    // The last character is dropped because it is the newline of print, not a hex digit.
    ASSERT_TRUE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(CXString(hex.substr(0, hex.size() - 1).c_str()), sealed));
    EXPECT_EQ(DataEncrypter::DecryptString(sealed).Str(), u"K\u00f6ln-42");
}

TEST_F(DataEncrypterTest, DamagedShortAndNonTextValuesFailWithoutTracingTheSecret)
{
    const ByteBuffer sealed = DataEncrypter::EncryptString(CXString("s3cret-pass"));
    std::vector<ByteBuffer> bad;
    // The offsets are the first and last byte of the nonce (0 and 23), of the tag (24 and 39) and
    // of the ciphertext (40 and the end). The eleven characters make 22 clear bytes, so the value
    // is 62 long and the last offset is 61.
    for (const std::size_t at : {std::size_t{0}, std::size_t{23}, std::size_t{24}, std::size_t{39}, std::size_t{40},
                                 sealed.GetSize() - 1}) {
        ByteBuffer tampered = sealed;
        tampered[at] ^= 0x01;
        bad.push_back(tampered);
    }
    bad.emplace_back();                                  // empty
    // One byte short of the 40 that even an empty text needs, so there is no full nonce and tag to
    // work with.
    bad.emplace_back(sealed.GetData(), 39);              // shorter than nonce and tag
    bad.emplace_back(sealed.GetData(), sealed.GetSize() - 1);  // cut
    // An extra byte at the end has to fail too: the tag covers the whole ciphertext, so nothing
    // may follow it.
    ByteBuffer longer = sealed;
    longer.Append("x", 1);
    bad.push_back(longer);
    // Capturing starts before the failing calls and lasts to the end of the test, so what the
    // odd-length case traces is searched as well.
    tavik::test::TraceCapture trace;
    for (const ByteBuffer& value : bad) {
        EXPECT_THROW(DataEncrypter::DecryptString(value), ExceptionDataEncrypterFailure);
    }
    // An odd number of clear bytes is no UTF-16 text.
    const std::string key = FileBytes(DataEncrypter::GetUserKeyFilePath().ToUtf8());
    // Sealed correctly under the right key, so the box itself opens. The three clear bytes are
    // what DecryptString has to refuse, as they make one and a half code units.
    const std::string hex = PyNaCl(
        "import sys, nacl.secret\n"
        "print(bytes(nacl.secret.SecretBox(open(sys.argv[1], 'rb').read()).encrypt(b'abc')).hex())\n", key);
    ByteBuffer odd;
    ASSERT_TRUE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(CXString(hex.substr(0, hex.size() - 1).c_str()), odd));
    tavik::test::ExpectTavikThrow<ExceptionDataEncrypterFailure>([&] { DataEncrypter::DecryptString(odd); },
                                                                 "toolbelt/dataencrypter", 0,
                                                                 "DataEncrypter::DecryptString");
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
}

TEST_F(DataEncrypterTest, ValuesSealedUnderOneKeyFileDoNotOpenUnderAnother)
{
    const ByteBuffer sealed = DataEncrypter::EncryptString(CXString("1234"));
    const CXString deviceText = DataEncrypter::EncryptStringWithTavikSimple1(CXString("1234"));
    tavik::test::TemporaryFolder other("tavik-root");
    // Key files are looked up under TAVIK_ROOT, so from here on both calls use the keys of the
    // other folder. The variable is declared after the folder and is therefore restored before the
    // folder goes away.
    tavik::test::ScopedEnvironment otherRoot("TAVIK_ROOT", other.Path().c_str());
    EXPECT_THROW(DataEncrypter::DecryptString(sealed), ExceptionDataEncrypterFailure);
    EXPECT_THROW(DataEncrypter::DecryptStringWithTavikSimple1(deviceText), ExceptionDataEncrypterFailure);
    // The first key's path is spelled out by hand, because GetUserKeyFilePath now answers for the
    // other root.
    EXPECT_NE(FileBytes(DataEncrypter::GetUserKeyFilePath().ToUtf8()), FileBytes(m_root + "/Users/" +
                                                                                  std::to_string(::getuid()) +
                                                                                  "/DataEncrypter.key"));
}

TEST_F(DataEncrypterTest, RefusedKeyFilesAreNeitherUsedNorReplaced)
{
    // Made while the key is good, so that each later failure to open it comes from the key file
    // and not from the value.
    const ByteBuffer good = DataEncrypter::EncryptString(CXString("1234"));
    const std::string path = DataEncrypter::GetUserKeyFilePath().ToUtf8();
    const std::string key = FileBytes(path);
    const std::string elsewhere = m_root + "/elsewhere.key";
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before its mode is set and the rows run.
    std::ofstream(elsewhere, std::ios::binary) << key;
    ::chmod(elsewhere.c_str(), 0600);
    // The lambdas capture nothing, so they convert to plain function pointers, and each gets what
    // it needs as arguments. Each row starts from a good key file of mode 0600.
    const struct {
        const char* name;
        void (*make)(const std::string& path, const std::string& key, const std::string& elsewhere);
    } cases[] = {
        {"readable by the group", [](const std::string& p, const std::string&, const std::string&) {
             ::chmod(p.c_str(), 0640);
         }},
        {"read-only for its owner", [](const std::string& p, const std::string&, const std::string&) {
             ::chmod(p.c_str(), 0400);
         }},
        {"a symbolic link to a good key", [](const std::string& p, const std::string&, const std::string& e) {
             // The link's target is a regular file with the right bytes and mode, so the link
             // itself is the one thing left to refuse.
             fs::remove(p);
             fs::create_symlink(e, p);
         }},
        {"31 bytes", [](const std::string& p, const std::string& k, const std::string&) {
             fs::remove(p);
             // One byte less than a key needs, with the right mode set afterwards, so that the
             // length is the reason for the refusal.
             std::ofstream(p, std::ios::binary) << k.substr(0, 31);
             ::chmod(p.c_str(), 0600);
         }},
        {"a folder", [](const std::string& p, const std::string&, const std::string&) {
             fs::remove(p);
             fs::create_directory(p);
             ::chmod(p.c_str(), 0600);
         }},
        {"another user's file", [](const std::string& p, const std::string&, const std::string&) {
             // Only the superuser can give a file away; others keep the row
             // as a plain check of an unchanged key.
             if (::geteuid() == 0) {
                 // The owner changes while the mode stays 0600. Without superuser rights the row
                 // sets mode 0604 instead, which lets others read the key and has to be refused as
                 // well.
                 EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0);
             } else {
                 ::chmod(p.c_str(), 0604);
             }
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        row.make(path, key, elsewhere);
        struct stat before {};
        // lstat again, so that for the link row the link is compared and not its target.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        EXPECT_THROW(DataEncrypter::EncryptString(CXString("1234")), ExceptionDataEncrypterFailure);
        EXPECT_THROW(DataEncrypter::DecryptString(good), ExceptionDataEncrypterFailure);
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // The inode number tells a file left alone from one written anew under the same name.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the refused file stays";
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Put the good key back for the next row.
        fs::remove_all(path);
        // The path may be a folder or a link by now, hence remove_all before writing. The value
        // that opens below shows that the row left nothing behind.
        std::ofstream(path, std::ios::binary) << key;
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(DataEncrypter::DecryptString(good), CXString("1234"));
    }
}

TEST_F(DataEncrypterTest, ThreadsMakingTheKeyAtOnceAgreeOnOne)
{
    // Sized before the threads start, so each writes its own element and the vector does not move
    // under them.
    std::vector<ByteBuffer> sealed(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        // The index is captured by value; a reference would see the loop's later values.
        threads.emplace_back([&sealed, i] { sealed[i] = DataEncrypter::EncryptString(CXString("1234")); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The threads are joined by now, and each value has to open under the key that ended up in the
    // file. A thread that had sealed with a key of its own would show here.
    for (const ByteBuffer& value : sealed) {
        EXPECT_EQ(DataEncrypter::DecryptString(value), CXString("1234"));
    }
}

TEST_F(DataEncrypterTest, TavikSimple1IsBase64OfNonceThenSecretboxOfUtf8UnderTheDeviceKey)
{
    const std::u16string texts[] = {u"", u"482913", u"m\u00fcller"};
    for (const std::u16string& text : texts) {
        const CXString encoded = DataEncrypter::EncryptStringWithTavikSimple1(CXString(text));
        EXPECT_EQ(encoded.Find(u'\n'), -1) << "one line";
        EXPECT_EQ(DataEncrypter::DecryptStringWithTavikSimple1(encoded).Str(), text);
        const std::string key = FileBytes(DataEncrypter::GetDeviceKeyFilePath().ToUtf8());
        const std::string expected = Hex(CXString(text).ToUtf8()) + "\n";
        // The added line undoes the Base64 before the value is split. With validate=True, Python
        // refuses characters outside the alphabet instead of passing over them, so a line break or
        // stray sign would fail.
        EXPECT_EQ(OpenWithPyNaCl(key, encoded.ToUtf8(), "value = base64.b64decode(value, validate=True)\n"),
                  expected);
        // The layout by struct: 24 nonce bytes, a 16-byte tag, the text's bytes.
        EXPECT_EQ(tavik::test::Python3Output(
                      "import sys, base64\n"
                      "print(len(base64.b64decode(open(sys.argv[1], 'rb').read(), validate=True)))\n",
                      encoded.ToUtf8()),
                  std::to_string(40 + CXString(text).ToUtf8().size()) + "\n");
    }
    const std::string path = DataEncrypter::GetDeviceKeyFilePath().ToUtf8();
    EXPECT_EQ(path, m_root + "/tavik-simple-1.key");
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // The user's key exists here only if something made it; the comparison is of the bytes in the
    // two files.
    EXPECT_NE(FileBytes(path), FileBytes(DataEncrypter::GetUserKeyFilePath().ToUtf8()))
        << "the device key is not the user's key";
}

TEST_F(DataEncrypterTest, TavikSimple1RefusesTamperedAndNonBase64Text)
{
    const std::string encoded = DataEncrypter::EncryptStringWithTavikSimple1(CXString("482913")).ToUtf8();
    std::vector<std::string> bad;
    // Positions whose characters carry data bits (the last group's second
    // character has fill bits a decoder may pass over).
    for (const std::size_t at : {std::size_t{0}, std::size_t{33}, encoded.size() - 6}) {
        std::string tampered = encoded;
        // Picks another valid letter even where an A already stands, so the text stays Base64 and
        // the value is sure to change.
        tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
        bad.push_back(tampered);
    }
    bad.push_back("");
    // 40 characters are ten whole groups and decode without error, but to 30 bytes, less than the
    // 40 of nonce and tag.
    bad.push_back(encoded.substr(0, 40));
    bad.push_back("not base64 at all!");
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DataEncrypter::DecryptStringWithTavikSimple1(CXString(text.c_str())),
                     ExceptionDataEncrypterFailure);
    }
}

TEST_F(DataEncrypterTest, ASeededSourceGivesTheSameValuesAgain)
{
    ByteBuffer first;
    ByteBuffer second;
    DataEncrypter::EncryptString(CXString());  // the key is made before the seeding
    {
        // The seed holds for this block. The second block starts the same stream afresh, which
        // gives the same nonce and, under the same key, the same sealed bytes.
        const RandomSource::ScopedSeed seed(42);
        first = DataEncrypter::EncryptString(CXString("1234"));
    }
    {
        const RandomSource::ScopedSeed seed(42);
        second = DataEncrypter::EncryptString(CXString("1234"));
    }
    EXPECT_EQ(first, second);
    // Another seed gives another nonce, so the same text under the same key seals differently.
    const RandomSource::ScopedSeed other(43);
    EXPECT_NE(DataEncrypter::EncryptString(CXString("1234")), first);
}

TEST(RandomSource, SeededStreamsRepeatAndRequestsDiffer)
{
    auto draw = [](std::size_t count) {
        std::string bytes(count, '\0');
        RandomSource::Fill(bytes.data(), bytes.size());
        return bytes;
    };
    std::string a1;
    std::string a2;
    {
        const RandomSource::ScopedSeed seed(7);
        a1 = draw(64);
        a2 = draw(64);
    }
    EXPECT_NE(a1, a2) << "two requests of one stream differ";
    {
        const RandomSource::ScopedSeed seed(7);
        // The requests have to come in the same order and sizes as in the first block, as each
        // takes its turn in the stream.
        EXPECT_EQ(draw(64), a1);
        EXPECT_EQ(draw(64), a2);
    }
    {
        const RandomSource::ScopedSeed seed(8);
        EXPECT_NE(draw(64), a1);
    }
    // Unseeded: the operating system's bytes.
    EXPECT_NE(draw(32), draw(32));
    // Nothing is asked for, so a null pointer has to be accepted.
    RandomSource::Fill(nullptr, 0);
}

}  // namespace dataencrypter_test
