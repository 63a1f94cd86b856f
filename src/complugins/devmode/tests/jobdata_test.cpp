/*
 * Drives VirtualizedPDevJobDataMgr through its two modes and checks what other managers, modules,
 * threads and devices then see. In table mode the items sit in a table found through a file
 * mapping named after process and selector, with one record per printer handle, so managers built
 * separately meet the same data. In escape mode each write travels as a DrvEscape call to the
 * device registered for the DC, and reads come back from that device. Tests create printers
 * through the fixture, whose destructor releases their records, because a leftover mapping would
 * be found by the next test in the same process.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "tavik/testsupport.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hash32.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/extescape.h"
#include "win/fileapi.h"
#include "win/namedobjects.h"

namespace jobdata_test {

// Third argument of the constructor that names its selector outright. The two-argument constructor
// is given none, so there the mode follows from the capability stored with the printer.
constexpr std::uint64_t kXps = 0x400;

class JobDataTest : public tavik::test::StateRootTest {
protected:
    // Runs before the members are destroyed, so the Printer objects behind the handles still exist
    // while their records are released.
    ~JobDataTest() override
    {
        // No table outlives its test.
        for (HANDLE printer : m_handles) {
            // Tests use selectors 0 and 1, and each selector has its own mapping, so both are
            // released for every handle.
            VirtualizedPDevJobDataMgr(printer, 0, kXps).ReleaseJobData();
            VirtualizedPDevJobDataMgr(printer, 1, kXps).ReleaseJobData();
        }
        // Reset only after the releases: the process id in the mapping name follows this context,
        // and an earlier reset could make the releases look under another name.
        DriverLoadedContext::SetSplWow64Context(false, 0);
    }

    // Stores the capability before a manager can be built on the handle, since it decides between
    // table and escape mode. The fixture keeps the Printer, so the handle stays usable until the
    // destructor has released its records.
    HANDLE MakePrinter(const std::string& name, std::uint32_t capability)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString::FromUtf8(name)));
        m_printers.back()->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capability);
        m_handles.push_back(m_printers.back()->GetPrinterHandle(false));
        return m_handles.back();
    }

    // Probes by opening the name without creating it. The probe's handle is closed at once,
    // because an open handle would itself keep the mapping alive and falsify later checks.
    static bool MappingExists(const CXString& name)
    {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
        if (mapping != nullptr) {
            CloseHandle(mapping);
        }
        return mapping != nullptr;
    }

    std::vector<std::unique_ptr<Printer>> m_printers;
    std::vector<HANDLE> m_handles;
};

TEST_F(JobDataTest, TwoManagersWithOneSelectorShareATable)
{
    HANDLE printer = MakePrinter("Xps printer", 0x400 | 0x800);
    VirtualizedPDevJobDataMgr writer(INVALID_HANDLE_VALUE, printer);
    EXPECT_FALSE(writer.IsEscapeMode());
    EXPECT_TRUE(writer.IsConnected());
    // Byte 64 of the view copy is 1 for the manager that made the mapping and 0 for one that
    // joined it, as the reader below does.
    EXPECT_EQ(writer.GetViewCopy()[64], 1);
    writer.SetLongValue(41, 4242);
    writer.SetStringValue(33, CXString("winword.exe"));

    VirtualizedPDevJobDataMgr reader(INVALID_HANDLE_VALUE, printer);
    EXPECT_EQ(reader.GetViewCopy()[64], 0);
    std::int32_t value = 0;
    EXPECT_TRUE(reader.GetLongValue(41, value));
    EXPECT_EQ(value, 4242);
    CXString application;
    EXPECT_TRUE(reader.GetStringValue(33, application));
    EXPECT_EQ(application, CXString("winword.exe"));
    ByteBuffer raw;
    EXPECT_TRUE(reader.GetBytesValue(33, raw));
    // "winword.exe" has 11 characters, so 12 units of 2 bytes make 24.
    EXPECT_EQ(raw.GetSize(), 24u);  // UTF-16 and the terminator

    // The other selector's table is another one.
    VirtualizedPDevJobDataMgr provider(printer, 1, kXps);
    EXPECT_FALSE(provider.GetLongValue(41, value));
    EXPECT_EQ(value, 0);
}

// Pins the 72-byte layout that modules sharing the mapping must agree on: check value at 0, text
// at 16, a 64-bit table value at 56 and, in the copy only, the created flag at 64.
TEST_F(JobDataTest, TheViewCarriesTheTableUnderItsCheckValue)
{
    HANDLE printer = MakePrinter("Viewed", 0x80000);
    VirtualizedPDevJobDataMgr manager(INVALID_HANDLE_VALUE, printer);
    const std::uint8_t* view = manager.GetViewCopy();
    std::uint32_t check = 0;
    std::memcpy(&check, view, 4);
    std::vector<std::uint8_t> original(view, view + 72);
    // The check value covers bytes 8 to 71, which include offset 64, so the flag set in the copy
    // would otherwise change the hash.
    original[64] = 0;  // the copy's created flag is not part of the view
    EXPECT_EQ(check, Hash32::GetHash32(original.data() + 8, 64));
    const std::string text(reinterpret_cast<const char*>(view + 16), 25);
    EXPECT_EQ(text.size(), 25u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(view[16 + 25], 0);
    std::uint64_t table = 0;
    std::memcpy(&table, view + 56, 8);
    EXPECT_NE(table, 0u);
    // The process id appears in hexadecimal and the selector in decimal; the two-argument
    // constructor gives selector 0.
    EXPECT_EQ(manager.GetMappingName(),
              TavikUtilities::formatString("Local\\XpsDocumentEvents_%x_%u", GetCurrentProcessId(), 0));
}

TEST_F(JobDataTest, ItemsAreReplacedAndReadOnlyInTheirForm)
{
    HANDLE printer = MakePrinter("Items", 0x400);
    VirtualizedPDevJobDataMgr manager(printer, 1, kXps);
    const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    manager.SetBytesValue(40, ByteBuffer(eight, 8));
    // Starts at 99 so that the 0 expected below shows that a failed read overwrites the caller's
    // variable.
    std::int32_t value = 99;
    EXPECT_FALSE(manager.GetLongValue(40, value));  // 8 bytes are no 32-bit value
    EXPECT_EQ(value, 0);
    manager.SetLongValue(40, 7);
    ByteBuffer bytes;
    EXPECT_TRUE(manager.GetBytesValue(40, bytes));
    // The 4 bytes replace the earlier 8 altogether; an item keeps neither its old length nor its
    // old tail.
    EXPECT_EQ(bytes.GetSize(), 4u);
    EXPECT_TRUE(manager.GetLongValue(40, value));
    EXPECT_EQ(value, 7);
    manager.SetLongValue(40, 8);
    EXPECT_TRUE(manager.GetLongValue(40, value));
    EXPECT_EQ(value, 8);

    // Absent items answer false.
    CXString text("left");
    EXPECT_FALSE(manager.GetStringValue(77, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(manager.GetBytesValue(77, bytes));
    EXPECT_EQ(bytes.GetSize(), 0u);
    // One byte is less than a UTF-16 unit. The item exists, so the string read answers true, but
    // there is no character to return.
    manager.SetBytesValue(78, ByteBuffer(eight, 1));
    EXPECT_TRUE(manager.GetStringValue(78, text));
    EXPECT_TRUE(text.IsEmpty());
}

// Both printers use selector 1, so their records share one table, and the mapping has to last
// until the second record is released.
TEST_F(JobDataTest, ReleasingTheLastRecordTakesTheMappingAlong)
{
    HANDLE first = MakePrinter("Released one", 0x400);
    HANDLE second = MakePrinter("Released two", 0x400);
    VirtualizedPDevJobDataMgr a(first, 1, kXps);
    VirtualizedPDevJobDataMgr b(second, 1, kXps);
    a.SetLongValue(1, 1);
    b.SetLongValue(1, 2);
    EXPECT_TRUE(a.ReleaseJobData());
    EXPECT_TRUE(MappingExists(a.GetMappingName()));
    std::int32_t value = 0;
    EXPECT_TRUE(b.GetLongValue(1, value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(b.ReleaseJobData());
    EXPECT_FALSE(MappingExists(a.GetMappingName()));

    // `a` connected to the table that is gone: its reads find nothing, its
    // writes go to a new table.
    EXPECT_FALSE(a.GetLongValue(1, value));
    a.SetLongValue(2, 5);
    EXPECT_TRUE(MappingExists(a.GetMappingName()));
    VirtualizedPDevJobDataMgr fresh(first, 1, kXps);
    EXPECT_TRUE(fresh.GetLongValue(2, value));
    EXPECT_EQ(value, 5);
    // The table is new, not revived: item 1, written before the release, is gone although the
    // printer handle is the same.
    EXPECT_FALSE(fresh.GetLongValue(1, value));
}

// Neither 0x200 nor 0x800 brings table mode, so no mapping is made and a release has no record to
// remove.
TEST_F(JobDataTest, WithoutXpsOrPdfTheManagerStaysInEscapeMode)
{
    HANDLE printer = MakePrinter("PostScript only", 0x200 | 0x800);
    VirtualizedPDevJobDataMgr manager(INVALID_HANDLE_VALUE, printer);
    EXPECT_TRUE(manager.IsEscapeMode());
    EXPECT_FALSE(MappingExists(manager.GetMappingName()));
    EXPECT_FALSE(manager.ReleaseJobData());
}

TEST_F(JobDataTest, InThe32BitHostTheMappingNamesTheCallingApplication)
{
    DriverLoadedContext::SetSplWow64Context(true, 0x4242);
    HANDLE printer = MakePrinter("Wow printer", 0x400);
    VirtualizedPDevJobDataMgr manager(INVALID_HANDLE_VALUE, printer);
    // The id given with the context replaces the current process id, so the table belongs to the
    // calling application and not to the host.
    EXPECT_EQ(manager.GetProcessId(), 0x4242u);
    EXPECT_EQ(manager.GetMappingName(), CXString("Local\\XpsDocumentEvents_4242_0"));
    // Released here because the context changes on the next line; the fixture's destructor would
    // then look under the current process id and miss this table.
    EXPECT_TRUE(manager.ReleaseJobData());
    // An id of 0 names no caller, and the manager falls back to the current process id.
    DriverLoadedContext::SetSplWow64Context(true, 0);
    VirtualizedPDevJobDataMgr own(INVALID_HANDLE_VALUE, printer);
    EXPECT_EQ(own.GetProcessId(), GetCurrentProcessId());
}

// Name and size match what the manager expects, so the contents have to give the mapping away. A
// refused mapping leaves the manager unconnected: writes are dropped without an exception and
// reads answer false.
TEST_F(JobDataTest, AForeignMappingOfTheNameIsNotUsed)
{
    HANDLE printer = MakePrinter("Foreign", 0x400);
    const CXString name =
        TavikUtilities::formatString("Local\\XpsDocumentEvents_%x_%u", GetCurrentProcessId(), 1);
    HANDLE foreign = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 72, name.c_str());
    ASSERT_NE(foreign, nullptr);
    auto* view = static_cast<std::uint8_t*>(MapViewOfFile(foreign, FILE_MAP_ALL_ACCESS, 0, 0, 72));
    std::memset(view, 0xAB, 72);
    // Only the view goes; the handle stays open until the end of the test and keeps the name
    // occupied while the manager connects.
    UnmapViewOfFile(view);
    VirtualizedPDevJobDataMgr manager(printer, 1, kXps);
    EXPECT_FALSE(manager.IsConnected());
    manager.SetLongValue(1, 1);
    std::int32_t value = 0;
    EXPECT_FALSE(manager.GetLongValue(1, value));
    CloseHandle(foreign);
}

// The operations a job's document events make on the table, case by case.
TEST_F(JobDataTest, TableModeOperationsOfOneJob)
{
    HANDLE printer = MakePrinter("Document events", 0x400);
    HANDLE other = MakePrinter("Other job", 0x400);
    VirtualizedPDevJobDataMgr job(INVALID_HANDLE_VALUE, printer);
    VirtualizedPDevJobDataMgr neighbour(INVALID_HANDLE_VALUE, other);
    // Gives the second printer a record in the same table, which the deletions below must leave
    // alone.
    neighbour.SetLongValue(16, 77);

    // A string of n characters is 2n + 2 bytes and reads back as itself;
    // read as a 32-bit value it is 0 unless it happens to be 4 bytes long.
    struct StringCase {
        const char* text;
        std::size_t bytes;
    };
    // "Report 7.docx" has 13 characters, hence 2 * 13 + 2 = 28 bytes.
    for (const StringCase& c : {StringCase{"", 2}, StringCase{"a", 4}, StringCase{"Report 7.docx", 28}}) {
        job.SetStringValue(7, CXString(c.text));
        ByteBuffer raw;
        job.GetBytesValue(7, raw);
        EXPECT_EQ(raw.GetSize(), c.bytes) << c.text;
        CXString back("stale");
        job.GetStringValue(7, back);
        EXPECT_EQ(back, CXString(c.text));
        std::int32_t value = -1;
        job.GetLongValue(7, value);
        // "a" is stored as 61 00 00 00, four bytes that read as the little-endian value 0x61, or
        // 97. The other lengths are refused and leave 0.
        EXPECT_EQ(value, c.bytes == 4 ? static_cast<std::int32_t>(c.text[0]) : 0) << c.text;
    }

    // A 32-bit value written twice is one item; the second value wins.
    job.SetLongValue(35, 1);
    job.SetLongValue(35, 2);
    std::int32_t value = 0;
    EXPECT_TRUE(job.GetLongValue(35, value));
    EXPECT_EQ(value, 2);

    // The DEVMODE is item 1, its bytes as given.
    const std::vector<std::uint8_t> devmode(220 + 16, 0x5A);
    job.SetDevmodeValue(ByteBuffer(devmode.data(), devmode.size()));
    ByteBuffer stored;
    EXPECT_TRUE(job.GetBytesValue(1, stored));
    EXPECT_EQ(std::vector<std::uint8_t>(stored.GetData(), stored.GetData() + stored.GetSize()), devmode);

    // Deleting a key without a record answers false and leaves the others.
    HANDLE third = MakePrinter("No job yet", 0x400);
    EXPECT_FALSE(VirtualizedPDevJobDataMgr(INVALID_HANDLE_VALUE, third).DeleteJobData());
    EXPECT_TRUE(job.GetLongValue(35, value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(neighbour.GetLongValue(16, value));
    EXPECT_EQ(value, 77);

    // Deleting this job's record keeps the neighbour's; the last one takes
    // the table, and the next write makes a new one.
    EXPECT_TRUE(job.DeleteJobData());
    EXPECT_FALSE(job.DeleteJobData());
    EXPECT_FALSE(job.GetLongValue(35, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(MappingExists(job.GetMappingName()));
    EXPECT_TRUE(neighbour.DeleteJobData());
    EXPECT_FALSE(MappingExists(job.GetMappingName()));
    VirtualizedPDevJobDataMgr next(INVALID_HANDLE_VALUE, printer);
    // The flag is 1 again because the old mapping went with the neighbour's record and this
    // manager had to create another.
    EXPECT_EQ(next.GetViewCopy()[64], 1);
    next.SetLongValue(16, 5);
    EXPECT_TRUE(next.GetLongValue(16, value));
    EXPECT_EQ(value, 5);
}

// A device that keeps what the escapes bring.
class RecordingDevice : public IPrinterDcDevice {
public:
    // Copies the input, since the caller's buffer need not outlive the call, and returns a
    // positive value as success. The output buffer is left untouched, so this device suits tests
    // that only write.
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG, void*) override
    {
        escapes.push_back(escape);
        const auto* bytes = static_cast<const std::uint8_t*>(input);
        inputs.emplace_back(bytes, bytes + inputSize);
        return 1;
    }
    std::vector<ULONG> escapes;
    std::vector<std::vector<std::uint8_t>> inputs;
};

// A printer DC of the test's own, its device registered while it lives.
class DcWithDevice {
public:
    explicit DcWithDevice(IPrinterDcDevice& device) { RegisterPrinterDcDevice(Dc(), &device); }
    ~DcWithDevice() { Unregister(); }
    // The DC is the address of this object's own member, so a copy would have a DC that was never
    // registered.
    DcWithDevice(const DcWithDevice&) = delete;
    DcWithDevice& operator=(const DcWithDevice&) = delete;
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }
    // Registering a null device removes the entry. The destructor calls this again after a test
    // has done so itself, so it must bear repetition.
    void Unregister() { RegisterPrinterDcDevice(Dc(), nullptr); }

private:
    // Its value is never read; only its address matters, which no other live object shares.
    int m_anchor = 0;
};

TEST_F(JobDataTest, InEscapeModeTheDeviceGetsIdLengthBytesAndThreeZeros)
{
    HANDLE printer = MakePrinter("Escaping", 0x200);
    RecordingDevice device;
    // Declared after the device and therefore destroyed first, so the registration never points at
    // a dead device.
    DcWithDevice dc(device);
    VirtualizedPDevJobDataMgr manager(dc.Dc(), printer);
    ASSERT_TRUE(manager.IsEscapeMode());
    manager.SetStringValue(0x01020304, CXString("ab"));
    ASSERT_EQ(device.escapes, (std::vector<ULONG>{0xF43574AA}));
    // The id 0x01020304 goes out low byte first, then the length 6 for two characters and the
    // terminator, then those 6 bytes and three zeros: 4 + 4 + 6 + 3 = 17 bytes.
    EXPECT_EQ(device.inputs[0], (std::vector<std::uint8_t>{4, 3, 2, 1, 6, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0, 0}));
}

TEST_F(JobDataTest, InEscapeModeItemsTravelToTheRenderingDeviceAndBack)
{
    HANDLE printer = MakePrinter("Rendering", 0x200);
    XOemPdev device;
    DcWithDevice dc(device);
    VirtualizedPDevJobDataMgr manager(dc.Dc(), printer);
    manager.SetLongValue(7, 99);
    manager.SetStringValue(8, CXString("Ann Smith"));
    std::int32_t value = 0;
    // Asks the device directly first, so a fault in the manager's own read path cannot hide
    // whether the write arrived.
    EXPECT_TRUE(device.GetLong(7, value));
    EXPECT_EQ(value, 99);
    CXString text;
    EXPECT_TRUE(device.GetString(8, text));
    EXPECT_EQ(text, CXString("Ann Smith"));

    value = 0;
    EXPECT_TRUE(manager.GetLongValue(7, value));
    EXPECT_EQ(value, 99);
    EXPECT_TRUE(manager.GetStringValue(8, text));
    EXPECT_EQ(text, CXString("Ann Smith"));
    EXPECT_FALSE(manager.GetStringValue(9, text));
    EXPECT_FALSE(manager.GetLongValue(9, value));
    EXPECT_EQ(value, 0);
    // "Ann Smith" takes 2 * 9 + 2 = 20 bytes, and the device applies the same 4-byte rule to
    // 32-bit reads as the table does.
    EXPECT_FALSE(device.GetLong(8, value));  // not 4 bytes
    dc.Unregister();
    // No device any more: nothing answers.
    EXPECT_FALSE(manager.GetLongValue(7, value));
}

TEST_F(JobDataTest, InEscapeModeAnIdTheRendererDoesNotKnowReadsAsNothing)
{
    HANDLE printer = MakePrinter("Unknown id", 0x200);
    XOemPdev device;
    DcWithDevice dc(device);
    VirtualizedPDevJobDataMgr manager(dc.Dc(), printer);
    manager.SetDevmodeValue(ByteBuffer::createFromIntValue(3));
    // Filled beforehand so that the size of 0 below shows the failed read emptied the buffer.
    ByteBuffer bytes = ByteBuffer::createFromIntValue(9);
    EXPECT_FALSE(manager.GetBytesValue(12, bytes));
    EXPECT_EQ(bytes.GetSize(), 0u);
    EXPECT_TRUE(manager.GetBytesValue(1, bytes));
    EXPECT_EQ(bytes.GetSize(), 4u);
    // Nothing to delete on this side: the renderer's store is its own.
    EXPECT_FALSE(manager.DeleteJobData());
}

TEST_F(JobDataTest, TheDeviceRefusesMalformedEscapes)
{
    XOemPdev device;
    // Six bytes end inside the length field; id and length alone need eight.
    const std::uint8_t shortRecord[6] = {1, 0, 0, 0, 9, 0};
    EXPECT_LT(device.DrvEscape(XOemPdev::kEscapeSetJobData, sizeof shortRecord, shortRecord, 0, nullptr), 0);
    // The length claims 200 bytes but only 4 follow, so the device has to compare it with the
    // input size before it copies.
    const std::uint8_t overlong[12] = {1, 0, 0, 0, 200, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_LT(device.DrvEscape(XOemPdev::kEscapeSetJobData, sizeof overlong, overlong, 0, nullptr), 0);
    device.SetLong(1, 5);
    const std::uint32_t id = 1;
    std::uint8_t small[2] = {};
    // The stored item has 4 bytes and the output buffer 2; the device answers with an error
    // instead of a truncated value.
    EXPECT_LT(device.DrvEscape(XOemPdev::kEscapeGetJobData, 4, &id, sizeof small, small), 0);
    // An escape the device does not know gives 0, distinct from the negative answers for malformed
    // ones.
    EXPECT_EQ(device.DrvEscape(0x1234, 0, nullptr, 0, nullptr), 0);
}

using JobDataModuleSetLong = void (*)(void*, std::uint32_t, std::uint32_t, std::int32_t);
using JobDataModuleGetLong = int (*)(void*, std::uint32_t, std::uint32_t, std::int32_t*);
using JobDataModuleRelease = int (*)(void*, std::uint32_t);

TEST_F(JobDataTest, AnotherModuleOfTheProcessMeetsTheSameTable)
{
    const std::string path = (GetThisModuleFolder() + "jobdatamodule/libjobdatamodule.so").ToUtf8();
    // RTLD_LOCAL keeps the module's symbols out of the global scope, so its functions are reached
    // through dlsym alone.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    // The casts are unchecked: the three aliases above must match the module's exported signatures
    // exactly.
    auto set = reinterpret_cast<JobDataModuleSetLong>(::dlsym(module, "JobDataModuleSetLong"));
    auto get = reinterpret_cast<JobDataModuleGetLong>(::dlsym(module, "JobDataModuleGetLong"));
    auto release = reinterpret_cast<JobDataModuleRelease>(::dlsym(module, "JobDataModuleRelease"));
    ASSERT_TRUE(set && get && release);

    HANDLE printer = MakePrinter("Two modules", 0x400);
    set(printer, 1, 41, static_cast<std::int32_t>(GetCurrentProcessId()));
    std::int32_t value = 0;
    VirtualizedPDevJobDataMgr here(printer, 1, kXps);
    EXPECT_EQ(here.GetViewCopy()[64], 0);  // the other module made it
    EXPECT_TRUE(here.GetLongValue(41, value));
    EXPECT_EQ(value, static_cast<std::int32_t>(GetCurrentProcessId()));
    here.SetLongValue(42, 17);
    EXPECT_EQ(get(printer, 1, 42, &value), 1);
    EXPECT_EQ(value, 17);
    // The module releases the record that both sides wrote to. It was the table's last, so the
    // mapping goes even though the manager here still exists.
    EXPECT_EQ(release(printer, 1), 1);
    EXPECT_FALSE(MappingExists(here.GetMappingName()));
    ::dlclose(module);
}

TEST_F(JobDataTest, ThreadsOfSeveralJobsShareTheTableSafely)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 200;
    std::vector<HANDLE> printers;
    for (int t = 0; t < kThreads; ++t) {
        // Printers are made before any thread starts, because MakePrinter appends to the fixture's
        // vectors without a lock.
        printers.push_back(MakePrinter("Threaded " + std::to_string(t), 0x400));
    }
    // One counter per thread, so no two threads write the same element and no lock is needed; they
    // are read only after the joins.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // A new manager each round makes every round connect again, while other threads
                // may be releasing their records.
                VirtualizedPDevJobDataMgr manager(printers[t], 1, kXps);
                manager.SetLongValue(1, round);
                manager.SetStringValue(2, CXString::FromUtf8(std::to_string(t)));
                std::int32_t value = -1;
                CXString text;
                if (!manager.GetLongValue(1, value) || value != round || !manager.GetStringValue(2, text) ||
                    text != CXString::FromUtf8(std::to_string(t))) {
                    ++mismatches[t];
                }
                // True in rounds 49, 99, 149 and 199, so each thread releases four times. The next
                // round must start a new record, and the last round leaves none behind.
                if (round % 50 == 49) {
                    manager.ReleaseJobData();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

}  // namespace jobdata_test
