/*
 * Pulls nodes one at a time from an XmlStreamReader and builds relationships from them, holding no
 * document tree. ImportFromFile drives one parser object: the top-level loop checks the root,
 * ReadRelationship consumes one relationship up to its end tag, and ReadConditionBody does the
 * same for an <if> or <then>. These methods share the single reader cursor, so each must leave it
 * exactly where its caller expects to read on. Conditions are collected in a ConditionBuilder and
 * stored in the Relationship. HandOver comes last, after the input has been read without an error.
 */
#include "constraintengine/xmlliteconstraintparser.h"

#include <algorithm>
#include <string>
#include <utility>

#include "constraintengine/iconditionmkii.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"
#include "xml/xmlstreamreader.h"

namespace {

const char* const kXmlLiteConstraintParserSource = "constraintengine/xmlliteconstraintparser";

using ConstraintXmlVocabulary::ValueSyntaxEnum;

// A pending bound not read yet.
constexpr std::int32_t kUnreadBound = -999999;

// Keeps element, type and test words compared by the vocabulary's own rule instead of a plain
// string comparison here.
bool IsName(const CXString& name, const char* word)
{
    return ConstraintXmlVocabulary::IsWord(name, word);
}

// Which bound, if any, the element, end element or processing instruction
// last met names.
enum RecentBoundEnum { RB_NONE, RB_LOWER, RB_UPPER };

// Looks only at the name the reader stands on, so the end tag </lower-bound> gives RB_LOWER just
// as the start tag does, and another name gives RB_NONE.
RecentBoundEnum RecentBoundOf(const XmlStreamReader& reader)
{
    return reader.IsLocalName("lower-bound") ? RB_LOWER : reader.IsLocalName("upper-bound") ? RB_UPPER : RB_NONE;
}

}  // namespace

// Turns exceptions into a recorded failure and a false result, except a version mismatch, which
// reaches the caller and leaves its failure string unwritten. The path is checked for blanks
// first, so no parser is made for an empty name.
bool XmlLiteConstraintParser::ImportFromFile(const XmlConstraintServices& services, CXString path,
                                             CXString* failure)
{
    // The trimmed copy serves the blank check alone; the parser gets the path with its blanks
    // kept.
    CXString trimmed(path);
    if (trimmed.Trim().IsEmpty()) {
        if (failure != nullptr) {
            *failure = "no constraint file named";
        }
        return false;
    }
    // Declared outside the try block because the handlers and the final result still need its
    // reader and its recorded failure.
    XmlLiteConstraintParser parser(services, path);
    bool done = false;
    try {
        done = parser.ParseAndAddConstraints();
    } catch (const ExceptionXMLConstraintVersionMismatch&) {
        // Has to be rethrown from its own handler, since the catch-all below would otherwise turn
        // it into an ordinary failure.
        throw;
    } catch (const ExceptionXMLConstraintFileParseFailed& error) {
        // This message is kept as it is, while the next handler puts path and line in front of its
        // own, in the form "rules.xml:12: reason".
        parser.Abandon(error.GetMessage());
    } catch (const TavikException& error) {
        parser.Abandon(TavikUtilities::formatString("%s:%d: %s", path, parser.m_pReader->GetLineNumber(),
                                                    error.GetMessage()));
    } catch (...) {
        parser.Abandon(TavikUtilities::formatString("%s:%d: the file cannot be read", path,
                                                    parser.m_pReader->GetLineNumber()));
    }
    // Also assigned after success, so text left in the caller's string from an earlier import does
    // not survive.
    if (failure != nullptr) {
        *failure = parser.GetFailure();
    }
    // Both parts are needed: a failure that was recorded without an exception still makes the
    // import false.
    return done && parser.GetFailure().IsEmpty();
}

// The reader exists from construction on, because ImportFromFile's handlers dereference it for a
// line number whatever went wrong before.
XmlLiteConstraintParser::XmlLiteConstraintParser(const XmlConstraintServices& services, const CXString& path)
    : ConstraintParser(services, path), m_path(path), m_pReader(std::make_unique<XmlStreamReader>())
{
}

// Defined where XmlStreamReader is a complete type, which the unique_ptr needs in order to delete
// it.
XmlLiteConstraintParser::~XmlLiteConstraintParser() = default;

