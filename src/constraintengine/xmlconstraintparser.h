// Reads a constraint document that arrives as a byte buffer through the
// platform's document-tree parser and hands its relationships to the data
// model's constraint engine as definitions. The rules it shares with the
// streaming reader are ConstraintParser's; this reader checks the nesting
// of every element against the format's structure.
#pragma once

#include "constraintengine/conditionbuilder.h"
#include "constraintengine/constraintparser.h"
#include "toolbelt/cxstring.h"

class ByteBuffer;
class XmlDomNode;

class XmlConstraintParser : public ConstraintParser {
public:
    // Reads the buffer and, only when all of it was read, hands its
    // definitions over. False for an empty buffer and a failed import
    // (failure, when given, tells why: the buffer's name, line, reason);
    // ExceptionXMLConstraintVersionMismatch is passed on.
    static bool ImportFromBuffer(const XmlConstraintServices& services, const ByteBuffer& buffer,
                                 CXString* failure = nullptr);

    explicit XmlConstraintParser(const XmlConstraintServices& services);

    // Parses the buffer and walks its document; false on failure.
    bool ParseBuffer(const ByteBuffer& buffer);

private:
    [[noreturn]] void FailAt(const XmlDomNode& node, const char* method, const CXString& reason);
    // Every attribute of the element is one of the names.
    void RequireKnownAttributes(const XmlDomNode& element, std::initializer_list<const char*> names,
                                const char* method);
    void WalkDomTreeAndAddConstraints(const XmlDomNode& root);
    void CreateConstraintFromInterAttributeRelationshipNode(const XmlDomNode& element, const CXString& type);
    Condition CreateTargetCondition(const XmlDomNode& element, Relationship& relationship);
    TvkSharedPtr<IConditionMkII> CreateUiStateTargetCondition(const XmlDomNode& element,
                                                              Relationship& relationship);
    void PopulateConditionBuilder(const XmlDomNode& element, ConditionBuilder& builder, Relationship& relationship);
    void ReadContexts(const XmlDomNode& element, ConditionBuilder& builder, bool second);
    void ReadOperationData(const XmlDomNode& element, ConditionBuilder& builder, Relationship& relationship);
    void ReadStateOperationData(const XmlDomNode& element, const CXString& test, ConditionBuilder& builder);
    void ReadValueData(const XmlDomNode& element, ConditionBuilder& builder);
    void ReadAttributeValueData(const XmlDomNode& element, ConditionBuilder& builder, Relationship& relationship);
    void ReadBounds(const XmlDomNode& element, std::int32_t& lower, std::int32_t& upper);
    void ReadConditionOptions(const XmlDomNode& element, ConditionBuilder& builder);
    void ReadConstraintOptions(const XmlDomNode& element, ConstraintMkIIOptions& options);
};
