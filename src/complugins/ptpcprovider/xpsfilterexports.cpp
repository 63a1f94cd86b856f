/*
 * Turns an XPS print ticket into the job ticket the printer is sent, and works out the media type
 * of an XPS job. Both entry points reject null pointers, bind a provider, read a DEVMODE into a
 * local buffer and hand it to the provider, whose XDevmode the remaining steps read or edit. The
 * first then puts in the media type and lets the provider write the ticket. The second weighs the
 * paper, the tray and the printer's default media against one another. Tavik exceptions end here
 * and become result codes.
 */
#include "complugins/ptpcprovider/xpsfilterexports.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/ptpcprovider/ptpcfeature.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/ptpcprovider/xpsprovider.h"
#include "complugins/featureservices/trayhandler.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "win/devicecapabilities.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

using DataModelIds::tagValueEnum;

constexpr std::int32_t kXpsInputTray = 193;
constexpr std::int32_t kXpsFaxJob = 7894;
constexpr std::int32_t kXpsSecurePrintJob = 7891;
constexpr std::int32_t kXpsEnvelope = 6806;
constexpr std::int32_t kXpsIsoB5Envelope = 6446;
constexpr std::int32_t kXpsTrayAutomatic = 7165;
constexpr std::int32_t kXpsTamarackFamily = 8430;
// Entry 8 of the printer's data-model information: the default media type.
constexpr std::int32_t kXpsDefaultMediaTypeNugget = 8;

std::int32_t XpsOption(const AttributeBytesIndexedList& list, std::int32_t feature, bool* found = nullptr)
{
    return list.GetOptionValue(AttributeBytesFeatureId(feature), found);
}

// A number that is no known value id is simply not the keyword. That test comes first, so a
// ValueId is not built from an unknown number.
bool IsXpsKeyword(std::int32_t value, const char* keyword)
{
    const auto id = static_cast<tagValueEnum>(value);
    return ValueId::DoesValueIdExist(id) && ValueId(id).GetAsCpssString() == CXString(keyword);
}

// Whether the DEVMODE's paper is an envelope: its first size of the
// envelope type, unless that is the B5 envelope that shares B5's size.
bool IsXpsEnvelopePaper(ApplicationFeatureServices& services, const DEVMODEW& devmode)
{
    std::vector<PageSize> sizes;
    // dmPaperSize is a signed short; the cast keeps paper ids above 32767 from arriving as
    // negative numbers.
    services.GetPageSizesForMsPaperId(services.GetDevicePageSizeDictionary(false),
                                      static_cast<std::uint16_t>(devmode.dmPaperSize), false, sizes);
    for (const PageSize& size : sizes) {
        if (size.GetType() == DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE) {
            // The first size of the envelope type decides and later ones are not looked at. A
            // paper that gives B5 and then the B5 envelope is therefore no envelope.
            return size.GetValueId().GetValueEnum() != kXpsIsoB5Envelope;
        }
    }
    return false;
}

// The private-block entries of the calling application's name and version.
constexpr std::uint16_t kXpsApplicationNameEntry = 2;
constexpr std::uint16_t kXpsApplicationVersionEntry = 20;
// The client job-data items that carry them.
constexpr std::uint32_t kXpsApplicationNameItem = 33;
constexpr std::uint32_t kXpsApplicationVersionItem = 34;

// An empty CComBSTR may hold a null pointer, from which a string cannot be built, so null becomes
// an empty text.
std::u16string XpsText(const CComBSTR& text)
{
    return text.m_str == nullptr ? std::u16string() : std::u16string(text.m_str, text.Length());
}

// The ticket's copies as a whole decimal number (blanks around it allowed),
// kept within 1 and the most the printer takes; nothing for any other text.
std::optional<std::int16_t> ParseXpsTicketCopies(const std::u16string& text, int most)
{
    std::size_t begin = text.find_first_not_of(u" \t\r\n");
    const std::size_t end = text.find_last_not_of(u" \t\r\n");
    // Text that is empty or all blanks has no first character to start from. Returning here also
    // keeps the loop from running with an end of npos.
    if (begin == std::u16string::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (std::size_t i = begin; i <= end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
        // The value is capped at every digit, so a number of any length cannot overflow: twenty
        // nines reach the cap at the seventh digit and stay there. The loop still runs to the end,
        // because a later character that is not a digit must refuse the whole text.
        value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), 1000000);
    }
    // DeviceCapabilitiesW answers -1 on failure, which becomes a ceiling of 1, and 32767 is the
    // most the signed 16-bit dmCopies can hold. With a ceiling of 99, "0" gives 1 and "500" gives
    // 99.
    const int ceiling = std::clamp(most, 1, 32767);
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 1, ceiling));
}

