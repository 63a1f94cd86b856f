// The job data gathered at the start of a document: the user and the domain
// that the certificate on the user's smart card names.
#include <cstdio>
#include <string>
#include <vector>

#include "complugins/tavikui/tavikui.h"
#include "win/smartcardidentity.h"

namespace {

// The name's buffer holds 320 characters with its terminator.
constexpr std::size_t kSmartCardMostUserCharacters = 319;
constexpr std::size_t kSmartCardMostDomainCharacters = 255;

}  // namespace

bool TavikUI::GetSmartCardIdentity(CXString& user, CXString& domain)
{
    user = CXString();
    domain = CXString();
    const std::shared_ptr<SmartCardIdentity> card = SmartCardIdentity::GetInstalled();
    std::vector<std::uint8_t> certificate;
    if (card == nullptr || !card->GetKeyExchangeCertificate(certificate)) {
        return false;
    }

    // The user: the principal name up to its at sign.
    std::u16string principal;
    if (SmartCardCertificate::GetUserPrincipalName(certificate, principal)) {
        principal = principal.substr(0, kSmartCardMostUserCharacters);
        user = CXString(principal.substr(0, principal.find(u'@')).c_str());
    }

    // The domain: the domain components from the last relative name to the
    // first, each followed by a full stop, the last one dropped.
    std::vector<std::vector<SmartCardCertificate::NameAttribute>> names;
    if (SmartCardCertificate::GetSubjectNames(certificate, names)) {
        std::u16string joined;
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            for (const SmartCardCertificate::NameAttribute& attribute : *name) {
                if (attribute.oid == SmartCardCertificate::kDomainComponentOid && attribute.ia5) {
                    joined += attribute.value + u".";
                }
            }
        }
        if (!joined.empty()) {
            joined.pop_back();
        }
        domain = CXString(joined.substr(0, kSmartCardMostDomainCharacters).c_str());
        std::printf("FQDN= %s \n", domain.ToUtf8().c_str());
        std::fflush(stdout);
    }
    return !user.IsEmpty();
}
