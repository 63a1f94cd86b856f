/*
 * Puts a result code into words for messages, from fixed tables searched in turn: the settings
 * API's codes, the platform's COM codes, then Win32 errors wrapped in an HRESULT. ResultCodeWords
 * picks the words, and DescribeResultCode adds the number in hexadecimal, so that a code without a
 * row can still be told apart. No state is kept, and an unlisted code still yields text.
 */
#include "hostresultcode.h"

#include <cstdint>
#include <cstdio>

#include "win/lasterror.h"

namespace {

// The code is a whole HRESULT in the first two tables but a bare Win32 error number in the third,
// so a search must pass the matching form.
struct HostResultWords {
    std::uint32_t code;
    const char* words;
};

// The settings API's results, as its table of results gives them.
constexpr HostResultWords kHostSettingsResults[] = {
    {0x80580003u, "unknown client code"},
    {0x80580004u, "failed inside the driver, see the trace"},
    {0x80580005u, "no session is open"},
    {0x80580006u, "a write in a read-only session"},
    {0x80580007u, "the data model cannot be built"},
    {0x80580008u, "unknown keyword"},
    {0x80580009u, "not supported by this printer"},
    {0x8058000Au, "no value of that name"},
    {0x8058000Bu, "value not supported"},
    {0x8058000Cu, "out of range"},
    {0x8058000Du, "can only be read"},
    {0x8058000Eu, "the setting's type does not fit"},
    {0x80580010u, "may not be read"},
    {0x80580011u, "the printer uses the mobile-printing driver"},
    {0x80580012u, "no dot in the OID, or no known printer language"},
    {0x80580013u, "unknown model or OID, or no colour mode for it"},
    {0x80580016u, "only in a printer-properties session"},
    {0x80580018u, "no controller family, or a family without models"},
};

// The platform's codes by their usual names.
constexpr HostResultWords kHostComResults[] = {
    {0x80004001u, "E_NOTIMPL"},
    {0x80004002u, "E_NOINTERFACE"},
    {0x80004003u, "E_POINTER"},
    {0x80004004u, "E_ABORT"},
    {0x80004005u, "E_FAIL"},
    {0x8000000Au, "E_PENDING"},
    {0x8000FFFFu, "E_UNEXPECTED"},
    {0x80010106u, "RPC_E_CHANGED_MODE"},
    {0x80040001u, "E_VERSION_NOT_SUPPORTED"},
    {0x80040110u, "CLASS_E_NOAGGREGATION"},
    {0x80040111u, "CLASS_E_CLASSNOTAVAILABLE"},
    {0x80070005u, "E_ACCESSDENIED"},
    {0x80070006u, "E_HANDLE"},
    {0x8007000Eu, "E_OUTOFMEMORY"},
    {0x80070057u, "E_INVALIDARG"},
};

// The Win32 errors the platform's calls leave.
constexpr HostResultWords kHostWin32Errors[] = {
    {ERROR_FILE_NOT_FOUND, "file not found"},
    {ERROR_NOT_ENOUGH_MEMORY, "not enough memory"},
    {ERROR_WRITE_FAULT, "write fault"},
    {ERROR_NOT_SUPPORTED, "not supported"},
    {ERROR_INSUFFICIENT_BUFFER, "buffer too small"},
    {ERROR_MOD_NOT_FOUND, "module not found"},
    {ERROR_PROC_NOT_FOUND, "procedure not found"},
    {ERROR_ALREADY_EXISTS, "already exists"},
    {ERROR_ARITHMETIC_OVERFLOW, "arithmetic overflow"},
    {ERROR_NO_TOKEN, "no token"},
    {ERROR_NOT_FOUND, "not found"},
};

// The first matching row wins. N is deduced from the array, so a table can grow without a count to
// update; null means no row.
template <std::size_t N>
const char* HostResultWordsIn(const HostResultWords (&table)[N], std::uint32_t code)
{
    for (const HostResultWords& row : table) {
        if (row.code == code) {
            return row.words;
        }
    }
    return nullptr;
}

}  // namespace

std::string ResultCodeWords(HRESULT result)
{
    // HRESULT is signed and its failures are negative; the unsigned form matches the tables'
    // constants.
    const auto code = static_cast<std::uint32_t>(result);
    if (code == 0) {
        return "S_OK";
    }
    if (const char* words = HostResultWordsIn(kHostSettingsResults, code)) {
        return words;
    }
    // Searched before the Win32 branch: 0x80070005 gives "E_ACCESSDENIED" here, but would become
    // "Win32 error 5" below.
    if (const char* words = HostResultWordsIn(kHostComResults, code)) {
        return words;
    }
    // HRESULT_FROM_WIN32: failure, facility 7, the error in the low word.
    if ((code & 0xFFFF0000u) == 0x80070000u) {
        const std::uint32_t error = code & 0xFFFFu;
        const char* words = HostResultWordsIn(kHostWin32Errors, error);
        // 0x80070002 gives "Win32 error 2, file not found"; an error without a row keeps its
        // number alone, since a null pointer must not reach std::string.
        return "Win32 error " + std::to_string(error) + (words != nullptr ? std::string(", ") + words : std::string());
    }
    // Success codes other than 0, such as S_FALSE (1), end here too.
    return "unknown code";
}

std::string DescribeResultCode(HRESULT result)
{
    char code[16];
    // Ten characters and the terminator fit the 16 bytes: 0x80004005 ends as "E_FAIL
    // (0x80004005)".
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    return ResultCodeWords(result) + " (" + code + ")";
}
