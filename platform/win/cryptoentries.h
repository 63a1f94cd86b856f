// The OpenSSL entry points the platform and the utility library call: digests,
// random bytes, the job cipher and the smart card's certificates. libcrypto
// carries some twenty thousand relocations of its own, so it is mapped on the
// first of these calls rather than by every process that loads the driver
// (see win/lazylibrary.h): call them as libcrypto::EVP_sha256() and so on,
// after libcrypto::Load. OpenSSL's function-like macros (OPENSSL_free,
// sk_*_num, EVP_MD_CTX_get_size) name the library's functions unqualified, so
// callers spell out what they stand for.
#pragma once

#include <openssl/asn1.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "win/lazylibrary.h"

#define TAVIK_LIBCRYPTO_ENTRIES(X)                                                                          \
    X(RAND_bytes) X(SHA256) X(CRYPTO_free) X(EVP_MD_CTX_new) X(EVP_MD_CTX_free) X(EVP_MD_CTX_get0_md)       \
    X(EVP_MD_get_size) X(EVP_DigestInit_ex) X(EVP_DigestUpdate) X(EVP_DigestFinal_ex) X(EVP_md5)            \
    X(EVP_sha256) X(EVP_aes_256_cbc) X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_free) X(EVP_EncryptInit_ex)    \
    X(EVP_EncryptUpdate) X(EVP_EncryptFinal_ex) X(PKCS5_PBKDF2_HMAC) X(d2i_X509) X(X509_free)              \
    X(X509_get_ext_d2i) X(X509_get_subject_name) X(X509_NAME_entry_count) X(X509_NAME_get_entry)            \
    X(X509_NAME_ENTRY_set) X(X509_NAME_ENTRY_get_object) X(X509_NAME_ENTRY_get_data) X(OBJ_obj2txt)        \
    X(ASN1_STRING_to_UTF8) X(ASN1_STRING_type) X(OPENSSL_sk_num) X(OPENSSL_sk_value) X(GENERAL_NAMES_free)

TAVIK_LAZY_LIBRARY(libcrypto, TAVIK_LIBCRYPTO_SONAME, TAVIK_LIBCRYPTO_ENTRIES)
