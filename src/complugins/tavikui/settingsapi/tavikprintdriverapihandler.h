// The driver settings API object: the one implementation of
// ITavikDriverSettingsHelper, made by the plug-in's class object. One object
// serves one session on one printer: the printing preferences of the user,
// the printer's printing defaults, its device properties, or a DEVMODE the
// client holds (worked on in place). Settings are read and written by
// keyword through the data model the workflow plug-in builds for the
// printer, bound lazily on the first settings operation and kept; Apply
// writes the result back, a release without Apply writes nothing, and so
// does an Apply that is refused (no right to write the printer's defaults
// or device settings) or fails (settings too large for the DEVMODE).
//
// Every text and answer list handed out lives in the object (its string
// pool and answer map) until the object is destroyed; an answer list until
// the next answer under the same key. The object takes no lock: one caller
// at a time, from one thread; only the reference counts are atomic.
//
// Sources (one class, several files):
//   tavikprintdriverapihandler.cpp          life, IUnknown, version record, the slots not offered
//   tavikprintdriverapihandlersessions.cpp  client codes, Create, the data-model binding, Apply,
//                                           RestoreDefaults, mass sets
//   tavikprintdriverapihandlerkeywords.cpp  keyword list, alias map, keyword translation, the value
//                                           entries and the output-colour, accounting and
//                                           secure-print helpers
//   tavikprintdriverapihandleranswers.cpp   string pool, answer buffers, supported-value queries,
//                                           installable options
//   tavikprintdriverapihandlerhelpers.cpp   the helper families: stapling, the output-colour and
//                                           accounting lists and tests, banner page, n-up
//   tavikprintdriverapihandleridentity.cpp  the printer identity queries over the product catalogue,
//                                           the compatibility-pack update
// The stapling and n-up helpers walk their features in ApiStaplingWalk
// (apistaplingwalk.h) and ApiNUpWalk (apinupwalk.h); the
// look-ups the entries and helper families share are in apioptionsettings.h,
// the entries' exception boundary in apientryboundary.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/tavikui/settingsapi/iprintcorehelpermanager.h"
#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/printer.h"

class FeatureServices;
class IDefaultSettings;
class ProductData;
class SettingIdentifier;
class ValueId;

class TavikPrintDriverApiHandler final : public ITavikDriverSettingsHelper {
public:
    enum SessionKind : std::int32_t {
        kNoSession = 0,
        kPrintingPreferences = 1,
        kPrintingDefaults = 2,
        kPrinterProperties = 3,
        kDevmode = 4,
    };

    // Count 1, counted once among the module's live settings-API objects;
    // read-only until a client code says otherwise.
    TavikPrintDriverApiHandler();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

#define TAVIK_SETTINGS_SLOT(name, ...) HRESULT name(__VA_ARGS__) override;
#define TAVIK_SETTINGS_SLOT0(name) HRESULT name() override;
    TAVIK_SETTINGS_HELPER_SLOTS(TAVIK_SETTINGS_SLOT, TAVIK_SETTINGS_SLOT0)
#undef TAVIK_SETTINGS_SLOT
#undef TAVIK_SETTINGS_SLOT0

    // The session's data model: 0x80580005 without a session; bound on the
    // first call and kept; 0x80580007 when it cannot be built (a later
    // call tries again).
    HRESULT GetFeatureServices(FeatureServices** services);
    SessionKind GetSessionKind() const { return m_sessionKind; }
    bool IsReadOnly() const { return m_bReadOnly; }

    // The pooled copy of the text: one copy per distinct text, kept until
    // the object goes.
    const WCHAR* InternString(const CXString& text);
    // The answer list of the texts, pinned under the key (replacing the
    // previous answer under it), into the caller's out-parameters.
    void PinAnswer(const CXString& key, const std::vector<CXString>& texts, BYTE** answer, DWORD* count);

    // One option setting of the model: 0x80580009 when the model does not
    // support it; a write also 0x8058000B for a value the setting does not
    // offer, else 0 after writing it.
    static HRESULT GetOptionValueIfSupported(FeatureServices& services, const SettingIdentifier& setting,
                                             ValueId& value, bool& specified);
    static HRESULT SetOptionValueIfSupported(FeatureServices& services, const SettingIdentifier& setting,
                                             const CXString& value);

private:
    ~TavikPrintDriverApiHandler();

