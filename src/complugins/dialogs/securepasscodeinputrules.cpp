#include "complugins/dialogs/securepasscodeinputrules.h"

#include "toolbelt/formatstring.h"
#include "toolbelt/textresourceloader.h"

namespace securepasscodeinputrules_detail {

constexpr std::uint32_t kHintRange = 2017;
constexpr std::uint32_t kHintCharacters = 197;
constexpr std::uint32_t kHintDigits = 1447;
constexpr std::uint32_t kWarningExactLength = 2983;
constexpr std::uint32_t kWarningLengthRange = 2899;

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

bool SecurePasscodeInputRules::IsAcceptable(const CXString& passcode, const CXString& confirmation) const
{
    using namespace securepasscodeinputrules_detail;
    return passcode == confirmation && !passcode.IsEmpty() && IsLengthAllowed(passcode.Str().size());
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

CXString SecurePasscodeInputRules::LengthWarning(const CXString& dialogCaption) const
{
    using namespace securepasscodeinputrules_detail;
    if (m_iMinimum == m_iMaximum) {
        return TavikUtilities::formatString(TextResourceLoader::LoadStringW(kWarningExactLength), m_iMinimum,
                                            dialogCaption);
    }
    return TavikUtilities::formatString(TextResourceLoader::LoadStringW(kWarningLengthRange), m_iMinimum, m_iMaximum,
                                        dialogCaption);
}
