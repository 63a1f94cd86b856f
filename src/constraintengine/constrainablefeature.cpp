/*
 * Pairs a feature with a shared set of contexts and an include-or-exclude flag, and answers
 * questions about setting paths from these three. The constructors differ mainly in where the
 * context set comes from: a new set of one context, a copy, or the caller's own set. Membership
 * tests and comparisons work on the pair alone. The expansion into state objects also needs the
 * engine, which must have been handed in through Initialize or taken over from a copied object,
 * because the engine's host looks up or makes those objects.
 */
#include "constraintengine/constrainablefeature.h"

#include <algorithm>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kConstrainableFeatureSource = "constraintengine/constrainablefeature";

// Builds a new set on each call, so features made from single contexts share one only after being
// copied. An empty SettingIdentifier is added like any other path, which keeps the job level
// distinct from a set with no context at all.
TvkSharedPtr<ContextSet> MakeContextSetOf(const SettingIdentifier& context)
{
    TvkSharedPtr<ContextSet> contexts = MakeTvkShared<ContextSet>();
    contexts->Add(SettingIdentifier(context));
    return contexts;
}

// A listed context path stands for an instance of the context when it names
// a concrete list item and has the context's type and features.
bool IsInstanceOfContext(const SettingIdentifier& listed, const SettingIdentifier& plainContext)
{
    // Both tests matter: the list-wide path has the same plain form as its items, and only the
    // item id test keeps it out. The second argument must already be stripped of item ids, since
    // only the listed side is stripped here.
    return listed.ContainsNonZeroListOfValuesItemId() && listed.GetCopyWithoutListOfValueItemIds() == plainContext;
}

}  // namespace

// With an empty set and the default SET_INCLUDE, no setting is represented and an expansion
// appends nothing.
ConstrainableFeature::ConstrainableFeature()
    : FeatureId(DataModelIds::FEATURE_ENUM_TKDV_JOB), m_pContexts(MakeTvkShared<ContextSet>())
{
}

ConstrainableFeature::ConstrainableFeature(DataModelIds::tagFeatureEnum feature)
    : FeatureId(feature), m_pContexts(MakeContextSetOf(SettingIdentifier()))
{
}

ConstrainableFeature::ConstrainableFeature(const FeatureId& feature)
    : FeatureId(feature), m_pContexts(MakeContextSetOf(SettingIdentifier()))
{
}

ConstrainableFeature::ConstrainableFeature(const SettingIdentifier& setting)
    : FeatureId(setting.GetLeafFeatureEnum()), m_pContexts(MakeContextSetOf(setting.GetContextCopy()))
{
}

ConstrainableFeature::ConstrainableFeature(const FeatureId& feature, const SettingIdentifier& context)
    : FeatureId(feature), m_pContexts(MakeContextSetOf(context))
{
}

ConstrainableFeature::ConstrainableFeature(const FeatureId& feature, const ContextSet& contexts,
                                           DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude)
    : FeatureId(feature), m_pContexts(MakeTvkShared<ContextSet>(contexts)), m_eIncludeOrExclude(includeOrExclude)
{
}

// An empty pointer is replaced by an empty set because the other methods dereference m_pContexts
// without a check. Under SET_EXCLUDE such an empty set excludes nothing, so the feature is
// represented in every context.
ConstrainableFeature::ConstrainableFeature(const FeatureId& feature, const TvkSharedPtr<ContextSet>& contexts,
                                           DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude)
    : FeatureId(feature),
      m_pContexts(contexts ? contexts : MakeTvkShared<ContextSet>()),
      m_eIncludeOrExclude(includeOrExclude)
{
}

ConstrainableFeature::ConstrainableFeature(const ConstrainableFeature& other)
    : FeatureId(other),
      m_pContexts(other.m_pContexts),
      m_eIncludeOrExclude(other.m_eIncludeOrExclude),
      m_pEngine(other.m_pEngine)
{
}

ConstrainableFeature::~ConstrainableFeature() = default;

ConstrainableFeature& ConstrainableFeature::operator=(const ConstrainableFeature& other)
{
    if (this != &other) {
        FeatureId::operator=(other);
        m_pContexts = other.m_pContexts;
        m_eIncludeOrExclude = other.m_eIncludeOrExclude;
        m_pEngine = other.m_pEngine;
    }
    return *this;
}

