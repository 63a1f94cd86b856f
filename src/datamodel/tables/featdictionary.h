// The feature-table builder: enters the rows of the generated feature table
// into a feature dictionary being built, one builder part at a time, always
// in the same order (parts 1 to 16, each exactly once per dictionary).
#pragma once

#include "datamodel/tables/featuretablerow.h"
#include "utilities/dictionary/dictionary.h"

class FeatureDictionaryEntry;

class FeatDictionary {
public:
    // The dictionary is not owned.
    explicit FeatDictionary(Dictionary<FeatureDictionaryEntry>* dictionary) : m_pDictionary(dictionary) {}
    FeatDictionary(const FeatDictionary&) = delete;
    FeatDictionary& operator=(const FeatDictionary&) = delete;
    virtual ~FeatDictionary();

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
    using RowSource = FeatureTablePart (*)(int part);
    static RowSource SetRowSourceForTesting(RowSource source);
    // Whether a source is installed: the dictionaries then build their
    // entries from it instead of viewing the built-in records.
    static bool IsRowSourceForTestingInstalled();

private:
    // Enters the rows of one part: from the installed source if any,
    // otherwise the built-in records of the part.
    void AddPartEntries(int part);

    Dictionary<FeatureDictionaryEntry>* m_pDictionary;
};
