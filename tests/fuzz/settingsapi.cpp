// The driver settings API as another program calls it, through the object
// the user-interface plug-in (panelsC, bound by its class object) hands out,
// on a printer installed as tavik-host print installs it. The first byte
// picks the session (bits 0-1):
//   0  printing preferences;
//   1  a DEVMODE of the caller: the printer's default, with a run of the
//      input (a length byte and the bytes) laid over its public part (bit 2
//      clear) or its private block (bit 2 set); its size fields are the
//      input's as long as they stay within the caller's buffer;
//   2  printer properties, read-only;
//   3  printer properties, updating the compatibility packs (slot 27) from
//      a repository folder holding one cabinet: the rest of the input.
// In sessions 0 to 2 the rest is lines of calls, a letter and a keyword
// path (and "=" and a value where one is written):
//   g get text, s set text, i get number, I set number, b get flag, B set
//   flag, u unspecify, f supported, v values, r range, c characters,
//   l supported features, m mass set begin or end, d defaults, a apply
//   (only in the DEVMODE session: the caller's DEVMODE is the input's own).
// Every answer's text and list must read to its end, and nothing is written
// past the caller's DEVMODE. Sessions end unapplied, so no input leaves
// settings to the next.
//
// The DEVMODE session takes a new object from the plug-in's class object
// for every input, as a caller does: the DEVMODE is the input's. The other
// sessions read the same printer every time, so each is one object of the
// plug-in's class made in this process, opened and its data model built
// once, and brought back to its built state after every input
// (reusedmodel.h): a model per input would cost far more than the calls
// (docs/fuzzing.md). A pack update that installed a pack has the product
// data read again, so its object is made again after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "fuzzfields.h"
#include "fuzzsupport.h"
#include "installedprinter.h"
#include "reusedmodel.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "uicore/uicoredriver.h"
#include "win/hresult.h"
#include "win/moduleapi.h"
#include "win/printoem.h"
#include "win/printoemui.h"
#include "win/unicodetext.h"

namespace {

// Calls per input at most, so that no input runs for long.
constexpr int kMostCalls = 48;
// Bytes after the caller's DEVMODE buffer, which hold nothing of it.
constexpr std::size_t kGuardBytes = 64;
constexpr std::uint8_t kGuard = 0xA5;
// The pack the repository's cabinet is named for.
constexpr const char* kPackProduct = "QLN77";
constexpr const char* kPackCabinet = "QLN77_4.3_1.0.0.0.cab";
constexpr int kPreferencesSession = 0;
constexpr int kDevmodeSession = 1;
constexpr int kReadOnlyPropertiesSession = 2;
constexpr int kPackUpdateSession = 3;
// A reused session's object is made again after this many inputs: it keeps
// every text it handed out until it goes.
constexpr int kInputsPerObject = 2000;

fuzzsupport::InstalledUiPrinter& Installed()
{
    static fuzzsupport::InstalledUiPrinter* const installed =
        new fuzzsupport::InstalledUiPrinter(u"Tavik Fuzz Settings");
    return *installed;
}

IClassFactory& Factory()
{
    static IClassFactory* const factory = [] {
        const std::u16string path = Utf8ToUtf16(UiCoreDriver::PluginBesideCore());
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        const auto getClassObject =
            module != nullptr ? reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(module, "DllGetClassObject"))
                              : nullptr;
        IClassFactory* made = nullptr;
        if (getClassObject == nullptr ||
            FAILED(getClassObject(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&made))) || made == nullptr) {
            std::abort();
        }
        return made;
    }();
    return *factory;
}

// A text the object hands out: readable up to its terminator.
void ReadText(const WCHAR* text)
{
    std::size_t length = 0;
    while (text != nullptr && text[length] != 0) {
        ++length;
    }
}

void ReadList(const BYTE* answer, DWORD count)
{
    if (answer == nullptr) {
        std::abort();
    }
    for (DWORD i = 0; i <= count; ++i) {
        const WCHAR* text = nullptr;
        std::memcpy(&text, answer + i * sizeof(std::uint64_t), sizeof text);
        if ((i == count) != (text == nullptr)) {
            std::abort();
        }
        ReadText(text);
    }
}

LONG Number(const std::string& text)
{
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    return parsed < INT32_MIN ? INT32_MIN : parsed > INT32_MAX ? INT32_MAX : static_cast<LONG>(parsed);
}

