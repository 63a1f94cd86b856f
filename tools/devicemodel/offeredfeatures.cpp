#include "offeredfeatures.h"

#include <utility>

namespace fixtureproducts {

namespace {

// Only such keywords go into the document, so none can change its markup.
bool IsKeyword(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return false;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!letter && *c != '-' && *c != '_' && *c != '.') {
            return false;
        }
    }
    return true;
}

void AppendSupported(std::string& document, const OfferedFeature& offer)
{
    const std::string name = std::string(offer.feature) + "-supported";
    if (offer.kind == OfferedFeature::kKeywords) {
        document += "    <" + name + " syntax=\"1setOf\">\n";
        for (const char* value : offer.values) {
            if (IsKeyword(value)) {
                document += "      <value syntax=\"keyword\">" + std::string(value) + "</value>\n";
            }
        }
        document += "    </" + name + ">\n";
    } else if (offer.kind == OfferedFeature::kIntegerRange) {
        document += "    <" + name + " syntax=\"rangeOfInteger\">\n";
        document += "      <lower-bound syntax=\"integer\">" + std::to_string(offer.low) + "</lower-bound>\n";
        document += "      <upper-bound syntax=\"integer\">" + std::to_string(offer.high) + "</upper-bound>\n";
        document += "    </" + name + ">\n";
    } else if (offer.kind == OfferedFeature::kPasscode && !offer.values.empty() && IsKeyword(offer.values[0])) {
        const std::string length = std::string(offer.feature) + "-length";
        const std::string characters = std::string(offer.feature) + "-characters-supported";
        document += "    <" + length + " syntax=\"rangeOfInteger\">\n";
        document += "      <lower-bound syntax=\"integer\">" + std::to_string(offer.low) + "</lower-bound>\n";
        document += "      <upper-bound syntax=\"integer\">" + std::to_string(offer.high) + "</upper-bound>\n";
        document += "    </" + length + ">\n";
        document += "    <" + characters + " syntax=\"text\">" + offer.values[0] + "</" + characters + ">\n";
    }
}

}  // namespace

OfferedFeature Keywords(const char* feature, std::vector<const char*> values)
{
    return OfferedFeature{feature, OfferedFeature::kKeywords, std::move(values)};
}

OfferedFeature IntegerRange(const char* feature, std::int32_t low, std::int32_t high)
{
    return OfferedFeature{feature, OfferedFeature::kIntegerRange, {}, low, high};
}

OfferedFeature Boolean(const char* feature)
{
    return OfferedFeature{feature, OfferedFeature::kBoolean, {}};
}

OfferedFeature Passcode(const char* feature, std::int32_t low, std::int32_t high, const char* characters)
{
    return OfferedFeature{feature, OfferedFeature::kPasscode, {characters}, low, high};
}

std::string CapabilitiesDocument(const std::vector<OfferedFeature>& offers)
{
    std::string document =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<tkcap cpss-version=\"2.07\" version=\"3.0\" xml:lang=\"en-US\">\n"
        "  <capabilities-attributes>\n"
        "    <job-creation-attributes-supported syntax=\"1setOf\">\n";
    for (const OfferedFeature& offer : offers) {
        if (IsKeyword(offer.feature)) {
            document += "      <value syntax=\"keyword\">" + std::string(offer.feature) + "</value>\n";
        }
    }
    document += "    </job-creation-attributes-supported>\n";
    for (const OfferedFeature& offer : offers) {
        if (IsKeyword(offer.feature)) {
            AppendSupported(document, offer);
        }
    }
    document +=
        "  </capabilities-attributes>\n"
        "</tkcap>\n";
    return document;
}

}  // namespace fixtureproducts
