// The accounting ids last used on a printer, as another user or another
// process left them in the printer's data cache, read back by the
// accounting feature. The first byte says which of the five sealed values
// (user id, account id, billing id, user passcode, billing passcode; bits 0
// to 4) are clear texts (UTF-16LE) the target seals under this user's key,
// as the feature itself stores them; the others are stored as the bytes
// given. Then, for each value in the order of kValues, a length byte (255:
// no value stored) and that many bytes. A value that does not open counts
// as none; a sealed one opens to its text; nothing read crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "complugins/features/jobaccountingverticalfeature.h"
#include "fuzzfields.h"
#include "fuzzsupport.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/datacache.h"
#include "spooler/printerhandle.h"

namespace {

// The cache's names, as the feature keeps them; the first five are sealed.
const char* const kValues[] = {"LastUserId",  "LastAcctId",       "LastBillId",          "LastUserPass",
                               "LastBillPass", "LastTallimarType", "LastTallimarTypeXMLConfig",
                               "AcctTimeStamp", "AcctEnterAtDevice"};
constexpr std::size_t kSealedValues = 5;
constexpr std::size_t kValueCount = sizeof kValues / sizeof kValues[0];
constexpr std::uint8_t kNoValue = 255;

HANDLE Printer()
{
    static HANDLE const printer = [] {
        HANDLE opened = nullptr;
        if (!OpenPrinterW(u"Tavik Fuzz Accounting", &opened, nullptr)) {
            std::abort();
        }
        return opened;
    }();
    return printer;
}

CXString Utf16Text(const std::vector<std::uint8_t>& bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return CXString(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::FuzzFields fields(data, size);
    const std::uint8_t sealedByUs = fields.Byte();
    DataCache cache(Printer(), false, 0xFFFFFFFFu, true);
    CXString sealedTexts[kSealedValues];
    bool stored[kValueCount] = {};
    for (std::size_t i = 0; i < kValueCount; ++i) {
        // No input leaves its values to the next.
        cache.DeleteCache(CXString(kValues[i]), false);
        const std::uint8_t length = fields.Byte();
        if (length == kNoValue) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = fields.Bytes(length);
        ByteBuffer value = fuzzsupport::Buffer(bytes.data(), bytes.size());
        if (i < kSealedValues && (sealedByUs & (1u << i)) != 0) {
            sealedTexts[i] = Utf16Text(bytes);
            value = sealedTexts[i].IsEmpty() ? ByteBuffer() : DataEncrypter::EncryptString(sealedTexts[i]);
        }
        cache.SetCachedValue(CXString(kValues[i]), value, false);
        stored[i] = true;
    }

    JobAccountingVerticalFeature feature;
    feature.SetPrinterHandle(Printer());
    CXString read[kSealedValues];
    CXString configured;
    std::int32_t accountType = -7;
    feature.LoadLastAccountingIds(read[0], read[1], accountType, read[2], read[3], read[4], configured);
    for (std::size_t i = 0; i < kSealedValues; ++i) {
        // What this user sealed opens to what was sealed.
        if (stored[i] && !sealedTexts[i].IsEmpty() && read[i] != sealedTexts[i]) {
            std::abort();
        }
    }
    if (accountType != -7 && (accountType < -1 || accountType > 2)) {
        std::abort();
    }
    (void)feature.GetAccountingTimeStamp();
    (void)feature.GetEnterAtDevice();
    return 0;
}
