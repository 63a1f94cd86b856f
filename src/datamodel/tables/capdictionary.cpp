#include "datamodel/tables/capdictionary.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/capabilitydictionary.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/tables/builtintablerows.h"
#include "datamodel/translators/cpsssyntax.h"

namespace {

std::atomic<CapDictionary::RowSource> g_capabilityRowSourceForTesting{nullptr};

}  // namespace

CapDictionary::~CapDictionary() = default;

bool CapDictionary::IsRowSourceForTestingInstalled()
{
    return g_capabilityRowSourceForTesting.load() != nullptr;
}

CapDictionary::RowSource CapDictionary::SetRowSourceForTesting(RowSource source)
{
    return g_capabilityRowSourceForTesting.exchange(source);
}

void CapDictionary::AddPartEntries(int part)
{
    const auto enter = [this](const CapabilityTableRow& row) {
        CXString keyword(row.keyword);
        const CapabilityId capabilityId(static_cast<DataModelIds::tagFeatureEnum>(row.feature),
                                        static_cast<DataModelIds::CapabilityTypeEnum>(row.capabilityType));
        const auto syntax = static_cast<AttributeValue::AttributeValueEnum>(row.syntax);
        const CpssSyntax cpssSyntax(static_cast<CpssSyntax::CpssSyntaxEnum>(row.cpssSyntax));
        const auto cpssDefined = static_cast<DataModelIds::CpssDefinedFlagEnum>(row.cpssDefinedFlag);

        // An item row stands for the items of a list capability: its
        // attribute id is the shared item id and the capability is the
        // nested part, under the keyword; the entry itself is "value".
        std::unique_ptr<CapabilityDictionaryEntry> entry;
        if (row.listItem) {
            NestedAttributeId nestedId(ListOfValuesItemId::GetItemIdPrototype());
            nestedId.AppendCapability(capabilityId, keyword);
            entry = std::make_unique<CapabilityDictionaryEntry>(std::move(nestedId), ListOfValuesItemId::GetItemName(),
                                                                syntax, cpssSyntax, cpssDefined);
        } else {
            entry = std::make_unique<CapabilityDictionaryEntry>(NestedAttributeId(capabilityId), std::move(keyword),
                                                                syntax, cpssSyntax, cpssDefined);
        }
        // The dictionary takes the entry over; a refused entry is freed by it.
        m_pDictionary->AddEntry(std::move(entry));
    };
    EnterPartRows(part, g_capabilityRowSourceForTesting.load(), &GetBuiltinCapabilityRows, enter);
}

void CapDictionary::AddEntriesPart01()
{
    AddPartEntries(1);
}

void CapDictionary::AddEntriesPart02()
{
    AddPartEntries(2);
}

void CapDictionary::AddEntriesPart03()
{
    AddPartEntries(3);
}

void CapDictionary::AddEntriesPart04()
{
    AddPartEntries(4);
}

void CapDictionary::AddEntriesPart05()
{
    AddPartEntries(5);
}

void CapDictionary::AddEntriesPart06()
{
    AddPartEntries(6);
}

void CapDictionary::AddEntriesPart07()
{
    AddPartEntries(7);
}

void CapDictionary::AddEntriesPart08()
{
    AddPartEntries(8);
}

void CapDictionary::AddEntriesPart09()
{
    AddPartEntries(9);
}

void CapDictionary::AddEntriesPart10()
{
    AddPartEntries(10);
}

void CapDictionary::AddEntriesPart11()
{
    AddPartEntries(11);
}

void CapDictionary::AddEntriesPart12()
{
    AddPartEntries(12);
}

void CapDictionary::AddEntriesPart13()
{
    AddPartEntries(13);
}

void CapDictionary::AddEntriesPart14()
{
    AddPartEntries(14);
}

void CapDictionary::AddEntriesPart15()
{
    AddPartEntries(15);
}

void CapDictionary::AddEntriesPart16()
{
    AddPartEntries(16);
}
