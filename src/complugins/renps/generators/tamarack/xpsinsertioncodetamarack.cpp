// The tamarack family's generator, its first half: the job's identity (job
// type corrections, name, user logging, client job id, application name,
// the job patch and the name the device gets), then sides, colour access,
// print quality, the job type and margins. The other halves are in
// xpsinsertioncodetamarackfinishing.cpp, ...color.cpp and ...media.cpp.
//
// The devices take most settings as feature blocks at the document setup
// that store page-device entries into the job patch's dictionary
// tavik$pagedevice; tavik$setpagedevice applies them with the page size.
#include <string>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "complugins/renps/renpsresources.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/productdata.h"
#include "toolbelt/secretbytes.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamarack.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamaracktemplates.h"

using namespace basaltsnippets;

namespace {

// The prefix a word processor puts in front of its documents' titles.
constexpr const char* kTmWordProcessorPrefix = "Microsoft Word - ";

// The job patch: the plug-in's "PSPROC" resource of that number.
constexpr int kTmJobPatchResource = 108;

CXString TmProductText(const ProductData* product, const char* name)
{
    ByteBuffer command;
    if (product == nullptr || !product->GetPDLCommand(CXString(name), CXString(), 3, command) ||
        command.GetSize() == 0) {
        return CXString();
    }
    return CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(command.GetData()), command.GetSize()));
}

// Every occurrence of the token replaced by the text.
CXString TmReplaceAll(const CXString& text, const std::string& token, const CXString& by)
{
    std::string out = text.ToUtf8();
    const std::string with = by.ToUtf8();
    for (std::size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + with.size())) {
        out.replace(at, token.size(), with);
    }
    return CXString::FromUtf8(out);
}

}  // namespace

bool XPSInsertionCode::InsertTamarackCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                          MsFeatureManager& manager, PdlInsertionList& list)
{
    AddTamarackJobIdentification(printer, pdev, settings, manager, list);
    AddTamarackJobType(pdev, settings, manager, list);
    AddTamarackFinishing(printer, pdev, settings, manager, list);
    AddTamarackColor(settings, list);
    AddTamarackMedia(printer, pdev, settings, manager, list);
    return true;
}

