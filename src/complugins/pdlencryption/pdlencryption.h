// The document-encryption state of one job, kept by the job's rendering-time
// device object (XOemPdev::GetPasscodeEncryption): whether the job's data is
// encrypted, the job's own pass phrase, and the one encryptor that every
// encryption of the job goes through.
//
// A job's pass phrase is a fresh random GUID in its braced registry form;
// the device learns it from the job ticket, where it travels encrypted under
// the machine's pass phrase (DovoVivEncryption::GetMachinePassPhrase). A
// device reads such tickets only when it is given the same machine key file
// and reads the same layout. When that key cannot be had, nothing is
// encrypted under it (the result is empty and the ticket generation turns
// the job's encryption off; the refusal is traced). Pass phrases are wiped
// when replaced or released and never traced.
//
// The stream encryption (HandleWritePrinter): every write of the job passes
// through it. While encryption is off, or the stop flag (the job is not to
// be processed further) is set, the bytes go out unchanged. Otherwise the
// job goes out as
//     everything up to and including the line feed that ends the
//     "@PJL ENTER LANGUAGE" line, in clear;
//     the page description up to the next universal exit ("\x1b%-12345X")
//     as one encrypted stream of the encryptor (OpenSSL's enc layout) under
//     the job's pass phrase, the one the job ticket announces wrapped;
//     the universal exit and all that follows it, in clear.
// Bytes that cannot yet be decided stay pending: everything before the
// language switch, and after it the last 8 bytes while no universal exit
// has been seen (a universal exit has 9, so one cut across writes is still
// found). The job's last write ends the cipher and sends what is pending, so
// nothing stays behind while success is reported; the object is then ready
// for the next job.
//
// One key only: the stream is never encrypted under the job password or the
// built-in pass phrase. The job's PJL may come before its ticket made its
// pass phrase: it waits for the language switch. When the switch comes and
// the job has no pass phrase of its own, the write fails (traced) and
// nothing goes out; a job that ends without a language switch fails the same
// way rather than go out in clear. Once a write of a job failed, every later
// one fails too, until ResetStream starts the next job. After a universal
// exit the job's closing PJL goes out in clear as it comes, all but an end
// that may begin another language switch.
//
// Writes to one printer are serialised across processes and threads by the
// per-printer lock (XMutex, "PDLEncryption_HandleWritePrinter").
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "win/hresult.h"
#include "win/windows.h"

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dovovivencryption.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/xmutex.h"

class PDLEncryption {
public:
    // Characters StringFromGUID2 may write, and their bytes.
    static constexpr std::size_t kGuidTextCapacity = 260;

    PDLEncryption() = default;
    ~PDLEncryption();
    PDLEncryption(const PDLEncryption&) = delete;
    PDLEncryption& operator=(const PDLEncryption&) = delete;

    // The encryptor, made on the first call (with true, true and the
    // encryptor mode); every call sets its salt option to the salt flag.
    DovoVivEncryption& GetEncryptor();

    // Sets the encryption-enabled flag, then fills out with the text
    // encrypted under the machine's pass phrase (never the job's); empty
    // when that pass phrase cannot be had or the encryption fails.
    ByteBuffer& EncryptWithBuiltInPassPhrase(ByteBuffer& out, const CXString& text);

    // The salt of the encryptions under the given salt option (a fresh one
    // when true); the object's own salt flag is left as it is.
    void GetSalt(ByteBuffer& out, bool saltFlag);

    // A new GUID as UTF-16LE text with its terminator (78 bytes); false, and
    // out empty, when no GUID or no text of it could be made.
    static bool CreateGuidPassPhrase(std::vector<std::uint8_t>& out);

    bool IsEncryptionEnabled() const { return m_bEncryptionEnabled; }
    void SetEncryptionEnabled(bool enabled) { m_bEncryptionEnabled = enabled; }
    bool GetSaltFlag() const { return m_bSaltFlag; }
    void SetSaltFlag(bool salt) { m_bSaltFlag = salt; }
    std::int32_t GetStopFlag() const { return m_iStop; }
    void SetStopFlag(std::int32_t stop) { m_iStop = stop; }

    // The key of the job's data: the job's pass phrase once one was set,
    // else the machine's pass phrase (false, phrase empty, when that cannot
    // be had).
    bool GetPassPhrase(CXString& phrase) const;
    bool HasJobPassPhrase() const { return !m_bBuiltInPassPhrase; }
    // The job's pass phrase takes the place of the one before, which is wiped.
    void SetPassPhrase(const CXString& phrase);

    // ---- The stream encryption ----
    static constexpr const char* kMutexPurpose = "PDLEncryption_HandleWritePrinter";
    static constexpr std::int32_t kLockRetryMs = 100;
    static constexpr std::int32_t kLockLimitMs = 10000;
    // A universal exit less one byte: what stays pending while none is seen.
    static constexpr std::size_t kHeldBack = 8;

    // Writes one buffer of the job to the target: the spooler's printer
    // handle, or with toFile a file handle (then the printer named by
    // SetPrinter, or read from an earlier printer target, names the lock).
    // lastWrite marks the job's final write. written (when given) grows by
    // the bytes that reached the target; on success the whole count counts
    // as written, pending bytes included. E_FAIL when the lock is not had,
    // a write or the encryption fails, or the job cannot be encrypted (see
    // above).
    HRESULT HandleWritePrinter(HANDLE target, const void* bytes, DWORD count, DWORD* written, bool toFile,
                               bool lastWrite);
    // The printer whose lock the writes take, read once from the handle.
    void SetPrinter(HANDLE printer);
    // Drops what a failed or abandoned job left pending and rearms the
    // search for the next job, whose writes are taken again.
    void ResetStream();
    // Bytes held back now, and whether the language switch was passed.
    std::size_t GetPendingSize() const { return m_pending.GetSize(); }
    bool IsAwaitingLanguageSwitch() const { return m_bAwaitingLanguageSwitch; }

private:
    HRESULT WriteStream(HANDLE target, const void* bytes, DWORD count, DWORD* written, bool toFile, bool lastWrite);
    bool Send(HANDLE target, const std::uint8_t* bytes, std::size_t count, DWORD* written, bool toFile);
    // Encrypts the first size pending bytes (the last chunk of the stream
    // when last) and sends the result; the chunk leaves the pending bytes.
    bool EncryptAndSendPending(HANDLE target, std::size_t size, bool last, DWORD* written, bool toFile);

    std::uint32_t m_searchOffset = 0;
    bool m_bAwaitingLanguageSwitch = true;
    // A stream of this job was ended at a universal exit: what follows
    // before another language switch is the job's closing PJL.
    bool m_bStreamEnded = false;
    // A write of this job failed: the job sends nothing more.
    bool m_bFailed = false;
    ByteBuffer m_pending;
    CXString m_printerName;
    // The printer's write lock, made for the first write and kept (with its
    // lock file open) from write to write of the object; the mutex makes
    // the object's writes from several threads wait for each other, as
    // separate locks of one name would.
    std::mutex m_writeMutex;
    std::unique_ptr<XMutex> m_writeLock;
    bool m_bEncryptionEnabled = false;
    TvkSharedPtr<DovoVivEncryption> m_pEncryptor;
    // Empty while the machine's pass phrase is the key.
    CXString m_passPhrase;
    bool m_bBuiltInPassPhrase = true;
    std::int32_t m_iStop = 0;
    std::int32_t m_iEncryptorMode = DovoVivEncryption::kModeAes256CbcPbkdf2;
    bool m_bSaltFlag = true;
};
