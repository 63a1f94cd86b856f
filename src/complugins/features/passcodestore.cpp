#include "complugins/features/passcodestore.h"

#include <array>
#include <utility>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "win/processclock.h"

using namespace DataModelIds;

namespace {

constexpr auto kStorePrinterName = static_cast<tagFeatureEnum>(255);
constexpr auto kStoreSavePassword = static_cast<tagFeatureEnum>(640);
constexpr std::uint32_t kStoreUnnamedEntryText = 2366;

const char* const kManagementValue = "PasscodeManagement";
const char* const kNextIndexValue = "PasscodeNextAvailableIndex";
const char* const kDatabaseValue = "PasscodeDatabase";
const char* const kDatabaseIndexValue = "PasscodeDatabaseIndex";
const char* const kPasscodeTimeValue = "PasscodeTime";

// The name suffixes of the passcodes older versions kept per controller family.
struct LegacyFamilySuffix {
    std::int32_t family;
    const char* suffix;
};
constexpr std::array<LegacyFamilySuffix, 6> kLegacyFamilySuffixes = {{
    {8430, "Qz"},      // tkdv-tamarack
    {8431, "Vq"},      // tkdv-halcyon
    {8432, "Kwv"},     // tkdv-quilln
    {8433, "Basalt"},  // tkdv-basalt
    {8434, "Obel"},
    {11159, "Obel"},  // tkdv-ludgate
}};

const char* LegacySuffix(tagValueEnum family)
{
    for (const LegacyFamilySuffix& row : kLegacyFamilySuffixes) {
        if (row.family == family) {
            return row.suffix;
        }
    }
    return nullptr;
}

// Runs one request on the user's store; a store that fails counts as not
// answering (false).
template <class F>
bool WithPasscodeUserStore(F&& request)
{
    try {
        User user(PasscodeStore::kStoreName);
        request(user);
        return true;
    } catch (const TavikException&) {
        return false;
    }
}

void StoreAppendInt32(ByteBuffer& out, std::int32_t value)
{
    out.Append(ByteBuffer::createFromIntValue(value));
}

}  // namespace

PasscodeStore::PasscodeStore(FeatureServices* featureServices) : m_pFeatureServices(featureServices)
{
    if (m_pFeatureServices != nullptr) {
        // A model without application services or a printer name gives a
        // store of no particular printer.
        try {
            if (ApplicationFeatureServicesBase* application =
                    m_pFeatureServices->GetMediaHandlerRef().GetApplicationFeatureServicesBase()) {
                m_hPrinter = application->m_hPrinter;
            }
        } catch (const TavikException&) {
            m_hPrinter = nullptr;
        }
        m_printerName = ModelPrinterName(*m_pFeatureServices);
    }
    LoadFromUserStore();
}

PasscodeStore::PasscodeStore(WorkflowBase* workflow, HANDLE printer)
    : m_pFeatureServices(nullptr), m_pWorkflow(workflow), m_hPrinter(printer)
{
    m_printerName = SpoolerPrinterName(m_hPrinter);
    LoadFromUserStore();
}

PasscodeStore::PasscodeStore(const PasscodeRules& rules, WorkflowBase* workflow, HANDLE printer)
    : m_pFeatureServices(rules.GetFeatureServices()),
      m_pWorkflow(workflow),
      m_hPrinter(printer),
      m_pRules(std::make_unique<PasscodeRules>(rules))
{
    m_printerName = m_pFeatureServices != nullptr ? ModelPrinterName(*m_pFeatureServices) : SpoolerPrinterName(printer);
    LoadFromUserStore();
}

CXString PasscodeStore::ModelPrinterName(FeatureServices& featureServices)
{
    try {
        return featureServices.GetOptionFeature(SettingIdentifier(kStorePrinterName)).GetValue().GetDisplayString();
    } catch (const TavikException&) {
        return CXString();
    }
}

CXString PasscodeStore::SpoolerPrinterName(HANDLE printer)
{
    if (printer == nullptr) {
        return CXString();
    }
    try {
        return Printer(printer).GetPrinterName();
    } catch (const TavikException&) {
        return CXString();
    }
}

void PasscodeStore::LoadFromUserStore()
{
    LoadDatabase();
    std::int32_t management = -1;
    WithPasscodeUserStore([&](User& user) {
        m_iDatabaseIndex = user.GetUserDataLongFromRegistry(PrinterKey(), kDatabaseIndexValue, -1);
        management = user.GetUserDataLongFromRegistry(kStoreKey, kManagementValue, -1);
    });
    m_iManagementMode = management > 0 ? kModePerPrinter : (management == 0 ? kModeSinglePasscode : kModeUndecided);
}

PasscodeStore::~PasscodeStore() = default;

