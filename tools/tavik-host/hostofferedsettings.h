// What a data model offers a person's KEYWORD=VALUE change, as the commands
// that take one (ApplyUserChange) read it: every setting the model
// supports that has a value to type (an option, a whole number, a text, a
// true or false, a length), a member of a collection named by its path's
// keywords joined by "/" ("fax-out-col/output-quality"), with its current
// value and the values it takes. tavik-host options lists them, and a
// refusal of a misspelt keyword or value looks for the nearest of them
// (hostsuggestion.h).
//
// A setting's values are the model's supported values where it lists them,
// else every value the dictionaries know for the feature (the values a
// change then takes). A secret's current value (a passcode, a password) is
// never given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataModelFeatureServices;
class FeatureId;
class SettingIdentifier;
class Settings;
class ValueId;

struct OfferedSetting {
    enum Kind { kOption, kInteger, kText, kBoolean, kLength };

    // The keyword as a change names it.
    std::string keyword;
    Kind kind = kOption;
    // The current value as a change would give it; empty when the setting
    // has no value, or for a secret.
    std::string current;
    bool hasCurrent = false;
    // Without a current value: the model's default for the setting, where
    // the model holds one (its defaults' layers, never a guess from the
    // supported values), as a change would give it; never for a text or a
    // secret.
    std::string byDefault;
    bool hasDefault = false;
    // kOption and kBoolean: the values, in the model's order.
    std::vector<std::string> choices;
    // The name the model gives a choice, where its keyword is a number of
    // its own (a watermark's id, "1" for "Confidential"): as many as the
    // choices, each empty but for such a value.
    std::vector<std::string> labels;
    // kInteger: the range, when the model gives one.
    bool ranged = false;
    std::int32_t lower = 0;
    std::int32_t upper = 0;
};

// Every setting of the model a change can name, in the model's order of
// its supported features (members after their collection's keyword).
// Names the model takes only from older drivers' stored settings are none
// of them (RetiredKeywordNote).
std::vector<OfferedSetting> ListOfferedSettings(DataModelFeatureServices& model);

// The names older drivers' settings gave a setting, which the model takes
// from stored data alone and moves to the setting's own name: for such a
// keyword (a path whose last keyword is one, "tkdv-input-tray-no-parent-
// deprecated"), what it was and the name to use, " (older drivers' name of
// the job's tray: use "input-tray")"; empty for every other keyword.
std::string RetiredKeywordNote(const std::string& keyword);

// The setting's value in the settings tree as a change would give it
// (written to value), as the list above gives a current value: false when
// the tree holds none, for a secret, or for a kind no change gives.
bool OfferedValueIn(const Settings& settings, const SettingIdentifier& setting, std::string& value);

// The setting a keyword names, a collection's member by its path ("a/b");
// false when a keyword of the path is no feature the dictionaries know.
bool OfferedSettingOfKeyword(const std::string& keyword, SettingIdentifier& setting);

// Only their keywords.
std::vector<std::string> OfferedKeywords(DataModelFeatureServices& model);

// The values the dictionaries know for an option feature, in the order of
// their numbers: what a change takes where no capability lists them.
std::vector<ValueId> DictionaryValuesOfFeature(const FeatureId& feature);

// The values' keywords.
std::vector<std::string> ValueKeywords(const std::vector<ValueId>& values);

// Every feature keyword the dictionaries know, for a command that takes any
// of them (a device setting, a private-block option).
std::vector<std::string> DictionaryFeatureKeywords();

// "; allowed: A, B, C" with every value the feature's dictionary knows,
// preceded by " (did you mean "B"?)" when one is close to the text: what a
// refusal of an unknown value of an option feature adds.
std::string DictionaryValueHint(const FeatureId& feature, const std::string& text);
