/*
 * Turns a constraint document in XML into relationships with triggers, targets and options. A
 * static entry point builds one parser per buffer; the buffer becomes a DOM tree, which is walked
 * depth first from the document element. Each relationship element fills a Relationship on the
 * stack, and each condition inside it fills a ConditionBuilder of its own, whose result is then
 * joined to that relationship. Reading is strict: an unexpected attribute or element mostly ends
 * the import through one failure helper that adds the line. HandOver runs only after the whole
 * walk has succeeded, so a failing document takes the Abandon path instead.
 */
#include "constraintengine/xmlconstraintparser.h"

#include <algorithm>
#include <utility>

#include "constraintengine/iconditionmkii.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldomdocument.h"
#include "xml/xmldomnode.h"

namespace {

const char* const kXmlConstraintParserSource = "constraintengine/xmlconstraintparser";
// What failures name the buffer by.
const char* const kConstraintBufferName = "ConstraintParser";

// The element test comes first, so a text or comment node never matches, whatever node name it
// reports.
bool IsElementNamed(const XmlDomNode& node, const char* name)
{
    return node.IsElement() && node.GetNodeName() == CXString(name);
}

// Tests presence, not content: an attribute written with an empty value still counts as there.
// Callers use it to tell a missing attribute from an empty one before they read the value.
bool HasAttribute(const XmlDomNode& element, const char* name)
{
    return element.GetAttributes().GetNamedItem(CXString(name)).IsValid();
}

// Comments and processing instructions: neither element nor text.
bool IsCommentLike(const XmlDomNode& node)
{
    return !node.IsElement() && !node.IsText();
}

}  // namespace

// The failure text is optional, so every write to it is guarded against null. False means that the
// buffer was empty or that parsing was abandoned; a version mismatch leaves as an exception
// instead, and the failure text is then not written.
bool XmlConstraintParser::ImportFromBuffer(const XmlConstraintServices& services, const ByteBuffer& buffer,
                                           CXString* failure)
{
    if (buffer.GetSize() == 0) {
        if (failure != nullptr) {
            *failure = "the constraint buffer is empty";
        }
        return false;
    }
    XmlConstraintParser parser(services);
    // The result is kept in a variable because the failure text has to be fetched from the parser,
    // which is a local object, before returning.
    const bool done = parser.ParseBuffer(buffer);
    if (failure != nullptr) {
        *failure = parser.GetFailure();
    }
    return done;
}

XmlConstraintParser::XmlConstraintParser(const XmlConstraintServices& services)
    : ConstraintParser(services, kConstraintBufferName)
{
}

// Reports ordinary failures by result: the handlers below record the reason through Abandon and
// return false. The version mismatch is the exception to this, and callers have to be ready to
// catch it.
bool XmlConstraintParser::ParseBuffer(const ByteBuffer& buffer)
{
    try {
        MicrosoftXmlParser parser(kConstraintBufferName, false);
        // Has to precede parse, which reads the whole buffer in one call. Without a document type
        // declaration a document cannot define entities of its own.
        parser.RefuseDocumentType();
        parser.parse(static_cast<const std::uint8_t*>(buffer.GetData()), buffer.GetSize());
        WalkDomTreeAndAddConstraints(parser.getDocument().GetDocumentElement());
    } catch (const ExceptionXMLConstraintVersionMismatch&) {
        // This handler stands first because handlers are tried in order and a broader one below
        // would turn the mismatch into a plain false. Neither Abandon nor HandOver runs on this
        // path.
        throw;
    } catch (const TavikException& error) {
        Abandon(error.GetMessage());
        return false;
    } catch (...) {
        // An exception of a foreign type carries no message that could be read here, so a general
        // text naming the buffer is recorded.
        Abandon(TavikUtilities::formatString("%s: the document cannot be read", kConstraintBufferName));
        return false;
    }
    // Outside the try block on purpose of control flow: an exception thrown while handing over
    // reaches the caller and is not turned into an abandoned parse.
    HandOver();
    return true;
}

// Adds the line of the given node to the reason. Callers have no return after it and go on as if
// the checked condition held, so they rely on Fail not coming back.
void XmlConstraintParser::FailAt(const XmlDomNode& node, const char* method, const CXString& reason)
{
    Fail(kXmlConstraintParserSource, method, node.GetLineNumber(), reason);
}

