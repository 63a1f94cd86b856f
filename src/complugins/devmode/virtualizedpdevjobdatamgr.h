// Per-job data items (a 32-bit id and a byte string each) that must reach
// the other modules of the same job.
//
// Two back ends behind one interface. Escape mode: the items go to the
// rendering device object of the job's printer DC through its private
// escapes. Table mode (the driver's capability bits hold XPS 0x400 or PDF
// 0x80000): the items go into a job-data table of the process, found by
// every module of the process through the named file mapping
// "Local\XpsDocumentEvents_<process id in hex>_<table selector>", whose 72-byte
// view carries the table's address under a check value. File mappings are
// objects of this process only (win/namedobjects.h), so the address never
// leaves the process and no other process can take the name. One lock of
// the whole process guards the table and every connection, whichever
// module makes them, and every access finds the table afresh through the
// mapping, so a table that another object released is never used again.
//
// Objects are short-lived: build one for an access, connect, read or write.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

// The process's job data: records by key, items by id, both searched in order.
struct JobDataTable {
    struct Item {
        std::uint32_t id = 0;
        std::vector<std::uint8_t> value;
    };
    struct Record {
        std::uintptr_t key = 0;
        std::vector<Item> items;
    };
    std::vector<Record> records;
};

class VirtualizedPDevJobDataMgr {
public:
    static constexpr std::size_t kViewSize = 72;
    // The ids the print-ticket provider uses: the token of the application's
    // core helper in the process's registry of live helpers
    // (spooler/corehelperregistry.h, 8 bytes) and the id of the process that
    // stored it.
    static constexpr std::uint32_t kItemCoreHelperInterface = 40;
    static constexpr std::uint32_t kItemCoreHelperProcessId = 41;
    // The job's DEVMODE.
    static constexpr std::uint32_t kItemJobDevmode = 1;

    // Escape mode on; the key is the DC, or the printer handle for a DC of
    // INVALID_HANDLE_VALUE; connects (table selector 0) by the printer's
    // capability bits when the key is not null.
    VirtualizedPDevJobDataMgr(HDC dc, HANDLE printer);
    // Keyed by the printer handle, for the table of the selector, connected
    // with the capability bits given (the print-ticket provider: 1 and 0x400).
    VirtualizedPDevJobDataMgr(HANDLE printer, std::uint32_t tableSelector, std::uint64_t capabilityBits);
    virtual ~VirtualizedPDevJobDataMgr() = default;
    virtual void Reserved() {}
    VirtualizedPDevJobDataMgr(const VirtualizedPDevJobDataMgr&) = delete;
    VirtualizedPDevJobDataMgr& operator=(const VirtualizedPDevJobDataMgr&) = delete;

    // True on success (also when the bits keep the object in escape mode).
    bool OpenJobData(std::uint64_t capabilityBits);

    void SetBytesValue(std::uint32_t id, const ByteBuffer& value);
    void SetLongValue(std::uint32_t id, std::int32_t value);
    // Stored as UTF-16 with its terminator.
    void SetStringValue(std::uint32_t id, const CXString& value);
    // False (value empty or 0) when the item is absent; a 32-bit read also
    // when the item is not 4 bytes.
    bool GetBytesValue(std::uint32_t id, ByteBuffer& value);
    bool GetLongValue(std::uint32_t id, std::int32_t& value);
    bool GetStringValue(std::uint32_t id, CXString& value);
    // Item 1, the job's DEVMODE (public and private part).
    void SetDevmodeValue(const ByteBuffer& devmode);
    // Removes the key's record (false in escape mode); the last record takes
    // the table and the mapping with it. True when a table was found.
    bool ReleaseJobData();
    // The same release, answering whether this key had a record to remove:
    // a key without one leaves every other job as it was.
    bool DeleteJobData();

    bool IsEscapeMode() const { return m_bEscapeMode; }
    bool IsConnected() const { return m_bConnected; }
    DWORD GetProcessId() const { return m_dwProcessId; }
    // The mapping's name for this object's process and selector.
    CXString GetMappingName() const;
    // The view as the last connection saw it; byte 64 tells whether that
    // connection made the mapping.
    const std::uint8_t* GetViewCopy() const { return m_viewCopy; }

    // 0 on success; 1 the mapping could not be made (error: the last error),
    // 2 not mapped, 3 no table, 4 a view that fails its check.
    int ConnectSharedJobDataTable(std::uint64_t capabilityBits, DWORD* error = nullptr);

private:
    // Under the lock: the table the mapping names now, or null; creator,
    // when given, receives the mapping handle of its creator.
    JobDataTable* FindCurrentTable(HANDLE* creator) const;
    // Under the lock: the table for a write, connecting again when the one
    // connected to was released meanwhile.
    JobDataTable* TableForWrite();
    JobDataTable::Record* FindRecord(JobDataTable& table) const;
    const JobDataTable::Item* FindJobDataItem(std::uint32_t id) const;
    JobDataTable::Item& GetOrCreateJobDataItem(JobDataTable& table, std::uint32_t id);
    // Under the lock: removes the key's record, and the table with its
    // mapping when that was the last; whether a table and whether a record
    // were found.
    void RemoveRecord(bool& tableFound, bool& recordRemoved);

    bool m_bEscapeMode = true;
    std::uintptr_t m_key = 0;
    HANDLE m_hPrinter = nullptr;
    DWORD m_dwProcessId = 0;
    std::uint32_t m_dwTableSelector = 0;
    std::uint8_t m_viewCopy[kViewSize] = {};
    bool m_bConnected = false;
};
