// The driver's settings as print tickets carry them, for the filter tests:
// attribute-byte lists built by feature and value number, put into a
// DEVMODE's private block and the DEVMODE into a ticket's
// PageDevmodeSnapshot as Base64 text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printschematesting.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/base64.h"
#include "toolbelt/dimension.h"
#include "toolbelt/persistentattributes.h"

namespace filterticketsettings {

using namespace printschematesting;

class Settings {
public:
    Settings& Option(std::int32_t feature, std::int32_t value)
    {
        m_list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                std::make_unique<AttributeBytesOptionValue>(
                                                    std::make_unique<AttributeBytesValueId>(value), true)));
        return *this;
    }
    Settings& Integer(std::int32_t feature, std::int32_t value)
    {
        m_list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                std::make_unique<AttributeBytesIntegerValue>(value, true)));
        return *this;
    }
    Settings& Boolean(std::int32_t feature, bool value)
    {
        m_list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                std::make_unique<AttributeBytesBooleanValue>(value, true)));
        return *this;
    }
    Settings& Micrometres(std::int32_t feature, std::int32_t value)
    {
        m_list.SetAttributeBytes(AttributeBytes(
            std::make_unique<AttributeBytesFeatureId>(feature),
            std::make_unique<AttributeBytesDimensionValue>(Dimension(value, DU_MICROMETRES), true)));
        return *this;
    }
    Settings& Collection(std::int32_t feature, const Settings& members)
    {
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(members.m_list);
        m_list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                std::make_unique<AttributeBytesListValue>(1, raw)));
        return *this;
    }

    // A DEVMODE whose block's entry 1 holds the settings.
    std::vector<std::uint8_t> Devmode() const
    {
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(m_list);
        AttributeBytesNameSpaces spaces;
        spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
        const ByteBuffer state = PersistentAttributes(spaces).GetPersistentAttributesState();
        return tavik::test::DevmodeBuilder().Entry(1, std::vector<std::uint8_t>(state.GetData(), state.GetData() + state.GetSize()))
            .Build();
    }

private:
    AttributeBytesIndexedList m_list;
};

inline std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    const int length = static_cast<int>(bytes.size());
    int capacity = TavikUtilities::Base64EncodeGetRequiredLength(length, TavikUtilities::kBase64FlagNoCrLf);
    std::u16string text(static_cast<std::size_t>(capacity), u'\0');
    EXPECT_TRUE(TavikUtilities::Base64Encode(bytes.data(), length, text.data(), &capacity,
                                             TavikUtilities::kBase64FlagNoCrLf));
    text.resize(static_cast<std::size_t>(capacity));
    return Utf16ToUtf8(text);
}

inline std::string Feature(const std::string& feature, const std::string& option)
{
    return "<psf:Feature name=\"psk:" + feature + "\"><psf:Option name=\"psk:" + option + "\"/></psf:Feature>";
}

// A ticket of the features (body text) and, when given, the settings' snapshot.
inline CComPtr<IXMLDOMDocument2> Ticket(const std::string& body, const std::optional<Settings>& settings = std::nullopt)
{
    std::string snapshot;
    if (settings) {
        snapshot = "<psf:ParameterInit name=\"tk:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" +
                   Base64(settings->Devmode()) + "</psf:Value></psf:ParameterInit>";
    }
    return Load(Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", body + snapshot));
}

}  // namespace filterticketsettings
