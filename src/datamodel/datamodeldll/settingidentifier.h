// Names one setting, or one capability of a setting, inside a settings tree by
// its full path from the root list of attributes: the features that lead to
// it, each optionally followed by the index of an item of a list of values,
// plus a capability type telling whether the leaf is the feature itself or
// one of its capabilities. It is the key by which every part of the data
// model addresses settings, so it is a small value class copied freely.
//
// Feature 2 ("tkdv-job") is the implicit root: the empty path names it, and
// the constructors and PushFeature do not store a leading 2. Feature 1 is the
// wildcard: an element (1, -) stands for any part of a path.
//
// Facts about the leaf are not stored; they are read from the calling
// thread's feature and capability dictionaries, whose
// ExceptionUnknownKeyRequest passes for an enumerator they do not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/inplacevector.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class CapabilityId;
class FeatureId;
class ListOfValuesItemId;
class SettingId;
class SettingIdentifierIterator;

class SettingIdentifier {
public:
    // One step of the path. Item numbers are kept in 16 bits; -1 means that
    // the element has no item.
    struct PathElement {
        DataModelIds::tagFeatureEnum m_feEnum;
        std::int16_t m_itemId;

        bool HasItemId() const { return m_itemId != kNoItemId; }
        bool operator==(const PathElement& other) const = default;
    };
    static constexpr std::int16_t kNoItemId = -1;
    // The largest item index a path can hold.
    static constexpr std::uint32_t kMaxItemIndex = 32767;

    // ---- Construction ----
    // Item indices above kMaxItemIndex are refused with
    // ExceptionIndexOutOfBounds (they would wrap, and 65535 would read as
    // "no item").

    // The empty root identifier: a feature identifier with checksum 0.
    SettingIdentifier() : SettingIdentifier(DataModelIds::CAPTYPE_NO_MORE_ENUMS) {}
    // Empty path with the given type and a preset checksum of 0.
    explicit SettingIdentifier(DataModelIds::CapabilityTypeEnum type);
    // The display text is never copied.
    SettingIdentifier(const SettingIdentifier& other);
    // The source keeps an empty path, with its checksum marked stale.
    SettingIdentifier(SettingIdentifier&& other) noexcept;

    // [(f, -)]; f = 2 gives the empty path.
    explicit SettingIdentifier(DataModelIds::tagFeatureEnum feature);
    explicit SettingIdentifier(const FeatureId& feature);
    // [(f, i)], also for f = 2.
    SettingIdentifier(DataModelIds::tagFeatureEnum feature, std::uint32_t itemIndex);
    SettingIdentifier(const FeatureId& feature, const ListOfValuesItemId& item);
    // The capability (f, type) as [(f, -)], also for f = 2.
    SettingIdentifier(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type);
    explicit SettingIdentifier(const CapabilityId& capability);

