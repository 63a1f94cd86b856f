// The job stream's encryption: clear up to the line feed of the PJL
// language switch and from the universal exit on, between them one
// encrypted stream that `openssl enc -d` opens under the job's pass phrase;
// the bytes are the same whatever the write sizes; what stays pending; and
// the refusals (no pass phrase of the job's own, no language switch).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "tavik/expectthrow.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/randomsource.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

namespace pdlencryptionstream_test {

using PDLEncryptionStreamTest = tavik::test::StateRootTest;

const char kPassPhrase[] = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
// Nine bytes: ESC and the eight characters after it. The waiting sizes expected below follow from
// that, as eight bytes can still be the start of an exit and the ninth settles it.
const std::string kUel = "\x1b%-12345X";
// 90 bytes, the last of them the switch's line feed; cut sizes and write indexes below derive from
// this length. kUel has to be defined first, because strings at namespace scope are initialised in
// their order within the source file.
const std::string kHeader = kUel + "@PJL JOB NAME = \"secure\"\r\n@PJL SET COPIES = 1\r\n"
                                   "@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";
const std::string kTrailer = kUel + "@PJL EOJ\n" + kUel;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each line carries its own number, so a lost, repeated or swapped piece shows in a comparison.
// The loop may overshoot and the final resize cuts back, so the size is exact and the last line
// may be broken off.
std::string Body(std::size_t size)
{
    std::string body = "%!PS-Adobe-3.0\n";
    for (std::size_t i = 0; body.size() < size; ++i) {
        body += "% line " + std::to_string(i) + " of the page description\n";
    }
    body.resize(size);
    return body;
}

// The stream written to a file in pieces of the sizes given (cycled), the
// last write marked; the results of every write.
struct Written {
    std::string bytes;
    std::vector<HRESULT> results;
    // Handed to every write without being reset; tests that compare it with the whole stream's
    // size expect a running total of clear bytes taken, not of bytes put in the file.
    DWORD reported = 0;
};

// The list of pieces must not be empty, and must hold a size above 0 or the loop never advances.
// With {7, 100} the writes are 7, 100, 7, 100 bytes and so on, the final one cut to what is left.
// An empty stream makes no write, so results then has no last element to look at.
Written WriteInPieces(PDLEncryption& encryption, const std::string& folder, const std::string& stream,
                      const std::vector<std::size_t>& pieces, bool markLast = true)
{
    const std::string path = folder + "/out.prn";
    ::DeleteFileW(CXString::FromUtf8(path).c_str());
    // CREATE_NEW refuses an existing file, so the output an earlier call left under the same name
    // is deleted just before.
    const HANDLE file = ::CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
    Written out;
    // A fatal ASSERT works only in a function returning void, hence the EXPECT here.
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    std::size_t at = 0;
    std::size_t turn = 0;
    while (at < stream.size()) {
        const std::size_t size = std::min(pieces[turn++ % pieces.size()], stream.size() - at);
        const bool last = markLast && at + size == stream.size();
        out.results.push_back(encryption.HandleWritePrinter(file, stream.data() + at, static_cast<DWORD>(size),
                                                            &out.reported, true, last));
        at += size;
    }
    ::CloseHandle(file);
    // Read back only after the handle is closed: it was opened with share mode 0, which keeps
    // others from opening the file meanwhile.
    out.bytes = FileBytes(path);
    return out;
}

// Decrypts with the outside tool, so the format is checked against OpenSSL and not against the
// class itself. Cipher, digest and iteration count must match what PDLEncryption uses. A failure
// comes back as text with the tool's output, which then shows in the caller's failed comparison.
std::string OpenSslOpens(const std::string& folder, const std::string& encrypted, const char* passPhrase)
{
    const std::string in = folder + "/section.bin";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(in, std::ios::binary) << encrypted;
    // The single quotes keep the shell from interpreting the pass phrase's braces; a pass phrase
    // with a single quote in it would end them early.
    const tavik::test::ToolResult opened = tavik::test::RunTool(
        "openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" + std::string(passPhrase) +
        "' -in " + in + " -out " + folder + "/section.clear");
    return opened.exitCode == 0 ? FileBytes(folder + "/section.clear") : "openssl failed: " + opened.output;
}

// Both settings are needed to encrypt: with the first alone, writes fail from the language switch
// on.
void EnableWithPassPhrase(PDLEncryption& encryption)
{
    encryption.SetEncryptionEnabled(true);
    encryption.SetPassPhrase(CXString(kPassPhrase));
}

TEST_F(PDLEncryptionStreamTest, TheSectionBetweenTheSwitchAndTheExitIsOneStreamOpenSslOpens)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const std::string body = Body(200000);
    const std::string stream = kHeader + body + kTrailer;
    const struct {
        const char* name;
        std::vector<std::size_t> pieces;
    } cases[] = {
        {"1-byte writes", {1}},
        {"9-byte writes", {9}},
        {"64 KiB writes", {65536}},
        {"one write", {stream.size()}},
        // The switch and the exit each cut across two writes.
        {"cut inside the switch and the exit", {kHeader.size() - 20, 13, body.size() + 12, 5, 1000}},
        {"ragged", {3, 8, 1, 4096, 17, 250, 2}},
    };
    std::string first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, so that random bytes drawn for the stream repeat. Without
        // this the outputs of two cases could not be compared byte for byte.
        const RandomSource::ScopedSeed seed(79);
        PDLEncryption encryption;
        EnableWithPassPhrase(encryption);
        const Written out = WriteInPieces(encryption, m_root, stream, c.pieces);
        for (const HRESULT result : out.results) {
            ASSERT_EQ(result, S_OK);
        }
        // Equal to the clear size although the file is longer: the salt header and the cipher's
        // padding are not reported to the writer.
        EXPECT_EQ(out.reported, stream.size());
        EXPECT_EQ(encryption.GetPendingSize(), 0u);
        // Stops the test before the subtraction below, which is unsigned and would wrap on a
        // shorter output.
        ASSERT_GT(out.bytes.size(), kHeader.size() + kTrailer.size());
        // Clear up to the switch's line feed and from the exit on.
        EXPECT_EQ(out.bytes.substr(0, kHeader.size()), kHeader);
        EXPECT_EQ(out.bytes.substr(out.bytes.size() - kTrailer.size()), kTrailer);
        const std::string section =
            out.bytes.substr(kHeader.size(), out.bytes.size() - kHeader.size() - kTrailer.size());
        // The marker `openssl enc` puts before the 8-byte salt; on decryption it reads the salt
        // from there.
        EXPECT_EQ(section.substr(0, 8), "Salted__");
        EXPECT_EQ(section.find("%!PS"), std::string::npos);
        // The tool runs for the first case alone. The others are held to the same bytes, which
        // proves them decryptable too.
        if (first.empty()) {
            first = out.bytes;
            EXPECT_EQ(OpenSslOpens(m_root, section, kPassPhrase), body);
        }
        EXPECT_EQ(out.bytes, first) << "the write sizes changed the bytes";
    }
}

