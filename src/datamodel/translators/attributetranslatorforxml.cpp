/*
 * Writes settings as XML and reads them back, in both directions by way of a DOM tree. Export
 * starts from a template document: ExportAttributeList sorts the members of one list, and
 * ExportAttributeInstance filters a member, builds its element and goes back to the list walk for
 * nested lists. Import parses a buffer, reads the version block into temporary settings, prepares
 * the destination, and walks the same tree again with ImportDomTree and ImportDomNodeInstance,
 * which call each other for nested lists. The "syntax" attribute on the elements ties the
 * directions together: import chooses the kind of a value from it, so both conversion tables have
 * to agree. Elements that the version pass rewrites are seen in their new form by the main pass.
 */
#include "datamodel/translators/attributetranslatorforxml.h"

#include <algorithm>
#include <set>
#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/specialpages/exceptionsummaryitem.h"
#include "datamodel/specialpages/insertsummaryitem.h"
#include "datamodel/specialpages/specialpageitem.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/translators/driverversionattributefilter.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/sortedxmloutputattributecomparator.h"
#include "datamodel/translators/tavikdomdocument.h"
#include "datamodel/translators/xmloutputbuffercallback.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/dimension.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/utctime.h"
#include "xml/microsoftxmlparser.h"

using namespace DataModelIds;