std::uint64_t PasscodeStore::GetPasscodeTime()
{
    std::vector<std::uint8_t> stored;
    WithPasscodeUserStore([&](User& user) {
        stored = user.GetUserDataBinaryFromRegistry(kStoreKey, kPasscodeTimeValue, std::vector<std::uint8_t>());
    });
    if (stored.size() != 8) {
        return 0;
    }
    std::uint64_t time = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        time |= static_cast<std::uint64_t>(stored[i]) << (8 * i);
    }
    return time;
}

void PasscodeStore::RecordPasscodeTime(std::uint64_t fileTime)
{
    std::vector<std::uint8_t> bytes(8);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(fileTime >> (8 * i));
    }
    WithPasscodeUserStore([&](User& user) { user.StoreUserDataBinaryInRegistry(kStoreKey, kPasscodeTimeValue, bytes); });
}

CXString PasscodeStore::PrinterKey() const
{
    return TavikUtilities::ConvertPrinterNameToRegistryKey(m_printerName, m_hPrinter);
}

PasscodeRules* PasscodeStore::GetPasscodeRules()
{
    if (!m_pRules) {
        m_pRules = std::make_unique<PasscodeRules>(m_pFeatureServices, m_pFeatureServices ? nullptr : m_pWorkflow,
                                                   m_hPrinter);
    }
    return m_pRules.get();
}

// ---- The database ----

ByteBuffer PasscodeStore::SerializeEntries(const std::vector<PasscodeEntry>& entries)
{
    ByteBuffer out;
    StoreAppendInt32(out, static_cast<std::int32_t>(entries.size()));
    for (const PasscodeEntry& entry : entries) {
        StoreAppendInt32(out, entry.m_iIndex);
        ByteBuffer(entry.m_name).persistToByteStream(out);
        entry.m_encryptedPasscode.persistToByteStream(out);
    }
    return out;
}

bool PasscodeStore::DeserializeEntries(const ByteBuffer& bytes, std::vector<PasscodeEntry>& entries)
{
    entries.clear();
    if (bytes.GetSize() == 0) {
        return true;
    }
    // Each entry takes at least its index and two byte counts, so a count
    // that claims more entries than the bytes can hold is damage; nothing is
    // sized from the count.
    constexpr std::size_t kSmallestEntry = 12;
    std::vector<PasscodeEntry> decoded;
    try {
        if (bytes.GetSize() < 4) {
            return false;
        }
        const std::int32_t count = ByteBuffer(bytes.GetData(), 4).getAsIntValue();
        std::size_t cursor = 4;
        if (count < 0 || static_cast<std::size_t>(count) > (bytes.GetSize() - cursor) / kSmallestEntry) {
            return false;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            if (bytes.GetSize() - cursor < 4) {
                return false;
            }
            PasscodeEntry entry;
            entry.m_iIndex = ByteBuffer(bytes.GetData() + cursor, 4).getAsIntValue();
            cursor += 4;
            ByteBuffer name;
            name.initializeFromByteStream(bytes, cursor);
            entry.m_name = name.getAsStringValue();
            entry.m_encryptedPasscode.initializeFromByteStream(bytes, cursor);
            decoded.push_back(std::move(entry));
        }
        if (cursor != bytes.GetSize()) {
            return false;
        }
    } catch (const TavikException&) {
        return false;
    }
    entries = std::move(decoded);
    return true;
}

void PasscodeStore::LoadDatabase()
{
    std::vector<std::uint8_t> stored;
    WithPasscodeUserStore([&](User& user) {
        stored = user.GetUserDataBinaryFromRegistry(kStoreKey, kDatabaseValue, std::vector<std::uint8_t>());
    });
    if (!DeserializeEntries(ByteBuffer(stored.data(), stored.size()), m_entries) || m_entries.empty()) {
        m_entries.clear();
        m_iManagementMode = kModeNothingToFind;
    }
}

void PasscodeStore::SaveDatabase()
{
    const ByteBuffer bytes = SerializeEntries(m_entries);
    WithPasscodeUserStore([&](User& user) {
        user.StoreUserDataBinaryInRegistry(kStoreKey, kDatabaseValue,
                                           std::vector<std::uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetSize()));
    });
}

CXString PasscodeStore::MakeEntryName(const CXString& name, std::int32_t index)
{
    if (!name.IsEmpty()) {
        return name;
    }
    return TextResourceLoader::LoadStringW(kStoreUnnamedEntryText) + TavikUtilities::formatString("%d", index);
}