    // ---- sessions ----
    HRESULT CreateSession(SessionKind kind, DWORD clientCode, const WCHAR* printerName, DEVMODEW* devmode);
    HRESULT OpenSessionPrinter(const WCHAR* printerName);
    bool PrepareSessionDevmode(SessionKind kind, DEVMODEW* devmode);
    bool BindWorkflowObject();
    DEVMODEW* SessionDevmode();
    // Whether the data model's settings fit the session DEVMODE's private
    // block (tried on a copy); then the write itself, which leaves the
    // DEVMODE's bytes as they were when it fails.
    bool SessionSettingsFitDevmode();
    bool WriteSessionDevmode();

    // ---- keywords ----
    void FillKeywordListAndAliasMap();
    // The bound model's defaults (their layers); null before the binding.
    IDefaultSettings* GetDefaultSettings();
    // What an API keyword stands for in one entry.
    enum class KeywordEntry { kGet, kSet, kUnspecify, kIsSupported, kSupportedValues };
    struct Translation {
        bool handled = false;  // the entry's answer is result (a family or helper answered)
        HRESULT result = S_OK;
        CXString path;         // else the attribute path the entry goes on with
        bool noneRule = false;
    };
    Translation TranslateKeyword(const CXString& keyword, KeywordEntry entry, const WCHAR* value,
                                 const WCHAR** readValue, BOOL* specified, std::vector<CXString>* values,
                                 BOOL* supported);
    HRESULT ReadOutputColor(const WCHAR** value, BOOL* specified);
    HRESULT SetOutputColorHelper(const CXString& value);
    HRESULT GetAccountingSystemSelectionHelper(const WCHAR** value, BOOL* specified);
    HRESULT SetAccountingSystemSelectionHelper(const CXString& value);
    HRESULT UnspecifyAccountingSystemSelection();
    HRESULT SetSecurePrintOverride(const CXString& passcode);
    HRESULT UnspecifySecurePrintOverrideHelper();
    HRESULT GetStringOrKeywordValueBody(const WCHAR* keyword, const WCHAR** value, BOOL* specified);
    HRESULT SetStringOrKeywordValueBody(const WCHAR* keyword, const WCHAR* value);
    HRESULT UnspecifyAttributeBody(const WCHAR* keyword);
    HRESULT IsFeatureSupportedBody(const WCHAR* keyword, BOOL* supported);
    HRESULT GetSupportedKeywordValuesBody(const WCHAR* keyword, BYTE** answer, DWORD* count);
    // The typed value entries, behind the exception boundary under the
    // entry's name. A read answers E_FAIL without a keyword or an
    // out-parameter and empties its out-parameters first; a write is
    // refused in a read-only session and answers E_FAIL without a keyword.
    // The work then gets the keyword's setting, where the printer supports
    // it (WithSupportedSetting).
    template <typename Value, typename Read>
    HRESULT ReadTypedValue(int line, const char* entry, const WCHAR* keyword, Value* value, BOOL* specified,
                           Read&& read);
    template <typename Write>
    HRESULT WriteTypedValue(int line, const char* entry, const WCHAR* keyword, Write&& write);

    // ---- helper families ----
    // The reads give the helper keyword and whether the setting is
    // specified; the lists are emptied first.
    HRESULT GetStaplingHelper(CXString& keyword, bool& specified);
    HRESULT SetStaplingHelper(const CXString& keyword);
    HRESULT IsStaplingHelperSupported(BOOL* supported);
    HRESULT GetSupportedStaplingHelperValues(std::vector<CXString>& values);
    HRESULT IsOutputColorHelperSupported(BOOL* supported);
    HRESULT GetSuportedOutputColorHelperValues(std::vector<CXString>& values);
    HRESULT GetSupportedAccountingSystemSelectionValues(std::vector<CXString>& values);
    HRESULT GetBannerPageHelper(CXString& keyword, bool& specified);
    HRESULT SetBannerPageHelper(const CXString& keyword);
    HRESULT UnspecifyBannerPageHelper();
    HRESULT IsBannerPageSupportedHelper(BOOL* supported);
    // The bound data model for a banner-page write: 0x80580009 where the
    // printer offers no banner page (asked first).
    HRESULT GetBannerPageServices(FeatureServices*& services);
    HRESULT GetBannerPageSupportedValuesHelper(std::vector<CXString>& values);
    HRESULT GetNUpHelper(CXString& keyword, bool& specified);
    HRESULT SetNUpHelper(const CXString& keyword);
    HRESULT IsNUpHelperSupported(BOOL* supported);
    HRESULT GetSupportedNUpHelperValues(std::vector<CXString>& values);

