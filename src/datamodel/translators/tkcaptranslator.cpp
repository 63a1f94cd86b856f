/*
 * Moves settings between a tkcap XML document and five Settings destinations, one per document
 * section. The constructor pairs each section with a filter and a destination, and the contents
 * value decides through HasSection which sections take part. Export walks those sections in table
 * order and sets the section number on the wrapper, which GetParentNode reads to choose the
 * enclosing element. Import works on a TkcapImportState instead: it is created with cloned filters
 * and the HasSection answers, the prescan may then replace filters and switches, and the prepare,
 * read and report steps follow the state alone. The prescan therefore has to come before the
 * destinations are prepared.
 */
#include "datamodel/translators/tkcaptranslator.h"

#include <utility>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/translators/capabilitiestransformer.h"
#include "datamodel/translators/customattributefilter.h"
#include "datamodel/translators/getjobsattributefilter.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/tkcapdomdocument.h"
#include "datamodel/translators/tkcapimportstate.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kTkcapTranslatorSource = "datamodel/translators/tkcaptranslator";

// The root element stands here without any section; export adds the sections below it as group
// elements.
const char* const kTkcapTemplate =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<tkcap cpss-version=\"2.07\" version=\"3.0\" xml:lang=\"en-US\"> </tkcap>";

// Indexes into kTkcapSections, m_sections and the sections of TkcapImportState alike. Indexes 1 to
// 3 are the three kinds of defaults.
constexpr std::size_t kCapabilitiesSection = 0;
constexpr std::size_t kCurrentSection = 4;
// The numbers the wrapper holds while a section is written.
constexpr std::int32_t kFirstSectionNumber = 2;

// One row per section: element name, filter, conversions on export, and
// whether the last open groups close after it.
struct TkcapSectionRow {
    // Serves import as well: the same name finds the section's element when a document is read,
    // and IsDocumentCategory compares against it.
    const char* name;
    // Together with contexts this chooses the filter made in the constructor. For the two stock
    // list contents the current settings get a different filter afterwards.
    FeaturesParticipatingInFormatEnum format;
    IncludeOrExcludeContextsEnum contexts;
    // Read on export only. ImportDomTreeIntoDestinations chooses its conversion by testing for the
    // capabilities section, so a change in this column does not reach import.
    AttributeTranslatorForXml::CpssContextConversionBehaviorEnum behaviour;
    AttributeTranslatorForXml::ExpandInsertsAndExceptionsEnum expansion;
    bool closeGroups;
};

// The row order is a contract. Row i belongs to destinations[i] in the constructor, to section i
// of the import state and to section number i + 2 in the wrapper, and the cases of HasSection
// count the same way. Moving a row alone would pair a section's name and filter with another
// section's settings.
const TkcapSectionRow kTkcapSections[] = {
    {"capabilities-attributes", FPE_DEVCAP_FEATURES, IOECONTEXT_INCLUSIVE,
     AttributeTranslatorForXml::E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT,
     AttributeTranslatorForXml::E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION, false},
    {"default-settings-attributes", FPE_DEVDEFAULTS_FEATURES, IOECONTEXT_INCLUSIVE,
     AttributeTranslatorForXml::E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS,
     AttributeTranslatorForXml::E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS, false},
    {"supplemental-defaults", FPE_DEVDEFAULTS_FEATURES, IOECONTEXT_INCLUSIVE,
     AttributeTranslatorForXml::E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS,
     AttributeTranslatorForXml::E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS, true},
    {"printer-defaults", FPE_DEVDEFAULTS_FEATURES, IOECONTEXT_INCLUSIVE,
     AttributeTranslatorForXml::E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS,
     AttributeTranslatorForXml::E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS, true},
    {"current-settings", FPE_ALL_FEATURES, IOECONTEXT_EXCLUSIVE,
     AttributeTranslatorForXml::E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS,
     AttributeTranslatorForXml::E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION, true},
};

// The strings are built once, at the first call, so the returned reference stays valid afterwards.
// The index is not checked: callers pass 0 to 4. A new table row needs its own entry in this array
// too.
const CXString& TkcapSectionName(std::size_t section)
{
    static const CXString names[] = {kTkcapSections[0].name, kTkcapSections[1].name, kTkcapSections[2].name,
                                     kTkcapSections[3].name, kTkcapSections[4].name};
    return names[section];
}


}  // namespace

