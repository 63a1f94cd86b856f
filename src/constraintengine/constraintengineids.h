// The numbering vocabularies that every condition, the engine and the
// per-setting state objects share: comparisons, condition states, how hard a
// rectification may push, where a feature takes part in a constraint and
// whether a set of contexts is meant as given or as everything but it.
#pragma once

#include <cstdint>

namespace DataModelIds {

enum tagComparisonEnum : std::int32_t {
    EQUAL_TO = 27001,
    NOT_EQUAL_TO = 27002,
    LESS_THAN = 27003,
    GREATER_THAN = 27004,
    LESS_THAN_OR_EQUAL_TO = 27005,
    GREATER_THAN_OR_EQUAL_TO = 27006,
    EQUAL_TO_INVERSE_OF = 27007,
    NOT_EQUAL_TO_INVERSE_OF = 27008,
    CONTAINS = 27009,
    DOES_NOT_CONTAIN = 27010,
};

// The result of an evaluation, and the state a rectification is to reach.
enum ConditionStateEnum : std::int32_t {
    CS_FALSE = 0,
    CS_ALWAYS_FALSE = 1,
    CS_TRUE = 2,
    CS_ALWAYS_TRUE = 3,
    CS_TRUE_BY_JOB_LEVEL_VALUE = 4,
    CS_RELEASE = 5,
};

enum RectifyConditionEnum : std::int32_t {
    RC_FORCE_RECTIFY = 30,
    RC_ATTEMPT_RECTIFY = 31,
};

enum FeatureParticipationInConstraintEnum : std::int32_t {
    FPIC_IN_TRIGGER = 0,
    FPIC_IN_TARGET = 1,
    FPIC_NOT_PARTICIPATING = 2,
};

// Whether the contexts of a constrainable feature are the ones meant, or
// every context except them.
enum tagSetIncludeOrExcludeEnum : std::int32_t {
    SET_INCLUDE = 28001,
    SET_EXCLUDE = 28002,
};

}  // namespace DataModelIds
