// The base of the translators between settings and XML documents (job
// tickets, capabilities documents): export to and import from files and
// buffers. The XML vocabularies come with the translators themselves; until
// a translator supplies its own, each operation raises
// ExceptionApplicationFailure.
#pragma once

#include <cstdint>

#include "datamodel/translators/attributetranslatorenums.h"
#include "toolbelt/cxstring.h"

class ByteBuffer;

class AttributeTranslatorForXml {
public:
    enum XmlEncodingEnum : std::int32_t {
        E_RAW_XML_OUTPUT = 1,
        E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT = 2,
    };

    AttributeTranslatorForXml(const AttributeTranslatorForXml&) = delete;
    AttributeTranslatorForXml& operator=(const AttributeTranslatorForXml&) = delete;
    virtual ~AttributeTranslatorForXml();

    virtual void ExportFile(const CXString& path, XmlEncodingEnum encoding, bool flag);
    virtual void ImportFile(const CXString& path, SourceOfTranslatorDataEnum source,
                            ImportListOfValuesActionEnum action);
    virtual void ExportToBuffer(ByteBuffer& out, XmlEncodingEnum encoding, bool flag);
    virtual void ImportFromBuffer(const ByteBuffer& document, SourceOfTranslatorDataEnum source,
                                  ImportListOfValuesActionEnum action);

protected:
    AttributeTranslatorForXml() = default;
};
