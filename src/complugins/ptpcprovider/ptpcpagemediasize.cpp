/*
 * Translates page sizes between the print schema, which uses option names and micrometres, and the
 * DEVMODE, which uses paper numbers and tenths of a millimetre. Both ticket conversions go through
 * a form record: a ticket is resolved to a record that is handed to the feature manager, and a
 * DEVMODE is resolved to a record that the helper writes into the ticket. The capabilities and
 * both conversions start from the device's form list. A custom page has its own option, whose
 * parameters differ between PostScript and other drivers, and its size is fitted to the printer's
 * range when it comes from a ticket.
 */
#include "complugins/ptpcprovider/ptpcpagemediasize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/customsizerange.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/application.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/trace.h"
#include "win/devicecapabilities.h"
#include "win/oleauto.h"
#include "win/winnls.h"

namespace {

const char* const kMediaSizeSource = "complugins\\ptpcprovider\\ptpcpagemediasize";
const WCHAR* const kPtPcMediaSizeFeature = u"PageMediaSize";
constexpr std::int32_t kLetter = 6430;
constexpr std::int32_t kA4 = 6436;

// The parameters of the custom size, by whether it is the PostScript page.
struct MediaSizeParameter {
    const WCHAR* scoredProperty;
    const WCHAR* parameter;
};
constexpr MediaSizeParameter kPostScriptParameters[] = {
    {u"PSWidth", u"PageMediaSizePSWidth"},
    {u"PSHeight", u"PageMediaSizePSHeight"},
    {u"PSWidthOffset", u"PageMediaSizePSWidthOffset"},
    {u"PSHeightOffset", u"PageMediaSizePSHeightOffset"},
    {u"PSOrientation", u"PageMediaSizePSOrientation"},
};
constexpr MediaSizeParameter kCustomParameters[] = {
    {u"MediaSizeWidth", u"PageMediaSizeMediaSizeWidth"},
    {u"MediaSizeHeight", u"PageMediaSizeMediaSizeHeight"},
};

// With flags of 0 the comparison respects case. A null BSTR compares equal to an empty string, so
// it matches none of the names asked for here.
bool IsNamed(const CComBSTR& text, const WCHAR* name)
{
    return VarBstrCmp(text, CComBSTR(name), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

// A spooler extent as width and length in tenths of a millimetre; an
// extent the spooler did not answer counts as none.
void SplitExtent(int answer, std::int32_t& width, std::int32_t& length)
{
    const auto value = answer < 0 ? 0u : static_cast<std::uint32_t>(answer);
    width = static_cast<std::int32_t>(value & 0xFFFFu);
    length = static_cast<std::int32_t>(value >> 16);
}

}  // namespace

// Rounds to the nearest tenth of a millimetre, with an exact half going down because the added
// term is just short of 0.5: 279450 becomes 2794, and 279451 becomes 2795.
std::int32_t PtPcPageMediaSize::MicrometresToTenths(std::int32_t micrometres)
{
    return static_cast<std::int32_t>(std::floor(micrometres / 100.0 + 0.499999));
}

// The spooler packs both sides into its return value, so no output buffer is passed. The DEVMODE
// may be null, in which case the spooler answers from the printer's defaults.
void PtPcPageMediaSize::GetExtent(WORD capability, const DEVMODEW* devmode, std::int32_t& width,
                                  std::int32_t& length) const
{
    const CXString printerName = Printer(GetProvider()->GetPrinterHandle()).GetPrinterName();
    SplitExtent(DeviceCapabilitiesW(printerName.c_str(), nullptr, capability, nullptr, devmode), width, length);
}

// The record is in tenths of a millimetre and the request in micrometres; each Dimension carries
// its unit, so the comparison converts them, with a tolerance for rounding. Width is compared with
// width and length with height, so a page turned by 90 degrees is not tried.
bool PtPcPageMediaSize::IsSameSize(const _tag_FormsInfoRec& form, std::int32_t width, std::int32_t height)
{
    const Dimension formWidth(form.width, DU_TENTHS_OF_MILLIMETRE);
    const Dimension formLength(form.length, DU_TENTHS_OF_MILLIMETRE);
    return formWidth.IsEquivalent(Dimension(width, DU_MICROMETRES), DU_MILLIMETRES, 0, 0.499999) &&
           formLength.IsEquivalent(Dimension(height, DU_MICROMETRES), DU_MILLIMETRES, 0, 0.499999);
}

// The PDL type is a set of bits, hence the mask instead of an equality test. The answer picks
// between the PostScript names and the plain ones for the custom option and its parameters.
bool PtPcPageMediaSize::IsPostScriptCustomPage() const
{
    return (GetProvider()->GetPdlType() & TavikPtProvider::kPdlPostScript) != 0;
}

// ---- Capabilities ----

HRESULT PtPcPageMediaSize::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                   PrintTicketXmlDocument&, DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        const bool postScript = IsPostScriptCustomPage();
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kPtPcMediaSizeFeature, 2045);
        FormsInfoList forms;
        WithCachedDeviceCapabilities(devmode, [&](MsCachedDeviceCapabilities& cached) {
            // The list is copied out of the callback, so the loop below does not need the cached
            // object any more.
            forms = GetDeviceFormList(cached);
        });
        const CComBSTR keywords = capabilities.GetKeywordsNsPrefix();
        for (const _tag_FormsInfoRec& form : forms) {
            const bool custom = form.paperId == PageMediaSizePtPcHelper::kCustomPaperId;
            // Some applications are given no custom option at all. The parameter definitions
            // further down are still written for them.
            if (custom && Application::DoesApplicationNeedCustomSizeRemovedFromPrintCapabilitiesXml()) {
                continue;
            }
            CXString optionName;
            PrintSchema::MsPrintTicketNamespacesEnum nameSpace = PrintSchema::MSPTNS_KEYWORDS;
            try {
                PageMediaSizePtPcHelper::GetMsPageMediaSizeOptionName(
                    custom, postScript, GetProvider()->GetPageSizeDictionary(), form, &optionName, &nameSpace);
            } catch (const TavikComException&) {
                // A form of a kind that has no option name is not offered.
                continue;
            }
            if (optionName.IsEmpty()) {
                continue;
            }
            // A record's name fills its field when it is 64 characters long.
            std::size_t nameLength = 0;
            // The bound is tested before the character is read, since a full field has no
            // terminator to stop at.
            while (nameLength < std::size(form.name) && form.name[nameLength] != u'\0') {
                ++nameLength;
            }
            const CComBSTR displayName(static_cast<UINT>(nameLength), form.name);
            CComPtr<IXMLDOMElement> option;
            AppendCapabilityOption(capabilities, feature, optionName, nameSpace != PrintSchema::MSPTNS_USER_KEYWORDS,
                                   nameLength == 0 ? CComBSTR() : displayName, &option);
            if (!custom) {
                // Tenths of a millimetre times 100 are micrometres: a Letter width of 2159 is
                // advertised as 215900.
                capabilities.AppendChildIntegerScoredProperty(option, u"MediaSizeWidth", form.width * 100);
                capabilities.AppendChildIntegerScoredProperty(option, u"MediaSizeHeight", form.length * 100);
                continue;
            }
            // A fixed form states its size, but the custom option can only refer to parameters
            // that the ticket fills in. The lambda is generic because the two tables have
            // different lengths and therefore different types.
            const auto appendReferences = [&](const auto& parameters) {
                for (const MediaSizeParameter& parameter : parameters) {
                    capabilities.AppendChildParameterRefScoredProperty(option, keywords, CComBSTR(parameter.scoredProperty),
                                                                       keywords, CComBSTR(parameter.parameter));
                }
            };
            postScript ? appendReferences(kPostScriptParameters) : appendReferences(kCustomParameters);
        }
        capabilities.AppendChildToRootNode(feature);