TEST_F(PDLEncryptionStreamTest, WhileNoExitIsSeenTheLastEightBytesWait)
{
    const struct {
        std::size_t afterSwitch;
        std::size_t pending;
    } cases[] = {{0, 0}, {1, 1}, {8, 8}, {9, 8}, {30, 8}, {4096, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterSwitch);
        PDLEncryption encryption;
        EnableWithPassPhrase(encryption);
        const std::string stream = kHeader + std::string(c.afterSwitch, 'x');
        const Written out = WriteInPieces(encryption, m_root, stream, {stream.size()}, false);
        ASSERT_EQ(out.results.back(), S_OK);
        EXPECT_FALSE(encryption.IsAwaitingLanguageSwitch());
        EXPECT_EQ(encryption.GetPendingSize(), c.pending);
        EXPECT_EQ(out.bytes.substr(0, kHeader.size()), kHeader);
        encryption.ResetStream();
    }
    // The first 8 bytes of an exit keep waiting; its ninth ends the stream.
    PDLEncryption encryption;
    EnableWithPassPhrase(encryption);
    // 11 bytes follow the switch: "abc" is released, and the 8 that match the start of the exit
    // stay.
    const std::string stream = kHeader + "abc" + kUel.substr(0, 8);
    WriteInPieces(encryption, m_root, stream, {stream.size()}, false);
    EXPECT_EQ(encryption.GetPendingSize(), 8u);
    // Until the switch every byte waits.
    PDLEncryption waiting;
    EnableWithPassPhrase(waiting);
    // Leaves off the CR LF, so the language line is there but never completed. The piece size of
    // one more than the header is cut to its length, giving a single write that is marked last.
    const std::string header = kHeader.substr(0, kHeader.size() - 2);
    const Written none = WriteInPieces(waiting, m_root, header, {header.size() + 1});
    EXPECT_TRUE(waiting.IsAwaitingLanguageSwitch());
    EXPECT_EQ(waiting.GetPendingSize(), 0u) << "the job's last write fails and drops what waited";
    EXPECT_EQ(none.bytes, "");
}

