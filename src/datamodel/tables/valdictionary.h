// The value-table builder: enters the rows of the generated value table into
// a value dictionary being built, one builder part at a time, always in the
// same order (parts 1 to 35, each exactly once per dictionary). Every row
// goes in by the same steps; the builder looks nothing up.
#pragma once

#include "datamodel/tables/valuetablerow.h"
#include "utilities/dictionary/dictionary.h"

class ValueDictionaryEntry;

class ValDictionary {
public:
    // The dictionary is not owned.
    explicit ValDictionary(Dictionary<ValueDictionaryEntry>* dictionary) : m_pDictionary(dictionary) {}
    ValDictionary(const ValDictionary&) = delete;
    ValDictionary& operator=(const ValDictionary&) = delete;
    virtual ~ValDictionary();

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
    void AddEntriesPart17();
    void AddEntriesPart18();
    void AddEntriesPart19();
    void AddEntriesPart20();
    void AddEntriesPart21();
    void AddEntriesPart22();
    void AddEntriesPart23();
    void AddEntriesPart24();
    void AddEntriesPart25();
    void AddEntriesPart26();
    void AddEntriesPart27();
    void AddEntriesPart28();
    void AddEntriesPart29();
    void AddEntriesPart30();
    void AddEntriesPart31();
    void AddEntriesPart32();
    void AddEntriesPart33();
    void AddEntriesPart34();
    void AddEntriesPart35();

    // Tests put rows of their own in place of the table's: while a source is
    // installed, every builder part takes its rows from it. Returns the
    // source it replaced; null restores the table.
    using RowSource = ValueTablePart (*)(int part);
    static RowSource SetRowSourceForTesting(RowSource source);
    // Whether a source is installed: the dictionaries then build their
    // entries from it instead of viewing the built-in records.
    static bool IsRowSourceForTestingInstalled();

private:
    // Enters the rows of one part, from the installed source if any,
    // otherwise from the table. Exceptions pass unchanged; the rows entered
    // before stay in the dictionary.
    void AddPartEntries(int part);

    Dictionary<ValueDictionaryEntry>* m_pDictionary;
};
