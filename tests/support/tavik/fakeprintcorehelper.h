// A core driver's helper interface for tests: it keeps each of its options
// where the core driver's DEVMODE keeps it (the public fields and the words
// and bits of the private part that platform/spooler/coredriverdevmode.h
// names), so that what it stores can be read back directly from the
// DEVMODE, and the reverse. Like a real core driver it may rewrite the
// DEVMODE's paper fields on every call (ScribbleOnPaperFields), and it can
// be told not to know some keywords (Forget).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "spooler/coredriverdevmode.h"
#include "win/printcorehelper.h"

namespace tavik::test {

class FakePrintCoreHelper : public IPrintCoreHelper {
public:
    enum class Core { PostScript, Unidrv };

    // The other core's printer options (the words after private offset 48)
    // in the order the printer's description lists them.
    explicit FakePrintCoreHelper(Core core, std::vector<std::string> printerOptions = {}) : m_core(core)
    {
        core == Core::PostScript ? AddPostScriptSettings() : AddUnidrvSettings(printerOptions);
    }
    virtual ~FakePrintCoreHelper() = default;

    void Forget(const std::string& keyword) { m_forgotten.insert(keyword); }
    void ScribbleOnPaperFields(bool scribble) { m_scribble = scribble; }
    int Calls() const { return m_calls; }
    // The feature and option of every pair SetOptions stored, in order: a
    // core driver tells options apart that its DEVMODE words may not.
    const std::vector<std::pair<std::string, std::string>>& StoredOptions() const { return m_stored; }

