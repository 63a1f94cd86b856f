/*
 * Stores and fetches a job's data items, through printer escapes or in a table shared inside the
 * process. A constructor fixes the key and calls OpenJobData; without a table capability bit the
 * object stays in escape mode. In table mode a setter or getter takes the lock, finds the table
 * through the mapping, then the record by key and the item by id. The typed setters and getters
 * convert to and from bytes around SetBytesValue and GetBytesValue, though GetLongValue has its
 * own escape path. The lock is not recursive, so the private helpers that look up the table rely
 * on their caller to hold it.
 */
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"

#include <time.h>

#include <cstring>
#include <ctime>
#include <mutex>
#include <new>

#include "complugins/devmode/xoempdev.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hash32.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "win/extescape.h"
#include "win/fileapi.h"
#include "win/lasterror.h"
#include "win/namedobjects.h"

namespace {

// The one lock of the process over the job-data table and its connections.
constexpr const char* kJobDataLockName = "XpsDocumentEvents";

// The driver mask lets more bits through than the table test reads: 0x807C0 is 0x80000 plus 0x7C0,
// and of these 0x400 and 0x80000 alone lead to table mode. A driver that answers 0x40 stays in
// escape mode.
constexpr std::uint64_t kJobDataTableCapabilityBits = 0x400 | 0x80000;
constexpr std::uint64_t kJobDataDriverCapabilityMask = 0x807C0;

// The view's fields.
constexpr std::size_t kViewCheckValue = 0;
// These offsets are shared by all who open the mapping, so they have to change together. The text
// takes 32 bytes from 16 and ends at 48, where the handle starts; the address follows at 56 and
// the flag at 64, inside the 72 bytes of the view.
constexpr std::size_t kViewCreationTime = 8;
constexpr std::size_t kViewCreationText = 16;
constexpr std::size_t kViewMappingHandle = 48;
constexpr std::size_t kViewTableAddress = 56;
constexpr std::size_t kViewCreatedFlag = 64;

std::mutex& JobDataLock()
{
    return GetProcessNamedLock(kJobDataLockName);
}

// Hashes the 64 bytes from offset 8 to the end of the view. The check value at offset 0 lies
// outside that range, so storing it does not change the result it is compared with.
std::uint32_t JobDataViewCheckValue(const std::uint8_t* view)
{
    return Hash32::GetHash32(view + kViewCreationTime, VirtualizedPDevJobDataMgr::kViewSize - kViewCreationTime);
}

// The copy puts no alignment demand on the view pointer. T decides how many bytes are taken, so
// reader and writer of a field must name the same type.
template <class T>
T ReadJobDataView(const std::uint8_t* view, std::size_t offset)
{
    T value{};
    std::memcpy(&value, view + offset, sizeof value);
    return value;
}

template <class T>
void WriteJobDataView(std::uint8_t* view, std::size_t offset, T value)
{
    std::memcpy(view + offset, &value, sizeof value);
}

// The two zero bytes become part of the stored value: "AB" is kept as 41 00 42 00 00 00.
// GetStringValue takes one such terminator off again.
ByteBuffer JobDataStringValue(const CXString& text)
{
    ByteBuffer bytes(text);
    const std::uint8_t terminator[2] = {0, 0};
    bytes.Append(terminator, sizeof terminator);
    return bytes;
}

}  // namespace

VirtualizedPDevJobDataMgr::VirtualizedPDevJobDataMgr(HDC dc, HANDLE printer) : m_hPrinter(printer)
{
    m_key = reinterpret_cast<std::uintptr_t>(dc == INVALID_HANDLE_VALUE ? printer : dc);
    // With a null key the driver is not asked at all, and the object stays in escape mode,
    // unconnected.
    if (m_key != 0) {
        OpenJobData(PrintDriver::GetDriverCapability(printer, kJobDataDriverCapabilityMask));
    }
}

VirtualizedPDevJobDataMgr::VirtualizedPDevJobDataMgr(HANDLE printer, std::uint32_t tableSelector,
                                                     std::uint64_t capabilityBits)
    : m_key(reinterpret_cast<std::uintptr_t>(printer)), m_hPrinter(printer), m_dwTableSelector(tableSelector)
{
    OpenJobData(capabilityBits);
}

