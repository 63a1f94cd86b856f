#include "datamodel/attributes/capabilitydictionary.h"

#include <atomic>
#include <memory>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/tables/capabilitytablerow.h"
#include "datamodel/tables/capdictionary.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kCapabilityDictionarySource = "datamodel/attributes/capabilitydictionary";

// Starts at 1: a CapabilityId's serial 0 means "nothing cached".
std::atomic<std::uint64_t> g_nextCapabilityDictionarySerial{1};

const CXString g_supportedSuffix("-supported");
const CXString g_charactersSupportedSuffix("-characters-supported");
const CXString g_rangeSuffix("-range");
const CXString g_lengthSuffix("-length");
const CXString g_actual("-actual");
const CXString g_possible("-possible");

bool EndsWith(const CXString& text, const CXString& tail)
{
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

void InsertMembers(std::set<CapabilityId>& set, const CapabilityTableSet& members)
{
    for (std::size_t i = 0; i < members.count; ++i) {
        set.insert(CapabilityId(static_cast<tagFeatureEnum>(members.members[i].feature),
                                static_cast<CapabilityTypeEnum>(members.members[i].capabilityType)));
    }
}

}  // namespace

// ---- CapabilityDictionaryEntry ----

CapabilityDictionaryEntry::CapabilityDictionaryEntry(NestedAttributeId nestedId, CXString name,
                                                     AttributeValue::AttributeValueEnum syntax,
                                                     const CpssSyntax& cpssSyntax, CpssDefinedFlagEnum cpssDefined)
    : m_nestedId(std::move(nestedId)),
      m_name(std::move(name)),
      m_syntax(syntax),
      m_cpssSyntax(cpssSyntax.GetSyntaxEnum()),
      m_cpssDefined(cpssDefined),
      m_uniqueSyntax(syntax)
{
    DeriveFromNestedId();
}

CapabilityDictionaryEntry::CapabilityDictionaryEntry(const CapabilityDictionaryEntry& other)
    : m_nestedId(other.m_nestedId),
      m_name(other.m_name),
      m_syntax(other.m_syntax),
      m_cpssSyntax(other.m_cpssSyntax),
      m_cpssDefined(other.m_cpssDefined),
      m_uniqueSyntax(other.m_syntax)
{
    DeriveFromNestedId();
}

CapabilityDictionaryEntry& CapabilityDictionaryEntry::operator=(const CapabilityDictionaryEntry& other)
{
    if (this == &other) {
        return *this;
    }
    // The name is copied first, so a failure leaves this entry whole; the
    // nested id's own assignment is all-or-nothing.
    CXString name = other.m_name;
    m_nestedId = other.m_nestedId;
    m_name = std::move(name);
    m_syntax = other.m_syntax;
    m_cpssSyntax = other.m_cpssSyntax;
    m_cpssDefined = other.m_cpssDefined;
    DeriveFromNestedId();
    return *this;
}

CapabilityDictionaryEntry::~CapabilityDictionaryEntry() = default;

bool CapabilityDictionaryEntry::operator==(const CapabilityDictionaryEntry& other) const
{
    return m_nestedId.IsEqual(other.m_nestedId) && m_name.compare(other.m_name) == 0 && m_syntax == other.m_syntax &&
           m_cpssSyntax == other.m_cpssSyntax && m_cpssDefined == other.m_cpssDefined;
}

void CapabilityDictionaryEntry::DeriveFromNestedId()
{
    // The entry is keyed by its leaf's (feature, type); a leaf of another
    // kind would have neither.
    const auto* leaf = dynamic_cast<const CapabilityId*>(&m_nestedId.GetLeafId());
    if (leaf == nullptr) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kCapabilityDictionarySource, __LINE__,
                                                               "CapabilityDictionaryEntry::CapabilityDictionaryEntry");
    }
    m_pCapabilityId = leaf;
    m_listOfValuesParent = m_nestedId.HasNestedPart();
    m_uniqueSyntax = m_listOfValuesParent ? AttributeValue::AVTE_LISTOFVALUES : m_syntax;
}

const CXString& CapabilityDictionaryEntry::GetUniqueName() const
{
    return m_nestedId.GetNestingName().IsEmpty() ? m_name : m_nestedId.GetNestingName();
}

// ---- Indexes ----

std::uint32_t CapabilityEnumAndTypeIndex::GetKey(const CapabilityDictionaryEntry& entry, unsigned,
                                                 bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetCapabilityId().GetValueForChecksum();
}

