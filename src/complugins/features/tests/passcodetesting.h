// Secure-print devices for the passcode tests: what a device declares for
// the job passcode ("job-password") and the saved-job passcode
// ("job-save-disposition" / "save-info" / "save-password"), with their
// length ranges and characters, the printer's name, product id and controller
// family, and the stored values of the user's passcode store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "complugins/features/passcodestore.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/datasource.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"

namespace passcodetesting {

using namespace DataModelIds;

constexpr tagFeatureEnum F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr tagValueEnum V(int value) { return static_cast<tagValueEnum>(value); }

inline SettingIdentifier JobPassword() { return SettingIdentifier(F(638)); }
inline SettingIdentifier SavePassword() { return SettingIdentifier(F(202), F(203), 0u, F(640)); }

constexpr std::int32_t kBasalt = 8433;
constexpr std::int32_t kQuilln = 8432;

struct PasscodeRange {
    std::int32_t minimum;
    std::int32_t maximum;
    const char* characters;
};

// What the device declares; a passcode without a range is not supported.
struct SecurePrintDevice {
    bool job = true;
    bool save = true;
    PasscodeRange jobRange{4, 8, "0123456789"};
    PasscodeRange saveRange{4, 8, "0123456789"};
    const char* printerName = "Secure Printer";
    std::int32_t family = kBasalt;
    const char* productUid = "TST1";
    // "tkdv-device-secure-print": -1 not offered, else its value.
    int deviceSecurePrint = -1;

    // Declares it all while the model integrates (the family and the printer
    // name become the defaults of option features that may already be there).
    void Declare(SourceDataIntegratorInterfaces& integrator) const
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        // The job, sender and recipient names, which the user preferences
        // may fill.
        std::vector<FeatureId> root{FeatureId(F(255)), FeatureId(F(285)), FeatureId(F(543)),
                                    FeatureId(F(78)),  FeatureId(F(82)),  FeatureId(F(83))};
        if (job) {
            root.emplace_back(F(638));
            root.emplace_back(F(965));  // its backup copy
            caps.AddIntegerRangeCapability(JobPassword(), jobRange.minimum, jobRange.maximum);
            caps.AddSupportedCharactersCapability(JobPassword(), CXString(jobRange.characters));
        }
        if (save) {
            root.emplace_back(F(202));
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(202)), {FeatureId(F(203))}, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(202), F(203)), {FeatureId(F(640))}, true);
            caps.AddIntegerRangeCapability(SavePassword(), saveRange.minimum, saveRange.maximum);
            caps.AddSupportedCharactersCapability(SavePassword(), CXString(saveRange.characters));
        }
        if (deviceSecurePrint >= 0) {
            root.emplace_back(F(978));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
        // One run-time value per printer name, named like a keyword.
        const CXString display(printerName);
        std::string keyword;
        for (const char* c = printerName; *c != '\0'; ++c) {
            keyword += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : (*c == ' ' || *c == '\\' ? '-' : *c);
        }
        const ValueId printer = caps.GetOrCreateValue(FeatureId(F(255)), CXString(keyword.c_str()),
                                                      VALUE_ENUM_UNSPECIFIED, &display);
        caps.AddOptionsCapability(SettingIdentifier(F(255)), {printer}, true);
        defaults.GetOptionFeature(FeatureId(F(255))).SetValue(printer, true, false);
        caps.AddOptionsCapability(SettingIdentifier(F(285)), {ValueId(V(family))}, true);
        defaults.GetOptionFeature(FeatureId(F(285))).SetValue(ValueId(V(family)), true, false);
        defaults.GetStringFeature(FeatureId(F(543))).SetValue(CXString(productUid));
        if (deviceSecurePrint >= 0) {
            defaults.GetBooleanFeature(FeatureId(F(978))).SetValue(deviceSecurePrint != 0);
        }
    }
};

// The device as a data source of its own.
class SecurePrintSource : public DataSource {
public:
    explicit SecurePrintSource(SecurePrintDevice device) : m_device(device) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override { m_device.Declare(integrator); }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    SecurePrintDevice m_device;
};

// ---- The user's store ----

inline User Store() { return User(PasscodeStore::kStoreName); }

inline std::vector<std::uint8_t> Vector(const ByteBuffer& bytes)
{
    return std::vector<std::uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

inline void StoreBinary(const char* valueName, const ByteBuffer& bytes)
{
    Store().StoreUserDataBinaryInRegistry(PasscodeStore::kStoreKey, valueName, Vector(bytes));
}

inline ByteBuffer StoredBinary(const char* valueName)
{
    const std::vector<std::uint8_t> bytes =
        Store().GetUserDataBinaryFromRegistry(PasscodeStore::kStoreKey, valueName, {});
    return ByteBuffer(bytes.data(), bytes.size());
}

inline std::int32_t StoredLong(const CXString& key, const char* valueName, std::int32_t absent = -99)
{
    return Store().GetUserDataLongFromRegistry(key, valueName, absent);
}

// A passcode of older versions, kept under "Passcode" + suffix.
inline void StoreLegacyPasscode(const char* valueName, const char* passcode)
{
    StoreBinary(valueName, DataEncrypter::EncryptString(CXString(passcode)));
}

// A database of the given entries: {index, name, clear passcode}.
struct ClearEntry {
    std::int32_t index;
    const char* name;
    const char* passcode;
};
inline void StoreDatabase(const std::vector<ClearEntry>& entries)
{
    std::vector<PasscodeEntry> sealed;
    for (const ClearEntry& entry : entries) {
        sealed.push_back({entry.index, CXString(entry.name), DataEncrypter::EncryptString(CXString(entry.passcode))});
    }
    StoreBinary("PasscodeDatabase", PasscodeStore::SerializeEntries(sealed));
}

inline bool Contains(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

// The passcode's bytes as ASCII or as UTF-16LE anywhere in the bytes.
inline bool HoldsPasscode(const ByteBuffer& bytes, const std::string& passcode)
{
    const std::string all(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
    std::string wide;
    for (const char c : passcode) {
        wide += c;
        wide += '\0';
    }
    return Contains(all, passcode) || Contains(all, wide);
}

// The product id list of the six-character models.
inline void ListSixCharacterModels(const char* ids)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kSixCharacterPasscode, CXString(ids));
}

}  // namespace passcodetesting
