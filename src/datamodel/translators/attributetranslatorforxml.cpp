#include "datamodel/translators/attributetranslatorforxml.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kAttributeTranslatorForXmlSource = "datamodel/translators/attributetranslatorforxml";

[[noreturn]] void ThrowNotAvailable(int line, const char* method)
{
    ThrowTavikException<ExceptionApplicationFailure>(kAttributeTranslatorForXmlSource, line, method,
                                                     "not available in this build");
}

}  // namespace

AttributeTranslatorForXml::~AttributeTranslatorForXml() = default;

void AttributeTranslatorForXml::ExportFile(const CXString& /*path*/, XmlEncodingEnum /*encoding*/, bool /*flag*/)
{
    ThrowNotAvailable(__LINE__, "AttributeTranslatorForXml::ExportFile");
}

void AttributeTranslatorForXml::ImportFile(const CXString& /*path*/, SourceOfTranslatorDataEnum /*source*/,
                                           ImportListOfValuesActionEnum /*action*/)
{
    ThrowNotAvailable(__LINE__, "AttributeTranslatorForXml::ImportFile");
}

void AttributeTranslatorForXml::ExportToBuffer(ByteBuffer& /*out*/, XmlEncodingEnum /*encoding*/, bool /*flag*/)
{
    ThrowNotAvailable(__LINE__, "AttributeTranslatorForXml::ExportToBuffer");
}

void AttributeTranslatorForXml::ImportFromBuffer(const ByteBuffer& /*document*/, SourceOfTranslatorDataEnum /*source*/,
                                                 ImportListOfValuesActionEnum /*action*/)
{
    ThrowNotAvailable(__LINE__, "AttributeTranslatorForXml::ImportFromBuffer");
}
