// Test stand-ins for the transaction machinery: nodes that count the change
// brackets they receive and keep a backup of their value at every outermost
// bracket, so a test can undo a change and see what the brackets captured.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/transactions/transactor.h"

namespace valuetesting {

// Bracket counts as one node sees them.
struct BracketCounts {
    int begins = 0;
    int ends = 0;
    int outermost = 0;  // brackets opened at depth 0
    int maxDepth = 0;
};

// A bare transactor that a free value can be bound to directly. It backs up
// the watched value at each outermost bracket; Undo assigns the newest
// backup back.
class RecordingTransactor : public Transactor {
public:
    RecordingTransactor() = default;
    explicit RecordingTransactor(AttributeValue& watched) { Watch(watched); }

    void Watch(AttributeValue& watched)
    {
        m_pWatched = &watched;
        watched.ProcessTransactorChange(this);
    }

    void BeginChange() override
    {
        ++counts.begins;
        if (GetChangeDepth() == 0) {
            ++counts.outermost;
            if (m_pWatched != nullptr && !m_bRestoring) {
                backups.push_back(m_pWatched->Clone());
            }
        }
        Transactor::BeginChange();
        counts.maxDepth = std::max(counts.maxDepth, static_cast<int>(GetChangeDepth()));
    }
    void EndChange() override
    {
        ++counts.ends;
        Transactor::EndChange();
    }

    void Undo()
    {
        ASSERT_FALSE(backups.empty());
        m_bRestoring = true;
        m_pWatched->Assign(*backups.back());
        m_bRestoring = false;
        backups.pop_back();
    }

    BracketCounts counts;
    std::vector<std::unique_ptr<AttributeValue>> backups;

private:
    AttributeValue* m_pWatched = nullptr;
    bool m_bRestoring = false;
};

// A tree node that backs itself up at each outermost bracket; Undo puts the
// newest backup back as the node's value, as a rollback does.
class RecordingNode : public Attribute {
public:
    RecordingNode(const AttributeId& id, std::unique_ptr<AttributeValue> value) : Attribute(id, std::move(value))
    {
        // Attached under a root, the node binds its value (and a list's items) to itself.
        ProcessParentTransactorChange(&m_root);
    }
    ~RecordingNode() override { ProcessParentTransactorChange(nullptr); }

    void BeginChange() override
    {
        ++counts.begins;
        if (GetChangeDepth() == 0) {
            ++counts.outermost;
            if (!m_bRestoring && GetAttributeValue() != nullptr) {
                backups.push_back(GetAttributeValue()->Clone());
            }
        }
        Attribute::BeginChange();
        counts.maxDepth = std::max(counts.maxDepth, static_cast<int>(GetChangeDepth()));
    }
    void EndChange() override
    {
        ++counts.ends;
        Attribute::EndChange();
    }

    void Undo()
    {
        ASSERT_FALSE(backups.empty());
        m_bRestoring = true;
        SetValue(std::move(backups.back()));
        m_bRestoring = false;
        backups.pop_back();
    }

    BracketCounts counts;
    std::vector<std::unique_ptr<AttributeValue>> backups;

private:
    Transactor m_root;
    bool m_bRestoring = false;
};

inline FeatureId Feature(int n)
{
    return FeatureId(static_cast<DataModelIds::tagFeatureEnum>(n));
}

// The item numbers of a list, in position order (-1 for an item without an item id).
inline std::vector<int> ItemNumbers(const ListOfValues& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
        const AttributeId& id = list.GetAttributeByIndex(i).GetAttributeId();
        numbers.push_back(id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID
                              ? static_cast<int>(static_cast<const ListOfValuesItemId&>(id).GetItemIndex())
                              : -1);
    }
    return numbers;
}

}  // namespace valuetesting