void PasscodeStore::AddPasscode(const CXString& name, const ByteBuffer& encryptedPasscode, std::int32_t mode)
{
    if (mode == 0) {
        mode = m_iManagementMode;
    }
    if (mode == kModePerPrinter) {
        std::int32_t index = 1;
        WithPasscodeUserStore([&](User& user) {
            index = user.GetUserDataLongFromRegistry(kStoreKey, kNextIndexValue, 1);
            user.StoreUserDataLongInRegistry(kStoreKey, kNextIndexValue, index + 1);
        });
        m_entries.push_back({index, MakeEntryName(name, index), encryptedPasscode});
        WithPasscodeUserStore([&](User& user) { user.StoreUserDataLongInRegistry(kStoreKey, kManagementValue, 1); });
        m_iManagementMode = kModePerPrinter;
        m_iDatabaseIndex = index;
        for (PasscodeEntry& entry : m_entries) {
            if (entry.m_iIndex == 0) {
                entry.m_name = MakeEntryName(entry.m_name, 0);
                break;
            }
        }
    } else {
        if (!m_entries.empty()) {
            m_entries.front().m_encryptedPasscode = encryptedPasscode;
        } else {
            m_entries.push_back({0, name, encryptedPasscode});
        }
        WithPasscodeUserStore([&](User& user) { user.StoreUserDataLongInRegistry(kStoreKey, kManagementValue, 0); });
        m_iManagementMode = kModeSinglePasscode;
        m_iDatabaseIndex = 0;
    }
    WithPasscodeUserStore(
        [&](User& user) { user.StoreUserDataLongInRegistry(PrinterKey(), kDatabaseIndexValue, m_iDatabaseIndex); });
    SaveDatabase();
}

void PasscodeStore::AddPasscode(const CXString& name, const ByteBuffer& encryptedPasscode, std::int32_t mode,
                                tagFeatureEnum feature, bool recordTime)
{
    constexpr auto kJobPassword = static_cast<tagFeatureEnum>(638);
    AddPasscode(name, encryptedPasscode, mode);
    if (feature == kJobPassword && recordTime) {
        RecordPasscodeTime(ProcessClock::GetFileTime());
    }
}

// ---- Passcodes ----

CXString PasscodeStore::DecryptOrEmpty(const ByteBuffer& encrypted)
{
    try {
        return DataEncrypter::DecryptString(encrypted);
    } catch (const ExceptionDataEncrypterFailure&) {
        return CXString();
    }
}

CXString PasscodeStore::AcceptedOrEmpty(tagFeatureEnum feature, const CXString& passcode)
{
    try {
        if (GetPasscodeRules()->IsValidPasscode(feature, passcode)) {
            return passcode;
        }
    } catch (const TavikException&) {
        // Rules that cannot be read accept nothing.
    }
    return CXString();
}

CXString PasscodeStore::DecryptPasscode(tagFeatureEnum feature, tagValueEnum controllerFamily)
{
    if (m_iDatabaseIndex >= 0) {
        for (const PasscodeEntry& entry : m_entries) {
            if (entry.m_iIndex == m_iDatabaseIndex) {
                return AcceptedOrEmpty(feature, DecryptOrEmpty(entry.m_encryptedPasscode));
            }
        }
        return CXString();
    }
    if (!m_entries.empty() && m_iManagementMode == kModeSinglePasscode) {
        const CXString first = AcceptedOrEmpty(feature, DecryptOrEmpty(m_entries.front().m_encryptedPasscode));
        if (!first.IsEmpty()) {
            return first;
        }
    }
    if (m_iManagementMode != kModeNothingToFind && !m_bLegacyLookedUp) {
        const ByteBuffer legacy = ReadLegacyPasscode(feature, controllerFamily);
        if (legacy.GetSize() != 0) {
            if (m_iManagementMode != kModePerPrinter) {
                m_iManagementMode = kModeSinglePasscode;
            }
            AddPasscode(CXString(), legacy, m_iManagementMode);
            return DecryptOrEmpty(legacy);
        }
        // Not looked for again. Only a store without entries has nothing to
        // find: an entry the rules of one passcode rejected may still be the
        // other passcode's, and a user who keeps one passcode per printer
        // keeps that choice, so that a printer without an entry yet gets one
        // of its own when its passcode is added instead of replacing another
        // printer's.
        m_bLegacyLookedUp = true;
        if (m_entries.empty() && m_iManagementMode != kModePerPrinter) {
            m_iManagementMode = kModeNothingToFind;
        }
    }
    return CXString();
}

ByteBuffer PasscodeStore::ReadLegacyPasscode(tagFeatureEnum feature, tagValueEnum controllerFamily)
{
    const char* suffix = LegacySuffix(controllerFamily);
    if (suffix == nullptr) {
        return ByteBuffer();
    }
    std::vector<std::uint8_t> stored;
    WithPasscodeUserStore([&](User& user) {
        if (feature == kStoreSavePassword) {
            stored = user.GetUserDataBinaryFromRegistry(kStoreKey, CXString("SavedJobPasscode") + suffix, {});
        }
        if (stored.empty()) {
            stored = user.GetUserDataBinaryFromRegistry(kStoreKey, CXString("Passcode") + suffix, {});
        }
    });
    if (stored.empty()) {
        return ByteBuffer();
    }
    ByteBuffer encrypted(stored.data(), stored.size());
    const CXString clear = DecryptOrEmpty(encrypted);
    if (clear.IsEmpty() || AcceptedOrEmpty(feature, clear).IsEmpty()) {
        return ByteBuffer();
    }
    return encrypted;
}
