#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"

#include "datamodel/featureref/listoffeaturesref.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSourceDataIntegratorInterfacesSource = "datamodel/datamodeldll/sourcedataintegratorinterfaces";

[[noreturn]] void ThrowNotSupplied(int line, const char* method)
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
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportTkdfDocument");
}

std::unique_ptr<TkcapTranslator> SourceDataIntegratorInterfaces::GetTkcapTranslator(std::int32_t /*contents*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetTkcapTranslator");
}

void SourceDataIntegratorInterfaces::ImportCBRs(const ByteBuffer& /*data*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportCBRs");
}

void SourceDataIntegratorInterfaces::ImportXmlConstraints(CXString /*path*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportXmlConstraints");
}

void SourceDataIntegratorInterfaces::ImportXmlConstraints(const ByteBuffer& /*data*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::ImportXmlConstraints");
}

IConstraintsIntegratorMkII& SourceDataIntegratorInterfaces::GetConstraintsIntegrator()
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetConstraintsIntegrator");
}

ListOfFeaturesRef SourceDataIntegratorInterfaces::GetDefaultSettings()
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetDefaultSettings");
}

ListOfFeaturesRef SourceDataIntegratorInterfaces::GetSupplementalDefaultSettings()
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetSupplementalDefaultSettings");
}

IDefaultSettings& SourceDataIntegratorInterfaces::GetAdvancedDefaultSettingsInterface()
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetAdvancedDefaultSettingsInterface");
}

MediaHandler& SourceDataIntegratorInterfaces::GetMediaHandler()
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetMediaHandler");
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
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetUpgradeServices");
}

std::unique_ptr<AttributeBytesListTranslator>
SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForCapabilities(
    DataModelIds::FeaturesParticipatingInFormatEnum /*features*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForCapabilities");
}

std::unique_ptr<AttributeBytesListTranslator>
SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForActiveDefaults(
    DataModelIds::FeaturesParticipatingInFormatEnum /*features*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetAttributeBytesListTranslatorForActiveDefaults");
}

std::unique_ptr<SpecialPagesServices> SourceDataIntegratorInterfaces::GetTemporarySpecialPagesServicesForDefaultSettings(
    DataModelIds::SettingsEnum /*instance*/)
{
    ThrowNotSupplied(__LINE__, "SourceDataIntegratorInterfaces::GetTemporarySpecialPagesServicesForDefaultSettings");
}

MediaSizeRangeConditionHandler* SourceDataIntegratorInterfaces::GetMediaSizeRangeConditionHandlerRef()
{
    return GetMediaSizeRangeConditionHandler();
}

MediaSizeTypeConditionHandler* SourceDataIntegratorInterfaces::GetMediaSizeTypeConditionHandlerRef()
{
    return GetMediaSizeTypeConditionHandler();
}