// The copies and collation a ticket without a DEVMODE asks for, into the
// printer's default DEVMODE.
void ApplyXpsTicketCopiesAndCollation(PrintTicketXmlDocument& ticket, HANDLE printer, DEVMODEW& devmode)
{
    // The prefix is taken from the ticket, since a document may bind the keywords namespace to a
    // prefix other than psk.
    const CComBSTR keywords = ticket.GetKeywordsNsPrefix();
    CComPtr<IXMLDOMNode> value;
    // Compared with S_OK, not tested for success, so that S_FALSE counts as no such parameter.
    if (ticket.GetParameterInitValueNodeIfExists(keywords, CComBSTR(u"JobCopiesAllDocuments"), &value) == S_OK &&
        value != nullptr) {
        CComBSTR text;
        if (SUCCEEDED(value->get_text(&text)) && text.Length() > 0) {
            const CXString printerName = Printer(printer).GetPrinterName();
            const int most = DeviceCapabilitiesW(printerName.c_str(), nullptr, DC_COPIES, nullptr, &devmode);
            // Text that is not a plain whole number leaves the default's dmCopies as it was.
            if (const auto copies = ParseXpsTicketCopies(XpsText(text), most)) {
                devmode.dmCopies = *copies;
            }
        }
    }
    CComBSTR option;
    CComBSTR prefix;
    // The test for an empty prefix matters when the ticket has no keywords prefix: two empty texts
    // would otherwise compare equal, and an option without a namespace would be accepted.
    if (ticket.GetFeatureOption(CComBSTR(u"DocumentCollate"), &option, &prefix) == S_OK && !prefix.IsEmpty() &&
        XpsText(prefix) == XpsText(keywords)) {
        // An option other than these two leaves the default's collation in force.
        if (XpsText(option) == u"Collated") {
            devmode.dmCollate = 1;
        } else if (XpsText(option) == u"Uncollated") {
            devmode.dmCollate = 0;
        }
    }
}

// The calling application's name and version from the job's client job
// data into the private block.
void CopyXpsApplicationIntoDevmode(HANDLE printer, DWORD jobId, XDevmode& devmode)
{
    const ClientJobDataReaderWriter jobData(printer, jobId);
    CXString name;
    CXString version;
    // The results of these two reads are not looked at, so both entries of the private block are
    // set whether or not the job carries the items.
    jobData.GetStringFromParameterList(kXpsApplicationNameItem, name);
    jobData.GetStringFromParameterList(kXpsApplicationVersionItem, version);
    devmode.SetBytesValue(kXpsApplicationNameEntry, ByteBuffer(name));
    devmode.SetBytesValueAndWrite(kXpsApplicationVersionEntry, ByteBuffer(version));
}

// The media type into the job's media settings, from the automatic tray;
// nothing when the settings hold no media collection.
void ApplyXpsMediaType(XDevmode& devmode, tagValueEnum mediaType)
{
    const AttributeBytesNameSpacesId& space = PersistentAttributes::GetDataModelDocPropNameSpaceId();
    // This is a copy of the settings. The changed media collection has to be put back into it, and
    // the copy back into the DEVMODE at the end, or the changes are lost.
    AttributeBytesIndexedList settings = devmode.GetAttributeBytesIndexedListRef(space);
    const std::unique_ptr<AttributeBytesIndexedList> media =
        settings.GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol));
    if (media == nullptr) {
        return;
    }
    // The tray is replaced along with the media type, so a tray chosen earlier, such as 7153,
    // becomes the automatic one, 7165.
    media->SetAttributeBytes(AttributeBytesFeatureId(kXpsInputTray),
                             AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(kXpsTrayAutomatic), true));
    media->SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kMediaType),
                             AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(mediaType), true));
    AttributeBytesRawList members;
    members.ImportFromIndexedList(*media);
    settings.SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kMediaCol),
                               AttributeBytesListValue(1, std::move(members)));
    devmode.SetAttributeBytesIndexedList(space, settings);
}

}  // namespace

