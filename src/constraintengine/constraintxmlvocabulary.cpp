/*
 * Translates the words used in constraint files into enum values, type numbers and option objects.
 * Nearly all lookups compare whole words through IsWord, walking a constant table or a chain of
 * branches, and keep no state between calls. An unmatched word never throws: each function has its
 * own answer for it, such as false, VS_NONE, an empty list or -1, which the caller must check. The
 * two Merge functions add one setting at a time to an options object owned by the caller.
 */
#include "constraintengine/constraintxmlvocabulary.h"

#include <string>
#include <utility>

#include "constraintengine/constraintengineids.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/number.h"

namespace ConstraintXmlVocabulary {

namespace {

using namespace DataModelIds;

// Different words may share a comparison: "absent" and "equal-to" both give EQUAL_TO. Code that
// must tell them apart needs the word as well as the comparison.
struct TestWord {
    const char* word;
    tagComparisonEnum comparison;
};

// The fourteen tests, and the two written without a value.
const TestWord kTestWords[] = {
    {"equal-to", EQUAL_TO},
    {"not-equal-to", NOT_EQUAL_TO},
    {"present", NOT_EQUAL_TO},
    {"absent", EQUAL_TO},
    {"absent-or-equal-to", EQUAL_TO},
    {"present-and-not-equal-to", NOT_EQUAL_TO},
    {"contains", CONTAINS},
    {"does-not-contain", DOES_NOT_CONTAIN},
    {"less-than", LESS_THAN},
    {"greater-than", GREATER_THAN},
    {"less-than-or-equal-to", LESS_THAN_OR_EQUAL_TO},
    {"greater-than-or-equal-to", GREATER_THAN_OR_EQUAL_TO},
    {"equal-to-inverse-of", EQUAL_TO_INVERSE_OF},
    {"not-equal-to-inverse-of", NOT_EQUAL_TO_INVERSE_OF},
};

// ConstraintParser::RecordValue stores seven of these kinds; "rangeOfInteger" and
// "media-size-range" fall to its default case and get a reason back.
const std::pair<const char*, ValueSyntaxEnum> kSyntaxWords[] = {
    {"keyword", VS_KEYWORD},       {"integer", VS_INTEGER},
    {"text", VS_TEXT},             {"boolean", VS_BOOLEAN},
    {"dimension", VS_DIMENSION},   {"rangeOfInteger", VS_RANGE_OF_INTEGER},
    {"page-size-type", VS_PAGE_SIZE_TYPE}, {"media-size-range", VS_MEDIA_SIZE_RANGE},
    {"tray-type", VS_TRAY_TYPE},
};

// A list, because one word can stand for a group of types.
struct PageSizeTypeWord {
    const char* word;
    std::vector<std::int32_t> types;
};

// The "any" words are unions of the single ones: "page-size-type-any-standard-size" gives 25001
// and 25004. A new single type has to be added by hand to each group it belongs to.
const PageSizeTypeWord kPageSizeTypeWords[] = {
    {"page-size-type-tavik-standard", {25001}},
    {"page-size-type-tavik-envelope", {25002}},
    {"page-size-type-tavik-custom", {25003}},
    {"page-size-type-ms-standard", {25004}},
    {"page-size-type-ms-custom", {25005}},
    {"page-size-type-private", {25006}},
    {"page-size-type-transient", {25007}},
    {"page-size-type-ms-device-capabilities", {25008}},
    {"page-size-type-any-custom", {25003, 25007, 25005}},
    {"page-size-type-any-tavik-named", {25001, 25002}},
    {"page-size-type-any-tavik-or-ms-named", {25001, 25002, 25004}},
    {"page-size-type-any-standard-size", {25001, 25004}},
};

// "disable-nothing" is a known state with its own behavior, which differs from an unknown word,
// for which DisableBehaviorForUiState returns false.
const std::pair<const char*, ConstraintMkIIOptions::DisableBehaviorEnum> kUiStateWords[] = {
    {"disable-all-values", ConstraintMkIIOptions::DBE_DISABLE_VALUES_ONLY},
    {"disable-controls", ConstraintMkIIOptions::DBE_DISABLE_CONTROLS},
    {"hide-controls", ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_HIDE},
    {"clear-and-disable-controls", ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_CLEAR},
    {"disable-nothing", ConstraintMkIIOptions::DBE_DISABLE_NOTHING},
};

// Keep in step with the branches of MergeConditionOption: a name added only here would be
// recognized as an option and then refused with every value.
const char* const kConditionOptionNames[] = {
    "absent-page-level-attribute-resolution", "condition-evaluation-for-unsupported-attribute",
    "condition-evaluation-for-no-supported-values", "inter-attribute-test-resolution", "mixed-size-assertion",
};

// The same pairing holds between this list and MergeRelationshipOption.
const char* const kRelationshipOptionNames[] = {"capability-removal", "rollback", "priority", "debug", "info-msg"};

// Matching is case-sensitive, so "COMMENTS" is listed but "comments" is not. "source" is here too,
// so a reader wanting its text for Relationship::source must pick it up apart from this test.
const char* const kSkippedRelationshipChildren[] = {"source",  "source-macro", "metadata", "code-origin",
                                                    "product", "COMMENTS",     "ChangeLog"};

bool Is(const CXString& text, const char* word)
{
    return IsWord(text, word);
}

template <class Names>
bool IsOneOf(const CXString& text, const Names& names)
{
    // The array arrives by reference with its length in its type, so lists can grow without a
    // count to maintain.
    for (const char* name : names) {
        if (Is(text, name)) {
            return true;
        }
    }
    return false;
}

// "evaluate-as-true" 1, "evaluate-as-false" 2, else 0.
int EvaluationValue(const CXString& value)
{
    // The results 1 and 2 are cast directly to two different ConditionOptions enums, so they must
    // stay equal to the enumerators there. 0 is reserved for "no such word".
    return Is(value, "evaluate-as-true") ? 1 : Is(value, "evaluate-as-false") ? 2 : 0;
}

}  // namespace

// Exact comparison: case counts and blanks are not trimmed, so callers trim first where the file
// may contain padding.
bool IsWord(const CXString& text, const char* word)
{
    const std::u16string& letters = text.Str();
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        // The length is tested before the letter is read, which keeps the index inside the text.
        // The cast stops a char above 127 from turning negative where char is signed.
        if (i == letters.size() || letters[i] != static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    // Rejects text that merely starts with the word: "debugger" against "debug" leaves the loop
    // with i at 5 while the size is 8.
    return i == letters.size();
}

// Needed beside ComparisonForTest, whose result for an unknown word is the same as for "equal-to".
bool IsTest(const CXString& test)
{
    for (const TestWord& word : kTestWords) {
        if (Is(test, word.word)) {
            return true;
        }
    }
    return false;
}

tagComparisonEnum ComparisonForTest(const CXString& test)
{
    for (const TestWord& word : kTestWords) {
        if (Is(test, word.word)) {
            return word.comparison;
        }
    }
    return EQUAL_TO;
}

ValueSyntaxEnum ValueSyntaxForName(const CXString& name)
{
    for (const auto& [word, syntax] : kSyntaxWords) {
        if (Is(name, word)) {
            return syntax;
        }
    }
    return VS_NONE;
}

std::vector<std::int32_t> PageSizeTypesForKeyword(const CXString& keyword)
{
    for (const PageSizeTypeWord& word : kPageSizeTypeWords) {
        if (Is(keyword, word.word)) {
            return word.types;
        }
    }
    // Each table entry has at least one type, so an empty list can only mean an unknown keyword.
    return {};
}

std::int32_t TrayTypeForKeyword(const CXString& keyword)
{
    return Is(keyword, "tray-type-media-type") ? 0 : Is(keyword, "tray-type-tray") ? 1 : -1;
}

// behavior is written only on a match, so the caller's earlier value survives a false result.
bool DisableBehaviorForUiState(const CXString& state, ConstraintMkIIOptions::DisableBehaviorEnum& behavior)
{
    for (const auto& [word, value] : kUiStateWords) {
        if (Is(state, word)) {
            behavior = value;
            return true;
        }
    }
    return false;
}

bool IsConditionOption(const CXString& name)
{
    return IsOneOf(name, kConditionOptionNames);
}

bool IsRelationshipOption(const CXString& name)
{
    return IsOneOf(name, kRelationshipOptionNames);
}

// False covers both an unknown name and a value the name does not accept, and in either case
// options is unchanged because the merge happens only at the end.
bool MergeConditionOption(const CXString& name, const CXString& value, ConditionOptions& options)
{
    ConditionOptions option;
    if (Is(name, "absent-page-level-attribute-resolution")) {
        if (!Is(value, "do-not-resolve-to-job-level")) {
            return false;
        }
        option = ConditionOptions(ConditionOptions::USE_UNSPECIFIED);
    } else if (Is(name, "condition-evaluation-for-unsupported-attribute")) {
        const int evaluation = EvaluationValue(value);
        if (evaluation == 0) {
            return false;
        }
        // The enum type of the cast selects the ConditionOptions constructor, and thereby which
        // setting the number goes to.
        option = ConditionOptions(static_cast<ConditionOptions::TreatmentOfUnsupportedFeatureEnum>(evaluation));
    } else if (Is(name, "condition-evaluation-for-no-supported-values")) {
        const int evaluation = EvaluationValue(value);
        if (evaluation == 0) {
            return false;
        }
        // Same two words and numbers as for unsupported attributes, but cast to another enum, so
        // the setting for unsupported values is made instead.
        option =
            ConditionOptions(static_cast<ConditionOptions::TreatmentIfOnlyInvolvesUnsupportedValuesEnum>(evaluation));
    } else if (Is(name, "inter-attribute-test-resolution")) {
        if (Is(value, "prefer-resolve-left-attribute")) {
            option = ConditionOptions(ConditionOptions::FEATURE_RELATION_PREFER_SET_LEFT_FEATURE);
        } else if (Is(value, "only-resolve-left-attribute")) {
            option = ConditionOptions(ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE);
        } else {
            return false;
        }
    } else if (Is(name, "mixed-size-assertion")) {
        if (Is(value, "disable-assertion-mixed-size")) {
            option = ConditionOptions(static_cast<ConditionOptions::TreatmentOfMixedSizeValueEnum>(0));
        } else if (Is(value, "enable-assertion-mixed-size")) {
            option = ConditionOptions(static_cast<ConditionOptions::TreatmentOfMixedSizeValueEnum>(1));
        } else {
            return false;
        }
    } else {
        return false;
    }
    // Settings read earlier are combined with this one rather than replaced wholesale, so one call
    // per option element builds up the full set.
    options = options | option;
    return true;
}

// Works like MergeConditionOption: one setting is built in a local object and joined to options
// only after name and value were both accepted.
bool MergeRelationshipOption(const CXString& name, const CXString& value, ConstraintMkIIOptions& options)
{
    ConstraintMkIIOptions option;
    if (Is(name, "capability-removal")) {
        if (!Is(value, "prevent")) {
            return false;
        }
        option = ConstraintMkIIOptions(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
    } else if (Is(name, "rollback")) {
        if (!Is(value, "prevent")) {
            return false;
        }
        option = ConstraintMkIIOptions(ConstraintMkIIOptions::RB_PREVENT_ROLLBACK);
    } else if (Is(name, "priority")) {
        // Starts without a value; each branch either assigns it or returns before it is used. A
        // new branch must do the same.
        ObserverPriorityEnum priority;
        if (Is(value, "feature-sync-high")) {
            priority = OBSERVER_PRIORITY_FEATURE_SYNC_HIGH;
        } else if (Is(value, "feature-sync")) {
            priority = OBSERVER_PRIORITY_FEATURE_SYNC;
        } else if (Is(value, "privileged")) {
            priority = OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED;
        } else if (Is(value, "low")) {
            priority = OBSERVER_PRIORITY_CONSTRAINTS_LOW;
        } else {
            return false;
        }
        // The enum type picks the constructor for a priority. Since words match whole,
        // "feature-sync" cannot catch "feature-sync-high" whatever the order of the tests.
        option = ConstraintMkIIOptions(priority);
    } else if (Is(name, "debug")) {
        if (!Is(value, "assert-on-execute")) {
            return false;
        }
        option = ConstraintMkIIOptions(ConstraintMkIIOptions::CDBG_CONSTRAINT_DEBUG_TEST);
    } else if (Is(name, "info-msg")) {
        Number number;
        number.SetValue(value);
        // No text is refused here, unlike the other options. The number is rounded as in
        // ConstraintParser::ReadInteger, and the cast to unsigned wraps a negative one: -1 becomes
        // the largest unsigned int.
        option = ConstraintMkIIOptions(static_cast<unsigned int>(number.GetIntValue(0.499999)));
    } else {
        return false;
    }
    options = options | option;
    return true;
}

// Other types, "remove-constraint" among them, leave options untouched. FinishRelationship calls
// this after the relationship's own options were read, so the type is joined to them last.
void ApplyRelationshipType(const CXString& type, ConstraintMkIIOptions& options)
{
    if (Is(type, "preference")) {
        options = options | ConstraintMkIIOptions(ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE);
    } else if (Is(type, "default-restriction")) {
        options = options | ConstraintMkIIOptions(ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION);
    } else if (Is(type, "synchronization")) {
        options = options | ConstraintMkIIOptions(ConstraintMkIIOptions::CT_INTERATTRIBUTE_SYNCHRONIZATION);
    }
}

bool IsSkippedRelationshipChild(const CXString& name)
{
    return IsOneOf(name, kSkippedRelationshipChildren);
}

}  // namespace ConstraintXmlVocabulary