    HRESULT QueryInterface(REFIID, void** object) override
    {
        if (object != nullptr) {
            *object = nullptr;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) override
    {
        ++m_calls;
        if (option == nullptr || feature == nullptr) {
            return E_POINTER;
        }
        *option = nullptr;
        if (!Usable(devmode, size)) {
            return E_INVALIDARG;
        }
        Scribble(const_cast<DEVMODEW*>(devmode));
        const Setting* setting = Find(feature);
        if (setting == nullptr) {
            return E_FAIL;
        }
        const int raw = setting->read(*devmode, Private(devmode));
        for (const auto& [name, value] : setting->options) {
            if (value == raw) {
                *option = name.c_str();
                return S_OK;
            }
        }
        return E_FAIL;
    }

    HRESULT SetOptions(DEVMODEW* devmode, DWORD size, BOOL, const PRINT_FEATURE_OPTION* pairs, DWORD count,
                       DWORD* written, DWORD* result) override
    {
        ++m_calls;
        if (written != nullptr) {
            *written = 0;
        }
        if (result != nullptr) {
            *result = 0;
        }
        if (!Usable(devmode, size) || pairs == nullptr) {
            return E_INVALIDARG;
        }
        Scribble(devmode);
        for (DWORD i = 0; i < count; ++i) {
            const Setting* setting = Find(pairs[i].pszFeature);
            if (setting == nullptr || pairs[i].pszOption == nullptr) {
                return E_FAIL;
            }
            bool stored = false;
            for (const auto& [name, value] : setting->options) {
                if (name == pairs[i].pszOption) {
                    setting->write(*devmode, Private(devmode), value);
                    m_stored.emplace_back(pairs[i].pszFeature, name);
                    stored = true;
                    break;
                }
            }
            if (!stored) {
                return E_INVALIDARG;
            }
            if (written != nullptr) {
                ++*written;
            }
        }
        return S_OK;
    }

private:
    using Reader = std::function<int(const DEVMODEW&, const std::uint8_t*)>;
    using Writer = std::function<void(DEVMODEW&, std::uint8_t*, int)>;
    struct Setting {
        Reader read;
        Writer write;
        std::vector<std::pair<std::string, int>> options;
    };

    static std::uint16_t Word(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
    static void SetWord(std::uint8_t* at, int value)
    {
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
    }
    static std::uint32_t Dword(const std::uint8_t* at) { return Word(at) | (std::uint32_t{Word(at + 2)} << 16); }
    static void SetDword(std::uint8_t* at, std::uint32_t value)
    {
        SetWord(at, static_cast<int>(value & 0xFFFF));
        SetWord(at + 2, static_cast<int>(value >> 16));
    }

    static std::uint8_t* Private(const DEVMODEW* devmode)
    {
        return reinterpret_cast<std::uint8_t*>(const_cast<DEVMODEW*>(devmode)) + devmode->dmSize;
    }
    bool Usable(const DEVMODEW* devmode, DWORD size) const
    {
        const std::size_t core = m_core == Core::PostScript ? PsCoreDevmode::kSize : UnidrvCoreDevmode::kSize;
        return devmode != nullptr && size != 0 && size == DWORD{devmode->dmSize} + devmode->dmDriverExtra &&
               devmode->dmDriverExtra >= core;
    }
    const Setting* Find(const char* keyword) const
    {
        if (m_forgotten.count(keyword) != 0) {
            return nullptr;
        }
        const auto found = m_settings.find(keyword);
        return found != m_settings.end() ? &found->second : nullptr;
    }
    void Scribble(DEVMODEW* devmode) const
    {
        if (!m_scribble) {
            return;
        }
        devmode->dmPaperSize = 9;
        devmode->dmPaperWidth = 2100;
        devmode->dmPaperLength = 2970;
        const char16_t a4[32] = u"A4 (scribbled by the core)";
        std::memcpy(devmode->dmFormName, a4, sizeof a4);
        devmode->dmFields ^= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME;
    }

    void AddWord(const std::string& keyword, std::size_t offset, std::vector<std::pair<std::string, int>> options)
    {
        m_settings[keyword] = {[offset](const DEVMODEW&, const std::uint8_t* p) { return int{Word(p + offset)}; },
                               [offset](DEVMODEW&, std::uint8_t* p, int value) { SetWord(p + offset, value); },
                               std::move(options)};
    }
    // A flag of the 32-bit flags at `offset`; `setMeans` is the option value the set bit stands for.
    void AddFlag(const std::string& keyword, std::size_t offset, std::uint32_t bit, bool wide, int setMeans,
                 std::vector<std::pair<std::string, int>> options)
    {
        m_settings[keyword] = {
            [=](const DEVMODEW&, const std::uint8_t* p) {
                const std::uint32_t flags = wide ? Dword(p + offset) : Word(p + offset);
                return (flags & bit) != 0 ? setMeans : 1 - setMeans;
            },
            [=](DEVMODEW&, std::uint8_t* p, int value) {
                std::uint32_t flags = wide ? Dword(p + offset) : Word(p + offset);
                flags = value == setMeans ? (flags | bit) : (flags & ~bit);
                wide ? SetDword(p + offset, flags) : SetWord(p + offset, static_cast<int>(flags));
            },
            std::move(options)};
    }
    void AddResolution(bool postScriptNames)
    {
        std::vector<std::pair<std::string, int>> options;
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {200, 200}, {300, 300}, {400, 200}, {400, 400}, {600, 600}, {600, 1200}, {1200, 600}, {1200, 1200},
                 {1800, 1800}, {2400, 2400}}) {
            const std::string name = std::to_string(x) + "x" + std::to_string(y);
            options.emplace_back(postScriptNames ? name + "dpi" : "Res" + name, (x << 16) | y);
        }
        m_settings["Resolution"] = {
            [](const DEVMODEW& dm, const std::uint8_t*) {
                return (int{static_cast<std::uint16_t>(dm.dmPrintQuality)} << 16) |
                       static_cast<std::uint16_t>(dm.dmYResolution);
            },
            [](DEVMODEW& dm, std::uint8_t*, int value) {
                dm.dmPrintQuality = static_cast<SHORT>(value >> 16);
                dm.dmYResolution = static_cast<SHORT>(value & 0xFFFF);
                dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
            },
            std::move(options)};
    }
    void AddDuplex(std::vector<std::pair<std::string, int>> options)
    {
        m_settings["Duplex"] = {[](const DEVMODEW& dm, const std::uint8_t*) { return int{dm.dmDuplex}; },
                                [](DEVMODEW& dm, std::uint8_t*, int value) {
                                    dm.dmDuplex = static_cast<SHORT>(value);
                                    dm.dmFields |= DM_DUPLEX;
                                },
                                std::move(options)};
    }
    static std::vector<std::pair<std::string, int>> Layouts()
    {
        return {{"1", 0}, {"2", 1}, {"4", 2}, {"6", 3}, {"9", 4}, {"16", 5}, {"Booklet", 6}};
    }

