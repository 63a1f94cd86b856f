// What a fixture product's devices offer, as a product of the driver says
// it: a capabilities document (TKCAP) among the product's files, which the
// job's data model takes in while it integrates its sources. Each offered
// feature is one feature of the job with the values it takes; a feature a
// device does not offer is one the job's print-time validation takes away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtureproducts {

struct OfferedFeature {
    enum Kind { kKeywords, kIntegerRange, kBoolean, kPasscode, kCollection, kBytes };
    // The feature's keyword, as the data model names it.
    const char* feature;
    Kind kind;
    // kKeywords: the values the feature takes, by keyword.
    std::vector<const char*> values;
    // kIntegerRange: the lowest and highest value, both taken; kPasscode:
    // the shortest and longest passcode, its characters the one text of
    // values.
    std::int32_t low = 0;
    std::int32_t high = 0;
    // kCollection: the members the collection takes, each with its values.
    std::vector<OfferedFeature> members = {};
    // kKeywords: the value the device has set (for the installed options:
    // what is installed); kBoolean: "true" or "false"; nullptr: none, the
    // data model's own default.
    const char* initial = nullptr;
};

// A feature that takes the values named.
OfferedFeature Keywords(const char* feature, std::vector<const char*> values);
// An integer feature that takes every value from low to high.
OfferedFeature IntegerRange(const char* feature, std::int32_t low, std::int32_t high);
// A feature that takes the values named, the device set to initial.
OfferedFeature Keywords(const char* feature, std::vector<const char*> values, const char* initial);
// A collection that takes the members, such as the installed options
// ("installable-options-actual-col"): nested collections are not offered.
OfferedFeature Collection(const char* feature, std::vector<OfferedFeature> members);
// A feature that is true or false.
OfferedFeature Boolean(const char* feature);
// A feature that is true or false, the device set to initial (a fact of
// the device, such as "color-supported").
OfferedFeature Boolean(const char* feature, bool initial);
// A feature whose value is bytes the driver makes (a wrapped pass phrase):
// offered by name alone.
OfferedFeature Bytes(const char* feature);
// A passcode feature ("job-password"): its length from low to high
// characters, each one of characters.
OfferedFeature Passcode(const char* feature, std::int32_t low, std::int32_t high, const char* characters);

// The capabilities document offering the features: every feature is among
// the job's creation attributes, and each with values has its supported
// values; a collection lists its members and holds their supported values
// in its context. The values a device has set are its default settings.
// Keywords are the system's own (letters, digits, '-', '_' and '.'); a
// feature or value that is not one is left out.
std::string CapabilitiesDocument(const std::vector<OfferedFeature>& offers);

}  // namespace fixtureproducts
