/*
 * Turns a print job's byte stream into one whose page description is encrypted, and keeps the pass
 * phrase for it. HandleWritePrinter takes the object's mutex and the printer's lock; WriteStream
 * then gathers bytes in m_pending and alternates between looking for the language switch and
 * encrypting up to the universal exit. Both states write through Send, the second after
 * EncryptAndSendPending has run the chunk through the shared encryptor. With encryption on,
 * SetPassPhrase must have been called before the language switch line is complete. A failure
 * inside WriteStream makes the object refuse data until ResetStream.
 */
#include "complugins/pdlencryption/pdlencryption.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "spooler/printjobs.h"
#include "toolbelt/printer.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"
#include "toolbelt/xmutex.h"
#include "win/combaseapi.h"
#include "win/filehandleio.h"

PDLEncryption::~PDLEncryption()
{
    TavikUtilities::WipeSecret(m_passPhrase);
}

// The salt flag is applied at each fetch, so SetSaltFlag needs no encryptor to exist yet, and an
// option that GetSalt put on the encryptor lasts only until the next fetch.
DovoVivEncryption& PDLEncryption::GetEncryptor()
{
    if (!m_pEncryptor) {
        m_pEncryptor = MakeTvkShared<DovoVivEncryption>(true, true, m_iEncryptorMode);
    }
    m_pEncryptor->SetSaltOption(m_bSaltFlag);
    return *m_pEncryptor;
}

ByteBuffer& PDLEncryption::EncryptWithBuiltInPassPhrase(ByteBuffer& out, const CXString& text)
{
    // Set before the key is looked up, so it stays true when the result is empty; a caller has to
    // test the buffer, not the flag.
    m_bEncryptionEnabled = true;
    out.Clear();
    CXString machine;
    if (!DovoVivEncryption::GetMachinePassPhrase(machine)) {
        if (TavikTrace::IsEnabled()) {
            TavikTrace::Write(CXString("PDLEncryption: the machine's pass phrase cannot be had; the job's pass "
                                       "phrase is not encrypted"));
        }
        return out;
    }
    out = GetEncryptor().EncryptString(machine, text);
    TavikUtilities::WipeSecret(machine);
    return out;
}

void PDLEncryption::GetSalt(ByteBuffer& out, bool saltFlag)
{
    DovoVivEncryption& encryptor = GetEncryptor();
    // Must follow GetEncryptor, which has just set the option from the object's own flag and would
    // otherwise overwrite this one.
    encryptor.SetSaltOption(saltFlag);
    encryptor.GetSaltValueUsedForEncryption(out);
}