// The process id is in hex and the selector in decimal: process 4660 with selector 1 gives
// "Local\XpsDocumentEvents_1234_1". Objects share a table when both numbers agree.
CXString VirtualizedPDevJobDataMgr::GetMappingName() const
{
    return TavikUtilities::formatString("Local\\XpsDocumentEvents_%x_%u", m_dwProcessId, m_dwTableSelector);
}

bool VirtualizedPDevJobDataMgr::OpenJobData(std::uint64_t capabilityBits)
{
    // Held over the whole open-or-create sequence. Two objects connecting at once could otherwise
    // both miss the mapping and each set up a table.
    std::lock_guard<std::mutex> lock(JobDataLock());
    std::memset(m_viewCopy, 0, sizeof m_viewCopy);
    const RevertToPrinterSelfWrapper actingAsItself = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
    m_dwProcessId = GetCurrentProcessId();
    // In splwow64 the calling application's id, when it is known, takes the place of the process's
    // own, so jobs of different applications get differently named tables. An id of 0 falls back
    // to the current process.
    if (DriverLoadedContext::IsSplWow64() && DriverLoadedContext::GetProcessIdOfCallingApplication() != 0) {
        m_dwProcessId = DriverLoadedContext::GetProcessIdOfCallingApplication();
    }
    return ConnectSharedJobDataTable(capabilityBits) == 0;
}

// Takes no lock itself, because OpenJobData and TableForWrite already hold it and a second lock
// would block. Any code but 0 leaves the object out of both modes: escape mode is off and
// m_bConnected is false, so reads find nothing and writes are dropped.
int VirtualizedPDevJobDataMgr::ConnectSharedJobDataTable(std::uint64_t capabilityBits, DWORD* error)
{
    // Leaving before m_bEscapeMode is cleared is what keeps the object in escape mode.
    if ((capabilityBits & kJobDataTableCapabilityBits) == 0) {
        return 0;
    }
    m_bEscapeMode = false;
    m_bConnected = false;
    const CXString name = GetMappingName();
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    const bool existed = mapping != nullptr;
    if (!existed) {
        mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kViewSize, name.c_str());
        if (mapping == nullptr) {
            if (error != nullptr) {
                *error = GetLastError();
            }
            return 1;
        }
    }
    auto* view = static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kViewSize));
    if (view == nullptr) {
        CloseHandle(mapping);
        return 2;
    }
    int result = 0;
    if (existed) {
        // On a mismatch the stored address must not be used. The view is still copied for
        // GetViewCopy below, but the object stays unconnected.
        if (ReadJobDataView<std::uint32_t>(view, kViewCheckValue) != JobDataViewCheckValue(view)) {
            result = 4;
        }
    } else {
        auto* table = new (std::nothrow) JobDataTable;
        if (table == nullptr) {
            UnmapViewOfFile(view);
            CloseHandle(mapping);
            return 3;
        }
        const std::int64_t now = std::time(nullptr);
        const time_t when = static_cast<time_t>(now);
        tm local{};
        // In the C locale the text has 25 characters with its newline, so it fits with its
        // terminator. All 32 bytes go into the view and its hash, hence the zero fill.
        char text[32] = {};
        if (localtime_r(&when, &local) != nullptr) {
            std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
        }
        WriteJobDataView<std::int64_t>(view, kViewCreationTime, now);
        std::memcpy(view + kViewCreationText, text, sizeof text);
        WriteJobDataView<std::uint64_t>(view, kViewMappingHandle, reinterpret_cast<std::uintptr_t>(mapping));
        WriteJobDataView<std::uint64_t>(view, kViewTableAddress, reinterpret_cast<std::uintptr_t>(table));
        // Has to come after the fields it covers; a value computed earlier would make later
        // connections return 4.
        WriteJobDataView<std::uint32_t>(view, kViewCheckValue, JobDataViewCheckValue(view));
    }
    std::memcpy(m_viewCopy, view, kViewSize);
    // The flag is set in this object's copy alone. The shared view keeps 0 there, so its check
    // value stays valid.
    m_viewCopy[kViewCreatedFlag] = existed ? 0 : 1;
    UnmapViewOfFile(view);
    // The creator's handle keeps the mapping; it is closed with the table.
    if (existed) {
        CloseHandle(mapping);
    }
    m_bConnected = result == 0;
    return result;
}