// Reports at the reader's current line. Callers rely on it not returning: ReadConditionBody, for
// example, would go on to look up a feature without a name.
void XmlLiteConstraintParser::FailHere(const char* method, const CXString& reason)
{
    Fail(kXmlLiteConstraintParserSource, method, m_pReader->GetLineNumber(), reason);
}

// Read gives 0 for a node and a negative status for an error; other values mean the end of the
// input. Definitions are handed over after the loop, so an error late in the file stops the import
// before the relationships ahead of it reach the engine.
bool XmlLiteConstraintParser::ParseAndAddConstraints()
{
    const char* const method = "XmlLiteConstraintParser::ParseAndAddConstraints";
    if (!m_pReader->Open(m_path)) {
        Abandon(TavikUtilities::formatString("%s:%d: %s", m_path, m_pReader->GetErrorLine(),
                                             m_pReader->GetErrorReason()));
        // A fresh reader replaces the one that failed to open, so m_pReader never becomes null.
        m_pReader = std::make_unique<XmlStreamReader>();
        return false;
    }
    bool rootSeen = false;
    bool rootEnded = false;
    XmlStreamReader::XmlNodeType type;
    int status;
    while ((status = m_pReader->Read(type)) == 0) {
        if (type == XmlStreamReader::XmlNodeType_Element) {
            if (!rootSeen) {
                if (!m_pReader->IsLocalName("inter-attribute-relationships")) {
                    FailHere(method,
                             TavikUtilities::formatString(
                                 "the document element is <%s>, not <inter-attribute-relationships>",
                                 m_pReader->GetLocalName()));
                }
                rootSeen = true;
                // Taken while the reader still stands on the element, before the attribute walk
                // moves it. A self-closing root has no end tag to wait for, so it counts as ended
                // at once and a relationship after it is refused.
                const bool empty = m_pReader->IsEmptyElement();
                ReadRootAttributes();
                rootEnded = empty;
                continue;
            }
            // Only relationships inside the root are accepted: another name fails, and so does a
            // correctly named element after the root has ended.
            if (rootEnded || !m_pReader->IsLocalName("inter-attribute-relationship")) {
                FailHere(method, TavikUtilities::formatString("<%s> is not a relationship", m_pReader->GetLocalName()));
            }
            const bool empty = m_pReader->IsEmptyElement();
            const std::int32_t line = m_pReader->GetLineNumber();
            CXString relationshipType;
            // Cleared for each relationship, so one without an "id" does not carry the id of the
            // one before it. The condition builders take this member when they are made, so it
            // must be set before the body is read.
            m_currentId = CXString();
            Relationship relationship;
            BeginRelationship(relationship, relationshipType, line);
            ReadRelationshipAttributes(relationshipType);
            // Must be set before ReadRelationship, which looks at the type to decide what kind of
            // target a <then> produces.
            relationship.type = relationshipType;
            relationship.remove = IsName(relationshipType, "remove-constraint");
            // Trims a temporary copy, so a type of blanks alone is refused while an accepted type
            // keeps its blanks.
            if (CXString(relationshipType).Trim().IsEmpty()) {
                FailHere(method, "the relationship has no \"relationship-type\"");
            }
            // A self-closing relationship has no body or end tag; reading on would swallow the
            // relationships that follow it. It is still finished below like the others.
            if (!empty) {
                ReadRelationship(relationship);
            }
            FinishRelationship(relationship);
        } else if (type == XmlStreamReader::XmlNodeType_EndElement) {
            if (m_pReader->IsLocalName("inter-attribute-relationships")) {
                rootEnded = true;
            }
        }
        // Text, CDATA, comments and processing instructions outside a body are dropped.
    }
    // The nested readers simply stop when Read gives something other than 0, and the relationship
    // they were in still goes through FinishRelationship. The import then depends on the next Read
    // in the loop above giving the error again, so that it ends here and not in HandOver.
    if (status < 0) {
        Fail(kXmlLiteConstraintParserSource, method, m_pReader->GetErrorLine(), m_pReader->GetErrorReason());
    }
    // Catches input that ends without an error but held no element, such as one with comments
    // alone.
    if (!rootSeen) {
        FailHere(method, "the file holds no document element");
    }
    // Drops the reader before the hand-over, which needs only the collected definitions. A line
    // number asked for after this point comes from the new reader, not from a place in the file.
    m_pReader = std::make_unique<XmlStreamReader>();
    HandOver();
    return true;
}