void Call(ITavikDriverSettingsHelper& api, const std::string& line, bool devmodeSession, bool& massSet)
{
    if (line.empty()) {
        return;
    }
    const std::string rest = line.substr(1);
    const std::string::size_type equals = rest.find('=');
    const std::u16string keyword = Utf8ToUtf16(rest.substr(0, equals));
    const std::string value = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
    const WCHAR* text = nullptr;
    BOOL flag = FALSE;
    BOOL specified = FALSE;
    LONG number = 0;
    LONG maximum = 0;
    BYTE* answer = nullptr;
    DWORD count = 0;
    switch (line[0]) {
    case 'g':
        if (SUCCEEDED(api.GetStringOrKeywordValue(keyword.c_str(), &text, &specified))) {
            ReadText(text);
        }
        break;
    case 's':
        api.SetStringOrKeywordValue(keyword.c_str(), Utf8ToUtf16(value).c_str());
        break;
    case 'i':
        api.GetIntValue(keyword.c_str(), &number, &specified);
        break;
    case 'I':
        api.SetIntValue(keyword.c_str(), Number(value));
        break;
    case 'b':
        api.GetBooleanValue(keyword.c_str(), &flag, &specified);
        break;
    case 'B':
        api.SetBooleanValue(keyword.c_str(), value != "0" ? TRUE : FALSE);
        break;
    case 'u':
        api.UnspecifyAttribute(keyword.c_str());
        break;
    case 'f':
        api.IsFeatureSupported(keyword.c_str(), &flag);
        break;
    case 'v':
        if (SUCCEEDED(api.GetSupportedKeywordValues(keyword.c_str(), &answer, &count))) {
            ReadList(answer, count);
        }
        break;
    case 'r':
        api.GetSupportedIntValues(keyword.c_str(), &number, &maximum);
        break;
    case 'c':
        if (SUCCEEDED(api.GetSupportedCharacters(keyword.c_str(), &text))) {
            ReadText(text);
        }
        break;
    case 'l':
        if (SUCCEEDED(api.GetSupportedFeatures(keyword.c_str(), &answer, &count))) {
            ReadList(answer, count);
        }
        break;
    case 'm':
        massSet ? api.EndMassSet() : api.BeginMassSet();
        massSet = !massSet;
        break;
    case 'd':
        api.RestoreDefaults();
        break;
    case 'a':
        if (devmodeSession) {
            api.Apply();
        }
        break;
    default:
        break;
    }
}

// The caller's DEVMODE, followed by guard bytes.
std::vector<std::uint8_t> CallersDevmode(fuzzsupport::FuzzFields& fields, bool overBlock)
{
    const fuzzsupport::InstalledUiPrinter& installed = Installed();
    std::vector<std::uint8_t> devmode = installed.DefaultDevmode();
    const std::vector<std::uint8_t> over = fields.Counted();
    const std::size_t at = overBlock ? installed.BlockOffset() : 0;
    if (!over.empty()) {
        std::memcpy(devmode.data() + at, over.data(), std::min(over.size(), devmode.size() - at));
    }
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    const auto* original = reinterpret_cast<const DEVMODEW*>(installed.DefaultDevmode().data());
    // The caller's buffer holds what its size fields claim.
    if (std::size_t{dm->dmSize} + dm->dmDriverExtra > devmode.size()) {
        dm->dmSize = original->dmSize;
        dm->dmDriverExtra = original->dmDriverExtra;
    }
    devmode.resize(devmode.size() + kGuardBytes, kGuard);
    return devmode;
}

// A session of one object of the plug-in's class, opened on the printer
// and its data model built.
class OpenSession {
public:
    explicit OpenSession(int session) : m_api(new TavikPrintDriverApiHandler)
    {
        const std::u16string& printer = Installed().Name();
        HRESULT opened = E_FAIL;
        if (session == kPreferencesSession) {
            opened = m_api->CreatePrintingPreferencesSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE, printer.c_str());
        } else {
            opened = m_api->CreatePrinterPropertiesSessionObject(
                session == kPackUpdateSession ? TAVIK_SETTINGS_CLIENT_READ_WRITE : TAVIK_SETTINGS_CLIENT_READ_ONLY,
                printer.c_str());
        }
        FeatureServices* services = nullptr;
        if (FAILED(opened) || FAILED(m_api->GetFeatureServices(&services)) ||
            (m_model = dynamic_cast<DataModelManager*>(services)) == nullptr) {
            std::abort();
        }
    }
    ~OpenSession() { m_api->Release(); }
    OpenSession(const OpenSession&) = delete;
    OpenSession& operator=(const OpenSession&) = delete;

    ITavikDriverSettingsHelper& Api() { return *m_api; }
    static DataModelManager& Model(OpenSession& session) { return *session.m_model; }