// Compares each attribute present with the permitted names and fails at the first stranger. It
// does not demand that the permitted ones exist; callers test those with HasAttribute. An empty
// list permits nothing, because none_of is true for an empty range.
void XmlConstraintParser::RequireKnownAttributes(const XmlDomNode& element, std::initializer_list<const char*> names,
                                                 const char* method)
{
    for (const CXString& attribute : element.GetAttributeNames()) {
        if (std::none_of(names.begin(), names.end(), [&](const char* name) { return attribute == CXString(name); })) {
            FailAt(element, method, TavikUtilities::formatString("the attribute \"%s\" is unknown", attribute));
        }
    }
}

void XmlConstraintParser::WalkDomTreeAndAddConstraints(const XmlDomNode& root)
{
    const char* const method = "XmlConstraintParser::WalkDomTreeAndAddConstraints";
    if (!HasAttribute(root, "version")) {
        FailAt(root, method, "the document element has no \"version\"");
    }
    RequireKnownAttributes(root, {"version"}, method);
    for (const XmlDomNode& child : root.GetChildNodes()) {
        if (IsElementNamed(child, "inter-attribute-relationship")) {
            // Set before anything below can fail and kept for the whole relationship, since every
            // ConditionBuilder made for it receives this id. The id is optional: its absence is
            // not checked.
            m_currentId = child.GetAttribute(CXString("id"));
            if (!HasAttribute(child, "relationship-type")) {
                // The failure comes before BeginRelationship is reached, so the number is advanced
                // here for the relationship that could not be begun.
                ++m_relationshipNumber;
                FailAt(child, method, "the relationship has no \"relationship-type\"");
            }
            CreateConstraintFromInterAttributeRelationshipNode(child, child.GetAttribute(CXString("relationship-type")));
        } else if (!IsCommentLike(child)) {
            // A text node is reported at the line of the document element, an unexpected element
            // at its own line. Comments and processing instructions never get here.
            FailAt(child.IsElement() ? child : root, method,
                   child.IsElement() ? TavikUtilities::formatString("<%s> is not a relationship", child.GetNodeName())
                                     : CXString("text is not allowed between relationships"));
        }
    }
}

// Handles the children in document order. Each <if> and <always> is joined to the trigger, so they
// may repeat, whereas a second <then> replaces the target of the first. The relationship is
// finished after the loop, when all its parts have been read.
void XmlConstraintParser::CreateConstraintFromInterAttributeRelationshipNode(const XmlDomNode& element,
                                                                             const CXString& type)
{
    const char* const method = "XmlConstraintParser::CreateConstraintFromInterAttributeRelationshipNode";
    Relationship relationship;
    BeginRelationship(relationship, type, element.GetLineNumber());
    RequireKnownAttributes(element, {"relationship-type", "id"}, method);
    for (const XmlDomNode& child : element.GetChildNodes()) {
        const CXString name = child.GetNodeName();
        if (IsElementNamed(child, "if")) {
            // A fresh builder for each <if> keeps the feature, test and options of one condition
            // out of the next.
            ConditionBuilder builder(m_services, m_currentId);
            PopulateConditionBuilder(child, builder, relationship);
            JoinTrigger(relationship, builder.CreateCondition());
            FinishBody(relationship, builder);
        } else if (IsElementNamed(child, "always")) {
            JoinTrigger(relationship, AlwaysCondition());
        } else if (IsElementNamed(child, "then")) {
            // The relationship type decides what <then> means: for this type it yields a condition
            // that disables the target, for the others a condition on the target's value. Only one
            // of the two fields is filled.
            if (type == CXString("ui-state-restriction")) {
                relationship.disableTarget = CreateUiStateTargetCondition(child, relationship);
            } else {
                relationship.target = CreateTargetCondition(child, relationship);
            }
        } else if (IsElementNamed(child, "relationship-options")) {
            ReadConstraintOptions(child, relationship.options);
        } else if (IsElementNamed(child, "source")) {
            relationship.source = child.GetTextValue();  // otherwise skipped unread
        } else if (child.IsText()) {
            // Comments and processing instructions match neither this branch nor the next and are
            // passed over. Elements that the vocabulary lists as skipped are ignored without being
            // read.
            FailAt(element, method, "text is not allowed in a relationship");
        } else if (child.IsElement() && !ConstraintXmlVocabulary::IsSkippedRelationshipChild(name)) {
            FailAt(child, method, TavikUtilities::formatString("<%s> is not allowed in a relationship", name));
        }
    }
    FinishRelationship(relationship);
}

