// A set of option values: what a multi-value condition tests a feature
// against, what a disable condition names, what the option state objects
// compare. A value is identified by its enumerator alone and held at most
// once; the values are kept in ascending enumerator order.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "constraintengine/valsetiterator.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ListOfValues;

// Final: its one virtual operation is Dump, and it is deleted through its
// own type only.
class ValSet final {
public:
    // Ends the argument list of the enumerator constructor.
    static constexpr DataModelIds::tagValueEnum kNoValue = static_cast<DataModelIds::tagValueEnum>(-1);

    ValSet();
    // The values given, up to the first kNoValue; that one and all behind it
    // are ignored.
    explicit ValSet(DataModelIds::tagValueEnum v1, DataModelIds::tagValueEnum v2 = kNoValue,
                    DataModelIds::tagValueEnum v3 = kNoValue, DataModelIds::tagValueEnum v4 = kNoValue,
                    DataModelIds::tagValueEnum v5 = kNoValue, DataModelIds::tagValueEnum v6 = kNoValue,
                    DataModelIds::tagValueEnum v7 = kNoValue, DataModelIds::tagValueEnum v8 = kNoValue,
                    DataModelIds::tagValueEnum v9 = kNoValue, DataModelIds::tagValueEnum v10 = kNoValue,
                    DataModelIds::tagValueEnum v11 = kNoValue, DataModelIds::tagValueEnum v12 = kNoValue,
                    DataModelIds::tagValueEnum v13 = kNoValue, DataModelIds::tagValueEnum v14 = kNoValue,
                    DataModelIds::tagValueEnum v15 = kNoValue, DataModelIds::tagValueEnum v16 = kNoValue,
                    DataModelIds::tagValueEnum v17 = kNoValue, DataModelIds::tagValueEnum v18 = kNoValue,
                    DataModelIds::tagValueEnum v19 = kNoValue, DataModelIds::tagValueEnum v20 = kNoValue,
                    DataModelIds::tagValueEnum v21 = kNoValue, DataModelIds::tagValueEnum v22 = kNoValue,
                    DataModelIds::tagValueEnum v23 = kNoValue, DataModelIds::tagValueEnum v24 = kNoValue,
                    DataModelIds::tagValueEnum v25 = kNoValue, DataModelIds::tagValueEnum v26 = kNoValue,
                    DataModelIds::tagValueEnum v27 = kNoValue, DataModelIds::tagValueEnum v28 = kNoValue,
                    DataModelIds::tagValueEnum v29 = kNoValue, DataModelIds::tagValueEnum v30 = kNoValue,
                    DataModelIds::tagValueEnum v31 = kNoValue, DataModelIds::tagValueEnum v32 = kNoValue,
                    DataModelIds::tagValueEnum v33 = kNoValue, DataModelIds::tagValueEnum v34 = kNoValue,
                    DataModelIds::tagValueEnum v35 = kNoValue);
    explicit ValSet(const std::vector<ValueId>& values);
    // The item values of a specified list of options; the unspecified value
    // (5001) alone for an unspecified list. Items without a value are
    // skipped; an item of another kind than option throws
    // ExceptionAttributeValueTypeMismatch.
    explicit ValSet(const ListOfValues& list);
    ValSet(const ValSet& other);
    ~ValSet();
    ValSet& operator=(const ValSet& other);

    void Add(const ValueId& value);
    // Add, for chaining.
    ValSet* Push(const ValueId& value);
    void AddSet(const ValSet& other);
    // Remove and Erase are one operation; a value not held is no error.
    void Remove(const ValueId& value);
    void Erase(const ValueId& value) { Remove(value); }
    void RemoveSet(const ValSet& other);
    void Clear();

    unsigned int GetSize() const;
    bool Contains(DataModelIds::tagValueEnum value) const;
    bool Contains(const ValueId& value) const;
    // Every value of other is held; true for an empty other.
    bool Contains(const ValSet& other) const;
    // Some value is in both; false when other is empty.
    bool AreAnyValuesCommon(const ValSet& other) const;

    bool operator==(const ValSet& other) const;
    // The ascending enumerator sequences, lexicographically.
    bool operator<(const ValSet& other) const;

    ValSetIterator GetIterator() const;
    TvkSharedPtr<std::vector<ValueId>> GetValuesAsVectorOfValueId() const;
    // "{a, b}": table values by their dump names, run-time values by their
    // display strings. The flag is not used.
    CXString GetDumpDisplayString(bool detailed) const;
    virtual void Dump() const {}

private:
    std::set<ValueId> m_values;
};
