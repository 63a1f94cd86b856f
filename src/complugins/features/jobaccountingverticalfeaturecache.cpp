// The accounting ids last used on the printer, kept in its data cache.
#include <cstdint>
#include <optional>

#include "complugins/features/jobaccountingverticalfeature.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/datacache.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"

namespace jobaccountingverticalfeaturecache_detail {

const char* const kLastUserId = "LastUserId";
const char* const kLastAccountId = "LastAcctId";
const char* const kLastAccountType = "LastTallimarType";
const char* const kLastConfiguredAccount = "LastTallimarTypeXMLConfig";
const char* const kLastBillingId = "LastBillId";
const char* const kLastUserPasscode = "LastUserPass";
const char* const kLastBillingPasscode = "LastBillPass";
const char* const kEnterAtDevice = "AcctEnterAtDevice";
const char* const kTimeStamp = "AcctTimeStamp";

DataCache PrinterCache(HANDLE printer)
{
    return DataCache(printer, false, 0xFFFFFFFFu, true);
}

std::optional<ByteBuffer> Cached(HANDLE printer, const char* name)
{
    try {
        ByteBuffer bytes;
        if (PrinterCache(printer).GetCachedBytesValue(CXString(name), bytes, nullptr, false)) {
            return bytes;
        }
    } catch (const TavikException&) {
        // A cache that cannot be read holds nothing.
    }
    return std::nullopt;
}

void Store(HANDLE printer, const char* name, const ByteBuffer& bytes)
{
    try {
        PrinterCache(printer).SetCachedValue(CXString(name), bytes, false);
    } catch (const TavikException&) {
        TavikTrace::Write(CXString("JobAccounting: a value of the printer's cache could not be stored: ") +
                          CXString(name));
    }
}

ByteBuffer NumberBytes(std::uint64_t value, std::size_t size)
{
    ByteBuffer bytes;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<std::uint8_t>(value >> (8 * i));
        bytes.Append(&byte, 1);
    }
    return bytes;
}

std::optional<std::uint64_t> CachedNumber(HANDLE printer, const char* name, std::size_t size)
{
    const std::optional<ByteBuffer> bytes = Cached(printer, name);
    if (!bytes || bytes->GetSize() != size) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint64_t{bytes->GetData()[i]} << (8 * i);
    }
    return value;
}

// A sealed text of the cache over `value` when it opens and is not empty;
// false when one is there and does not open.
bool OpenInto(HANDLE printer, const char* name, CXString& value)
{
    const std::optional<ByteBuffer> sealed = Cached(printer, name);
    if (!sealed || sealed->GetSize() == 0) {
        return true;
    }
    try {
        CXString opened = DataEncrypter::DecryptString(*sealed);
        if (!opened.IsEmpty()) {
            TavikUtilities::WipeSecret(value);
            value = std::move(opened);
        }
        return true;
    } catch (const ExceptionDataEncrypterFailure&) {
        return false;
    }
}

void Seal(HANDLE printer, const char* name, const CXString& value)
{
    // An empty value is kept empty: there is nothing to seal.
    if (value.IsEmpty()) {
        Store(printer, name, ByteBuffer());
        return;
    }
    try {
        Store(printer, name, DataEncrypter::EncryptString(value));
    } catch (const TavikException&) {
        // Without the user's key nothing is kept, never the clear text.
        Store(printer, name, ByteBuffer());
        TavikTrace::Write(CXString("JobAccounting: an id was not kept: it could not be sealed"));
    }
}

}  // namespace jobaccountingverticalfeaturecache_detail

bool JobAccountingVerticalFeature::LoadLastAccountingIds(CXString& userId, CXString& accountId,
                                                         std::int32_t& accountType, CXString& billingId,
                                                         CXString& userPasscode, CXString& billingPasscode,
                                                         CXString& configuredAccount)
{
    using namespace jobaccountingverticalfeaturecache_detail;
    bool opened = true;
    opened &= OpenInto(m_hPrinter, kLastUserId, userId);
    opened &= OpenInto(m_hPrinter, kLastAccountId, accountId);
    opened &= OpenInto(m_hPrinter, kLastBillingId, billingId);
    opened &= OpenInto(m_hPrinter, kLastUserPasscode, userPasscode);
    opened &= OpenInto(m_hPrinter, kLastBillingPasscode, billingPasscode);
    if (const std::optional<std::uint64_t> type = CachedNumber(m_hPrinter, kLastAccountType, 4)) {
        const auto stored = static_cast<std::int32_t>(static_cast<std::uint32_t>(*type));
        if (stored >= -1 && stored <= 2) {
            accountType = stored;
        }
    }
    if (const std::optional<ByteBuffer> configured = Cached(m_hPrinter, kLastConfiguredAccount)) {
        if (configured->GetSize() % 2 == 0 && configured->GetSize() > 0) {
            std::u16string text;
            for (std::size_t i = 0; i < configured->GetSize(); i += 2) {
                text.push_back(static_cast<char16_t>(configured->GetData()[i] | (configured->GetData()[i + 1] << 8)));
            }
            configuredAccount = CXString(std::move(text));
        }
    }
    return opened;
}

void JobAccountingVerticalFeature::SaveLastAccountingIds(const CXString& userId, const CXString& accountId,
                                                         std::int32_t accountType, const CXString& billingId,
                                                         const CXString& userPasscode, const CXString& billingPasscode,
                                                         const CXString& configuredAccount)
{
    using namespace jobaccountingverticalfeaturecache_detail;
    Seal(m_hPrinter, kLastUserId, userId);
    Seal(m_hPrinter, kLastAccountId, accountId);
    Store(m_hPrinter, kLastAccountType, NumberBytes(static_cast<std::uint32_t>(accountType), 4));
    ByteBuffer configured;
    for (const char16_t unit : configuredAccount.Str()) {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)};
        configured.Append(bytes, 2);
    }
    Store(m_hPrinter, kLastConfiguredAccount, configured);
    Seal(m_hPrinter, kLastBillingId, billingId);
    Seal(m_hPrinter, kLastUserPasscode, userPasscode);
    Seal(m_hPrinter, kLastBillingPasscode, billingPasscode);
}

void JobAccountingVerticalFeature::SetAccountingTimeStamp(std::int64_t time)
{
    using namespace jobaccountingverticalfeaturecache_detail;
    Store(m_hPrinter, kTimeStamp, NumberBytes(static_cast<std::uint64_t>(time), 8));
}

std::int64_t JobAccountingVerticalFeature::GetAccountingTimeStamp()
{
    using namespace jobaccountingverticalfeaturecache_detail;
    return static_cast<std::int64_t>(CachedNumber(m_hPrinter, kTimeStamp, 8).value_or(0));
}

bool JobAccountingVerticalFeature::GetEnterAtDevice()
{
    using namespace jobaccountingverticalfeaturecache_detail;
    const std::optional<std::uint64_t> stored = CachedNumber(m_hPrinter, kEnterAtDevice, 4);
    return !stored || *stored != 0;
}

void JobAccountingVerticalFeature::SetEnterAtDevice(bool enterAtDevice)
{
    using namespace jobaccountingverticalfeaturecache_detail;
    Store(m_hPrinter, kEnterAtDevice, NumberBytes(enterAtDevice ? 1 : 0, 4));
}
