/*
 * Writes the job settings of one data model as a TKIF ticket and supplies what the base class
 * needs to read one back. The constructor fixes the DTD path and the client-default members, and
 * later calls only read them. On export a wrapper is made first, with the client-default
 * collection prepared in it when the device supports that; the settings are then walked from the
 * root list, and GetParentNode picks the element each one goes under. Two name tables drive that
 * choice, and a top-level feature that fits nowhere ends the export with an exception.
 */
#include "datamodel/translators/tkiftranslator.h"

#include <unordered_set>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/tavikdomdocument.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kTkifTranslatorSource = "datamodel/translators/tkiftranslator";
constexpr std::uint32_t kTkifExportContext = 31637;
// The constructor asks for support of this feature, and CreateTavikDomDocument builds its element
// from it. Both use this one constant, so the element prepared is the one whose support was
// tested.
constexpr auto kTkifClientDefaults = static_cast<tagFeatureEnum>(753);

// The root is empty because the groups are added on demand during export. The DTD file name stands
// here and again in the constructor, so a change to one needs the same change in the other.
const char* const kTkifTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE tkif SYSTEM \"tkif-v02082.dtd\">\r\n"
    "<tkif version=\"1.0\" cpss-version=\"2.07\" xml:lang=\"en-US\"></tkif>";

// The name is built on the first call and then shared by reference. Writing and reading both take
// group names from these functions, so the two directions cannot drift apart.
const CXString& OperationGroupName()
{
    static const CXString name("tkif-operation-attributes");
    return name;
}

const CXString& JobTemplateGroupName()
{
    static const CXString name("job-template-attributes");
    return name;
}

const CXString& ClientDefaultsGroupName()
{
    static const CXString name("client-default-attributes-col");
    return name;
}

using TkifNameSet = std::unordered_set<CXString>;

// Names that go to the operation group. This table is asked before the job-template table, so a
// name entered in both would count as an operation attribute.
const TkifNameSet& OperationAttributeNames()
{
    static const TkifNameSet names = {
    "job-name", "document-name", "document-format", "document-uri", "compression", "job-k-octets", "job-impressions",
    "requesting-user-name", "job-media-sheets", "job-password", "job-password-encryption", "printer-uri",
    "document-color", "creator-name-attributes", "creator-name-pdl", "creator-version-attributes",
    "creator-version-pdl", "job-pages", "file-name", "job-id-from-client", "job-originating-user-name",
    "job-originating-user-domain", "job-originating-user-encryption", "host-address-col",
    "job-originating-user-password", "job-originating-user-password-encryption", "document-encryption-col",
    "encryption-algorithm", "encrypted-passphrase",
    };
    return names;
}