// The base class gets a filter over all features, while the sections work with narrower filters of
// their own. The destinations are kept as pointers, so the five Settings objects must outlive the
// translator.
TkcapTranslator::TkcapTranslator(TkcapContentsOfInterestEnum contents, const std::vector<CXString>& requestedAttributes,
                                 const ValueId& operation, TkcapFullyPopulateOnImportEnum fullyPopulate,
                                 TranslatorUpgradeServices& upgradeServices, SpecialPagesServices& specialPages,
                                 IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                                 Settings& capabilities, Settings& defaults, Settings& supplementalDefaults,
                                 Settings& printerDefaults, Settings& current)
    : AttributeTranslatorForXml(filterCreator.CreateAttributeFilter(FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE,
                                                                    IOEFE_INCLUSIVE),
                                filterCreator, policies, upgradeServices, &specialPages, false),
      m_eContents(contents),
      m_requestedAttributes(requestedAttributes),
      m_operation(operation),
      m_eFullyPopulate(fullyPopulate)
{
    LeaveOutSecretFeaturesOnExport();
    // Same order as the rows of kTkcapSections; the loop pairs them by index.
    Settings* destinations[] = {&capabilities, &defaults, &supplementalDefaults, &printerDefaults, &current};
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        const TkcapSectionRow& row = kTkcapSections[i];
        m_sections[i].filter = filterCreator.CreateAttributeFilter(row.format, row.contexts, IOEFE_INCLUSIVE);
        m_sections[i].destination = destinations[i];
    }
    // A stock list narrows the current settings to the features of that list. This has to follow
    // the loop above, which would otherwise overwrite the narrower filter with the one from the
    // table.
    if (contents == ETKCAP_PRINTER_STOCKS || contents == ETKCAP_USER_STOCKS) {
        m_sections[kCurrentSection].filter = filterCreator.CreateAttributeFilter(
            contents == ETKCAP_PRINTER_STOCKS ? FPE_PRINTER_STOCK_LIST_FEATURES : FPE_USER_STOCK_LIST_FEATURES,
            IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);
    }
    // Comes last so that a filter replaced for a stock list gets the scope too. Clones are made
    // from these filters for each import, whereas filters made during the prescan set their scope
    // themselves.
    for (Section& section : m_sections) {
        section.filter->m_valueScope = AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY;
    }
}

TkcapTranslator::~TkcapTranslator() = default;

CXString TkcapTranslator::GetDebugDisplayString(TkcapContentsOfInterestEnum contents)
{
    switch (contents) {
    case ETKCAP_DRIVER:
        return "ETKCAP_DRIVER";
    case ETKCAP_PRINTER:
        return "ETKCAP_PRINTER";
    case ETKCAP_PRINTER_STOCKS:
        return "ETKCAP_PRINTER_STOCKS";
    case ETKCAP_USER_STOCKS:
        return "ETKCAP_USER_STOCKS";
    case ETKCAP_TKDF:
        return "ETKCAP_TKDF";
    }
    // Reached only by a value that is none of the enumerators above, such as a number cast to the
    // enum.
    return "UNKNOWN!";
}

CXString TkcapTranslator::GetDebugDisplayStringForFullyPopulatePolicy(TkcapFullyPopulateOnImportEnum policy)
{
    switch (policy) {
    case ETKCAP_FULLY_POPULATE_ON_IMPORT:
        return "ETKCAP_FULLY_POPULATE_ON_IMPORT";
    case ETKCAP_DO_NOT_FULLY_POPULATE_ON_IMPORT:
        return "ETKCAP_DO_NOT_FULLY_POPULATE_ON_IMPORT";
    }
    return "UNKNOWN!";
}

