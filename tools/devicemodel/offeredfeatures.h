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
    enum Kind { kKeywords, kIntegerRange, kBoolean, kPasscode };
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
};

// A feature that takes the values named.
OfferedFeature Keywords(const char* feature, std::vector<const char*> values);
// An integer feature that takes every value from low to high.
OfferedFeature IntegerRange(const char* feature, std::int32_t low, std::int32_t high);
// A feature that is true or false.
OfferedFeature Boolean(const char* feature);
// A passcode feature ("job-password"): its length from low to high
// characters, each one of characters.
OfferedFeature Passcode(const char* feature, std::int32_t low, std::int32_t high, const char* characters);

// The capabilities document offering the features: every feature is among
// the job's creation attributes, and each with values has its supported
// values. Keywords are the system's own (letters, digits, '-', '_' and
// '.'); a feature or value that is not one is left out.
std::string CapabilitiesDocument(const std::vector<OfferedFeature>& offers);

}  // namespace fixtureproducts