// "version" is the one attribute allowed on the root; without it m_version keeps the value it had.
void XmlLiteConstraintParser::ReadRootAttributes()
{
    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0; moved = m_pReader->MoveToNextAttribute()) {
        if (!m_pReader->IsLocalName("version")) {
            FailHere("XmlLiteConstraintParser::ReadAttributes",
                     TavikUtilities::formatString("the attribute \"%s\" is unknown", m_pReader->GetLocalName()));
        }
        m_version = m_pReader->GetValue();
    }
}

// Fills the type through the parameter and the id through m_currentId. Neither is required here:
// the caller checks the type, and a missing id stays empty.
void XmlLiteConstraintParser::ReadRelationshipAttributes(CXString& type)
{
    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0; moved = m_pReader->MoveToNextAttribute()) {
        if (m_pReader->IsLocalName("relationship-type")) {
            type = m_pReader->GetValue();
        } else if (m_pReader->IsLocalName("id")) {
            m_currentId = m_pReader->GetValue();
        } else {
            FailHere("XmlLiteConstraintParser::ReadAttributes",
                     TavikUtilities::formatString("the attribute \"%s\" is unknown", m_pReader->GetLocalName()));
        }
    }
}

// Starts just after the relationship's start tag and returns on its end tag, leaving the cursor
// ready for the next relationship. The <if>, <always> and <then> children may come in mixed order,
// as each is stored in its own part of the relationship.
void XmlLiteConstraintParser::ReadRelationship(Relationship& relationship)
{
    const char* const method = "XmlLiteConstraintParser::ReadRelationship";
    XmlStreamReader::XmlNodeType type;
    // Inside the "source" element, whose text names the relationship.
    bool inSource = false;
    while (m_pReader->Read(type) == 0) {
        if (type == XmlStreamReader::XmlNodeType_EndElement) {
            if (m_pReader->IsLocalName("inter-attribute-relationship")) {
                return;
            }
            // Only the end tag of <source> ends the collecting; other end tags met inside it leave
            // the flag as it was.
            inSource = inSource && !m_pReader->IsLocalName("source");
            continue;
        }
        if (inSource && (type == XmlStreamReader::XmlNodeType_Text || type == XmlStreamReader::XmlNodeType_CDATA)) {
            // Appended, not assigned, because a comment or CDATA section splits the name into
            // several nodes: "Tray" followed by a CDATA "2" gives "Tray2".
            relationship.source += m_pReader->GetValue();
        }
        if (type != XmlStreamReader::XmlNodeType_Element) {
            continue;
        }
        // A self-closing <source> is not entered, since no end tag would come to clear the flag
        // and later text would be added to the name.
        if (m_pReader->IsLocalName("source") && !m_pReader->IsEmptyElement()) {
            inSource = true;
            continue;
        }
        if (m_pReader->IsLocalName("if")) {
            // Several <if> and <always> elements are joined into one trigger, whereas a later
            // <then> replaces the target of an earlier one.
            JoinTrigger(relationship, ReadCondition(relationship, false));
        } else if (m_pReader->IsLocalName("always")) {
            JoinTrigger(relationship, AlwaysCondition());
        } else if (m_pReader->IsLocalName("then")) {
            if (IsName(relationship.type, "ui-state-restriction")) {
                relationship.disableTarget = ReadDisableCondition(relationship);
            } else {
                relationship.target = ReadCondition(relationship, true);
            }
        } else if (m_pReader->IsLocalName("relationship-options")) {
            ReadRelationshipOptions(relationship.options);
        } else if (!ConstraintXmlVocabulary::IsSkippedRelationshipChild(m_pReader->GetLocalName())) {
            // The content of the skipped elements is read on by this loop.
            FailHere(method, TavikUtilities::formatString("<%s> is not allowed in a relationship",
                                                          m_pReader->GetLocalName()));
        }
    }
    // The end of the input: the top-level loop reports it.
}

