// The words of the constraint file format and what each stands for in the
// engine's vocabulary: tests, value syntaxes, page-size types, ui states,
// condition and relationship options, relationship types. Both readers look
// words up here, so they read one format the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/constraintengineids.h"
#include "toolbelt/cxstring.h"

namespace ConstraintXmlVocabulary {

// The value syntaxes, numbered as the streaming reader numbers them.
enum ValueSyntaxEnum : std::int32_t {
    VS_NONE = 0,
    VS_KEYWORD = 1,
    VS_INTEGER = 2,
    VS_TEXT = 3,
    VS_BOOLEAN = 4,
    VS_DIMENSION = 5,
    VS_RANGE_OF_INTEGER = 6,
    VS_PAGE_SIZE_TYPE = 7,
    VS_MEDIA_SIZE_RANGE = 8,
    VS_TRAY_TYPE = 9,
};

// Whether the text is the word, compared in place: words of the format are
// tested many times per relationship. The words are ASCII.
bool IsWord(const CXString& text, const char* word);

// The test keywords, "present" and "absent" included; false for any other text.
bool IsTest(const CXString& test);
// The comparison of a test; EQUAL_TO for a text that names none.
DataModelIds::tagComparisonEnum ComparisonForTest(const CXString& test);

// VS_NONE for a text that names no syntax.
ValueSyntaxEnum ValueSyntaxForName(const CXString& name);

// The page-size types a keyword stands for, in order; empty for a text that
// names none.
std::vector<std::int32_t> PageSizeTypesForKeyword(const CXString& keyword);
// 0 media type, 1 tray; -1 for any other text.
std::int32_t TrayTypeForKeyword(const CXString& keyword);

// The disable behaviour a ui state sets; false for the states that set none.
bool DisableBehaviorForUiState(const CXString& state, ConstraintMkIIOptions::DisableBehaviorEnum& behavior);

// Whether the name is an attribute of "condition-options" / "relationship-options".
bool IsConditionOption(const CXString& name);
bool IsRelationshipOption(const CXString& name);
// The option that the attribute sets, merged into options (an option
// already set stays); false for a value the option does not take.
bool MergeConditionOption(const CXString& name, const CXString& value, ConditionOptions& options);
// The option that the attribute sets, merged into options (the new field
// wins); false for a value the option does not take.
bool MergeRelationshipOption(const CXString& name, const CXString& value, ConstraintMkIIOptions& options);

// The relationship type merged last into the relationship's options.
void ApplyRelationshipType(const CXString& type, ConstraintMkIIOptions& options);

// Children of a relationship that are read by neither reader.
bool IsSkippedRelationshipChild(const CXString& name);

}  // namespace ConstraintXmlVocabulary
