#include "complugins/ptpcprovider/xpsfilterexports.h"

#include <memory>

#include "complugins/applicationfeatureservices.h"
#include "complugins/msfeaturemanager.h"
#include "complugins/ptpcprovider/ptpcfeature.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/trayhandler.h"
#include "complugins/workflowobjectwithreusabledatamodel.h"
#include "complugins/xdevmode.h"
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

struct XpsProviderRelease {
    void operator()(TavikPtProvider* provider) const { provider->Release(); }
};
using XpsProvider = std::unique_ptr<TavikPtProvider, XpsProviderRelease>;

// A provider of the call's own, bound to the printer (whatever the binding
// answers) and holding the caller's core helper.
XpsProvider BindXpsProvider(HANDLE printer, IPrintCoreHelper* coreHelper)
{
    XpsProvider provider(new TavikPtProvider());
    DWORD options = 0;
    DWORD count = 0;
    BSTR* namespaces = nullptr;
    provider->BindPrinter(printer, 1, &options, &count, &namespaces);
    for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
        SysFreeString(namespaces[i]);
    }
    CoTaskMemFree(namespaces);
    if (coreHelper != nullptr) {
        provider->PublishPrintTicketHelperInterface(coreHelper);
    }
    return provider;
}

std::int32_t XpsOption(const AttributeBytesIndexedList& list, std::int32_t feature, bool* found = nullptr)
{
    return list.GetOptionValue(AttributeBytesFeatureId(feature), found);
}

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
    services.GetPageSizesForMsPaperId(services.GetDevicePageSizeDictionary(false),
                                      static_cast<std::uint16_t>(devmode.dmPaperSize), false, sizes);
    for (const PageSize& size : sizes) {
        if (size.GetType() == DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE) {
            return size.GetValueId().GetValueEnum() != kXpsIsoB5Envelope;
        }
    }
    return false;
}

}  // namespace

long GetMediaTypeFromXpsFilter(HANDLE printer, IPrintCoreHelper* coreHelper, PrintTicketXmlDocument* ticket,
                               DataModelIds::tagValueEnum* mediaType)
{
    if (printer == nullptr || ticket == nullptr || mediaType == nullptr) {
        return E_INVALIDARG;
    }
    try {
        XpsProvider provider = BindXpsProvider(printer, coreHelper);
        ByteBuffer devmodeBytes;
        const HRESULT read = ticket->GetDevmodeFromPrintTicket(devmodeBytes);
        if (read < 0) {
            return read;
        }
        if (read != S_OK) {
            try {
                devmodeBytes = Printer::GetRawUserDefaultDevmode(printer);
            } catch (const TavikException&) {
                return 1;
            }
            if (devmodeBytes.GetSize() < sizeof(DEVMODEW)) {
                return 1;
            }
        }
        auto* devmode = reinterpret_cast<DEVMODEW*>(devmodeBytes.GetData());
        provider->InitializeWorkflowXDevmode(devmode);
        XDevmode& xdevmode = provider->GetWorkflowXDevmodeRef();

        WorkflowObjectWithReusableDataModel* wrapper = provider->GetWorkflowWrapperPtr();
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
        if (!settings.GetStringValue(AttributeBytesFeatureId(PtPcIds::kJobPasswordOverride)).IsEmpty()) {
            jobType = kXpsSecurePrintJob;
        }

        // The media type the job asks for.
        std::int32_t requested = PtPcIds::kUnspecified;
        const std::unique_ptr<AttributeBytesIndexedList> effective =
            settings.GetCollection(AttributeBytesFeatureId(PtPcIds::kEffectiveCol));
        const std::unique_ptr<AttributeBytesIndexedList> effectiveMedia =
            effective != nullptr ? effective->GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol)) : nullptr;
        if (effectiveMedia != nullptr) {
            CXString name;
            requested = effectiveMedia->GetOptionValueOrNewId(AttributeBytesFeatureId(PtPcIds::kMediaType), name);
            if (IsXpsEnvelopePaper(services, *devmode)) {
                requested = kXpsEnvelope;
                *mediaType = static_cast<tagValueEnum>(kXpsEnvelope);
            }
        }

        // The tray the job takes.
        std::int32_t tray = PtPcIds::kUnspecified;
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
                tray = PtPcIds::kUnspecified;
            }
        }
        if (tray == PtPcIds::kUnspecified || tray == kXpsTrayAutomatic) {
            return 0;
        }

        TrayHandler* trays = services.GetTrayHandler(false);
        const tagValueEnum trayMedia = trays != nullptr && ValueId::DoesValueIdExist(static_cast<tagValueEnum>(tray))
                                           ? trays->GetTrayMediaType(ValueId(static_cast<tagValueEnum>(tray)))
                                           : static_cast<tagValueEnum>(PtPcIds::kUnspecified);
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
        if (!found || preferred >= PtPcIds::kFirstDynamicValue) {
            preferred = PtPcIds::kUnspecified;
        }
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
