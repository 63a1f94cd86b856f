// The debug pause, the traced debug messages and the GDI+ status table.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "filterpipeline/filterutilities/debugaids.h"
#include "filterpipeline/filterutilities/filtkitdllmain.h"
#include "tavik/testsupport.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/lasterror.h"

namespace debugaids_test {

// Records the lines traced and the pauses asked for while it lives.
class DebugAidsTest : public tavik::test::StateRootTest {
protected:
    // Both hooks capture this object, which ties them to its lifetime.
    DebugAidsTest()
    {
        TavikTrace::SetSink([this](const std::string& line) { m_lines.push_back(line); });
        SetDebugSleepFunction([this](DWORD ms) { m_pauses.push_back(ms); });
    }
    // The hooks are replaced by empty ones before the vectors they write to are destroyed; a later
    // trace would otherwise reach a dead fixture.
    ~DebugAidsTest() override
    {
        TavikTrace::SetSink({});
        SetDebugSleepFunction({});
    }

    // RealDebugMessage takes a va_list, so this wrapper turns a plain argument list into one. The
    // result is 1 when the whole text fitted and 0 when it was cut or not traced.
    static int Narrow(std::uint32_t n, const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        const int fitted = RealDebugMessage(n, format, args);
        va_end(args);
        return fitted;
    }
    static int Wide(std::uint32_t n, const WCHAR* format, ...)
    {
        va_list args;
        va_start(args, format);
        const int fitted = RealDebugMessageW(n, format, args);
        va_end(args);
        return fitted;
    }

    std::vector<std::string> m_lines;
    std::vector<DWORD> m_pauses;
};

// Goes through the states in order: no key, no value, false, true. The pauses add up in one list,
// so the single entry at the end shows that just the last state paused, for 30000 ms.
TEST_F(DebugAidsTest, DebugSleepPausesOnlyWhenTheKeyAsksForIt)
{
    DebugSleep();  // no key: an ordinary machine
    EXPECT_TRUE(m_pauses.empty());

    RegistryKey key(3, CXString("DovoVivDebugConfig"), KEY_ALL_ACCESS, true);
    DebugSleep();  // key without the value
    EXPECT_TRUE(m_pauses.empty());
    key.SetBooleanValue(CXString("SleepForDebugging"), false);
    DebugSleep();
    EXPECT_TRUE(m_pauses.empty());
    key.SetBooleanValue(CXString("SleepForDebugging"), true);
    DebugSleep();
    EXPECT_EQ(m_pauses, std::vector<DWORD>{30000});
}

TEST_F(DebugAidsTest, RealDebugMessageCutsAtTheLimit)
{
    // The limit counts characters without a terminator: ten characters are cut at 5 but fit
    // exactly at 10.
    EXPECT_EQ(Narrow(5, "%s", "abcdefghij"), 0);
    EXPECT_EQ(Narrow(10, "%s", "abcdefghij"), 1);
    EXPECT_EQ(Narrow(11, "%d-%s", 42, "x"), 1);
    EXPECT_EQ(m_lines, (std::vector<std::string>{"abcde", "abcdefghij", "42-x"}));

    m_lines.clear();
    // A limit of 0 and a null format are refused before anything is traced, so not even an empty
    // line appears.
    EXPECT_EQ(Narrow(0, "%s", "abc"), 0);
    EXPECT_EQ(Narrow(5, nullptr), 0);
    EXPECT_TRUE(m_lines.empty());
    // Beyond the largest length nothing is formatted, an empty text is sent.
    EXPECT_EQ(Narrow(2147483647u, "%s", "abc"), 0);
    EXPECT_EQ(m_lines, std::vector<std::string>{""});
}

// In a wide format %s takes a wide string and %hs a narrow one, and the traced line is UTF-8.
TEST_F(DebugAidsTest, RealDebugMessageWFormatsWideArguments)
{
    EXPECT_EQ(Wide(5, u"%s", u"abcdefghij"), 0);
    // The accented letter is one wide character but two bytes, C3 A9, in the traced line, both
    // from the string and from %c.
    EXPECT_EQ(Wide(40, u"%s|%hs|%d|%04X|%c", u"caf\u00e9", "narrow", -7, 0xBEEFu, u'\u00e9'), 1);
    // A null string argument is written as (null), whose 6 characters fit the limit of 8.
    EXPECT_EQ(Wide(8, u"%ls", nullptr), 1);
    ASSERT_EQ(m_lines.size(), 3u);
    EXPECT_EQ(m_lines[0], "abcde");
    EXPECT_EQ(m_lines[1], "caf\xC3\xA9|narrow|-7|BEEF|\xC3\xA9");
    EXPECT_EQ(m_lines[2], "(null)");
}

// 40000 characters are cut to the first 32768 and answered with 0, while exactly 32768 pass whole.
// The null format traces nothing, which leaves two lines.
TEST_F(DebugAidsTest, DbgPrintCutsAt32768Characters)
{
    const std::string message(40000, 'm');
    EXPECT_EQ(DbgPrint("%s", message.c_str()), 0);
    const std::string exact(32768, 'e');
    EXPECT_EQ(DbgPrint("%s", exact.c_str()), 1);
    EXPECT_EQ(DbgPrint(nullptr), 0);
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[0], message.substr(0, 32768));
    EXPECT_EQ(m_lines[1], exact);
}