        // Definitions of both kinds are removed, whichever kind is written next, so none is left
        // over or doubled. The tables turn into plain pointers in this list and lose their length,
        // which is why the count is found again by comparing the pointer.
        for (const auto* parameters : {static_cast<const MediaSizeParameter*>(kPostScriptParameters),
                                       static_cast<const MediaSizeParameter*>(kCustomParameters)}) {
            const std::size_t count = parameters == kPostScriptParameters ? std::size(kPostScriptParameters)
                                                                          : std::size(kCustomParameters);
            for (std::size_t i = 0; i < count; ++i) {
                capabilities.DeleteParameterDefNodeIfExists(keywords, parameters[i].parameter);
            }
        }

        std::int32_t maxWidth = 0;
        std::int32_t maxLength = 0;
        std::int32_t minWidth = 0;
        std::int32_t minLength = 0;
        // The two extents limit the custom size. A failed answer arrives as 0 by 0 and so becomes
        // a limit of 0.
        GetExtent(DC_MAXEXTENT, devmode, maxWidth, maxLength);
        GetExtent(DC_MINEXTENT, devmode, minWidth, minLength);
        struct Definition {
            const WCHAR* name;
            int defaultValue;
            int minimum;
            int maximum;
        };
        std::vector<Definition> definitions;
        if (postScript) {
            // The smallest size doubles as the default, which keeps the default inside the range.
            // With a smallest width of 762 tenths, both are 76200 microns. Offsets and orientation
            // have equal limits, so a ticket has no choice there.
            definitions = {{u"PageMediaSizePSWidth", minWidth * 100, minWidth * 100, maxWidth * 100},
                           {u"PageMediaSizePSHeight", minLength * 100, minLength * 100, maxLength * 100},
                           {u"PageMediaSizePSWidthOffset", 0, 0, 0},
                           {u"PageMediaSizePSHeightOffset", 0, 0, 0},
                           {u"PageMediaSizePSOrientation", 1, 1, 1}};
        } else {
            definitions = {{u"PageMediaSizeMediaSizeWidth", minWidth * 100, minWidth * 100, maxWidth * 100},
                           {u"PageMediaSizeMediaSizeHeight", minLength * 100, minLength * 100, maxLength * 100}};
        }
        HRESULT result = S_OK;
        for (const Definition& definition : definitions) {
            CComPtr<IXMLDOMElement> element;
            result = capabilities.CreateIntegerParameterDef(keywords, definition.name, u"Unconditional", nullptr,
                                                            definition.defaultValue, definition.minimum,
                                                            definition.maximum, 1, u"microns", &element);
            if (FAILED(result)) {
                // The throw leaves the lambda, and ReturningComFailures turns it into the method's
                // result.
                ThrowTavikComException(result, kMediaSizeSource, __LINE__,
                                       "PtPcPageMediaSize::UpdatePrintCapabilities");
            }
            capabilities.AppendChildToRootNode(element);
        }
        return result;
    });
}