// The mapping is opened afresh and closed again before returning, which leaves its lifetime to the
// creator's handle. The creator argument is not written when the lookup fails, so a caller must
// preset it.
JobDataTable* VirtualizedPDevJobDataMgr::FindCurrentTable(HANDLE* creator) const
{
    if (!m_bConnected) {
        return nullptr;
    }
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, GetMappingName().c_str());
    if (mapping == nullptr) {
        return nullptr;
    }
    JobDataTable* table = nullptr;
    if (auto* view = static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kViewSize))) {
        if (ReadJobDataView<std::uint32_t>(view, kViewCheckValue) == JobDataViewCheckValue(view)) {
            table = reinterpret_cast<JobDataTable*>(ReadJobDataView<std::uint64_t>(view, kViewTableAddress));
            if (creator != nullptr) {
                *creator = reinterpret_cast<HANDLE>(ReadJobDataView<std::uint64_t>(view, kViewMappingHandle));
            }
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return table;
}

// Reads do not reconnect: for them a released table means an absent item. Both capability bits are
// passed on reconnecting merely to get past the first test there. If that fails, m_bConnected is
// false and later writes end at the first test here.
JobDataTable* VirtualizedPDevJobDataMgr::TableForWrite()
{
    if (!m_bConnected) {
        return nullptr;
    }
    if (JobDataTable* table = FindCurrentTable(nullptr)) {
        return table;
    }
    // Released since this object connected: a new table, as a new
    // connection would make.
    if (ConnectSharedJobDataTable(kJobDataTableCapabilityBits) != 0) {
        return nullptr;
    }
    return FindCurrentTable(nullptr);
}

// The pointer leads into the records vector, so it holds until a record is added or removed.
JobDataTable::Record* VirtualizedPDevJobDataMgr::FindRecord(JobDataTable& table) const
{
    for (JobDataTable::Record& record : table.records) {
        if (record.key == m_key) {
            return &record;
        }
    }
    return nullptr;
}

// The item still belongs to the table; the caller must finish with it before giving up the lock.
const JobDataTable::Item* VirtualizedPDevJobDataMgr::FindJobDataItem(std::uint32_t id) const
{
    JobDataTable* table = FindCurrentTable(nullptr);
    JobDataTable::Record* record = table != nullptr ? FindRecord(*table) : nullptr;
    if (record == nullptr) {
        return nullptr;
    }
    for (const JobDataTable::Item& item : record->items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

JobDataTable::Item& VirtualizedPDevJobDataMgr::GetOrCreateJobDataItem(JobDataTable& table, std::uint32_t id)
{
    JobDataTable::Record* record = FindRecord(table);
    if (record == nullptr) {
        record = &table.records.emplace_back();
        record->key = m_key;
    }
    for (JobDataTable::Item& item : record->items) {
        if (item.id == id) {
            return item;
        }
    }
    if (record->items.empty()) {
        record->items.reserve(4);
    }
    // Adding an item may move the others, so the returned reference is good until the next item is
    // added to this record.
    JobDataTable::Item& item = record->items.emplace_back();
    item.id = id;
    return item;
}

// Replaces the whole value of the item, or makes the item. In table mode a write that finds no
// table is dropped without a report.
void VirtualizedPDevJobDataMgr::SetBytesValue(std::uint32_t id, const ByteBuffer& value)
{
    if (m_bEscapeMode) {
        XOemPdev::SendJobDataEscape(reinterpret_cast<HDC>(m_key), id, value);
        return;
    }
    std::lock_guard<std::mutex> lock(JobDataLock());
    if (JobDataTable* table = TableForWrite()) {
        GetOrCreateJobDataItem(*table, id).value.assign(value.GetData(), value.GetData() + value.GetSize());
    }
}

void VirtualizedPDevJobDataMgr::SetLongValue(std::uint32_t id, std::int32_t value)
{
    SetBytesValue(id, ByteBuffer::createFromIntValue(value));
}

void VirtualizedPDevJobDataMgr::SetStringValue(std::uint32_t id, const CXString& value)
{
    SetBytesValue(id, JobDataStringValue(value));
}

bool VirtualizedPDevJobDataMgr::GetBytesValue(std::uint32_t id, ByteBuffer& value)
{
    value.Clear();
    if (m_bEscapeMode) {
        const std::uint32_t query = id;  // the id as its four bytes, low first
        std::uint32_t size = 0;
        const auto dc = reinterpret_cast<HDC>(m_key);
        // Two calls are needed, since the buffer can be made after the size is known. The upper
        // limit exists because the size is passed on as an int. A size of 0 counts as absent here,
        // while table mode returns true for an item with an empty value.
        if (ExtEscape(dc, static_cast<int>(XOemPdev::kEscapeGetJobDataSize), sizeof query,
                      reinterpret_cast<LPCSTR>(&query), sizeof size, reinterpret_cast<LPSTR>(&size)) <= 0 ||
            size == 0 || size > 0x7FFFFFFF) {
            return false;
        }
        ByteBuffer bytes(static_cast<std::size_t>(size));
        if (ExtEscape(dc, static_cast<int>(XOemPdev::kEscapeGetJobData), sizeof query,
                      reinterpret_cast<LPCSTR>(&query), static_cast<int>(size),
                      reinterpret_cast<LPSTR>(bytes.GetData())) <= 0) {
            return false;
        }
        value = std::move(bytes);
        return true;
    }
    std::lock_guard<std::mutex> lock(JobDataLock());
    const JobDataTable::Item* item = FindJobDataItem(id);
    if (item == nullptr) {
        return false;
    }
    // Built while the lock is held, as the item's bytes lie in the shared table and another object
    // could replace or release them.
    value = ByteBuffer(item->value.data(), item->value.size());
    return true;
}

bool VirtualizedPDevJobDataMgr::GetLongValue(std::uint32_t id, std::int32_t& value)
{
    value = 0;
    if (m_bEscapeMode) {
        const std::uint32_t query = id;  // the id as its four bytes, low first
        std::int32_t answer = 0;
        if (ExtEscape(reinterpret_cast<HDC>(m_key), static_cast<int>(XOemPdev::kEscapeGetJobData), sizeof query,
                      reinterpret_cast<LPCSTR>(&query), sizeof answer, reinterpret_cast<LPSTR>(&answer)) <= 0) {
            return false;
        }
        value = answer;
        return true;
    }
    ByteBuffer bytes;
    if (!GetBytesValue(id, bytes) || bytes.GetSize() != 4) {
        return false;
    }
    value = bytes.getAsIntValue();
    return true;
}

bool VirtualizedPDevJobDataMgr::GetStringValue(std::uint32_t id, CXString& value)
{
    value = CXString();
    ByteBuffer bytes;
    if (!GetBytesValue(id, bytes)) {
        return false;
    }
    std::u16string text;
    // Joins byte pairs, low byte first: 41 00 42 00 00 00 gives 'A', 'B' and a zero, which is then
    // removed. An odd last byte is ignored.
    for (std::size_t at = 0; at + 1 < bytes.GetSize(); at += 2) {
        text.push_back(static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)));
    }
    if (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    value = CXString(text);
    return true;
}

void VirtualizedPDevJobDataMgr::SetDevmodeValue(const ByteBuffer& devmode)
{
    SetBytesValue(kItemJobDevmode, devmode);
}

void VirtualizedPDevJobDataMgr::RemoveRecord(bool& tableFound, bool& recordRemoved)
{
    tableFound = false;
    recordRemoved = false;
    if (m_bEscapeMode) {
        return;
    }
    std::lock_guard<std::mutex> lock(JobDataLock());
    HANDLE creator = nullptr;
    JobDataTable* table = FindCurrentTable(&creator);
    if (table == nullptr) {
        return;
    }
    tableFound = true;
    recordRemoved = std::erase_if(table->records, [this](const JobDataTable::Record& record) {
                        return record.key == m_key;
                    }) != 0;
    // This also catches a table that had no records at all: an object that connects, writes
    // nothing and releases takes the table away, with tableFound true and recordRemoved false.
    if (table->records.empty()) {
        // Nobody can look up the address between these two steps, because lookups need the lock
        // held here.
        delete table;
        // The creator's handle is the mapping's last: the name goes with it.
        CloseHandle(creator);
    }
}

bool VirtualizedPDevJobDataMgr::ReleaseJobData()
{
    bool tableFound = false;
    bool recordRemoved = false;
    RemoveRecord(tableFound, recordRemoved);
    return tableFound;
}

bool VirtualizedPDevJobDataMgr::DeleteJobData()
{
    bool tableFound = false;
    bool recordRemoved = false;
    RemoveRecord(tableFound, recordRemoved);
    return recordRemoved;
}
