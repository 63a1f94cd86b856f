// The rendering-time device object of a job: its job-data store, the items
// the user-interface side hands it through the private driver escapes on the
// printer DC (answered here, with the size and bytes queries), read by the
// job-ticket generation; and the job's document-encryption state.
//
// Items are byte strings by 32-bit id. A number is 4 bytes (little-endian);
// a string is its UTF-16LE characters and one zero character. Every typed
// operation goes through the virtual GetBytes and SetBytes, so a subclass
// that overrides those two keeps all items its own way. Storing item 1 (the
// job's DEVMODE) empties item 22 (what was derived from it).
//
// A job password the ticket generation holds for the job is wiped with the
// object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"
#include "win/extescape.h"

class PDLEncryption;

class XOemPdev : public IPrinterDcDevice {
public:
    // Set one item: input {32-bit id, 32-bit length, bytes} and three zero bytes.
    static constexpr ULONG kEscapeSetJobData = 0xF43574AA;
    // Input the 32-bit id; output the item's 32-bit size, 0 when absent.
    static constexpr ULONG kEscapeGetJobDataSize = 0xF43574AB;
    // Input the 32-bit id; output the item's bytes.
    static constexpr ULONG kEscapeGetJobData = 0xF43574AC;
    // The item whose storing empties kDerivedFromDevmodeItem.
    static constexpr std::int32_t kDevmodeItem = 1;
    static constexpr std::int32_t kDerivedFromDevmodeItem = 22;

    XOemPdev();
    XOemPdev(const XOemPdev&) = delete;
    XOemPdev& operator=(const XOemPdev&) = delete;

    // Virtual operations, in this order.
    virtual ~XOemPdev();
    // Absent: output emptied, false.
    virtual bool GetString(std::int32_t id, CXString& value) const;
    // Absent, or not 4 bytes: output 0, false.
    virtual bool GetLong(std::int32_t id, std::int32_t& value) const;
    // Absent: output cleared, false.
    virtual bool GetBytes(std::int32_t id, ByteBuffer& bytes) const;
    virtual void SetLong(std::int32_t id, std::uint32_t value);
    virtual void SetString(std::int32_t id, const CXString& value);
    // A copy of the bytes replaces what the id held.
    virtual void SetBytes(std::int32_t id, const ByteBuffer& bytes);
    virtual void clear();
    virtual void NoOpVirtual() {}

    // The two objects' items change places (a job moving to a new device
    // object).
    void SwapJobData(XOemPdev& other) { m_jobData.swap(other.m_jobData); }

    // The job's encryption state, made on the first call.
    PDLEncryption& GetPasscodeEncryption();

    // Sends one item to the device object of the DC: a record of n + 11
    // bytes (id, n, the bytes, three zeros). False, with nothing sent, for
    // an item whose record would not fit the escape's 32-bit size, and when
    // the escape was not answered.
    static bool SendJobDataEscape(HDC dc, std::uint32_t id, const ByteBuffer& bytes);
    // The escape's input size for an item of n bytes, n + 11 worked out in
    // 64 bits; false when it does not fit the escape's signed 32-bit size.
    static bool GetJobDataRecordSize(std::uint64_t itemSize, std::int32_t& recordSize);

    // The three job-data escapes; 0 for any other.
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override;

    // The job's document-encryption decision, taken once per object by the
    // ticket generation: whether it was taken, and the switch it set.
    bool IsPdlEncryptionDecided() const { return m_bPdlEncryptionDecided; }
    void SetPdlEncryptionDecided(bool decided) { m_bPdlEncryptionDecided = decided; }
    bool GetPdlEncryptionSwitch() const { return m_bPdlEncryptionSwitch; }
    void SetPdlEncryptionSwitch(bool on) { m_bPdlEncryptionSwitch = on; }
    // The job password the ticket generation chose for the job.
    const CXString& GetJobPassword() const { return m_jobPassword; }
    void SetJobPassword(const CXString& password);

    // What the spool writer hands on of the job's driver collation: whether
    // the driver prints the collated copies itself (the job is then spooled
    // to a file and patched once per copy), how many copies, and the job's
    // "sides" and "tkdv-page-layout" values.
    struct DriverCollation {
        bool collatingCopies = false;
        std::int32_t copies = 1;
        std::int32_t sides = 5420;
        std::int32_t pageLayout = 7240;
    };
    DriverCollation m_driverCollation;

private:
    // Destroyed in the reverse order: the encryption state, the items, the
    // password.
    bool m_bPdlEncryptionSwitch = false;
    bool m_bPdlEncryptionDecided = false;
    CXString m_jobPassword;
    std::map<std::int32_t, TvkSharedPtr<ByteBuffer>> m_jobData;
    std::unique_ptr<PDLEncryption> m_pPasscodeEncryption;
};