// ---- A ticket's page size ----

bool PtPcPageMediaSize::GetFormsInfoFromPrintTicket(PrintTicketXmlDocument& ticket, MsCachedDeviceCapabilities& cached,
                                                    _tag_FormsInfoRec& form, CustomPageNote* note)
{
    using namespace DataModelIds;
    const std::int32_t defaultSize = OperatingSystem::UseEnglishPaperSizes() ? kLetter : kA4;
    std::int32_t value = 0;
    int width = 0;
    int height = 0;
    bool custom = false;
    bool defaulted = false;
    bool nameless = false;

    CComBSTR option;
    CComBSTR prefix;
    if (ReadTicketOption(ticket, kPtPcMediaSizeFeature, option, prefix) == PrintSchema::kNotFound) {
        value = defaultSize;
        defaulted = true;
    } else {
        const CComBSTR feature(kPtPcMediaSizeFeature);
        // Both sides are cleared first, so a failed attempt with the PostScript names leaves no
        // half-read size behind for the attempt with the plain names.
        const auto readSize = [&](const WCHAR* widthName, const WCHAR* heightName) {
            width = 0;
            height = 0;
            const HRESULT w = ticket.GetScoredPropertyValue(feature, CComBSTR(widthName), &width);
            const HRESULT h = ticket.GetScoredPropertyValue(feature, CComBSTR(heightName), &height);
            return SUCCEEDED(w) && SUCCEEDED(h);
        };
        bool read = false;
        // An option without a name is recognised by its properties. The PostScript pair is tried
        // first, and only two positive numbers make it a PostScript custom page; otherwise the
        // plain pair decides.
        if (option.IsEmpty()) {
            nameless = true;
            read = readSize(u"PSWidth", u"PSHeight");
            if (read && width > 0 && height > 0) {
                option = u"PSCustomMediaSize";
            } else {
                read = readSize(u"MediaSizeWidth", u"MediaSizeHeight");
            }
        } else if (IsNamed(option, u"PSCustomMediaSize")) {
            read = readSize(u"PSWidth", u"PSHeight");
        } else {
            read = readSize(u"MediaSizeWidth", u"MediaSizeHeight");
        }
        custom = IsNamed(option, u"CustomMediaSize") || IsNamed(option, u"PSCustomMediaSize");
        // Without a usable size, a custom option means nothing and falls back to the default size.
        // A named option such as a standard paper can still be found by its name, so its value
        // stays 0 and defaulted stays false.
        if (!read || width <= 0 || height <= 0) {
            width = 0;
            height = 0;
            value = custom ? defaultSize : 0;
            defaulted = custom;
            custom = false;
        }
    }

    if (!defaulted) {
        PageSizeDictionary& dictionary = GetProvider()->GetPageSizeDictionary();
        // The string inside an empty CComBSTR may be null, so an empty literal stands in for it.
        // The copy keeps the name as the ticket gave it, and later changes to the option do not
        // reach it.
        const CXString optionName(option.m_str == nullptr ? u"" : option.m_str, option.Length());
        bool searched = false;
        if (width > 0 && height > 0) {
            const auto entries = dictionary.GetPageSizeEntryRefs(Dimension(width, DU_MICROMETRES),
                                                                 Dimension(height, DU_MICROMETRES));
            if (nameless && !custom) {
                // Still nameless: the size's first entry names the option.
                if (!entries.empty()) {
                    option = entries.front()->GetMsPageMediaSizeOptionName().GetString();
                    searched = true;
                } else {
                    option = u"CustomMediaSize";
                    custom = true;
                }
            } else {
                // Several dictionary entries can share one size, so the size only narrows the
                // choice and the name picks the entry.
                for (const PageSizeDictionaryEntry* entry : entries) {
                    if (entry->GetMsPageMediaSizeOptionName() == optionName) {
                        value = entry->GetValueId().GetValueEnum();
                        searched = true;
                        break;
                    }
                }
            }
        }
        // The name alone has to do when the ticket gave no size or when no entry of that size
        // bears the name. Standard sizes are searched before envelopes, and the first hit ends
        // both loops.
        if (!searched) {
            for (const PageSizeTypeEnum type : {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE}) {
                bool found = false;
                for (const PageSizeDictionaryEntry* entry : dictionary.GetPageSizeEntryRefs(type)) {
                    if (entry->GetMsPageMediaSizeOptionName() == optionName) {
                        value = entry->GetValueId().GetValueEnum();
                        found = true;
                        break;
                    }
                }
                if (found) {
                    break;
                }
            }
        }
    }

    const FormsInfoList forms = GetDeviceFormList(cached);
    bool found = false;
    for (const _tag_FormsInfoRec& candidate : forms) {
        // A match by value is final and ends the search. A match by size is only provisional: the
        // loop goes on, so a later record with the right value replaces it, and of several records
        // with the same size the last one stays.
        if (candidate.mediaSize == value) {
            form = candidate;
            found = true;
            break;
        }
        if (candidate.type != PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES && IsSameSize(candidate, width, height)) {
            form = candidate;
            // A custom page that has the size of a real form is treated as that form, so it skips
            // the range fitting below.
            custom = false;
            found = true;
        }
    }
    // With no match and no size there is nothing to build a page from. The default form is filled
    // in, and false tells the caller that it did not come from the ticket.
    if (!found && (width == 0 || height == 0)) {
        for (const _tag_FormsInfoRec& candidate : forms) {
            if (candidate.mediaSize == defaultSize) {
                form = candidate;
                return false;
            }
        }
        return !defaulted;
    }
    if (custom || !found) {
        // The record is cleared first, because the search may already have copied a form into it.
        form = _tag_FormsInfoRec{};
        form.paperId = PageMediaSizePtPcHelper::kCustomPaperId;
        // Within the printer's range, asked without a DEVMODE as the
        // capabilities advertise it: a larger size is the largest, side by
        // side (never wrapped in the DEVMODE's 16-bit fields); a smaller one
        // stays as asked, and the conversion refuses it.
        const std::int32_t askedWidth = MicrometresToTenths(width);
        const std::int32_t askedLength = MicrometresToTenths(height);
        const CustomSizeRange range =
            CustomSizeRange::OfPrinter(Printer(GetProvider()->GetPrinterHandle()).GetPrinterName());
        const CustomSizeRange::Fitting fitting = range.FitSize(askedWidth, askedLength);
        // Only a page below the range keeps the numbers asked for; in the other cases the fitted
        // size is taken, which may differ from the request on one side or both.
        form.width = fitting.fit == CustomSizeRange::Fit::kSmaller ? askedWidth : fitting.width;
        form.length = fitting.fit == CustomSizeRange::Fit::kSmaller ? askedLength : fitting.length;
        if (note != nullptr) {
            note->refused = fitting.fit == CustomSizeRange::Fit::kSmaller;
            note->text = range.Describe("the ticket's custom page", askedWidth, askedLength, fitting);
        }
        form.mediaSize = 0;
        form.type = PAGE_SIZE_TYPE_TRANSIENT;
    }
    return !defaulted;
}