TEST_F(PDLEncryptionStreamTest, WithoutTheJobsPassPhraseOrALanguageSwitchNothingGoesOut)
{
    const std::string stream = kHeader + Body(5000) + kTrailer;
    {
        SCOPED_TRACE("encryption on, no pass phrase of the job's own");
        tavik::test::TraceCapture trace;
        PDLEncryption encryption;
        encryption.SetEncryptionEnabled(true);
        // The header waits for the switch; from the write that brings it
        // on, every write fails.
        const Written out = WriteInPieces(encryption, m_root, stream, {40});
        // (90 - 1) / 40 = 2: writes 0 and 1 bring bytes 0 to 79 and only wait, while write 2
        // brings bytes 80 to 119 and with them the line feed at 89.
        const std::size_t failing = (kHeader.size() - 1) / 40;
        for (std::size_t i = 0; i < out.results.size(); ++i) {
            EXPECT_EQ(out.results[i], i < failing ? S_OK : E_FAIL) << i;
        }
        // Even the clear header is absent, since it was still held when the switch arrived and the
        // write failed.
        EXPECT_EQ(out.bytes, "");
        // The next job is taken again.
        encryption.ResetStream();
        // Encryption is still on after ResetStream; only the pass phrase has to be added for the
        // same object to take a job.
        encryption.SetPassPhrase(CXString(kPassPhrase));
        EXPECT_EQ(WriteInPieces(encryption, m_root, stream, {512}).results.back(), S_OK);
        bool traced = false;
        for (const std::string& line : trace.lines) {
            traced = traced || line.find("has no pass phrase") != std::string::npos;
        }
        EXPECT_TRUE(traced);
    }
    {
        SCOPED_TRACE("a job without a language switch");
        tavik::test::TraceCapture trace;
        PDLEncryption encryption;
        EnableWithPassPhrase(encryption);
        // Holds no PJL at all. The first two writes end before the stream does, so just the third,
        // marked last, can tell that no switch will come.
        const std::string plain = Body(3000);
        const Written out = WriteInPieces(encryption, m_root, plain, {1000});
        EXPECT_EQ(out.results.back(), E_FAIL);
        EXPECT_EQ(out.bytes, "");
        bool traced = false;
        for (const std::string& line : trace.lines) {
            traced = traced || line.find("without a PJL language switch") != std::string::npos;
        }
        EXPECT_TRUE(traced);
    }
}

// As a job writes: its first PJL goes out before its ticket gave it its
// pass phrase, and no write is marked its last.
TEST_F(PDLEncryptionStreamTest, AHeaderBeforeThePassPhraseAndAnUnmarkedEndGoOutInClear)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const std::string first = kUel + "@PJL JOB\n";
    // This switch ends in a bare line feed, where kHeader's ends in CR LF; both forms have to be
    // recognised.
    const std::string header = first + "@PJL TKPT <tkif/>\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    const std::string body = Body(3000);
    const std::string stream = header + body + kTrailer;
    PDLEncryption encryption;
    encryption.SetEncryptionEnabled(true);
    const std::string path = m_root + "/out.prn";
    const HANDLE file = ::CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // Encryption is on and no pass phrase is set, yet this write must succeed: a pass phrase is
    // needed only once the switch arrives.
    EXPECT_EQ(encryption.HandleWritePrinter(file, first.data(), static_cast<DWORD>(first.size()), &written, true,
                                            false),
              S_OK);
    encryption.SetPassPhrase(CXString(kPassPhrase));
    const std::string rest = stream.substr(first.size());
    for (std::size_t at = 0; at < rest.size(); at += 100) {
        const std::size_t size = std::min<std::size_t>(100, rest.size() - at);
        // Never marked last, so the trailer must leave on the strength of the exit alone; bytes
        // held for a marked end would be missing from the file.
        EXPECT_EQ(encryption.HandleWritePrinter(file, rest.data() + at, static_cast<DWORD>(size), &written, true,
                                                false),
                  S_OK);
    }
    ::CloseHandle(file);
    // The same counter went through the early write and all later ones, so it covers the header's
    // first part too.
    EXPECT_EQ(written, stream.size());
    const std::string out = FileBytes(path);
    ASSERT_EQ(out.substr(0, header.size()), header);
    ASSERT_GE(out.size(), header.size() + kTrailer.size());
    EXPECT_EQ(out.substr(out.size() - kTrailer.size()), kTrailer);
    EXPECT_EQ(OpenSslOpens(m_root, out.substr(header.size(), out.size() - header.size() - kTrailer.size()),
                           kPassPhrase),
              body);
}