void XPSInsertionCode::AddTamarackJobIdentification(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                                    MsFeatureManager& manager, PdlInsertionList& list)
{
    const ProductData* product = GetProductData();

    // 1. A device that prints only secure jobs.
    bool secureOnly = false;
    if (m_securePrintOnlyOverride.has_value()) {
        secureOnly = *m_securePrintOnlyOverride;
    } else {
        const bool printerOpen = printer != nullptr && printer != INVALID_HANDLE_VALUE;
        const DeviceSettingsManager device{Printer(printerOpen ? printer : nullptr)};
        secureOnly = ValueName(device.GetOptionValueFromAttributeBytes(Feature(TamarackIds::kDeviceSecurePrintOnly))) ==
                     "secure-print-only-enabled";
    }
    if (secureOnly) {
        m_jobType = XpsIds::kSecurePrint;
    }
    // 2. A fax job opens with the job-level marker.
    if (m_jobType == XpsIds::kFax) {
        AddJobStartMarker(list, false);
    }
    // 3. A proof of one copy is the job itself.
    CorrectProofJobType(pdev, settings, manager);

    // 4. The name as a PostScript string holds it: without the word
    // processor's prefix, backslash and parentheses escaped, no control
    // characters. The prefix goes before the device's length limit is
    // applied, so that it takes no room of the name itself.
    {
        const bool cut = !m_jobNameUncut.IsEmpty() && m_jobNameUncut.Left(m_jobNameLimit) == m_jobName;
        const CXString& whole = cut ? m_jobNameUncut : m_jobName;
        std::u16string name(whole.GetString(), static_cast<std::size_t>(whole.GetLength()));
        const std::u16string prefix = CXString(kTmWordProcessorPrefix).GetString();
        if (const std::size_t at = name.find(prefix); at != std::u16string::npos) {
            name.erase(at, prefix.size());
        }
        if (name.size() > static_cast<std::size_t>(m_jobNameLimit)) {
            name.resize(static_cast<std::size_t>(m_jobNameLimit));
        }
        m_jobName = EscapePostScriptString(CXString(name));
    }

    // 5. The user logging. The user's name is escaped as the job name is,
    // so that no name can end its string and run as PostScript.
    Add(list,
        FormatText("/RRCustomProcs /ProcSet resourcestatus\n{\npop pop\n/RRCustomProcs /ProcSet findresource "
                   "/logusername known\n{\n32 dict begin\n/USERNAME (%s) def\n/FILENAME (%s) def\n/JOBNAME  (%s) "
                   "def\n\nmark { USERNAME /RRCustomProcs /ProcSet findresource /logusername get exec } stopped { } "
                   "if cleartomark\nmark { FILENAME /RRCustomProcs /ProcSet findresource /logfilename get exec } "
                   "stopped { } if cleartomark\nmark { JOBNAME  /RRCustomProcs /ProcSet findresource /logjobname  get "
                   "exec } stopped { } if cleartomark\n\nmark { /RRCustomProcs /ProcSet findresource /logjobinfo  get "
                   "exec } stopped { } if cleartomark\nend\n} if\n} if\n",
                   EscapePostScriptString(m_userName), m_jobName, m_jobName),
        PSINJECT_COMMENTS);

    // 6. The client job id.
    std::int32_t spoolerJobId = 0;
    if (pdev.GetLong(16, spoolerJobId)) {
        const CXString key =
            PrintJob::GetCorvanePrintJobIDkey(printer, static_cast<DWORD>(spoolerJobId), m_userName);
        if (!key.IsEmpty()) {
            Add(list,
                FormatText("mark {/RRCustomProcs /ProcSet findresource begin\n\t\t\t\t\t\t  /logjobinfo where\n{pop\n"
                           "/logclientjobid where {pop (%s) logclientjobid} if\n\t\t\t\t\t\t  logjobinfo\n}if\nend\n "
                           "} stopped cleartomark\n",
                           EscapePostScriptString(key)),
                PSINJECT_ENDPROLOG);
        }
    }

    // 7. The application's name, where the product has a command for it.
    const CXString applicationCommand = TmProductText(product, "application_name-insertion-code");
    if (!applicationCommand.IsEmpty()) {
        CXString application;
        settings.GetStringValue(2, application);
        application.MakeLower();
        Add(list,
            TmReplaceAll(applicationCommand, "application-name-token",
                         EscapePostScriptString(TavikUtilities::GetNameWithoutExtensionOrSpaces(application))),
            PSINJECT_COMMENTS);
    }

    // 8. The job patch: the product's own, else the plug-in's.
    const CXString jobPatchCommand = TmProductText(product, "corvane-jobpatch-cmd");
    if (!jobPatchCommand.IsEmpty()) {
        Add(list, jobPatchCommand, PSINJECT_COMMENTS);
    } else {
        const std::string patch = RenPsFindPsProcResource(kTmJobPatchResource);
        if (!patch.empty()) {
            PdlInsertion item;
            item.m_key = 0;
            item.m_data = ByteBuffer(patch.data(), patch.size());
            item.m_index = PSINJECT_BEGINDEFAULTS;
            item.m_mode = 3;
            list.AddUniqueItem(item);
        }
    }

    // 9. The name the device files the job under.
    CXString deviceName = m_jobName;
    const std::string jobType = ValueName(m_jobType);
    if (jobType == "personal-saved-print" && !m_saveName.IsEmpty()) {
        deviceName = m_saveName;
    } else if (jobType == "proof-print") {
        const CXString overrideName = settings.GetStringValueFromAttributeBytes(Feature(XpsIds::kJobNameOverride));
        const CXString jobNameSetting = settings.GetStringValueFromAttributeBytes(Feature(XpsIds::kJobName));
        if (!overrideName.IsEmpty()) {
            deviceName = overrideName;
        } else if (!jobNameSetting.IsEmpty()) {
            deviceName = jobNameSetting;
        }
    }
    Add(list, FormatText("userdict /tavik$jobname <%s> put\n", ToHexString(deviceName)));
}

