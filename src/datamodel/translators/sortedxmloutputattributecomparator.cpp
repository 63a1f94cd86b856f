/*
 * Decides which of two list members is written first, starting from the kinds of their
 * identifiers. Features and capabilities are compared together by the feature they belong to, list
 * items by the values they hold, and other pairs of different kinds by their text. Two identifiers
 * of one kind that are neither settings nor items raise an exception, and so do two option values
 * of one kind that are neither features nor value ids.
 */
#include "datamodel/translators/sortedxmloutputattributecomparator.h"

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kSortedXmlOutputAttributeComparatorSource =
    "datamodel/translators/sortedxmloutputattributecomparator";
const char* const kComparatorMethod = "SortedXmlOutputAttributeComparator::LessThan";

// Passes on the caller's line, so the exception tells which refusal was hit; being noreturn, it
// lets LessThan end in this call without returning a value.
[[noreturn]] void ThrowUnorderable(int line)
{
    ThrowTavikException<ExceptionInappropriateAttributeId>(kSortedXmlOutputAttributeComparatorSource, line,
                                                           kComparatorMethod);
}

bool CpssTextLess(const CXString& a, const CXString& b)
{
    return a.Compare(b) < 0;
}

bool IsSettingKind(AttributeId::AttributeIdEnum kind)
{
    return kind == AttributeId::ATTRID_FEATURE || kind == AttributeId::ATTRID_CAPABILITY;
}

// Expects one of the two kinds IsSettingKind accepts, because whatever is not a feature is cast to
// CapabilityId.
tagFeatureEnum ComparatorFeatureOf(const AttributeId& id)
{
    return id.GetAttributeIdType() == AttributeId::ATTRID_FEATURE ? static_cast<const FeatureId&>(id).GetFeatureEnum()
                                                                  : static_cast<const CapabilityId&>(id).GetFeatureEnum();
}

// Supported, required and user-definable features first, the other types
// after them by number.
int CapabilityRank(CapabilityTypeEnum type)
{
    switch (type) {
    case CAPTYPE_SUPPORTED_FEATURES:
        return 0;
    case CAPTYPE_REQUIRED_FEATURES:
        return 1;
    case CAPTYPE_USER_DEFINABLE:
        return 2;
    default:
        return 3;
    }
}

// Compares the features first, then puts a capability ahead of its feature, then ranks the
// capabilities. One feature thus gives supported, required, user-definable, the other types by
// number, and the feature itself last.
bool SettingLess(const AttributeId& a, const AttributeId& b)
{
    const tagFeatureEnum fa = ComparatorFeatureOf(a);
    const tagFeatureEnum fb = ComparatorFeatureOf(b);
    if (fa != fb) {
        // The features differ here, so at most one of them is the job, and testing a alone gives
        // the right answer for both sides.
        if (fa == FEATURE_ENUM_TKDV_JOB || fb == FEATURE_ENUM_TKDV_JOB) {
            return fa == FEATURE_ENUM_TKDV_JOB;
        }
        return CpssTextLess(FeatureId::GetFeatureIdRef(fa).GetUniqueName(),
                            FeatureId::GetFeatureIdRef(fb).GetUniqueName());
    }
    const bool capA = a.GetAttributeIdType() == AttributeId::ATTRID_CAPABILITY;
    const bool capB = b.GetAttributeIdType() == AttributeId::ATTRID_CAPABILITY;
    if (capA != capB) {
        return capA;
    }
    // Two identical features: neither goes first. Past this point both are capabilities, which the
    // casts below rely on.
    if (!capA) {
        return false;
    }
    const CapabilityTypeEnum ta = static_cast<const CapabilityId&>(a).GetCapabilityTypeEnum();
    const CapabilityTypeEnum tb = static_cast<const CapabilityId&>(b).GetCapabilityTypeEnum();
    // Types that share rank 3 tie here and are separated by their enumerators.
    if (CapabilityRank(ta) != CapabilityRank(tb)) {
        return CapabilityRank(ta) < CapabilityRank(tb);
    }
    return ta < tb;
}

// Some feature of the value writes its values as numbers.
bool IsNumericValue(const ValueId& value)
{
    const FeatureIdList& features = value.GetAssociatedFeatures();
    for (std::uint32_t i = 0; i < features.GetNumberOfFeatures(); ++i) {
        const FeatureId feature = features.GetFeature(i);
        if (feature.IsWildcard()) {
            continue;  // the wildcard feature has no syntax
        }
        const CpssSyntax::CpssSyntaxEnum leaf = feature.GetCpssSyntax().GetLeafSyntax();
        // One integer or enum feature is enough, whatever the syntax of the others.
        if (leaf == CpssSyntax::ECPSS_INTEGER || leaf == CpssSyntax::ECPSS_ENUM) {
            return true;
        }
    }
    return false;
}

