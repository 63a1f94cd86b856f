// Reading a header from the header features of a settings tree.
#include "datamodel/datamodeldll/driverversionattributes.h"

#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settings.h"

namespace {

DataModelIds::tagFeatureEnum F(int feature) { return static_cast<DataModelIds::tagFeatureEnum>(feature); }

constexpr int kContext = 610;

SettingIdentifier TopLevel(int feature) { return SettingIdentifier(F(feature)); }

// The context members sit below "context".
SettingIdentifier InContext(int feature)
{
    SettingIdentifier path(F(kContext));
    path.PushFeature(F(feature));
    return path;
}

void ReadValue(const Settings& settings, const SettingIdentifier& path, ValueId& member)
{
    ValueId value;
    member = settings.GetOptionValue(path, value) == SETTING_SPECIFIED ? value : ValueId();
}

void ReadString(const Settings& settings, const SettingIdentifier& path, CXString& member)
{
    CXString value;
    member = settings.GetStringValue(path, value) == SETTING_SPECIFIED ? value : CXString();
}

void ReadValues(const Settings& settings, const SettingIdentifier& path, std::vector<ValueId>& member)
{
    member.clear();
    ListOfValuesSettingsReference reference;
    if (settings.GetListOfValuesReference(path, reference) == SETTING_SPECIFIED) {
        reference.GetVectorOfValues(member);
    }
}

void ReadStrings(const Settings& settings, const SettingIdentifier& path, std::vector<CXString>& member)
{
    std::vector<CXString> values;
    member = settings.GetListOfStringsValue(path, values) == SETTING_SPECIFIED ? std::move(values)
                                                                                : std::vector<CXString>();
}

template <class T, class Getter>
void ReadOptional(const Settings& settings, const SettingIdentifier& path, std::unique_ptr<T>& member, Getter get)
{
    T value{};
    if ((settings.*get)(path, value) == SETTING_SPECIFIED) {
        member = std::make_unique<T>(value);
    }
}

}  // namespace

DriverVersionAttributes::DriverVersionAttributes(const Settings& settings, KindOfDriverDataEnum kind)
    : m_eKindOfDriverData(kind)
{
    ReadValue(settings, TopLevel(231), m_driverPdl);
    ReadValue(settings, TopLevel(253), m_driverInBox);
    ReadValue(settings, TopLevel(650), m_driverRenderer);
    ReadValue(settings, TopLevel(285), m_printerControllerFamily);
    ReadValue(settings, TopLevel(607), m_printerCompanyName);
    ReadValue(settings, TopLevel(623), m_creatorNameAttributes);
    ReadValue(settings, TopLevel(628), m_creatorNamePdl);
    ReadString(settings, TopLevel(624), m_creatorVersionAttributes);
    ReadString(settings, TopLevel(629), m_creatorVersionPdl);
    ReadString(settings, TopLevel(543), m_printerProductUid);
    ReadString(settings, TopLevel(542), m_printerModelId);
    ReadString(settings, TopLevel(596), m_driverUniqueFilenameChars);
    ReadString(settings, TopLevel(620), m_printerName);
    ReadValue(settings, TopLevel(622), m_printerUri);
    ReadString(settings, TopLevel(621), m_printerMakeAndModel);
    ReadString(settings, TopLevel(278), m_jobOriginatingUserName);
    ReadString(settings, TopLevel(765), m_jobOriginatingUserDomain);
    ReadString(settings, TopLevel(82), m_senderName);
    ReadValue(settings, TopLevel(654), m_operationStatusCode);
    ReadValue(settings, TopLevel(657), m_tkdfMimeType);
    ReadString(settings, InContext(611), m_userName);
    ReadString(settings, InContext(916), m_userDomain);
    ReadValues(settings, InContext(612), m_cbrApplications);
    ReadValues(settings, InContext(613), m_cbrApplicationsAllBut);
    ReadValue(settings, TopLevel(236), m_documentFormat);
    ReadValue(settings, TopLevel(639), m_jobPasswordEncryption);
    ReadValue(settings, TopLevel(864), m_whichJobs);
    ReadValue(settings, TopLevel(635), m_saveContext);
    ReadValue(settings, TopLevel(655), m_operationId);
    ReadOptional(settings, TopLevel(839), m_pSaveLocationMailboxNumber, &Settings::GetIntegerValue);
    ReadOptional(settings, TopLevel(861), m_pJobLimit, &Settings::GetIntegerValue);
    ReadOptional(settings, TopLevel(638), m_pJobPasswordSupplied, &Settings::GetBooleanValue);
    ReadOptional(settings, TopLevel(862), m_pMyJobs, &Settings::GetBooleanValue);
    ReadStrings(settings, TopLevel(863), m_requestedAttributesAsStrings);
    ReadStrings(settings, TopLevel(937), m_unsupportedRequestedAttributesAsStrings);
    m_requestedAttributes =
        ProcessRequestedAttributeStringsToGetIds(m_requestedAttributesAsStrings, m_unsupportedRequestedAttributesAsStrings);
    ReadOptional(settings, TopLevel(836), m_pDateTimeAtCreation, &Settings::GetDateTimeValue);
    ReadOptional(settings, TopLevel(656), m_pTimeZoneOffset, &Settings::GetIntegerValue);
    ReadOptional(settings, TopLevel(544), m_pPrinterModelVersion, &Settings::GetIntegerValue);
    ReadOptional(settings, TopLevel(250), m_pDevCapabilityPrintRatePpm, &Settings::GetIntegerValue);

    std::int32_t high = 0;
    std::int32_t low = 0;
    if (settings.GetIntegerValue(TopLevel(594), high) == SETTING_SPECIFIED &&
        settings.GetIntegerValue(TopLevel(595), low) == SETTING_SPECIFIED) {
        m_pDriverVersion =
            std::make_unique<DriverVersion>(static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(low));
    }
}
