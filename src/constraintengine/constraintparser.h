// What both constraint file readers share: the services they hand their
// definitions and condition builders to, the relationship being read, and
// the rules that turn a finished relationship into one definition.
//
// A file is imported whole or not at all: definitions are collected while
// the file is read and handed to the engine, in document order, only when
// the whole file was read. A failure names the file, the line, the
// relationship and the reason; the relationships read before it are
// dropped with it. A relationship whose feature the dictionary does not
// know, or that lacks a trigger or a target, is skipped alone, with a trace
// line saying why.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/constraintxmlvocabulary.h"
#include "constraintengine/xmlconstraintservices.h"
#include "datamodel/attributes/featureid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/tvksharedptr.h"

class ByteBuffer;
class ConditionBuilder;
class ConstraintMkIIDefinition;
class IConditionMkII;

TAVIK_DECLARE_EXCEPTION(ExceptionXMLConstraintFileParseFailed, TavikException)
TAVIK_DECLARE_EXCEPTION(ExceptionXMLConstraintVersionMismatch, TavikException)

class ConstraintParser {
public:
    // The failure that ended the last import, as "file:line: reason"; empty
    // after an import that succeeded.
    const CXString& GetFailure() const { return m_failure; }
    // The relationships of the last import that were skipped, one
    // "file:line: relationship ...: reason" each.
    const std::vector<CXString>& GetSkipped() const { return m_skipped; }

protected:
    // One relationship while it is read.
    struct Relationship {
        CXString type;
        bool remove = false;
        std::int32_t line = 0;
        Condition trigger;
        Condition target;
        TvkSharedPtr<IConditionMkII> disableTarget;
        ConstraintMkIIOptions options;
        // The text of its "source" element, which names it when it has no id.
        CXString source;
        // Why the relationship is skipped; empty while it is kept.
        CXString skipReason;
    };

    ConstraintParser(const XmlConstraintServices& services, CXString fileName);
    ~ConstraintParser();
    ConstraintParser(const ConstraintParser&) = delete;
    ConstraintParser& operator=(const ConstraintParser&) = delete;

    // Starts a relationship with the current id.
    void BeginRelationship(Relationship& relationship, const CXString& type, std::int32_t line);
    // Sets the trigger, or joins it to the one there is: both must hold.
    static void JoinTrigger(Relationship& relationship, const Condition& condition);
    // The trigger that always holds.
    static Condition AlwaysCondition();
    // Marks the relationship skipped (the first reason counts).
    static void Skip(Relationship& relationship, const CXString& reason);
    // Applies the type, makes the definition and queues it, named for the
    // reports of what it changed (ConstraintMetaData::GetRuleName); a
    // skipped relationship, or one without trigger or target, is traced
    // instead.
    void FinishRelationship(Relationship& relationship);
    // Hands the queued definitions to the engine, in document order.
    void HandOver();
    // Throws ExceptionXMLConstraintFileParseFailed naming file, line,
    // current relationship and reason.
    [[noreturn]] void Fail(const char* sourceFile, const char* method, std::int32_t line, const CXString& reason);
    // The feature of that name; an unknown one skips the relationship.
    FeatureId LookUpFeature(const CXString& name, Relationship& relationship);
    // An integer of the file: rounded, any text accepted.
    static std::int32_t ReadInteger(const CXString& text);
    // A context path into the first or second context list; false when it
    // names no setting.
    bool AddContext(ConditionBuilder& builder, const CXString& text, bool second) const;
    // The text of a value of that syntax into the builder; the reason when
    // the text is no value of it.
    static CXString RecordValue(ConditionBuilder& builder, ConstraintXmlVocabulary::ValueSyntaxEnum kind,
                                const CXString& text);
    // A body whose condition could not be built skips its relationship.
    static void FinishBody(Relationship& relationship, const ConditionBuilder& builder);
    // The import failed: everything queued is dropped, the failure kept
    // and traced.
    void Abandon(const CXString& failure);

    XmlConstraintServices m_services;
    // Filled by neither reader.
    std::vector<CXString> m_strings;
    // Whether an unconvertible context fails the file rather than being
    // skipped ("XmlConstraintDontThrowParseException" of the machine's
    // settings set to non-zero skips).
    bool m_bThrowOnContextFailure = true;
    CXString m_currentId;
    CXString m_fileName;
    // The relationships begun so far, counting from 1.
    std::int32_t m_relationshipNumber = 0;

private:
    CXString DescribeRelationship() const;

    struct Pending {
        TvkSharedPtr<ConstraintMkIIDefinition> definition;
        bool remove;
    };
    std::vector<Pending> m_pending;
    CXString m_failure;
    std::vector<CXString> m_skipped;
};
