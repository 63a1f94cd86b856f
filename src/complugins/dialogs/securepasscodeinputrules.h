// The rules of the secure-print passcode dialog: the length hint it shows,
// which typed characters it takes, which passcode OK takes, and the rule
// its warning names when it refuses one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/cxstring.h"

class SecurePasscodeInputRules {
public:
    static constexpr std::size_t kFieldReadLength = 256;

    SecurePasscodeInputRules(std::int32_t minimumLength, std::int32_t maximumLength, bool freeCharacters,
                             const CXString& allowedCharacters);

    // "(4 Digits)", "(6 Characters)" or "(4-8 Characters)", by texts 1447,
    // 197 and 2017.
    CXString LengthHint() const;
    bool IsLengthAllowed(std::size_t length) const;
    // The first character of the text outside the allowed set; npos when
    // every one is in it (digits only: always npos, the field itself takes
    // digits only).
    std::size_t FirstRejected(const CXString& text) const;
    // Whether OK takes the passcode: of an allowed length and every
    // character in the allowed set.
    bool IsValid(const CXString& passcode) const;
    // The rule as one sentence, by texts 4769 to 4772: "The passcode must
    // be 4 to 8 digits.", "The passcode must be 4 characters of 0-9, a-z
    // and A-Z." (the allowed set in runs).
    CXString RuleText() const;
    // The allowed set as a person reads it: runs of three or more
    // consecutive characters as "0-9", the others one by one, the last
    // after "and".
    static CXString DescribeCharacters(const CXString& allowed);

    std::int32_t GetMinimumLength() const { return m_iMinimum; }
    std::int32_t GetMaximumLength() const { return m_iMaximum; }

private:
    std::int32_t m_iMinimum;
    std::int32_t m_iMaximum;
    bool m_bFreeCharacters;
    CXString m_allowed;
};