// Used for triggers and for ordinary targets; the flag is true for targets alone, so ui-states
// named in an <if> are not applied to the relationship's options.
Condition XmlLiteConstraintParser::ReadCondition(Relationship& relationship, bool applyUiStates)
{
    ConditionBuilder builder(m_services, m_currentId);
    // ReadConditionBody stops only at an </if> or </then>. Called for a self-closing element, it
    // would run on into the siblings and take the end tag of another condition.
    if (!m_pReader->IsEmptyElement()) {
        ReadConditionBody(builder, relationship);
    }
    Condition condition = builder.CreateCondition();
    FinishBody(relationship, builder);
    if (applyUiStates) {
        builder.ApplyUiStateRestrictions(relationship.options);
    }
    return condition;
}

// The <then> of a "ui-state-restriction". With a wildcard feature the returned pointer stays
// unset, but the ui-states are applied to the options all the same.
TvkSharedPtr<IConditionMkII> XmlLiteConstraintParser::ReadDisableCondition(Relationship& relationship)
{
    ConditionBuilder builder(m_services, m_currentId);
    if (!m_pReader->IsEmptyElement()) {
        ReadConditionBody(builder, relationship);
    }
    TvkSharedPtr<IConditionMkII> condition;
    if (!builder.m_feature.IsWildcard()) {
        condition = builder.CreateDisableCondition();
    }
    builder.ApplyUiStateRestrictions(relationship.options);
    return condition;
}