// Returns 0 when the provider made the ticket, otherwise the code of the step that stopped it. The
// user token and the core helper may be null; the printer, the ticket and the output may not.
long GenerateTkifFromXpsFilter(DWORD jobId, HANDLE userToken, HANDLE printer, IPrintCoreHelper* coreHelper,
                               PrintTicketXmlDocument* ticket, ByteBuffer* output, DataModelIds::tagValueEnum mediaType)
{
    if (printer == nullptr || ticket == nullptr || output == nullptr) {
        return E_INVALIDARG;
    }
    try {
        // The DEVMODE outlives the provider, whose XDevmode points into it.
        ByteBuffer devmodeBytes;
        XpsProvider provider = BindXpsProvider(printer, coreHelper);
        long result = ticket->GetDevmodeFromPrintTicket(devmodeBytes);
        // A failure and S_FALSE both lead to the printer's default DEVMODE. The code is kept in
        // result, so that it can still be returned if the default is of no use either.
        if (result < 0 || result == S_FALSE) {
            try {
                devmodeBytes = Printer::GetRawUserDefaultDevmode(printer);
                // Fewer bytes than a DEVMODEW cannot be read as one, so the ticket's own code goes
                // back to the caller.
                if (devmodeBytes.GetSize() < sizeof(DEVMODEW)) {
                    return result;
                }
                auto* devmode = reinterpret_cast<DEVMODEW*>(devmodeBytes.GetData());
                // The ticket's copies and collation go in before the provider receives the
                // DEVMODE, so that whatever it reads while initializing already has them.
                ApplyXpsTicketCopiesAndCollation(*ticket, printer, *devmode);
                provider->InitializeWorkflowXDevmode(devmode);
                // The application's name and version go in through the XDevmode, which is why this
                // step has to follow the initialization.
                CopyXpsApplicationIntoDevmode(printer, jobId, provider->GetWorkflowXDevmodeRef());
                result = 0;
            } catch (const TavikException&) {
                // An exception on the way to the default is answered with the code from reading
                // the ticket, not with E_FAIL.
                return result;
            }
        } else {
            // A DEVMODE inside the ticket is taken as it stands: the ticket's separate copies and
            // collation are not applied. With 5 copies in the DEVMODE and 3 in the ticket's text,
            // the job has 5.
            provider->InitializeWorkflowXDevmode(reinterpret_cast<DEVMODEW*>(devmodeBytes.GetData()));
        }
        XDevmode& devmode = provider->GetWorkflowXDevmodeRef();
        // The unspecified type is no request, so the tray and media already in the settings are
        // kept.
        if (mediaType != static_cast<tagValueEnum>(PtPcIds::kUnspecified)) {
            ApplyXpsMediaType(devmode, mediaType);
        }
        if (result == 0) {
            // The wrapper lives for this block alone, so the user's token covers the making of the
            // ticket and nothing before or after it.
            const SetThreadTokenWrapper actingForUser(userToken);
            result = provider->GetTavikTkifJobTicket(jobId, devmode, *output);
        }
        return result;
    } catch (const TavikComException& exception) {
        // This handler stands before the general one so that the exception's own HRESULT reaches
        // the caller and is not flattened to E_FAIL.
        return exception.GetHresult();
    } catch (const TavikException&) {
        return E_FAIL;
    }
}

