/*
 * Reads a printer's paper list and keeps the paper size, input bin and media type features of a
 * print ticket's XML in step with it. The list comes from the driver as form records in tenths of
 * a millimetre, is reduced to one suitable for a ticket, and is searched by size. A chosen form is
 * then given an option name and written as the PageMediaSize feature, replacing the old feature
 * and its parameters. The reverse path reads name, prefix and size back from a ticket, whose sizes
 * are in micrometres. Ticket methods turn a TavikComException into its HRESULT.
 */
#include "filterpipeline/filterutilities/pagemediasizeptpchelper.h"

#include <algorithm>

#include "datamodel/attributes/pagesizedictionary.h"
#include "filterpipeline/filterutilities/printschemastrings.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/dimension.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "toolbelt/tavikcomexception.h"
#include "win/devicecapabilities.h"

using PrintSchemaStrings::Bstr;

namespace {

// Passed with the line number and method name when an exception is raised in this code.
const char* const kPageMediaSizeSource = "filterpipeline/filterutilities/pagemediasizeptpchelper";

// The seven ParameterInits the PageMediaSize feature may refer to.
const WCHAR* const kPageMediaSizeParameterInits[] = {
    u"PageMediaSizePSWidth",        u"PageMediaSizePSHeight",       u"PageMediaSizePSWidthOffset",
    u"PageMediaSizePSHeightOffset", u"PageMediaSizePSOrientation",  u"PageMediaSizeMediaSizeWidth",
    u"PageMediaSizeMediaSizeHeight",
};

bool FormIsOfType(const _tag_FormsInfoRec& form, std::initializer_list<DataModelIds::PageSizeTypeEnum> types)
{
    return std::find(types.begin(), types.end(), form.type) != types.end();
}

bool FormSizeIsListed(const FormsInfoList& forms, const _tag_FormsInfoRec& form)
{
    // Width and length alone decide; the kind, paper id and media size are ignored, so two
    // differently named forms of equal size count as one.
    return std::any_of(forms.begin(), forms.end(), [&](const _tag_FormsInfoRec& listed) {
        return listed.width == form.width && listed.length == form.length;
    });
}

int FormTenthsOfMillimetre(int micrometres)
{
    // Form records hold tenths of a millimetre, so a size in micrometres must be converted before
    // it can be compared: 210000 becomes 2100.
    return Dimension(micrometres, DU_MICROMETRES).GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
}

}  // namespace

PageMediaSizePtPcHelper::PageMediaSizePtPcHelper() = default;

PageMediaSizePtPcHelper::~PageMediaSizePtPcHelper() = default;

FormsInfoList PageMediaSizePtPcHelper::GetPaperInfoForAnXpsFilter(const CXString& printerName)
{
    FormsInfoList forms;
    // The caller must already act for the job's user; otherwise the result is an empty list, the
    // same as for a printer that reports no papers.
    if (!SetThreadTokenWrapper::IsThisThreadImpersonating()) {
        return forms;
    }
    // Called without a buffer, the query returns just the number of records; zero or a negative
    // answer means there is nothing to fetch.
    const int count = DeviceCapabilitiesW(printerName.GetString(), nullptr, DCX_PAPERRECORDS, nullptr, nullptr);
    if (count <= 0) {
        return forms;
    }
    // Ten spare records leave room if the list has grown by the second call: a count of 40
    // allocates 50.
    forms.assign(static_cast<std::size_t>(count) + 10, _tag_FormsInfoRec{});
    // The output parameter is typed as text, but this query fills it with form records, so
    // _tag_FormsInfoRec must keep the layout the driver writes.
    const int written = DeviceCapabilitiesW(printerName.GetString(), nullptr, DCX_PAPERRECORDS,
                                            reinterpret_cast<LPWSTR>(forms.data()), nullptr);
    // Cuts the list to the records really written: 40 of 50 slots leaves 40, and a failed second
    // call leaves none. The minimum keeps resize from appending blank records.
    forms.resize(written <= 0 ? 0 : std::min(static_cast<std::size_t>(written), forms.size()));
    return forms;
}

FormsInfoList PageMediaSizePtPcHelper::GetFilteredPaperInfoForAnXpsFilter(const CXString& printerName,
                                                                           void* userToken)
{
    FormsInfoList forms;
    {
        // The impersonation covers just the driver query; the filtering below works on the copied
        // records and needs no user rights.
        const SetThreadTokenWrapper actingForUser(userToken);
        forms = GetPaperInfoForAnXpsFilter(printerName);
    }
    return FilterPaperSizeListForPrintTicket(std::move(forms));
}