// The body yields two things: the condition, which is returned, and the ui states collected by the
// builder, which go into the options of the relationship.
Condition XmlConstraintParser::CreateTargetCondition(const XmlDomNode& element, Relationship& relationship)
{
    ConditionBuilder builder(m_services, m_currentId);
    PopulateConditionBuilder(element, builder, relationship);
    Condition condition = builder.CreateCondition();
    FinishBody(relationship, builder);
    builder.ApplyUiStateRestrictions(relationship.options);
    return condition;
}

// Unlike the value target, this one does not call FinishBody. For a wildcard feature no disable
// condition is created and the returned pointer stays empty, while the ui states are still applied
// to the options.
TvkSharedPtr<IConditionMkII> XmlConstraintParser::CreateUiStateTargetCondition(const XmlDomNode& element,
                                                                               Relationship& relationship)
{
    ConditionBuilder builder(m_services, m_currentId);
    PopulateConditionBuilder(element, builder, relationship);
    TvkSharedPtr<IConditionMkII> condition;
    if (!builder.m_feature.IsWildcard()) {
        condition = builder.CreateDisableCondition();
    }
    builder.ApplyUiStateRestrictions(relationship.options);
    return condition;
}

// Shared by <if> and both forms of <then>; it only collects into the builder, and the caller
// decides which condition to create. The body element may carry no attributes, and the last branch
// refuses every other node, comments included, which is stricter than the relationship level.
void XmlConstraintParser::PopulateConditionBuilder(const XmlDomNode& element, ConditionBuilder& builder,
                                                   Relationship& relationship)
{
    const char* const method = "XmlConstraintParser::PopulateConditionBuilder";
    RequireKnownAttributes(element, {}, method);
    for (const XmlDomNode& child : element.GetChildNodes()) {
        if (IsElementNamed(child, "attribute")) {
            if (!HasAttribute(child, "attribute-name")) {
                FailAt(child, method, "an <attribute> has no \"attribute-name\"");
            }
            RequireKnownAttributes(child, {"attribute-name"}, method);
            // A repeated <attribute> replaces the feature set before it.
            builder.m_feature = LookUpFeature(child.GetAttribute(CXString("attribute-name")), relationship);
            ReadContexts(child, builder, false);
        } else if (IsElementNamed(child, "operation")) {
            RequireKnownAttributes(child, {"test-value", "test-ui-state"}, method);
            // When an operation carries both tests, the value test wins and the ui-state test is
            // not read.
            if (HasAttribute(child, "test-value")) {
                builder.m_test = child.GetAttribute(CXString("test-value"));
                ReadOperationData(child, builder, relationship);
            } else if (HasAttribute(child, "test-ui-state")) {
                ReadStateOperationData(child, child.GetAttribute(CXString("test-ui-state")), builder);
            }
        } else if (IsElementNamed(child, "condition-options")) {
            ReadConditionOptions(child, builder);
        } else {
            FailAt(child.IsElement() ? child : element, method,
                   child.IsElement() ? TavikUtilities::formatString("<%s> is not allowed in a condition",
                                                                    child.GetNodeName())
                                     : CXString("only <attribute>, <operation> and <condition-options> are allowed "
                                                "in a condition"));
        }
    }
}

// The flag tells whether the contexts belong to the condition's own feature (false) or to the
// feature it is compared with (true). Children other than <context> are skipped without a failure.
void XmlConstraintParser::ReadContexts(const XmlDomNode& element, ConditionBuilder& builder, bool second)
{
    for (const XmlDomNode& child : element.GetChildNodes()) {
        if (!IsElementNamed(child, "context")) {
            continue;
        }
        const CXString text = child.GetTextValue();
        // AddContext stands on the left so that it runs for every context; the member only decides
        // whether a context that could not be added ends the import or is ignored.
        if (!AddContext(builder, text, second) && m_bThrowOnContextFailure) {
            FailAt(child, "XmlConstraintParser::ReadContexts",
                   TavikUtilities::formatString("the context \"%s\" names no setting", text));
        }
    }
}

