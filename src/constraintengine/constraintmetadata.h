// Where a constraint came from: a stack of lines, each an origin tag, a
// comment line starting with "::COMMENT:: " or the continuation of the
// comment before it, turned into the comment strings shown in diagnostics;
// and the name a person knows the rule by, which a report of what the rule
// changed shows beside the change.
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"

class ConstraintMetaData {
public:
    ConstraintMetaData();
    explicit ConstraintMetaData(CXString stack);
    ConstraintMetaData(const ConstraintMetaData& other);
    ConstraintMetaData& operator=(const ConstraintMetaData& other);
    ~ConstraintMetaData();

    void SetConstraintStackString(const CXString& stack) { m_constraintStack = stack; }
    CXString GetConstraintStackString() const { return m_constraintStack; }
    // The comments of the stack without its origin tags: each comment line
    // with the lines that continue it, joined by blanks; every comment but
    // the last ends in CR-LF.
    std::vector<CXString> GetConstraintCommentStrings() const;

    // A constraint file's relationship: its "id", else the text of its
    // "source" element, else "FILE:LINE" of the relationship. Empty for a
    // rule the code wrote.
    void SetRuleName(const CXString& name) { m_ruleName = name; }
    const CXString& GetRuleName() const { return m_ruleName; }

private:
    CXString m_constraintStack;
    CXString m_ruleName;
};