// Names that go to the job-template group. A new top-level ticket feature needs an entry here or
// in the operation table, unless the device lists it as a client-default member; without one
// GetParentNode throws. The client-default collection has its own entry, so that feature itself
// lands in this group when it comes as a top-level setting.
const TkifNameSet& JobTemplateAttributeNames()
{
    static const TkifNameSet names = {
    "job-priority", "job-hold-until", "job-sheets", "multiple-document-handling", "copies", "finishings",
    "page-ranges", "sides", "number-up", "orientation-requested", "media", "printer-resolution", "print-quality",
    "output-bin", "cover-back", "cover-front", "imposition-template", "insert-sheet", "job-account-id",
    "job-accounting-sheets", "job-error-sheet", "job-message-to-operator", "job-recipient-name",
    "job-save-disposition", "job-sheets-col", "job-sheet-message", "media-col", "page-delivery",
    "page-order-received", "separator-sheets", "sheet-collate", "x-image-auto-center", "x-image-shift",
    "x-side1-image-shift", "x-side2-image-shift", "y-image-auto-center", "y-image-shift", "y-side1-image-shift",
    "y-side2-image-shift", "document-overrides", "page-overrides", "pages-per-subset", "black-overprint",
    "adjust-cyan-red", "adjust-magenta-green", "adjust-yellow-blue", "adjust-contrast", "adjust-lightness",
    "adjust-saturation", "color-destination-profile-back", "color-destination-profile-front", "color-effects-type",
    "color-emulation", "force-front-side", "print-from-saved-attributes", "trapping", "rendering-intent-graphics",
    "rendering-intent-images", "rendering-intent-text", "source-cmy-graphics", "undefined-source-cmy-graphics",
    "source-cmy-images", "undefined-source-cmy-images", "source-cmy-text", "undefined-source-cmy-text",
    "source-cmyk-graphics", "undefined-source-cmyk-graphics", "source-cmyk-images", "undefined-source-cmyk-images",
    "source-cmyk-text", "undefined-source-cmyk-text", "source-gray-graphics", "undefined-source-gray-graphics",
    "source-gray-images", "undefined-source-gray-images", "source-gray-text", "undefined-source-gray-text",
    "source-rgb-graphics", "undefined-source-rgb-graphics", "source-rgb-images", "undefined-source-rgb-images",
    "source-rgb-text", "undefined-source-rgb-text", "trc", "trc-type", "trc-name", "trc-cyan-data",
    "trc-magenta-data", "trc-yellow-data", "trc-black-data", "bleed-edge-printing", "finishings-col",
    "finishing-template", "stitching", "stitching-reference-edge", "stitching-offset", "stitching-locations",
    "anti-aliasing", "opi-image-insertion", "opi-image-pre-scan", "resource-pre-scan", "lead-edge-conditioning",
    "print-document-uri", "resource-cleanup", "font-name-requested", "font-size-requested", "job-accounting-user-id",
    "proof-print", "color-depth-yyy", "job-hold-until-time", "feed-orientation", "media-input-tray-check",
    "presentation-direction", "x-image-position", "y-image-position", "page-rotation", "highlight-colorant",
    "highlight-map-color", "highlight-map", "highlight-colorant-mismatch", "job-phone-number", "halftone-text",
    "halftone-graphics", "halftone-images", "trap-width-slow", "trap-width-fast", "pdl-init-file",
    "lcds-tape-characteristics", "resample-method", "sample-set", "sample-sheet", "toner-saver",
    "job-retention-period", "job-history-period", "job-accounting-data", "adjust-bw-darkness-mode",
    "adjust-bw-darkness-value", "job-offset", "forms-col", "form-save", "imposition-gutter-creep-x",
    "imposition-gutter-creep-y", "imposition-creep-policy", "imposition-gutter-dimension-x",
    "imposition-gutter-dimension-y", "imposition-mark-front", "imposition-number-up-x", "imposition-number-up-y",
    "imposition-rotate-policy", "imposition-rotate-policy-order", "imposition-scale", "imposition-size-policy",
    "imposition-source-orientation", "imposition-source-page-dimension-col", "pcl-paper-source-col",
    "highlight-map-color-custom-col", "job-copies", "job-cover-back", "job-cover-front", "job-finishings",
    "job-finishings-col", "ouput-device", "print-content-optimize", "pantone-path-activation",
    "edge-enhancement-disable", "interleaved-sheets-col", "pad-printing", "aie-color-balance", "aie-contrast",
    "aie-exposure", "aie-noise-reduction", "aie-red-eye", "aie-saturation", "aie-shadow-detail", "aie-sharpness",
    "aie-type", "optimized-object-data-caching", "parallel-rip", "spot-color-mapping",
    "color-separated-file-behavior", "job-print-with-saved-jobs", "media-mismatch-size-policy",
    "media-mismatch-property-policy", "undefined-spot-color-images", "undefined-spot-color-graphics",
    "undefined-spot-color-text", "print-settings", "color-adjustment-set", "adjust-custom-color-col",
    "natural-language-adjustment-col", "embedded-profiles", "rgb-monochrome-grayline-mapping",
    "client-default-attributes-col", "print-quality-level", "print-optimization-mixed-color-bw",
    "booklet-square-fold-type", "booklet-trim-type", "booklet-trim-width", "line-thickening", "fax-out-col",
    "spot-color-trc-control", "output-gloss", "output-gloss-col", "output-white-col", "job-account-info",
    "job-account-general-id", "job-account-group-id", "job-account-id-source", "imposition-col",
    "subset-delimiter-source", "line-thickening-threshold", "job-accounting-user-passcode",
    "job-accounting-user-passcode-encryption", "job-billing-id", "job-billing-passcode",
    "job-billing-passcode-encryption", "edge-enhancement-col", "black-enhancement-col", "colorant-set-col",
    "colorant-drop-size", "output-gloss-speed", "pre-cut-tabs-image-shift", "document-reading-orientation",
    "hold-for-authentication", "grain-compensation", "image-enhancement", "wrap-cover-col",
    "vivid-color-enhancement", "skip-blank-page", "line-weight-adjustment", "output-layercount", "print-multipass",
    "output-white",
    };
    return names;
}

}  // namespace

