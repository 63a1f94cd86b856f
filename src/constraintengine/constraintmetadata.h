// Where a constraint came from: a stack of lines, each an origin tag, a
// comment line starting with "::COMMENT:: " or the continuation of the
// comment before it, turned into the comment strings shown in diagnostics.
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

private:
    CXString m_constraintStack;
};
