/*
 * Turns the relationships of a constraint file into queued definitions and passes them to the
 * constraints engine once reading is over. A reader calls BeginRelationship, fills the
 * Relationship with conditions made from a ConditionBuilder, then calls FinishRelationship, which
 * either queues a definition or records why there is none. Trouble confined to one relationship
 * travels as text in its skipReason, while trouble with the file travels as the exception thrown
 * by Fail. The queue m_pending lasts until HandOver or Abandon empties it. m_currentId must be set
 * before FinishRelationship or Fail runs, since names and messages are made from it.
 */
#include "constraintengine/constraintparser.h"

#include <utility>

#include "constraintengine/complexconditionoptions.h"
#include "constraintengine/conditionbuilder.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintxmlvocabulary.h"
#include "constraintengine/iconditionmkii.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/number.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"

namespace {

// "tkdv-driver-pdl": it has a value in every model, so "not unspecified"
// always holds, and an unsupported one counts as true.
constexpr DataModelIds::tagFeatureEnum kAlwaysFeature = static_cast<DataModelIds::tagFeatureEnum>(231);

// What an unknown feature name would have stood for.
constexpr DataModelIds::tagFeatureEnum kUnknownFeature = static_cast<DataModelIds::tagFeatureEnum>(37);

// A key that does not open, a missing value and an exception all give false, so the strict
// treatment of contexts is the default.
bool ReadDontThrowParseExceptionFlag()
{
    try {
        const RegistryKey key(3, CXString(), KEY_READ);
        return key.IsOpen() && key.GetLongValue("XmlConstraintDontThrowParseException", 0) != 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

// The setting is read once per parser and stored negated: 0 or missing makes
// m_bThrowOnContextFailure true, 1 makes it false. A later change reaches only parsers constructed
// after it.
ConstraintParser::ConstraintParser(const XmlConstraintServices& services, CXString fileName)
    : m_services(services), m_bThrowOnContextFailure(!ReadDontThrowParseExceptionFlag()),
      m_fileName(std::move(fileName))
{
}

ConstraintParser::~ConstraintParser() = default;

void ConstraintParser::BeginRelationship(Relationship& relationship, const CXString& type, std::int32_t line)
{
    // Counts relationships that end up skipped too, so the third one begun is number 3 in messages
    // even if the second was dropped.
    ++m_relationshipNumber;
    // Clears conditions, options and skip reason left by the previous relationship, so one object
    // can serve the whole file. It has to come before the fields are set.
    relationship = Relationship();
    relationship.type = type;
    relationship.remove = ConstraintXmlVocabulary::IsWord(type, "remove-constraint");
    relationship.line = line;
}

void ConstraintParser::JoinTrigger(Relationship& relationship, const Condition& condition)
{
    // An empty condition leaves the trigger alone; if no other condition arrives,
    // FinishRelationship finds no trigger and skips the relationship.
    if (!condition.GetICondition()) {
        return;
    }
    // Conditions nest to the left: A, B and C become ((A, B), C).
    relationship.trigger = relationship.trigger.GetICondition()
                               ? Condition(relationship.trigger, condition, ComplexConditionOptions())
                               : condition;
}

Condition ConstraintParser::AlwaysCondition()
{
    return Condition(ConstrainableFeature(kAlwaysFeature), DataModelIds::NOT_EQUAL_TO,
                     DataModelIds::VALUE_ENUM_UNSPECIFIED,
                     ConditionOptions(ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED));
}

void ConstraintParser::Skip(Relationship& relationship, const CXString& reason)
{
    // An empty skipReason means "kept", so a caller has to pass a non-empty text for the mark to
    // take effect.
    if (relationship.skipReason.IsEmpty()) {
        relationship.skipReason = reason;
    }
}

CXString ConstraintParser::DescribeRelationship() const
{
    // Zero means a failure came before any BeginRelationship. Afterwards the second relationship
    // with id A7 reads: relationship 2 "A7".
    if (m_relationshipNumber == 0) {
        return CXString("before the first relationship");
    }
    return TavikUtilities::formatString("relationship %d \"%s\"", m_relationshipNumber, m_currentId);
}

void ConstraintParser::FinishRelationship(Relationship& relationship)
{
    ConstraintXmlVocabulary::ApplyRelationshipType(relationship.type, relationship.options);
    // A disableTarget takes precedence over an ordinary target when both were read.
    const Condition target =
        relationship.disableTarget ? Condition(*relationship.disableTarget) : relationship.target;
    // A reason recorded during reading, such as an unknown feature, outranks these checks, and a
    // relationship lacking both parts is reported for its trigger only.
    if (relationship.skipReason.IsEmpty() && !relationship.trigger.GetICondition()) {
        Skip(relationship, "it has no trigger (an \"if\" that names a condition, or \"always\")");
    }
    if (relationship.skipReason.IsEmpty() && !target.GetICondition()) {
        Skip(relationship, "it has no target (a \"then\" that names a condition)");
    }
    if (!relationship.skipReason.IsEmpty()) {
        const CXString line = TavikUtilities::formatString("%s:%d: %s skipped: %s", m_fileName, relationship.line,
                                                           DescribeRelationship(), relationship.skipReason);
        // The same text goes to GetSkipped and to the trace. Returning here keeps the relationship
        // out of the queue without disturbing its neighbours.
        m_skipped.push_back(line);
        TavikTrace::Write(TavikUtilities::formatString("Constraint file %s", line));
        return;
    }
    auto definition = MakeTvkShared<ConstraintMkIIDefinition>(relationship.trigger, target, relationship.options);
    // The id a person gave the rule, else its source, else where it stands.
    CXString name = CXString(m_currentId).Trim();
    // Trimming works on a copy, so an id of blanks counts as missing while m_currentId keeps its
    // text for messages.
    if (name.IsEmpty()) {
        name = CXString(relationship.source).Trim();
    }
    if (name.IsEmpty()) {
        name = TavikUtilities::formatString("%s:%d", m_fileName, relationship.line);
    }
    definition->GetConstraintMetaData()->SetRuleName(name);
    if (!relationship.remove) {
        definition->SetIsXmlConstraint(true);
    }
    m_pending.push_back({definition, relationship.remove});
}

void ConstraintParser::HandOver()
{
    IConstraintsIntegratorMkII* engine = m_services.m_pConstraintsIntegrator;
    // The queue is emptied before the engine is called, so an exception from the engine leaves no
    // entries behind for a second hand-over.
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    // Without an engine the queued definitions are released unused and no error is raised.
    if (engine == nullptr) {
        return;
    }
    for (const Pending& entry : pending) {
        if (entry.remove) {
            engine->RemoveConstraint(entry.definition);
        } else {
            engine->AddConstraint(entry.definition);
        }
    }
}

// The line argument is a position in the constraint file. Throwing leaves m_pending as it is;
// Abandon is what clears it.
void ConstraintParser::Fail(const char* sourceFile, const char* method, std::int32_t line, const CXString& reason)
{
    ThrowTavikException<ExceptionXMLConstraintFileParseFailed>(sourceFile, __LINE__, method, "%s:%d: %s: %s",
                                                               m_fileName, line, DescribeRelationship(), reason);
}

void ConstraintParser::Abandon(const CXString& failure)
{
    // Taken before the clear because the trace reports it. It covers queued relationships only:
    // five finished with two skipped gives 3.
    const std::size_t dropped = m_pending.size();
    m_pending.clear();
    m_failure = failure;
    TavikTrace::Write(TavikUtilities::formatString(
        "Constraint file not imported, %zu relationships read before the failure dropped: %s", dropped, failure));
}

FeatureId ConstraintParser::LookUpFeature(const CXString& name, Relationship& relationship)
{
    if (FeatureId::DoesFeatureIdExist(name)) {
        return FeatureId(name);
    }
    // Written as it stands, the condition would fall on an unrelated
    // feature; the relationship means nothing without its feature.
    Skip(relationship, TavikUtilities::formatString("the feature \"%s\" is unknown", name));
    // A usable id is returned so the caller can read on; the skip reason makes FinishRelationship
    // return before a definition is built from it.
    return FeatureId(kUnknownFeature);
}

std::int32_t ConstraintParser::ReadInteger(const CXString& text)
{
    Number number;
    CXString trimmed(text);
    trimmed.Trim();
    number.SetValue(trimmed);
    return number.GetIntValue(0.499999);
}

// On false neither context list has changed. Whether that fails the file is left to the caller, as
// m_bThrowOnContextFailure is not consulted here.
bool ConstraintParser::AddContext(ConditionBuilder& builder, const CXString& text, bool second) const
{
    SettingIdentifier context;
    CXString trimmed(text);
    trimmed.Trim();
    if (!AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(trimmed, context)) {
        return false;
    }
    (second ? builder.m_secondContexts : builder.m_contexts).push_back(context);
    return true;
}

// An empty result means success, and on a reported reason the builder is unchanged. Keywords and
// page-size types append to lists, so repeated values accumulate; the other kinds overwrite.
// builder.m_feature must already be set for keywords and integers.
CXString ConstraintParser::RecordValue(ConditionBuilder& builder, ConstraintXmlVocabulary::ValueSyntaxEnum kind,
                                       const CXString& text)
{
    using namespace ConstraintXmlVocabulary;
    CXString trimmed(text);
    trimmed.Trim();
    switch (kind) {
        case VS_KEYWORD:
            // "unspecified" is handled apart from the lookup, which resolves a keyword in terms of
            // the builder's feature.
            builder.m_values.push_back(ConstraintXmlVocabulary::IsWord(trimmed, "unspecified")
                                           ? DataModelIds::VALUE_ENUM_UNSPECIFIED
                                           : ValueId::GetValueIdForStringValueHelper(builder.m_feature, trimmed,
                                                                                    nullptr)
                                                 .GetValueEnum());
            builder.m_valueSyntax = CpssSyntax::ECPSS_KEYWORD;
            return CXString();
        case VS_INTEGER: {
            const std::int32_t value = ReadInteger(trimmed);
            // An integer written for a feature measured as a dimension is stored as a length, so
            // the value matches the feature's syntax. A wildcard is not asked for its syntax and
            // keeps the plain integer.
            if (!builder.m_feature.IsWildcard() &&
                builder.m_feature.GetCpssSyntax().GetSyntaxEnum() == CpssSyntax::ECPSS_DIMENSION) {
                builder.m_lengthValue = Dimension(value, 7);
                builder.m_valueSyntax = CpssSyntax::ECPSS_DIMENSION;
            } else {
                builder.m_integerValue = value;
                builder.m_valueSyntax = CpssSyntax::ECPSS_INTEGER;
            }
            return CXString();
        }
        case VS_TEXT:
            // Takes the untrimmed text, since blanks at either end can be part of a text value.
            builder.m_textValue = text;
            builder.m_valueSyntax = CpssSyntax::ECPSS_TEXT;
            return CXString();
        case VS_BOOLEAN:
            // Only the exact lower-case words pass; "True" and "1" are refused.
            if (!IsWord(trimmed, "true") && !IsWord(trimmed, "false")) {
                return TavikUtilities::formatString("\"%s\" is no boolean", trimmed);
            }
            builder.m_booleanValue = ConstraintXmlVocabulary::IsWord(trimmed, "true");
            builder.m_valueSyntax = CpssSyntax::ECPSS_BOOLEAN;
            return CXString();
        case VS_DIMENSION: {
            Number number;
            number.SetValue(trimmed);
            // Read as a double, so a fraction survives here, whereas the integer case goes through
            // ReadInteger and rounds.
            builder.m_lengthValue = Dimension(number.GetDoubleValue(), 7);
            builder.m_valueSyntax = CpssSyntax::ECPSS_DIMENSION;
            return CXString();
        }
        case VS_PAGE_SIZE_TYPE: {
            const std::vector<std::int32_t> types = PageSizeTypesForKeyword(trimmed);
            if (types.empty()) {
                return TavikUtilities::formatString("\"%s\" is no page-size type", trimmed);
            }
            builder.m_pageSizeTypes.insert(builder.m_pageSizeTypes.end(), types.begin(), types.end());
            return CXString();
        }
        case VS_TRAY_TYPE: {
            const std::int32_t type = TrayTypeForKeyword(trimmed);
            // 0 is a valid tray type, so only a negative number means "not found".
            if (type < 0) {
                return TavikUtilities::formatString("\"%s\" is no tray type", trimmed);
            }
            builder.m_trayType = type;
            return CXString();
        }
        // Reached by VS_RANGE_OF_INTEGER, VS_MEDIA_SIZE_RANGE and VS_NONE, among others.
        default:
            return CXString("the value has no text of its own");
    }
}

void ConstraintParser::FinishBody(Relationship& relationship, const ConditionBuilder& builder)
{
    if (builder.LacksConditionHandler()) {
        Skip(relationship, builder.GetLackingHandlerReason());
    }
}