FormsInfoList PageMediaSizePtPcHelper::FilterPaperSizeListForPrintTicket(FormsInfoList forms)
{
    using namespace DataModelIds;
    FormsInfoList filtered;
    // These three kinds are kept without a size check, so forms of equal size but different names
    // all survive here, in their original order.
    for (const _tag_FormsInfoRec& form : forms) {
        if (FormIsOfType(form, {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE,
                                PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES})) {
            filtered.push_back(form);
        }
    }
    // The remaining kinds are added in this order of preference, and only if their size is new.
    // With a kept form of 2100 by 2970, an MS_STANDARD form of that size is dropped; if an
    // MS_CUSTOM and a TAVIK_CUSTOM form are both 2000 by 2000, the first is kept. As the check
    // runs on the growing result, repeats within one kind go too. Reordering the kinds changes
    // which name a size gets.
    for (const PageSizeTypeEnum type : {PAGE_SIZE_TYPE_MS_STANDARD, PAGE_SIZE_TYPE_MS_CUSTOM,
                                        PAGE_SIZE_TYPE_TAVIK_CUSTOM}) {
        for (const _tag_FormsInfoRec& form : forms) {
            if (form.type == type && !FormSizeIsListed(filtered, form)) {
                filtered.push_back(form);
            }
        }
    }
    return filtered;
}