// Works as a state machine over the node stream. The context says whether an <attribute> or an
// <operation> was met last, the mode says what the next text belongs to, and the kind is the
// syntax of the latest <value>. End tags do not reset the context, so the order of the start tags
// decides what goes together.
void XmlLiteConstraintParser::ReadConditionBody(ConditionBuilder& builder, Relationship& relationship)
{
    const char* const method = "XmlLiteConstraintParser::ReadConditionBody";
    enum { CONTEXT_NONE, CONTEXT_ATTRIBUTE, CONTEXT_OPERATION } context = CONTEXT_NONE;
    TextMode mode = TM_NONE;
    ValueSyntaxEnum kind = ConstraintXmlVocabulary::VS_NONE;
    bool secondAttribute = false;
    bool uiTest = false;
    // Slots are the lower and upper bound, and for sizes x lower, x upper, y lower, y upper. The
    // marker is compared as a number, so a bound may not have this value itself.
    std::int32_t range[2] = {kUnreadBound, kUnreadBound};
    std::int32_t sizes[4] = {kUnreadBound, kUnreadBound, kUnreadBound, kUnreadBound};
    // The dimension element met last: "x-dimension", "y-dimension" or none.
    enum { AXIS_NONE, AXIS_X, AXIS_Y } axis = AXIS_NONE;
    RecentBoundEnum recentBound = RB_NONE;
    XmlStreamReader::XmlNodeType type;
    while (m_pReader->Read(type) == 0) {
        switch (type) {
            case XmlStreamReader::XmlNodeType_Element: {
                // The names are told apart in the order they are most often
                // met; only an element none of them names can be a bound.
                recentBound = RB_NONE;
                if (m_pReader->IsLocalName("attribute")) {
                    CXString featureName;
                    bool named = false;
                    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0;
                         moved = m_pReader->MoveToNextAttribute()) {
                        if (!m_pReader->IsLocalName("attribute-name")) {
                            FailHere(method, TavikUtilities::formatString("the attribute \"%s\" is unknown",
                                                                          m_pReader->GetLocalName()));
                        }
                        featureName = m_pReader->GetValue();
                        named = true;
                    }
                    if (!named) {
                        FailHere(method, "an <attribute> has no \"attribute-name\"");
                    }
                    const FeatureId feature = LookUpFeature(featureName, relationship);
                    // An attribute that follows an operation is the right-hand side of a
                    // comparison between two features. For attribute A, operation, attribute B,
                    // the builder gets A as m_feature and B as m_secondFeature, with collection
                    // syntax in place of a literal value.
                    if (context == CONTEXT_OPERATION) {
                        builder.m_secondFeature = feature;
                        builder.m_valueSyntax = CpssSyntax::ECPSS_COLLECTION;
                        secondAttribute = true;
                    } else {
                        builder.m_feature = feature;
                        secondAttribute = false;
                    }
                    // Set in both cases, so a <context> after the second attribute is allowed, and
                    // secondAttribute then sends it to that feature.
                    context = CONTEXT_ATTRIBUTE;
                } else if (m_pReader->IsLocalName("operation")) {
                    CXString test;
                    uiTest = ReadOperation(test);
                    if (uiTest) {
                        // For a ui-state test only the negation is stored, ahead of the states it
                        // applies to: "not-restricted" with <ui-state> "hidden" gives the list
                        // "not-restricted", "hidden". "restricted" adds nothing, and m_test is
                        // left alone in both cases.
                        if (IsName(test, "not-restricted")) {
                            builder.m_uiStates.push_back(test);
                        }
                    } else {
                        builder.m_test = test;
                    }
                    context = CONTEXT_OPERATION;
                } else if (m_pReader->IsLocalName("value")) {
                    if (context != CONTEXT_OPERATION || uiTest) {
                        FailHere(method, "a <value> outside a test-value <operation>");
                    }
                    kind = ReadValueSyntax();
                    // Each value starts with unread bounds; otherwise the lower bound of one range
                    // could be paired with the upper bound of the next.
                    range[0] = range[1] = kUnreadBound;
                    for (std::int32_t& size : sizes) {
                        size = kUnreadBound;
                    }
                    mode = TM_VALUE;
                    // A text value the reader reports as self-closing has no text node to wait
                    // for, so the empty string is recorded at once.
                    if (kind == ConstraintXmlVocabulary::VS_TEXT && m_pReader->IsEmptyElement()) {
                        builder.m_textValue = CXString();
                        builder.m_valueSyntax = CpssSyntax::ECPSS_TEXT;
                        mode = TM_NONE;
                    }
                } else if (m_pReader->IsLocalName("context")) {
                    if (context != CONTEXT_ATTRIBUTE) {
                        FailHere(method, "a <context> comes before any <attribute>");
                    }
                    mode = TM_CONTEXT;
                } else if (m_pReader->IsLocalName("condition-options")) {
                    ReadConditionOptions(builder);
                } else if (m_pReader->IsLocalName("ui-state")) {
                    mode = TM_UI_STATE;
                } else if (m_pReader->IsLocalName("x-dimension")) {
                    axis = AXIS_X;
                } else if (m_pReader->IsLocalName("y-dimension")) {
                    axis = AXIS_Y;
                } else {
                    // The bound and the mode are set together here, and the range texts below need
                    // both to store a number.
                    recentBound = RecentBoundOf(*m_pReader);
                    if (recentBound == RB_LOWER) {
                        mode = TM_LOWER_BOUND;
                    } else if (recentBound == RB_UPPER) {
                        mode = TM_UPPER_BOUND;
                    } else {
                        FailHere(method, TavikUtilities::formatString("<%s> is not allowed in a condition",
                                                                      m_pReader->GetLocalName()));
                    }
                }
                break;
            }
            case XmlStreamReader::XmlNodeType_Text: {
                const CXString text = m_pReader->GetValue();
                // Context and ui-state texts are tested first because the kind outlives its
                // <value>: after a range value, such a text would otherwise land in the range
                // branches and be lost.
                if (mode == TM_CONTEXT) {
                    if (!AddContext(builder, text, secondAttribute)) {
                        FailHere(method, TavikUtilities::formatString("the context \"%s\" names no setting", text));
                    }
                } else if (mode == TM_UI_STATE) {
                    builder.m_uiStates.push_back(CXString(text).Trim());
                } else if (kind == ConstraintXmlVocabulary::VS_RANGE_OF_INTEGER) {
                    if (mode == TM_LOWER_BOUND || mode == TM_UPPER_BOUND) {
                        const bool lower = recentBound == RB_LOWER;
                        if (recentBound != RB_NONE) {
                            range[lower ? 0 : 1] = ReadInteger(text);
                        }
                        // Passed on only once both bounds are known, in either order and sorted.
                        // With lower 9 and upper 3, the 9 alone does nothing, then the 3 completes
                        // the pair and SetRange gets 3 and 9.
                        if (range[0] != kUnreadBound && range[1] != kUnreadBound) {
                            builder.SetRange(std::min(range[0], range[1]), std::max(range[0], range[1]));
                        }
                    }
                } else if (kind == ConstraintXmlVocabulary::VS_MEDIA_SIZE_RANGE) {
                    if (mode == TM_LOWER_BOUND || mode == TM_UPPER_BOUND) {
                        if (axis == AXIS_NONE) {
                            FailHere(method, "a media-size bound outside <x-dimension> and <y-dimension>");
                        }
                        const bool lower = recentBound == RB_LOWER;
                        if (recentBound != RB_NONE) {
                            // The axis picks the pair and the bound picks the slot in it: an upper
                            // bound under <y-dimension> goes to 2 + 1 = 3.
                            sizes[(axis == AXIS_X ? 0 : 2) + (lower ? 0 : 1)] = ReadInteger(text);
                        }
                        bool complete = true;
                        for (const std::int32_t size : sizes) {
                            complete = complete && size != kUnreadBound;
                        }
                        if (complete) {
                            // Stored as smallest x, largest x, smallest y, largest y, with each
                            // axis sorted by itself, so swapped bounds within a dimension are
                            // accepted.
                            builder.m_mediaSizeRange[0] = std::min(sizes[0], sizes[1]);
                            builder.m_mediaSizeRange[1] = std::max(sizes[0], sizes[1]);
                            builder.m_mediaSizeRange[2] = std::min(sizes[2], sizes[3]);
                            builder.m_mediaSizeRange[3] = std::max(sizes[2], sizes[3]);
                            // After a complete size, a further bound needs its own dimension
                            // element first, or the check above fails it.
                            axis = AXIS_NONE;
                        }
                    }
                } else if (mode == TM_VALUE && kind != ConstraintXmlVocabulary::VS_NONE) {
                    const CXString reason = RecordValue(builder, kind, text);
                    if (!reason.IsEmpty()) {
                        FailHere(method, reason);
                    }
                    // Marks the text as delivered, so the end tag does not overwrite it with an
                    // empty string. The other syntaxes stay in TM_VALUE and record further text
                    // nodes too.
                    if (kind == ConstraintXmlVocabulary::VS_TEXT) {
                        mode = TM_NONE;
                    }
                }
                break;
            }
            case XmlStreamReader::XmlNodeType_ProcessingInstruction:
                // An instruction counts as the last name met: inside a <lower-bound>, one with an
                // unrelated name sets RB_NONE, and the text after it is not stored as a bound.
                recentBound = RecentBoundOf(*m_pReader);
                break;
            case XmlStreamReader::XmlNodeType_EndElement: {
                // Reaching an end tag with a text value still pending means that no text came, as
                // in an opened and directly closed <value>. The value is then the empty string,
                // which differs from having no value. This must precede the return below.
                if (kind == ConstraintXmlVocabulary::VS_TEXT && mode == TM_VALUE) {
                    builder.m_textValue = CXString();
                    builder.m_valueSyntax = CpssSyntax::ECPSS_TEXT;
                    mode = TM_NONE;
                }
                if (m_pReader->IsLocalName("if") || m_pReader->IsLocalName("then")) {
                    return;
                }
                // Only the texts of a range value read the bound, and every
                // element resets it, so outside a range value it can wait.
                if (kind == ConstraintXmlVocabulary::VS_RANGE_OF_INTEGER ||
                    kind == ConstraintXmlVocabulary::VS_MEDIA_SIZE_RANGE) {
                    recentBound = RecentBoundOf(*m_pReader);
                }
                break;
            }
            default:
                // CDATA and comments are dropped.
                break;
        }
    }
}