// ida and idb are the option values being compared; a and b identify the items that hold them and
// count only when the values are of different kinds.
bool OptionLess(const AttributeId& ida, const AttributeId& idb, const AttributeId& a, const AttributeId& b)
{
    if (ida.GetAttributeIdType() != idb.GetAttributeIdType()) {
        return CpssTextLess(a.GetAsCpssString(), b.GetAsCpssString());
    }
    if (ida.GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
        const auto& fa = static_cast<const FeatureId&>(ida);
        const auto& fb = static_cast<const FeatureId&>(idb);
        return !(fa == fb) && CpssTextLess(fa.GetUniqueName(), fb.GetUniqueName());
    }
    if (ida.GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        ThrowUnorderable(__LINE__);
    }
    const auto& va = static_cast<const ValueId&>(ida);
    const auto& vb = static_cast<const ValueId&>(idb);
    if (va == vb) {
        return false;
    }
    // Puts the unspecified value ahead of keywords and numbers alike, before any text is compared.
    if (va.GetValueEnum() == VALUE_ENUM_UNSPECIFIED || vb.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return va.GetValueEnum() == VALUE_ENUM_UNSPECIFIED;
    }
    const CXString sa = va.GetAsCpssString();
    const CXString sb = vb.GetAsCpssString();
    // One numeric side is enough to read both texts as numbers, so 9 goes before 10, which text
    // order would reverse. Equal numbers fall through to the text.
    if (IsNumericValue(va) || IsNumericValue(vb)) {
        Number na;
        Number nb;
        na.SetValue(sa);
        nb.SetValue(sb);
        if (na.GetDoubleValue() != nb.GetDoubleValue()) {
            return na.GetDoubleValue() < nb.GetDoubleValue();
        }
    }
    return CpssTextLess(sa, sb);
}

bool ItemLess(const Attribute& a, const Attribute& b)
{
    const AttributeValue* va = a.GetAttributeValue();
    const AttributeValue* vb = b.GetAttributeValue();
    // An item without a value goes before one that has a value; two without compare as equal.
    if (va == nullptr || vb == nullptr) {
        return va == nullptr && vb != nullptr;
    }
    const AttributeValue::AttributeValueEnum kind = va->GetAttributeValueType();
    if (kind != vb->GetAttributeValueType()) {
        return CpssTextLess(va->GetAsCpssString(), vb->GetAsCpssString());
    }
    switch (kind) {
    case AttributeValue::AVTE_OPTION:
        return OptionLess(static_cast<const OptionValue*>(va)->GetValue(), static_cast<const OptionValue*>(vb)->GetValue(),
                          a.GetAttributeId(), b.GetAttributeId());
    // These kinds are not ordered by content: the item identifiers decide, which keeps the items
    // in list order.
    case AttributeValue::AVTE_STRING:
    case AttributeValue::AVTE_RANGEOFINTEGER:
    case AttributeValue::AVTE_RANGEOFDIMENSION:
    case AttributeValue::AVTE_LISTOFVALUES:
    case AttributeValue::AVTE_LISTOFATTRIBUTES:
        return a.GetAttributeId().LessThan(b.GetAttributeId());
    // Both values are of the same kind here, so the value class can compare them itself.
    case AttributeValue::AVTE_RESOLUTION:
    case AttributeValue::AVTE_INTEGER:
    case AttributeValue::AVTE_DIMENSION:
        return va->LessThan(*vb);
    default:
        return CpssTextLess(va->GetAsCpssString(), vb->GetAsCpssString());
    }
}

}  // namespace

bool SortedXmlOutputAttributeComparator::LessThan(const Attribute& a, const Attribute& b) const
{
    const AttributeId& ida = a.GetAttributeId();
    const AttributeId& idb = b.GetAttributeId();
    const AttributeId::AttributeIdEnum ka = ida.GetAttributeIdType();
    const AttributeId::AttributeIdEnum kb = idb.GetAttributeIdType();
    // True only when both are settings, so a feature against a capability skips the text
    // comparison below.
    const bool settings = IsSettingKind(ka) && IsSettingKind(kb);
    if (ka != kb && !settings) {
        return CpssTextLess(ida.GetAsCpssString(), idb.GetAsCpssString());
    }
    if (settings) {
        return SettingLess(ida, idb);
    }
    if (ka == AttributeId::ATTRID_ITEMID) {
        return ItemLess(a, b);
    }
    ThrowUnorderable(__LINE__);
}