CXString CapabilityEnumAndTypeIndex::GetKeyAsString(const std::uint32_t& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

CXString CapabilityNameIndex::GetKey(const CapabilityDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetUniqueName();
}

tagFeatureEnum CapabilityEnumIndex::GetKey(const CapabilityDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetFeatureEnum();
}

CXString CapabilityEnumIndex::GetKeyAsString(const tagFeatureEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

// ---- CapabilityDictionary ----

CapabilityDictionary::CapabilityDictionary() : m_serialNumber(g_nextCapabilityDictionarySerial.fetch_add(1))
{
    m_pEnumAndTypeIndex = m_dictionary.AddIndex(std::make_unique<CapabilityEnumAndTypeIndex>());
    {
        CapDictionary builder(&m_dictionary);
        builder.AddEntriesPart01();
        builder.AddEntriesPart02();
        builder.AddEntriesPart03();
        builder.AddEntriesPart04();
        builder.AddEntriesPart05();
        builder.AddEntriesPart06();
        builder.AddEntriesPart07();
        builder.AddEntriesPart08();
        builder.AddEntriesPart09();
        builder.AddEntriesPart10();
        builder.AddEntriesPart11();
        builder.AddEntriesPart12();
        builder.AddEntriesPart13();
        builder.AddEntriesPart14();
        builder.AddEntriesPart15();
        builder.AddEntriesPart16();
    }
    InsertMembers(m_invertedCpssSet, ::GetCpssFlagInvertedCapabilities());
    InsertMembers(m_plainNameSet, ::GetRangeNamedCapabilities());
    InsertMembers(m_possibleNameSet, ::GetPossibleNamedCapabilities());
}

CapabilityDictionary::~CapabilityDictionary()
{
    m_invertedCpssSet.clear();
    m_plainNameSet.clear();
    m_possibleNameSet.clear();
}

CapabilityNameIndex* CapabilityDictionary::GetNameIndex()
{
    if (m_pNameIndex == nullptr) {
        m_pNameIndex = m_dictionary.AddIndex(std::make_unique<CapabilityNameIndex>());
    }
    return m_pNameIndex;
}

CapabilityEnumIndex* CapabilityDictionary::GetFeatureIndex()
{
    if (m_pFeatureIndex == nullptr) {
        m_pFeatureIndex = m_dictionary.AddIndex(std::make_unique<CapabilityEnumIndex>());
    }
    return m_pFeatureIndex;
}

bool CapabilityDictionary::ContainsCapability(tagFeatureEnum feature, CapabilityTypeEnum type) const
{
    return m_pEnumAndTypeIndex->FindEntry(CapabilityId::GetValueForChecksumStatic(feature, type)) != nullptr;
}

void CapabilityDictionary::AddCapabilityEntriesForFeature(const FeatureId& feature)
{
    if (EndsWith(feature.GetUniqueName(), g_supportedSuffix)) {
        return;
    }
    using AV = AttributeValue;
    using CS = CpssSyntax;
    const AV::AttributeValueEnum s = feature.GetSyntax();
    const CS::CpssSyntaxEnum leaf = feature.GetCpssSyntax().GetLeafSyntax();
    const CpssDefinedFlagEnum d = feature.GetCpssDefinedFlagEnum();
    const tagFeatureEnum f = feature.GetFeatureEnum();

    auto add = [&](CapabilityTypeEnum type, AV::AttributeValueEnum syntax, CS::CpssSyntaxEnum cpss, bool suffix) {
        AddCapabilityEntry(feature, type, syntax, CpssSyntax(cpss), suffix, d);
    };
    // What a text feature gets; also the fall-back of keyword, enum, MIME,
    // name and URI features that are not options.
    auto addText = [&] {
        if (s != AV::AVTE_STRING) {
            return;
        }
        if (d == E_IS_CPSS_DEFINED) {
            add(CAPTYPE_IS_SUPPORTED, AV::AVTE_BOOLEAN, CS::ECPSS_BOOLEAN, true);
        }
        add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
        add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, d != E_IS_CPSS_DEFINED);
    };

    switch (leaf) {
    case CS::ECPSS_INTEGER:
        if (s == AV::AVTE_OPTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, f == 928 ? CS::ECPSS_1SETOF_INTEGER : CS::ECPSS_1SETOF_RANGE,
                true);
        } else if (s == AV::AVTE_INTEGER) {
            if (f == 176 || f == 179 || f == 540) {
                add(CAPTYPE_LIST_OF_RANGES, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_1SETOF_RANGE, true);
            } else {
                add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, true);
            }
        } else if (s == AV::AVTE_DIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_KEYWORD:
    case CS::ECPSS_ENUM:
    case CS::ECPSS_MIMEMEDIA:
        if (s == AV::AVTE_OPTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CpssSyntax::Get1setOfSyntax(leaf), true);
        } else {
            addText();
        }
        break;
    case CS::ECPSS_TEXT:
        addText();
        break;
    case CS::ECPSS_NAME:
        if (s == AV::AVTE_OPTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_NAME, true);
            add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        } else {
            addText();
        }
        break;
    case CS::ECPSS_URI:
        if (s == AV::AVTE_OPTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_URI, true);
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        } else {
            addText();
        }
        break;
    case CS::ECPSS_RANGE:
        if (s == AV::AVTE_RANGEOFINTEGER) {
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, true);
        } else if (s == AV::AVTE_RANGEOFDIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_RESOLUTION:
        if (s == AV::AVTE_RESOLUTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_RESOLUTION, CS::ECPSS_1SETOF_RESOLUTION, true);
        }
        break;
    case CS::ECPSS_OCTETSTRING:
        if (s == AV::AVTE_BYTES) {
            add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        }
        break;
    case CS::ECPSS_DATETIME:
        if (s == AV::AVTE_DATETIME) {
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, true);
        }
        break;
    case CS::ECPSS_DIMENSION:
        if (s == AV::AVTE_DIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_RANGEOFDIMENSION:
        if (s == AV::AVTE_RANGEOFDIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_KEYWORD_OR_NAME:
        add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD_OR_NAME, true);
        add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
        add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        break;
    case CS::ECPSS_COLLECTION:
        if (s == AV::AVTE_LISTOFATTRIBUTES) {
            const ParentTypeEnum parentType = feature.GetParentTypeEnum();
            if (parentType != E_CPSS_XXX_CONTEXT_PARENT && parentType != E_NOT_A_PARENT) {
                add(CAPTYPE_SUPPORTED_FEATURES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD, true);
            }
        }
        break;
    default:
        // Booleans, and whatever has no capability of its own.
        break;
    }
}