// The path is built from the folder, so m_dtdFolder must stay declared before m_dtdPath: members
// are initialised in declaration order, not in the order written here. The settings are held by
// reference and must outlive the translator.
TkifTranslator::TkifTranslator(ICapabilitiesIntegrator& capabilities, IAttributeFilterCreator& filterCreator,
                               const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices,
                               SpecialPagesServices& specialPages, const CXString& dataFilesRootPath,
                               std::unique_ptr<AttributeFilter> filter, Settings& settings)
    : AttributeTranslatorForXml(std::move(filter), filterCreator, policies, upgradeServices, &specialPages, true),
      m_dtdFolder(dataFilesRootPath + CXString("\\DTDs\\")),
      m_dtdPath(m_dtdFolder + CXString("tkif-v02082.dtd")),
      m_settings(settings)
{
    const SettingIdentifier clientDefaults(kTkifClientDefaults);
    if (capabilities.IsFeatureSupported(clientDefaults, true, true)) {
        m_bClientDefaults = true;
        // A null answer leaves the flag set and the member set as default-constructed. The
        // collection element is then still prepared for each document, since that depends on the
        // flag alone.
        if (TvkSharedPtr<SharedFeatureIdIndexedSets> members = capabilities.GetSupportedFeatureSets(clientDefaults, true)) {
            m_clientDefaultMembers = *members;
        }
    }
}

TkifTranslator::~TkifTranslator() = default;

// Ownership of the filter passes to the new state. The state is also handed this translator and
// references into m_settings, so it should not be used after either is gone. The root list serves
// as both list arguments, which makes the job root the place the ticket is read into.
std::unique_ptr<ImportState> TkifTranslator::CreateImportState(std::unique_ptr<AttributeFilter> filter)
{
    ListValue& root = m_settings.GetRootList();
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_settings, root, root);
}

SettingIdentifier TkifTranslator::GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                                bool useCorrespondingFeature) const
{
    return m_settings.BuildSettingIdentifierInContext(parent, id, useCorrespondingFeature);
}

// For example "job-name" is found in the first table and gives the operation category, "copies" is
// found only in the second and gives job-template, and "form-name" is in neither and gives
// E_TKIF_CATEGORY_NONE.
TkifTranslator::eTkifCategory TkifTranslator::GetTKIFCategory(const CXString& name)
{
    if (OperationAttributeNames().count(name) != 0) {
        return E_TKIF_CATEGORY_OPERATION;
    }
    if (JobTemplateAttributeNames().count(name) != 0) {
        return E_TKIF_CATEGORY_JOB_TEMPLATE;
    }
    return E_TKIF_CATEGORY_NONE;
}

void TkifTranslator::ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const
{
    // The context must be a named object: it lasts to the end of the method and so covers the
    // whole export call, where an unnamed temporary would end at once.
    const ScopedExecutionContext context(kTkifExportContext, kTkifTranslatorSource,
                                         "TkifTranslator::ExportToDomDocument", __LINE__);
    // The groups close when the root's level closes.
    ExportAttributeList(m_settings, m_settings.GetRootList(), GetAttributeFilter(), SettingIdentifier(), wrapper, root,
                        E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS, E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS, true, true);
}

