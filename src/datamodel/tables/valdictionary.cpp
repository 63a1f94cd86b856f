#include "datamodel/tables/valdictionary.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valuedictionary.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/builtintablerows.h"
#include "toolbelt/cxstring.h"

namespace {

std::atomic<ValDictionary::RowSource> g_valueRowSourceForTesting{nullptr};

}  // namespace

ValDictionary::~ValDictionary() = default;

bool ValDictionary::IsRowSourceForTestingInstalled()
{
    return g_valueRowSourceForTesting.load() != nullptr;
}

ValDictionary::RowSource ValDictionary::SetRowSourceForTesting(RowSource source)
{
    return g_valueRowSourceForTesting.exchange(source);
}

void ValDictionary::AddPartEntries(int part)
{
    const auto enter = [this](const ValueTableRow& row) {
        CXString keyword(row.keyword);
        FeatureIdList features;
        features.Reserve(static_cast<std::uint32_t>(row.featureCount));
        for (std::size_t k = 0; k < row.featureCount; ++k) {
            // From the enumerator alone: nothing is looked up.
            features.AddFeature(static_cast<DataModelIds::tagFeatureEnum>(row.features[k]));
        }
        // The block comes from the calling thread's pool; a failing
        // constructor gives it back.
        TvkUniquePtr<ValueDictionaryEntry> entry(
            new ValueDictionaryEntry(static_cast<DataModelIds::tagValueEnum>(row.value), std::move(features),
                                     static_cast<AttributeValue::AttributeValueEnum>(row.syntax), std::move(keyword)));
        // The dictionary takes the entry over; a refused entry is freed by it.
        m_pDictionary->AddEntry(std::move(entry));
    };
    EnterPartRows(part, g_valueRowSourceForTesting.load(), &GetBuiltinValueRows, enter);
}

void ValDictionary::AddEntriesPart01()
{
    AddPartEntries(1);
}

void ValDictionary::AddEntriesPart02()
{
    AddPartEntries(2);
}

void ValDictionary::AddEntriesPart03()
{
    AddPartEntries(3);
}

void ValDictionary::AddEntriesPart04()
{
    AddPartEntries(4);
}

void ValDictionary::AddEntriesPart05()
{
    AddPartEntries(5);
}

void ValDictionary::AddEntriesPart06()
{
    AddPartEntries(6);
}

void ValDictionary::AddEntriesPart07()
{
    AddPartEntries(7);
}

void ValDictionary::AddEntriesPart08()
{
    AddPartEntries(8);
}

void ValDictionary::AddEntriesPart09()
{
    AddPartEntries(9);
}

void ValDictionary::AddEntriesPart10()
{
    AddPartEntries(10);
}

void ValDictionary::AddEntriesPart11()
{
    AddPartEntries(11);
}

void ValDictionary::AddEntriesPart12()
{
    AddPartEntries(12);
}

void ValDictionary::AddEntriesPart13()
{
    AddPartEntries(13);
}

void ValDictionary::AddEntriesPart14()
{
    AddPartEntries(14);
}

void ValDictionary::AddEntriesPart15()
{
    AddPartEntries(15);
}

void ValDictionary::AddEntriesPart16()
{
    AddPartEntries(16);
}

void ValDictionary::AddEntriesPart17()
{
    AddPartEntries(17);
}

void ValDictionary::AddEntriesPart18()
{
    AddPartEntries(18);
}

void ValDictionary::AddEntriesPart19()
{
    AddPartEntries(19);
}

void ValDictionary::AddEntriesPart20()
{
    AddPartEntries(20);
}

void ValDictionary::AddEntriesPart21()
{
    AddPartEntries(21);
}

void ValDictionary::AddEntriesPart22()
{
    AddPartEntries(22);
}

void ValDictionary::AddEntriesPart23()
{
    AddPartEntries(23);
}

void ValDictionary::AddEntriesPart24()
{
    AddPartEntries(24);
}

void ValDictionary::AddEntriesPart25()
{
    AddPartEntries(25);
}

void ValDictionary::AddEntriesPart26()
{
    AddPartEntries(26);
}

void ValDictionary::AddEntriesPart27()
{
    AddPartEntries(27);
}

void ValDictionary::AddEntriesPart28()
{
    AddPartEntries(28);
}

void ValDictionary::AddEntriesPart29()
{
    AddPartEntries(29);
}

void ValDictionary::AddEntriesPart30()
{
    AddPartEntries(30);
}

void ValDictionary::AddEntriesPart31()
{
    AddPartEntries(31);
}

void ValDictionary::AddEntriesPart32()
{
    AddPartEntries(32);
}

void ValDictionary::AddEntriesPart33()
{
    AddPartEntries(33);
}

void ValDictionary::AddEntriesPart34()
{
    AddPartEntries(34);
}

void ValDictionary::AddEntriesPart35()
{
    AddPartEntries(35);
}