// Resolves the ticket to a form and has the feature manager set it in the DEVMODE. A ticket
// without a usable size of its own is a success that changes nothing; a custom page below the
// printer's range fails with E_INVALIDARG before the paper is set.
HRESULT PtPcPageMediaSize::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        _tag_FormsInfoRec form{};
        bool resolved = false;
        CustomPageNote note;
        WithCachedDeviceCapabilities(devmode, [&](MsCachedDeviceCapabilities& cached) {
            resolved = GetFormsInfoFromPrintTicket(ticket, cached, form, &note);
        });
        if (!resolved) {
            return S_OK;
        }
        // A custom page the printer cannot print, or prints on another size,
        // is never taken without a word.
        if (!note.text.empty()) {
            TavikTrace::Write(CXString::FromUtf8("PtPcPageMediaSize: " + note.text));
            // The note is passed on before the refusal is tested, so the provider learns the
            // reason even when the conversion fails.
            GetProvider()->NoteConversion(note.text, note.refused);
        }
        if (note.refused) {
            return E_INVALIDARG;
        }
        XDevmode xdevmode(devmode);
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, GetProvider()->GetPrinterHandle(), &xdevmode, 4,
                               GetProvider()->GetIPrintCoreHelperPtr(), nullptr);
        if (manager == nullptr) {
            return E_FAIL;
        }
        std::size_t formNameLength = 0;
        // dmFormName holds at most CCHFORMNAME characters and need not end in a null when it is
        // full, so the length is counted within that bound.
        while (formNameLength < CCHFORMNAME && devmode->dmFormName[formNameLength] != 0) {
            ++formNameLength;
        }
        manager->SetMsPaperSize(static_cast<DataModelIds::PageSizeTypeEnum>(form.type), form.paperId,
                                static_cast<std::int16_t>(form.width), static_cast<std::int16_t>(form.length),
                                CXString(devmode->dmFormName, formNameLength));
        return S_OK;
    });
}

