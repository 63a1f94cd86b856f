/*
 * Holds the registry of setting state objects by path, one queue of pending objects per observer
 * priority, and the pool of shared features. A reported change marks the state object and queues
 * it under each of its priority classes; the pass of a priority then drains its queue and runs the
 * dependent constraints of that priority. The end of a cycle takes the change marks off again and
 * makes the host idle. The queues are ordered by path, so when list items are deleted or
 * reordered, the objects inside the moved items leave the queues before their paths change and
 * return afterwards.
 */
#include "constraintengine/iconstraintenginemkiihost.h"

#include <algorithm>
#include <iterator>

#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/contextfeatureinfo.h"
#include "constraintengine/featureinfo.h"
#include "datamodel/attributes/featureid.h"

using namespace DataModelIds;

namespace {

// Below this priority the passes synchronise; from it on constraints run.
constexpr std::uint32_t kFirstConstraintPriority = OBSERVER_PRIORITY_CONSTRAINTS_USER_INTENDED_CHANGES_COMPLETE;

// The second and third elements of a priority vector: changed from outside
// the engine while idle, and queued for synchronisation.
constexpr std::size_t kChangeElement = 1;
// Elements take small numbers, and a smaller one ranks earlier when the rest is equal. The change
// element is 2 after a change from outside and 3 once the cycle has ended; the synchronisation
// element is 4 when queued and 5 once constraints begin to run.
constexpr std::size_t kSynchronizationElement = 2;

// A vector too short to have the element is left as it is. The change is counted only when the
// value really differs, because each count makes a running pass give up its sorted order.
void SetPriorityElement(FeatureInfo& info, std::size_t element, std::uint32_t value)
{
    FeaturePriority& priority = info.EnsureCachedPriority();
    if (priority.size() > element && priority[element] != value) {
        priority[element] = value;
        FeatureInfo::NoteCachedPriorityChange();
    }
}

// The item the path has at the list's level, if any.
bool ItemAtList(const SettingIdentifier& path, const SettingIdentifier& list, std::uint32_t& index)
{
    if (!path.StartsWith(list)) {
        return false;
    }
    // The split takes a zero-based level: a list whose path has two list levels is split at level
    // 1. Zero levels are handled apart because the unsigned subtraction would wrap round.
    const std::uint32_t levels = list.GetNumberOfListOfValuesOfListOfAttributes();
    SettingIdentifier head;
    SettingIdentifier tail;
    TvkUniquePtr<ListOfValuesItemId> item;
    path.SplitAtListOfValuesOfListOfAttributes(levels == 0 ? 0 : levels - 1, head, tail, item);
    if (!item) {
        return false;
    }
    index = item->GetItemIndex();
    return true;
}

// Deletions re-key the registry for lists of this kind only; HandleListItemsDeleted returns at
// once for others.
bool IsListOfCollections(const SettingIdentifier& setting)
{
    return setting.GetLeafSettingUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
           setting.GetSetting().GetSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES;
}

}  // namespace

// The order reads the object's current path, so a path that changes its rank while the object sits
// in such a set would break look-up and erasure there.
bool IConstraintEngineMkIIHost::FeatureInfoPathLess::operator()(const TvkSharedPtr<FeatureInfo>& a,
                                                               const TvkSharedPtr<FeatureInfo>& b) const
{
    return a->GetSettingIdentifier().ConceptuallyLessThan(b->GetSettingIdentifier());
}

IConstraintEngineMkIIHost::IConstraintEngineMkIIHost() = default;

IConstraintEngineMkIIHost::~IConstraintEngineMkIIHost() = default;

void IConstraintEngineMkIIHost::SetConstraintEngine(const TvkSharedPtr<IConstraintsIntegratorMkII>& engine)
{
    m_pEngine = engine;
    // The cast gives null for an empty pointer or another kind of integrator. Without this pointer
    // no state object is created, and the list check and the end-of-cycle call are skipped.
    m_pConstraintEngine = dynamic_cast<ConstraintEngineMkII*>(engine.get());
}

void IConstraintEngineMkIIHost::Dump() const {}