TEST_F(PDLEncryptionStreamTest, OffOrStoppedTheBytesGoUnchanged)
{
    const std::string stream = kHeader + Body(3000) + kTrailer;
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stop flag" : "off");
        PDLEncryption encryption;
        // The stop flag has to win over a complete encryption setup; the other round leaves the
        // object as constructed.
        if (stopped) {
            EnableWithPassPhrase(encryption);
            encryption.SetStopFlag(1);
        }
        const Written out = WriteInPieces(encryption, m_root, stream, {7, 100});
        EXPECT_EQ(out.bytes, stream);
        EXPECT_EQ(out.reported, stream.size());
    }
}

// The object keeps one write lock from write to write; writes made through
// it from two threads at once still go out one after the other, each whole.
TEST_F(PDLEncryptionStreamTest, WritesFromSeveralThreadsGoOutOneAfterTheOther)
{
    const std::string path = m_root + "/out.prn";
    const HANDLE file = ::CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    constexpr int kWrites = 200;
    // 47 characters for a number of up to four digits, which with the terminating zero exactly
    // fills the 48-byte buffer. Equal lengths let the file be cut into records further down.
    const auto chunk = [](char writer, int n) {
        char text[48];
        std::snprintf(text, sizeof text, "%c%04d written by one thread, kept whole.......\n", writer, n);
        return std::string(text);
    };
    PDLEncryption encryption;
    std::vector<HRESULT> failures;
    std::mutex failuresLock;
    const auto writer = [&](char name) {
        // Each thread counts in its own variable; only the object and the file handle are shared.
        DWORD written = 0;
        for (int n = 0; n < kWrites; ++n) {
            const std::string bytes = chunk(name, n);
            const HRESULT result =
                encryption.HandleWritePrinter(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, true, false);
            if (FAILED(result)) {
                // The vector is shared by both threads, and push_back on it is not synchronised.
                const std::lock_guard<std::mutex> guard(failuresLock);
                failures.push_back(result);
            }
        }
    };
    std::thread first(writer, 'A');
    std::thread second(writer, 'B');
    first.join();
    second.join();
    ::CloseHandle(file);
    EXPECT_TRUE(failures.empty());
    const std::string bytes = FileBytes(path);
    const std::size_t size = chunk('A', 0).size();
    // 2 * 200 * 47 = 18800 bytes. A lost or doubled write stops the test here, before the records
    // are compared.
    ASSERT_EQ(bytes.size(), 2 * kWrites * size);
    // The next number due from A and from B. The two may interleave in any order, but each one's
    // own records must appear whole and ascending from 0.
    std::vector<int> next(2, 0);
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        const char name = bytes[at];
        ASSERT_TRUE(name == 'A' || name == 'B') << at;
        int& expected = next[name - 'A'];
        EXPECT_EQ(bytes.substr(at, size), chunk(name, expected)) << at;
        ++expected;
    }
}

TEST_F(PDLEncryptionStreamTest, AJobWithASecondLanguageSectionEncryptsItToo)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const std::string second = kUel + "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    const std::string stream = kHeader + "first section" + second + "second section" + kTrailer;
    PDLEncryption encryption;
    EnableWithPassPhrase(encryption);
    const Written out = WriteInPieces(encryption, m_root, stream, {5});
    ASSERT_EQ(out.results.back(), S_OK);
    EXPECT_EQ(out.bytes.find("section"), std::string::npos) << "neither section in clear";
    // Cannot match inside the header, where the exit is followed by "@PJL JOB" and not by the
    // language line.
    const std::size_t middle = out.bytes.find(second);
    ASSERT_NE(middle, std::string::npos);
    // Each section is a complete stream with its own salt header and padding, so each is opened by
    // itself. "first section" is 13 bytes and becomes 32: 8 of marker, 8 of salt and one 16-byte
    // block.
    EXPECT_EQ(OpenSslOpens(m_root, out.bytes.substr(kHeader.size(), middle - kHeader.size()), kPassPhrase),
              "first section");
    const std::size_t from = middle + second.size();
    EXPECT_EQ(OpenSslOpens(m_root, out.bytes.substr(from, out.bytes.size() - kTrailer.size() - from), kPassPhrase),
              "second section");
}

}  // namespace pdlencryptionstream_test