void CapabilityDictionary::AddCapabilityEntry(const FeatureId& feature, CapabilityTypeEnum type,
                                              AttributeValue::AttributeValueEnum syntax, const CpssSyntax& cpssSyntax,
                                              bool supportedSuffix, CpssDefinedFlagEnum featureCpssDefined)
{
    // The root's capabilities are the table's alone.
    if (feature == FeatureId::GetConstantFeatureId(FEATURE_ENUM_TKDV_JOB)) {
        return;
    }
    const CapabilityId id(feature.GetFeatureEnum(), type);

    CpssDefinedFlagEnum flag = featureCpssDefined;
    if (m_invertedCpssSet.count(id) != 0) {
        flag = featureCpssDefined == E_IS_CPSS_DEFINED ? E_NOT_CPSS_DEFINED : E_IS_CPSS_DEFINED;
    }

    CXString keyword = feature.GetUniqueName();
    const bool possibleNamed = m_possibleNameSet.count(id) != 0;
    if (possibleNamed) {
        keyword.Replace(g_actual, g_possible);
    } else if (supportedSuffix && m_plainNameSet.count(id) == 0) {
        keyword += g_supportedSuffix;
    } else if (type == CAPTYPE_SUPPORTED_CHARS) {
        keyword += g_charactersSupportedSuffix;
    } else {
        const AttributeValue::AttributeValueEnum featureSyntax = feature.GetSyntax();
        const bool ranged = featureSyntax == AttributeValue::AVTE_INTEGER ||
                            featureSyntax == AttributeValue::AVTE_DIMENSION ||
                            featureSyntax == AttributeValue::AVTE_RANGEOFINTEGER ||
                            featureSyntax == AttributeValue::AVTE_RANGEOFDIMENSION;
        keyword += ranged ? g_rangeSuffix : g_lengthSuffix;
    }

    if (ContainsCapability(id.GetFeatureEnum(), type)) {
        return;
    }

    // A keyword that is already another capability's must be refused now:
    // entered while the name index is missing, it would stop that index from
    // ever being made on this thread, and with it every look-up by keyword.
    GetNameIndex();

    const bool listOfValues = type == CAPTYPE_SUPPORTED_FEATURES || type == CAPTYPE_SUPPORTED_VALUES;
    std::unique_ptr<CapabilityDictionaryEntry> entry;
    if (listOfValues) {
        NestedAttributeId nestedId(ListOfValuesItemId::GetItemIdPrototype());
        nestedId.AddNestedAttribute(id, keyword);
        entry = std::make_unique<CapabilityDictionaryEntry>(nestedId, ListOfValuesItemId::GetItemName(), syntax,
                                                            cpssSyntax, flag);
    } else {
        entry = std::make_unique<CapabilityDictionaryEntry>(NestedAttributeId(id), keyword, syntax, cpssSyntax, flag);
    }
    m_dictionary.AddEntry(std::move(entry));
}