// By contents, the sections are: driver 0, 1 and 2; printer 0 and 3; either stock list 4; TKDF 0
// and 4. Export asks this directly. Import copies the answers into its state, where the prescan
// may overrule them, so later import steps must ask the state instead.
bool TkcapTranslator::HasSection(std::size_t section) const
{
    switch (section) {
    case kCapabilitiesSection:
        return m_eContents == ETKCAP_DRIVER || m_eContents == ETKCAP_PRINTER || m_eContents == ETKCAP_TKDF;
    case 1:
    case 2:
        return m_eContents == ETKCAP_DRIVER;
    case 3:
        return m_eContents == ETKCAP_PRINTER;
    case kCurrentSection:
        return m_eContents == ETKCAP_PRINTER_STOCKS || m_eContents == ETKCAP_USER_STOCKS ||
               m_eContents == ETKCAP_TKDF;
    default:
        return false;
    }
}

// Works in place on the capabilities destination, with no regard to the import state. The import
// calls it once the capabilities section has been handled, if the policy asks for it.
void TkcapTranslator::FullyPopulateCapabilities()
{
    CapabilitiesTransformer(GetFeaturePolicies(), *m_sections[kCapabilitiesSection].destination)
        .FullyPopulateCapabilities();
}

// ---- Export ----

void TkcapTranslator::ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const
{
    // The section number lives in the derived wrapper that CreateTavikDomDocument makes. With
    // another kind of wrapper nothing is written and no error is raised.
    auto* document = dynamic_cast<TkcapDomDocument*>(&wrapper);
    if (document == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        if (!HasSection(i)) {
            continue;
        }
        const TkcapSectionRow& row = kTkcapSections[i];
        const Settings& destination = *m_sections[i].destination;
        // Must be set before the list is exported, because GetParentNode turns the number back
        // into a section name. For i = 3 the wrapper holds 5, and 5 - 2 gives row 3,
        // "printer-defaults".
        document->SetCurrentSection(kFirstSectionNumber + static_cast<std::int32_t>(i));
        ExportAttributeList(destination, destination.GetRootList(), *m_sections[i].filter, SettingIdentifier(),
                            wrapper, root, row.behaviour, row.expansion, true, row.closeGroups);
    }
}

void TkcapTranslator::GetXmlValidationDetails(bool& validate, CXString& dtdPath) const
{
    // Switches validation off, and empties the path so that no earlier value stays in the caller's
    // variable.
    validate = false;
    dtdPath = CXString();
}

void TkcapTranslator::GetXmlTemplate(ByteBuffer& buffer) const
{
    // The length stops before the terminating zero, so the buffer holds the XML text alone.
    buffer = ByteBuffer(kTkcapTemplate, std::char_traits<char>::length(kTkcapTemplate));
}

DriverVersionAttributes::KindOfDriverDataEnum TkcapTranslator::GetKindOfDriverData() const
{
    // The import stores a document's version attributes under this same kind.
    return DriverVersionAttributes::KODD_TKCAP;
}

bool TkcapTranslator::IsDocumentCategory(const XmlDomNode& node) const
{
    // The trimmed name must equal a section name as a whole. All five names count, whatever the
    // contents are: "printer-defaults" is a category for a driver document too, although
    // HasSection leaves that section out.
    CXString name = node.GetNodeName();
    name.Trim();
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        if (name == TkcapSectionName(i)) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<TavikDomDocument> TkcapTranslator::CreateTavikDomDocument(const XmlDomDocument& document,
                                                                          bool layout) const
{
    // ExportToDomDocument and GetParentNode both cast the wrapper back to this type, so the type
    // made here has to stay in step with them.
    return std::make_unique<TkcapDomDocument>(document, layout);
}

// Puts a top-level setting into the group element of the section being written, and leaves a
// nested one in the parent it came with. The id has no influence on the choice.
XmlDomElement TkcapTranslator::GetParentNode(TavikDomDocument& wrapper, XmlDomElement& parent, bool topLevel,
                                             const AttributeId& /*id*/) const
{
    auto* document = dynamic_cast<TkcapDomDocument*>(&wrapper);
    if (!topLevel || document == nullptr) {
        return parent;
    }
    // SetCurrentSection accepts any number, so the range is checked here. Numbers 2 to 6 give 0 to
    // 4, while 7 gives 5 and throws. The test is made on the signed value, since a negative one
    // would become a huge index after the cast to std::size_t.
    const std::int32_t section = document->GetCurrentSection() - kFirstSectionNumber;
    if (section < 0 || section >= static_cast<std::int32_t>(kSectionCount)) {
        ThrowTavikException<TkifParseException>(kTkcapTranslatorSource, __LINE__, "TkcapTranslator::GetParentNode");
    }
    return wrapper.GetGroupElement(parent, TkcapSectionName(static_cast<std::size_t>(section)), 1);
}

// ---- Import ----

SettingIdentifier TkcapTranslator::GetUpdatedContextForAttribute(const SettingIdentifier& parent,
                                                                 const AttributeId& id,
                                                                 bool useCorrespondingFeature) const
{
    // The context is built by the current settings' destination, whichever section is being read;
    // the call carries nothing that would name another one.
    return m_sections[kCurrentSection].destination->BuildSettingIdentifierInContext(parent, id,
                                                                                     useCorrespondingFeature);
}

// Takes over the filter and binds it to the section's destination. The root list is passed for
// both list arguments, so the section is handled from the top of its settings.
std::unique_ptr<SingleSettingsImportState> TkcapTranslator::MakeSectionState(std::size_t section,
                                                                             std::unique_ptr<AttributeFilter> filter)
{
    Settings& destination = *m_sections[section].destination;
    ListValue& root = destination.GetRootList();
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), destination, root, root);
}

