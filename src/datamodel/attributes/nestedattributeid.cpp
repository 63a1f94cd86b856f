#include "datamodel/attributes/nestedattributeid.h"

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/settingid.h"

NestedAttributeId::NestedAttributeId(const AttributeId& attributeId) : m_pAttributeId(attributeId.Clone())
{
    if (dynamic_cast<const SettingId*>(m_pAttributeId.get()) != nullptr) {
        m_pLeafId = m_pAttributeId.get();
    } else {
        m_pLeafId = &FeatureId::GetConstantFeatureId(DataModelIds::FEATURE_ENUM_ANY);
    }
}

NestedAttributeId::NestedAttributeId(DataModelIds::tagFeatureEnum feature) : m_pAttributeId(FeatureId(feature).Clone())
{
    m_pLeafId = m_pAttributeId.get();
}

NestedAttributeId::NestedAttributeId(const CapabilityId& capabilityId) : m_pAttributeId(capabilityId.Clone())
{
    m_pLeafId = m_pAttributeId.get();
}

NestedAttributeId::NestedAttributeId(const NestedAttributeId& other)
    : m_pAttributeId(other.m_pAttributeId->Clone()),
      m_nestingName(other.m_nestingName),
      m_pNestedPart(other.m_pNestedPart ? std::make_unique<NestedAttributePart>(*other.m_pNestedPart) : nullptr)
{
    PointLeafAtOwnFields();
}

NestedAttributeId& NestedAttributeId::operator=(const NestedAttributeId& other)
{
    if (this == &other) {
        return *this;
    }
    // Everything is copied before anything is replaced, so a failed copy
    // leaves this id as it was.
    std::unique_ptr<AttributeId> attributeId = other.m_pAttributeId->Clone();
    CXString nestingName = other.m_nestingName;
    std::unique_ptr<NestedAttributePart> part =
        other.m_pNestedPart ? std::make_unique<NestedAttributePart>(*other.m_pNestedPart) : nullptr;
    m_pAttributeId = std::move(attributeId);
    m_nestingName = std::move(nestingName);
    m_pNestedPart = std::move(part);
    PointLeafAtOwnFields();
    return *this;
}

NestedAttributeId::~NestedAttributeId() = default;

void NestedAttributeId::PointLeafAtOwnFields()
{
    m_pLeafId = m_pNestedPart ? m_pNestedPart->child.get() : m_pAttributeId.get();
}

void NestedAttributeId::AddNestedAttribute(std::unique_ptr<AttributeId>& childId, const CXString& name)
{
    std::unique_ptr<AttributeId> offered = std::move(childId);
    if (m_pNestedPart || !offered) {
        return;
    }
    CXString nestingName = name;
    m_pNestedPart = std::make_unique<NestedAttributePart>(std::move(offered), name);
    m_nestingName = std::move(nestingName);
    m_pLeafId = m_pNestedPart->child.get();
}

void NestedAttributeId::AddNestedAttribute(DataModelIds::tagFeatureEnum feature, const CXString& name)
{
    std::unique_ptr<AttributeId> child = FeatureId(feature).Clone();
    AddNestedAttribute(child, name);
}

void NestedAttributeId::AddNestedAttribute(const CapabilityId& capabilityId, const CXString& name)
{
    std::unique_ptr<AttributeId> child = capabilityId.Clone();
    AddNestedAttribute(child, name);
}

bool NestedAttributeId::IsEqual(const NestedAttributeId& other) const
{
    if (!m_pAttributeId->IsEqual(*other.m_pAttributeId) || !m_pLeafId->IsEqual(*other.m_pLeafId) ||
        m_nestingName.compare(other.m_nestingName) != 0) {
        return false;
    }
    if (!m_pNestedPart || !other.m_pNestedPart) {
        return !m_pNestedPart && !other.m_pNestedPart;
    }
    return m_pNestedPart->child->IsEqual(*other.m_pNestedPart->child) &&
           m_pNestedPart->name.compare(other.m_pNestedPart->name) == 0;
}