// The operand is either a literal <value> or an <attribute> naming another feature to compare
// with. Comments are tolerated here, text is not.
void XmlConstraintParser::ReadOperationData(const XmlDomNode& element, ConditionBuilder& builder,
                                            Relationship& relationship)
{
    const char* const method = "XmlConstraintParser::ReadOperationData";
    for (const XmlDomNode& child : element.GetChildNodes()) {
        if (IsElementNamed(child, "value")) {
            ReadValueData(child, builder);
        } else if (IsElementNamed(child, "attribute")) {
            ReadAttributeValueData(child, builder, relationship);
        } else if (!IsCommentLike(child)) {
            FailAt(child.IsElement() ? child : element, method,
                   child.IsElement()
                       ? TavikUtilities::formatString("<%s> is not allowed in an operation", child.GetNodeName())
                       : CXString("text is not allowed in an operation"));
        }
    }
}

void XmlConstraintParser::ReadStateOperationData(const XmlDomNode& element, const CXString& test,
                                                 ConditionBuilder& builder)
{
    const char* const method = "XmlConstraintParser::ReadStateOperationData";
    if (test == CXString("not-restricted")) {
        // The test word itself is stored in the list that otherwise holds state names, and the
        // children of the operation are not looked at.
        builder.m_uiStates.push_back(test);
        return;
    }
    if (test != CXString("restricted")) {
        FailAt(element, method, TavikUtilities::formatString("\"%s\" is no ui-state test", test));
    }
    for (const XmlDomNode& child : element.GetChildNodes()) {
        if (!IsElementNamed(child, "ui-state")) {
            FailAt(child.IsElement() ? child : element, method, "a restricted operation holds only <ui-state>");
        }
        // Trimming lets the state name stand on a line of its own within the element.
        builder.m_uiStates.push_back(CXString(child.GetTextValue()).Trim());
    }
}

// A bound that is missing stays 0, and the order of the two is left as written; callers sort them.
// A lone <lower-bound> of 5 gives 5 and 0, which a caller turns into the range 0 to 5.
void XmlConstraintParser::ReadBounds(const XmlDomNode& element, std::int32_t& lower, std::int32_t& upper)
{
    lower = 0;
    upper = 0;
    for (const XmlDomNode& child : element.GetChildNodes()) {
        if (IsElementNamed(child, "lower-bound")) {
            lower = ReadInteger(child.GetTextValue());
        } else if (IsElementNamed(child, "upper-bound")) {
            upper = ReadInteger(child.GetTextValue());
        } else {
            FailAt(child.IsElement() ? child : element, "XmlConstraintParser::ReadValueData",
                   "only <lower-bound> and <upper-bound> are allowed here");
        }
    }
}

