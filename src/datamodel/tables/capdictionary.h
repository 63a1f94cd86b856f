// The capability-table builder: enters the rows of the generated capability
// table into a capability dictionary being built, one builder part at a
// time, always in the same order (parts 1 to 16, each exactly once per
// dictionary). It asks no dictionary anything: the dictionary it fills is not
// yet reachable through the thread's storage.
#pragma once

#include "datamodel/tables/capabilitytablerow.h"
#include "utilities/dictionary/dictionary.h"

class CapabilityDictionaryEntry;

class CapDictionary {
public:
    // The dictionary is not owned.
    explicit CapDictionary(Dictionary<CapabilityDictionaryEntry>* dictionary) : m_pDictionary(dictionary) {}
    CapDictionary(const CapDictionary&) = delete;
    CapDictionary& operator=(const CapDictionary&) = delete;
    virtual ~CapDictionary();

    // One function a part, all over AddPartEntries: the dictionary calls these names, the library exports them.
    void AddEntriesPart01();
    void AddEntriesPart02();
    void AddEntriesPart03();
    void AddEntriesPart04();
    void AddEntriesPart05();
    void AddEntriesPart06();
    void AddEntriesPart07();
    void AddEntriesPart08();
    void AddEntriesPart09();
    void AddEntriesPart10();
    void AddEntriesPart11();
    void AddEntriesPart12();
    void AddEntriesPart13();
    void AddEntriesPart14();
    void AddEntriesPart15();
    void AddEntriesPart16();

    // Tests put rows of their own in place of the table's: while a source is
    // installed, every builder part takes its rows from it. Returns the
    // source it replaced; null restores the table.
    using RowSource = CapabilityTablePart (*)(int part);
    static RowSource SetRowSourceForTesting(RowSource source);
    // Whether a source is installed: the dictionaries then build their
    // entries from it instead of viewing the built-in records.
    static bool IsRowSourceForTestingInstalled();

private:
    // Enters the rows of one part, each complete before the next: from the
    // installed source if any, otherwise the built-in records of the part.
    void AddPartEntries(int part);

    Dictionary<CapabilityDictionaryEntry>* m_pDictionary;
};
