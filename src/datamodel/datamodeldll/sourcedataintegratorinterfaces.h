// What a data source gets from the data model to integrate its data: the
// data model's capabilities, constraints, defaults, media handlers and
// translators. The data-model manager implements it; a part that a model
// does not supply raises ExceptionApplicationFailure.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/attributefilterenums.h"
#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/cxstring.h"

class AttributeBytesListTranslator;
class ByteBuffer;
class ICapabilitiesIntegrator;
class IConstraintsIntegratorMkII;
class IDefaultSettings;
class ListOfFeaturesRef;
class MediaHandler;
class MediaSizeRangeConditionHandler;
class MediaSizeTypeConditionHandler;
class SpecialPagesServices;
class TkcapTranslator;
class TrayMediaTypeHandler;
class UpgradeServices;
class ValueId;
enum SourceOfTranslatorDataEnum : std::int32_t;
enum ImportListOfValuesActionEnum : std::int32_t;

class SourceDataIntegratorInterfaces {
public:
    // Virtual operations, in this order.
    virtual ~SourceDataIntegratorInterfaces();

    virtual void ImportTkdfDocument(const ByteBuffer& document, bool validate,
                                    const std::vector<CXString>& requestedAttributes, const ValueId& operation,
                                    SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum listAction);
    // The caller owns the translator.
    virtual std::unique_ptr<TkcapTranslator> GetTkcapTranslator(std::int32_t contents);
    virtual void ImportCBRs(const ByteBuffer& data);
    virtual void ImportXmlConstraints(CXString path);
    virtual void ImportXmlConstraints(const ByteBuffer& data);
    virtual ICapabilitiesIntegrator& GetCapabilitiesIntegrator() = 0;
    virtual IConstraintsIntegratorMkII& GetConstraintsIntegrator();
    virtual ListOfFeaturesRef GetDefaultSettings();
    virtual ListOfFeaturesRef GetSupplementalDefaultSettings();
    virtual IDefaultSettings& GetAdvancedDefaultSettingsInterface();
    virtual MediaHandler& GetMediaHandler();
    // Null until the model has made its media rule handlers.
    virtual MediaSizeRangeConditionHandler* GetMediaSizeRangeConditionHandler();
    virtual MediaSizeTypeConditionHandler* GetMediaSizeTypeConditionHandler();
    virtual TrayMediaTypeHandler* GetTrayMediaTypeHandler();
    virtual UpgradeServices& GetUpgradeServices();
    // The caller owns the translators and the special pages services.
    virtual std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslatorForCapabilities(
        DataModelIds::FeaturesParticipatingInFormatEnum features);
    virtual std::unique_ptr<AttributeBytesListTranslator> GetAttributeBytesListTranslatorForActiveDefaults(
        DataModelIds::FeaturesParticipatingInFormatEnum features);
    virtual std::unique_ptr<SpecialPagesServices> GetTemporarySpecialPagesServicesForDefaultSettings(
        DataModelIds::SettingsEnum instance);
    virtual void DumpSourceDataIntegrator() const {}
    virtual MediaSizeRangeConditionHandler* GetMediaSizeRangeConditionHandlerRef();
    virtual MediaSizeTypeConditionHandler* GetMediaSizeTypeConditionHandlerRef();

protected:
    SourceDataIntegratorInterfaces() = default;
    SourceDataIntegratorInterfaces(const SourceDataIntegratorInterfaces&) = default;
    SourceDataIntegratorInterfaces& operator=(const SourceDataIntegratorInterfaces&) = default;
};
