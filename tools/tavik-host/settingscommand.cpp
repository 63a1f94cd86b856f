/*
 * Carries out one command-line action on a printer's driver settings through the settings object
 * of the user-interface plug-in. RunSettings checks the arguments, prepares the product and the
 * printer, opens one session and hands the action to a helper; set, unset and defaults end with
 * Apply, and --out writes a DEVMODE after the action is done. Helpers report failure by throwing:
 * SettingsCommandError for what the command itself finds wrong, SettingsRefusal for a failing
 * result of the API. RunSettingsCommand turns either into one line on err and the result 1.
 */
#include "settingscommand.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"
#include "deviceproduct.h"
#include "devmodecommand.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostinputfile.h"
#include "hostofferedsettings.h"
#include "hostoutput.h"
#include "hostprinterinstall.h"
#include "hostresultcode.h"
#include "hostsuggestion.h"
#include "printabletext.h"
#include "printcommand.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "win/hresult.h"
#include "win/moduleapi.h"
#include "win/printoem.h"
#include "win/printoemui.h"
#include "win/unicodetext.h"

namespace {

// Larger files are no DEVMODE.
constexpr std::size_t kSettingsLargestDevmode = 1 << 20;

// A failure with its whole message ready and no result code. Like SettingsRefusal it has no base
// class, so it is caught only by a handler that names it or by a catch-all.
class SettingsCommandError {
public:
    explicit SettingsCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// A refusal of the API: "ACTION KEY: WORDS (0xXXXXXXXX)", the words the
// code's (hostresultcode.h) or the caller's, which know more than the code
// (a range's bounds: "out of range 1-999"); a hint after the code
// ("; did you mean ...?").
class SettingsRefusal {
public:
    SettingsRefusal(const std::string& action, const std::string& key, HRESULT result, const std::string& words = {},
                    const std::string& hint = {})
    {
        // "0x" and eight digits with the terminator take 11 of the 16 bytes.
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
        // An empty key drops its space as well, so a failing Apply reads "apply: ...". The code is
        // added here only behind the caller's words; without them the whole text comes from
        // DescribeResultCode.
        m_message = action + (key.empty() ? "" : " " + PrintableText(key)) + ": " +
                    (words.empty() ? DescribeResultCode(result) : words + " (" + code + ")") + hint;
    }
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

void SettingsCheck(HRESULT result, const std::string& action, const std::string& key)
{
    // Only failure codes throw; a success code other than S_OK passes as well.
    if (FAILED(result)) {
        throw SettingsRefusal(action, key, result);
    }
}

std::string SettingsText(const WCHAR* text)
{
    return text != nullptr ? Utf16ToUtf8(text) : std::string();
}

// The texts of an answer list: 8-byte pointers up to the null one.
std::vector<std::string> SettingsAnswerTexts(const BYTE* answer, DWORD count)
{
    std::vector<std::string> texts;
    // The count ends the walk, and a null answer gives an empty list whatever the count says. A
    // null entry within the count becomes an empty text.
    for (DWORD i = 0; answer != nullptr && i < count; ++i) {
        const WCHAR* text = nullptr;
        // The answer is a byte pointer, so each entry is copied out rather than read through a
        // cast; the third one lies at offset 16.
        std::memcpy(&text, answer + i * sizeof(std::uint64_t), sizeof text);
        texts.push_back(SettingsText(text));
    }
    return texts;
}

// The keys the API takes that a misspelt one may be near: those it lists,
// and every feature keyword it says it supports.
std::vector<std::string> SettingsOfferedKeys(ITavikDriverSettingsHelper& api)
{
    BYTE* answer = nullptr;
    DWORD count = 0;
    std::vector<std::string> keys;
    // The keys serve only a hint, so a listing that fails is passed over and the dictionary's
    // keywords are still tried.
    if (SUCCEEDED(api.GetSupportedFeatures(u"list", &answer, &count))) {
        keys = SettingsAnswerTexts(answer, count);
    }
    // Asks the API once for each keyword of the dictionary. That is why the list is built only
    // after a key was refused as unknown. A keyword the listing gave already is added a second
    // time.
    for (const std::string& keyword : DictionaryFeatureKeywords()) {
        BOOL supported = FALSE;
        if (SUCCEEDED(api.IsFeatureSupported(Utf8ToUtf16(keyword).c_str(), &supported)) && supported != FALSE) {
            keys.push_back(keyword);
        }
    }
    return keys;
}

// As SettingsCheck, but a key the API does not know, or a value of a key
// that has no such name, is answered with the near one when one is close
// (hostsuggestion.h): "get tkdv-ms-copis: unknown keyword (0x80580008); did
// you mean "tkdv-ms-copies"?". A value that has the name but is not
// supported is no misspelling, and gets no guess.
void SettingsCheckNear(ITavikDriverSettingsHelper& api, HRESULT result, const std::string& action,
                       const std::string& key, const std::string* value = nullptr)
{
    std::string nearest;
    if (result == TAVIK_SETTINGS_E_UNKNOWN_KEYWORD) {
        nearest = NearestOffered(key, SettingsOfferedKeys(api));
    } else if (result == TAVIK_SETTINGS_E_UNKNOWN_VALUE && value != nullptr) {
        BYTE* answer = nullptr;
        DWORD count = 0;
        // If the values cannot be listed, nearest stays empty and the refusal goes out without a
        // guess.
        if (SUCCEEDED(api.GetSupportedKeywordValues(Utf8ToUtf16(key).c_str(), &answer, &count))) {
            nearest = NearestOffered(*value, SettingsAnswerTexts(answer, count));
        }
    }
    if (!nearest.empty()) {
        throw SettingsRefusal(action, key, result, ResultCodeWords(result),
                              "; did you mean \"" + QuotedInput(nearest) + "\"?");
    }
    // Successes come through here too: nearest is filled only for the two unknown-name codes, so
    // any other result gets the plain check.
    SettingsCheck(result, action, key);
}

bool SettingsParseInteger(const std::string& text, LONG& value)
{
    // strtoll would read an empty text as 0 and leave end on the terminator, which the test below
    // would accept.
    if (text.empty()) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be the number: "12a" stops at the a and is refused. 2147483648 fits long
    // long but not the API's 32-bit LONG, so it is refused as well. On false the caller's value is
    // left as it was.
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<LONG>(parsed);
    return true;
}

// The plug-in's module and one settings object of it, released and freed
// at the end.
class SettingsApi {
public:
    SettingsApi()
    {
        const std::u16string path = Utf8ToUtf16(UiCoreDriver::PluginBesideCore());
        m_module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (m_module == nullptr) {
            throw SettingsCommandError("the user-interface plug-in cannot be loaded");
        }
        const auto getClassObject =
            reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(m_module, "DllGetClassObject"));
        IClassFactory* factory = nullptr;
        // The tests run left to right, so the entry point is called only when it was found, and
        // factory is looked at only after a call that succeeded.
        if (getClassObject == nullptr ||
            FAILED(getClassObject(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory))) ||
            factory == nullptr) {
            throw SettingsCommandError("the user-interface plug-in serves no class object");
        }
        const HRESULT made =
            factory->CreateInstance(nullptr, IID_ITavikDriverSettingsHelper, reinterpret_cast<void**>(&m_api));
        // The factory is needed for this one object only and is released before the result is
        // tested, so the failing path gives it back too.
        factory->Release();
        if (FAILED(made) || m_api == nullptr) {
            throw SettingsCommandError("the user-interface plug-in makes no settings object");
        }
    }
    ~SettingsApi()
    {
        // Released before the module is asked whether it can go, because an object still held
        // would count as in use.
        if (m_api != nullptr) {
            m_api->Release();
        }
        const auto canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(GetProcAddress(m_module, "DllCanUnloadNow"));
        // A module that says it is still in use stays loaded, since freeing it would take the code
        // away from its living objects. One without the export is freed without asking.
        if (canUnload == nullptr || canUnload() == S_OK) {
            FreeLibrary(m_module);
        }
    }
    SettingsApi(const SettingsApi&) = delete;
    SettingsApi& operator=(const SettingsApi&) = delete;