    // ---- identity ----
    // The session's product data, once the data model is bound and the
    // product data are set up.
    HRESULT GetIdentityProductData(ProductData*& product);
    // The identity entries, behind the exception boundary under the entry's
    // name; a key or out-parameter missing is E_POINTER, the out-parameters
    // are emptied first and the product data must be ready.
    // One text answer about a product: the key (dotted when it is an object
    // identifier) is looked up and the answer interned; a lookup that finds
    // nothing answers with the missing code.
    HRESULT AnswerIdentityText(int line, const char* entry, const WCHAR* key, bool keyIsSysObjectId, const WCHAR** out,
                               HRESULT missing,
                               const std::function<std::optional<CXString>(ProductData&, const CXString&)>& lookup);
    // One list answer about a product (AnswerList): the lookup's list,
    // pinned under the key and the suffix; a lookup that fails gives its
    // answer.
    HRESULT AnswerIdentityList(
        int line, const char* entry, const WCHAR* key, const char* suffix, BYTE** answer, DWORD* count,
        const std::function<HRESULT(ProductData&, const CXString&, std::vector<CXString>&)>& lookup);
    HRESULT UpdateDCPsBody(const WCHAR* repositoryFolder);

    // ---- answers ----
    // A list answer, behind the exception boundary under the entry's name
    // and source: E_POINTER without the key or an out-parameter, which are
    // emptied first; the list made for the key is pinned under the key and
    // the suffix, and a make that fails gives its answer.
    HRESULT AnswerList(const char* source, int line, const char* entry, const WCHAR* key, const char* suffix,
                       BYTE** answer, DWORD* count,
                       const std::function<HRESULT(const CXString&, std::vector<CXString>&)>& make);
    HRESULT GetSupportedInstallableOptionValues(const CXString& memberKeyword, std::vector<CXString>& values);
    HRESULT IsInstallableOptionSupported(const CXString& memberKeyword, BOOL* supported);
    static bool GetInstallableOptionName(const CXString& keyword, CXString& name);
    const CXString* FindInstallableOptionAlias(const CXString& keyword) const;
    bool IsSecurePrintOverrideAvailable();
    // The work on the bound settings and the keyword's setting, where the
    // printer supports it (the typed value slots, IsFeatureSupported).
    template <typename Work>
    HRESULT WithSupportedSetting(const WCHAR* keyword, Work&& work);
    // Slots 22 and 35: the work on the bound settings, the keyword's
    // setting and its value kind.
    template <typename Work>
    HRESULT WithResolvedKeyword(const WCHAR* keyword, Work&& work);

    TAVIK_SETTINGS_VERSION_INFO m_versionInfo{};
    std::atomic<std::int32_t> m_references{1};
    SessionKind m_sessionKind = kNoSession;
    std::unique_ptr<Printer> m_printer;
    HANDLE m_hPrinter = INVALID_HANDLE_VALUE;
    bool m_bReadOnly = true;
    XDevmode m_sessionDevmode;
    // The preferences and defaults sessions' own copy of the DEVMODE.
    ByteBuffer m_sessionDevmodeBytes;
    std::set<std::shared_ptr<const CXString>, bool (*)(const std::shared_ptr<const CXString>&,
                                                       const std::shared_ptr<const CXString>&)>
        m_stringPool;
    std::map<CXString, std::shared_ptr<ByteBuffer>> m_answerMap;
    std::map<CXString, CXString> m_aliasMap;
    std::vector<CXString> m_keywordList;
    std::unique_ptr<WorkflowObjectWithReusableDataModel> m_workflowObject;
    IPrintCoreHelperManager m_coreHelperManager;
    FeatureServices* m_pFeatureServices = nullptr;
    bool m_bSessionOpen = false;
};