// The filter passed in is not used, as each section brings its own. Cloning keeps the translator's
// filters out of reach of changes made during one import.
std::unique_ptr<ImportState> TkcapTranslator::CreateImportState(std::unique_ptr<AttributeFilter> /*filter*/)
{
    auto state = std::make_unique<TkcapImportState>(m_operation, m_requestedAttributes);
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        // Sections that are off get a state as well: GetSection dereferences its pointer without a
        // null test, and the prescan may still switch a section on.
        state->SetSection(i, MakeSectionState(i, m_sections[i].filter->Clone()));
        state->SetSectionOn(i, HasSection(i));
    }
    return state;
}

// Narrows the import to what a printing operation asked for. It runs on the state from
// CreateImportState and changes only that state, never the translator's own sections.
void TkcapTranslator::PrescanDomTreeToTailorImport(XmlDomDocument& /*document*/, XmlDomNode& /*root*/,
                                                   const DriverVersionAttributes& version, ImportState& state)
{
    auto* tkcap = dynamic_cast<TkcapImportState*>(&state);
    if (tkcap == nullptr) {
        return;
    }
    // An operation given to the constructor wins; the document's own is a fallback. The requested
    // attributes below follow the same rule, with an empty list meaning none were given.
    ValueId operation = m_operation;
    if (operation.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        operation = version.GetOperationId();
    }
    std::vector<CXString> requested =
        m_requestedAttributes.empty() ? version.GetRequestedAttributesAsStrings() : m_requestedAttributes;
    std::vector<CXString> unsupported = version.GetUnsupportedRequestedAttributesAsStrings();
    const std::vector<TvkSharedPtr<AttributeId>> ids =
        DriverVersionAttributes::ProcessRequestedAttributeStringsToGetIds(requested, unsupported);
    // With no operation known, the sections stay as CreateImportState set them. Requested
    // attributes alone do not narrow an import.
    if (operation.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return;
    }
    // The operations of the Internet Printing Protocol by number: 10
    // Get-Jobs, 11 Get-Printer-Attributes.
    const CXString name = operation.GetAsCpssString();
    // The comparison is on text, so the operation's string must be exactly the number. An
    // operation other than these two leaves the state as it is.
    if (name == CXString("10")) {
        TailorGetJobs(*tkcap, ids);
    } else if (name == CXString("11")) {
        TailorGetPrinterAttributes(*tkcap, ids);
    }
}

