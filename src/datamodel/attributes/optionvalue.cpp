/*
 * Holds one shared identifier next to the base class's specified flag and gives typed access to
 * it. Construction from an id and SetValue derive the flag from that id, while copying and
 * assignment take over the source's flag as it stands. An empty pointer is replaced by the
 * unspecified value before it is stored, so the other methods dereference the member without a
 * test. The checked getters compare the id's type and then use the static-cast getters; the
 * overrides taking another AttributeValue check its kind before casting it.
 */
#include "datamodel/attributes/optionvalue.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kOptionValueSource = "datamodel/attributes/optionvalue";

}  // namespace

TvkSharedPtr<const AttributeId> OptionValue::HoldOrUnspecified(std::unique_ptr<AttributeId> id)
{
    if (!id) {
        return TvkSharedPtr<const AttributeId>(new ValueId());
    }
    return TvkSharedPtr<const AttributeId>(id.release());
}

bool OptionValue::IsValUnspecified(const AttributeId& id)
{
    // The type test must come first, since the cast is valid only for a ValueId. A FeatureId
    // therefore never counts as unspecified, whatever its enumerator.
    return id.GetAttributeIdType() == AttributeId::ATTRID_VALUEID &&
           static_cast<const ValueId&>(id).GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED;
}

OptionValue::OptionValue() : AttributeValue(AVTE_OPTION, false), m_pValue(new ValueId()) {}

OptionValue::OptionValue(std::unique_ptr<AttributeId> id)
    : AttributeValue(AVTE_OPTION, false), m_pValue(HoldOrUnspecified(std::move(id)))
{
    // The base is built before the id is held, so it starts as not specified and the flag is
    // corrected here, once there is an id to look at.
    StoreIsSpecified(!IsValUnspecified(*m_pValue));
}

OptionValue::OptionValue(const TvkSharedPtr<const AttributeId>& id)
    : AttributeValue(AVTE_OPTION, false), m_pValue(id ? id : TvkSharedPtr<const AttributeId>(new ValueId()))
{
    StoreIsSpecified(!IsValUnspecified(*m_pValue));
}

OptionValue::OptionValue(const AttributeId& id) : OptionValue(id.Clone()) {}

OptionValue::OptionValue(const OptionValue& other)
    : AttributeValue(other), m_pValue(HoldOrUnspecified(other.m_pValue->Clone()))
{
}

OptionValue::~OptionValue() = default;

// The flag is copied and not derived again, so a source that holds a real value but is marked not
// specified gives a target in the same state.
OptionValue& OptionValue::operator=(const OptionValue& other)
{
    if (this == &other) {
        return *this;
    }
    // Cloned before the bracket opens: if cloning throws, this object has not been touched and no
    // change has been announced.
    TvkSharedPtr<const AttributeId> id = HoldOrUnspecified(other.m_pValue->Clone());
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_pValue = std::move(id);
    return *this;
}

bool OptionValue::operator==(const OptionValue& other) const
{
    return IsSpecified() == other.IsSpecified() && m_pValue->IsEqual(*other.m_pValue);
}

bool OptionValue::operator<(const OptionValue& other) const
{
    // Two objects with equal ids but different flags are unequal under operator==, yet neither is
    // less than the other. A container ordered by this operator treats them as one key.
    return m_pValue->LessThan(*other.m_pValue);
}

void OptionValue::SetValue(std::unique_ptr<AttributeId> id)
{
    ChangeBracket bracket(*this);
    if (id.get() == m_pValue.get()) {
        // Already held: the share keeps it, so the caller's pointer must not delete it.
        (void)id.release();
    } else {
        m_pValue = HoldOrUnspecified(std::move(id));
    }
    // The new id must be in place before this test, because OkToSetToSpecified looks at the held
    // id. It is virtual: if a derived class refuses, the flag stays as it was before the call.
    if (IsValUnspecified(*m_pValue)) {
        SetIsSpecified(false);
    } else if (OkToSetToSpecified()) {
        SetIsSpecified(true);
    }
}