// Returns true for a ui-state test and false for a value test, with the accepted word in test. If
// both attributes are present, the later one decides both results: "test-value" followed by
// test-ui-state="restricted" gives true and "restricted".
bool XmlLiteConstraintParser::ReadOperation(CXString& test)
{
    const char* const method = "XmlLiteConstraintParser::ReadOperation";
    bool uiTest = false;
    bool any = false;
    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0; moved = m_pReader->MoveToNextAttribute()) {
        const CXString value = m_pReader->GetValue();
        if (m_pReader->IsLocalName("test-value")) {
            if (!ConstraintXmlVocabulary::IsTest(value)) {
                FailHere(method, TavikUtilities::formatString("\"%s\" is no test", value));
            }
            uiTest = false;
        } else if (m_pReader->IsLocalName("test-ui-state")) {
            if (!IsName(value, "restricted") && !IsName(value, "not-restricted")) {
                FailHere(method, TavikUtilities::formatString("\"%s\" is no ui-state test", value));
            }
            uiTest = true;
        } else {
            FailHere(method,
                     TavikUtilities::formatString("the attribute \"%s\" is unknown", m_pReader->GetLocalName()));
        }
        test = value;
        any = true;
    }
    if (!any) {
        FailHere(method, "an <operation> has neither \"test-value\" nor \"test-ui-state\"");
    }
    return uiTest;
}