// A job list answers with the jobs' objects: only the current settings are
// read, "printer-uri" at the top and the requested members of each job.
void TkcapTranslator::TailorGetJobs(TkcapImportState& state, const std::vector<TvkSharedPtr<AttributeId>>& ids)
{
    std::unique_ptr<AttributeFilter> filter =
        GetAttributeFilterCreator().CreateAttributeFilter(FPE_GET_JOBS_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    filter->m_valueScope = AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY;
    // The sets exist only on this filter class. Should the creator return another kind, the import
    // goes on with that filter as made.
    if (auto* jobs = dynamic_cast<GetJobsAttributeFilter*>(filter.get())) {
        jobs->m_importTopFeatures.insert(FeatureId(CXString("printer-uri")));
        for (const TvkSharedPtr<AttributeId>& id : ids) {
            // Requested capabilities are passed over, since no capabilities section is read for a
            // job list. Export and import receive the same members.
            if (id->GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
                const auto& feature = static_cast<const FeatureId&>(*id);
                jobs->m_exportMemberFeatures.insert(feature);
                jobs->m_importMemberFeatures.insert(feature);
            }
        }
    }
    state.SetSection(kCurrentSection, MakeSectionState(kCurrentSection, std::move(filter)));
    // Overrules HasSection. For printer contents sections 0 and 3 were on; from here on only
    // section 4 is.
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        state.SetSectionOn(i, i == kCurrentSection);
    }
}

// A printer's attributes answer what was asked: the requested features into
// the current settings, the requested capabilities into the capabilities.
void TkcapTranslator::TailorGetPrinterAttributes(TkcapImportState& state,
                                                 const std::vector<TvkSharedPtr<AttributeId>>& ids)
{
    // The ids are split by type because each type has its own destination. An id that is neither a
    // feature nor a capability is dropped.
    CustomAttributeFilter::SettingList features;
    CustomAttributeFilter::SettingList capabilities;
    for (const TvkSharedPtr<AttributeId>& id : ids) {
        if (id->GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
            // The list element is built from a raw pointer, so release hands the clone over.
            // Without it the temporary would destroy the clone at the end of the statement.
            features.emplace_back(static_cast<const FeatureId&>(*id).CloneSettingId().release());
        } else if (id->GetAttributeIdType() == AttributeId::ATTRID_CAPABILITY) {
            capabilities.emplace_back(static_cast<const CapabilityId&>(*id).CloneSettingId().release());
        }
    }
    // Gives one section a filter that holds just the requested settings, or switches the section
    // off when none were requested for it. If ids held only features, section 4 would be tailored
    // and section 0 switched off; with neither kind in ids, both go off.
    const auto tailor = [&](std::size_t section, const CustomAttributeFilter::SettingList& settings) {
        if (settings.empty()) {
            state.SetSectionOn(section, false);
            return;
        }
        std::unique_ptr<AttributeFilter> filter =
            GetAttributeFilterCreator().CreateAttributeFilter(FPE_CUSTOM_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        filter->m_valueScope = AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY;
        if (auto* custom = dynamic_cast<CustomAttributeFilter*>(filter.get())) {
            // The import and export halves of the filter are set alike, member by member; a change
            // to one half usually concerns the other.
            custom->SetImportSettings(settings);
            custom->SetExportSettings(settings);
            custom->m_importMatch = CustomAttributeFilter::MATCH_FIRST;
            custom->m_exportMatch = CustomAttributeFilter::MATCH_FIRST;
            custom->m_importCpssOnly = true;
            custom->m_exportCpssOnly = true;
            custom->m_importDepth = 1;
            custom->m_exportDepth = 1;
            custom->m_importMatchOwn = true;
            custom->m_exportMatchOwn = true;
        }
        state.SetSection(section, MakeSectionState(section, std::move(filter)));
        // May switch on a section that HasSection ruled out: printer contents normally skip the
        // current settings, yet requested features are read into them here.
        state.SetSectionOn(section, true);
    };
    tailor(kCurrentSection, features);
    tailor(kCapabilitiesSection, capabilities);
    // The three kinds of defaults have no part in this answer, even where the contents would
    // include them.
    for (const std::size_t defaults : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        state.SetSectionOn(defaults, false);
    }
}

// Readies the destination lists of the sections that are on, using the filters held by the state.
// Those may have been replaced by the prescan, so preparing earlier would work with the wrong
// selection.
void TkcapTranslator::PrepareDestinationForImport(SourceOfTranslatorDataEnum source,
                                                  ImportListOfValuesActionEnum action, ImportState& state)
{
    auto* tkcap = dynamic_cast<TkcapImportState*>(&state);
    if (tkcap == nullptr) {
        return;
    }
    // Every destination is checked before any is touched.
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        // Kept in a loop of its own: if it were merged with the next one, a check failing for
        // section 4 would come after section 0 had already been prepared.
        if (tkcap->IsSectionOn(i)) {
            tkcap->GetSection(i).GetSettings().CheckWritable("TkcapTranslator::PrepareDestinationForImport");
        }
    }
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        if (!tkcap->IsSectionOn(i)) {
            continue;
        }
        SingleSettingsImportState& section = tkcap->GetSection(i);
        PrepareAttributeListForImport(section.GetFilter(), source, action, section, SettingIdentifier(),
                                      section.GetStartList(), false, false);
    }
}