    // Paths of several features. A leading 2 is not stored (with its item
    // index, where one follows it); later positions store what they get.
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2);
    SettingIdentifier(const FeatureId& f1, const FeatureId& f2);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, std::uint32_t i1, DataModelIds::tagFeatureEnum f2);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2, std::uint32_t i2);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                      DataModelIds::tagFeatureEnum f3);
    SettingIdentifier(const FeatureId& f1, const FeatureId& f2, const FeatureId& f3);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, std::uint32_t i1, DataModelIds::tagFeatureEnum f2,
                      DataModelIds::tagFeatureEnum f3);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2, std::uint32_t i2,
                      DataModelIds::tagFeatureEnum f3);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                      DataModelIds::tagFeatureEnum f3, DataModelIds::tagFeatureEnum f4);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, std::uint32_t i1, DataModelIds::tagFeatureEnum f2,
                      DataModelIds::tagFeatureEnum f3, DataModelIds::tagFeatureEnum f4);
    SettingIdentifier(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                      DataModelIds::tagFeatureEnum f3, DataModelIds::tagFeatureEnum f4,
                      DataModelIds::tagFeatureEnum f5);

    // A context's path followed by more. Each has a twin that takes the
    // context's path over instead of copying it. Unless the type is given
    // (or comes from a capability or the second identifier), the result is a
    // feature identifier whatever the context was.
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::tagFeatureEnum feature);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::tagFeatureEnum feature);
    SettingIdentifier(const SettingIdentifier& context, const FeatureId& feature);
    SettingIdentifier(SettingIdentifier&& context, const FeatureId& feature);
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::tagFeatureEnum feature,
                      std::uint32_t itemIndex);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::tagFeatureEnum feature, std::uint32_t itemIndex);
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::tagFeatureEnum f1,
                      DataModelIds::tagFeatureEnum f2);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2);
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::tagFeatureEnum f1,
                      DataModelIds::tagFeatureEnum f2, DataModelIds::tagFeatureEnum f3);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                      DataModelIds::tagFeatureEnum f3);
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::tagFeatureEnum f1,
                      DataModelIds::tagFeatureEnum f2, std::uint32_t i2);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                      std::uint32_t i2);
    // The capability of the context's own leaf: an empty context becomes
    // [(2, -)]; otherwise the list parents before the leaf get item 0 and the
    // leaf loses its item. Capabilities are held per list, not per item.
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::CapabilityTypeEnum type);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::CapabilityTypeEnum type);
    // The capability (f, type) under the context, list parents at item 0.
    SettingIdentifier(const SettingIdentifier& context, DataModelIds::tagFeatureEnum feature,
                      DataModelIds::CapabilityTypeEnum type);
    SettingIdentifier(SettingIdentifier&& context, DataModelIds::tagFeatureEnum feature,
                      DataModelIds::CapabilityTypeEnum type);
    SettingIdentifier(const SettingIdentifier& context, const CapabilityId& capability);
    SettingIdentifier(SettingIdentifier&& context, const CapabilityId& capability);
    // The first path followed by the second; the type of the second.
    SettingIdentifier(const SettingIdentifier& context, const SettingIdentifier& tail);
    SettingIdentifier(SettingIdentifier&& context, const SettingIdentifier& tail);

    // The capability under the context with the parents' item ids as they are.
    static SettingIdentifier CreateCapabilityIdWithContextWithNonZeroItemIds(const SettingIdentifier& context,
                                                                             const CapabilityId& capability);
    // The calling thread's cached identifier: [(188, 0)] for 188, [(f, -)]
    // for 189, 197, 198, 199, 200 and 286, the empty root for any other.
    static const SettingIdentifier& GetConstantFeatureIdWithContext(DataModelIds::tagFeatureEnum feature);

    // Copy assignment leaves the display text alone. Move assignment empties
    // this path and exchanges everything else with the source, whose path
    // ends empty with its checksum marked stale.
    SettingIdentifier& operator=(const SettingIdentifier& other);
    SettingIdentifier& operator=(SettingIdentifier&& other) noexcept;
    void swap(SettingIdentifier& other) noexcept;
    void swap(SettingIdentifier&& other) noexcept { *this = std::move(other); }
    ~SettingIdentifier();

    // Heap copies come from the calling thread's "SettingIdWithContext" pool;
    // ::delete and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // ---- The leaf ----

    bool IsFeatureIdentifier() const { return m_eCapType == DataModelIds::CAPTYPE_NO_MORE_ENUMS; }
    bool IsCapabilityIdentifier() const { return m_eCapType != DataModelIds::CAPTYPE_NO_MORE_ENUMS; }
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const { return m_eCapType; }
    // The identifier names the root.
    bool IsFeatJob() const { return m_path.empty(); }
    // 2 for the empty path.
    DataModelIds::tagFeatureEnum GetLeafFeatureEnum() const;
    // The feature before the leaf, or 2 when there is none.
    DataModelIds::tagFeatureEnum GetContextFeatureEnum() const;
    // The first feature when the path has at least two elements, else 2.
    DataModelIds::tagFeatureEnum GetTopContextFeatureEnum() const;
    bool IsLeafAListOfValuesItemId() const;
    bool IsLeafAListOfValuesItemIdWithValueOfZero() const;

    // The id kept in the leaf's dictionary entry: the feature's FeatureId, or
    // the capability's CapabilityId for a capability identifier; the thread's
    // constant feature-2 id for the empty path. The three names are one
    // operation.
    const SettingId& GetSetting() const;
    const SettingId& GetFeatureIdByRef() const { return GetSetting(); }
    const SettingId& GetCapabilityIdByRef() const { return GetSetting(); }
    // The same; item receives a new item id of the leaf's item, or is emptied
    // when the leaf has none.
    const SettingId& GetSetting(TvkUniquePtr<ListOfValuesItemId>& item) const;
    const SettingId& GetFeatureIdByRef(TvkUniquePtr<ListOfValuesItemId>& item) const { return GetSetting(item); }
    // A new item id of the leaf's item, or empty.
    TvkUniquePtr<ListOfValuesItemId> TryToGetLeafListOfValuesItemId() const;
    bool IsLeafListOfValuesParentSetting() const;
    // AVTE_LISTOFATTRIBUTES for the empty path.
    AttributeValue::AttributeValueEnum GetLeafSettingUniqueSyntax() const;
    // The leaf, without an item of its own, is a list whose items are collections.
    bool IsListOfValuesOfListOfAttributes() const;
    // A supported-, required- or user-definable-features capability held as
    // a list of feature keywords.
    bool IsListOfFeaturesCapability() const;
    // The leaf's item index; 0 when it has none.
    std::uint32_t GetLeafListOfValuesItemIdIndex() const;

    // ---- The whole path ----

    bool ContainsListOfValuesItemId() const;
    bool ContainsNonZeroListOfValuesItemId() const;
    // CAPTYPE_ANY, or a feature 1 anywhere.
    bool ContainsWildcards() const;
    bool ContainsCpssContextSettings() const;
    bool ContainsListOfValuesOfListOfAttributes() const;
    std::uint32_t GetNumberOfListOfValuesOfListOfAttributes() const;
    // A feature id: 2, a feature before the leaf, or the leaf of a feature
    // identifier. A capability id: this capability. An item id: some element
    // has that item.
    bool Contains(const AttributeId& id) const;
    bool Contains(AttributeId::AttributeIdEnum kind) const;
    // The prefix's last element may leave the item open.
    bool StartsWith(const SettingIdentifier& prefix) const;
    bool DoAllParentListOfValuesHaveItemIds() const;
    // The first list parent without item that no wildcard follows; 1 when none.
    DataModelIds::tagFeatureEnum FindParentListOfValuesWithNoItemIdOrWildcard() const;
    // For a prefix ending in a list without item: this path's item at that
    // position. False, index untouched, when there is none.
    bool GetIndexIfOneExistsAfterThis(const SettingIdentifier& prefix, std::uint32_t& index) const;
    // One single-element identifier per element; the leaf of a capability
    // identifier keeps the type.
    void GetComponents(std::vector<SettingIdentifier>& components) const;

    // ---- Comparison ----

    // Type, features and item ids; display text and checksum do not count.
    bool operator==(const SettingIdentifier& other) const;
    // Capability type first, then the paths (the order of SetOfSettingIds).
    bool operator<(const SettingIdentifier& other) const;
    // The path order alone.
    bool ConceptuallyLessThan(const SettingIdentifier& other) const;
    bool IsEqualIgnoringListOfValuesItemIds(const SettingIdentifier& other) const;
    // Whether this identifier equals the setting's context path with its list
    // items dropped, as GetContextCopy then GetCopyWithoutListOfValueItemIds
    // make it, without making either copy.
    bool IsContextWithoutListOfValuesItemIdsOf(const SettingIdentifier& setting) const;
    // Wildcards on both sides count.
    bool IsEqualWithWildcards(const SettingIdentifier& other) const;
    // Only the argument's wildcards count.
    bool IsEqualWithWildcardsOnlyOnRight(const SettingIdentifier& other) const;
    // The feature at the path's last position, for a filter ahead of
    // IsEqualWithWildcardsOnlyOnRight: kNoLastPositionFeature when the path
    // is empty or ends in an item. `concrete` tells whether the position is
    // a feature that, on the right of that match, only the same feature at
    // the left path's last position matches (not a wildcard).
    static constexpr std::uint32_t kNoLastPositionFeature = 0xFFFFFFFEu;
    std::uint32_t GetLastPositionFeature(bool& concrete) const;
    // Cached until the next change; not to be requested concurrently on one object.
    std::uint32_t GetSettingIdWithContextChecksum() const;
    // Walks the path position by position; this identifier must outlive it
    // unchanged.
    SettingIdentifierIterator GetIterator() const;

    // ---- Derived copies ----

    // The path without its leaf, as a feature identifier.
    SettingIdentifier GetContextCopy() const;
    // The same on the heap; empty for the empty path.
    TvkUniquePtr<SettingIdentifier> GetSettingParent() const;
    // Every CPSS context feature replaced by its base feature.
    SettingIdentifier GetWithoutCpssContextSettings() const;
    // The leaf without its item; item receives it when there was one.
    SettingIdentifier GetWithoutLeafListOfValuesItemId(TvkUniquePtr<ListOfValuesItemId>& item) const;
    // Empty for paths of fewer than two elements.
    TvkUniquePtr<SettingIdentifier> GetCopyWithoutFirstParentSettingId() const;
    SettingIdentifier GetCopyWhereParentListOfValuesHaveItemIdsOfZero() const;
    SettingIdentifier GetCopyWithZeroedListOfValueItemIds() const;
    // Every (f, i) becomes (f, -), (1, -).
    SettingIdentifier GetCopyWithWildcardedListOfValueItemIds() const;
    SettingIdentifier GetCopyWithoutListOfValueItemIds() const;
    // The feature identifier of the setting a capability describes.
    SettingIdentifier GetFeatureIdWithContextFromCapability() const;
    // Under the conditions of GetIndexIfOneExistsAfterThis: a copy with that
    // item set to index. Otherwise an empty identifier and changed false.
    SettingIdentifier CreateCopyWithNewIndexIfOneExistsAfterThis(const SettingIdentifier& prefix,
                                                                 std::uint32_t index, bool& changed) const;
    // Splits at list-of-collections number n (from 0): head up to it (its own
    // item moved to item), tail after it. Both empty when there is none.
    void SplitAtListOfValuesOfListOfAttributes(std::uint32_t n, SettingIdentifier& head, SettingIdentifier& tail,
                                               TvkUniquePtr<ListOfValuesItemId>& item) const;

    // ---- Changes ----

    // Replaces the leaf by (f, -), or appends it to an empty path (also for
    // 2); the result is a feature identifier.
    SettingIdentifier& SetFeatureId(DataModelIds::tagFeatureEnum feature);
    SettingIdentifier& SetFeatureId(const FeatureId& feature);
    // Append unless the feature is 2.
    SettingIdentifier& PushFeature(DataModelIds::tagFeatureEnum feature);
    SettingIdentifier& PushFeature(const FeatureId& feature);
    SettingIdentifier& PushFeature(DataModelIds::tagFeatureEnum feature, std::uint32_t itemIndex);
    SettingIdentifier& PushFeature(const FeatureId& feature, const ListOfValuesItemId& item);
    // Only a leading 2 is dropped.
    SettingIdentifier& PushFeatures(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2);
    SettingIdentifier& PushFeatures(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                                    DataModelIds::tagFeatureEnum f3);
    SettingIdentifier& PushFeatures(DataModelIds::tagFeatureEnum f1, DataModelIds::tagFeatureEnum f2,
                                    DataModelIds::tagFeatureEnum f3, DataModelIds::tagFeatureEnum f4);
    // Sets the leaf's item; nothing on an empty path.
    SettingIdentifier& PushListOfValuesItemId(std::uint32_t itemIndex);
    SettingIdentifier& PushListOfValuesItemId(const ListOfValuesItemId& item);
    // Appends the other path and takes its type.
    SettingIdentifier& PushFullContext(const SettingIdentifier& other);
    // The last element with an item gets the new one; false when none has one.
    bool ChangeLastListOfValuesItemId(const ListOfValuesItemId& item);
    // List parents before the leaf without item get item 0; true when none
    // had to.
    bool EnsureParentListOfValuesHaveItemIds();
    // The empty root feature identifier.
    SettingIdentifier& ClearFullContext();

    // ---- Diagnostics ----

    CXString GetDumpDisplayString(bool named, bool multiLine, bool withChecksum) const;
    CXString GetDumpDisplayStringMultiLine(bool named) const;
    void Dump(bool) const {}

    // The path's elements; paths of up to four are held in place.
    using Path = InPlaceVector<PathElement, 4>;