    void AddPostScriptSettings()
    {
        using namespace PsCoreDevmode;
        AddFlag("%MetafileSpooling", kFlags, kFlagMetafileSpooling, true, 1, {{"True", 1}, {"False", 0}});
        AddDuplex({{"None", 1}, {"DuplexNoTumble", 2}, {"DuplexTumble", 3}});
        AddWord("%PagePerSheet", kLayout, Layouts());
        AddWord("%PageOrder", kPageOrder, {{"FrontToBack", 0}, {"BackToFront", 1}});
        const Setting orientation = {
            [](const DEVMODEW& dm, const std::uint8_t* p) {
                return dm.dmOrientation == 2 && (Dword(p + kFlags) & kFlagRotatedLandscape) != 0 ? 3
                                                                                                 : int{dm.dmOrientation};
            },
            [](DEVMODEW& dm, std::uint8_t* p, int value) {
                const std::uint32_t flags = Dword(p + kFlags);
                SetDword(p + kFlags, value == 3 ? (flags | kFlagRotatedLandscape) : (flags & ~kFlagRotatedLandscape));
                dm.dmOrientation = static_cast<SHORT>(value == 3 ? 2 : value);
                dm.dmFields |= DM_ORIENTATION;
            },
            {{"Portrait", 1}, {"Landscape", 2}, {"RotatedLandscape", 3}}};
        m_settings["%Orientation"] = orientation;
        m_settings["PageOrientation"] = orientation;
        AddWord("%OutputFormat", kOutputFormat, {{"Speed", 0}, {"Portability", 1}, {"EPS", 2}, {"Archive", 3}});
        AddFlag("%Mirroring", kFlags, kFlagMirror, true, 1, {{"True", 1}, {"False", 0}});
        AddFlag("%Negative", kFlags, kFlagNegative, true, 1, {{"True", 1}, {"False", 0}});
        AddWord("%OutputPSLevel", kLanguageLevel, {{"1", 1}, {"2", 2}, {"3", 3}});
        AddFlag("%PSErrorHandler", kFlags, kFlagErrorHandler, true, 1, {{"True", 1}, {"False", 0}});
        AddWord("%TTDownloadFormat", kTrueTypeDownload,
                {{"Automatic", 0}, {"Outline", 1}, {"Bitmap", 2}, {"NativeTrueType", 3}});
        AddResolution(true);
    }

    void AddUnidrvSettings(const std::vector<std::string>& printerOptions)
    {
        using namespace UnidrvCoreDevmode;
        // The set bit means the feature is off.
        AddFlag("%MetafileSpooling", kFlags, kFlagNoMetafileSpooling, false, 0, {{"True", 1}, {"False", 0}});
        AddFlag("%TextAsGraphics", kFlags, kFlagTextAsGraphics, false, 1, {{"True", 1}, {"False", 0}});
        AddDuplex({{"NONE", 1}, {"VERTICAL", 2}, {"HORIZONTAL", 3}});
        AddWord("%PagePerSheet", kLayout, Layouts());
        AddWord("%PageOrder", kPageOrder, {{"FrontToBack", 0}, {"BackToFront", 1}});
        m_settings["Orientation"] = {[](const DEVMODEW& dm, const std::uint8_t*) { return int{dm.dmOrientation}; },
                                     [](DEVMODEW& dm, std::uint8_t*, int value) {
                                         dm.dmOrientation = static_cast<SHORT>(value);
                                         dm.dmFields |= DM_ORIENTATION;
                                     },
                                     {{"PORTRAIT", 1}, {"LANDSCAPE_CC90", 2}}};
        AddResolution(false);
        const std::map<std::string, std::vector<std::pair<std::string, int>>> options = {
            {"GraphicsMode", {{"HPGL2MODE", 0}, {"RASTERMODE", 1}}},
            {"TvkTrueTypeFontDlOption",
             {{"TTF_DOWNLOAD_AS_TRUETYPE", 0}, {"TTF_DOWNLOAD_AS_BITMAP", 1}, {"TTF_DOWNLOAD_NONE", 2}}},
            {"TvkEdgeToEdge", {{"EDGE_TO_EDGE_OFF", 0}, {"EDGE_TO_EDGE_ON", 1}}},
            {"ColorMode", {{"24bpp", 1}, {"Mono", 0}, {"CustomMono", 0}}},
            {"TvkHalftone", {{"TVK_NORMAL_HT", 0}, {"TVK_HIGH_CONTRAST_HT", 1}, {"TVK_HIGH_BRIGHT_HT", 2}}},
        };
        std::size_t offset = kOptions + 4;
        for (const std::string& keyword : printerOptions) {
            AddWord(keyword, offset, options.at(keyword));
            offset += 2;
        }
    }

    Core m_core;
    std::map<std::string, Setting> m_settings;
    std::set<std::string> m_forgotten;
    bool m_scribble = false;
    int m_calls = 0;
    std::vector<std::pair<std::string, std::string>> m_stored;
};

}  // namespace tavik::test
