// Keys an index answers for without holding them in its own table: the
// built-in entries of a thread's dictionary, whose keys lie in constant
// tables made at build time. An index given such a layer looks a key up in
// the layer first and in its table after; its table holds only the keys of
// entries added at run time and the keys built-in entries gain later.
#pragma once

#include <cstddef>

template <class Key, class Entry>
class DictionaryFixedKeys {
public:
    DictionaryFixedKeys() = default;
    DictionaryFixedKeys(const DictionaryFixedKeys&) = delete;
    DictionaryFixedKeys& operator=(const DictionaryFixedKeys&) = delete;
    virtual ~DictionaryFixedKeys() = default;

    // The layer's first entry under the key, or null.
    virtual Entry* FindFixedEntry(const Key& key) const = 0;
    // Calls visit(context, entry) for every entry of the layer under the
    // key, in their order (an index of duplicates).
    virtual void VisitFixedEntries(const Key& key, void (*visit)(void* context, Entry* entry), void* context) const
    {
        if (Entry* entry = FindFixedEntry(key)) {
            visit(context, entry);
        }
    }
    // Calls visit(context, entry) for every entry of the layer, in its
    // order: for the layer of a primary index, whose entries a later index
    // without a layer of its own takes into its table.
    virtual void VisitAllFixedEntries(void (*)(void* context, Entry* entry), void*) const {}
    // How many keys the layer answers for.
    virtual std::size_t GetFixedKeyCount() const = 0;
    // Whether the layer answers for key number keyNumber of the entry.
    virtual bool HoldsKey(const Entry& entry, unsigned keyNumber) const = 0;
    // Offered every key the index is to add: true when the layer answers
    // for it from now on (a key it holds, or one it takes over), so that the
    // index does not hold it too. Taken keys count in GetFixedKeyCount.
    virtual bool TakeKey(const Entry& entry, unsigned keyNumber, const Key&) { return HoldsKey(entry, keyNumber); }
};

// The first entry the layer visits under the key, or null: FindFixedEntry
// for a layer that visits its entries of a key (an index of duplicates').
template <class Key, class Entry>
[[gnu::visibility("hidden")]] Entry* FirstVisitedFixedEntry(const DictionaryFixedKeys<Key, Entry>& keys, const Key& key)
{
    Entry* first = nullptr;
    keys.VisitFixedEntries(
        key,
        [](void* context, Entry* entry) {
            auto** found = static_cast<Entry**>(context);
            if (*found == nullptr) {
                *found = entry;
            }
        },
        &first);
    return first;
}
