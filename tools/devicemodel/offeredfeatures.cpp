/*
 * Turns a list of offered features into the text of one XML capabilities document. The factory
 * functions each fill an OfferedFeature of one kind, and CapabilitiesDocument walks the list three
 * times: for the names, for the supported values and for the values the device has set. The
 * helpers keep no state and append to the string they are given, so the order of the calls is the
 * order of the text. Text from an offer passes IsKeyword before it becomes a tag or a keyword
 * value.
 */
#include "offeredfeatures.h"

#include <utility>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"

namespace fixtureproducts {

namespace {

// Only such keywords go into the document, so none can change its markup.
bool IsKeyword(const char* text)
{
    // Null is refused here, so callers can pass an unset initial straight in; empty text is
    // refused because it would make a tag without a name.
    if (text == nullptr || *text == '\0') {
        return false;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        // The ranges are plain ASCII and do not depend on the locale, so each byte of a multi-byte
        // UTF-8 character fails and the whole text is refused.
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!letter && *c != '-' && *c != '_' && *c != '.') {
            return false;
        }
    }
    return true;
}

// The outer element is written even when no keyword passes. Given "one-sided" and "a<b", it holds
// one value; given an empty list, it holds none.
void AppendKeywordList(std::string& document, const std::string& name, const std::vector<const char*>& keywords)
{
    document += "    <" + name + " syntax=\"1setOf\">\n";
    for (const char* keyword : keywords) {
        if (IsKeyword(keyword)) {
            document += "      <value syntax=\"keyword\">" + std::string(keyword) + "</value>\n";
        }
    }
    document += "    </" + name + ">\n";
}

// The name of the feature's supported values as the data model reads them:
// mostly the feature's keyword and "-supported", but an installed option
// ("installable-...-actual") says what it can be as "installable-...-possible".
std::string SupportedValuesName(const char* feature)
{
    // The FeatureId is built only once the name is known to exist. A name the data model does not
    // know takes the plain suffix, as "foo" gives "foo-supported".
    if (FeatureId::DoesFeatureIdExist(CXString(feature))) {
        const FeatureId id{CXString(feature)};
        return CapabilityId(id.GetFeatureEnum(), DataModelIds::CAPTYPE_SUPPORTED_VALUES).GetUniqueName().ToUtf8();
    }
    return std::string(feature) + "-supported";
}

// Writes what one offer can take. Booleans and bytes match no branch and add nothing here, so
// their place among the creation attributes is all that offers them. The call to itself goes one
// level deep at most, because members that are collections are passed over.
void AppendSupported(std::string& document, const OfferedFeature& offer)
{
    // The data model is asked for the name of keyword features only; a range or a collection takes
    // the suffix, as "copies" gives "copies-supported".
    const std::string name = offer.kind == OfferedFeature::kKeywords ? SupportedValuesName(offer.feature)
                                                                     : std::string(offer.feature) + "-supported";
    if (offer.kind == OfferedFeature::kKeywords) {
        AppendKeywordList(document, name, offer.values);
    } else if (offer.kind == OfferedFeature::kCollection) {
        // The member names go in unchecked because AppendKeywordList drops those that are not
        // keywords.
        std::vector<const char*> members;
        for (const OfferedFeature& member : offer.members) {
            if (member.kind != OfferedFeature::kCollection) {
                members.push_back(member.feature);
            }
        }
        AppendKeywordList(document, name, members);
        const std::string context = std::string(offer.feature) + "-context";
        document += "    <" + context + " syntax=\"collection\">\n";
        for (const OfferedFeature& member : offer.members) {
            // The name needs its own check here: it becomes part of a tag in the nested call,
            // where AppendKeywordList's filter does not cover it.
            if (member.kind != OfferedFeature::kCollection && IsKeyword(member.feature)) {
                AppendSupported(document, member);
            }
        }
        document += "    </" + context + ">\n";
    } else if (offer.kind == OfferedFeature::kIntegerRange) {
        // IntegerRange("copies", 1, 9) comes out as copies-supported with the bounds 1 and 9.
        // Nothing here compares low with high, so the caller gives them in order.
        document += "    <" + name + " syntax=\"rangeOfInteger\">\n";
        document += "      <lower-bound syntax=\"integer\">" + std::to_string(offer.low) + "</lower-bound>\n";
        document += "      <upper-bound syntax=\"integer\">" + std::to_string(offer.high) + "</upper-bound>\n";
        document += "    </" + name + ">\n";
    } else if (offer.kind == OfferedFeature::kPasscode && !offer.values.empty() && IsKeyword(offer.values[0])) {
        // The condition tests that values is not empty before it reads values[0]. If the
        // characters are not a keyword, the length is left out with them. Passcode("job-password",
        // 4, 8, "0123456789") gives job-password-length from 4 to 8 and
        // job-password-characters-supported with the ten digits.
        const std::string length = std::string(offer.feature) + "-length";
        const std::string characters = std::string(offer.feature) + "-characters-supported";
        document += "    <" + length + " syntax=\"rangeOfInteger\">\n";
        document += "      <lower-bound syntax=\"integer\">" + std::to_string(offer.low) + "</lower-bound>\n";
        document += "      <upper-bound syntax=\"integer\">" + std::to_string(offer.high) + "</upper-bound>\n";
        document += "    </" + length + ">\n";
        document += "    <" + characters + " syntax=\"text\">" + offer.values[0] + "</" + characters + ">\n";
    }
}

// The value the device has set, or a collection holding its members' ones.
void AppendInitial(std::string& document, const OfferedFeature& offer, const std::string& indent)
{
    const std::string name = offer.feature;
    // An unset initial is null and fails IsKeyword, so a feature without a set value writes
    // nothing. Ranges, passcodes and bytes match no branch and have no default here.
    if (offer.kind == OfferedFeature::kKeywords && IsKeyword(offer.initial)) {
        document += indent + "<" + name + " syntax=\"keyword\">" + offer.initial + "</" + name + ">\n";
    } else if (offer.kind == OfferedFeature::kBoolean && offer.initial != nullptr) {
        // The text itself is never written: anything other than "true" becomes "false", so the
        // element holds one of two fixed words.
        const char* value = std::string(offer.initial) == "true" ? "true" : "false";
        document += indent + "<" + name + " syntax=\"boolean\">" + value + "</" + name + ">\n";
    } else if (offer.kind == OfferedFeature::kCollection) {
        // The members are gathered apart first, so a collection in which no member has a set value
        // leaves no empty element behind.
        std::string members;
        for (const OfferedFeature& member : offer.members) {
            if (member.kind != OfferedFeature::kCollection && IsKeyword(member.feature)) {
                AppendInitial(members, member, indent + "  ");
            }
        }
        if (!members.empty()) {
            document += indent + "<" + name + " syntax=\"collection\">\n" + members + indent + "</" + name + ">\n";
        }
    }
}

}  // namespace