void XmlConstraintParser::ReadValueData(const XmlDomNode& element, ConditionBuilder& builder)
{
    const char* const method = "XmlConstraintParser::ReadValueData";
    if (!HasAttribute(element, "syntax")) {
        FailAt(element, method, "a <value> has no \"syntax\"");
    }
    RequireKnownAttributes(element, {"syntax"}, method);
    const CXString syntax = element.GetAttribute(CXString("syntax"));
    const ConstraintXmlVocabulary::ValueSyntaxEnum kind = ConstraintXmlVocabulary::ValueSyntaxForName(syntax);
    if (kind == ConstraintXmlVocabulary::VS_RANGE_OF_INTEGER) {
        std::int32_t lower;
        std::int32_t upper;
        ReadBounds(element, lower, upper);
        // Bounds may be written in either order: 9 and 3 become the range 3 to 9.
        builder.SetRange(std::min(lower, upper), std::max(lower, upper));
    } else if (kind == ConstraintXmlVocabulary::VS_MEDIA_SIZE_RANGE) {
        // Laid out as x minimum, x maximum, y minimum, y maximum. With x from 100 to 200 and y
        // written as 300 to 150 the array becomes 100, 200, 150, 300. A dimension that is not
        // given keeps 0 and 0.
        std::int32_t bounds[4] = {0, 0, 0, 0};
        for (const XmlDomNode& child : element.GetChildNodes()) {
            const bool x = IsElementNamed(child, "x-dimension");
            if (!x && !IsElementNamed(child, "y-dimension")) {
                FailAt(child.IsElement() ? child : element, method,
                       "only <x-dimension> and <y-dimension> are allowed in a media-size range");
            }
            std::int32_t lower;
            std::int32_t upper;
            ReadBounds(child, lower, upper);
            bounds[x ? 0 : 2] = std::min(lower, upper);
            bounds[x ? 1 : 3] = std::max(lower, upper);
        }
        std::copy(std::begin(bounds), std::end(bounds), builder.m_mediaSizeRange);
    } else if (kind == ConstraintXmlVocabulary::VS_NONE) {
        FailAt(element, method, TavikUtilities::formatString("\"%s\" is no value syntax", syntax));
    } else {
        // All remaining syntaxes are plain text. RecordValue answers with a reason, empty on
        // success; it is not given the node, so the failure is raised here, where the line is
        // known.
        const CXString reason = RecordValue(builder, kind, element.GetTextValue());
        if (!reason.IsEmpty()) {
            FailAt(element, method, reason);
        }
    }
}

// Compares with another feature instead of a literal. The name goes through the same lookup as the
// first feature, but the result and its contexts are stored on the second side of the builder.
void XmlConstraintParser::ReadAttributeValueData(const XmlDomNode& element, ConditionBuilder& builder,
                                                 Relationship& relationship)
{
    const char* const method = "XmlConstraintParser::ReadAttributeValueData";
    if (!HasAttribute(element, "attribute-name")) {
        FailAt(element, method, "an <attribute> has no \"attribute-name\"");
    }
    RequireKnownAttributes(element, {"attribute-name"}, method);
    builder.m_secondFeature = LookUpFeature(element.GetAttribute(CXString("attribute-name")), relationship);
    ReadContexts(element, builder, true);
    // There is no "syntax" attribute to take this from, so it is set here; coming last, it also
    // replaces a syntax left by an earlier operand.
    builder.m_valueSyntax = CpssSyntax::ECPSS_COLLECTION;
}

// Every attribute is an option, so the names are checked against the vocabulary instead of a fixed
// list. The name is tested before the value is merged, which lets an unknown option and a bad
// value fail with different messages.
void XmlConstraintParser::ReadConditionOptions(const XmlDomNode& element, ConditionBuilder& builder)
{
    const char* const method = "XmlConstraintParser::ReadConditionOptions";
    for (const CXString& name : element.GetAttributeNames()) {
        const CXString value = element.GetAttribute(name);
        if (!ConstraintXmlVocabulary::IsConditionOption(name)) {
            FailAt(element, method, TavikUtilities::formatString("the condition option \"%s\" is unknown", name));
        }
        if (!ConstraintXmlVocabulary::MergeConditionOption(name, value, builder.m_options)) {
            FailAt(element, method,
                   TavikUtilities::formatString("\"%s\" is no value of the condition option \"%s\"", value, name));
        }
    }
}

// Merges straight into the options of the relationship, the same object that the <then> body
// writes its ui-state restrictions to. The two therefore take effect in the order in which their
// elements stand in the document.
void XmlConstraintParser::ReadConstraintOptions(const XmlDomNode& element, ConstraintMkIIOptions& options)
{
    const char* const method = "XmlConstraintParser::ReadConstraintOptions";
    for (const CXString& name : element.GetAttributeNames()) {
        const CXString value = element.GetAttribute(name);
        if (!ConstraintXmlVocabulary::IsRelationshipOption(name)) {
            FailAt(element, method, TavikUtilities::formatString("the relationship option \"%s\" is unknown", name));
        }
        if (!ConstraintXmlVocabulary::MergeRelationshipOption(name, value, options)) {
            FailAt(element, method,
                   TavikUtilities::formatString("\"%s\" is no value of the relationship option \"%s\"", value, name));
        }
    }
}