    // Const here covers the wrapper only: RunSettings holds a const SettingsApi and still changes
    // settings through it.
    ITavikDriverSettingsHelper& operator*() const { return *m_api; }
    ITavikDriverSettingsHelper* operator->() const { return m_api; }

private:
    HMODULE m_module = nullptr;
    ITavikDriverSettingsHelper* m_api = nullptr;
};

std::vector<std::uint8_t> SettingsReadDevmode(const std::string& path)
{
    // Refusals known from the path alone come before the file is opened.
    if (const std::string refusal = InputFileRefusal(path); !refusal.empty()) {
        throw SettingsCommandError(refusal);
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    // The last chunk is usually short, which makes read fail although bytes arrived; gcount keeps
    // them. A file of 5000 bytes gives 4096, then 904, and the third round gets 0 and ends.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        // Tested after each chunk, so an oversized file is given up at most one chunk past the
        // limit instead of being read to its end.
        if (bytes.size() > kSettingsLargestDevmode) {
            throw SettingsCommandError(PrintableText(path) + ": holds no DEVMODE (too large)");
        }
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(bytes.data());
    // The length is tested first, so dmSize and dmDriverExtra are read only from a buffer that
    // holds them. Bytes after the DEVMODE are allowed and stay in the vector. A vector returned
    // from here is never empty, which RunSettings relies on.
    if (bytes.size() < sizeof(DEVMODEW) || std::size_t{dm->dmSize} + dm->dmDriverExtra > bytes.size()) {
        throw SettingsCommandError(PrintableText(path) + ": holds no whole DEVMODE");
    }
    return bytes;
}

void SettingsWriteFile(const std::string& path, const std::uint8_t* bytes, std::size_t size)
{
    if (const std::string unwritten = WriteOutputFile(path, bytes, size); !unwritten.empty()) {
        throw SettingsCommandError(unwritten);
    }
}

void SettingsGet(ITavikDriverSettingsHelper& api, const std::string& key, std::FILE* out)
{
    const std::u16string wide = Utf8ToUtf16(key);
    const WCHAR* text = nullptr;
    BOOL specified = FALSE;
    std::string value;
    // The type of a key is not known beforehand, so the getters are tried in turn: text, then
    // number, then boolean. Only a wrong-type answer leads to the next one; any other code, good
    // or bad, settles it.
    HRESULT result = api.GetStringOrKeywordValue(wide.c_str(), &text, &specified);
    if (result == TAVIK_SETTINGS_E_WRONG_TYPE) {
        LONG number = 0;
        result = api.GetIntValue(wide.c_str(), &number, &specified);
        if (result == TAVIK_SETTINGS_E_WRONG_TYPE) {
            BOOL flag = FALSE;
            result = api.GetBooleanValue(wide.c_str(), &flag, &specified);
            value = flag != FALSE ? "true" : "false";
        } else {
            value = std::to_string(number);
        }
    } else {
        value = SettingsText(text);
    }
    // Checked before anything is printed, so what value holds after a failed getter is never
    // shown.
    SettingsCheckNear(api, result, "get", key);
    // The mark tells a value that is not specified in the session from one that was set, even when
    // the two are equal.
    std::fprintf(out, "%s=%s%s\n", PrintableText(key).c_str(), PrintableText(value).c_str(),
                 specified != FALSE ? "" : " (default)");
}

void SettingsValues(ITavikDriverSettingsHelper& api, const std::string& key, std::FILE* out)
{
    const std::u16string wide = Utf8ToUtf16(key);
    BYTE* answer = nullptr;
    DWORD count = 0;
    HRESULT result = api.GetSupportedKeywordValues(wide.c_str(), &answer, &count);
    // A setting of numbers or characters (the secure-print override's
    // passcode among them) has bounds instead of a list.
    if (result != TAVIK_SETTINGS_E_WRONG_TYPE && result != TAVIK_SETTINGS_E_NOT_READABLE) {
        // Every code but those two ends in this block, either as a refusal or as the printed list.
        SettingsCheckNear(api, result, "values", key);
        for (const std::string& value : SettingsAnswerTexts(answer, count)) {
            std::fprintf(out, "%s\n", PrintableText(value).c_str());
        }
        return;
    }
    LONG minimum = 0;
    LONG maximum = 0;
    result = api.GetSupportedIntValues(wide.c_str(), &minimum, &maximum);
    SettingsCheck(result, "values", key);
    std::fprintf(out, "range %d %d\n", static_cast<int>(minimum), static_cast<int>(maximum));
    const WCHAR* characters = nullptr;
    // Only some settings have a character set, so a failure here leaves the line out and is no
    // error of the command.
    if (SUCCEEDED(api.GetSupportedCharacters(wide.c_str(), &characters))) {
        std::fprintf(out, "characters %s\n", PrintableText(SettingsText(characters)).c_str());
    }
}

HRESULT SettingsSetValue(ITavikDriverSettingsHelper& api, const std::u16string& wideKey, const std::string& value)
{
    const std::u16string wideValue = Utf8ToUtf16(value);
    // Tries the setters in the same order as SettingsGet tries the getters. For a numeric key the
    // value "5" is refused here as the wrong type and then goes to SetIntValue. An answer other
    // than wrong type is final, so an out-of-range number reaches SettingsSet with its own code.
    HRESULT result = api.SetStringOrKeywordValue(wideKey.c_str(), wideValue.c_str());
    if (result != TAVIK_SETTINGS_E_WRONG_TYPE) {
        return result;
    }
    LONG number = 0;
    if (SettingsParseInteger(value, number)) {
        result = api.SetIntValue(wideKey.c_str(), number);
        if (result != TAVIK_SETTINGS_E_WRONG_TYPE) {
            return result;
        }
    }
    // Only these two exact words are tried as a boolean; "1" or "True" is not.
    if (value == "true" || value == "false") {
        return api.SetBooleanValue(wideKey.c_str(), value == "true" ? TRUE : FALSE);
    }
    // No setter fitted the text, so the wrong-type code of the last one tried is what the caller
    // reports.
    return result;
}

// One KEY=VALUE; a refusal names the code, and for a number outside the
// setting's range the range as well.
void SettingsSet(ITavikDriverSettingsHelper& api, const std::string& key, const std::string& value)
{
    const std::u16string wideKey = Utf8ToUtf16(key);
    const HRESULT result = SettingsSetValue(api, wideKey, value);
    LONG minimum = 0;
    LONG maximum = 0;
    // The bounds are a second question to the API. If it has no answer, the refusal goes the
    // ordinary way below, without a range.
    if (result == TAVIK_SETTINGS_E_OUT_OF_RANGE &&
        SUCCEEDED(api.GetSupportedIntValues(wideKey.c_str(), &minimum, &maximum))) {
        throw SettingsRefusal("set", key, result,
                              ResultCodeWords(result) + " " + std::to_string(minimum) + "-" + std::to_string(maximum));
    }
    SettingsCheckNear(api, result, "set", key, &value);
}

// A bracket the observers see as one change; closed whatever happens in it.
class SettingsMassSet {
public:
    explicit SettingsMassSet(ITavikDriverSettingsHelper& api, const std::string& action) : m_api(api)
    {
        // If this throws, the object was never built and its destructor does not run, so no
        // bracket is closed that was not opened.
        SettingsCheck(m_api.BeginMassSet(), action, "");
    }
    // Also runs when a key inside the bracket throws. The exception then leaves RunSettings, so
    // Apply is not reached.
    ~SettingsMassSet() { m_api.EndMassSet(); }
    SettingsMassSet(const SettingsMassSet&) = delete;
    SettingsMassSet& operator=(const SettingsMassSet&) = delete;

private:
    ITavikDriverSettingsHelper& m_api;
};

// The identity actions: one answer a line. "controller", "color-mode" and
// "pdls" take an OID or --model MODEL.
bool IsSettingsIdentityAction(const std::string& action)
{
    return action == "model" || action == "sysobjectids" || action == "models" || action == "controller" ||
           action == "color-mode" || action == "pdls";
}

void SettingsIdentity(ITavikDriverSettingsHelper& api, const std::string& action, const std::vector<std::string>& keys,
                      std::FILE* out)
{
    // In the --model form the argument is the second of two keys, otherwise the only one; either
    // way it is the last, which is what key takes below.
    const bool byModel = keys.size() == 2 && keys.front() == "--model";
    const bool takesModel = action == "controller" || action == "color-mode" || action == "pdls";
    if (keys.size() != 1 && !(takesModel && byModel)) {
        throw SettingsCommandError(action + (takesModel ? " takes an OID or --model MODEL" : " takes one argument"));
    }
    const std::string& key = keys.back();
    const std::u16string wide = Utf8ToUtf16(key);
    const WCHAR* text = nullptr;
    BYTE* answer = nullptr;
    DWORD count = 0;
    HRESULT result = E_FAIL;
    bool isList = false;
    if (action == "model") {
        result = api.GetPrinterModelFromSysObjectId(wide.c_str(), &text);
    } else if (action == "sysobjectids") {
        result = api.GetSysObjectIdsFromPrinterModel(wide.c_str(), &answer, &count);
        isList = true;
    } else if (action == "models") {
        result = api.GetSupportedModelsFromController(wide.c_str(), &answer, &count);
        isList = true;
    } else if (action == "controller") {
        result = byModel ? api.GetPrinterControllerFromModel(wide.c_str(), &text)
                         : api.GetPrinterControllerFromSysObjectId(wide.c_str(), &text);
    } else if (action == "color-mode") {
        result = byModel ? api.GetPrinterColorModeSupportedFromModel(wide.c_str(), &text)
                         : api.GetPrinterColorModeSupportedFromSysObjectId(wide.c_str(), &text);
    } else {
        // The remaining action is pdls. A new name in IsSettingsIdentityAction needs its own
        // branch above, or it would be answered as pdls.
        result = byModel ? api.GetSupportedPDLsFromModel(wide.c_str(), &answer, &count)
                         : api.GetSupportedPDLsFromSysObjectId(wide.c_str(), &answer, &count);
        isList = true;
    }
    // The answers are read only after this check, since a failed call need not have filled them
    // in.
    SettingsCheck(result, action, key);
    if (isList) {
        for (const std::string& line : SettingsAnswerTexts(answer, count)) {
            std::fprintf(out, "%s\n", PrintableText(line).c_str());
        }
    } else {
        std::fprintf(out, "%s\n", PrintableText(SettingsText(text)).c_str());
    }
}

int RunSettings(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    std::string printerName = kDevmodeCommandPrinterName;
    std::string session = "preferences";
    std::string devmodePath;
    std::string outPath;
    bool readOnly = false;
    std::size_t at = 0;
    // Options stand before the action. The first argument without a leading "--" ends the loop,
    // and everything after it belongs to the action; that is how --model reaches SettingsIdentity
    // instead of being refused here.
    for (; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // Takes the next argument whatever it looks like and moves at onto it, so the loop does
        // not read it again as an option.
        const auto valueOf = [&](const char* option) -> std::string {
            if (at + 1 >= arguments.size()) {
                throw SettingsCommandError(std::string(option) + " needs a value");
            }
            return arguments[++at];
        };
        if (argument == "--printer") {
            printerName = valueOf("--printer");
        } else if (argument == "--session") {
            session = valueOf("--session");
            if (session != "preferences" && session != "defaults" && session != "properties") {
                throw SettingsCommandError("--session is preferences, defaults or properties");
            }
        } else if (argument == "--devmode") {
            devmodePath = valueOf("--devmode");
        } else if (argument == "--out") {
            outPath = valueOf("--out");
        } else if (argument == "--read-only") {
            readOnly = true;
        } else if (argument.rfind("--", 0) == 0) {
            throw SettingsCommandError("unknown option \"" + PrintableText(argument) + "\"");
        } else {
            break;
        }
    }
    if (at >= arguments.size()) {
        throw SettingsCommandError("no action; usage: tavik-host settings [OPTIONS] list | get KEY... | values KEY | "
                                   "set KEY=VALUE... | unset KEY... | defaults | model OID | sysobjectids MODEL | "
                                   "models FAMILY | controller|color-mode|pdls OID|--model MODEL | "
                                   "update-packs [FOLDER]");
    }
    const std::string action = arguments[at];
    const std::vector<std::string> keys(arguments.begin() + static_cast<std::ptrdiff_t>(at) + 1, arguments.end());
    const bool needsKeys = action == "get" || action == "values" || action == "set" || action == "unset";
    const bool identity = IsSettingsIdentityAction(action);
    if (action != "list" && action != "defaults" && action != "update-packs" && !needsKeys && !identity) {
        throw SettingsCommandError("unknown action \"" + PrintableText(action) + "\"");
    }
    if (action == "update-packs" && keys.size() > 1) {
        throw SettingsCommandError("update-packs takes at most one folder");
    }
    // For the other actions, needsKeys == keys.empty() is true for both mistakes: "get" without a
    // key compares true with true, and "list x" compares false with false. SettingsValues reads
    // only the first key, so values must have exactly one.
    if (identity || action == "update-packs") {
        // Their arguments are checked by the action.
    } else if (needsKeys == keys.empty() || (action == "values" && keys.size() != 1)) {
        throw SettingsCommandError(action + (needsKeys ? " takes " + std::string(action == "values" ? "one key" : "keys")
                                                       : " takes no keys"));
    }
    // Without --devmode, --out reads the DEVMODE back from the printer, and that is done for
    // preferences and defaults only. Up to this point just the arguments were looked at, so a
    // command line refused here or above has installed nothing.
    if (!outPath.empty() && devmodePath.empty() && session == "properties") {
        throw SettingsCommandError("--out needs a session of a DEVMODE");
    }

    std::vector<std::uint8_t> devmode;
    // From here on a non-empty devmode means that --devmode was given; it then decides the session
    // and --session has no effect.
    if (!devmodePath.empty()) {
        devmode = SettingsReadDevmode(devmodePath);
    }
    std::string productError;
    const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(productError);
    if (product == nullptr) {
        throw SettingsCommandError(productError);
    }
    fixtureproducts::CatalogueFixtureProduct(*product);
    deviceproduct::UseLocalPackRepository();
    // The command's own printer is installed on first use. A printer named
    // otherwise must be installed already: a misspelt name is refused, not
    // installed as a new printer on the fixture product.
    if (printerName == kDevmodeCommandPrinterName) {
        std::string reinstalled;
        if (const std::string error = InstallCommandPrinter(printerName, product->productId, reinstalled);
            !error.empty()) {
            throw SettingsCommandError(error);
        }
        // A reinstalled printer is worth a line on err but is no failure, and the command goes on.
        if (!reinstalled.empty()) {
            std::fprintf(err, "tavik-host settings: %s\n", reinstalled.c_str());
        }
    } else if (Printer(CXString::FromUtf8(printerName)).EnumPrinterDataEx(CXString("PrinterDriverData")).empty()) {
        // A printer without any values under that key is taken as not installed.
        throw SettingsCommandError(NotInstalledPrinter(printerName));
    }

    // Lives to the end of the function, so the plug-in stays loaded through the session and the
    // writing of --out.
    const SettingsApi api;
    const std::u16string widePrinter = Utf8ToUtf16(printerName);
    const DWORD client = readOnly ? TAVIK_SETTINGS_CLIENT_READ_ONLY : TAVIK_SETTINGS_CLIENT_READ_WRITE;
    HRESULT opened = E_FAIL;
    if (!devmode.empty()) {
        // The session gets the vector's own memory, and --out writes the same vector later, so it
        // must not be resized or replaced after this call.
        opened = api->CreateDevmodeSessionObject(client, widePrinter.c_str(), reinterpret_cast<DEVMODEW*>(devmode.data()));
    } else if (session == "defaults") {
        opened = api->CreatePrintingDefaultsSessionObject(client, widePrinter.c_str());
    } else if (session == "properties") {
        opened = api->CreatePrinterPropertiesSessionObject(client, widePrinter.c_str());
    } else {
        opened = api->CreatePrintingPreferencesSessionObject(client, widePrinter.c_str());
    }
    // The session is opened for every action, the identity ones included, so a printer that cannot
    // be opened fails those too.
    SettingsCheck(opened, "open", printerName);

    if (identity) {
        SettingsIdentity(*api, action, keys, out);
    } else if (action == "update-packs") {
        const std::string folder = keys.empty() ? std::string() : keys.front();
        // Without a folder the API gets an empty string, not a null pointer.
        SettingsCheck(api->UpdateDCPs(Utf8ToUtf16(folder).c_str()), "update-packs", folder);
        std::fprintf(out, "updated\n");
    } else if (action == "list") {
        BYTE* answer = nullptr;
        DWORD count = 0;
        SettingsCheck(api->GetSupportedFeatures(u"list", &answer, &count), "list", "");
        for (const std::string& keyword : SettingsAnswerTexts(answer, count)) {
            std::fprintf(out, "%s\n", PrintableText(keyword).c_str());
        }
    } else if (action == "get") {
        // Each key is printed as soon as it is read, so a refusal of the third leaves the first
        // two lines on out.
        for (const std::string& key : keys) {
            SettingsGet(*api, key, out);
        }
    } else if (action == "values") {
        SettingsValues(*api, keys.front(), out);
    } else {
        if (action == "defaults") {
            SettingsCheck(api->RestoreDefaults(), "defaults", "");
        } else {
            // The braces matter: the bracket closes at the end of this block, before Apply is
            // called.
            const SettingsMassSet bracket(*api, action);
            for (const std::string& key : keys) {
                if (action == "set") {
                    const std::size_t equals = key.find('=');
                    // The first equals sign splits the argument: "a=b=c" sets a to "b=c" and "a="
                    // sets an empty text, while "=b" has no key and is refused.
                    if (equals == std::string::npos || equals == 0) {
                        throw SettingsCommandError("set takes KEY=VALUE, not \"" + PrintableText(key) + "\"");
                    }
                    SettingsSet(*api, key.substr(0, equals), key.substr(equals + 1));
                } else {
                    SettingsCheckNear(*api, api->UnspecifyAttribute(Utf8ToUtf16(key).c_str()), "unset", key);
                }
            }
        }
        // Reached only when every key was taken, as a refusal throws past it; the keys before the
        // refused one are then not applied either.
        SettingsCheck(api->Apply(), "apply", "");
        std::fprintf(out, "applied\n");
    }

    // Follows any action, so with get or list it writes the DEVMODE as it stands.
    if (!outPath.empty()) {
        if (!devmode.empty()) {
            SettingsWriteFile(outPath, devmode.data(), devmode.size());
        } else {
            HANDLE printer = nullptr;
            std::vector<BYTE> record;
            DWORD needed = 0;
            // Level 8 is the printer's default DEVMODE for all users and level 9 the current
            // user's own, matching the defaults and preferences sessions. Both structures hold a
            // single DEVMODE pointer, so PRINTER_INFO_9W serves for either.
            const DWORD level = session == "defaults" ? 8 : 9;
            if (OpenPrinterW(widePrinter.c_str(), &printer, nullptr)) {
                // The first call has no buffer and only asks for the size. If it gives none,
                // needed stays 0 and the test below empties the record.
                GetPrinterW(printer, level, nullptr, 0, &needed);
                record.resize(needed);
                if (needed < sizeof(PRINTER_INFO_9W) ||
                    !GetPrinterW(printer, level, record.data(), needed, &needed)) {
                    record.clear();
                }
                ClosePrinter(printer);
            }
            PRINTER_INFO_9W info{};
            if (record.size() >= sizeof info) {
                // Copies just the pointer. The DEVMODE it names lies within record, which must
                // stay unchanged until the file is written.
                std::memcpy(&info, record.data(), sizeof info);
            }
            // A printer that did not open, a failed query and a printer without such a DEVMODE all
            // end here, because info starts zeroed.
            if (info.pDevMode == nullptr) {
                throw SettingsCommandError("the printer holds no DEVMODE of the session");
            }
            // The private part follows the public one directly, so the two sizes together are the
            // whole DEVMODE.
            SettingsWriteFile(outPath, reinterpret_cast<const std::uint8_t*>(info.pDevMode),
                              std::size_t{info.pDevMode->dmSize} + info.pDevMode->dmDriverExtra);
        }
    }
    return 0;
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        return RunSettings(arguments, out, err);
    } catch (const SettingsCommandError& e) {
        // Flushed first so that lines already printed come before the error when out and err go to
        // the same place.
        std::fflush(out);
        std::fprintf(err, "tavik-host settings: %s\n", e.What().c_str());
    } catch (const SettingsRefusal& e) {
        std::fflush(out);
        std::fprintf(err, "tavik-host settings: %s\n", e.What().c_str());
    }
    return 1;
}