// The offer keeps the pointers it is given, not copies of the text, so the feature name and the
// values must outlive it. String literals do.
OfferedFeature Keywords(const char* feature, std::vector<const char*> values)
{
    return OfferedFeature{feature, OfferedFeature::kKeywords, std::move(values)};
}

OfferedFeature Keywords(const char* feature, std::vector<const char*> values, const char* initial)
{
    OfferedFeature offer = Keywords(feature, std::move(values));
    offer.initial = initial;
    return offer;
}

OfferedFeature Collection(const char* feature, std::vector<OfferedFeature> members)
{
    // The braces fill the fields in the order the struct declares them, and members comes after
    // low and high, so it is assigned by name.
    OfferedFeature offer{feature, OfferedFeature::kCollection, {}};
    offer.members = std::move(members);
    return offer;
}

OfferedFeature IntegerRange(const char* feature, std::int32_t low, std::int32_t high)
{
    return OfferedFeature{feature, OfferedFeature::kIntegerRange, {}, low, high};
}

OfferedFeature Boolean(const char* feature)
{
    return OfferedFeature{feature, OfferedFeature::kBoolean, {}};
}

OfferedFeature Boolean(const char* feature, bool initial)
{
    OfferedFeature offer = Boolean(feature);
    // Both texts are literals, so the pointer stays valid in each copy of the offer.
    offer.initial = initial ? "true" : "false";
    return offer;
}

OfferedFeature Bytes(const char* feature)
{
    return OfferedFeature{feature, OfferedFeature::kBytes, {}};
}

OfferedFeature Passcode(const char* feature, std::int32_t low, std::int32_t high, const char* characters)
{
    // The characters become the single entry of values, which is where AppendSupported looks for
    // them.
    return OfferedFeature{feature, OfferedFeature::kPasscode, {characters}, low, high};
}

std::string CapabilitiesDocument(const std::vector<OfferedFeature>& offers)
{
    std::string document =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<tkcap cpss-version=\"2.07\" version=\"3.0\" xml:lang=\"en-US\">\n"
        "  <capabilities-attributes>\n"
        "    <job-creation-attributes-supported syntax=\"1setOf\">\n";
    // Offers of every kind are named here, including those for which AppendSupported writes
    // nothing.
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
    document += "  </capabilities-attributes>\n";
    // Gathered before the enclosing element is written, so that a list in which no offer has a set
    // value gives a document without default settings.
    std::string defaults;
    for (const OfferedFeature& offer : offers) {
        if (IsKeyword(offer.feature)) {
            AppendInitial(defaults, offer, "    ");
        }
    }
    if (!defaults.empty()) {
        document += "  <default-settings-attributes>\n" + defaults + "  </default-settings-attributes>\n";
    }
    document += "</tkcap>\n";
    return document;
}

}  // namespace fixtureproducts