// The output is written only where a step finds an answer, and several paths return 0 without
// touching it, so the caller must set it beforehand. Envelope paper is noted first, a tray with a
// known media type overrides that, and otherwise the printer's default media type may replace it.
long GetMediaTypeFromXpsFilter(HANDLE printer, IPrintCoreHelper* coreHelper, PrintTicketXmlDocument* ticket,
                               DataModelIds::tagValueEnum* mediaType)
{
    if (printer == nullptr || ticket == nullptr || mediaType == nullptr) {
        return E_INVALIDARG;
    }
    try {
        // The DEVMODE outlives the provider, whose XDevmode points into it.
        ByteBuffer devmodeBytes;
        XpsProvider provider = BindXpsProvider(printer, coreHelper);
        const long read = ReadXpsJobDevmode(*ticket, printer, devmodeBytes);
        // Here S_FALSE ends the call too: without a DEVMODE there is nothing to work from, and the
        // output stays untouched.
        if (read != S_OK) {
            return read;
        }
        auto* devmode = reinterpret_cast<DEVMODEW*>(devmodeBytes.GetData());
        provider->InitializeWorkflowXDevmode(devmode);
        XDevmode& xdevmode = provider->GetWorkflowXDevmodeRef();

        WorkflowObjectWithReusableDataModel* wrapper = provider->GetWorkflowWrapperPtr();
        // A workflow that does not load is no error. The product and its strings are then null,
        // and the paper and tray steps still run.
        const bool loaded = wrapper != nullptr && wrapper->LoadWorkflowObject(printer);
        ProductData* product = loaded ? wrapper->GetProductDataObj() : nullptr;
        ProductStringLoader* strings = loaded ? &provider->GetProductStringLoader() : nullptr;
        ApplicationFeatureServices services(product, strings, devmode, printer,
                                            wrapper != nullptr ? wrapper->GetMSDeviceCapabilities() : nullptr);
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, printer, &xdevmode, 5, coreHelper, &services);

        const AttributeBytesIndexedList& settings =
            xdevmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
        std::int32_t jobType = XpsOption(settings, PtPcIds::kJobType);
        // A job password makes this a secure print job whatever job type is stored. A fax job with
        // a password therefore takes its tray from the DEVMODE, as jobs other than fax do.
        if (!settings.GetStringValue(AttributeBytesFeatureId(PtPcIds::kJobPasswordOverride)).IsEmpty()) {
            jobType = kXpsSecurePrintJob;
        }

        // The media type the job asks for.
        std::int32_t requested = PtPcIds::kUnspecified;
        const std::unique_ptr<AttributeBytesIndexedList> effective =
            settings.GetCollection(AttributeBytesFeatureId(PtPcIds::kEffectiveCol));
        const std::unique_ptr<AttributeBytesIndexedList> effectiveMedia =
            effective != nullptr ? effective->GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol)) : nullptr;
        // Without this collection the requested type stays unspecified, and the comparison at the
        // end then changes nothing.
        if (effectiveMedia != nullptr) {
            CXString name;
            requested = effectiveMedia->GetOptionValueOrNewId(AttributeBytesFeatureId(PtPcIds::kMediaType), name);
            // Envelope paper overrules the media type named in the settings. The output is set at
            // once because the function may return early, for example when the tray is automatic.
            if (IsXpsEnvelopePaper(services, *devmode)) {
                requested = kXpsEnvelope;
                *mediaType = static_cast<tagValueEnum>(kXpsEnvelope);
            }
        }

        // The tray the job takes.
        std::int32_t tray = PtPcIds::kUnspecified;
        // A fax job's tray is read from its media settings; other jobs go by the DEVMODE's paper
        // source, translated by the feature manager.
        if (jobType == kXpsFaxJob) {
            const std::unique_ptr<AttributeBytesIndexedList> jobMedia =
                settings.GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol));
            if (jobMedia != nullptr) {
                tray = XpsOption(*jobMedia, kXpsInputTray);
            }
        } else if (manager != nullptr) {
            try {
                tray = manager->GetValuEnumFromMsInputBinId(static_cast<std::uint16_t>(devmode->dmDefaultSource));
            } catch (const TavikException&) {
                // A paper source the manager cannot translate counts as no tray and does not fail
                // the call.
                tray = PtPcIds::kUnspecified;
            }
        }
        // With no particular tray there is no loaded media to ask about, so the output keeps the
        // caller's value, or the envelope type set above.
        if (tray == PtPcIds::kUnspecified || tray == kXpsTrayAutomatic) {
            return 0;
        }

        TrayHandler* trays = services.GetTrayHandler(false);
        // The tray number is checked before a ValueId is made from it; an unknown number is
        // treated like a tray without a media type.
        const tagValueEnum trayMedia = trays != nullptr && ValueId::DoesValueIdExist(static_cast<tagValueEnum>(tray))
                                           ? trays->GetTrayMediaType(ValueId(static_cast<tagValueEnum>(tray)))
                                           : static_cast<tagValueEnum>(PtPcIds::kUnspecified);
        // What is set for the tray wins over what the job asked for, the envelope type included.
        if (trayMedia != PtPcIds::kUnspecified) {
            *mediaType = trayMedia;
            return 0;
        }
        // Without a loaded workflow there is no cached information to ask:
        // the output stays as it is.
        if (!loaded || product == nullptr || wrapper->GetWorkflowPtr() == nullptr ||
            product->GetControllerFamily(true) == kXpsTamarackFamily) {
            return 0;
        }
        CXString name;
        bool found = false;
        std::int32_t preferred =
            wrapper->GetWorkflowPtr()->GetDataModelInfoNuggetOption(printer, kXpsDefaultMediaTypeNugget, name, &found);
        // A missing entry and an id from kFirstDynamicValue upwards are treated alike, as no
        // default.
        if (!found || preferred >= PtPcIds::kFirstDynamicValue) {
            preferred = PtPcIds::kUnspecified;
        }
        // The default replaces the output when the job asked for something else. If 6806 was
        // requested and the default is another type, the output changes from 6806 to that type; if
        // no default was found, it becomes unspecified. A request equal to the default, an
        // unspecified one, or use-ready leaves the output alone.
        if (requested != preferred && requested != PtPcIds::kUnspecified && !IsXpsKeyword(requested, "use-ready")) {
            *mediaType = static_cast<tagValueEnum>(preferred);
        }
        return 0;
    } catch (const TavikComException& exception) {
        return exception.GetHresult();
    } catch (const TavikException&) {
        return E_FAIL;
    }
}