ConstraintEngineMkII* IConstraintEngineMkIIHost::GetConstraintEngine() const
{
    return m_pConstraintEngine;
}

// Zero means that no constraint write is recorded for the setting.
std::uint32_t IConstraintEngineMkIIHost::GetLastConstraintWrite(const SettingIdentifier& setting) const
{
    const auto found = m_lastConstraintWrites.find(setting);
    return found != m_lastConstraintWrites.end() ? found->second : 0;
}

std::vector<SettingIdentifier> IConstraintEngineMkIIHost::GetConstraintWrittenSettings() const
{
    std::vector<SettingIdentifier> settings;
    settings.reserve(m_lastConstraintWrites.size());
    for (const auto& [setting, number] : m_lastConstraintWrites) {
        settings.push_back(setting);
    }
    return settings;
}

// On false the caller's value is left untouched.
bool IConstraintEngineMkIIHost::GetValueBeforeConstraintWrites(const SettingIdentifier& setting,
                                                               std::int32_t& value) const
{
    const auto found = m_valuesBeforeConstraintWrites.find(setting);
    if (found == m_valuesBeforeConstraintWrites.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void IConstraintEngineMkIIHost::RecordValueBeforeConstraintWrite(const SettingIdentifier& setting, std::int32_t value)
{
    // The first value recorded stays: after 5 and then 7 for one setting, 5 is still the value
    // before the writes. RecordConstraintWrite does the opposite and keeps the latest number.
    m_valuesBeforeConstraintWrites.try_emplace(setting, value);
}

void IConstraintEngineMkIIHost::RecordConstraintWrite(const SettingIdentifier& setting, std::uint32_t constraintNumber)
{
    m_lastConstraintWrites[setting] = constraintNumber;
}

// ---- The pass of one priority ----

void IConstraintEngineMkIIHost::ProcessPendingWork(std::uint32_t priority)
{
    // Stands in when nothing was ever queued at this priority, so that the phase switch below
    // still takes place and the loop simply does not run.
    FeatureInfoSet none;
    const auto entry = m_pendingQueues.find(priority);
    // The live set: work queued at this priority during the pass joins it.
    FeatureInfoSet& pending = entry != m_pendingQueues.end() ? entry->second : none;

    if (priority < kFirstConstraintPriority) {
        m_bSynchronizing = true;
    } else {
        // From the first constraint pass until EndCycle, reported changes no longer count as
        // coming from outside, so HandleFeatureListChanged leaves their change element alone.
        m_bIdle = false;
        m_bSynchronizing = false;
        for (const TvkSharedPtr<FeatureInfo>& info : m_synchronizationSet) {
            SetPriorityElement(*info, kSynchronizationElement, 5);
        }
        m_synchronizationSet.clear();
    }

    // Each step takes the smallest priority vector, on equal vectors the
    // smaller path. A scan for it at every step made a pass over many
    // settings quadratic, so once a step changed nothing (no work joined or
    // left, no priority moved) the rest is put in that order once and
    // followed for as long as nothing changes.
    PendingOrder order;
    std::uint64_t previousStamp = 0;
    // Keeps the initial previousStamp of 0 from passing for a real match at the first step.
    bool first = true;
    while (!pending.empty()) {
        // Both counters go up on a change, so their sum moves when either does. The erasure of the
        // chosen entry below is deliberately not counted; otherwise every step would look like a
        // change and no order would last.
        const std::uint64_t stamp = m_uiPendingChanges + FeatureInfo::GetCachedPriorityChanges();
        FeatureInfoSet::iterator chosen;
        // With stamps 7, 7, 7, 9 the first step scans, the second sorts and takes the first entry,
        // the third follows that order, and the fourth drops it and scans again.
        if (order.next < order.sorted.size() && stamp == order.stamp) {
            chosen = order.sorted[order.next++];
        } else if (!first && stamp == previousStamp) {
            SortPending(pending, order, stamp);
            chosen = order.sorted[order.next++];
        } else {
            order.sorted.clear();
            chosen = SmallestPending(pending);
        }
        previousStamp = stamp;
        first = false;
        // A copy of the pointer, since the erasure destroys the set's own. The entry leaves before
        // its constraints run so that one of them can queue the same setting again; erased
        // afterwards, that new request would be lost.
        const TvkSharedPtr<FeatureInfo> best = *chosen;
        pending.erase(chosen);

        best->FlushDeferredConstraints(1);
        // Copied, so that constraints which come or go while one runs do not disturb this loop.
        const std::vector<ConstraintMkII*> dependents = best->GetDependentConstraints();
        for (ConstraintMkII* constraint : dependents) {
            // A setting waits in the queue of each of its priority classes; constraints of another
            // priority have their turn in that priority's pass.
            if (static_cast<std::uint32_t>(constraint->GetPriority()) != priority) {
                continue;
            }
            best->ClearCachedStatesForConstraint(constraint, true);
            constraint->Run();
        }
        best->FlushDeferredConstraints(0);
    }
}

// The set must not be empty, as the first entry is read at once; the pass loop sees to that.
IConstraintEngineMkIIHost::FeatureInfoSet::iterator IConstraintEngineMkIIHost::SmallestPending(FeatureInfoSet& pending)
{
    // The scan holds the best so far by position and its priority by
    // reference, so that it neither copies shared pointers nor looks the
    // best one's priority up again at every step.
    auto chosen = pending.begin();
    const FeaturePriority* lowest = &(*chosen)->EnsureCachedPriority();
    for (auto candidate = std::next(chosen); candidate != pending.end(); ++candidate) {
        const FeaturePriority& priority = (*candidate)->EnsureCachedPriority();
        // Strictly smaller, so that on equal priorities the earlier entry, with the smaller path,
        // stays chosen.
        if (priority < *lowest) {
            chosen = candidate;
            lowest = &priority;
        }
    }
    return chosen;
}

// The order holds positions in the live set. They outlast the insertion and erasure of other
// entries, and an erasure by TakeOutInside raises the change count, so the pass drops the order
// before it uses a position that is gone.
void IConstraintEngineMkIIHost::SortPending(FeatureInfoSet& pending, PendingOrder& order, std::uint64_t stamp)
{
    order.sorted.clear();
    order.sorted.reserve(pending.size());
    for (auto entry = pending.begin(); entry != pending.end(); ++entry) {
        order.sorted.push_back(entry);
    }
    // Stable over the path order: equal priorities keep the smaller path
    // first, as the scan does.
    std::stable_sort(order.sorted.begin(), order.sorted.end(),
                     [](FeatureInfoSet::iterator a, FeatureInfoSet::iterator b) {
                         return (*a)->EnsureCachedPriority() < (*b)->EnsureCachedPriority();
                     });
    order.next = 0;
    order.stamp = stamp;
}

void IConstraintEngineMkIIHost::AddFeatureInfo(const TvkSharedPtr<FeatureInfo>& info)
{
    const std::set<ObserverPriorityEnum> priorities = info->GetPriorityClasses();
    for (ObserverPriorityEnum priority : priorities) {
        // A drained queue stays in the map, so created is true only when this call makes the queue
        // for the priority.
        const auto [entry, created] = m_pendingQueues.try_emplace(priority);
        if (priority < kFirstConstraintPriority) {
            SetPriorityElement(*info, kSynchronizationElement, 4);
            m_synchronizationSet.insert(info);
        }
        entry->second.insert(info);
        // Counted even if the setting was already queued; the cost is at most another scan and
        // sort.
        ++m_uiPendingChanges;
        RequestNotifierCallback(priority, created);
    }
}

// ---- The registry ----

TvkSharedPtr<FeatureInfo> IConstraintEngineMkIIHost::GetFeatureInfo(const SettingIdentifier& setting, bool create)
{
    const auto found = m_featureInfos.find(setting);
    if (found != m_featureInfos.end()) {
        return found->second;
    }
    if (!create) {
        return TvkSharedPtr<FeatureInfo>();
    }
    return CreateFeatureInfo(setting, true);
}

TvkSharedPtr<FeatureInfo> IConstraintEngineMkIIHost::CreateFeatureInfo(const SettingIdentifier& setting,
                                                                       bool fullRegistration)
{
    if (m_pConstraintEngine == nullptr) {
        return TvkSharedPtr<FeatureInfo>();
    }
    // A setting whose kind has no state object gets no entry, and so no
    // constraint is ever bound to it.
    TvkSharedPtr<FeatureInfo> info = FeatureInfo::Create(setting, *m_pConstraintEngine);
    if (!info) {
        return info;
    }
    // Entered before the registrations and the parent chain below, so that a look-up of this
    // setting made meanwhile finds this object instead of creating a second one.
    m_featureInfos.insert_or_assign(setting, info);
    if (!fullRegistration) {
        return info;
    }

    // An item itself, in a path with one list level, registers directly, and so does a path whose
    // item ids are all zero. A setting below item 3, say, takes the last branch.
    if (setting.GetNumberOfListOfValuesOfListOfAttributes() == 1 && setting.IsLeafAListOfValuesItemId()) {
        RegisterForFeatureChanges(*info);
    } else if (!setting.ContainsNonZeroListOfValuesItemId()) {
        RegisterForFeatureChanges(*info);
    } else {
        // Inside a particular list item: the list's registration serves it.
        info->GetGoverningFeatureInfo();
    }
    if (const TvkSharedPtr<FeatureInfo>& base = info->GetBaseFeatureInfo()) {
        base->AddInheritingSetting(setting);
    }
    // The chain of enclosing levels exists from here on.
    info->GetParentFeatureInfo();
    return info;
}

void IConstraintEngineMkIIHost::HandleFeatureListChanged(const std::vector<const SettingIdentifier*>& changed)
{
    for (const SettingIdentifier* setting : changed) {
        TvkSharedPtr<FeatureInfo> info = GetFeatureInfo(*setting, false);
        if (!info) {
            // A changed setting that nobody had asked for gets an entry only, without change
            // registration, link to its base or parent chain.
            info = CreateFeatureInfo(*setting, false);
            if (!info) {
                continue;
            }
        }
        MarkChanged(info);
        if (m_bIdle) {
            // Changed from outside the engine.
            SetPriorityElement(*info, kChangeElement, 2);
        }
        AddFeatureInfo(info);

        const tagFeatureEnum feature = setting->GetLeafFeatureEnum();
        const FeatureId& featureId = FeatureId::GetFeatureIdRef(feature);
        if (featureId.GetParentTypeEnum() == E_NOT_A_PARENT) {
            continue;
        }
        const bool listParent = FeatureId::IsListOfValuesParentFeature(feature);
        if (!info->IsContextLevel() && !listParent) {
            continue;
        }
        CheckListOfCollections(info);
        // For a list the check above is enough; its items are not marked here.
        if (listParent) {
            continue;
        }
        // A context level changed: so did everything below it.
        for (const TvkSharedPtr<FeatureInfo>& below : RegisteredBelow(*setting)) {
            MarkChanged(below);
            AddFeatureInfo(below);
        }
    }
}

// Whatever is marked must also be listed, because EndCycle takes the mark off only what it finds
// in the list. An object may be listed twice, for instance when a level and a setting below it are
// both reported.
void IConstraintEngineMkIIHost::MarkChanged(const TvkSharedPtr<FeatureInfo>& info)
{
    info->OnValueChanged();
    m_changedInCycle.push_back(info);
}

std::vector<TvkSharedPtr<FeatureInfo>> IConstraintEngineMkIIHost::RegisteredBelow(const SettingIdentifier& list) const
{
    std::vector<TvkSharedPtr<FeatureInfo>> below;
    // Starts behind the list's own entry and stops at the first path outside it, which relies on
    // the registry keeping everything below a path directly after it. The result is a copy, so
    // callers may re-key the registry while they walk it.
    for (auto entry = m_featureInfos.upper_bound(list);
         entry != m_featureInfos.end() && entry->first.StartsWith(list); ++entry) {
        below.push_back(entry->second);
    }
    return below;
}

void IConstraintEngineMkIIHost::CheckListOfCollections(const TvkSharedPtr<FeatureInfo>& info)
{
    if (m_pConstraintEngine != nullptr) {
        m_pConstraintEngine->CheckListOfCollections(info);
    }
}

// ---- Lists of collections ----

IConstraintEngineMkIIHost::SetAside IConstraintEngineMkIIHost::TakeOutInside(const SettingIdentifier& list,
                                                                             const std::set<std::uint32_t>& items)
{
    // Only objects inside the given items match; the list's own object has no item at that level
    // and stays queued.
    const auto inside = [&](const TvkSharedPtr<FeatureInfo>& info) {
        std::uint32_t index = 0;
        return ItemAtList(info->GetSettingIdentifier(), list, index) && items.count(index) != 0;
    };
    SetAside setAside;
    for (auto& [priority, pending] : m_pendingQueues) {
        for (auto entry = pending.begin(); entry != pending.end();) {
            if (inside(*entry)) {
                setAside.pending[priority].push_back(*entry);
                entry = pending.erase(entry);
                ++m_uiPendingChanges;
            } else {
                ++entry;
            }
        }
    }
    for (auto entry = m_synchronizationSet.begin(); entry != m_synchronizationSet.end();) {
        if (inside(*entry)) {
            setAside.synchronizing.push_back(*entry);
            entry = m_synchronizationSet.erase(entry);
        } else {
            ++entry;
        }
    }
    return setAside;
}

// Call this only once the paths are final, since the insertion sorts by them. Entries queued again
// in the meantime are simply found present.
void IConstraintEngineMkIIHost::PutBack(const SetAside& setAside)
{
    for (const auto& [priority, infos] : setAside.pending) {
        m_pendingQueues[priority].insert(infos.begin(), infos.end());
        ++m_uiPendingChanges;
    }
    m_synchronizationSet.insert(setAside.synchronizing.begin(), setAside.synchronizing.end());
}

void IConstraintEngineMkIIHost::HandleListItemsDeleted(const SettingIdentifier& list,
                                                       const std::vector<ListOfValuesItemId>& items)
{
    if (!IsListOfCollections(list)) {
        return;
    }
    const TvkSharedPtr<FeatureInfo> listInfo = GetFeatureInfo(list, false);
    auto* context = dynamic_cast<ContextFeatureInfo*>(listInfo.get());
    if (context == nullptr || items.empty()) {
        return;
    }
    // The size of the old range, read before the check below. With 5, ids 0 to 4 are renumbered
    // and higher ones are left alone; with 0 there is no range to renumber.
    const std::uint32_t count = context->GetRememberedListCount();
    if (count == 0) {
        return;
    }
    CheckListOfCollections(listInfo);

    std::set<std::uint32_t> deleted;
    for (const ListOfValuesItemId& item : items) {
        deleted.insert(item.GetItemIndex());
    }
    // Only the deleted items need to leave the queues. Survivors keep their order among themselves
    // as they close up: with item 1 deleted, 2 and 3 become 1 and 2.
    const SetAside setAside = TakeOutInside(list, deleted);

    // The deleted items take the ids at the end of the old range, the first
    // deleted item the last id; the survivors close up.
    std::vector<TvkSharedPtr<FeatureInfo>> moved;
    for (const TvkSharedPtr<FeatureInfo>& info : RegisteredBelow(list)) {
        std::uint32_t index = 0;
        if (!ItemAtList(info->GetSettingIdentifier(), list, index) || index < *deleted.begin() || index >= count) {
            continue;
        }
        // Counts the deleted items in front of this one. With 5 items and 1 and 3 deleted, 2
        // becomes 1 and 4 becomes 2, while 1 takes id 4 and 3 takes id 3.
        const auto before = static_cast<std::uint32_t>(std::distance(deleted.begin(), deleted.lower_bound(index)));
        // The key comes from the object's own path, so the entry must go before that path is
        // changed.
        m_featureInfos.erase(info->GetSettingIdentifier());
        if (deleted.count(index) != 0) {
            info->ReplaceListItemId(list, ListOfValuesItemId(count - 1 - before));
            moved.push_back(info);
        } else {
            info->ShiftListItemIndex(list, -static_cast<int>(before));
            m_featureInfos.insert_or_assign(info->GetSettingIdentifier(), info);
        }
    }
    // Entered only now because the ids at the end were still held by survivors during the loop: in
    // the example, 1 moves to id 4 before the old 4 has left it.
    for (const TvkSharedPtr<FeatureInfo>& info : moved) {
        m_featureInfos.insert_or_assign(info->GetSettingIdentifier(), info);
    }
    for (const TvkSharedPtr<FeatureInfo>& info : moved) {
        MarkChanged(info);
        AddFeatureInfo(info);
    }
    PutBack(setAside);
}

// Unlike a deletion, a reorder marks nothing as changed and queues nothing new; state and pending
// work travel with the items. The targets should be the ids of the moved items themselves, as in 0
// to 2 and 2 to 0, because an entry already at a target path is replaced.
void IConstraintEngineMkIIHost::HandleListItemsReordered(const SettingIdentifier& list, const ListItemMoves& moves)
{
    if (!list.IsLeafListOfValuesParentSetting()) {
        return;
    }
    const TvkSharedPtr<FeatureInfo> listInfo = GetFeatureInfo(list, false);
    if (!listInfo) {
        return;
    }
    CheckListOfCollections(listInfo);

    std::map<std::uint32_t, std::uint32_t> newIndexOf;
    std::set<std::uint32_t> movedItems;
    for (const auto& [from, to] : moves) {
        newIndexOf.emplace(from.GetItemIndex(), to.GetItemIndex());
        movedItems.insert(from.GetItemIndex());
    }
    const SetAside setAside = TakeOutInside(list, movedItems);
    // All of them leave before any returns, so that swapped items never
    // meet under one path.
    std::vector<TvkSharedPtr<FeatureInfo>> moved;
    for (const TvkSharedPtr<FeatureInfo>& info : RegisteredBelow(list)) {
        std::uint32_t index = 0;
        if (!ItemAtList(info->GetSettingIdentifier(), list, index) || movedItems.count(index) == 0) {
            continue;
        }
        m_featureInfos.erase(info->GetSettingIdentifier());
        info->ReplaceListItemId(list, ListOfValuesItemId(newIndexOf[index]));
        moved.push_back(info);
    }
    for (const TvkSharedPtr<FeatureInfo>& info : moved) {
        m_featureInfos.insert_or_assign(info->GetSettingIdentifier(), info);
    }
    PutBack(setAside);
}

void IConstraintEngineMkIIHost::ClearAllPreviousValues()
{
    for (const auto& [setting, info] : m_featureInfos) {
        info->ClearPreviousValue();
    }
}

// The caller's pointer is swapped for an equal pooled feature if there is one, so conditions that
// test the same feature share one object. Only the first of its kind is initialised and pooled; an
// empty pointer is left alone.
void IConstraintEngineMkIIHost::InternConstrainableFeature(TvkSharedPtr<ConstrainableFeature>& feature,
                                                           std::uint32_t /*priority*/)
{
    if (!feature) {
        return;
    }
    const auto pooled = m_constrainableFeatures.find(feature);
    if (pooled != m_constrainableFeatures.end()) {
        feature = *pooled;
        return;
    }
    feature->Initialize(m_pConstraintEngine);
    m_constrainableFeatures.insert(feature);
}

void IConstraintEngineMkIIHost::EndCycle()
{
    // The engine is told first, while the changed settings still carry their marks.
    if (m_pConstraintEngine != nullptr) {
        m_pConstraintEngine->EndNotificationCycle();
    }
    for (const TvkSharedPtr<FeatureInfo>& info : m_changedInCycle) {
        info->ClearValueChanged();
        // Back from 2 to 3, so that a change from outside in the next cycle ranks ahead again.
        SetPriorityElement(*info, kChangeElement, 3);
    }
    m_changedInCycle.clear();
    m_bIdle = true;
}