// Reads the sections in index order, each with its own filter, destination and context conversion
// from the state and the index.
void TkcapTranslator::ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomNode& root,
                                                    const DriverVersionAttributes& version,
                                                    SourceOfTranslatorDataEnum source,
                                                    ImportListOfValuesActionEnum action, ImportState& state)
{
    auto* tkcap = dynamic_cast<TkcapImportState*>(&state);
    if (tkcap == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        if (!tkcap->IsSectionOn(i)) {
            continue;
        }
        const bool capabilities = i == kCapabilitiesSection;
        // A TKDF document has no section elements, so the empty name makes the root itself the
        // source. Its capabilities and its current settings are then both read from the same
        // element, told apart by filter and conversion.
        TryToImportDomTreeIntoAnAttributeList(m_eContents == ETKCAP_TKDF ? CXString() : TkcapSectionName(i), document,
                                              root, version, source, action,
                                              capabilities ? E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT
                                                           : E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS,
                                              tkcap->GetSection(i), !capabilities);
        // Follows the reading of the capabilities directly, before any later section. It also runs
        // when the document had no capabilities element, because the call above reports nothing
        // back; it is skipped only if the section is off or the policy says no.
        if (capabilities && m_eFullyPopulate == ETKCAP_FULLY_POPULATE_ON_IMPORT) {
            FullyPopulateCapabilities();
        }
    }
}

void TkcapTranslator::TryToImportDomTreeIntoAnAttributeList(const CXString& name, XmlDomDocument& document,
                                                            XmlDomNode& root, const DriverVersionAttributes& version,
                                                            SourceOfTranslatorDataEnum source,
                                                            ImportListOfValuesActionEnum action,
                                                            CpssContextConversionBehaviorEnum behaviour,
                                                            SingleSettingsImportState& state, bool unspecifyParents)
{
    // A missing section is no error. The function returns before the version is stored or anything
    // is read, and the loop goes on with the next section.
    const XmlDomNode element = name.IsEmpty() ? root : root.FindNamedChildElementNode(name);
    if (!element.IsValid()) {
        return;
    }
    Settings& destination = state.GetSettings();
    // A destination may have no upgrade services, hence the test. The accessor returns a
    // reference, so the assignment changes the stored attributes in place, and it comes before the
    // read so that they already describe this document while its settings are imported.
    if (TranslatorUpgradeServices* upgrades = destination.GetUpgradeServices()) {
        upgrades->GetImportedDriverVersionAttributes(DriverVersionAttributes::KODD_TKCAP) = version;
    }
    // Starts with an empty setting identifier, as the section's settings have no parent context.
    // Both parent flags take the state's one answer about its start list.
    ImportDomTree(state.GetFilter(), source, action, behaviour, state, SettingIdentifier(), document, element,
                  state.IsStartParentUnspecified(), state.IsStartParentUnspecified(), false, state.GetStartList());
    // True for every section but the capabilities, as the caller passes it.
    if (unspecifyParents) {
        UnspecifyTheseParents(source, action, state);
    }
    CollectPreparationChanges(state);
}

// Reports in a pass of its own, section by section, over the same switches that governed preparing
// and reading.
void TkcapTranslator::ReportImportChanges(ImportState& state)
{
    auto* tkcap = dynamic_cast<TkcapImportState*>(&state);
    if (tkcap == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        if (tkcap->IsSectionOn(i)) {
            // The qualified name is needed. An unqualified call would pick this override, whose
            // cast fails for a single section's state, and nothing would be reported.
            AttributeTransformer::ReportImportChanges(tkcap->GetSection(i));
        }
    }
}