// S_OK means a listed form of this size was copied. S_FALSE means none was: the output is then
// either a device-capabilities record with the wanted size or, if the list has no such record,
// left untouched. SUCCEEDED is true for both, so callers must compare with S_OK.
HRESULT PageMediaSizePtPcHelper::FindFormInfoRect(FormsInfoList forms, int widthMicrometres, int heightMicrometres,
                                                  DataModelIds::tagValueEnum mediaSize, _tag_FormsInfoRec* form)
{
    if (form == nullptr) {
        return E_POINTER;
    }
    try {
        const int width = FormTenthsOfMillimetre(widthMicrometres);
        const int height = FormTenthsOfMillimetre(heightMicrometres);
        const _tag_FormsInfoRec* firstOfSize = nullptr;
        for (const _tag_FormsInfoRec& candidate : forms) {
            // Device-capabilities records are passed over even if their size fits; they serve as
            // the template for unlisted sizes further down.
            if (candidate.width != width || candidate.length != height ||
                candidate.type == DataModelIds::PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES) {
                continue;
            }
            // An unspecified media size accepts the first form of the right dimensions. Otherwise
            // an exact match is preferred, even if it comes after other forms of that size.
            if (candidate.mediaSize == mediaSize || mediaSize == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
                *form = candidate;
                return S_OK;
            }
            if (firstOfSize == nullptr) {
                // The pointer stays valid because forms is this method's own copy and is not
                // changed while it is searched.
                firstOfSize = &candidate;
            }
        }
        if (firstOfSize != nullptr) {
            *form = *firstOfSize;
            return S_OK;
        }
        for (const _tag_FormsInfoRec& candidate : forms) {
            if (candidate.type == DataModelIds::PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES) {
                *form = candidate;
                // The record keeps its other fields and takes on the requested size, already
                // converted to tenths of a millimetre.
                form->width = width;
                form->length = height;
                return S_FALSE;
            }
        }
        return S_FALSE;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

void PageMediaSizePtPcHelper::GetMsPageMediaSizeOptionName(bool customSize, bool postScriptCustomSize,
                                                           PageSizeDictionary& dictionary,
                                                           const _tag_FormsInfoRec& form, CXString* optionName,
                                                           PrintSchema::MsPrintTicketNamespacesEnum* nameSpace)
{
    using namespace DataModelIds;
    const char* const method = "PageMediaSizePtPcHelper::GetMsPageMediaSizeOptionName";
    if (optionName == nullptr || nameSpace == nullptr) {
        ThrowTavikComException(E_POINTER, kPageMediaSizeSource, __LINE__, method);
    }
    *nameSpace = PrintSchema::MSPTNS_KEYWORDS;
    // The custom flag is tested before the form's kind, so the form is not read at all here.
    // postScriptCustomSize has an effect only in this branch.
    if (customSize) {
        *optionName = postScriptCustomSize ? CXString("PSCustomMediaSize") : CXString("CustomMediaSize");
        return;
    }
    const char* customPrefix = nullptr;
    switch (form.type) {
        case PAGE_SIZE_TYPE_TAVIK_STANDARD:
        case PAGE_SIZE_TYPE_TAVIK_ENVELOPE:
        case PAGE_SIZE_TYPE_MS_STANDARD: {
            // Several dictionary entries can share one size, so the form's media size picks among
            // them. If none fits, the name is left as it came in; a caller that passes an empty
            // string can tell by it that no name was found.
            const auto entries =
                dictionary.GetPageSizeEntryRefs(Dimension(form.width, DU_TENTHS_OF_MILLIMETRE),
                                                Dimension(form.length, DU_TENTHS_OF_MILLIMETRE));
            for (const PageSizeDictionaryEntry* entry : entries) {
                if (entry->GetValueId().GetValueEnum() == form.mediaSize) {
                    *optionName = entry->GetMsPageMediaSizeOptionName();
                    *nameSpace = entry->IsPredefinedMsOptionName() ? PrintSchema::MSPTNS_KEYWORDS
                                                                   : PrintSchema::MSPTNS_USER_KEYWORDS;
                    break;
                }
            }
            return;
        }
        // Custom forms get a name made of paper id, width and length in tenths of a millimetre: id
        // 300 at 2000 by 1500 gives "UserForm_300_2000x1500". Such names are not Print Schema
        // keywords, so they go into the user namespace.
        case PAGE_SIZE_TYPE_MS_CUSTOM:
            customPrefix = "UserForm_";
            break;
        case PAGE_SIZE_TYPE_TAVIK_CUSTOM:
            customPrefix = "DriverCustomSize_";
            break;
        default:
            ThrowTavikComException(E_FAIL, kPageMediaSizeSource, __LINE__, method);
    }
    *optionName = TavikUtilities::formatString("%s%u_%ux%u", customPrefix, static_cast<std::uint32_t>(form.paperId),
                                               static_cast<std::uint32_t>(form.width),
                                               static_cast<std::uint32_t>(form.length));
    *nameSpace = PrintSchema::MSPTNS_USER_KEYWORDS;
}

void PageMediaSizePtPcHelper::GetMsPageMediaSizeOptionName(bool customSize, bool postScriptCustomSize,
                                                           const _tag_FormsInfoRec& form, CXString* optionName,
                                                           PrintSchema::MsPrintTicketNamespacesEnum* nameSpace)
{
    // The dictionary lives for this one call; a caller that names many forms can share one through
    // the other overload.
    PageSizeDictionary dictionary(nullptr, true);
    GetMsPageMediaSizeOptionName(customSize, postScriptCustomSize, dictionary, form, optionName, nameSpace);
}

HRESULT PageMediaSizePtPcHelper::FixInputBinMediaType(PrintTicketXmlDocument& ticket, const MediaTypeDataEntry& entry)
{
    try {
        const CComBSTR keywords = ticket.GetKeywordsNsPrefix();
        // Both old features go first, so that the ticket does not end up with two of the same
        // name; a missing one is no error.
        ticket.DeleteFeatureNodeIfExists(keywords, u"PageInputBin");
        ticket.DeleteFeatureNodeIfExists(keywords, u"PageMediaType");

        CComPtr<IXMLDOMElement> inputBin;
        CComPtr<IXMLDOMElement> autoSelect;
        ticket.CreateFeatureOptionPair(true, CComBSTR(u"PageInputBin"), true, CComBSTR(u"AutoSelect"), &inputBin,
                                       &autoSelect);
        // The bin is set to AutoSelect whatever the entry holds; the entry describes the media
        // type only.
        ticket.AppendChildToRootNode(inputBin);

        CComPtr<IXMLDOMElement> mediaType;
        CComPtr<IXMLDOMElement> option;
        // The flag decides whether the option name is written as a Print Schema keyword or as a
        // user keyword, so it must agree with the name in the entry.
        ticket.CreateFeatureOptionPair(true, CComBSTR(u"PageMediaType"), entry.m_bIsPrintSchemaKeyword,
                                       Bstr(entry.m_strPrintSchemaName), &mediaType, &option);
        const std::pair<const WCHAR*, const WCHAR*> properties[] = {
            {u"BackCoating", entry.m_pszBackCoating}, {u"FrontCoating", entry.m_pszFrontCoating},
            {u"Material", entry.m_pszMaterial},       {u"PrePrinted", entry.m_pszPrePrinted},
            {u"PrePunched", entry.m_pszPrePunched},   {u"Recycled", entry.m_pszRecycled},
        };
        for (const auto& [name, text] : properties) {
            // A null pointer and an empty text both mean that the property is left out.
            if (text != nullptr && *text != 0) {
                ticket.AppendChildQNameScoredProperty(option, name, text);
            }
        }
        // The feature joins the document last, when its option already has all its scored
        // properties.
        ticket.AppendChildToRootNode(mediaType);
        return S_OK;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

HRESULT PageMediaSizePtPcHelper::DeletePageMediaSizeAndItsParameterInitsIfExist(PrintTicketXmlDocument& ticket)
{
    try {
        const CComBSTR keywords = ticket.GetKeywordsNsPrefix();
        ticket.DeleteFeatureNodeIfExists(keywords, u"PageMediaSize");
        // All seven are removed whichever kind of size the ticket had, so changing from a
        // PostScript custom size to a plain one leaves no parameter without a reference. A new
        // parameter written by AddOrReplacePageMediaSize must also be added to this list.
        for (const WCHAR* name : kPageMediaSizeParameterInits) {
            ticket.DeleteParameterInitNodeIfExists(keywords, CComBSTR(name));
        }
        return S_OK;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

HRESULT PageMediaSizePtPcHelper::AddOrReplacePageMediaSize(PrintTicketXmlDocument& ticket, bool postScript,
                                                           PageSizeDictionary& dictionary,
                                                           const _tag_FormsInfoRec& form)
{
    try {
        // The paper id, not the form's kind, marks a custom size here. A driver or user custom
        // form with its own id is written like a standard one, with fixed numbers.
        const bool custom = form.paperId == kCustomPaperId;
        CXString optionName;
        PrintSchema::MsPrintTicketNamespacesEnum nameSpace = PrintSchema::MSPTNS_KEYWORDS;
        // The name is settled before anything is deleted, and optionName starts out empty, so an
        // empty result reliably means that the dictionary had no match.
        GetMsPageMediaSizeOptionName(custom, postScript, dictionary, form, &optionName, &nameSpace);
        if (optionName.IsEmpty()) {
            // No option could be named: the feature in the ticket stays.
            return E_INVALIDARG;
        }
        const HRESULT deleted = DeletePageMediaSizeAndItsParameterInitsIfExist(ticket);
        if (FAILED(deleted)) {
            return deleted;
        }
        const CComBSTR keywords = ticket.GetKeywordsNsPrefix();
        CComPtr<IXMLDOMElement> feature;
        CComPtr<IXMLDOMElement> option;
        ticket.CreateFeatureOptionPair(true, CComBSTR(u"PageMediaSize"), nameSpace == PrintSchema::MSPTNS_KEYWORDS,
                                       Bstr(optionName), &feature, &option);
        // Tenths of a millimetre to the ticket's micrometres: 2100 by 2970 becomes 210000 by
        // 297000.
        const int width = form.width * 100;
        const int height = form.length * 100;
        if (custom && postScript) {
            // A custom option holds references, not numbers. Each reference name is
            // "PageMediaSize" plus the property, so PSWidth points to PageMediaSizePSWidth, and it
            // must match the name of a parameter written below.
            for (const WCHAR* property : {u"PSWidth", u"PSHeight", u"PSWidthOffset", u"PSHeightOffset",
                                          u"PSOrientation"}) {
                ticket.AppendChildParameterRefScoredProperty(option, keywords, CComBSTR(property), keywords,
                                                             Bstr(CXString(u"PageMediaSize") + property));
            }
        } else if (custom) {
            // The same scheme gives PageMediaSizeMediaSizeWidth; the repeated "MediaSize" is part
            // of the name.
            for (const WCHAR* property : {u"MediaSizeWidth", u"MediaSizeHeight"}) {
                ticket.AppendChildParameterRefScoredProperty(option, keywords, CComBSTR(property), keywords,
                                                             Bstr(CXString(u"PageMediaSize") + property));
            }
        } else {
            // A size that is not custom carries its numbers in the option itself and needs no
            // parameters; postScript makes no difference to it.
            ticket.AppendChildIntegerScoredProperty(option, u"MediaSizeWidth", width);
            ticket.AppendChildIntegerScoredProperty(option, u"MediaSizeHeight", height);
        }
        ticket.AppendChildToRootNode(feature);
        // The values behind the references. They are children of the root beside the feature, and
        // without them the custom option would have names but no size.
        if (custom && postScript) {
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizePSWidth"), width);
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizePSHeight"), height);
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizePSWidthOffset"), 0);
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizePSHeightOffset"), 0);
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizePSOrientation"), 1);
        } else if (custom) {
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizeMediaSizeWidth"), width);
            ticket.AppendIntegerParameterInit(keywords, CComBSTR(u"PageMediaSizeMediaSizeHeight"), height);
        }
        return S_OK;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

HRESULT PageMediaSizePtPcHelper::AddOrReplacePageMediaSize(PrintTicketXmlDocument& ticket, bool postScript,
                                                           const _tag_FormsInfoRec& form)
{
    PageSizeDictionary dictionary(nullptr, true);
    return AddOrReplacePageMediaSize(ticket, postScript, dictionary, form);
}

HRESULT PageMediaSizePtPcHelper::GetPrintTicketPaperSizeInformation(PrintTicketXmlDocument& ticket,
                                                                    PageSizeDictionary& dictionary,
                                                                    CXString& optionName, CXString& prefix,
                                                                    int& width, int& height)
{
    // The outputs are cleared first, so a caller does not see values of an earlier call when the
    // method leaves early.
    optionName.Empty();
    prefix.Empty();
    width = 0;
    height = 0;
    if (!ticket.HasDomDocument()) {
        return E_FAIL;
    }
    try {
        const CComBSTR feature(u"PageMediaSize");
        CComBSTR option;
        CComBSTR optionPrefix;
        const HRESULT found = ticket.GetFeatureOption(feature, &option, &optionPrefix);
        // A ticket without the feature is reported as a plain failure; any other result of the
        // lookup is handed back unchanged at the end.
        if (found == PrintSchema::kNotFound) {
            return E_FAIL;
        }
        auto read = [&](const WCHAR* property, int& value) {
            return ticket.GetScoredPropertyValue(feature, CComBSTR(property), &value);
        };
        // A named option is taken at its word and not checked against the dictionary. The results
        // of read are ignored here, so success does not prove that a size was present; callers
        // must look at width and height.
        if (!option.IsEmpty()) {
            if (PrintSchemaStrings::Text(option) == CXString("PSCustomMediaSize")) {
                read(u"PSWidth", width);
                read(u"PSHeight", height);
            } else {
                read(u"MediaSizeWidth", width);
                read(u"MediaSizeHeight", height);
            }
            optionName = PrintSchemaStrings::Text(option);
            prefix = PrintSchemaStrings::Text(optionPrefix);
            return found;
        }
        // Without an option name the size has to supply one. The prefix is filled in for a
        // dictionary or custom name only if the ticket's option had a prefix itself.
        const bool hadPrefix = !optionPrefix.IsEmpty();
        // The PostScript pair is tried before the plain one. The height is read only if the width
        // was found, and both must be positive to count.
        if (read(u"PSWidth", width) == S_OK && read(u"PSHeight", height) == S_OK && width > 0 && height > 0) {
            optionName = "PSCustomMediaSize";
            prefix = PrintSchemaStrings::Text(optionPrefix);
            return found;
        }
        if (read(u"MediaSizeWidth", width) == S_OK && read(u"MediaSizeHeight", height) == S_OK && width > 0 &&
            height > 0) {
            const auto entries =
                dictionary.GetPageSizeEntryRefs(Dimension(width, DU_MICROMETRES), Dimension(height, DU_MICROMETRES));
            if (!entries.empty()) {
                // If several entries share the size, the first gives the name. 210000 by 297000
                // micrometres is looked up directly, as Dimension carries the unit.
                optionName = entries.front()->GetMsPageMediaSizeOptionName();
                if (hadPrefix) {
                    // Mirrors the choice made when a size is written: predefined names belong to
                    // the keywords namespace, others to the user keywords.
                    prefix = PrintSchemaStrings::Text(entries.front()->IsPredefinedMsOptionName()
                                                          ? ticket.GetKeywordsNsPrefix()
                                                          : ticket.GetUserKeywordsNsPrefix());
                }
            } else {
                // A size the dictionary lacks is still usable: it gets the general custom name,
                // and width and height keep the values read.
                optionName = "CustomMediaSize";
                if (hadPrefix) {
                    prefix = PrintSchemaStrings::Text(ticket.GetKeywordsNsPrefix());
                }
            }
            return found;
        }
        // Neither name nor size was found. The lookup's own result is returned, so an empty
        // optionName is the sign to test for.
        return found;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}
