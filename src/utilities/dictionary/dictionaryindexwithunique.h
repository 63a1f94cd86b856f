// A hash index that holds one entry per key. Traits hashes a key
// (operator()(key)) and compares two keys (operator()(a, b)). An index of
// integer or enumerator keys also keeps the entries of small keys in a
// vector by key, for enumerators are dense small numbers and looked up
// all the time: a look-up is then one load, not a hash and a chain walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolbelt/cxstring.h"
#include "toolbelt/throwexception.h"
#include "utilities/dictionary/dictionaryfixedkeys.h"
#include "utilities/dictionary/dictionaryindex.h"

template <class Key, class Entry, class Traits>
class DictionaryIndexWithUnique : public DictionaryIndex<Entry> {
public:
    using KeyType = Key;
    using Table = std::unordered_map<Key, Entry*, Traits, Traits>;
    using FixedKeys = DictionaryFixedKeys<Key, Entry>;

    // Answers the layer's keys from then on (set before any entry is
    // added); the layer must outlive the index.
    void SetFixedKeys(FixedKeys* layer) { m_pFixed = layer; }
    FixedKeys* GetFixedKeys() const { return m_pFixed; }

    Entry* GetStoredEntryRef(const Entry& entry) override
    {
        bool moreKeys = false;
        return &GetNonConstEntryRef(GetKey(entry, 0, moreKeys));
    }

    Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool& moreKeys) override
    {
        moreKeys = false;
        Key key = GetKey(*entry, keyNumber, moreKeys);
        if (m_pFixed != nullptr) {
            if (m_pFixed->TakeKey(*entry, keyNumber, key)) {
                return entry;
            }
            if (m_pFixed->FindFixedEntry(key) != nullptr) {
                Throw<ExceptionDuplicateDictionaryIndexEntry>(228, "AddIndexEntry");
            }
        }
        if constexpr (kHasDenseKeys) {
            // Room first, so that the table never holds a small key the vector lacks.
            MakeDenseRoom(key);
            if (!m_table.try_emplace(key, entry).second) {
                Throw<ExceptionDuplicateDictionaryIndexEntry>(228, "AddIndexEntry");
            }
            SetDense(key, entry);
            return entry;
        }
        // The key made for the entry moves into the table, not a copy of it.
        if (!m_table.try_emplace(std::move(key), entry).second) {
            Throw<ExceptionDuplicateDictionaryIndexEntry>(228, "AddIndexEntry");
        }
        return entry;
    }

    // The entries of this index's layer too, for an index without a layer
    // of its own.
    void AddAllEntriesToIndex(DictionaryIndex<Entry>& other) const override
    {
        if (m_pFixed != nullptr && !other.HasFixedKeys()) {
            m_pFixed->VisitAllFixedEntries(
                [](void* context, Entry* entry) { static_cast<DictionaryIndex<Entry>*>(context)->AddAllIndexEntries(entry); },
                &other);
        }
        for (const auto& [key, entry] : m_table) {
            other.AddAllIndexEntries(entry);
        }
    }

    bool HasFixedKeys() const override { return m_pFixed != nullptr; }

    // Keys removed before an absent one stay removed. The keys a layer
    // answers for stay with it.
    void RemoveIndexEntries(const Entry& entry) override
    {
        bool moreKeys = true;
        for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
            moreKeys = false;
            const Key key = GetKey(entry, keyNumber, moreKeys);
            if (m_pFixed != nullptr && m_pFixed->HoldsKey(entry, keyNumber)) {
                continue;
            }
            if (m_table.erase(key) == 0) {
                Throw<ExceptionUnknownKeyRequest>(325, "RemoveIndexEntries");
            }
            SetDense(key, nullptr);
        }
    }

    void DeleteAllEntries() override
    {
        for (auto& [key, entry] : m_table) {
            delete entry;
            entry = nullptr;
        }
        m_table.clear();
        m_dense.clear();
        m_denseBase = 0;
    }

    bool HaveSameKeys(const Entry& a, const Entry& b) const override
    {
        const Traits equal;
        for (unsigned keyNumber = 0;; ++keyNumber) {
            bool moreA = false;
            bool moreB = false;
            if (!equal(GetKey(a, keyNumber, moreA), GetKey(b, keyNumber, moreB)) || moreA != moreB) {
                return false;
            }
            if (!moreA) {
                return true;
            }
        }
    }

    void Dump() const override {}

    std::vector<const Entry*> GetEntryRefsForEntryKey(const Entry& entry, unsigned keyNumber,
                                                      bool& moreKeys) const override
    {
        moreKeys = false;
        return {&GetEntryRef(GetKey(entry, keyNumber, moreKeys))};
    }

    std::vector<Entry*> GetNonConstEntryRefsForEntryKey(const Entry& entry, unsigned keyNumber,
                                                        bool& moreKeys) override
    {
        moreKeys = false;
        return {&GetNonConstEntryRef(GetKey(entry, keyNumber, moreKeys))};
    }

    // Key number keyNumber of the entry; sets moreKeys when another key follows.
    virtual Key GetKey(const Entry& entry, unsigned keyNumber, bool& moreKeys) const = 0;
    virtual CXString GetKeyAsString(const Key& key) const = 0;

    void CheckKeysAreFree(const Entry& entry, bool firstKeyOnly, const Entry* keyOwner) const override
    {
        const Traits equal;
        std::vector<Key> keys;
        bool moreKeys = true;
        for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
            moreKeys = false;
            Key key = GetKey(entry, keyNumber, moreKeys);
            const Entry* holder = FindEntry(key);
            bool clash = holder != nullptr && holder != keyOwner;
            for (const Key& earlier : keys) {
                clash = clash || equal(earlier, key);
            }
            if (clash) {
                Throw<ExceptionDuplicateDictionaryIndexEntry>(228, "AddIndexEntry");
            }
            if (firstKeyOnly) {
                break;
            }
            keys.push_back(std::move(key));
        }
    }

    // Throws ExceptionUnknownKeyRequest when the key is absent.
    const Entry& GetEntryRef(const Key& key) const
    {
        Entry* entry = FindEntry(key);
        if (entry == nullptr) {
            Throw<ExceptionUnknownKeyRequest>(131, "GetEntryRef");
        }
        return *entry;
    }

    // Throws ExceptionUnknownKeyRequest when the key is absent.
    Entry& GetNonConstEntryRef(const Key& key)
    {
        Entry* entry = FindEntry(key);
        if (entry == nullptr) {
            Throw<ExceptionUnknownKeyRequest>(163, "GetNonConstEntryRef");
        }
        return *entry;
    }

    // The entry under the key, or null: for callers that must not throw.
    Entry* FindEntry(const Key& key) const
    {
        if (m_pFixed != nullptr) {
            if (Entry* entry = m_pFixed->FindFixedEntry(key)) {
                return entry;
            }
        }
        return FindOwnEntry(key);
    }

    // The entry under the key in the index's own table, or null.
    Entry* FindOwnEntry(const Key& key) const
    {
        if constexpr (kHasDenseKeys) {
            const std::uint64_t position = DensePosition(key);
            // Below the base the difference wraps around to a large number.
            if (position - m_denseBase < m_dense.size()) {
                return m_dense[position - m_denseBase];
            }
            if (position < kDenseLimit) {
                return nullptr;
            }
        }
        const auto found = m_table.find(key);
        return found != m_table.end() ? found->second : nullptr;
    }

    // The entry under the key that `view` stands for, or null: for traits
    // that hash and compare a lighter form of a key as the key it spells,
    // so that a look-up builds no key of its own.
    template <class KeyView>
        requires requires { typename Traits::is_transparent; }
    Entry* FindEntryByView(const KeyView& view) const
    {
        const auto found = m_table.find(view);
        return found != m_table.end() ? found->second : nullptr;
    }

    // FindEntryByView, throwing ExceptionUnknownKeyRequest as GetEntryRef
    // does when the key is absent.
    template <class KeyView>
        requires requires { typename Traits::is_transparent; }
    const Entry& GetEntryRefByView(const KeyView& view) const
    {
        Entry* entry = FindEntryByView(view);
        if (entry == nullptr) {
            Throw<ExceptionUnknownKeyRequest>(131, "GetEntryRef");
        }
        return *entry;
    }

    std::size_t GetKeyCount() const { return m_table.size() + (m_pFixed != nullptr ? m_pFixed->GetFixedKeyCount() : 0); }