// The leaf feature is compared first, so under SET_EXCLUDE a setting of another feature is still
// not represented. A flag that is neither of the two enum values ends in false.
bool ConstrainableFeature::IsRepresented(const SettingIdentifier& setting) const
{
    if (setting.GetLeafFeatureEnum() != GetFeatureEnum()) {
        return false;
    }
    switch (m_eIncludeOrExclude) {
    case DataModelIds::SET_INCLUDE:
        return m_pContexts->ContainsContextOf(setting);
    case DataModelIds::SET_EXCLUDE:
        return !m_pContexts->ContainsContextOf(setting);
    }
    return false;
}

bool ConstrainableFeature::IsContextInvolved(const SettingIdentifier& context) const
{
    // Answered without looking at the set, so true here does not mean that the context is one the
    // feature stands for; IsRepresented decides that.
    if (m_eIncludeOrExclude == DataModelIds::SET_EXCLUDE) {
        return true;
    }
    for (ContextSetIterator it = m_pContexts->GetIterator(); it.MoreItems();) {
        // The listed context must begin with the given path, not the other way round: a path
        // leading towards a listed context is involved, while one reaching deeper than the listed
        // context is not.
        if (it.GetItemThenIncrement().StartsWith(context)) {
            return true;
        }
    }
    return false;
}

void ConstrainableFeature::GetAllRepresentedFeatures(std::vector<TvkSharedPtr<FeatureInfo>>& infos) const
{
    // Checked before anything is appended, so the caller's vector is unchanged when this throws.
    if (m_pEngine == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kConstrainableFeatureSource, __LINE__,
                                                                 "ConstrainableFeature::GetAllRepresentedFeatures");
    }
    IConstraintEngineMkIIHost& host = m_pEngine->GetHost();
    const DataModelIds::tagFeatureEnum feature = GetFeatureEnum();
    // Asked of the host once, at the first context that reaches into a list.
    std::vector<SettingIdentifier> existingContexts;
    // A separate flag is needed because the host may find no contexts; testing the vector for
    // emptiness would then repeat the query for each further list context.
    bool existingContextsKnown = false;

    for (ContextSetIterator it = m_pContexts->GetIterator(); it.MoreItems();) {
        const SettingIdentifier& context = it.GetItemThenIncrement();
        SettingIdentifier setting(context, feature);
        if (!context.ContainsListOfValuesOfListOfAttributes()) {
            infos.push_back(host.GetFeatureInfo(setting, true));
            continue;
        }
        // The list-wide setting, then one setting per existing list item.
        setting.EnsureParentListOfValuesHaveItemIds();
        infos.push_back(host.GetFeatureInfo(setting, true));
        if (!existingContextsKnown) {
            host.GetAllContextsForFeature(GetFeatureId(), existingContexts);
            existingContextsKnown = true;
        }
        // Item ids are removed so that the context compares equal to the stripped form of every
        // instance, whichever item it named itself.
        const SettingIdentifier plainContext = context.GetCopyWithoutListOfValueItemIds();
        bool matched = false;
        // Relies on the order in which the host lists contexts. For the sequence other, item A,
        // item B, other, the first is skipped, the two items are appended and the fourth ends the
        // loop; an instance listed after that gap would not be found.
        for (const SettingIdentifier& listed : existingContexts) {
            if (!IsInstanceOfContext(listed, plainContext)) {
                if (matched) {
                    break;  // the instances of one list lie next to each other
                }
                continue;
            }
            matched = true;
            // The instance is built on a copy, because the listed contexts are used again for the
            // remaining contexts of the set.
            SettingIdentifier instance(listed);
            instance.PushFeature(feature);
            infos.push_back(host.GetFeatureInfo(instance, true));
        }
    }
}

bool ConstrainableFeature::operator==(const ConstrainableFeature& other) const
{
    if (this == &other) {
        return true;
    }
    // The sets are compared by content, so two features built separately from the same contexts
    // are equal although they share no set.
    return GetFeatureEnum() == other.GetFeatureEnum() && m_eIncludeOrExclude == other.m_eIncludeOrExclude &&
           *m_pContexts == *other.m_pContexts;
}

bool ConstrainableFeature::operator<(const ConstrainableFeature& other) const
{
    if (this == &other) {
        return false;
    }
    // Uses the same three keys as operator==, so features that compare equal are never ordered
    // before one another. Include sorts before exclude, 28001 against 28002, and the context sets
    // decide only when feature and flag agree.
    if (GetFeatureEnum() != other.GetFeatureEnum()) {
        return GetFeatureEnum() < other.GetFeatureEnum();
    }
    if (m_eIncludeOrExclude != other.m_eIncludeOrExclude) {
        return m_eIncludeOrExclude < other.m_eIncludeOrExclude;
    }
    return *m_pContexts < *other.m_pContexts;
}