void TkifTranslator::GetXmlValidationDetails(bool& validate, CXString& dtdPath) const
{
    // Validation is turned off, but the path is still filled in so that the caller never reads an
    // unset value.
    validate = false;
    dtdPath = m_dtdPath;
}

void TkifTranslator::GetXmlTemplate(ByteBuffer& buffer) const
{
    // The length is counted up to the terminating zero and leaves it out, so the buffer holds only
    // the XML text.
    buffer = ByteBuffer(kTkifTemplate, std::char_traits<char>::length(kTkifTemplate));
}

DriverVersionAttributes::KindOfDriverDataEnum TkifTranslator::GetKindOfDriverData() const
{
    return DriverVersionAttributes::KODD_TKIF;
}

bool TkifTranslator::IsDocumentCategory(const XmlDomNode& node) const
{
    // Trimming changes a local copy of the name; the node keeps its own.
    CXString name = node.GetNodeName();
    name.Trim();
    return name == OperationGroupName() || name == JobTemplateGroupName() || name == ClientDefaultsGroupName();
}

std::unique_ptr<TavikDomDocument> TkifTranslator::CreateTavikDomDocument(const XmlDomDocument& document,
                                                                         bool layout) const
{
    auto wrapper = std::make_unique<TkifDomDocument>(document, layout);
    // The collection is built here from its feature, with an empty attribute list, and registered
    // under the same name that GetParentNode asks for. The syntax variable only serves the call
    // and is dropped afterwards.
    if (m_bClientDefaults) {
        const FeatureId collection(kTkifClientDefaults);
        CpssSyntax syntax(CpssSyntax::ECPSS_NO_SYNTAX);
        const XmlDomElement element =
            CreateElementNodeForAttribute(document, collection, collection, ListOfAttributes(), syntax);
        wrapper->AddPreparedElement(ClientDefaultsGroupName(), element);
    }
    return wrapper;
}

XmlDomElement TkifTranslator::GetParentNode(TavikDomDocument& wrapper, XmlDomElement& parent, bool topLevel,
                                            const AttributeId& id) const
{
    // Members of collections stay with the parent they were given, as does anything whose
    // identifier is not a feature. This test also guards the cast below, which is valid only for
    // feature identifiers.
    if (!topLevel || id.GetAttributeIdType() != AttributeId::ATTRID_FEATURE) {
        return parent;
    }
    const auto& feature = static_cast<const FeatureId&>(id);
    // Client defaults are tested before the tables because a member can also have a table entry.
    // If the device lists "copies" as a member, it goes into the collection; on a device without
    // client defaults the same feature falls through to the switch and goes straight into the
    // job-template group.
    if (m_bClientDefaults && m_clientDefaultMembers.IsFeatureIdInAnySet(feature)) {
        // The job-template group has to be fetched first, since it is the parent of the
        // collection. The last argument follows the nesting: 1 for a group directly under the
        // parent, 2 for the collection inside it.
        XmlDomElement jobTemplate = wrapper.GetGroupElement(parent, JobTemplateGroupName(), 1);
        return wrapper.GetGroupElement(jobTemplate, ClientDefaultsGroupName(), 2);
    }
    switch (GetTKIFCategory(feature.GetUniqueName())) {
    case E_TKIF_CATEGORY_JOB_TEMPLATE:
        return wrapper.GetGroupElement(parent, JobTemplateGroupName(), 1);
    case E_TKIF_CATEGORY_OPERATION:
        return wrapper.GetGroupElement(parent, OperationGroupName(), 1);
    default:
        // Reached for a name in neither table. The call must not return, as no element follows it
        // to give back.
        ThrowTavikException<TkifParseException>(kTkifTranslatorSource, __LINE__, "TkifTranslator::GetParentNode");
    }
}
