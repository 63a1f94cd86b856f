#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"

#include "datamodel/featureref/listoffeaturesref.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSourceDataIntegratorInterfacesSource = "datamodel/datamodeldll/sourcedataintegratorinterfaces";

[[noreturn]] void ThrowInterfaceNotSupplied(int line, const char* method)
{
    ThrowTavikException<ExceptionApplicationFailure>(kSourceDataIntegratorInterfacesSource, line, method,
                                                     "not available in this build");
}

}  // namespace

SourceDataIntegratorInterfaces::~SourceDataIntegratorInterfaces() = default;

void SourceDataIntegratorInterfaces::ImportTkdfDocument(const ByteBuffer& /*document*/, bool /*validate*/,
                                                        const std::vector<CXString>& /*requestedAttributes*/,
                                                        const ValueId& /*operation*/,
                                                        SourceOfTranslatorDataEnum /*source*/,
                                                        ImportListOfValuesActionEnum /*listAction*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportTkdfDocument");
}

std::unique_ptr<TkcapTranslator> SourceDataIntegratorInterfaces::GetTkcapTranslator(std::int32_t /*contents*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetTkcapTranslator");
}

void SourceDataIntegratorInterfaces::ImportCBRs(const ByteBuffer& /*data*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportCBRs");
}

void SourceDataIntegratorInterfaces::ImportXmlConstraints(CXString /*path*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportXmlConstraints");
}

void SourceDataIntegratorInterfaces::ImportXmlConstraints(const ByteBuffer& /*data*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportXmlConstraints");
}

IConstraintsIntegratorMkII& SourceDataIntegratorInterfaces::GetConstraintsIntegrator()
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetConstraintsIntegrator");
}

ListOfFeaturesRef SourceDataIntegratorInterfaces::GetDefaultSettings()
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetDefaultSettings");
}

ListOfFeaturesRef SourceDataIntegratorInterfaces::GetSupplementalDefaultSettings()
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetSupplementalDefaultSettings");
}

IDefaultSettings& SourceDataIntegratorInterfaces::GetAdvancedDefaultSettingsInterface()
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetAdvancedDefaultSettingsInterface");
}

MediaHandler& SourceDataIntegratorInterfaces::GetMediaHandler()
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetMediaHandler");
}

MediaSizeRangeConditionHandler* SourceDataIntegratorInterfaces::GetMediaSizeRangeConditionHandler()
{
    return nullptr;
}

MediaSizeTypeConditionHandler* SourceDataIntegratorInterfaces::GetMediaSizeTypeConditionHandler()
{
    return nullptr;
}

TrayMediaTypeHandler* SourceDataIntegratorInterfaces::GetTrayMediaTypeHandler()
{
    return nullptr;
}

UpgradeServices& SourceDataIntegratorInterfaces::GetUpgradeServices()
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetUpgradeServices");
}

std::unique_ptr<AttributeBytesListTranslator>
SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForCapabilities(
    DataModelIds::FeaturesParticipatingInFormatEnum /*features*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForCapabilities");
}

std::unique_ptr<AttributeBytesListTranslator>
SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForActiveDefaults(
    DataModelIds::FeaturesParticipatingInFormatEnum /*features*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForActiveDefaults");
}

std::unique_ptr<SpecialPagesServices> SourceDataIntegratorInterfaces::GetTemporarySpecialPagesServicesForDefaultSettings(
    DataModelIds::SettingsEnum /*instance*/)
{
    ThrowInterfaceNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetTemporarySpecialPagesServicesForDefaultSettings");
}

MediaSizeRangeConditionHandler* SourceDataIntegratorInterfaces::GetMediaSizeRangeConditionHandlerRef()
{
    return GetMediaSizeRangeConditionHandler();
}

MediaSizeTypeConditionHandler* SourceDataIntegratorInterfaces::GetMediaSizeTypeConditionHandlerRef()
{
    return GetMediaSizeTypeConditionHandler();
}
