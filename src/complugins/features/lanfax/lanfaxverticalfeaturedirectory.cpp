// The LAN fax feature's directory settings, copied from the printer's LDAP
// configuration, and the stored fax passcode handed to the job.
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/datacache.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/trace.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

// The fax memory above which the device takes as many recipients as it can.
constexpr std::uint32_t kLanFaxLargeFaxMemory = 32;
// The execution context of the Obelisk family's constraints.
constexpr std::uint32_t kLanFaxObeliskConstraintsContext = 31502;

// The directory's texts, member by member of "ldap-col", with the getter
// of the printer's directory object that gives each.
struct LanFaxDirectoryText {
    tagFeatureEnum feature;
    CXString (LDAPPhonebook::*getter)() const;
};

const LanFaxDirectoryText kLanFaxDirectoryTexts[] = {
    {lfx::kLdapPrimaryHost, &LDAPPhonebook::GetHostDisplayName},
    {lfx::kLdapBackupHost, &LDAPPhonebook::GetBackupHostDisplayName},
    {lfx::kLdapSearchRoot, &LDAPPhonebook::GetSearchDirectoryRoot},
    {lfx::kLdapLoginName, &LDAPPhonebook::GetLoginNameField},
    {lfx::kLdapLookupName, &LDAPPhonebook::GetNameField},
    {lfx::kLdapEmailAddress, &LDAPPhonebook::GetEmailAddressField},
    {lfx::kLdapLookupPhone, &LDAPPhonebook::GetBusinessPhoneField},
    {lfx::kLdapHome, &LDAPPhonebook::GetBusinessAddressField},
    {lfx::kLdapBusinessOffice, &LDAPPhonebook::GetOfficeField},
    {lfx::kLdapCity, &LDAPPhonebook::GetCityField},
    {lfx::kLdapState, &LDAPPhonebook::GetStateField},
    {lfx::kLdapZip, &LDAPPhonebook::GetZipCodeField},
    {lfx::kLdapCountry, &LDAPPhonebook::GetCountryField},
    {lfx::kLdapFaxNumber, &LDAPPhonebook::GetInternetFaxField},
};

void LanFaxCopyDirectory(const ListOfFeaturesRef& directory, const LDAPPhonebook& phonebook)
{
    for (const LanFaxDirectoryText& text : kLanFaxDirectoryTexts) {
        directory.GetStringFeature(FeatureId(text.feature)).SetValue((phonebook.*text.getter)());
    }
    directory.GetIntegerFeature(FeatureId(lfx::kLdapPrimaryPort)).SetValue(static_cast<std::int32_t>(phonebook.GetHostPort()));
    directory.GetIntegerFeature(FeatureId(lfx::kLdapBackupPort)).SetValue(static_cast<std::int32_t>(phonebook.GetBackupPort()));
    directory.GetOptionFeature(FeatureId(lfx::kLdapServerType)).SetValue(ValueId(phonebook.GetLDAPServerType()), true, false);
}

}  // namespace

void LanFaxVerticalFeature::UpdateLDAPSettings(std::int32_t status)
{
    if (IsNoLdapModel() || m_pFeatureServices == nullptr) {
        return;
    }
    // Whatever fails is reported; the settings stay as far as they were
    // written.
    RunReportingExceptions(kSourceFile, __LINE__, CXString("LanFaxVerticalFeature::UpdateLDAPSettings"), [&] {
        FeatureServices& services = *m_pFeatureServices;
        if (services.IsFeatureSupported(SettingIdentifier(lfx::kLdapStatus), true)) {
            services.GetOptionFeature(SettingIdentifier(lfx::kLdapStatus))
                .SetValue(ValueId(static_cast<tagValueEnum>(status)), true, false);
        }
        const Printer printer(m_hPrinter);
        m_strPrinterPort = printer.GetPrinterPort();
        if (printer.GetPrinterName().CompareNoCase(m_strPrinterName) != 0) {
            m_strPrinterName = printer.GetPrinterName();
        }
        const LDAPPhonebook phonebook(m_hPrinter, m_strPrinterName, m_strPrinterPort, 0);
        LanFaxCopyDirectory(services.GetFeatures().GetListOfFeatures(FeatureId(lfx::kLdapCol)), phonebook);

        const std::uint32_t memory = phonebook.GetFaxMemory();
        const std::int32_t connection =
            services.GetOptionFeature(SettingIdentifier(lfx::kDeviceConnection)).GetValue().GetValueEnum();
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        const bool ranged = m_pSourceDataIntegrator != nullptr &&
                            Capabilities().GetIntegerRange(SettingIdentifier(lfx::kMaxRecipients), lower, upper);
        if (ranged && memory > kLanFaxLargeFaxMemory &&
            (connection == VAL_DEVICE_CONNECTION_CONNECTED || connection == VAL_DEVICE_CONNECTION_CONNECTED_WITH_DATA)) {
            services.GetIntegerFeature(SettingIdentifier(lfx::kMaxRecipients)).SetValue(upper);
        }
    });
}

void LanFaxVerticalFeature::LoadFaxPasscode()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const SettingIdentifier password(lfx::kFaxOutCol, lfx::kJobPassword);
    if (!services.IsFeatureSupported(password, true)) {
        return;
    }
    CXString passcode;
    try {
        ByteBuffer sealed;
        const DataCache cache(m_hPrinter, kPasscodeCacheRoot, TavikUtilities::GetLanFaxPreferencesKey(), true,
                              kPasscodeCacheTag, true);
        if (cache.GetCachedBytesValue(kPasscodeCacheValue, sealed, nullptr, false) && sealed.GetSize() != 0) {
            passcode = DataEncrypter::DecryptString(sealed);
        }
    } catch (const ExceptionDataEncrypterFailure&) {
        // A passcode that does not open (damaged, or sealed under another
        // key) counts as none.
        passcode.Empty();
    } catch (const ExceptionDataCacheFailure&) {
        // No printer to keep one for: none.
        passcode.Empty();
    }

    // The job carries the passcode only sealed for the device.
    ByteBuffer forDevice;
    if (!passcode.IsEmpty()) {
        try {
            forDevice = ByteBuffer(DataEncrypter::EncryptStringWithTavikSimple1(passcode));
        } catch (const ExceptionDataEncrypterFailure&) {
            TavikTrace::Write(CXString("LanFaxVerticalFeature::LoadFaxPasscode: the fax passcode is left out of the "
                                       "job: the device key of \"tavik-simple-1\" cannot be had"));
        }
    }
    BytesFeatureRef job = services.GetBytesFeature(password);
    OptionFeatureRef encryption = services.GetOptionFeature(SettingIdentifier(lfx::kFaxOutCol, lfx::kJobPasswordEncryption));
    job.SetValue(forDevice);
    if (forDevice.GetSize() != 0) {
        job.SetIsSpecified(true);
        encryption.SetValue(ValueId(static_cast<tagValueEnum>(VAL_TAVIK_SIMPLE_1)), true, false);
        encryption.SetIsSpecified(true);
    } else {
        job.SetIsSpecified(false);
        encryption.SetIsSpecified(false);
    }
    services.GetStringFeature(SettingIdentifier(lfx::kPasscode)).SetValue(passcode);
}

void LanFaxVerticalFeature::AddObeliskConstraints()
{
    // The family has no constraints beyond the common ones.
    const ScopedExecutionContext context(kLanFaxObeliskConstraintsContext, kSourceFile,
                                         "LanFaxVerticalFeature::AddObeliskConstraints", __LINE__);
}
