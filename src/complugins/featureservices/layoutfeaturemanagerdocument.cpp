// The layout decisions made before a document starts: the job's layout
// settings are read into the manager, and the public DEVMODE the core
// driver will see is set so that the core does what is left to it (its
// booklet, duplex, collation, output format) and nothing the plug-in does
// itself.
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"

namespace {

// The driver families whose core does none of the plug-in's layout: PCL 5
// and XPS.
constexpr std::uint64_t kLayoutDocExcludingBits = 0x80400;
constexpr std::uint64_t kLayoutDocPostScript = 0x200;

// The public DEVMODE features the layer sets, and their values.
constexpr std::int32_t kLayoutDocCollation = 6;
constexpr std::int32_t kLayoutDocSides = 10;
constexpr std::int32_t kLayoutDocNup = 19;
constexpr std::int32_t kLayoutDocBooklet = 20;
constexpr std::int32_t kLayoutDocPageOrder = 21;
constexpr std::int32_t kLayoutDocAdvancedFeatures = 23;
constexpr std::int32_t kLayoutDocOutputFormat = 24;
constexpr std::int32_t kLayoutDocBookletOff = 5110;
constexpr std::int32_t kLayoutDocBookletOn = 5111;
constexpr std::int32_t kLayoutDocPageOrderNormal = 5120;
constexpr std::int32_t kLayoutDocAdvancedOn = 5151;
constexpr std::int32_t kLayoutDocPortability = 5161;
constexpr std::int32_t kLayoutDocCollated = 5410;
constexpr std::int32_t kLayoutDocShortEdge = 5422;

// "tkdv-copies-selection" and the private settings' photo wizard item.
constexpr std::int32_t kLayoutDocCopiesUnspecified = 5001;
constexpr std::int32_t kLayoutDocApplicationCopies = 5400;
constexpr std::int32_t kLayoutDocOverrideCopies = 5401;
constexpr std::int32_t kLayoutDocPrinterDefaultCopies = 5402;
constexpr std::int32_t kLayoutDocPhotoWizardItem = 25;

constexpr short kLayoutDocCollateTrue = 1;
constexpr short kLayoutDocSimplex = 1;

void LayoutDocSet(MsDevmodeBase& layer, std::int32_t feature, std::int32_t value)
{
    if (layer.IsMsFeatureSupported(feature)) {
        layer.SetMsFeatureValue(feature, value, 1);
    }
}

bool LayoutDocCollated(const DEVMODEW& devmode)
{
    return (devmode.dmFields & DM_COLLATE) != 0 && devmode.dmCollate == kLayoutDocCollateTrue;
}

void LayoutDocCollate(DEVMODEW& devmode)
{
    devmode.dmCollate = kLayoutDocCollateTrue;
    devmode.dmFields |= DM_COLLATE;
}

// The copies the job asks for: the driver collates copies itself when the
// device says so (private index -3), and the core driver makes one copy
// where the plug-in's settings decide the copies.
void LayoutDocCopies(const JobLayoutSettings& layout, HANDLE printer, DEVMODEW& devmode,
                     MSDeviceCapabilities* capabilities)
{
    std::uint32_t collates = 0;
    if (capabilities == nullptr ||
        FAILED(capabilities->GetCachedDeviceCapabilities(nullptr, printer, nullptr, DCX_COLLATEVALUE, nullptr, nullptr,
                                                         nullptr, 0, &collates)) ||
        collates != 1) {
        return;
    }
    const std::int32_t selection = layout.copiesSelection;
    if (selection == kLayoutDocCopiesUnspecified || selection == kLayoutDocApplicationCopies) {
        if (devmode.dmCopies == 1 && !LayoutDocCollated(devmode)) {
            LayoutDocCollate(devmode);
        }
        return;
    }
    if (selection == kLayoutDocOverrideCopies && layout.copies == 1 && !LayoutDocCollated(devmode)) {
        LayoutDocCollate(devmode);
    }
    if ((selection == kLayoutDocOverrideCopies || selection == kLayoutDocPrinterDefaultCopies) &&
        !DriverLoadedContext::IsApplicationOrSplWow64Context()) {
        devmode.dmCopies = 1;
    }
}

}  // namespace

