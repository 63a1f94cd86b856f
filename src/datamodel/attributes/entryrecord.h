// The record a feature, value or capability dictionary entry reads its
// numbers from, with the parts the entry hands out by reference (nested id,
// names, lists). A built-in entry points at its record in the generated
// tables and makes its parts from it on their first request; an entry made
// at run time owns its parts, and the record it points at is the one among
// them (Parts::ownRecord). The three entries copy and assign through it.
//
// Its functions are hidden: they are the data model's own, and the entries
// that hold one export nothing of it.
#pragma once

#include <memory>
#include <utility>

template <class Record, class Parts>
class EntryRecord {
public:
    [[gnu::visibility("hidden")]] explicit EntryRecord(const Record* record) : m_pRecord(record) {}
    // A view's copy points at the same record, with copies of the parts made
    // so far; an owner's copy owns copies of its parts.
    [[gnu::visibility("hidden")]] EntryRecord(const EntryRecord& other)
        : m_pRecord(other.m_pRecord),
          m_pParts(other.m_pParts != nullptr ? std::make_unique<Parts>(*other.m_pParts) : nullptr)
    {
        if (!other.IsView()) {
            m_pRecord = &m_pParts->ownRecord;
        }
    }
    EntryRecord& operator=(const EntryRecord&) = delete;

    [[gnu::visibility("hidden")]] const Record* operator->() const { return m_pRecord; }
    [[gnu::visibility("hidden")]] const Record& operator*() const { return *m_pRecord; }
    [[gnu::visibility("hidden")]] const Record* Get() const { return m_pRecord; }
    [[gnu::visibility("hidden")]] bool IsView() const
    {
        return m_pParts == nullptr || m_pRecord != &m_pParts->ownRecord;
    }
    // Null while a view has made none.
    [[gnu::visibility("hidden")]] Parts* FindParts() const { return m_pParts.get(); }
    // Keeps the parts a view has made from its record.
    [[gnu::visibility("hidden")]] const Parts& KeepParts(std::unique_ptr<Parts> parts) const
    {
        m_pParts = std::move(parts);
        return *m_pParts;
    }
    // The entry owns the parts from now on, and their record is its record.
    [[gnu::visibility("hidden")]] void Own(std::unique_ptr<Parts> parts)
    {
        m_pParts = std::move(parts);
        m_pRecord = &m_pParts->ownRecord;
    }

    // Takes the other's record and parts, as the copy would. Parts this one
    // has made are rewritten in place, rewrite(parts, otherParts()), so that
    // references to them stay good; otherParts() gives the other's parts,
    // made for it when it had none.
    template <class OtherParts, class Rewrite>
    [[gnu::visibility("hidden")]] void Assign(const EntryRecord& other, OtherParts otherParts, Rewrite rewrite)
    {
        if (this == &other) {
            return;
        }
        const bool view = other.IsView();
        if (m_pParts == nullptr) {
            if (other.m_pParts != nullptr) {
                m_pParts = std::make_unique<Parts>(*other.m_pParts);
            }
        } else {
            rewrite(*m_pParts, otherParts());
        }
        m_pRecord = view ? other.m_pRecord : &m_pParts->ownRecord;
    }

private:
    const Record* m_pRecord;
    mutable std::unique_ptr<Parts> m_pParts;
};