// Several statuses share one result, so the mapping cannot be reversed. Win32Error is tested
// separately because its result depends on the thread's last error.
TEST(GdiStatusTest, StatusTable)
{
    struct Row {
        Gdiplus::Status status;
        HRESULT hr;
    };
    const Row rows[] = {
        {Gdiplus::Ok, S_OK},
        {Gdiplus::GenericError, E_FAIL},
        {Gdiplus::InvalidParameter, E_INVALIDARG},
        {Gdiplus::OutOfMemory, E_OUTOFMEMORY},
        {Gdiplus::ObjectBusy, E_PENDING},
        {Gdiplus::InsufficientBuffer, E_OUTOFMEMORY},
        {Gdiplus::NotImplemented, E_NOTIMPL},
        {Gdiplus::WrongState, E_FAIL},
        {Gdiplus::Aborted, E_FAIL},
        {Gdiplus::FileNotFound, static_cast<HRESULT>(0x80070002u)},
        {Gdiplus::ValueOverflow, E_FAIL},
        {Gdiplus::AccessDenied, E_ACCESSDENIED},
        {Gdiplus::FontFamilyNotFound, E_FAIL},
        {Gdiplus::GdiplusNotInitialized, E_FAIL},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetGDIStatusErrorAsHResult(row.status), row.hr) << "status " << row.status;
    }
}

// Code 5 becomes 0x80070005 and 0 becomes S_OK. Of 0x12345 only the low 16 bits are kept, giving
// 0x80072345, while a value that already has the failure bit set passes through unchanged.
TEST(GdiStatusTest, Win32ErrorTakesTheThreadsLastError)
{
    SetLastError(5);
    EXPECT_EQ(GetGDIStatusErrorAsHResult(Gdiplus::Win32Error), static_cast<HRESULT>(0x80070005u));
    SetLastError(0);
    EXPECT_EQ(GetGDIStatusErrorAsHResult(Gdiplus::Win32Error), S_OK);
    SetLastError(0x12345);
    EXPECT_EQ(GetGDIStatusErrorAsHResult(Gdiplus::Win32Error), static_cast<HRESULT>(0x80072345u));
    SetLastError(0x80004005u);  // already an HRESULT
    EXPECT_EQ(GetGDIStatusErrorAsHResult(Gdiplus::Win32Error), E_FAIL);
    // The last error belongs to the thread, so it is cleared for the tests that run after this
    // one.
    SetLastError(0);
}

// dladdr finds the module that holds a given function; its load address must equal the handle that
// was kept.
TEST(FiltkitModuleTest, EntryPointKeptTheModuleHandle)
{
    EXPECT_TRUE(IsFiltkitModuleAttached());
    ASSERT_NE(GetFiltkitModuleHandle(), nullptr);
    Dl_info self{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&GetGDIStatusErrorAsHResult), &self), 0);
    EXPECT_EQ(GetFiltkitModuleHandle(), self.dli_fbase);
    // A thread notification with a null module must succeed without replacing the stored handle.
    EXPECT_EQ(FiltkitDllMain(nullptr, DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(GetFiltkitModuleHandle(), self.dli_fbase);
}

}  // namespace debugaids_test