private:
    static constexpr bool kHasDenseKeys = std::is_integral_v<Key> || std::is_enum_v<Key>;
    // Keys below this are in the vector as well as in the table. The vector
    // spans the smallest to the largest such key added (its base rounded
    // down to a multiple of kDenseStep), so an index of large keys keeps it
    // small, and so does one whose keys all lie far from zero.
    static constexpr std::uint64_t kDenseLimit = 16384;
    static constexpr std::uint64_t kDenseStep = 64;

    static std::uint64_t DensePosition(const Key& key)
    {
        if constexpr (std::is_enum_v<Key>) {
            // Negative enumerators become large and stay in the table alone.
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(key));
        } else {
            return static_cast<std::uint64_t>(key);
        }
    }
    void MakeDenseRoom(const Key& key)
    {
        if constexpr (kHasDenseKeys) {
            const std::uint64_t position = DensePosition(key);
            if (position >= kDenseLimit) {
                return;
            }
            if (m_dense.empty()) {
                m_denseBase = position / kDenseStep * kDenseStep;
            } else if (position < m_denseBase) {
                // Room below at least as large as the vector, so that keys
                // added in falling order move it a few times only.
                const std::uint64_t room = std::max<std::uint64_t>(m_denseBase - position, m_dense.size());
                const std::uint64_t base = m_denseBase > room ? (m_denseBase - room) / kDenseStep * kDenseStep : 0;
                m_dense.insert(m_dense.begin(), static_cast<std::size_t>(m_denseBase - base), nullptr);
                m_denseBase = base;
            }
            if (position - m_denseBase >= m_dense.size()) {
                m_dense.resize(static_cast<std::size_t>(position - m_denseBase + 1), nullptr);
            }
        }
    }
    void SetDense(const Key& key, Entry* entry)
    {
        if constexpr (kHasDenseKeys) {
            const std::uint64_t position = DensePosition(key);
            if (position - m_denseBase < m_dense.size()) {
                m_dense[position - m_denseBase] = entry;
            }
        }
    }

    // The method text names the template without its arguments: spelling them
    // as the compiler does is not portable, and the line tells the operation.
    template <class E>
    [[noreturn]] static void Throw(int line, const char* operation)
    {
        ThrowTavikException<E>("utilities/dictionary/dictionaryindexwithunique", line,
                               CXString("DictionaryIndexWithUnique::") + CXString(operation));
    }

    FixedKeys* m_pFixed = nullptr;  // not owned
    Table m_table;
    std::vector<Entry*> m_dense;
    std::uint64_t m_denseBase = 0;  // the key of m_dense[0]
};
