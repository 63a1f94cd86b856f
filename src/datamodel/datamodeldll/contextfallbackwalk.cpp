/*
 * Proposes, one per call, wider places to look for a setting's value. The start is split into a
 * chain of context components and a leaf suffix. GetNext offers combinations of the chain that
 * keep its outermost component, then drops that component and begins again on the shorter chain,
 * until the bare setting is left. Progress is held in members between calls, so each call resumes
 * where the last one stopped. Ask HasMore before GetNext, because a finished walk still returns an
 * identifier.
 */
#include "datamodel/datamodeldll/contextfallbackwalk.h"

#include <memory>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"

using namespace DataModelIds;

namespace {

bool IsContextParent(tagFeatureEnum feature) { return FeatureId(feature).IsContextParentFeature(); }

// The three-component combinations of a chain of five, by triple index.
constexpr std::uint32_t kTriples[6][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {0, 1, 4}, {0, 2, 4}, {0, 3, 4}};

}  // namespace

ContextFallbackWalk::ContextFallbackWalk(const SettingIdentifier& start, bool alwaysOfferBareSetting)
    : m_bAlwaysOfferBareSetting(alwaysOfferBareSetting), m_start(start)
{
}

ContextFallbackWalk::~ContextFallbackWalk() = default;

// Splits the start into the contexts to vary and a leaf suffix that is put back at the end of each
// candidate. The suffix stays null when the start is the job root or ends in a context parent;
// candidates then consist of contexts alone.
void ContextFallbackWalk::BuildChain()
{
    tagFeatureEnum leafFeature = FEATURE_ENUM_TKDV_JOB;
    if (m_start.IsFeatJob()) {
        // The job root is itself the widest context: there is nothing to walk.
        m_pContextParent = std::make_unique<SettingIdentifier>();
    } else {
        leafFeature = m_start.GetLeafFeatureEnum();
        const SettingId& leaf = m_start.GetSetting();
        if (m_start.IsCapabilityIdentifier()) {
            m_pContextParent = std::make_unique<SettingIdentifier>(m_start.GetContextCopy());
            // Built on an empty identifier, so the suffix carries the capability without the
            // start's own context.
            m_pLeafSuffix = std::make_unique<SettingIdentifier>(SettingIdentifier(),
                                                                static_cast<const CapabilityId&>(leaf));
        } else if (!IsContextParent(leafFeature)) {
            m_pContextParent = std::make_unique<SettingIdentifier>(m_start.GetContextCopy());
            m_pLeafSuffix = m_start.IsLeafAListOfValuesItemId()
                                ? std::make_unique<SettingIdentifier>(leafFeature,
                                                                      m_start.GetLeafListOfValuesItemIdIndex())
                                : std::make_unique<SettingIdentifier>(leafFeature);
        } else {
            m_pContextParent = std::make_unique<SettingIdentifier>(m_start);
        }
    }

    // Settings between the nearest context and the leaf play no part.
    while (!m_pContextParent->IsFeatJob() && !IsContextParent(m_pContextParent->GetLeafFeatureEnum())) {
        *m_pContextParent = m_pContextParent->GetContextCopy();
    }

    m_pContextParent->GetComponents(m_chain);
    // With no context around the setting, the start already is the bare setting. Marking it as
    // offered makes HasMore false from the outset, even when the bare setting is to be offered
    // always.
    m_bBareSettingOffered = *m_pContextParent == SettingIdentifier();
    m_bStopBeforeBareSetting =
        !m_bAlwaysOfferBareSetting &&
        (!m_pLeafSuffix || FeatureId(leafFeature).GetSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES);
    ResetEnumeration();
    m_bChainBuilt = true;
}

void ContextFallbackWalk::ResetEnumeration()
{
    // Pair and drop-one indices start at 1 because position 0, the outermost component, belongs to
    // every combination of the current chain.
    m_level = 1;
    m_bFullChainPending = true;
    m_bPairPending = true;
    m_bDropOnePending = true;
    m_bFirstOnlyPending = true;
    m_bTriplePending = true;
    m_pairIndex = 1;
    m_dropOneIndex = 1;
    m_tripleIndex = 0;
    m_swapPositionCounter = 0;
    m_bUnchangedFormPending = true;
    m_bUnchangedFormDone = false;
    m_bLastCandidateUnchanged = true;
}

bool ContextFallbackWalk::HasMore()
{
    if (!m_bChainBuilt) {
        BuildChain();
    }
    // A walk that stops before the bare setting is over once its last
    // one-component chain is done. An emptied chain has nothing more either,
    // so a GetNext past the end does not revive the walk.
    if (m_bBareSettingOffered) {
        return false;
    }
    // With one component left, the walk is over once the full-chain flag is cleared. With two or
    // more there is always a shorter chain still to come, even if all combinations of the present
    // one are done.
    return !m_bStopBeforeBareSetting || (!m_chain.empty() && (m_bFullChainPending || m_chain.size() > 1));
}