// ---- The DEVMODE's paper ----

void PtPcPageMediaSize::GetFormsInfoFromDevmode(const DEVMODEW* devmode, MsCachedDeviceCapabilities& cached,
                                                _tag_FormsInfoRec& form)
{
    if (devmode == nullptr || devmode->dmSize == 0) {
        return;
    }
    // Paper resolution needs a DEVMODE it may change, while the caller's is const, so it gets a
    // copy. The driver's private data follows the public part directly, and both lengths together
    // give the size: 220 and 1000 bytes make 1220.
    std::vector<std::uint8_t> copy(std::size_t{devmode->dmSize} + devmode->dmDriverExtra);
    std::memcpy(copy.data(), devmode, copy.size());
    auto* paper = reinterpret_cast<DEVMODEW*>(copy.data());
    WorkflowObjectWithReusableDataModel* wrapper = GetProvider()->GetWorkflowWrapperPtr();
    XDevmode::ResolvePaperSize(GetProvider()->GetPrinterHandle(), paper,
                               wrapper != nullptr ? wrapper->GetApplicationFeatureServicesPtr() : nullptr);
    cached.SetDevmode(paper);
    const FormsInfoList forms = GetDeviceFormList(cached);
    // The cached object must not keep the pointer, because the copy it points to is destroyed when
    // this method returns.
    cached.SetDevmode(nullptr);
    // Records that come only from the device capabilities are passed over in the searches by
    // number and by size; the search for the custom form does not apply this test.
    const auto notDeviceOnly = [](const _tag_FormsInfoRec& candidate) {
        return candidate.type != DataModelIds::PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES;
    };
    // The paper number means something only while its bit in dmFields is set; without it the
    // search starts with the size.
    if ((paper->dmFields & DM_PAPERSIZE) != 0) {
        for (const _tag_FormsInfoRec& candidate : forms) {
            if (candidate.paperId == paper->dmPaperSize && notDeviceOnly(candidate)) {
                form = candidate;
                return;
            }
        }
    }
    for (const _tag_FormsInfoRec& candidate : forms) {
        // Both sides are in tenths of a millimetre, so they are compared exactly, without the
        // tolerance that IsSameSize allows for micrometres.
        if (candidate.width == paper->dmPaperWidth && candidate.length == paper->dmPaperLength &&
            notDeviceOnly(candidate)) {
            form = candidate;
            return;
        }
    }
    for (const _tag_FormsInfoRec& candidate : forms) {
        if (candidate.paperId == PageMediaSizePtPcHelper::kCustomPaperId) {
            form = candidate;
            // The custom form's own record does not hold the page asked for, so the size is taken
            // from the DEVMODE.
            form.width = paper->dmPaperWidth;
            form.length = paper->dmPaperLength;
            return;
        }
    }
}

// The record starts out as zeros and is filled in while the cached capabilities are at hand. The
// helper then replaces the ticket's page size, using the PostScript or the plain custom names as
// the driver requires.
HRESULT PtPcPageMediaSize::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        _tag_FormsInfoRec form{};
        WithCachedDeviceCapabilities(devmode.GetDevmode(), [&](MsCachedDeviceCapabilities& cached) {
            GetFormsInfoFromDevmode(devmode.GetDevmode(), cached, form);
        });
        PageMediaSizePtPcHelper::AddOrReplacePageMediaSize(ticket, IsPostScriptCustomPage(),
                                                           GetProvider()->GetPageSizeDictionary(), form);
        return S_OK;
    });
}
