#include "toolbelt/attributebytesid.h"

namespace {

template <class T>
const T* Same(const AttributeBytesId& self, const AttributeBytesId& other)
{
    return other.GetAttributeBytesIdType() == self.GetAttributeBytesIdType() ? static_cast<const T*>(&other) : nullptr;
}

CXString Quoted(const CXString& name)
{
    return CXString("'") + name + CXString("'");
}

}  // namespace

// ---- AttributeBytesFeatureId ----

std::unique_ptr<AttributeBytesId> AttributeBytesFeatureId::Clone() const
{
    return std::make_unique<AttributeBytesFeatureId>(*this);
}

bool AttributeBytesFeatureId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesFeatureId>(*this, other);
    return o != nullptr && o->m_feature == m_feature;
}

CXString AttributeBytesFeatureId::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Feature %d", m_feature);
}

// ---- AttributeBytesNewFeatureId ----

std::unique_ptr<AttributeBytesId> AttributeBytesNewFeatureId::Clone() const
{
    return std::make_unique<AttributeBytesNewFeatureId>(*this);
}

bool AttributeBytesNewFeatureId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesNewFeatureId>(*this, other);
    return o != nullptr && o->m_name == m_name;
}

CXString AttributeBytesNewFeatureId::GetDumpDisplayString() const
{
    return CXString("NewFeature ") + Quoted(m_name);
}

// ---- AttributeBytesValueId ----

std::unique_ptr<AttributeBytesId> AttributeBytesValueId::Clone() const
{
    return std::make_unique<AttributeBytesValueId>(*this);
}

bool AttributeBytesValueId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesValueId>(*this, other);
    return o != nullptr && o->m_value == m_value;
}

CXString AttributeBytesValueId::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Value %d", m_value);
}

// ---- AttributeBytesNewValueId ----

std::unique_ptr<AttributeBytesId> AttributeBytesNewValueId::Clone() const
{
    return std::make_unique<AttributeBytesNewValueId>(*this);
}

bool AttributeBytesNewValueId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesNewValueId>(*this, other);
    return o != nullptr && o->m_name == m_name;
}

CXString AttributeBytesNewValueId::GetDumpDisplayString() const
{
    return CXString("NewValue ") + Quoted(m_name);
}

// ---- AttributeBytesListOfValuesItemId ----

std::unique_ptr<AttributeBytesId> AttributeBytesListOfValuesItemId::Clone() const
{
    return std::make_unique<AttributeBytesListOfValuesItemId>(*this);
}

bool AttributeBytesListOfValuesItemId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesListOfValuesItemId>(*this, other);
    return o != nullptr && o->m_index == m_index;
}

CXString AttributeBytesListOfValuesItemId::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Item %d", m_index);
}

// ---- AttributeBytesCapabilityId ----

std::unique_ptr<AttributeBytesId> AttributeBytesCapabilityId::Clone() const
{
    return std::make_unique<AttributeBytesCapabilityId>(*this);
}

bool AttributeBytesCapabilityId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesCapabilityId>(*this, other);
    return o != nullptr && o->m_feature == m_feature && o->m_capabilityType == m_capabilityType;
}

CXString AttributeBytesCapabilityId::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("Capability %d/%d", m_feature, static_cast<int>(m_capabilityType));
}

// ---- AttributeBytesNewCapabilityId ----

std::unique_ptr<AttributeBytesId> AttributeBytesNewCapabilityId::Clone() const
{
    return std::make_unique<AttributeBytesNewCapabilityId>(*this);
}

bool AttributeBytesNewCapabilityId::IsEqual(const AttributeBytesId& other) const
{
    const auto* o = Same<AttributeBytesNewCapabilityId>(*this, other);
    return o != nullptr && o->m_featureName == m_featureName && o->m_capabilityType == m_capabilityType;
}

CXString AttributeBytesNewCapabilityId::GetDumpDisplayString() const
{
    return CXString("NewCapability ") + Quoted(m_featureName) +
           TavikUtilities::formatString("/%d", static_cast<int>(m_capabilityType));
}
