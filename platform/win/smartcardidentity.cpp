#include "win/smartcardidentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "win/cryptoentries.h"
#include "win/unicodetext.h"

namespace {

std::mutex& SmartCardLock()
{
    static auto* lock = new std::mutex();
    return *lock;
}

std::shared_ptr<SmartCardIdentity>& SmartCardInstalled()
{
    static auto* card = new std::shared_ptr<SmartCardIdentity>();
    return *card;
}

struct SmartCardX509Free {
    void operator()(X509* certificate) const { libcrypto::X509_free(certificate); }
};
using SmartCardX509 = std::unique_ptr<X509, SmartCardX509Free>;

SmartCardX509 SmartCardDecode(const std::vector<std::uint8_t>& der)
{
    // OpenSSL is mapped with the first certificate read.
    if (std::string why; der.empty() || !libcrypto::Load(why)) {
        return nullptr;
    }
    const unsigned char* cursor = der.data();
    SmartCardX509 certificate(libcrypto::d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
    // Bytes after the certificate make it no certificate of ours either.
    if (certificate != nullptr && cursor != der.data() + der.size()) {
        certificate.reset();
    }
    return certificate;
}

std::string SmartCardOid(const ASN1_OBJECT* object)
{
    char text[128] = {};
    const int length = libcrypto::OBJ_obj2txt(text, sizeof text, object, 1);
    return length > 0 && static_cast<std::size_t>(length) < sizeof text ? std::string(text) : std::string();
}

bool SmartCardText(const ASN1_STRING* value, std::u16string& text)
{
    unsigned char* utf8 = nullptr;
    const int length = libcrypto::ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0) {
        return false;
    }
    text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length)));
    libcrypto::CRYPTO_free(utf8, OPENSSL_FILE, OPENSSL_LINE);
    return true;
}

}  // namespace

std::shared_ptr<SmartCardIdentity> SmartCardIdentity::GetInstalled()
{
    std::lock_guard lock(SmartCardLock());
    return SmartCardInstalled();
}

void SmartCardIdentity::Install(std::shared_ptr<SmartCardIdentity> card)
{
    std::lock_guard lock(SmartCardLock());
    SmartCardInstalled() = std::move(card);
}

bool CertificateFileSmartCard::GetKeyExchangeCertificate(std::vector<std::uint8_t>& der)
{
    der.clear();
    const int file = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                         static_cast<std::size_t>(info.st_size) <= kMaxCertificateBytes;
    if (regular) {
        der.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < der.size()) {
            const ssize_t got = ::read(file, der.data() + done, der.size() - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        der.resize(done);
    }
    ::close(file);
    return !der.empty();
}

bool SmartCardCertificate::GetUserPrincipalName(const std::vector<std::uint8_t>& der, std::u16string& name)
{
    const SmartCardX509 certificate = SmartCardDecode(der);
    if (certificate == nullptr) {
        return false;
    }
    auto* names = static_cast<GENERAL_NAMES*>(
        libcrypto::X509_get_ext_d2i(certificate.get(), NID_subject_alt_name, nullptr, nullptr));
    if (names == nullptr) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < libcrypto::OPENSSL_sk_num(ossl_check_const_GENERAL_NAME_sk_type(names)) && !found; ++i) {
        const GENERAL_NAME* entry = static_cast<const GENERAL_NAME*>(libcrypto::OPENSSL_sk_value(ossl_check_const_GENERAL_NAME_sk_type(names), i));
        if (entry->type != GEN_OTHERNAME || SmartCardOid(entry->d.otherName->type_id) != kUserPrincipalNameOid) {
            continue;
        }
        const ASN1_TYPE* value = entry->d.otherName->value;
        if (value != nullptr && value->type == V_ASN1_UTF8STRING) {
            found = SmartCardText(value->value.utf8string, name);
        }
    }
    libcrypto::GENERAL_NAMES_free(names);
    return found;
}

bool SmartCardCertificate::GetSubjectNames(const std::vector<std::uint8_t>& der,
                                           std::vector<std::vector<NameAttribute>>& names)
{
    names.clear();
    const SmartCardX509 certificate = SmartCardDecode(der);
    if (certificate == nullptr) {
        return false;
    }
    const X509_NAME* subject = libcrypto::X509_get_subject_name(certificate.get());
    if (subject == nullptr) {
        return false;
    }
    int currentSet = -1;
    for (int i = 0; i < libcrypto::X509_NAME_entry_count(subject); ++i) {
        const X509_NAME_ENTRY* entry = libcrypto::X509_NAME_get_entry(subject, i);
        // Entries of one set form one relative distinguished name.
        const int set = libcrypto::X509_NAME_ENTRY_set(entry);
        if (names.empty() || set != currentSet) {
            names.emplace_back();
            currentSet = set;
        }
        NameAttribute attribute;
        attribute.oid = SmartCardOid(libcrypto::X509_NAME_ENTRY_get_object(entry));
        const ASN1_STRING* value = libcrypto::X509_NAME_ENTRY_get_data(entry);
        attribute.ia5 = libcrypto::ASN1_STRING_type(value) == V_ASN1_IA5STRING;
        if (!SmartCardText(value, attribute.value)) {
            attribute.value.clear();
        }
        names.back().push_back(std::move(attribute));
    }
    return true;
}