namespace {

const char* const kAttributeTranslatorForXmlSource = "datamodel/translators/attributetranslatorforxml";
// One number is shared by the four entry points for files and buffers, one marks the stages after
// parsing, and one the reading of the version block. The contexts nest: an import from a file
// opens its own, then that of ImportFromBuffer, then those of the stages.
constexpr std::uint32_t kXmlPublicContext = 31629;
constexpr std::uint32_t kXmlImportStageContext = 31630;
constexpr std::uint32_t kXmlVersionBlockContext = 31648;
// Used for whole numbers written as text, for the bounds of dimension ranges and for integers read
// from text, so that these places round in the same way. Changing it for one of them changes the
// others.
constexpr double kXmlRounding = 0.499999;

// These features are chosen by number. A cast compiles with any number, so a renumbering of
// tagFeatureEnum has to be followed here by hand.
constexpr auto kXmlPages = static_cast<tagFeatureEnum>(188);
constexpr auto kXmlInsertAfterPageNumber = static_cast<tagFeatureEnum>(189);
constexpr auto kXmlInsertCount = static_cast<tagFeatureEnum>(190);
constexpr auto kXmlInputTraysCol = static_cast<tagFeatureEnum>(192);
constexpr auto kXmlPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr auto kXmlMediaColDatabase = static_cast<tagFeatureEnum>(567);
constexpr auto kXmlClientDefaults = static_cast<tagFeatureEnum>(753);
constexpr auto kXmlRequestedAttributes = static_cast<tagFeatureEnum>(863);
constexpr auto kXmlUnsupportedRequestedAttributes = static_cast<tagFeatureEnum>(937);

const CXString& XmlSpaceKeyword()
{
    static const CXString keyword("xml:space");
    return keyword;
}

const CXString& XmlPreserveKeyword()
{
    static const CXString keyword("preserve");
    return keyword;
}

// Trim works in place, so it is applied to a copy and the caller's text stays as it was.
CXString Trimmed(const CXString& text)
{
    CXString copy(text);
    copy.Trim();
    return copy;
}

// A number written without decimals.
CXString WholeNumberText(double value)
{
    return Number(value).GetStringValue(0, kXmlRounding, false, false, true);
}

// The text is trimmed before it is parsed because element text usually carries the indentation and
// line breaks of the document around it.
double XmlNumberOf(const CXString& text)
{
    Number number;
    number.SetValue(Trimmed(text));
    return number.GetDoubleValue();
}

// Leading white space, a sign and the digits that follow; 0 when there are
// none, the int32 limits past them.
std::int32_t XmlWtoi(const CXString& text)
{
    // Parsing stops at the first character that is no digit, and nothing is reported: "12.7" gives
    // 12, "-5mm" gives -5, and an empty text gives 0. Callers depend on the 0 when a bound or a
    // resolution member is absent from the document.
    int i = 0;
    while (i < text.GetLength() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.GetLength() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // The clamp inside the loop keeps the 64-bit value from overflowing however many digits
        // follow. It stops at 2147483648, one past INT32_MAX, because the negative of that number
        // is still a valid int32: "-99999999999" ends as -2147483648, while "99999999999" is cut
        // to INT32_MAX below.
        if (value > 2147483648LL) {
            value = 2147483648LL;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

// The text is taken as a count of DU_CPSS_LENGTH_UNIT, the unit in which export writes the bounds
// of dimension ranges. The two have to change together, or lengths would be scaled by a round
// trip.
Dimension XmlLengthOf(const CXString& text)
{
    Dimension length;
    length.SetValue(Trimmed(text), DU_CPSS_LENGTH_UNIT);
    return length;
}

// These two kinds are read by recursion into the element's children; the other kinds are leaves,
// whose value is built from the element itself.
bool IsXmlListKind(AttributeValue::AttributeValueEnum kind)
{
    return kind == AttributeValue::AVTE_LISTOFVALUES || kind == AttributeValue::AVTE_LISTOFATTRIBUTES;
}

// Settings of these types hold the names of features instead of values of one feature. Export
// therefore writes their options as keywords, and import looks the text up among the features and
// not among a feature's values.
bool IsListOfFeaturesCapabilityType(CapabilityTypeEnum type)
{
    return type == CAPTYPE_SUPPORTED_FEATURES || type == CAPTYPE_REQUIRED_FEATURES || type == CAPTYPE_USER_DEFINABLE;
}

// The capability type of a setting that is a capability, else 0.
CapabilityTypeEnum XmlCapabilityTypeOf(const SettingId& setting)
{
    // The type check has to come before the cast, since a SettingId may also be a feature. The 0
    // stands for "no capability" and is meant to match none of the types that callers compare
    // with.
    return setting.GetAttributeIdType() == AttributeId::ATTRID_CAPABILITY
               ? static_cast<const CapabilityId&>(setting).GetCapabilityTypeEnum()
               : static_cast<CapabilityTypeEnum>(0);
}

// An entry of the media database that is wrapped already: its one child is
// the media collection (whose members are never a media collection).
bool HoldsOnlyMediaCol(const XmlDomNode& entry)
{
    // The node is asked whether it is an element only after the count has shown that there is
    // exactly one child, so an empty entry answers false and gets wrapped.
    const XmlDomNode only = entry.GetFirstChild();
    return entry.GetChildCount() == 1 && only.IsElement() &&
           only.GetNodeName() == FeatureId::GetFeatureIdRef(FEATURE_ENUM_MEDIA_COL).GetUniqueName();
}

// The trimmed name and first-child text of each element child.
template <class Visit>
void ForEachIntegerNameValuePair(const XmlDomNode& element, const Visit& visit)
{
    for (XmlDomNode child = element.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        if (!child.IsElement()) {
            continue;
        }
        // An element without content is passed over, so the caller's string for that name keeps
        // the value it had. The callers start with empty strings, which XmlWtoi turns into 0: a
        // range that has only an upper bound of 5 is read as 0 to 5.
        const XmlDomNode first = child.GetFirstChild();
        if (!first.IsValid()) {
            continue;
        }
        visit(Trimmed(child.GetNodeName()), Trimmed(first.GetNodeText()));
    }
}

}  // namespace

// ---- Construction and names ----

AttributeTranslatorForXml::AttributeTranslatorForXml(std::unique_ptr<AttributeFilter> filter,
                                                     IAttributeFilterCreator& filterCreator,
                                                     const FeaturePolicies& policies,
                                                     TranslatorUpgradeServices& upgradeServices,
                                                     SpecialPagesServices* specialPages, bool featuresFirst)
    : AttributeTranslator(std::move(filter)),
      m_filterCreator(filterCreator),
      m_policies(policies),
      m_upgradeServices(upgradeServices),
      m_pSpecialPages(specialPages),
      m_bFeaturesFirst(featuresFirst)
{
}

AttributeTranslatorForXml::~AttributeTranslatorForXml() = default;

// The element name of a list item in both directions: ConvertToElementNode writes it for item ids,
// and ConvertToAttributeId answers it with the next free item id. With another word here,
// documents written earlier would lose their list items on import.
const CXString& AttributeTranslatorForXml::GetValueKeyword()
{
    static const CXString keyword("value");
    return keyword;
}

// ImportDomTree skips an element that lacks this attribute, together with everything below it, so
// whatever builds an element for import has to set it. The elements that import itself inserts
// into the tree carry it for the same reason.
const CXString& AttributeTranslatorForXml::GetSyntaxKeyword()
{
    static const CXString keyword("syntax");
    return keyword;
}

CXString AttributeTranslatorForXml::GetDebugDisplayString(XmlEncodingEnum encoding)
{
    // The switch has no default, so a compiler can warn when an enumerator is added without a
    // name. A number that is no enumerator passes the switch and reaches the last return.
    switch (encoding) {
    case E_RAW_XML_OUTPUT:
        return "E_RAW_XML_OUTPUT";
    case E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT:
        return "E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT";
    }
    return "UNKNOWN!";
}

CXString AttributeTranslatorForXml::GetDebugDisplayStringForCpssContextConversionBehavior(
    CpssContextConversionBehaviorEnum behaviour)
{
    switch (behaviour) {
    case E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS:
        return "E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS";
    case E_CONVERT_XXX_TO_XXX_CONTEXT_ON_EXPORT:
        return "E_CONVERT_XXX_TO_XXX_CONTEXT_ON_EXPORT";
    case E_CONVERT_XXX_CONTEXT_ON_IMPORT:
        return "E_CONVERT_XXX_CONTEXT_ON_IMPORT";
    case E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT:
        return "E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT";
    }
    return "UNKNOWN!";
}

CXString AttributeTranslatorForXml::GetDebugDisplayString(ExpandInsertsAndExceptionsEnum expansion)
{
    switch (expansion) {
    case E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION:
        return "E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION";
    case E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS:
        return "E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS";
    }
    return "UNKNOWN!";
}

// ---- Base behaviour of the virtual operations ----

XmlDomElement AttributeTranslatorForXml::GetParentNode(TavikDomDocument& /*wrapper*/, XmlDomElement& parent,
                                                       bool /*topLevel*/, const AttributeId& /*id*/) const
{
    // Here attributes go straight into the element they were met in. An override that places them
    // in group elements needs IsDocumentCategory to recognise those groups, so that import reads
    // through them.
    return parent;
}

// Does nothing here. It is called when the version is known and before the destination is
// prepared, so an override can still adjust the tree or the import state for the preparation that
// follows.
void AttributeTranslatorForXml::PrescanDomTreeToTailorImport(XmlDomDocument& /*document*/, XmlDomNode& /*root*/,
                                                             const DriverVersionAttributes& /*version*/,
                                                             ImportState& /*state*/)
{
}

void AttributeTranslatorForXml::ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomNode& root,
                                                              const DriverVersionAttributes& version,
                                                              SourceOfTranslatorDataEnum source,
                                                              ImportListOfValuesActionEnum action, ImportState& state)
{
    // Only a state with one destination is handled here. For another kind of state the method
    // returns without reading anything, so a translator that creates such states has to override
    // it.
    auto* single = dynamic_cast<SingleSettingsImportState*>(&state);
    if (single == nullptr) {
        return;
    }
    // The version goes to the destination's upgrade services before the tree is read, filed under
    // this translator's kind of driver data. Settings without upgrade services are imported
    // without this step.
    if (TranslatorUpgradeServices* upgrades = single->GetSettings().GetUpgradeServices()) {
        upgrades->GetImportedDriverVersionAttributes(GetKindOfDriverData()) = version;
    }
    ImportDomTree(single->GetFilter(), source, action, E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS, *single,
                  single->GetStartIdentifier(), document, root, single->IsStartParentUnspecified(),
                  single->IsStartParentUnspecified(), false, single->GetStartList());
    // This has to follow the walk: ImportDomTree takes each parent it meets out of the state's
    // set, and what is left there was not in the data. The changes of the preparation are
    // collected after that, when the final state of the leaves is known.
    UnspecifyTheseParents(source, action, *single);
    CollectPreparationChanges(*single);
}

// ---- Export ----

std::unique_ptr<MicrosoftXmlParser> AttributeTranslatorForXml::CreateParser(ValidationEnum validation) const
{
    // Validation stays off unless the caller asks for what the translator requires. Export asks
    // for none, import for the translator's own choice of validation and DTD.
    bool validate = false;
    CXString dtdPath;
    if (validation == E_XML_VALIDATION_AS_TRANSLATOR_REQUIRES) {
        GetXmlValidationDetails(validate, dtdPath);
    }
    // Callers see one exception type for a parser that cannot be made. A TkifParseException passes
    // unchanged with its own details, and for that its handler has to stand before the general
    // one; anything else is replaced by a new TkifParseException.
    try {
        return std::make_unique<MicrosoftXmlParser>(dtdPath, validate);
    } catch (const TkifParseException&) {
        throw;
    } catch (...) {
        ThrowTavikException<TkifParseException>(kAttributeTranslatorForXmlSource, __LINE__,
                                                "AttributeTranslatorForXml::CreateParser");
    }
}

XmlDomDocument AttributeTranslatorForXml::CreateInitialDomDocument(MicrosoftXmlParser& parser) const
{
    // Export does not begin with an empty document: the translator's template is parsed to get the
    // root element and whatever stands around it. The parser is also the object that later writes
    // the document, so it has to live until the stream is written.
    ByteBuffer text;
    GetXmlTemplate(text);
    parser.parse(text.GetData(), text.GetSize());
    return parser.getDocument();
}

void AttributeTranslatorForXml::ExportToBuffer(ByteBuffer& buffer, XmlEncodingEnum encoding, bool layout) const
{
    const ScopedExecutionContext context(kXmlPublicContext, kAttributeTranslatorForXmlSource,
                                         "AttributeTranslatorForXml::ExportToBuffer", __LINE__);
    std::unique_ptr<MicrosoftXmlParser> parser = CreateParser(E_NO_XML_VALIDATION);
    XmlDomDocument document = CreateInitialDomDocument(*parser);
    XmlDomElement root = document.GetDocumentElement();
    {
        // The inner scope ends the wrapper before the document is written, so whatever its
        // destruction still does to the tree comes ahead of the output.
        std::unique_ptr<TavikDomDocument> wrapper = CreateTavikDomDocument(document, layout);
        ExportToDomDocument(*wrapper, root);
    }
    // The document is complete: only now does the buffer grow.
    if (encoding == E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT) {
        XmlOutputEscapedTkptBufferCallback callback(buffer);
        parser->convertToXmlStream(callback);
    } else {
        XmlOutputBufferCallback callback(buffer);
        parser->convertToXmlStream(callback);
    }
}

void AttributeTranslatorForXml::ExportFile(const CXString& path, XmlEncodingEnum encoding, bool layout) const
{
    const ScopedExecutionContext context(kXmlPublicContext, kAttributeTranslatorForXmlSource,
                                         "AttributeTranslatorForXml::ExportFile", __LINE__);
    // The complete document is built in memory before the file is touched. If the export throws,
    // an existing file at the path keeps its content.
    ByteBuffer document;
    ExportToBuffer(document, encoding, layout);
    SimpleFile(path, 0).WriteTheFile(document, 1);
}

void AttributeTranslatorForXml::ExportAttributeList(const Settings& settings, const ListValue& list,
                                                    const AttributeFilter& filter, const SettingIdentifier& parent,
                                                    TavikDomDocument& wrapper, XmlDomElement& element,
                                                    CpssContextConversionBehaviorEnum behaviour,
                                                    ExpandInsertsAndExceptionsEnum expansion, bool topLevel,
                                                    bool closeGroups) const
{
    const tagFeatureEnum feature = parent.GetLeafFeatureEnum();
    // The expansion is tried only when it was asked for, special pages services were given, and
    // the list is the non-empty list of page overrides or insert sheets itself. Its entries do not
    // come here as feature identifiers, so they are written in the ordinary way.
    if (expansion == E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS && m_pSpecialPages != nullptr &&
        parent.IsFeatureIdentifier() && (feature == kXmlPageOverrides || feature == FEATURE_ENUM_INSERT_SHEET) &&
        !list.IsEmpty()) {
        ExportExceptionsOrInserts(settings, list, filter, parent, wrapper, element, behaviour,
                                  feature == kXmlPageOverrides ? SpecialPageSummaryItem::ORDER_EXCEPTION
                                                               : SpecialPageSummaryItem::ORDER_INSERT,
                                  topLevel, closeGroups);
        return;
    }
    // Each entry of the media database holds the media members directly.
    const bool flattenMediaCol = feature == kXmlMediaColDatabase && parent.IsLeafAListOfValuesItemId();
    // The comparator, not the position in the list, sets the order of the output. The set holds
    // pointers into the list, which must therefore stay unchanged until the loop below ends, and
    // two members the comparator ranks equal would be written once.
    std::set<const Attribute*, SortedXmlOutputAttributeComparator> members;
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        const Attribute* member = list.GetAttribute(*it);
        if (member == nullptr || member->GetAttributeValue() == nullptr) {
            continue;
        }
        const AttributeId& id = member->GetAttributeId();
        // The media collection inside an entry is replaced by its own members, which are sorted
        // together with the other members of the entry. A level of the tree is thus absent from
        // the document; ImportDomNodeInstance puts it back when it reads an entry.
        if (flattenMediaCol && id.GetAttributeIdType() == AttributeId::ATTRID_FEATURE &&
            static_cast<const FeatureId&>(id).GetFeatureEnum() == FEATURE_ENUM_MEDIA_COL &&
            member->GetAttributeValue()->IsList()) {
            const ListValue& media = member->GetAttributeValue()->GetListValue();
            for (auto inner = media.GetIterator(); media.IsValid(*inner); media.Increment(*inner)) {
                const Attribute* mediaMember = media.GetAttribute(*inner);
                if (mediaMember != nullptr && mediaMember->GetAttributeValue() != nullptr) {
                    members.insert(mediaMember);
                }
            }
            continue;
        }
        members.insert(member);
    }
    // Must be matched by the CloseIndentLevel at the end of the method, because nested lists open
    // and close their own levels in between. An early return between the two would leave the later
    // lines at the wrong depth.
    wrapper.OpenIndentLevel();
    const bool toContext =
        behaviour == E_CONVERT_XXX_TO_XXX_CONTEXT_ON_EXPORT || behaviour == E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT;
    for (const Attribute* member : members) {
        const AttributeId& id = member->GetAttributeId();
        if (toContext && id.GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
            const auto& memberFeature = static_cast<const FeatureId&>(id);
            // A feature that has a corresponding context feature is written under that feature's
            // name. The context feature takes a single value, so a list can be converted only if
            // it has exactly one item: a list holding 3 is written as 3, while a list holding 3
            // and 5, or an empty one, keeps its own name and is written further down.
            if (std::unique_ptr<FeatureId> contextFeature = memberFeature.TryToGetCorrespondingContextFeature()) {
                const AttributeValue& value = *member->GetAttributeValue();
                std::unique_ptr<AttributeValue> written;
                if (memberFeature.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES) {
                    if (value.IsList() && value.GetListValue().GetSize() == 1) {
                        const Attribute* only = value.GetListValue().TryGetAttributeByIndex(0);
                        if (only != nullptr && only->GetAttributeValue() != nullptr) {
                            written = only->GetAttributeValue()->Clone();
                        }
                    }
                } else {
                    written = value.Clone();
                }
                if (written) {
                    // The temporary attribute owns both the context id and the cloned value, so
                    // the settings are not changed. It lives until ExportAttributeInstance has
                    // built the element from it, and that call filters it under the context id
                    // instead of the original one.
                    const Attribute replacement(std::unique_ptr<AttributeId>(std::move(contextFeature)),
                                                std::move(written));
                    ExportAttributeInstance(settings, replacement, filter, parent, wrapper, element, behaviour,
                                            expansion, topLevel);
                    continue;
                }
            }
        }
        ExportAttributeInstance(settings, *member, filter, parent, wrapper, element, behaviour, expansion, topLevel);
    }
    wrapper.CloseIndentLevel(element, closeGroups);
}

void AttributeTranslatorForXml::ExportAttributeInstance(const Settings& settings, const Attribute& attribute,
                                                        const AttributeFilter& filter, const SettingIdentifier& parent,
                                                        TavikDomDocument& wrapper, XmlDomElement& element,
                                                        CpssContextConversionBehaviorEnum behaviour,
                                                        ExpandInsertsAndExceptionsEnum expansion,
                                                        bool topLevel) const
{
    const AttributeValue* value = attribute.GetAttributeValue();
    if (value == nullptr) {
        return;
    }
    // An unspecified value is left out unless the filter takes all features or asks for this one.
    // The test comes first because it needs neither the identifier nor an element.
    if (!value->IsSpecified() && !filter.m_allFeatures && !filter.ExportsUnspecifiedAttribute(settings, attribute)) {
        return;
    }
    const AttributeId& id = attribute.GetAttributeId();
    // This test does not look at m_allFeatures, so a secret feature is held back even when the
    // filter lets everything else through.
    if (m_bLeaveOutSecretFeatures && id.GetAttributeIdType() == AttributeId::ATTRID_FEATURE &&
        SecretFeatures::IsSecretFeature(static_cast<const FeatureId&>(id).GetFeatureEnum())) {
        return;
    }
    const SettingIdentifier setting = GetUpdatedContextForAttribute(parent, id, false);
    if (!filter.m_allFeatures && !filter.IsIncludedForExport(setting, value->IsList())) {
        return;
    }
    XmlDomElement parentElement = GetParentNode(wrapper, element, topLevel, id);
    const XmlDomDocument& document = wrapper.GetXmlDomDocument();
    CpssSyntax syntax(CpssSyntax::ECPSS_NO_SYNTAX);
    // The call also fills syntax, which decides below how a leaf is written. A value type that has
    // no CPSS syntax throws here, before the switch is reached.
    XmlDomElement created = CreateElementNodeForAttribute(document, id, setting.GetSetting(), *value, syntax);

    // The element exists already but is not part of the tree until the end of the method. Leaving
    // this false drops it without anything to undo.
    bool kept = false;
    switch (value->GetAttributeValueType()) {
    case AttributeValue::AVTE_LISTOFVALUES:
    case AttributeValue::AVTE_LISTOFATTRIBUTES:
        ExportAttributeList(settings, value->GetListValue(), filter, setting, wrapper, created, behaviour, expansion,
                            false, false);
        // A list can lose all its members to the filter while it is walked. Whether the empty
        // element that results is written is for the translator to decide.
        kept = created.GetChildCount() != 0 || AllowEmptyListsToBeExported();
        break;
    case AttributeValue::AVTE_OPTION:
    case AttributeValue::AVTE_INTEGER:
    case AttributeValue::AVTE_DIMENSION:
    case AttributeValue::AVTE_STRING:
    case AttributeValue::AVTE_BOOLEAN:
    case AttributeValue::AVTE_BYTES:
    case AttributeValue::AVTE_DATETIME: {
        const CXString text = value->GetAsCpssString();
        // A single value whose setting is written as a range becomes a range with equal bounds:
        // the option 7 gives a lower and an upper bound of 7. Import takes the lower bound back
        // for options. If no number text comes out, the element is dropped.
        if (syntax.GetLeafSyntax() == CpssSyntax::ECPSS_RANGE) {
            const CXString whole = WholeNumberText(XmlNumberOf(text));
            if (!whole.IsEmpty()) {
                CreateAndAddRangeElements(wrapper, created, whole, whole);
                kept = true;
            }
            break;
        }
        kept = true;
        // An item that names a feature is checked as a value too, because the filter may take the
        // list as a whole but not some of the features named in it. Parent and item identifiers
        // are both passed, so the filter can tell which list is meant.
        if (value->GetAttributeValueType() == AttributeValue::AVTE_OPTION &&
            id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID && filter.FiltersFeatureValues()) {
            const AttributeId& option = static_cast<const OptionValue*>(value)->GetValue();
            if (option.GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
                kept = filter.IsFeatureValueIncludedForExport(parent, setting, static_cast<const FeatureId&>(option));
            }
        }
        // An element without text cannot be told from one whose value was lost, so the translator
        // chooses whether empty strings are written at all.
        if (value->GetAttributeValueType() == AttributeValue::AVTE_STRING && text.IsEmpty()) {
            kept = AllowEmptyStringValuesToBeExported();
        }
        if (kept) {
            created.AppendChild(document.CreateTextNode(text));
        }
        break;
    }
    case AttributeValue::AVTE_RANGEOFINTEGER: {
        const auto* range = static_cast<const RangeOfIntegerValue*>(value);
        CreateAndAddRangeElements(wrapper, created, WholeNumberText(range->GetLowerBound()),
                                  WholeNumberText(range->GetUpperBound()));
        kept = true;
        break;
    }
    case AttributeValue::AVTE_RANGEOFDIMENSION: {
        const auto* range = static_cast<const RangeOfDimensionValue*>(value);
        CreateAndAddRangeElements(
            wrapper, created, range->GetLowerBound().GetStringValue(DU_CPSS_LENGTH_UNIT, 0, kXmlRounding, false, true),
            range->GetUpperBound().GetStringValue(DU_CPSS_LENGTH_UNIT, 0, kXmlRounding, false, true));
        kept = true;
        break;
    }
    case AttributeValue::AVTE_RESOLUTION: {
        const auto* resolution = static_cast<const ResolutionValue*>(value);
        CreateAndAddResolutionElements(wrapper, created, resolution->GetCrossFeedValue(), resolution->GetFeedValue(),
                                       resolution->GetUnits());
        kept = true;
        break;
    }
    default:
        break;
    }
    // The element is attached through the wrapper, which keeps the indentation, and under
    // parentElement, which GetParentNode may have chosen to be a group instead of the list's own
    // element.
    if (kept) {
        wrapper.AppendChildElement(parentElement, created);
    }
}

void AttributeTranslatorForXml::ExportExceptionsOrInserts(const Settings& settings, const ListValue& list,
                                                          const AttributeFilter& filter,
                                                          const SettingIdentifier& parent, TavikDomDocument& wrapper,
                                                          XmlDomElement& element,
                                                          CpssContextConversionBehaviorEnum behaviour,
                                                          std::int32_t kind, bool topLevel, bool closeGroups) const
{
    // The summary yields one row for each element to be written, and a row points to its entry in
    // the settings by index. When two rows carry the same index, that entry is written twice, with
    // the pages or counts of the respective row.
    SpecialPagesSummaryItemList rows;
    const std::unique_ptr<const SpecialPagesServices> services = SpecialPagesServices::PopulateSummaryList(
        *m_pSpecialPages, settings, static_cast<SpecialPageSummaryItem::OrderEnum>(kind), rows);
    // The rows change a copy; the settings stay as they are.
    const std::unique_ptr<AttributeValue> copy = list.Clone();
    ListValue& entries = copy->GetListValue();
    const std::uint64_t count = entries.GetSize();
    wrapper.OpenIndentLevel();
    for (const auto& row : rows.GetItemList()) {
        const std::uint32_t index = row->GetSpecialPageItem().GetIndexInSettings();
        // A row whose index lies outside the list has no entry to be written from and is skipped.
        // The copy has as many entries as the settings, so the index is valid for both.
        if (index >= count) {
            continue;
        }
        Attribute* entry = entries.TryGetAttributeByIndex(index);
        AttributeValue* entryValue = entry != nullptr ? entry->GetAttributeValue() : nullptr;
        // The cast to ListOfAttributes below holds only after this test; an entry of another kind
        // is passed over.
        if (entryValue == nullptr || entryValue->GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
            continue;
        }
        auto& members = static_cast<ListOfAttributes&>(entryValue->GetListValue());
        if (InsertSummaryItem::IsAnInstanceOf(*row)) {
            const auto& insert = static_cast<const InsertSummaryItem&>(*row);
            // Both members are set for every insert row, replacing what the entry held. A value
            // left by an earlier row with the same index can therefore not show up in this one.
            members.SetAttributeValue(FeatureId(kXmlInsertAfterPageNumber),
                                      std::make_unique<IntegerValue>(static_cast<std::int32_t>(insert.GetAfterPage())));
            members.SetAttributeValue(FeatureId(kXmlInsertCount),
                                      std::make_unique<IntegerValue>(static_cast<std::int32_t>(insert.GetQuantity())));
        } else if (ExceptionSummaryItem::IsAnInstanceOf(*row)) {
            const PageRange& range = static_cast<const ExceptionSummaryItem&>(*row).GetPageRange();
            const auto from = static_cast<std::int32_t>(range.GetFrom());
            const auto to = static_cast<std::int32_t>(range.GetTo());
            auto pages = std::make_unique<ListOfValues>();
            // The range is written in ascending order whatever the direction of the row: from 9 to
            // 4 becomes 4 to 9. The pages member is replaced by a new list with this one range, so
            // other ranges of the entry are left to their own rows.
            pages->AppendItem(RangeOfIntegerValue(std::min(from, to), std::max(from, to)));
            members.SetAttributeValue(FeatureId(kXmlPages), std::move(pages));
        }
        // Expansion is switched off for the entry because the rows have already been spread out.
        // The filter still applies, so pages and counts set above appear only if it includes them.
        ExportAttributeInstance(settings, *entry, filter, parent, wrapper, element, behaviour,
                                E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION, topLevel);
    }
    wrapper.CloseIndentLevel(element, closeGroups);
}

XmlDomElement AttributeTranslatorForXml::CreateElementNodeForAttribute(const XmlDomDocument& document,
                                                                       const AttributeId& id, const SettingId& setting,
                                                                       const AttributeValue& value,
                                                                       CpssSyntax& syntax) const
{
    XmlDomElement element = ConvertToElementNode(document, id);
    // The syntax is worked out from the setting and the value together and also handed back to the
    // caller. If it requires preserved space the element is marked so, since import trims the text
    // of an element without that mark.
    syntax = ConvertToCpssSyntax(setting, value);
    element.SetAttribute(GetSyntaxKeyword(), syntax.GetSyntaxString());
    if (syntax.RequiresCpssSpacePreserve()) {
        element.SetAttribute(XmlSpaceKeyword(), XmlPreserveKeyword());
    }
    return element;
}

XmlDomElement AttributeTranslatorForXml::ConvertToElementNode(const XmlDomDocument& document, const AttributeId& id)
{
    switch (id.GetAttributeIdType()) {
    case AttributeId::ATTRID_FEATURE: {
        CXString name = static_cast<const FeatureId&>(id).GetUniqueName();
        // These two allowable features are written under their "-supported" names.
        // ImportDomNodeInstance turns the names back below the input trays collection, so a pair
        // added here needs its counterpart there.
        if (name == CXString("tray-feed-allowable")) {
            name = "tray-feed-supported";
        } else if (name == CXString("input-tray-allowable")) {
            name = "input-tray-supported";
        }
        return document.CreateElement(name);
    }
    case AttributeId::ATTRID_CAPABILITY:
        return document.CreateElement(static_cast<const CapabilityId&>(id).GetUniqueName());
    case AttributeId::ATTRID_ITEMID:
        return document.CreateElement(GetValueKeyword());
    default:
        // Ids other than features, capabilities and list items have no element name. The export
        // stops with an exception instead of writing an element that import could not place.
        ThrowTavikException<ExceptionInappropriateAttributeId>(kAttributeTranslatorForXmlSource, __LINE__,
                                                               "AttributeTranslatorForXml::ConvertToElementNode");
    }
}

CpssSyntax AttributeTranslatorForXml::ConvertToCpssSyntax(const SettingId& setting, const AttributeValue& value)
{
    switch (value.GetAttributeValueType()) {
    case AttributeValue::AVTE_OPTION: {
        if (IsListOfFeaturesCapabilityType(XmlCapabilityTypeOf(setting))) {
            return CpssSyntax::ECPSS_KEYWORD;
        }
        const CpssSyntax::CpssSyntaxEnum leaf = setting.GetCpssSyntax().GetLeafSyntax();
        // The setting allows two syntaxes and the value decides: an option generated at run time
        // is written as a name, one from the dictionary as a keyword. Lists of features do not get
        // this far, since their options are feature names and thus keywords.
        if (leaf == CpssSyntax::ECPSS_KEYWORD_OR_NAME) {
            return static_cast<const OptionValue&>(value).GetValue().IsDynamicallyGeneratedAttributeId()
                       ? CpssSyntax::ECPSS_NAME
                       : CpssSyntax::ECPSS_KEYWORD;
        }
        return leaf;
    }
    case AttributeValue::AVTE_INTEGER:
        return CpssSyntax::ECPSS_INTEGER;
    case AttributeValue::AVTE_DIMENSION:
        return CpssSyntax::ECPSS_DIMENSION;
    case AttributeValue::AVTE_STRING: {
        const CpssSyntax::CpssSyntaxEnum leaf = setting.GetCpssSyntax().GetLeafSyntax();
        // A plain string is not a dictionary entry, so where the setting allows a keyword or a
        // name it is written as a name. Any other string keeps the syntax of its setting.
        return leaf == CpssSyntax::ECPSS_KEYWORD_OR_NAME ? CpssSyntax::ECPSS_NAME : leaf;
    }
    case AttributeValue::AVTE_BOOLEAN:
        return CpssSyntax::ECPSS_BOOLEAN;
    case AttributeValue::AVTE_RANGEOFINTEGER:
        return CpssSyntax::ECPSS_RANGE;
    case AttributeValue::AVTE_RANGEOFDIMENSION:
        return CpssSyntax::ECPSS_RANGEOFDIMENSION;
    case AttributeValue::AVTE_RESOLUTION:
        return CpssSyntax::ECPSS_RESOLUTION;
    case AttributeValue::AVTE_LISTOFVALUES:
        return CpssSyntax::ECPSS_1SETOF;
    case AttributeValue::AVTE_LISTOFATTRIBUTES:
        return CpssSyntax::ECPSS_COLLECTION;
    case AttributeValue::AVTE_BYTES:
        return CpssSyntax::ECPSS_OCTETSTRING;
    case AttributeValue::AVTE_DATETIME:
        return CpssSyntax::ECPSS_DATETIME;
    default:
        ThrowTavikException<ExceptionUnhandledSyntax>(kAttributeTranslatorForXmlSource, __LINE__,
                                                      "AttributeTranslatorForXml::ConvertToCpssSyntax");
    }
}

void AttributeTranslatorForXml::CreateAndAddRangeElements(TavikDomDocument& wrapper, XmlDomElement& element,
                                                          const CXString& lower, const CXString& upper)
{
    wrapper.OpenIndentLevel();
    // The bounds arrive as finished text and are marked as integers, for ranges of dimensions as
    // well; their unit is already applied by the caller. The table points to the caller's strings,
    // and its two names are the ones GetCpssRangeOfIntegerValues looks for.
    const std::pair<const char*, const CXString*> bounds[] = {{"lower-bound", &lower}, {"upper-bound", &upper}};
    for (const auto& [name, text] : bounds) {
        // The simple elements are appended directly and not through the wrapper's
        // AppendChildElement, so the level has to be marked and the line break added by hand
        // before each of them.
        wrapper.MarkLevelHasChildren();
        wrapper.AppendLineBreakText(element, wrapper.GetCurrentIndent());
        CreateAndAddSimpleElement(wrapper, element, name, CpssSyntax::ECPSS_INTEGER, *text);
    }
    wrapper.CloseIndentLevel(element, false);
}

void AttributeTranslatorForXml::CreateAndAddResolutionElements(TavikDomDocument& wrapper, XmlDomElement& element,
                                                               std::int32_t crossFeed, std::int32_t feed,
                                                               std::int32_t units)
{
    wrapper.OpenIndentLevel();
    // The three names are those GetCpssResolutionValues reads back; a changed name would leave
    // that part of the resolution empty on import.
    const std::pair<const char*, std::int32_t> members[] = {
        {"cross-feed", crossFeed}, {"feed-direction", feed}, {"units", units}};
    for (const auto& [name, number] : members) {
        wrapper.MarkLevelHasChildren();
        wrapper.AppendLineBreakText(element, wrapper.GetCurrentIndent());
        CreateAndAddSimpleElement(wrapper, element, name, CpssSyntax::ECPSS_INTEGER, WholeNumberText(number));
    }
    wrapper.CloseIndentLevel(element, false);
}

void AttributeTranslatorForXml::CreateAndAddSimpleElement(TavikDomDocument& wrapper, XmlDomElement& parent,
                                                          const CXString& name, const CpssSyntax& syntax,
                                                          const CXString& text)
{
    const XmlDomDocument& document = wrapper.GetXmlDomDocument();
    XmlDomElement element = document.CreateElement(name);
    element.SetAttribute(GetSyntaxKeyword(), syntax.GetSyntaxString());
    if (syntax.RequiresCpssSpacePreserve()) {
        element.SetAttribute(XmlSpaceKeyword(), XmlPreserveKeyword());
    }
    element.AppendChild(document.CreateTextNode(text));
    // Adds no indentation of its own: the caller has to put the line break in front.
    parent.AppendChild(element);
}

// ---- Import ----

void AttributeTranslatorForXml::ImportFile(const CXString& path, SourceOfTranslatorDataEnum source,
                                           ImportListOfValuesActionEnum action)
{
    const ScopedExecutionContext context(kXmlPublicContext, kAttributeTranslatorForXmlSource,
                                         "AttributeTranslatorForXml::ImportFile", __LINE__);
    ByteBuffer document;
    // The file is read completely before any import state exists, so an unreadable file leaves the
    // settings untouched.
    SimpleFile(path, 0).ReadTheFile(document, 0);
    ImportFromBuffer(document, source, action);
}

void AttributeTranslatorForXml::ImportFromBuffer(const ByteBuffer& document, SourceOfTranslatorDataEnum source,
                                                 ImportListOfValuesActionEnum action)
{
    const char* const method = "AttributeTranslatorForXml::ImportFromBuffer";
    const ScopedExecutionContext context(kXmlPublicContext, kAttributeTranslatorForXmlSource, method, __LINE__);
    // The state gets a copy of the filter, so what an import changes in it does not carry over to
    // the next import or to an export.
    const std::unique_ptr<ImportState> state = CreateImportState(GetAttributeFilter().Clone());
    std::unique_ptr<MicrosoftXmlParser> parser = CreateParser(E_XML_VALIDATION_AS_TRANSLATOR_REQUIRES);
    try {
        // Parsing comes before the transaction and before the destination is prepared. A malformed
        // document therefore ends here, with the settings as they were.
        parser->parse(document.GetData(), document.GetSize());
    } catch (const ExceptionXmlParseFailure& failure) {
        // The parser's message goes in as an argument of "%s" and not as the format itself,
        // because it may quote document text that contains percent signs.
        ThrowTavikException<TkifParseException>(kAttributeTranslatorForXmlSource, __LINE__, method, "%s",
                                                failure.GetMessage());
    }
    XmlDomDocument parsed = parser->getDocument();
    if (!parsed.GetDocumentElement().IsValid()) {
        ThrowTavikException<TkifParseException>(kAttributeTranslatorForXmlSource, __LINE__, method);
    }
    // A single destination under transaction control takes the import as a
    // whole or not at all.
    auto* single = dynamic_cast<SingleSettingsImportState*>(state.get());
    std::unique_ptr<TransactionRef> transaction;
    if (single != nullptr) {
        // The check comes before the transaction is opened, so settings that cannot be written are
        // refused before any work on them begins. Without a transaction manager the import runs
        // without a transaction.
        single->GetSettings().CheckWritable(method);
        if (TransactionManager* transactions = single->GetSettings().GetRootAttribute().GetTransactionManagerPtr()) {
            transaction = std::make_unique<TransactionRef>(*transactions, false);
        }
    }
    ImportParsedDocument(parsed, source, action, *state);
    if (transaction) {
        // Reached only when the import returned normally. An exception leaves the scope first and
        // destroys the reference without this closing call.
        transaction->Close(true);
    }
}

void AttributeTranslatorForXml::ImportParsedDocument(XmlDomDocument& document, SourceOfTranslatorDataEnum source,
                                                     ImportListOfValuesActionEnum action, ImportState& state)
{
    XmlDomNode root = document.GetDocumentElement();
    // The order of the steps matters. The version is needed by the prescan, the prescan may still
    // change what the preparation works with, and the preparation must unspecify the destination
    // before the data specifies it again. The report comes last, so that a setting that was
    // unspecified and then imported is seen in its final state.
    const DriverVersionAttributes version = CollectVersionInformationFromDomTree(source, document, root);
    const ScopedExecutionContext context(kXmlImportStageContext, kAttributeTranslatorForXmlSource,
                                         "AttributeTranslatorForXml::ImportFromBuffer", __LINE__);
    PrescanDomTreeToTailorImport(document, root, version, state);
    PrepareDestinationForImport(source, action, state);
    ImportDomTreeIntoDestinations(document, root, version, source, action, state);
    ReportImportChanges(state);
}

DriverVersionAttributes AttributeTranslatorForXml::CollectVersionInformationFromDomTree(
    SourceOfTranslatorDataEnum source, XmlDomDocument& document, XmlDomNode& root)
{
    const ScopedExecutionContext context(kXmlVersionBlockContext, kAttributeTranslatorForXmlSource,
                                         "AttributeTranslatorForXml::CollectVersionInformationFromDomTree", __LINE__);
    std::unique_ptr<AttributeFilter> filter =
        m_filterCreator.CreateAttributeFilter(FPE_DRIVER_VERSION_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // The kind of driver data can be set only on a version filter. If the creator returns another
    // filter, it is used as it is.
    if (auto* versionFilter = dynamic_cast<DriverVersionAttributeFilter*>(filter.get())) {
        versionFilter->m_kindOfDriverData = GetKindOfDriverData();
    }
    // The temporary settings have observer managers of their own, so reading the version notifies
    // nobody who observes the destination. The managers are declared before the settings and are
    // thus destroyed after them, which the settings need because they hold on to both.
    FeatureChangeObserverManager featureManager("AttributeTranslatorForXml FCOM for Version Info");
    EventObserverManager eventManager("AttributeTranslatorForXml EventOM for Version Info", true);
    Settings version(SettingsContext(SETTINGS_TEMP, featureManager, eventManager, true, nullptr, &m_filterCreator,
                                     nullptr, nullptr, const_cast<FeaturePolicies*>(&m_policies), 0,
                                     IOECONTEXT_INCLUSIVE, nullptr));
    ListValue& versionRoot = version.GetRootList();
    // The filter moves into the state here, so from this point on it has to be reached through the
    // state.
    SingleSettingsImportState state(nullptr, std::move(filter), version, versionRoot, versionRoot);

    // Older answers list the requested attributes they do not support
    // inside "unsupported-attributes"; they are read as the feature that
    // holds them now.
    const XmlDomNode unsupported = root.FindNamedChildElementNodeRecursive("unsupported-attributes");
    if (unsupported.IsValid()) {
        const XmlDomNode requested = unsupported.FindNamedChildElementNodeRecursive(
            FeatureId::GetFeatureIdRef(kXmlRequestedAttributes).GetUniqueName());
        if (requested.IsValid() && requested.GetChildCount() != 0) {
            // The new element stands directly below the root, where the walk expects the feature,
            // and has the syntax of a list so that the copied items can be read. Deep copies are
            // appended because the originals have to stay in place while the loop steps through
            // their siblings.
            XmlDomElement holder =
                document.CreateElement(FeatureId::GetFeatureIdRef(kXmlUnsupportedRequestedAttributes).GetUniqueName());
            holder.SetAttribute(GetSyntaxKeyword(), CpssSyntax::GetSyntaxString(CpssSyntax::ECPSS_1SETOF));
            for (XmlDomNode child = requested.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
                if (child.IsElement()) {
                    holder.AppendChild(child.CloneNode(true));
                }
            }
            // The tree belongs to the whole import, so the main pass meets this element as well.
            root.AppendChild(holder);
        }
    }
    // The settings are new and empty, so nothing has to be prepared, and the action is replace
    // whatever the caller's import does. The filter in the state limits the walk to the version
    // features.
    ImportDomTree(state.GetFilter(), source, E_ACTION_REPLACE, E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS, state,
                  SettingIdentifier(), document, root, false, false, false, versionRoot);
    return DriverVersionAttributes(version, GetKindOfDriverData());
}

// Reads the child elements of one element into one list. It settles the state of the list first,
// hands each usable child to ImportDomNodeInstance, and is called again from there for nested
// lists.
void AttributeTranslatorForXml::ImportDomTree(const AttributeFilter& filter, SourceOfTranslatorDataEnum source,
                                              ImportListOfValuesActionEnum action,
                                              CpssContextConversionBehaviorEnum behaviour,
                                              SingleSettingsImportState& state, const SettingIdentifier& parent,
                                              XmlDomDocument& document, const XmlDomNode& element,
                                              bool oldParentUnspecified, bool newParentUnspecified,
                                              bool isListOfFeatures, ListValue& destination)
{
    bool oldUnspecified = oldParentUnspecified;
    bool newUnspecified = newParentUnspecified;
    // The list counts as specified because the data contains it, even if it has no entries. This
    // has to happen before the loop: the two states it returns tell the entries whether their
    // parent was unspecified before the import and whether it is now.
    ProcessListValueSpecifiedState(state, parent, destination, true, oldParentUnspecified, newParentUnspecified,
                                   oldUnspecified, newUnspecified);
    const bool oneImportedItem = element.GetChildCount() == 1;
    // Taken once, before anything is added, so the choice of a child list to merge into does not
    // count items appended by this loop. ConvertToAttributeId by contrast uses the current size to
    // number a new item.
    const std::uint64_t destinationCount = destination.GetSize();
    for (XmlDomNode child = element.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        if (!child.IsElement()) {
            continue;
        }
        // A category element only groups others. The recursion keeps parent and destination, so
        // its children land in the same list as if the group were not there, while the count of
        // imported items is taken again for the group.
        if (IsDocumentCategory(child)) {
            ImportDomTree(filter, source, action, behaviour, state, parent, document, child, oldParentUnspecified,
                          newParentUnspecified, isListOfFeatures, destination);
            continue;
        }
        const XmlDomNode syntax = child.GetAttributes().GetNamedItem(GetSyntaxKeyword());
        if (!syntax.IsValid()) {
            continue;
        }
        ImportDomNodeInstance(filter, source, action, behaviour, state, parent, document, child, syntax.GetNodeText(),
                              oldUnspecified, newUnspecified, isListOfFeatures, oneImportedItem, destinationCount,
                              destination);
    }
    // The data has mentioned this parent, so UnspecifyTheseParents must leave it alone at the end.
    // An empty element is enough for that.
    state.m_parentsToUnspecifyIfNotFound.erase(parent);
}

void AttributeTranslatorForXml::ImportDomNodeInstance(const AttributeFilter& filter, SourceOfTranslatorDataEnum source,
                                                      ImportListOfValuesActionEnum action,
                                                      CpssContextConversionBehaviorEnum behaviour,
                                                      SingleSettingsImportState& state,
                                                      const SettingIdentifier& parent, XmlDomDocument& document,
                                                      XmlDomNode element, const CXString& syntaxAttribute,
                                                      bool oldParentUnspecified, bool newParentUnspecified,
                                                      bool isListOfFeatures, bool oneImportedItem,
                                                      std::uint64_t destinationItemCount, ListValue& destination)
{
    CXString name = Trimmed(element.GetNodeName());
    // Inside the input trays the "-supported" names are read as the
    // "-allowable" features they stand for.
    if (parent.StartsWith(SettingIdentifier(kXmlInputTraysCol))) {
        if (name == CXString("tray-feed-supported")) {
            name = "tray-feed-allowable";
        } else if (name == CXString("input-tray-supported")) {
            name = "input-tray-allowable";
        }
    }
    // A name that neither dictionary knows, or that does not fit the kind of the destination list,
    // ends here. The element is skipped with everything below it, and the rest of the document is
    // still read.
    std::unique_ptr<AttributeId> id = ConvertToAttributeId(destination, name, behaviour);
    if (!id) {
        return;
    }
    CXString syntaxText = Trimmed(syntaxAttribute);
    const SettingIdentifier setting = GetUpdatedContextForAttribute(parent, *id, false);
    const SettingId& settingId = setting.GetSetting();
    // A list feature written as a collection with two members becomes a list with one "value"
    // element, and that element is a collection holding the two members. The local syntax text
    // changes along with the attribute, so the steps below already treat the element as a list.
    if (id->GetAttributeIdType() == AttributeId::ATTRID_FEATURE &&
        settingId.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
        syntaxText == CpssSyntax::GetSyntaxString(CpssSyntax::ECPSS_COLLECTION)) {
        // A collection written for a list feature is the list's one member.
        // The element is rewritten as the list it stands for, so that a
        // second reading of the document (the version block is read first)
        // finds the list.
        syntaxText = CpssSyntax::GetSyntaxString(CpssSyntax::ECPSS_1SETOF);
        XmlDomElement member = document.CreateElement(GetValueKeyword());
        member.SetAttribute(GetSyntaxKeyword(), CpssSyntax::GetSyntaxString(CpssSyntax::ECPSS_COLLECTION));
        element.insertNodeBetweenThisAndItsChildren(member);
        XmlDomElement(element).SetAttribute(GetSyntaxKeyword(), syntaxText);
    }
    // Undoes the flattening in ExportAttributeList: the members of an entry move down one level
    // into a new media collection element, as the tree of settings has it. The rewriting is done
    // before the syntax is examined, because the recursion reads the children of this same
    // element.
    if (id->GetAttributeIdType() == AttributeId::ATTRID_ITEMID && parent.GetLeafFeatureEnum() == kXmlMediaColDatabase &&
        !HoldsOnlyMediaCol(element)) {
        // The entries of the media database hold the media members directly;
        // once wrapped, an entry is not wrapped again.
        XmlDomElement media = document.CreateElement(FeatureId::GetFeatureIdRef(FEATURE_ENUM_MEDIA_COL).GetUniqueName());
        media.SetAttribute(GetSyntaxKeyword(), CpssSyntax::GetSyntaxString(CpssSyntax::ECPSS_COLLECTION));
        element.insertNodeBetweenThisAndItsChildren(media);
    }
    const AttributeValue::AttributeValueEnum kind = ConvertToAttributeValueSyntax(settingId, syntaxText);
    if (kind == AttributeValue::AVTE_UNSPECIFIED) {
        return;
    }
    if (!filter.m_allFeatures && !filter.IsIncludedForImport(setting, IsXmlListKind(kind))) {
        return;
    }
    // A value of another kind than its setting's would put a foreign shape
    // into the tree.
    const AttributeValue::AttributeValueEnum expected = GetExpectedSyntax(setting);
    // Lists are compared before a child list is made or prepared, so a wrong kind leaves no trace
    // in the destination. Leaves are compared after their conversion, since the conversion can
    // return another kind than the syntax suggested.
    if (IsXmlListKind(kind) && kind != expected) {
        return;
    }
    Settings& settings = state.GetSettings();
    // Settings found in data that may be old are noted for the upgrade services. This happens
    // before the value is converted, so a setting is noted even if its value turns out to be
    // unusable.
    if (source == E_EXTERNAL_DATA_MAY_BE_OLD_VERSION && settings.GetUpgradeServices() != nullptr) {
        state.m_imported.InsertSetting(setting);
    }

    if (IsXmlListKind(kind)) {
        // The id is lent to the engine and stays owned here. The list is passed as specified
        // because the document contains it, and a managed context parent that exists already is to
        // be unspecified before its entries are read.
        const ImportedList imported{id.get(), kind, true, oneImportedItem, true};
        ImportListIntoChild(source, action, state, parent, destination, destinationItemCount, setting, imported,
                            newParentUnspecified, [&](ListValue& child, bool childIsListOfFeatures) {
                                // The engine calls this with the child list it found or made. The
                                // setting becomes the parent, the element stays the same, and the
                                // unspecified states are those of the outer parent, since
                                // ImportDomTree works out the child's own.
                                ImportDomTree(filter, source, action, behaviour, state, setting, document, element,
                                              oldParentUnspecified, newParentUnspecified, childIsListOfFeatures,
                                              child);
                            });
        return;
    }

    // White space around the text is kept only when the element asks for it with the attribute
    // that export sets. Otherwise the text is trimmed, so that indentation does not become part of
    // a value.
    const bool preserve = element.GetAttributes().GetNamedItem(XmlSpaceKeyword()).GetNodeText() == XmlPreserveKeyword();
    // The value is the text of the first child node alone; an element without children gives an
    // empty text.
    const XmlDomNode first = element.GetFirstChild();
    CXString text = first.IsValid() ? first.GetNodeText() : CXString();
    if (!preserve) {
        text.Trim();
    }
    std::unique_ptr<AttributeValue> value;
    switch (kind) {
    case AttributeValue::AVTE_RANGEOFINTEGER: {
        CXString lower;
        CXString upper;
        GetCpssRangeOfIntegerValues(element, lower, upper);
        std::int32_t low = XmlWtoi(lower);
        std::int32_t high = XmlWtoi(upper);
        // Bounds given the wrong way round are exchanged instead of refused: 9 and 4 give the
        // range 4 to 9. A bound that is not in the document counts as 0.
        if (high < low) {
            std::swap(low, high);
        }
        value = std::make_unique<RangeOfIntegerValue>(low, high);
        break;
    }
    case AttributeValue::AVTE_RANGEOFDIMENSION: {
        CXString lower;
        CXString upper;
        GetCpssRangeOfIntegerValues(element, lower, upper);
        Dimension low = XmlLengthOf(lower);
        Dimension high = XmlLengthOf(upper);
        if (high < low) {
            std::swap(low, high);
        }
        value = std::make_unique<RangeOfDimensionValue>(low, high);
        break;
    }
    case AttributeValue::AVTE_RESOLUTION: {
        CXString crossFeed;
        CXString feed;
        CXString units;
        GetCpssResolutionValues(element, crossFeed, feed, units);
        // Units of 4 are kept and every other text is read as 3, an absent one included, since
        // XmlWtoi returns 0 for it.
        value = std::make_unique<ResolutionValue>(XmlWtoi(crossFeed), XmlWtoi(feed), XmlWtoi(units) == 4 ? 4 : 3);
        break;
    }
    default:
        // An option can come as a range, because export writes it so where the setting has that
        // syntax. The lower bound names the option; the upper one is read and not used.
        if (kind == AttributeValue::AVTE_OPTION &&
            syntaxText == CpssSyntax::GetSyntaxString(CpssSyntax::ECPSS_RANGE)) {
            CXString upper;
            GetCpssRangeOfIntegerValues(element, text, upper);
        }
        value = ConvertToAttributeValue(settings, setting, CpssSyntax(syntaxText), kind, text);
        break;
    }
    // The type of the finished value is tested, not the kind derived from the syntax: text for an
    // integer may have become an option. A value that could not be converted is null and is left
    // out in the same way.
    if (!value || value->GetAttributeValueType() != expected) {
        return;
    }
    ImportNewAttribute(action, state, parent, destination, setting, oldParentUnspecified, newParentUnspecified,
                       isListOfFeatures, std::move(id), std::move(value));
}

std::unique_ptr<AttributeId> AttributeTranslatorForXml::ConvertToAttributeId(
    const ListValue& destination, const CXString& name, CpssContextConversionBehaviorEnum behaviour) const
{
    if (name == GetValueKeyword()) {
        // Items are accepted only by a list of values. The new id is the current size, so a list
        // with two items gives index 2, the next free position, and a list grown past the largest
        // index takes no more.
        if (destination.GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES ||
            destination.GetSize() > SettingIdentifier::kMaxItemIndex) {
            return nullptr;
        }
        return std::make_unique<ListOfValuesItemId>(static_cast<std::uint32_t>(destination.GetSize()));
    }
    if (destination.GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES || name.IsEmpty()) {
        return nullptr;
    }
    const auto feature = [&]() -> std::unique_ptr<AttributeId> {
        if (!FeatureId::DoesFeatureIdExist(name)) {
            return nullptr;
        }
        auto found = std::make_unique<FeatureId>(name);
        if (behaviour == E_CONVERT_XXX_CONTEXT_ON_IMPORT ||
            behaviour == E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT) {
            // When context names are to be converted, a context feature is replaced by the feature
            // it belongs to, the reverse of the step in ExportAttributeList. A feature that has no
            // such owner is used under its own name.
            if (std::unique_ptr<FeatureId> owner = found->TryToGetParentFeatureCorrespondingToThisContextFeature()) {
                return owner;
            }
        }
        return found;
    };
    const auto capability = [&]() -> std::unique_ptr<AttributeId> {
        if (!CapabilityId::DoesCapabilityIdExist(name)) {
            return nullptr;
        }
        return std::make_unique<CapabilityId>(name);
    };
    // The order matters for a name that exists as a feature and as a capability: the first lookup
    // wins, and the second is made only when the first finds nothing.
    std::unique_ptr<AttributeId> found = m_bFeaturesFirst ? feature() : capability();
    if (!found) {
        found = m_bFeaturesFirst ? capability() : feature();
    }
    return found;
}

AttributeValue::AttributeValueEnum AttributeTranslatorForXml::ConvertToAttributeValueSyntax(const SettingId& setting,
                                                                                          const CXString& syntaxText)
{
    const AttributeValue::AttributeValueEnum syntax = setting.GetSyntax();
    // The syntax in the document narrows the choice and the setting settles it: an integer is read
    // as an option for an option setting and as a dimension when the setting is neither integer
    // nor option. A string setting that arrives as an integer thus gives a dimension, which the
    // caller's comparison with the expected kind then drops.
    switch (CpssSyntax::GetSimpleSyntaxEnum(syntaxText)) {
    case CpssSyntax::ECPSS_INTEGER:
        return syntax == AttributeValue::AVTE_INTEGER  ? AttributeValue::AVTE_INTEGER
               : syntax == AttributeValue::AVTE_OPTION ? AttributeValue::AVTE_OPTION
                                                       : AttributeValue::AVTE_DIMENSION;
    case CpssSyntax::ECPSS_BOOLEAN:
        return AttributeValue::AVTE_BOOLEAN;
    case CpssSyntax::ECPSS_KEYWORD:
    case CpssSyntax::ECPSS_NAME:
    case CpssSyntax::ECPSS_URI:
        return syntax == AttributeValue::AVTE_OPTION ? AttributeValue::AVTE_OPTION : AttributeValue::AVTE_STRING;
    case CpssSyntax::ECPSS_ENUM:
    case CpssSyntax::ECPSS_MIMEMEDIA:
        return AttributeValue::AVTE_OPTION;
    case CpssSyntax::ECPSS_TEXT:
        return AttributeValue::AVTE_STRING;
    case CpssSyntax::ECPSS_RANGE:
        return syntax == AttributeValue::AVTE_RANGEOFINTEGER ? AttributeValue::AVTE_RANGEOFINTEGER
               : syntax == AttributeValue::AVTE_OPTION       ? AttributeValue::AVTE_OPTION
                                                             : AttributeValue::AVTE_RANGEOFDIMENSION;
    case CpssSyntax::ECPSS_RESOLUTION:
        return AttributeValue::AVTE_RESOLUTION;
    case CpssSyntax::ECPSS_OCTETSTRING:
        return AttributeValue::AVTE_BYTES;
    case CpssSyntax::ECPSS_DATETIME:
        return AttributeValue::AVTE_DATETIME;
    case CpssSyntax::ECPSS_COLLECTION:
        return AttributeValue::AVTE_LISTOFATTRIBUTES;
    case CpssSyntax::ECPSS_1SETOF:
        return AttributeValue::AVTE_LISTOFVALUES;
    default:
        // A syntax without a counterpart makes the caller skip the element, so unknown syntaxes in
        // a document are no error.
        return AttributeValue::AVTE_UNSPECIFIED;
    }
}

std::unique_ptr<AttributeId> AttributeTranslatorForXml::ConvertToOptionAttributeId(const Settings& settings,
                                                                                   const SettingIdentifier& setting,
                                                                                   const CXString& text)
{
    const SettingId& settingId = setting.GetSetting();
    // The text names a feature here, so it must be one the dictionary has; unlike values, features
    // are not entered at run time.
    if (IsListOfFeaturesCapabilityType(XmlCapabilityTypeOf(settingId))) {
        if (text.IsEmpty() || !FeatureId::DoesFeatureIdExist(text)) {
            return nullptr;
        }
        return std::make_unique<FeatureId>(text);
    }
    if (settingId.GetFeatureEnum() == FEATURE_ENUM_TKDV_JOB || text.IsEmpty()) {
        return nullptr;
    }
    try {
        // This may enter a new run-time value into the data model and not just look one up. A name
        // that cannot be a value gives null and costs only this one element; other exceptions are
        // not caught here and end the import.
        return FindOrAdmitRunTimeValue(settings, FeatureId(settingId.GetFeatureEnum()), text);
    } catch (const ExceptionInvalidRunTimeName&) {
        // Text that cannot name a value of the data model.
        return nullptr;
    }
}

std::unique_ptr<AttributeValue> AttributeTranslatorForXml::ConvertToAttributeValue(const Settings& settings,
                                                                                   const SettingIdentifier& setting,
                                                                                   const CpssSyntax& syntax,
                                                                                   AttributeValue::AttributeValueEnum kind,
                                                                                   CXString text)
{
    const CpssSyntax::CpssSyntaxEnum leaf = syntax.GetLeafSyntax();
    // Numeric text is brought into the whole-number form before it is used, because options and
    // integer values are looked up by their name: "7.0" has to be found as "7".
    if (leaf == CpssSyntax::ECPSS_INTEGER || leaf == CpssSyntax::ECPSS_ENUM || leaf == CpssSyntax::ECPSS_RANGE) {
        text = WholeNumberText(XmlNumberOf(text));
    }
    switch (kind) {
    case AttributeValue::AVTE_OPTION: {
        std::unique_ptr<AttributeId> option = ConvertToOptionAttributeId(settings, setting, text);
        if (!option) {
            return nullptr;
        }
        return std::make_unique<OptionValue>(std::move(option));
    }
    case AttributeValue::AVTE_INTEGER: {
        const tagFeatureEnum feature = setting.GetLeafFeatureEnum();
        // Some integer settings have named values that look like numbers. If the text is one of
        // them, the result is an option, which the caller accepts only where an option is
        // expected.
        if (feature != FEATURE_ENUM_TKDV_JOB && ValueId::DoesValueIdExist(FeatureId(feature), text)) {
            return std::make_unique<OptionValue>(std::make_unique<ValueId>(FeatureId(feature), text));
        }
        return std::make_unique<IntegerValue>(Number(XmlNumberOf(text)).GetIntValue(kXmlRounding));
    }
    case AttributeValue::AVTE_DIMENSION:
        return std::make_unique<DimensionValue>(XmlLengthOf(text));
    case AttributeValue::AVTE_STRING:
        return std::make_unique<StringValue>(text);
    case AttributeValue::AVTE_BOOLEAN:
        // Exactly these four spellings mean true. Any other text, such as "True" or an empty one,
        // gives false; a boolean is not refused for its text.
        return std::make_unique<BooleanValue>(text == CXString("true") || text == CXString("TRUE") ||
                                              text == CXString("1") || text == CXString("yes"));
    case AttributeValue::AVTE_BYTES: {
        ByteBuffer bytes;
        // Text that is not valid hexadecimal gives no value, so the setting stays as the
        // preparation left it instead of taking part of the bytes.
        if (!ByteBuffer::ConvertHexBinaryStringToByteBuffer(text, bytes)) {
            return nullptr;
        }
        return std::make_unique<BytesValue>(bytes);
    }
    case AttributeValue::AVTE_DATETIME: {
        UtcTime time;
        if (!time.SetWithIso8601String(text, 0)) {
            return nullptr;
        }
        auto value = std::make_unique<DateTimeValue>(time);
        // The specified state is set explicitly here, so that the imported time counts as
        // specified whatever state the constructor gives it.
        value->SetIsSpecified(true);
        return value;
    }
    default:
        // Ranges and resolutions do not come here: their parts lie in child elements, and the
        // caller builds them. Lists are read by recursion.
        return nullptr;
    }
}

void AttributeTranslatorForXml::GetCpssRangeOfIntegerValues(const XmlDomNode& element, CXString& lower,
                                                            CXString& upper)
{
    // The order of the two elements does not matter, and other names are ignored. If a bound
    // appears twice the later one holds, and one that is absent leaves the caller's string as it
    // was.
    ForEachIntegerNameValuePair(element, [&](const CXString& name, const CXString& text) {
        if (name == CXString("lower-bound")) {
            lower = text;
        } else if (name == CXString("upper-bound")) {
            upper = text;
        }
    });
}

void AttributeTranslatorForXml::GetCpssResolutionValues(const XmlDomNode& element, CXString& crossFeed,
                                                        CXString& feed, CXString& units)
{
    // Works like the reading of range bounds. A resolution without a "units" element leaves that
    // string empty, and the caller then falls back to 3.
    ForEachIntegerNameValuePair(element, [&](const CXString& name, const CXString& text) {
        if (name == CXString("cross-feed")) {
            crossFeed = text;
        } else if (name == CXString("feed-direction")) {
            feed = text;
        } else if (name == CXString("units")) {
            units = text;
        }
    });
}