const ValueId& OptionValue::GetValueIdValueStaticCast() const
{
    // The caller must know that a ValueId is held. The reference lasts only as long as the held
    // id, which SetValue and assignment replace; the shared-pointer getters suit callers that keep
    // it longer.
    return static_cast<const ValueId&>(*m_pValue);
}

const FeatureId& OptionValue::GetFeatureIdValueStaticCast() const
{
    return static_cast<const FeatureId&>(*m_pValue);
}

TvkSharedPtr<const ValueId> OptionValue::GetValueIdValueAsSharedPtr(SharedPtrStaticCastEnum cast) const
{
    return TvkSharedPtr<const ValueId>(m_pValue, cast);
}

TvkSharedPtr<const FeatureId> OptionValue::GetFeatureIdValueAsSharedPtr(SharedPtrStaticCastEnum cast) const
{
    return TvkSharedPtr<const FeatureId>(m_pValue, cast);
}

const ValueId& OptionValue::GetValueIdValue() const
{
    if (m_pValue->GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kOptionValueSource, __LINE__,
                                                                 "OptionValue::GetValueIdValue");
    }
    return GetValueIdValueStaticCast();
}

TvkSharedPtr<const ValueId> OptionValue::GetValueIdValueAsSharedPtr() const
{
    if (m_pValue->GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kOptionValueSource, __LINE__,
                                                                 "OptionValue::GetValueIdValueAsSharedPtr");
    }
    return GetValueIdValueAsSharedPtr(SHARED_PTR_STATIC_CAST);
}

const FeatureId& OptionValue::GetFeatureIdValue() const
{
    if (m_pValue->GetAttributeIdType() != AttributeId::ATTRID_FEATURE) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kOptionValueSource, __LINE__,
                                                                 "OptionValue::GetFeatureIdValue");
    }
    return GetFeatureIdValueStaticCast();
}

TvkSharedPtr<const FeatureId> OptionValue::GetFeatureIdValueAsSharedPtr() const
{
    if (m_pValue->GetAttributeIdType() != AttributeId::ATTRID_FEATURE) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kOptionValueSource, __LINE__,
                                                                 "OptionValue::GetFeatureIdValueAsSharedPtr");
    }
    return GetFeatureIdValueAsSharedPtr(SHARED_PTR_STATIC_CAST);
}

ValueId OptionValue::GetValueIdValueIncludeUnspecified() const
{
    if (m_pValue->GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kOptionValueSource, __LINE__,
                                                                 "OptionValue::GetValueIdValueIncludeUnspecified");
    }
    // Returned by value because the fallback is a temporary. A held FeatureId throws above even
    // when the flag is not set.
    return IsSpecified() ? GetValueIdValueStaticCast() : ValueId();
}

CXString OptionValue::GetAsCpssString() const
{
    return m_pValue->GetAsCpssString();
}

std::unique_ptr<AttributeValue> OptionValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new OptionValue(*this));
}

bool OptionValue::IsEqual(const AttributeValue& other) const
{
    return other.GetAttributeValueType() == AVTE_OPTION && *this == static_cast<const OptionValue&>(other);
}

bool OptionValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_OPTION) {
        return false;
    }
    *this = static_cast<const OptionValue&>(other);
    return true;
}

bool OptionValue::LessThan(const AttributeValue& other) const
{
    // Values of different kinds have no ids to compare, so their order is left to the base class.
    if (other.GetAttributeValueType() != AVTE_OPTION) {
        return KindLessThan(other);
    }
    return *this < static_cast<const OptionValue&>(other);
}

CXString OptionValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: %s", AttributeValue::GetDumpDisplayString(detailed),
                                        m_pValue->GetDumpDisplayString(detailed));
}

bool OptionValue::OkToSetToSpecified() const
{
    return !IsValUnspecified(*m_pValue);
}

void* OptionValue::operator new(std::size_t size)
{
    // The destructor is virtual, so deleting through a base pointer passes the size of the actual
    // object to operator delete, matching the size allocated here even for a derived class.
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_OPTIONVALUE, size);
}

void OptionValue::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_OPTIONVALUE, block, size);
}
