#include "win/wincrypt.h"

#include <cstring>
#include <memory>
#include <string>

#include "win/cryptoentries.h"

namespace {

// A context holds nothing: every hash carries its own digest state.
constexpr HCRYPTPROV kVerifyContext = 0x5643;

struct CryptHash {
    EVP_MD_CTX* context = nullptr;
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int digestLength = 0;
    bool finished = false;

    ~CryptHash() { libcrypto::EVP_MD_CTX_free(context); }
};

CryptHash* HashFromHandle(HCRYPTHASH hash) { return reinterpret_cast<CryptHash*>(hash); }

BOOL CopyOut(const void* value, DWORD size, BYTE* data, DWORD* length)
{
    if (length == nullptr) {
        return FALSE;
    }
    if (data == nullptr) {
        *length = size;
        return TRUE;
    }
    if (*length < size) {
        *length = size;
        return FALSE;
    }
    std::memcpy(data, value, size);
    *length = size;
    return TRUE;
}

}  // namespace

BOOL CryptAcquireContextW(HCRYPTPROV* provider, LPCWSTR container, LPCWSTR providerName, DWORD providerType,
                          DWORD flags)
{
    if (provider == nullptr || container != nullptr || providerName != nullptr || providerType != PROV_RSA_FULL ||
        (flags & CRYPT_VERIFYCONTEXT) == 0 || (flags & ~(CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET)) != 0) {
        return FALSE;
    }
    *provider = kVerifyContext;
    return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV provider, DWORD flags)
{
    return provider == kVerifyContext && flags == 0 ? TRUE : FALSE;
}

BOOL CryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash)
{
    if (hash == nullptr || provider != kVerifyContext || (algorithm != CALG_MD5 && algorithm != CALG_SHA_256) || key != 0 || flags != 0) {
        return FALSE;
    }
    // OpenSSL is mapped with the process's first hash.
    if (std::string why; !libcrypto::Load(why)) {
        return FALSE;
    }
    auto made = std::make_unique<CryptHash>();
    made->context = libcrypto::EVP_MD_CTX_new();
    if (made->context == nullptr ||
        libcrypto::EVP_DigestInit_ex(made->context, algorithm == CALG_MD5 ? libcrypto::EVP_md5() : libcrypto::EVP_sha256(),
                                     nullptr) != 1) {
        return FALSE;
    }
    *hash = reinterpret_cast<HCRYPTHASH>(made.release());
    return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags)
{
    CryptHash* state = HashFromHandle(hash);
    if (state == nullptr || state->finished || flags != 0 || (data == nullptr && length != 0)) {
        return FALSE;
    }
    return length == 0 || libcrypto::EVP_DigestUpdate(state->context, data, length) == 1 ? TRUE : FALSE;
}

BOOL CryptGetHashParam(HCRYPTHASH hash, DWORD parameter, BYTE* data, DWORD* length, DWORD flags)
{
    CryptHash* state = HashFromHandle(hash);
    if (state == nullptr || flags != 0) {
        return FALSE;
    }
    const DWORD size = static_cast<DWORD>(libcrypto::EVP_MD_get_size(libcrypto::EVP_MD_CTX_get0_md(state->context)));
    if (parameter == HP_HASHSIZE) {
        return CopyOut(&size, sizeof size, data, length);
    }
    if (parameter != HP_HASHVAL) {
        return FALSE;
    }
    if (data == nullptr) {
        return CopyOut(nullptr, size, nullptr, length);
    }
    if (length == nullptr || *length < size) {
        return CopyOut(nullptr, size, data, length);
    }
    if (!state->finished) {
        if (libcrypto::EVP_DigestFinal_ex(state->context, state->digest, &state->digestLength) != 1) {
            return FALSE;
        }
        state->finished = true;
    }
    return CopyOut(state->digest, state->digestLength, data, length);
}

BOOL CryptDestroyHash(HCRYPTHASH hash)
{
    CryptHash* state = HashFromHandle(hash);
    if (state == nullptr) {
        return FALSE;
    }
    delete state;
    return TRUE;
}