// The result is never VS_NONE, since an unknown name and a missing "syntax" both fail. The body
// reader relies on this, as it ignores value text while the kind is VS_NONE.
ValueSyntaxEnum XmlLiteConstraintParser::ReadValueSyntax()
{
    const char* const method = "XmlLiteConstraintParser::ReadValueSyntax";
    ValueSyntaxEnum kind = ConstraintXmlVocabulary::VS_NONE;
    bool any = false;
    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0; moved = m_pReader->MoveToNextAttribute()) {
        if (!m_pReader->IsLocalName("syntax")) {
            FailHere(method,
                     TavikUtilities::formatString("the attribute \"%s\" is unknown", m_pReader->GetLocalName()));
        }
        kind = ConstraintXmlVocabulary::ValueSyntaxForName(m_pReader->GetValue());
        if (kind == ConstraintXmlVocabulary::VS_NONE) {
            FailHere(method, TavikUtilities::formatString("\"%s\" is no value syntax", m_pReader->GetValue()));
        }
        any = true;
    }
    if (!any) {
        FailHere(method, "a <value> has no \"syntax\"");
    }
    return kind;
}

// Options are attributes, merged one by one into the builder's set, so several <condition-options>
// elements in a condition add up. The name is checked before the merge, which lets a false result
// from the merge be reported as a bad value and not as an unknown option.
void XmlLiteConstraintParser::ReadConditionOptions(ConditionBuilder& builder)
{
    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0; moved = m_pReader->MoveToNextAttribute()) {
        const CXString name = m_pReader->GetLocalName();
        const CXString value = m_pReader->GetValue();
        if (!ConstraintXmlVocabulary::IsConditionOption(name)) {
            FailHere("XmlLiteConstraintParser::ReadConditionOptions",
                     TavikUtilities::formatString("the condition option \"%s\" is unknown", name));
        }
        if (!ConstraintXmlVocabulary::MergeConditionOption(name, value, builder.m_options)) {
            FailHere("XmlLiteConstraintParser::ReadConditionOptions",
                     TavikUtilities::formatString("\"%s\" is no value of the condition option \"%s\"", value, name));
        }
    }
}

// Merges into the relationship's own options, the same object that the <then> readers pass to
// ApplyUiStateRestrictions, so both sources end up in one set whichever element comes first.
void XmlLiteConstraintParser::ReadRelationshipOptions(ConstraintMkIIOptions& options)
{
    for (int moved = m_pReader->MoveToFirstAttribute(); moved == 0; moved = m_pReader->MoveToNextAttribute()) {
        const CXString name = m_pReader->GetLocalName();
        const CXString value = m_pReader->GetValue();
        if (!ConstraintXmlVocabulary::IsRelationshipOption(name)) {
            FailHere("XmlLiteConstraintParser::ReadRelationshipOptions",
                     TavikUtilities::formatString("the relationship option \"%s\" is unknown", name));
        }
        if (!ConstraintXmlVocabulary::MergeRelationshipOption(name, value, options)) {
            FailHere("XmlLiteConstraintParser::ReadRelationshipOptions",
                     TavikUtilities::formatString("\"%s\" is no value of the relationship option \"%s\"", value,
                                                  name));
        }
    }
}
