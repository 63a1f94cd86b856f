// Reads a constraint file from a path in one forward pass over the
// platform's streaming XML reader and hands its relationships to the data
// model's constraint engine as definitions. The rules it shares with the
// document-tree reader are ConstraintParser's; this reader dispatches the
// elements of a relationship and of a body flat, in document order, with
// two order rules: "context" only after an "attribute", "value" only in a
// test-value "operation".
#pragma once

#include <cstdint>
#include <memory>

#include "constraintengine/conditionbuilder.h"
#include "constraintengine/constraintparser.h"
#include "toolbelt/cxstring.h"

class XmlStreamReader;

class XmlLiteConstraintParser : public ConstraintParser {
public:
    // Reads the file and, only when all of it was read, hands its
    // definitions over. False for a blank path, a file that cannot be read
    // and a failed import (failure, when given, tells why: file, line,
    // reason); ExceptionXMLConstraintVersionMismatch is passed on.
    static bool ImportFromFile(const XmlConstraintServices& services, CXString path, CXString* failure = nullptr);

    XmlLiteConstraintParser(const XmlConstraintServices& services, const CXString& path);
    ~XmlLiteConstraintParser();

    // The top-level pass over the opened file; false when the file is not
    // open or was read already.
    bool ParseAndAddConstraints();

private:
    // The text of a body is read as one of these.
    enum TextMode { TM_NONE, TM_CONTEXT, TM_VALUE, TM_LOWER_BOUND, TM_UPPER_BOUND, TM_UI_STATE };

    [[noreturn]] void FailHere(const char* method, const CXString& reason);
    void ReadRootAttributes();
    void ReadRelationshipAttributes(CXString& type);
    void ReadRelationship(Relationship& relationship);
    Condition ReadCondition(Relationship& relationship, bool applyUiStates);
    TvkSharedPtr<IConditionMkII> ReadDisableCondition(Relationship& relationship);
    void ReadConditionBody(ConditionBuilder& builder, Relationship& relationship);
    // Test text; true for a test-ui-state operation.
    bool ReadOperation(CXString& test);
    ConstraintXmlVocabulary::ValueSyntaxEnum ReadValueSyntax();
    void ReadConditionOptions(ConditionBuilder& builder);
    void ReadRelationshipOptions(ConstraintMkIIOptions& options);

    CXString m_path;
    std::unique_ptr<XmlStreamReader> m_pReader;
    CXString m_version;
};
