// The user's smart card, as far as the driver reads it: the certificate of
// the key-exchange key that the first card's crypto provider holds, and the
// names in that certificate as the platform's certificate calls give them.
//
// The card and its reader are what the process installs: a test, or the
// host playing a user with a card. None is installed by default, which reads
// as an empty reader (no card).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SmartCardIdentity {
public:
    virtual ~SmartCardIdentity() = default;

    // The certificate's DER bytes; false when the card holds no key-exchange
    // certificate.
    virtual bool GetKeyExchangeCertificate(std::vector<std::uint8_t>& der) = 0;

    // The process's card; null when there is none.
    static std::shared_ptr<SmartCardIdentity> GetInstalled();
    // Installs the card (null takes it out).
    static void Install(std::shared_ptr<SmartCardIdentity> card);
};

// A card whose key-exchange certificate is a DER file, read at each request:
// a regular file (not a link) of at most kMaxCertificateBytes; any other
// file, or none, is a card without a certificate.
class CertificateFileSmartCard final : public SmartCardIdentity {
public:
    static constexpr std::size_t kMaxCertificateBytes = 64u * 1024u;

    explicit CertificateFileSmartCard(std::string path) : m_path(std::move(path)) {}
    bool GetKeyExchangeCertificate(std::vector<std::uint8_t>& der) override;

private:
    std::string m_path;
};

// Names read from a DER certificate. Every read answers false for bytes that
// are no certificate.
namespace SmartCardCertificate {

// The object id of the user principal name among the subject's alternative
// names.
constexpr const char* kUserPrincipalNameOid = "1.3.6.1.4.1.311.20.2.3";
// The object id of a domain component of a distinguished name.
constexpr const char* kDomainComponentOid = "0.9.2342.19200300.100.1.25";

// The first user principal name of the subject's alternative names (an
// otherName of that id holding a UTF-8 string); false when there is none.
bool GetUserPrincipalName(const std::vector<std::uint8_t>& der, std::u16string& name);

struct NameAttribute {
    std::string oid;  // dotted form
    std::u16string value;
    bool ia5 = false;  // the value is an IA5 string
};
// The subject's relative distinguished names in the certificate's order,
// each with its attributes.
bool GetSubjectNames(const std::vector<std::uint8_t>& der, std::vector<std::vector<NameAttribute>>& names);

}  // namespace SmartCardCertificate
