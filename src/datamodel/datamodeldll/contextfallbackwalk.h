// The alternative places at which a value of a setting inside a context is
// looked for when the setting itself has none: the same feature in wider
// contexts, in the neighbouring "-context" twins of those contexts, and at
// last the feature alone. The walk only proposes candidates, one at a time
// and always in the same order; its caller looks each up and stops at the
// first that holds what it seeks.
//
// The capability look-up asks with "always offer bare setting" true; the
// default-value resolution with false, which leaves out the bare feature
// when the setting is a collection (or is itself a context parent).
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class ContextFallbackWalk {
public:
    ContextFallbackWalk(const SettingIdentifier& start, bool alwaysOfferBareSetting);
    ~ContextFallbackWalk();
    ContextFallbackWalk(const ContextFallbackWalk&) = delete;
    ContextFallbackWalk& operator=(const ContextFallbackWalk&) = delete;

    // Works out the chain of contexts; HasMore and GetNext call it first.
    void BuildChain();
    bool HasMore();
    // The next candidate, owned by the caller; a copy of the start once the
    // walk has nothing more to offer.
    TvkUniquePtr<SettingIdentifier> GetNext();
    // The last candidate handed out is a combination of contexts as they
    // are, without twins swapped in.
    bool LastCandidateWasUnchanged() const { return m_bLastCandidateUnchanged; }

private:
    // A candidate of the combination of chain positions given: unchanged or
    // swapped, whichever is due. familyPending is cleared after the
    // combination's last form.
    TvkUniquePtr<SettingIdentifier> NextFormOfCombination(const std::vector<std::uint32_t>& positions,
                                                          bool& familyPending);
    // Appends one component, or its twin in its place.
    static void AppendComponent(SettingIdentifier& candidate, const SettingIdentifier& component, bool swap);
    void ResetEnumeration();

    bool m_bAlwaysOfferBareSetting;
    bool m_bStopBeforeBareSetting = false;
    SettingIdentifier m_start;
    TvkUniquePtr<SettingIdentifier> m_pContextParent;
    TvkUniquePtr<SettingIdentifier> m_pLeafSuffix;
    bool m_bChainBuilt = false;
    // One component per element of the context parent, outermost first;
    // shortened from the front as the walk goes.
    std::vector<SettingIdentifier> m_chain;
    bool m_bBareSettingOffered = false;
    std::uint32_t m_level = 1;
    bool m_bFullChainPending = true;
    bool m_bPairPending = true;
    bool m_bDropOnePending = true;
    bool m_bFirstOnlyPending = true;
    bool m_bTriplePending = true;
    std::uint32_t m_pairIndex = 1;
    std::uint32_t m_dropOneIndex = 1;
    std::uint32_t m_tripleIndex = 0;
    // The very first combination, the whole chain, is offered swapped only.
    bool m_bUnchangedFormDone = false;
    bool m_bUnchangedFormPending = true;
    std::uint32_t m_swapPositionCounter = 0;
    bool m_bLastCandidateUnchanged = true;
};