namespace {

// The colour access PIN as the device checks it: four digits, zeros in
// front of a shorter one, a longer one cut to its first four; nothing for a
// PIN with any other character.
bool TmColorAccessPin(const CXString& pin, CXString& out)
{
    std::string digits = pin.ToUtf8();
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    if (digits.size() < 4) {
        digits.insert(0, 4 - digits.size(), '0');
    }
    out = CXString::FromUtf8(digits.substr(0, 4));
    return true;
}

}  // namespace

void XPSInsertionCode::AddTamarackJobType(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                                          PdlInsertionList& list)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();
    const ProductData* product = GetProductData();

    // 10. Sides, with the page setup.
    static constexpr struct {
        const char* sides;
        const char* option;
        const char* code;
    } kSides[] = {
        {"one-sided", "One-sided", "<</Duplex false /Tumble false>> tavik$pagedevice copy pop"},
        {"two-sided-long-edge", "Two-Sided Long Edge", "<</Duplex true /Tumble false>> tavik$pagedevice copy pop"},
        {"two-sided-short-edge", "Two-Sided Short Edge", "<</Duplex true /Tumble true>> tavik$pagedevice copy pop"},
    };
    const std::string sides = ValueName(GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kUnspecified));
    for (const auto& row : kSides) {
        if (sides == row.sides) {
            AddFeature(list, "Duplex", CXString(row.option), CXString(row.code), PdlInsertion::kIndexPageSetup,
                       XpsMsFeatures::kSidesImaged);
        }
    }

    // 11. The colour access PIN.
    if (own.GetAttributeBytesPtr(Feature(TamarackIds::kColorAccess)) != nullptr) {
        CXString pin;
        if (TmColorAccessPin(settings.GetStringValueFromAttributeBytes(Feature(TamarackIds::kColorAccess)), pin)) {
            AddFeature(list, "JobType", CXString("color-access-pin"), TavikUtilities::formatString(ColorAccessTemplate, pin));
        }
    }

    // 12. The print quality: resolution and colour depth on a colour
    // device, resolution and edge enhancement by the toner saver on a
    // monochrome one.
    if (m_bColorDevice) {
        static constexpr FeatureSnippetRow kColorQuality[] = {
            {5471, "prnQuality", "standard",
             "<<\\n     /HWResolution [1200 600]\\n\t userdict /tavik$ValuesPerColorComponent 2 put\\n   >> "
             "tavik$pagedevice copy pop "},
            {5470, "prnQuality", "enhanced",
             "<<\\n     /HWResolution [1200 1200]\\n\t userdict /tavik$ValuesPerColorComponent 2 put\\n   >> "
             "tavik$pagedevice copy pop "},
            {5472, "prnQuality", "photo",
             "<<\\n     /HWResolution [600 600]\\n\t userdict /tavik$ValuesPerColorComponent 16 put\\n   >> "
             "tavik$pagedevice copy pop "},
        };
        AddFeatureSnippet(true, 1, settings, XpsIds::kPrintQualityLevel, kColorQuality, list, PSINJECT_BEGINSETUP);
    } else {
        const std::string toner = FirstOptionName(own, XpsIds::kTonerSaver);
        static constexpr FeatureSnippetRow kTonerSaving[] = {
            {5471, "prnQuality", "600x600",
             "<<\\n     /HWResolution [600 600]\\n\t /PostRenderingEnhance true\\n   >> tavik$pagedevice copy pop "},
            {5470, "prnQuality", "1200x1200",
             "<<\\n     /HWResolution [600 600]\\n\t /PostRenderingEnhance true\\n   >> tavik$pagedevice copy pop "},
        };
        static constexpr FeatureSnippetRow kNoTonerSaving[] = {
            {5471, "prnQuality", "600x600",
             "<<\\n     /HWResolution [600 600]\\n\t /PostRenderingEnhance false\\n   >> tavik$pagedevice copy pop "},
            {5470, "prnQuality", "1200x1200",
             "<<\\n     /HWResolution [1200 1200]\\n\t /PostRenderingEnhance false\\n   >> tavik$pagedevice copy "
             "pop "},
        };
        if (toner == "standard") {
            AddFeatureSnippet(false, 1, settings, XpsIds::kPrintQualityLevel, kTonerSaving, list, PSINJECT_BEGINSETUP);
        } else if (toner == "Disabled") {
            AddFeatureSnippet(false, 1, settings, XpsIds::kPrintQualityLevel, kNoTonerSaving, list,
                              PSINJECT_BEGINSETUP);
        }
    }

    // 13. The password, as the hexadecimal digits of its characters.
    const std::string jobType = ValueName(m_jobType);
    std::string saveContext;
    if (const auto saveInfo = FirstSaveInfo(settings)) {
        saveContext = FirstOptionName(*saveInfo, XpsIds::kSaveContext);
    }
    CXString password;
    if (jobType == "secure-print" || (jobType == "personal-saved-print" && saveContext == "private")) {
        GetJobPasswordOverride(pdev, settings, password);
    }
    const bool sixCharacters = password.GetLength() == 6;
    CXString passwordHex = ToHexString(password);
    TavikUtilities::WipeSecret(password);

    // 14. The job type.
    CXString option;
    CXString code;
    if (jobType == "normal-print") {
        option = CXString("normal-print");
        code = CXString("userdict /tavik$normal_job_type true put");
    } else if (jobType == "secure-print") {
        option = CXString("secure-print");
        code = TavikUtilities::formatString(sixCharacters ? SecurePrintJobTypeTemplate6 : SecurePrintJobTypeTemplate4,
                                            passwordHex);
    } else if (jobType == "fax") {
        option = CXString("FaxPrint");
        code = CXString("userdict /tavik$lan_fax_job true put");
    } else if (jobType == "personal-print") {
        option = CXString("personal-print");
        code = PersonalPrintJobTypeTemplate;
    } else if (jobType == "personal-saved-print" && saveContext == "public") {
        option = CXString("saved-print");
        code = SavedPrintJobTypeTemplate;
    } else if (jobType == "personal-saved-print" && saveContext == "private") {
        option = CXString("personal-saved-print");
        code = TavikUtilities::formatString(
            sixCharacters ? PersonalSavedPrintJobTypeTemplate6 : PersonalSavedPrintJobTypeTemplate4, passwordHex);
    } else if (jobType == "proof-print") {
        option = CXString("proof-print");
        code = ProofPrintJobTypeTemplate;
    } else if (jobType == "print-with") {
        const std::int32_t copies = GetDeviceCopyCount(pdev, manager);
        if (copies > 1) {
            Add(list, WrapInBeginNonPPDFeature(CXString("NumCopies"), FormatText("%d", copies),
                                               CXString("/languagelevel where {pop languagelevel}{1} ifelse\n2 ge { 1 "
                                                        "dict dup /NumCopies 4 -1 roll put setpagedevice }{ userdict "
                                                        "/#copies 3 -1 roll put } ifelse")));
        }
        const auto savedJobs = CollectionItems(own, TamarackIds::kPrintWithSavedJobs);
        if (!savedJobs.empty()) {
            option = CXString("PrintWith");
            code = CXString("userdict /tavik$jobs [");
            for (const AttributeBytesIndexedList& job : savedJobs) {
                code += FormatText(" %d", job.GetIntegerValue(Feature(TamarackIds::kSaveJobId)));
            }
            const bool current = product != nullptr && product->GetPlatformVersion() >= 3.8;
            code += CXString("] put\n ") + (current ? PrintWithJobTypeTemplate : PrintWithJobTypeTemplateLegacy);
        }
    }
    if (!code.IsEmpty()) {
        AddFeature(list, "TVKJobType", option, code);
    }
    TavikUtilities::WipeSecret(code);
    TavikUtilities::WipeSecret(passwordHex);

    // 15. Margins.
    const std::string margins = FirstOptionName(own, TamarackIds::kMargins);
    if (margins == "tkdv-margins-none") {
        AddFeature(list, "margins", CXString("none"),
                   CXString("userdict /tavik$edgetoedgedone known not {\n      true /RRCustomProcs /ProcSet "
                            "findresource /edgetoedge get exec\n      userdict /tavik$edgetoedgedone true put\n   "
                            "}if\n"));
    } else if (margins == "tkdv-margins-standard") {
        AddFeature(list, "margins", CXString("standard"),
                   CXString("userdict /tavik$edgetoedgedone known not {\n      false /RRCustomProcs /ProcSet "
                            "findresource /edgetoedge get exec\n      userdict /tavik$edgetoedgedone true put\n   "
                            "} if\n"));
    }
}