private:
    SettingIdentifier(DataModelIds::CapabilityTypeEnum type, const PathElement* first, const PathElement* last);
    SettingIdentifier(DataModelIds::CapabilityTypeEnum type, Path&& path);

    // Everything else reflects the path: a change only marks the checksum stale.
    void UpdateOtherMembersToReflectChangeToPrimaryVectorMember() { m_bChecksumValid = false; }
    void AssignRvalue(SettingIdentifier&& other) noexcept;
    std::uint32_t CalculateSettingIdentifierCheckSum() const;
    bool ContainsWildcardsAndCalculateChecksumIfNone() const { return false; }
    CXString GetDumpDisplayStringHelper(bool named, bool multiLine, bool withChecksum, bool indent) const;
    void Validate() const {}

    // Appends (f, -) unless f = 2.
    void PushWithRootRule(DataModelIds::tagFeatureEnum feature);
    void PushWithRootRule(DataModelIds::tagFeatureEnum feature, std::int16_t itemId);
    void Append(DataModelIds::tagFeatureEnum feature, std::int16_t itemId = kNoItemId)
    {
        m_path.push_back(PathElement{feature, itemId});
    }
    bool IsLeafElement(std::size_t position) const { return position + 1 == m_path.size(); }

    // Every list parent before the leaf (features 1 skipped) gets item 0.
    static void EnsureParentListOfValuesHaveItemIdsOfZero_Helper(Path& path);
    // Only those without item; true when none had to.
    static bool EnsureParentListOfValuesHaveItemIds_Helper(Path& path);
    // The item id an index is stored as; refuses what 16 bits cannot hold.
    static std::int16_t ToItemId(std::uint32_t index, const char* method, int line);

    CXString m_displayText;
    mutable bool m_bChecksumValid = false;
    mutable std::uint32_t m_checksum = 0;
    Path m_path;
    DataModelIds::CapabilityTypeEnum m_eCapType = DataModelIds::CAPTYPE_NO_MORE_ENUMS;
};

// For ordered containers that ignore the capability type.
class SettingIdWithContextConceptualLessThanComparator {
public:
    SettingIdWithContextConceptualLessThanComparator() = default;
    SettingIdWithContextConceptualLessThanComparator(const SettingIdWithContextConceptualLessThanComparator&) = default;
    SettingIdWithContextConceptualLessThanComparator& operator=(const SettingIdWithContextConceptualLessThanComparator&)
    {
        return *this;
    }
    SettingIdWithContextConceptualLessThanComparator& operator=(SettingIdWithContextConceptualLessThanComparator&&)
    {
        return *this;
    }

    bool operator()(const SettingIdentifier& a, const SettingIdentifier& b) const { return a.ConceptuallyLessThan(b); }
};
