/*
 * Keeps an ordered group of unique setting identifiers in a std::set and lets operators visit,
 * replace or remove its members. Members of a std::set are const, so a pass that alters an
 * identifier erases it, changes a copy and inserts the copy, which may merge with an equal member.
 * Passes that erase while walking go on from the iterator that erase returns.
 */
#include "datamodel/datamodeldll/setofsettingids.h"

#include <utility>
#include <vector>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/settingidwithcontextoperator.h"

SetOfSettingIds::SetOfSettingIds(SetOfSettingIds&& other) noexcept : m_settings(std::move(other.m_settings))
{
    // A moved-from std::set is valid but not certain to be empty, so the clear makes the promised
    // empty source a fact.
    other.m_settings.clear();
}

SetOfSettingIds& SetOfSettingIds::operator=(const SetOfSettingIds& other)
{
    // Without this test a self-assignment would clear the members before copying them.
    if (this != &other) {
        m_settings.clear();
        m_settings = other.m_settings;
    }
    return *this;
}

SetOfSettingIds& SetOfSettingIds::operator=(SetOfSettingIds&& other) noexcept
{
    if (this != &other) {
        // Clearing before the swap hands the source an empty set rather than this set's old
        // members.
        m_settings.clear();
        m_settings.swap(other.m_settings);
    }
    return *this;
}

SetOfSettingIds::~SetOfSettingIds() = default;

void* SetOfSettingIds::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_SETOFSETTINGIDS, size);
}

void SetOfSettingIds::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_SETOFSETTINGIDS, block, size);
}

bool SetOfSettingIds::ContainsWildcards() const
{
    for (const SettingIdentifier& id : m_settings) {
        if (id.ContainsWildcards()) {
            return true;
        }
    }
    return false;
}

void SetOfSettingIds::InsertSetting(const SettingIdentifier& id)
{
    m_settings.insert(id);
}

void SetOfSettingIds::InsertSetting(SettingIdentifier&& id)
{
    m_settings.insert(std::move(id));
}

void SetOfSettingIds::InsertSettings(const SetOfSettingIds& other)
{
    // std::set does not accept its own iterators as an insertion range.
    if (this != &other) {
        m_settings.insert(other.m_settings.begin(), other.m_settings.end());
    }
}

void SetOfSettingIds::InsertSettings(SetOfSettingIds&& other)
{
    InsertSettings(static_cast<const SetOfSettingIds&>(other));
}

bool SetOfSettingIds::RemoveSetting(const SettingIdentifier& id)
{
    return m_settings.erase(id) != 0;
}

void SetOfSettingIds::RemoveEachThatContainsWildcards()
{
    for (auto it = m_settings.begin(); it != m_settings.end();) {
        it = it->ContainsWildcards() ? m_settings.erase(it) : std::next(it);
    }
}

void SetOfSettingIds::RemoveSettingsIfInThisSet(const SetOfSettingIds& other)
{
    // Erasing from the set being walked would invalidate the loop's iterator, so removing a set
    // from itself is done as a clear.
    if (this == &other) {
        m_settings.clear();
        return;
    }
    for (const SettingIdentifier& id : other.m_settings) {
        m_settings.erase(id);
    }
}

bool SetOfSettingIds::EnsureParentListOfValuesHaveItemIds()
{
    // Corrected copies wait here until the walk is over. If feature 10 is a list parent, {10, 20}
    // becomes {10 item 0, 20}; when that identifier is already a member, the two merge and the set
    // shrinks.
    std::vector<SettingIdentifier> corrected;
    for (auto it = m_settings.begin(); it != m_settings.end();) {
        if (it->DoAllParentListOfValuesHaveItemIds()) {
            ++it;
            continue;
        }
        SettingIdentifier copy(*it);
        copy.EnsureParentListOfValuesHaveItemIds();
        corrected.push_back(std::move(copy));
        it = m_settings.erase(it);
    }
    for (SettingIdentifier& id : corrected) {
        m_settings.insert(std::move(id));
    }
    // Moving the identifiers out leaves the vector's length as it was, so this still tells whether
    // a member changed.
    return corrected.empty();
}

void SetOfSettingIds::ForEach(const SettingIdWithContextOperator& op) const
{
    for (const SettingIdentifier& id : m_settings) {
        op(id);
    }
}

void SetOfSettingIds::ForEach(const SettingIdWithContextOperator& op, SetOfSettingIds& out)
{
    if (&out == this) {
        return;
    }
    for (auto it = m_settings.begin(); it != m_settings.end();) {
        TvkUniquePtr<SettingIdentifier> replacement;
        // Both a true result and a replacement are needed; otherwise the member stays here.
        if (op(*it, replacement) && replacement) {
            out.m_settings.insert(std::move(*replacement));
            it = m_settings.erase(it);
        } else {
            ++it;
        }
    }
}

void SetOfSettingIds::ForEachConditionallyRemove(const SettingIdWithContextOperator& op)
{
    for (auto it = m_settings.begin(); it != m_settings.end();) {
        bool remove = false;
        op(*it, remove);
        it = remove ? m_settings.erase(it) : std::next(it);
    }
}
