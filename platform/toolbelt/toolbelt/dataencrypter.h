// Encryption of secrets: passcodes kept at rest, and passcodes sent to a
// device.
//
// Stored values (EncryptString / DecryptString) are sealed under the user's
// own key, 32 random bytes in the file kUserKeyFileName of the user's folder
// of the state folder (<state folder>/Users/<uid>). The value is
//     nonce (24 bytes) || crypto_secretbox_easy(text)   (16-byte tag, then
//                                                        the cipher text)
// where the text is the string's UTF-16LE code units. EncryptBytes and
// DecryptBytes seal and open a record of bytes the same way, its bytes as
// they are. A fresh random nonce
// is drawn for every value, so sealing one text twice gives two values.
//
// Values sent to a device under the cipher "tavik-simple-1"
// (EncryptStringWithTavikSimple1) are sealed the same way under the machine's
// device key, 32 random bytes in the file kDeviceKeyFileName of the state
// folder, and carried as text:
//     Base64 (RFC 4648, with '=' fill, one line) of
//     nonce (24 bytes) || crypto_secretbox_easy(text as UTF-8)
// A device that is to read them must be given the same key file.
//
// A key file is made on first use: a new file of mode 0600 put in place only
// if no file of that name is there (never through a symbolic link, never
// replacing one), so that every process of the user ends up with one key. A
// key file that is a link, not a regular file of 32 bytes, not the calling
// user's own, or of any mode other than 0600 is refused and never replaced.
// There is no built-in key: a key that cannot be had is a failure.
//
// Every failure (no key, a value that is too short, damaged, made under
// another key, or not text) raises ExceptionDataEncrypterFailure, with an
// empty message: neither a secret nor a key is ever traced.
#pragma once

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/secretbytes.h"

class DataEncrypter {
public:
    static constexpr const char* kUserKeyFileName = "DataEncrypter.key";
    static constexpr const char* kDeviceKeyFileName = "tavik-simple-1.key";

    static ByteBuffer EncryptString(const CXString& text);
    static CXString DecryptString(const ByteBuffer& encrypted);
    // The clear bytes go into `clear` (replacing what it held), which the
    // caller wipes when done.
    static ByteBuffer EncryptBytes(const ByteBuffer& clear);
    static void DecryptBytes(const ByteBuffer& encrypted, SecretBytes& clear);

    static CXString EncryptStringWithTavikSimple1(const CXString& text);
    static CXString DecryptStringWithTavikSimple1(const CXString& encrypted);

    // Where the two keys are kept (folders not made here); empty when the
    // state folder cannot be resolved.
    static CXString GetUserKeyFilePath();
    static CXString GetDeviceKeyFilePath();
};