TvkUniquePtr<SettingIdentifier> ContextFallbackWalk::GetNext()
{
    if (!m_bChainBuilt) {
        BuildChain();
    }
    while (!m_chain.empty()) {
        const auto n = static_cast<std::uint32_t>(m_chain.size());
        if (m_bFullChainPending) {
            std::vector<std::uint32_t> all;
            for (std::uint32_t i = 0; i < n; ++i) {
                all.push_back(i);
            }
            return NextFormOfCombination(all, m_bFullChainPending);
        }
        // The level sets how many inner components are left out. For n = 4, level 1 gives the
        // triples 012, 013, 023 and level 2 the pairs 01, 02, 03. For n = 5, level 2 gives the six
        // triples and level 3 the pairs. Longer chains pass through their middle levels without a
        // candidate.
        for (; m_level + 1 <= n; ++m_level) {
            // For a chain A, B, C this gives AB and AC after ABC; A alone follows, then BC, B and
            // C from the shortened chains.
            if (m_level + 2 == n) {
                // Pairs of the outermost component with each other one; with
                // three components this step takes the place of drop-one.
                for (; m_pairIndex < n;) {
                    if (m_bPairPending) {
                        return NextFormOfCombination({0, m_pairIndex}, m_bPairPending);
                    }
                    m_bPairPending = true;
                    ++m_pairIndex;
                }
                m_pairIndex = 1;
            } else if (m_level == 1) {
                // The chain less one inner component, the innermost first.
                for (; m_dropOneIndex < n;) {
                    if (m_bDropOnePending) {
                        std::vector<std::uint32_t> positions{0};
                        for (std::uint32_t j = 1; j < n; ++j) {
                            // With n = 4, index 1 leaves out position 3, index 2 position 2 and
                            // index 3 position 1.
                            if (j != n - m_dropOneIndex) {
                                positions.push_back(j);
                            }
                        }
                        return NextFormOfCombination(positions, m_bDropOnePending);
                    }
                    m_bDropOnePending = true;
                    ++m_dropOneIndex;
                }
                m_dropOneIndex = 1;
            } else if (m_level == 2 && n == 5) {
                // The triple index is not set back afterwards: the chain only shrinks, so it has
                // five components at most once in a walk.
                for (; m_tripleIndex <= 5;) {
                    if (m_bTriplePending) {
                        const std::uint32_t* triple = kTriples[m_tripleIndex];
                        return NextFormOfCombination({triple[0], triple[1], triple[2]}, m_bTriplePending);
                    }
                    m_bTriplePending = true;
                    ++m_tripleIndex;
                }
            }
        }
        // With two components, drop-one has already offered the outermost alone; with one, the
        // full chain was just that.
        if (m_bFirstOnlyPending && n > 2) {
            return NextFormOfCombination({0}, m_bFirstOnlyPending);
        }
        // Go one context inwards.
        m_chain.erase(m_chain.begin());
        m_level = 1;
        m_bFullChainPending = true;
        m_bPairPending = true;
        m_bDropOnePending = true;
        m_bFirstOnlyPending = true;
    }
    if (!m_bBareSettingOffered && !m_bStopBeforeBareSetting) {
        m_bBareSettingOffered = true;
        return m_pLeafSuffix ? std::make_unique<SettingIdentifier>(*m_pLeafSuffix)
                             : std::make_unique<SettingIdentifier>();
    }
    return std::make_unique<SettingIdentifier>(m_start);
}

TvkUniquePtr<SettingIdentifier> ContextFallbackWalk::NextFormOfCombination(const std::vector<std::uint32_t>& positions,
                                                                           bool& familyPending)
{
    auto candidate = std::make_unique<SettingIdentifier>();
    const auto k = static_cast<std::uint32_t>(positions.size());
    // A combination takes several calls, and the caller must pass the same positions until
    // familyPending is cleared. Three components give the unchanged form and then swaps at 2, 1
    // and 0, four candidates in all; the very first combination gives only the three swaps.
    if (m_bUnchangedFormPending && m_bUnchangedFormDone) {
        m_bUnchangedFormPending = false;
        for (std::uint32_t position : positions) {
            candidate->PushFullContext(m_chain[position]);
        }
        m_bLastCandidateUnchanged = true;
    } else {
        m_bUnchangedFormDone = true;
        m_bUnchangedFormPending = false;
        m_bLastCandidateUnchanged = false;
        // The swap moves from the innermost component outwards.
        const std::uint32_t swapPosition = k - 1 - m_swapPositionCounter;
        for (std::uint32_t i = 0; i < k; ++i) {
            AppendComponent(*candidate, m_chain[positions[i]], i == swapPosition);
        }
        // After the last swap the counter and flags are set for the next combination, which then
        // opens with its unchanged form.
        if (++m_swapPositionCounter == k) {
            m_swapPositionCounter = 0;
            m_bUnchangedFormPending = true;
            familyPending = false;
        }
    }
    if (m_pLeafSuffix) {
        candidate->PushFullContext(*m_pLeafSuffix);
    }
    return candidate;
}

// A component without a twin is appended as it is, so a swapped form can equal the unchanged one;
// LastCandidateWasUnchanged still reports false for it.
void ContextFallbackWalk::AppendComponent(SettingIdentifier& candidate, const SettingIdentifier& component, bool swap)
{
    const FeatureId feature(component.GetLeafFeatureEnum());
    const ParentTypeEnum parentType = feature.GetParentTypeEnum();
    std::unique_ptr<FeatureId> twin;
    if (parentType == E_CPSS_XXX_CONTEXT_PARENT) {
        // A "-context" component always stands as its parent feature when
        // the candidate is not the unchanged form.
        twin = feature.TryToGetParentFeatureCorrespondingToThisContextFeature();
    } else if (swap && (parentType == E_UNMANAGED_CONTEXT_PARENT || parentType == E_MANAGED_CONTEXT_PARENT)) {
        twin = feature.TryToGetCorrespondingContextFeature();
    }
    if (twin) {
        // Only the twin's feature goes in; the component's full identifier is pushed just when
        // there is no twin.
        candidate.PushFeature(twin->GetFeatureEnum());
    } else {
        candidate.PushFullContext(component);
    }
}
