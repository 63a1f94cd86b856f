// The rules of the secure-print passcode dialog: the length hint it shows,
// when OK may be pressed, which typed characters it takes, and the warning
// for a passcode of the wrong length.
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
    // Both texts the same, not empty, and of a length from the minimum to
    // the maximum.
    bool IsAcceptable(const CXString& passcode, const CXString& confirmation) const;
    bool IsLengthAllowed(std::size_t length) const;
    // The first character of the text outside the allowed set; npos when
    // every one is in it (digits only: always npos, the field itself takes
    // digits only).
    std::size_t FirstRejected(const CXString& text) const;
    // The warning for a passcode of the wrong length (texts 2983 and 2899),
    // naming the dialog by its caption.
    CXString LengthWarning(const CXString& dialogCaption) const;

    std::int32_t GetMinimumLength() const { return m_iMinimum; }
    std::int32_t GetMaximumLength() const { return m_iMaximum; }

private:
    std::int32_t m_iMinimum;
    std::int32_t m_iMaximum;
    bool m_bFreeCharacters;
    CXString m_allowed;
};
