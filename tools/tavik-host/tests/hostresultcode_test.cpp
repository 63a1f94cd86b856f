// The words tavik-host prints beside a result code: every code of the
// settings API's header has words of its own, the platform's codes their
// names, a Win32 error its number (and words where known), and a code that
// nothing knows is said to be unknown, never left bare.
#include <gtest/gtest.h>

#include <string>

#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"
#include "hostresultcode.h"
#include "win/hresult.h"

namespace hostresultcode_test {

TEST(HostResultCode, EverySettingsApiCodeHasWordsOfItsOwn)
{
    for (const HRESULT code :
         {TAVIK_SETTINGS_E_UNKNOWN_CLIENT, TAVIK_SETTINGS_E_EXCEPTION, TAVIK_SETTINGS_E_NO_SESSION,
          TAVIK_SETTINGS_E_READ_ONLY, TAVIK_SETTINGS_E_NO_DATA_MODEL, TAVIK_SETTINGS_E_UNKNOWN_KEYWORD,
          TAVIK_SETTINGS_E_NOT_SUPPORTED, TAVIK_SETTINGS_E_UNKNOWN_VALUE, TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED,
          TAVIK_SETTINGS_E_OUT_OF_RANGE, TAVIK_SETTINGS_E_READ_ONLY_VALUE, TAVIK_SETTINGS_E_WRONG_TYPE,
          TAVIK_SETTINGS_E_NOT_READABLE, TAVIK_SETTINGS_E_MOBILE_DRIVER, TAVIK_SETTINGS_E_BAD_IDENTITY,
          TAVIK_SETTINGS_E_UNKNOWN_PRODUCT, TAVIK_SETTINGS_E_NOT_PROPERTIES_SESSION, TAVIK_SETTINGS_E_NO_CONTROLLER}) {
        EXPECT_NE(ResultCodeWords(code), "unknown code") << std::hex << code;
    }
}

TEST(HostResultCode, CodesAreShownWithTheirWords)
{
    const struct {
        HRESULT code;
        const char* shown;
    } cases[] = {
        {TAVIK_SETTINGS_E_UNKNOWN_KEYWORD, "unknown keyword (0x80580008)"},
        {TAVIK_SETTINGS_E_OUT_OF_RANGE, "out of range (0x8058000C)"},
        {E_NOTIMPL, "E_NOTIMPL (0x80004001)"},
        {E_ACCESSDENIED, "E_ACCESSDENIED (0x80070005)"},
        {E_FAIL, "E_FAIL (0x80004005)"},
        {E_INVALIDARG, "E_INVALIDARG (0x80070057)"},
        {HRESULT_FROM_WIN32(2), "Win32 error 2, file not found (0x80070002)"},
        {HRESULT_FROM_WIN32(1801), "Win32 error 1801 (0x80070709)"},
        {static_cast<HRESULT>(0x8058001Fu), "unknown code (0x8058001F)"},
        {static_cast<HRESULT>(0x80AB0001u), "unknown code (0x80AB0001)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescribeResultCode(c.code), c.shown);
    }
}

}  // namespace hostresultcode_test