bool PDLEncryption::CreateGuidPassPhrase(std::vector<std::uint8_t>& out)
{
    TavikUtilities::WipeSecret(out);
    out.resize(2 * kGuidTextCapacity);
    GUID guid{};
    if (CoCreateGuid(&guid) != S_OK) {
        out.clear();
        return false;
    }
    WCHAR text[kGuidTextCapacity] = {};
    const int count = StringFromGUID2(guid, text, static_cast<int>(kGuidTextCapacity));
    TavikUtilities::WipeSecret(&guid, sizeof guid);
    if (count <= 0) {
        out.clear();
        return false;
    }
    // The count includes the terminator: a GUID's 38 characters make 39 units, so 78 bytes remain
    // of the 520.
    out.resize(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Low byte first, whatever the machine's own byte order: '{' (0x7B) becomes 7B 00.
        out[2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(text[i] & 0xFF);
        out[2 * static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    TavikUtilities::WipeSecret(text, sizeof text);
    return true;
}

// Only the machine's pass phrase can fail to be had. A true result does not tell which of the two
// keys was given; HasJobPassPhrase does.
bool PDLEncryption::GetPassPhrase(CXString& phrase) const
{
    if (m_bBuiltInPassPhrase) {
        return DovoVivEncryption::GetMachinePassPhrase(phrase);
    }
    phrase = m_passPhrase;
    return true;
}

void PDLEncryption::SetPassPhrase(const CXString& phrase)
{
    TavikUtilities::WipeSecret(m_passPhrase);
    m_passPhrase = phrase;
    // Nothing in the class sets this back to true, so from here on HasJobPassPhrase holds, which
    // the stream encryption requires.
    m_bBuiltInPassPhrase = false;
}

// ---- The stream encryption ----

namespace {

constexpr char kPdlEncryptionLanguageSwitch[] = "@PJL ENTER LANGUAGE";
constexpr char kPdlEncryptionUel[] = "\x1b%-12345X";
// The sizes leave out the literals' terminating zero: 19 bytes for the switch, 9 for the universal
// exit.
constexpr std::size_t kPdlEncryptionSwitchSize = sizeof kPdlEncryptionLanguageSwitch - 1;
constexpr std::size_t kPdlEncryptionUelSize = sizeof kPdlEncryptionUel - 1;

// Offset of the pattern in bytes[from, size), or npos.
std::size_t PdlEncryptionFind(const ByteBuffer& bytes, std::size_t from, const char* pattern, std::size_t length)
{
    // The first test keeps the subtraction from wrapping: with 5 bytes and from at 8 it would give
    // a huge unsigned number.
    if (from >= bytes.GetSize() || bytes.GetSize() - from < length) {
        return std::string::npos;
    }
    const auto* begin = reinterpret_cast<const char*>(bytes.GetData());
    const auto* end = begin + bytes.GetSize();
    const auto* found = std::search(begin + from, end, pattern, pattern + length);
    // The offset counts from the start of the buffer, not from where the search began.
    return found == end ? std::string::npos : static_cast<std::size_t>(found - begin);
}

// Where the longest end of the bytes that could begin a language switch
// starts (the size when none could).
std::size_t PdlEncryptionSwitchStart(const ByteBuffer& bytes)
{
    const auto* data = reinterpret_cast<const char*>(bytes.GetData());
    const std::size_t size = bytes.GetSize();
    // Starts at 18, since a whole switch of 19 has been ruled out by the caller's search. For
    // bytes ending in "@PJL EN" the lengths 18 to 8 do not match, 7 does, and size - 7 is
    // returned.
    for (std::size_t length = std::min(size, kPdlEncryptionSwitchSize - 1); length != 0; --length) {
        if (std::memcmp(data + size - length, kPdlEncryptionLanguageSwitch, length) == 0) {
            return size - length;
        }
    }
    return size;
}

// The count must not exceed the buffer's size, or the unsigned remainder wraps. The remainder
// moves within one buffer, so the ranges may overlap and memcpy would not do.
void PdlEncryptionDrop(ByteBuffer& bytes, std::size_t count)
{
    const std::size_t rest = bytes.GetSize() - count;
    if (rest != 0) {
        std::memmove(bytes.GetData(), bytes.GetData() + count, rest);
    }
    bytes.SetSize(rest);
}

void PdlEncryptionTrace(const char* text)
{
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(CXString(text));
    }
}

}  // namespace

void PDLEncryption::SetPrinter(HANDLE printer)
{
    // The first usable handle decides the name and later ones are ignored. A null or rejected
    // handle leaves the name empty, so a later call can still fill it.
    if (m_printerName.IsEmpty() && printer != nullptr && Printer::TestPrinterHandle(printer)) {
        m_printerName = Printer(printer).GetPrinterName();
    }
}

// HandleWritePrinter calls this while it holds m_writeMutex, which is not recursive, so this
// method must not lock it. The pass phrase, the flags for encryption and salt, and the printer's
// name are left as they are.
void PDLEncryption::ResetStream()
{
    m_searchOffset = 0;
    m_bAwaitingLanguageSwitch = true;
    m_bStreamEnded = false;
    m_pending.Clear();
    m_bFailed = false;
    if (m_pEncryptor) {
        m_pEncryptor->AbandonStream();
    }
}

bool PDLEncryption::Send(HANDLE target, const std::uint8_t* bytes, std::size_t count, DWORD* written, bool toFile)
{
    while (count != 0) {
        // The Windows calls take a DWORD count, so a large buffer goes in pieces: 0x60000000 bytes
        // go out as 0x40000000 and then 0x20000000.
        const DWORD piece = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        DWORD done = 0;
        const BOOL ok = toFile ? ::WriteFile(target, bytes, piece, &done, nullptr)
                               : ::WritePrinter(target, const_cast<std::uint8_t*>(bytes), piece, &done);
        if (written != nullptr) {
            *written += done;
        }
        // A short write counts as a failure even when the call reports success; the rest is not
        // tried again.
        if (!ok || done != piece) {
            return false;
        }
        bytes += piece;
        count -= piece;
    }
    return true;
}

bool PDLEncryption::EncryptAndSendPending(HANDLE target, std::size_t size, bool last, DWORD* written, bool toFile)
{
    // An empty chunk is skipped only in mid-stream. With last set it must still reach the
    // encryptor, which has the cipher to end.
    if (size == 0 && !last) {
        return true;
    }
    CXString key;
    // GetPassPhrase falls back to the machine's key and succeeds with it, so the second test is
    // what keeps the job's data from being encrypted under that key.
    if (!GetPassPhrase(key) || !HasJobPassPhrase()) {
        TavikUtilities::WipeSecret(key);
        return false;
    }
    ByteBuffer encrypted;
    const bool encryptedOk = GetEncryptor().EncryptByteBuffer(m_pending.GetData(), size, key, last, encrypted);
    TavikUtilities::WipeSecret(key);
    if (!encryptedOk) {
        PdlEncryptionTrace("PDLEncryption::HandleWritePrinter: the job's data could not be encrypted; nothing more "
                           "is sent");
        return false;
    }
    // The encryptor has consumed these bytes whether or not the send succeeds. If it fails,
    // HandleWritePrinter resets the whole stream, so they are never encrypted twice.
    PdlEncryptionDrop(m_pending, size);
    // No output is no error: a block cipher may hold back a chunk too short to fill a block.
    return encrypted.GetSize() == 0 || Send(target, encrypted.GetData(), encrypted.GetSize(), written, toFile);
}

HRESULT PDLEncryption::HandleWritePrinter(HANDLE target, const void* bytes, DWORD count, DWORD* written,
                                          bool toFile, bool lastWrite)
{
    // A null pointer with a zero count passes, so a job's last write may come without data.
    if (bytes == nullptr && count != 0) {
        return E_FAIL;
    }
    if (!toFile) {
        SetPrinter(target);
    }
    const std::lock_guard<std::mutex> serialised(m_writeMutex);
    // Named by the printer and the state folder as they are now: a kept lock
    // of another name or folder is made again.
    const CXString lockName = TavikUtilities::GetUniqueMutexName(m_printerName, CXString(kMutexPurpose));
    if (!m_writeLock || m_writeLock->GetPath() != XMutex::PathOf(lockName)) {
        m_writeLock = std::make_unique<XMutex>(lockName);
    }
    XMutex& lock = *m_writeLock;
    // Declared after the mutex guard and so destroyed before it: the printer's lock is given up
    // while the object's mutex is still held.
    struct Releaser {
        XMutex& held;
        ~Releaser() { held.Release(); }
    } releaser{lock};
    if (!lock.WaitWithRetry(kLockRetryMs, kLockLimitMs)) {
        PdlEncryptionTrace("PDLEncryption::HandleWritePrinter: the printer's write lock was not had; nothing is "
                           "written");
        return E_FAIL;
    }
    // A job one of whose writes failed sends nothing more: what it held
    // would go out without what came before it.
    if (m_bFailed) {
        return E_FAIL;
    }
    const HRESULT result = WriteStream(target, bytes, count, written, toFile, lastWrite);
    if (FAILED(result)) {
        // ResetStream clears m_bFailed, so the flag has to be set after it; the other way round
        // the next write would be accepted.
        ResetStream();
        m_bFailed = true;
    }
    return result;
}

// Each round of the loop handles one state and goes on with what is left, so one write can cross
// several. Given a switch line, 500 bytes of page data and a universal exit, round one sends the
// line in clear, round two encrypts the 500 bytes as a complete stream, and round three treats the
// exit as closing PJL.
HRESULT PDLEncryption::WriteStream(HANDLE target, const void* bytes, DWORD count, DWORD* written, bool toFile,
                                   bool lastWrite)
{
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    if (!m_bEncryptionEnabled || m_iStop != 0) {
        return Send(target, data, count, written, toFile) ? S_OK : E_FAIL;
    }
    if (count != 0) {
        m_pending.Append(data, count);
    }
    DWORD sent = 0;
    for (;;) {
        if (m_bAwaitingLanguageSwitch) {
            const std::size_t match =
                PdlEncryptionFind(m_pending, m_searchOffset, kPdlEncryptionLanguageSwitch, kPdlEncryptionSwitchSize);
            const std::size_t lineEnd =
                match == std::string::npos ? std::string::npos : PdlEncryptionFind(m_pending, match, "\n", 1);
            if (lineEnd == std::string::npos) {
                if (match != std::string::npos) {
                    // The switch is there but its line is not complete; the next write finds it
                    // again at once and looks on for the line feed.
                    m_searchOffset = static_cast<std::uint32_t>(match);
                } else {
                    const std::size_t size = m_pending.GetSize();
                    // Skips what has been searched but keeps enough for a switch cut across two
                    // writes: after 100 bytes without a match the next search starts at 81, and a
                    // partial switch of at most 18 bytes starts at 82 or later.
                    m_searchOffset = static_cast<std::uint32_t>(size > kPdlEncryptionSwitchSize
                                                                     ? size - kPdlEncryptionSwitchSize
                                                                     : 0);
                }
                if (!lastWrite) {
                    // The job's closing PJL after its encrypted data goes out
                    // as it comes, but for what may begin another switch.
                    if (m_bStreamEnded && match == std::string::npos) {
                        const std::size_t clear = PdlEncryptionSwitchStart(m_pending);
                        if (clear != 0 && !Send(target, m_pending.GetData(), clear, &sent, toFile)) {
                            return E_FAIL;
                        }
                        PdlEncryptionDrop(m_pending, clear);
                        m_searchOffset = 0;
                    }
                    break;
                }
                if (!m_bStreamEnded) {
                    PdlEncryptionTrace("PDLEncryption::HandleWritePrinter: the encrypted job ends without a PJL "
                                       "language switch; it is not sent in clear");
                    return E_FAIL;
                }
                // The job's closing PJL after its encrypted data.
                if (!Send(target, m_pending.GetData(), m_pending.GetSize(), &sent, toFile)) {
                    return E_FAIL;
                }
                m_pending.Clear();
                m_searchOffset = 0;
                break;
            }
            // What follows is encrypted under the job's own pass phrase,
            // which it must have by now (its ticket announces it).
            if (!HasJobPassPhrase()) {
                PdlEncryptionTrace("PDLEncryption::HandleWritePrinter: the job is to be encrypted but has no pass "
                                   "phrase of its own; nothing is sent");
                return E_FAIL;
            }
            if (!Send(target, m_pending.GetData(), lineEnd + 1, &sent, toFile)) {
                return E_FAIL;
            }
            PdlEncryptionDrop(m_pending, lineEnd + 1);
            // The offset counted from the old front of m_pending, which has just moved.
            m_searchOffset = 0;
            m_bAwaitingLanguageSwitch = false;
            m_bStreamEnded = false;
            continue;
        }
        // Searches from the front, because the bytes held back from the last write may be the
        // beginning of an exit that this write completes.
        const std::size_t uel = PdlEncryptionFind(m_pending, 0, kPdlEncryptionUel, kPdlEncryptionUelSize);
        if (uel == std::string::npos) {
            const std::size_t size = m_pending.GetSize();
            // With 20 bytes pending, 12 are encrypted and 8 stay; with 8 or fewer nothing is
            // encrypted yet.
            const std::size_t chunk = lastWrite ? size : (size > kHeldBack ? size - kHeldBack : 0);
            if (!EncryptAndSendPending(target, chunk, lastWrite, &sent, toFile)) {
                return E_FAIL;
            }
            if (lastWrite) {
                m_bAwaitingLanguageSwitch = true;
                m_bStreamEnded = true;
            }
            break;
        }
        // Ends the cipher just before the exit. The offset may be 0, when all earlier page data
        // has gone out already; the call is still needed to finish the stream.
        if (!EncryptAndSendPending(target, uel, true, &sent, toFile)) {
            return E_FAIL;
        }
        // From the universal exit on, clear again until another switch.
        m_bAwaitingLanguageSwitch = true;
        m_bStreamEnded = true;
        m_searchOffset = 0;
    }
    if (written != nullptr) {
        *written += count;
    }
    return S_OK;
}
