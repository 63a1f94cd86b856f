#include "complugins/dialogs/securepasscodeinputrules.h"

#include <string>
#include <vector>

#include "toolbelt/formatstring.h"
#include "toolbelt/textresourceloader.h"

namespace securepasscodeinputrules_detail {

constexpr std::uint32_t kHintRange = 2017;
constexpr std::uint32_t kHintCharacters = 197;
constexpr std::uint32_t kHintDigits = 1447;
constexpr std::uint32_t kRuleDigitRange = 4769;
constexpr std::uint32_t kRuleDigits = 4770;
constexpr std::uint32_t kRuleCharacterRange = 4771;
constexpr std::uint32_t kRuleCharacters = 4772;

}  // namespace securepasscodeinputrules_detail

SecurePasscodeInputRules::SecurePasscodeInputRules(std::int32_t minimumLength, std::int32_t maximumLength,
                                                   bool freeCharacters, const CXString& allowedCharacters)
    : m_iMinimum(minimumLength), m_iMaximum(maximumLength), m_bFreeCharacters(freeCharacters),
      m_allowed(allowedCharacters)
{
    using namespace securepasscodeinputrules_detail;
}

CXString SecurePasscodeInputRules::LengthHint() const
{
    using namespace securepasscodeinputrules_detail;
    if (m_iMinimum != m_iMaximum) {
        return TavikUtilities::formatString(TextResourceLoader::LoadStringW(kHintRange), m_iMinimum, m_iMaximum);
    }
    return TavikUtilities::formatString(TextResourceLoader::LoadStringW(m_bFreeCharacters ? kHintCharacters : kHintDigits),
                                        m_iMinimum);
}

bool SecurePasscodeInputRules::IsLengthAllowed(std::size_t length) const
{
    using namespace securepasscodeinputrules_detail;
    return static_cast<std::int64_t>(length) >= m_iMinimum && static_cast<std::int64_t>(length) <= m_iMaximum;
}

std::size_t SecurePasscodeInputRules::FirstRejected(const CXString& text) const
{
    using namespace securepasscodeinputrules_detail;
    if (!m_bFreeCharacters) {
        return std::u16string::npos;
    }
    for (std::size_t i = 0; i < text.Str().size(); ++i) {
        if (m_allowed.Str().find(text.Str()[i]) == std::u16string::npos) {
            return i;
        }
    }
    return std::u16string::npos;
}

bool SecurePasscodeInputRules::IsValid(const CXString& passcode) const
{
    using namespace securepasscodeinputrules_detail;
    if (!IsLengthAllowed(passcode.Str().size())) {
        return false;
    }
    const std::u16string& allowed = m_bFreeCharacters ? m_allowed.Str() : std::u16string(u"0123456789");
    for (const char16_t c : passcode.Str()) {
        if (allowed.find(c) == std::u16string::npos) {
            return false;
        }
    }
    return true;
}

CXString SecurePasscodeInputRules::RuleText() const
{
    using namespace securepasscodeinputrules_detail;
    const bool exact = m_iMinimum == m_iMaximum;
    if (!m_bFreeCharacters) {
        return exact ? TavikUtilities::formatString(TextResourceLoader::LoadStringW(kRuleDigits), m_iMinimum)
                     : TavikUtilities::formatString(TextResourceLoader::LoadStringW(kRuleDigitRange), m_iMinimum,
                                                    m_iMaximum);
    }
    const CXString characters = DescribeCharacters(m_allowed);
    return exact ? TavikUtilities::formatString(TextResourceLoader::LoadStringW(kRuleCharacters), m_iMinimum,
                                                characters)
                 : TavikUtilities::formatString(TextResourceLoader::LoadStringW(kRuleCharacterRange), m_iMinimum,
                                                m_iMaximum, characters);
}

CXString SecurePasscodeInputRules::DescribeCharacters(const CXString& allowed)
{
    using namespace securepasscodeinputrules_detail;
    const std::u16string& set = allowed.Str();
    std::vector<std::u16string> parts;
    for (std::size_t i = 0; i < set.size();) {
        std::size_t end = i + 1;
        while (end < set.size() && set[end] == set[end - 1] + 1) {
            ++end;
        }
        if (end - i >= 3) {
            parts.push_back(std::u16string(1, set[i]) + u"-" + std::u16string(1, set[end - 1]));
        } else {
            for (std::size_t j = i; j < end; ++j) {
                parts.push_back(std::u16string(1, set[j]));
            }
        }
        i = end;
    }
    std::u16string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += i + 1 == parts.size() ? u" and " : u", ";
        }
        text += parts[i];
    }
    return CXString(text);
}
