// Where the attribute of one dictionary entry is stored inside a parent list
// of the settings tree. An ordinary setting is keyed by its own id. A
// list-of-values setting is a list attribute keyed by its own id, and each of
// its items sits one level deeper under an item id: the attribute id is then
// that item id (resolved per item) and the nested part names the list
// attribute.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class Attribute;
class CapabilityId;
class ListOfValuesItemId;
class ListValue;

// The list-of-values attribute a nested look-up went through: its id, and
// whether it was created inside a specified parent.
struct NestedListRecord {
    TvkSharedPtr<AttributeId> pListAttributeId;
    bool bCreatedInSpecifiedParent = false;
};

// The list attribute of a list-of-values setting: its id and keyword.
struct NestedAttributePart {
    NestedAttributePart(std::unique_ptr<AttributeId> childId, const CXString& childName)
        : child(std::move(childId)), name(childName)
    {
    }
    // Clones the child id.
    NestedAttributePart(const NestedAttributePart& other) : child(other.child->Clone()), name(other.name) {}
    NestedAttributePart& operator=(const NestedAttributePart&) = delete;

    std::unique_ptr<AttributeId> child;
    CXString name;
};

// Not meant as a base class; Dump is its only virtual operation.
class NestedAttributeId final {
public:
    // The leaf is the clone when the id names a setting; otherwise the
    // calling thread's constant wildcard feature id until a nested part is
    // added.
    explicit NestedAttributeId(const AttributeId& attributeId);
    // A new feature id of the enumerator, which is also the leaf.
    explicit NestedAttributeId(DataModelIds::tagFeatureEnum feature);
    // A clone of the capability id, which is also the leaf.
    explicit NestedAttributeId(const CapabilityId& capabilityId);
    NestedAttributeId(const NestedAttributeId& other);
    // Takes the other's ids over, the leaf pointed as a copy points it; the
    // moved-from id may only be destroyed.
    NestedAttributeId(NestedAttributeId&& other) noexcept;
    NestedAttributeId& operator=(const NestedAttributeId& other);
    ~NestedAttributeId();

    virtual void Dump() const {}

    // The first call sets the nested part and points the leaf at its child;
    // later calls delete the offered id and change nothing. The id is
    // consumed either way: the caller's pointer is left empty.
    void AddNestedAttribute(std::unique_ptr<AttributeId>& childId, const CXString& name);
    void AddNestedAttribute(DataModelIds::tagFeatureEnum feature, const CXString& name);
    // Offers a clone of the capability id.
    void AddNestedAttribute(const CapabilityId& capabilityId, const CXString& name);
    // The builders' name for adding the list feature.
    void AppendFeature(DataModelIds::tagFeatureEnum feature, const CXString& name)
    {
        AddNestedAttribute(feature, name);
    }
    // The builders' name for adding the list capability.
    void AppendCapability(const CapabilityId& capabilityId, const CXString& name)
    {
        AddNestedAttribute(capabilityId, name);
    }

    const AttributeId& GetAttributeId() const { return *m_pAttributeId; }
    // Empty until a nested part is added; then the part's name.
    const CXString& GetNestingName() const { return m_nestingName; }
    bool HasNestedPart() const { return m_pNestedPart != nullptr; }
    // Null when there is none.
    const NestedAttributePart* GetNestedPart() const { return m_pNestedPart.get(); }
    // The id of the feature or capability that owns the entry.
    const AttributeId& GetLeafId() const { return *m_pLeafId; }

    bool IsEqual(const NestedAttributeId& other) const;

    // The list in which the attribute id is looked up: the parent itself for
    // an ordinary setting, or when a list-of-values setting is addressed
    // without an item (unless descendWithoutItem); otherwise the
    // list-of-values attribute inside the parent, created when asked. Null
    // when it is absent and not created. parentUnspecified, once set, stays
    // set; the record, when given one, is replaced.
    ListValue* GetOrCreateNestedListValue(ListValue& parent, const TvkUniquePtr<ListOfValuesItemId>& item,
                                          bool descendWithoutItem, bool create, bool& createdInSpecifiedParent,
                                          TvkSharedPtr<NestedListRecord>& record, bool& parentUnspecified) const;
    // The same walk filling a record of the caller's (emptied first), or
    // none when null, so that a walk makes no record on the heap.
    ListValue* GetOrCreateNestedListValue(ListValue& parent, const TvkUniquePtr<ListOfValuesItemId>& item,
                                          bool descendWithoutItem, bool create, bool& createdInSpecifiedParent,
                                          NestedListRecord* record, bool& parentUnspecified) const;
    // The same walk without creating.
    ListValue* GetNestedListValue(ListValue& parent, const TvkUniquePtr<ListOfValuesItemId>& item,
                                  bool descendWithoutItem, bool& parentUnspecified) const;
    // The attribute of this id for the item, created with an empty value of
    // the syntax when absent (the list-of-values attribute too). Appended to
    // createdIds: the list-of-values attribute walked through, and a created
    // attribute, each with whether it was created inside a specified parent.
    // The item is consumed when the attribute id is resolved against it.
    Attribute* GetOrCreateAttributeInListValue(ListValue& parent, TvkUniquePtr<ListOfValuesItemId>& item,
                                               AttributeValue::AttributeValueEnum syntax, bool& created,
                                               std::vector<std::pair<TvkSharedPtr<AttributeId>, bool>>& createdIds,
                                               bool& isListOfValues, bool& parentUnspecified) const;

private:
    // The leaf as the copy operations and AddNestedAttribute set it.
    void PointLeafAtOwnFields();

    std::unique_ptr<AttributeId> m_pAttributeId;
    CXString m_nestingName;
    std::unique_ptr<NestedAttributePart> m_pNestedPart;
    const AttributeId* m_pLeafId = nullptr;  // not owned; always a live id
};