void LayoutFeatureManager::ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings)
{
    m_layout = ::ReadLayoutSettingsFromDevmode(printer, settings, m_pProductData);
}

void PrepareLayoutForDocument(LayoutFeatureManager& manager, HANDLE printer, DEVMODEW* devmode, MsDevmodeBase* layer,
                              MSDeviceCapabilities* capabilities)
{
    if (devmode == nullptr || devmode->dmSize < sizeof(DEVMODEW)) {
        return;
    }
    // The private settings as the DEVMODE carries them now.
    XDevmode settings;
    settings.AttachDevmode(devmode);
    manager.ReadLayoutSettingsFromDevmode(printer, settings);
    const JobLayoutSettings& layout = manager.GetLayoutSettings();

    LayoutDocCopies(layout, printer, *devmode, capabilities);

    if (layer != nullptr && (layout.driverCapability & kLayoutDocExcludingBits) == 0) {
        LayoutDocSet(*layer, kLayoutDocNup, layout.chosenPageLayout);
        const bool advanced = layer->IsMsFeatureSupported(kLayoutDocAdvancedFeatures);
        if (advanced) {
            if (layout.IsPluginBooklet()) {
                LayoutDocSet(*layer, kLayoutDocSides, kLayoutDocShortEdge);
                LayoutDocSet(*layer, kLayoutDocBooklet, kLayoutDocBookletOn);
                LayoutDocSet(*layer, kLayoutDocCollation, kLayoutDocCollated);
            } else {
                LayoutDocSet(*layer, kLayoutDocBooklet, kLayoutDocBookletOff);
            }
        }
        // The core's booklet, or the plug-in's on a PostScript core told to
        // keep out of it: a portable stream, collated, short-edge duplex.
        if (layout.IsCoreBooklet() ||
            (layout.IsPluginBooklet() && (layout.driverCapability & kLayoutDocPostScript) != 0 &&
             layout.coreOptionBit)) {
            LayoutDocSet(*layer, kLayoutDocOutputFormat, kLayoutDocPortability);
            LayoutDocSet(*layer, kLayoutDocCollation, kLayoutDocCollated);
            LayoutDocSet(*layer, kLayoutDocSides, kLayoutDocShortEdge);
        }
        std::int32_t photoWizard = 0;
        if (advanced && (layout.pluginPostProcessing ||
                         (Application::IsCallingApplicationUsingPhotoWizDll() &&
                          settings.GetLongValue(kLayoutDocPhotoWizardItem, photoWizard) && photoWizard == 1))) {
            LayoutDocSet(*layer, kLayoutDocAdvancedFeatures, kLayoutDocAdvancedOn);
        }
    }

    // The saved-duplex byte of the private block: cleared, except on the
    // oldest systems, whose own print processor in the spooler undoes a
    // duplex the plug-in imposes pages for.
    tagOEMDEV* block = XDevmode::GetOemDevmodeFromDevmode(devmode);
    if (block == nullptr) {
        return;
    }
    std::uint8_t& savedDuplex = block->reserved[0];
    if (OperatingSystem::IsOsVersionGreaterThanOrEqual(6, 0) || Printer::IsUsingTavikDovoVivPrintProcessor(printer)) {
        savedDuplex = 0;
        return;
    }
    if (!DriverLoadedContext::IsSpoolerContext()) {
        return;
    }
    std::uint32_t collates = 0;
    const bool deviceCollates =
        capabilities != nullptr &&
        SUCCEEDED(capabilities->GetCachedDeviceCapabilities(nullptr, printer, nullptr, DCX_COLLATEVALUE, nullptr,
                                                            nullptr, nullptr, 0, &collates)) &&
        collates == 1;
    const bool normalOrder = layer != nullptr && layer->IsMsFeatureSupported(kLayoutDocPageOrder) &&
                             layer->GetMsFeatureValue(kLayoutDocPageOrder, 1) == kLayoutDocPageOrderNormal;
    if (deviceCollates && devmode->dmDuplex != kLayoutDocSimplex && normalOrder && !layout.IsPluginBooklet()) {
        savedDuplex = static_cast<std::uint8_t>(devmode->dmDuplex);
        devmode->dmDuplex = kLayoutDocSimplex;
    }
}