private:
    TavikPrintDriverApiHandler* m_api;
    DataModelManager* m_model = nullptr;
};

template <int kSession>
std::unique_ptr<OpenSession> OpenReused()
{
    return std::make_unique<OpenSession>(kSession);
}

void RunCalls(ITavikDriverSettingsHelper& api, fuzzsupport::FuzzFields& fields, bool devmodeSession)
{
    bool massSet = false;
    for (int calls = 0; calls < kMostCalls && !fields.AtEnd(); ++calls) {
        Call(api, fields.Line(), devmodeSession, massSet);
    }
    if (massSet) {
        api.EndMassSet();
    }
}

using ReusedSession = fuzzsupport::ReusedModelOf<OpenSession>;

// The reused session of that kind, made on its first use. Kept to the end
// of the process, as the printer is: its object must not go after the state
// it stands on. Two builds hold the same settings, but some of the lists in
// their state documents come in another order: a build is compared with the
// state it exported itself, never with another build's.
template <int kSession>
ReusedSession& Reused()
{
    static ReusedSession* const reused = new ReusedSession(OpenReused<kSession>, OpenSession::Model, false);
    static int inputs = 0;
    if (++inputs % kInputsPerObject == 0) {
        reused->BuildAgain();
    }
    return *reused;
}

// True when the update installed the pack.
bool UpdatePacks(ITavikDriverSettingsHelper& api, const std::vector<std::uint8_t>& cabinet)
{
    namespace fs = std::filesystem;
    static const fs::path repository = fs::path(std::getenv("TAVIK_ROOT")) / "fuzz-pack-repository";
    fs::create_directories(repository);
    std::ofstream(repository / kPackCabinet, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(cabinet.data()), static_cast<std::streamsize>(cabinet.size()));
    const bool installed = SUCCEEDED(api.UpdateDCPs(Utf8ToUtf16(repository.string()).c_str()));
    // What the cabinet installed goes, so that the next input's pack is new.
    std::error_code ignored;
    fs::remove_all(fs::path(ProductData::GetPublicDCPFolderPath(true).ToUtf8()) / kPackProduct, ignored);
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey, KEY_ALL_ACCESS, true)
        .DeleteKeyAndSubkeys(CXString(kPackProduct));
    return installed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    fuzzsupport::FuzzFields fields(data, size);
    const std::uint8_t form = fields.Byte();
    const int session = form & 3;
    if (session == kPreferencesSession || session == kReadOnlyPropertiesSession) {
        ReusedSession& reused =
            session == kPreferencesSession ? Reused<kPreferencesSession>() : Reused<kReadOnlyPropertiesSession>();
        reused.ReadAndUndo([&](OpenSession& open) { RunCalls(open.Api(), fields, false); });
        return 0;
    }
    if (session == kPackUpdateSession) {
        ReusedSession& reused = Reused<kPackUpdateSession>();
        bool installed = false;
        reused.ReadAndUndo([&](OpenSession& open) { installed = UpdatePacks(open.Api(), fields.Rest()); });
        if (installed) {
            reused.BuildAgain();
        }
        return 0;
    }
    const std::u16string& printer = Installed().Name();
    std::vector<std::uint8_t> devmode = CallersDevmode(fields, (form & 4) != 0);
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    const std::size_t claimed = std::size_t{dm->dmSize} + dm->dmDriverExtra;
    const std::vector<std::uint8_t> before = devmode;
    ITavikDriverSettingsHelper* api = nullptr;
    if (FAILED(Factory().CreateInstance(nullptr, IID_ITavikDriverSettingsHelper, reinterpret_cast<void**>(&api))) ||
        api == nullptr) {
        std::abort();
    }
    if (SUCCEEDED(api->CreateDevmodeSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE, printer.c_str(),
                                                  reinterpret_cast<DEVMODEW*>(devmode.data())))) {
        RunCalls(*api, fields, true);
    }
    api->Release();
    // Nothing past what the caller's size fields claim was written.
    for (std::size_t i = claimed; i < devmode.size(); ++i) {
        if (devmode[i] != before[i]) {
            std::abort();
        }
    }
    return 0;
}
