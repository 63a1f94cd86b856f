// One entry of the watermark feature's registry of type conditions: a copy
// of a condition the engine bound, and the value set that condition shares
// with it. Filling the set through the entry changes what the engine tests.
//
// Entries are kept per bound condition: each condition the engine
// evaluates has its own entry and so its own set, filled for its own kind
// and comparison. The key is the bound condition's identity; a condition
// bound again (or a new one at the same address) replaces the entry.
#pragma once

#include <cstdint>
#include <map>

#include "constraintengine/valset.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/tvksharedptr.h"

class WatermarkTypeCondition;

class WatermarkTypeConditionEntry {
public:
    // The watermark type of every watermark value: 0 none, 1 bitmap, 2 text.
    using TypeMap = std::map<ValueId, std::int32_t>;

    // Copies the condition and gives the copy the shared set; the bound
    // condition is not owned and only names the entry.
    WatermarkTypeConditionEntry(const WatermarkTypeCondition& condition, const TvkSharedPtr<ValSet>& values);
    WatermarkTypeConditionEntry(const WatermarkTypeConditionEntry& other);
    WatermarkTypeConditionEntry& operator=(const WatermarkTypeConditionEntry& other);
    ~WatermarkTypeConditionEntry();

    const WatermarkTypeCondition& GetCondition() const { return *m_pCondition; }
    const TvkSharedPtr<ValSet>& GetValSet() const { return m_pValSet; }

    // Empties the shared set, then adds the values of the map whose type
    // the condition's kind selects and, where the comparison and the
    // treatment of unspecified values ask for it, "unspecified".
    void Fill(const TypeMap& types) const;
    // Whether the set also holds "unspecified": "equal-to" that treats an
    // unspecified value as a match, or "not-equal-to" that treats it as a
    // value that is not unspecified.
    bool AddsUnspecified() const;

    bool operator<(const WatermarkTypeConditionEntry& other) const;

private:
    TvkSharedPtr<WatermarkTypeCondition> m_pCondition;
    TvkSharedPtr<ValSet> m_pValSet;
    const WatermarkTypeCondition* m_pBound;
};
