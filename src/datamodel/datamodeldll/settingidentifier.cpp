/*
 * Builds, compares and rewrites the path that names one setting: a vector of features, each with
 * an optional list item id, plus a capability type that belongs to the last element. An empty path
 * stands for the job root. Constructors and push methods extend the path, the derived-copy methods
 * work on a copy, and wildcard matching walks two paths position by position. The checksum is
 * computed on demand and kept, so code that changes the path or type of an existing identifier
 * must also bring the checksum state up to date.
 */
#include "datamodel/datamodeldll/settingidentifier.h"

#include <utility>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/settingidentifieriterator.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kSettingIdentifierSource = "datamodel/datamodeldll/settingidentifier";

// Capacity taken up front, so that paths of up to four elements grow without reallocation.
constexpr std::size_t kReservedElements = 4;

using PathElement = SettingIdentifier::PathElement;

bool IsWildcardFeature(tagFeatureEnum feature)
{
    return feature == FEATURE_ENUM_ANY;
}

bool IsListOfValuesOfListOfAttributesFeature(tagFeatureEnum feature)
{
    // Both syntaxes must fit: the feature is a list, and the values in that list are attribute
    // collections. A list of plain values does not qualify.
    const FeatureId& id = FeatureId::GetFeatureIdRef(feature);
    return id.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
           id.GetSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES;
}

// Elements order by feature, then item id, both signed.
bool ElementLessThan(const PathElement& a, const PathElement& b)
{
    if (a.m_feEnum != b.m_feEnum) {
        return a.m_feEnum < b.m_feEnum;
    }
    return a.m_itemId < b.m_itemId;
}

bool PathLessThan(const SettingIdentifier::Path& a, const SettingIdentifier::Path& b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (ElementLessThan(a[i], b[i])) {
            return true;
        }
        if (ElementLessThan(b[i], a[i])) {
            return false;
        }
    }
    // When the common part is equal, the shorter path comes first, so {10} sorts before {10, 20}
    // and a context before the settings below it.
    return a.size() < b.size();
}

// The members of the media collection ("media-col", 210) whose capabilities
// are held beside the collection rather than inside it.
bool IsMediaCollectionMember(tagFeatureEnum feature)
{
    switch (static_cast<int>(feature)) {
        case 163:
        case 164:
        case 168:
        case 193:
        case 238:
        case 443:
        case 444:
        case 483:
        case 578:
        case 711:
            return true;
        default:
            // Features 174 to 185, both ends included, are members as well.
            return feature >= 174 && feature <= 185;
    }
}

constexpr tagFeatureEnum kMediaCollection = static_cast<tagFeatureEnum>(210);

// One side of a wildcard comparison: a position in the walk over a path.
class PositionCursor {
public:
    // Neither the feature marker CAPTYPE_NO_MORE_ENUMS nor CAPTYPE_ANY counts as a concrete
    // capability, so a leaf of FEATURE_ENUM_ANY remains a wildcard under both.
    PositionCursor(const SettingIdentifier::Path& path, CapabilityTypeEnum type)
        : m_pCurrent(path.data()),
          m_pEnd(path.data() + path.size()),
          m_bConcreteCapability(type != CAPTYPE_NO_MORE_ENUMS && type != CAPTYPE_ANY)
    {
    }

    // The path's last position: the last element's item when it has one. The
    // path is not empty.
    static PositionCursor AtLastPosition(const SettingIdentifier::Path& path, CapabilityTypeEnum type)
    {
        PositionCursor cursor(path, type);
        // Steps back from the end without a check, which is why callers must rule out an empty
        // path first.
        cursor.m_pCurrent = cursor.m_pEnd - 1;
        cursor.m_bAtItem = cursor.m_pCurrent->HasItemId();
        return cursor;
    }

    bool AtEnd() const { return m_pCurrent == m_pEnd; }
    bool AtItem() const { return m_bAtItem; }
    bool AtLastElement() const { return m_pCurrent + 1 == m_pEnd; }
    // Valid only while AtEnd is false; at the end the pointer is one past the last element.
    const PathElement& Element() const { return *m_pCurrent; }

    // Feature 1 at the leaf of a concrete capability is an ordinary enumerator.
    bool IsWildcard() const
    {
        return !m_bAtItem && IsWildcardFeature(m_pCurrent->m_feEnum) && !(m_bConcreteCapability && AtLastElement());
    }

    void Advance()
    {
        // An element with an item id takes up two positions, the feature and then the item. The
        // path {10 item 2, 20} is walked as 10, item 2, 20.
        if (!m_bAtItem && m_pCurrent->HasItemId()) {
            m_bAtItem = true;
        } else {
            ++m_pCurrent;
            m_bAtItem = false;
        }
    }

    bool AllRemainingAreWildcards() const
    {
        // Walks on a copy, so the caller's cursor stays where it is. At the end of the path the
        // answer is true, since nothing is left that would need a match.
        PositionCursor walk = *this;
        while (!walk.AtEnd()) {
            if (!walk.IsWildcard()) {
                return false;
            }
            walk.Advance();
        }
        return true;
    }

private:
    const PathElement* m_pCurrent;
    const PathElement* m_pEnd;
    bool m_bConcreteCapability;
    bool m_bAtItem = false;
};

// Whether two positions match; leftWildcards false drops the left wildcard
// term (one-sided matching).
bool PositionsMatch(const PositionCursor& left, const PositionCursor& right, bool sameType, bool leftWildcards)
{
    // A feature position does not match an item position, even if the feature is a wildcard.
    // Wildcards cover item ids because the walks skip positions while a wildcard is pending, not
    // through this comparison.
    if (left.AtItem() != right.AtItem()) {
        return false;
    }
    if (left.AtItem()) {
        return left.Element().m_itemId == right.Element().m_itemId;
    }
    if (right.IsWildcard() || (leftWildcards && left.IsWildcard())) {
        return true;
    }
    // The capability type belongs to the last element, so differing types matter only when one of
    // the two elements is the last of its path. Inner elements are plain features and compare by
    // feature alone.
    return left.Element().m_feEnum == right.Element().m_feEnum &&
           (sameType || (!left.AtLastElement() && !right.AtLastElement()));
}

}  // namespace

// ---- Construction ----

std::int16_t SettingIdentifier::ToItemId(std::uint32_t index, const char* method, int line)
{
    // The check comes before the narrowing cast, so an index beyond the limit throws instead of
    // turning into another item id. The caller passes its own name and line for the exception.
    if (index > kMaxItemIndex) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSettingIdentifierSource, line, method);
    }
    return static_cast<std::int16_t>(index);
}

// An empty path has the checksum 0 whatever the type is, so the cached value can be marked valid
// at once.
SettingIdentifier::SettingIdentifier(CapabilityTypeEnum type) : m_bChecksumValid(true), m_checksum(0), m_eCapType(type)
{
}

// The cached checksum is copied along with the path and type it was computed from, so the copy
// need not compute it again.
SettingIdentifier::SettingIdentifier(const SettingIdentifier& other)
    : m_bChecksumValid(other.m_bChecksumValid),
      m_checksum(other.m_checksum),
      m_path(other.m_path),
      m_eCapType(other.m_eCapType)
{
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& other) noexcept
    : m_bChecksumValid(other.m_bChecksumValid),
      m_checksum(other.m_checksum),
      m_path(std::move(other.m_path)),
      m_eCapType(other.m_eCapType)
{
    // The source's cached checksum no longer describes its (now empty) path.
    other.m_path.clear();
    other.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
}

SettingIdentifier::SettingIdentifier(CapabilityTypeEnum type, const PathElement* first, const PathElement* last)
    : m_path(first, last), m_eCapType(type)
{
}

SettingIdentifier::SettingIdentifier(CapabilityTypeEnum type, Path&& path) : m_path(std::move(path)), m_eCapType(type)
{
}

// The job root is left out of the path: passing FEATURE_ENUM_TKDV_JOB gives an empty path, for
// which GetLeafFeatureEnum reports the job feature again.
SettingIdentifier::SettingIdentifier(tagFeatureEnum feature)
{
    m_path.reserve(kReservedElements);
    PushWithRootRule(feature);
}

SettingIdentifier::SettingIdentifier(const FeatureId& feature) : SettingIdentifier(feature.GetFeatureEnum()) {}

SettingIdentifier::SettingIdentifier(tagFeatureEnum feature, std::uint32_t itemIndex)
{
    const std::int16_t item = ToItemId(itemIndex, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path.reserve(kReservedElements);
    // Appended without the root rule, so here the job feature stays in the path as the element
    // that carries the item id.
    Append(feature, item);
}

SettingIdentifier::SettingIdentifier(const FeatureId& feature, const ListOfValuesItemId& item)
    : SettingIdentifier(feature.GetFeatureEnum(), item.GetItemIndex())
{
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum feature, CapabilityTypeEnum type) : m_eCapType(type)
{
    // The root rule is bypassed because a capability type needs a last element to belong to. A
    // capability of the job itself is therefore the one-element path {FEATURE_ENUM_TKDV_JOB}.
    Append(feature);
}

SettingIdentifier::SettingIdentifier(const CapabilityId& capability)
    : m_eCapType(capability.GetCapabilityTypeEnum())
{
    m_path.reserve(kReservedElements);
    Append(capability.GetFeatureEnum());
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, tagFeatureEnum f2)
{
    m_path.reserve(kReservedElements);
    // Only the first feature is subject to the root rule. Given the job root and 10, the path is
    // {10}, equal to what the one-feature constructor builds for 10.
    PushWithRootRule(f1);
    Append(f2);
}

SettingIdentifier::SettingIdentifier(const FeatureId& f1, const FeatureId& f2)
    : SettingIdentifier(f1.GetFeatureEnum(), f2.GetFeatureEnum())
{
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, std::uint32_t i1, tagFeatureEnum f2)
{
    const std::int16_t item = ToItemId(i1, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path.reserve(kReservedElements);
    // If f1 is the job root, its item id is dropped together with it.
    PushWithRootRule(f1, item);
    Append(f2);
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, tagFeatureEnum f2, std::uint32_t i2)
{
    const std::int16_t item = ToItemId(i2, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path.reserve(kReservedElements);
    PushWithRootRule(f1);
    Append(f2, item);
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, tagFeatureEnum f2, tagFeatureEnum f3)
{
    m_path.reserve(kReservedElements);
    PushWithRootRule(f1);
    Append(f2);
    Append(f3);
}

SettingIdentifier::SettingIdentifier(const FeatureId& f1, const FeatureId& f2, const FeatureId& f3)
    : SettingIdentifier(f1.GetFeatureEnum(), f2.GetFeatureEnum(), f3.GetFeatureEnum())
{
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, std::uint32_t i1, tagFeatureEnum f2, tagFeatureEnum f3)
{
    const std::int16_t item = ToItemId(i1, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path.reserve(kReservedElements);
    PushWithRootRule(f1, item);
    Append(f2);
    Append(f3);
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, tagFeatureEnum f2, std::uint32_t i2, tagFeatureEnum f3)
{
    const std::int16_t item = ToItemId(i2, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path.reserve(kReservedElements);
    PushWithRootRule(f1);
    Append(f2, item);
    Append(f3);
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, tagFeatureEnum f2, tagFeatureEnum f3, tagFeatureEnum f4)
{
    m_path.reserve(kReservedElements);
    PushWithRootRule(f1);
    Append(f2);
    Append(f3);
    Append(f4);
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, std::uint32_t i1, tagFeatureEnum f2, tagFeatureEnum f3,
                                     tagFeatureEnum f4)
{
    const std::int16_t item = ToItemId(i1, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path.reserve(kReservedElements);
    PushWithRootRule(f1, item);
    Append(f2);
    Append(f3);
    Append(f4);
}

SettingIdentifier::SettingIdentifier(tagFeatureEnum f1, tagFeatureEnum f2, tagFeatureEnum f3, tagFeatureEnum f4,
                                     tagFeatureEnum f5)
{
    m_path.reserve(kReservedElements + 1);
    PushWithRootRule(f1);
    Append(f2);
    Append(f3);
    Append(f4);
    Append(f5);
}

// Whatever type the context has, the result is a feature identifier: the context's elements become
// parents and its capability type is not taken over.
SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, tagFeatureEnum feature)
    : SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, Path(context.m_path))
{
    PushWithRootRule(feature);
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, tagFeatureEnum feature)
    : SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, std::move(context.m_path))
{
    // The path was taken over by the delegated constructor. The source is now brought to a defined
    // empty state, and its cached checksum must not go on describing the path it lost.
    context.m_path.clear();
    context.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    PushWithRootRule(feature);
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, const FeatureId& feature)
    : SettingIdentifier(context, feature.GetFeatureEnum())
{
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, const FeatureId& feature)
    : SettingIdentifier(std::move(context), feature.GetFeatureEnum())
{
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, tagFeatureEnum feature,
                                     std::uint32_t itemIndex)
    : SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, Path(context.m_path))
{
    PushWithRootRule(feature, ToItemId(itemIndex, "SettingIdentifier::SettingIdentifier", __LINE__));
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, tagFeatureEnum feature, std::uint32_t itemIndex)
    : SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, Path())
{
    // The index is checked before the context's path is taken, so a throw for a bad index leaves
    // the context as it was.
    const std::int16_t item = ToItemId(itemIndex, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path = std::move(context.m_path);
    context.m_path.clear();
    context.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    PushWithRootRule(feature, item);
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, tagFeatureEnum f1, tagFeatureEnum f2)
    : SettingIdentifier(context, f1)
{
    // Both features follow the root rule here, so a job root in either place adds no element.
    PushWithRootRule(f2);
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, tagFeatureEnum f1, tagFeatureEnum f2)
    : SettingIdentifier(std::move(context), f1)
{
    PushWithRootRule(f2);
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, tagFeatureEnum f1, tagFeatureEnum f2,
                                     tagFeatureEnum f3)
    : SettingIdentifier(context, f1)
{
    // The later features are appended as given; only f1 went through the root rule.
    Append(f2);
    Append(f3);
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, tagFeatureEnum f1, tagFeatureEnum f2,
                                     tagFeatureEnum f3)
    : SettingIdentifier(std::move(context), f1)
{
    Append(f2);
    Append(f3);
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, tagFeatureEnum f1, tagFeatureEnum f2,
                                     std::uint32_t i2)
    : SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, Path())
{
    const std::int16_t item = ToItemId(i2, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path = context.m_path;
    PushWithRootRule(f1);
    PushWithRootRule(f2, item);
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, tagFeatureEnum f1, tagFeatureEnum f2,
                                     std::uint32_t i2)
    : SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, Path())
{
    const std::int16_t item = ToItemId(i2, "SettingIdentifier::SettingIdentifier", __LINE__);
    m_path = std::move(context.m_path);
    context.m_path.clear();
    context.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    PushWithRootRule(f1);
    PushWithRootRule(f2, item);
}

// Copies the context and hands the copy to the rvalue form, so the caller's identifier is not
// changed.
SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, CapabilityTypeEnum type)
    : SettingIdentifier(SettingIdentifier(context), type)
{
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, CapabilityTypeEnum type)
    : SettingIdentifier(type, std::move(context.m_path))
{
    context.m_path.clear();
    context.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    // A capability type needs an element to belong to, so for the root the job feature is put into
    // the path explicitly.
    if (m_path.empty()) {
        Append(FEATURE_ENUM_TKDV_JOB);
        return;
    }
    // Parent lists are set to item 0 even if they had another item, and the leaf loses its item.
    // If 10 is a list parent, the context {10 item 3, 20 item 1} becomes {10 item 0, 20} with the
    // given type.
    EnsureParentListOfValuesHaveItemIdsOfZero_Helper(m_path);
    m_path.back().m_itemId = kNoItemId;
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, tagFeatureEnum feature,
                                     CapabilityTypeEnum type)
    : SettingIdentifier(type, Path(context.m_path))
{
    // The feature has to be appended before the helper runs. The helper skips the last element,
    // and the context's former leaf is a parent only once something follows it.
    Append(feature);
    EnsureParentListOfValuesHaveItemIdsOfZero_Helper(m_path);
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, tagFeatureEnum feature, CapabilityTypeEnum type)
    : SettingIdentifier(type, std::move(context.m_path))
{
    context.m_path.clear();
    context.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    Append(feature);
    EnsureParentListOfValuesHaveItemIdsOfZero_Helper(m_path);
}

SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, const CapabilityId& capability)
    : SettingIdentifier(context, capability.GetFeatureEnum(), capability.GetCapabilityTypeEnum())
{
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, const CapabilityId& capability)
    : SettingIdentifier(std::move(context), capability.GetFeatureEnum(), capability.GetCapabilityTypeEnum())
{
}

// Working from a copy of the context lets a caller pass the same identifier as context and tail.
SettingIdentifier::SettingIdentifier(const SettingIdentifier& context, const SettingIdentifier& tail)
    : SettingIdentifier(SettingIdentifier(context), tail)
{
}

SettingIdentifier::SettingIdentifier(SettingIdentifier&& context, const SettingIdentifier& tail)
    : SettingIdentifier(tail.m_eCapType, Path())
{
    // When both arguments are the same object, moving the path out would leave the tail empty
    // before it is read, so the path is copied. {10, 20} joined with itself gives {10, 20, 10,
    // 20}.
    if (&context == &tail) {
        m_path = tail.m_path;
    } else {
        m_path = std::move(context.m_path);
    }
    m_path.insert(m_path.end(), tail.m_path.begin(), tail.m_path.end());
    // Cleared only after the tail has been inserted, because the tail may be this same object.
    context.m_path.clear();
    context.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
}

// Differs from the constructor taking a context and a capability in that the context's item ids
// are kept as they are. {10 item 3} stays {10 item 3} below the new leaf instead of being set to
// item 0.
SettingIdentifier SettingIdentifier::CreateCapabilityIdWithContextWithNonZeroItemIds(const SettingIdentifier& context,
                                                                                     const CapabilityId& capability)
{
    SettingIdentifier result(capability.GetCapabilityTypeEnum(), Path(context.m_path));
    result.Append(capability.GetFeatureEnum());
    return result;
}

const SettingIdentifier& SettingIdentifier::GetConstantFeatureIdWithContext(tagFeatureEnum feature)
{
    // The reference comes from the calling thread's storage object, not from a temporary built
    // here.
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetConstantFeatureIdWithContext(feature);
}

SettingIdentifier& SettingIdentifier::operator=(const SettingIdentifier& other)
{
    if (this != &other) {
        m_bChecksumValid = other.m_bChecksumValid;
        m_checksum = other.m_checksum;
        m_eCapType = other.m_eCapType;
        m_path = other.m_path;
    }
    return *this;
}

SettingIdentifier& SettingIdentifier::operator=(SettingIdentifier&& other) noexcept
{
    AssignRvalue(std::move(other));
    return *this;
}

void SettingIdentifier::AssignRvalue(SettingIdentifier&& other) noexcept
{
    if (this == &other) {
        return;
    }
    // Clearing first means that the swap below gives the source an empty path. The source also
    // ends up with this identifier's former capability type.
    m_path.clear();
    std::swap(m_bChecksumValid, other.m_bChecksumValid);
    std::swap(m_checksum, other.m_checksum);
    m_path.swap(other.m_path);
    std::swap(m_eCapType, other.m_eCapType);
    // The source took this identifier's checksum but now holds an empty path.
    other.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
}

void SettingIdentifier::swap(SettingIdentifier& other) noexcept
{
    // Path, type and checksum change places together, so each checksum still describes its path
    // and neither needs to be computed again.
    std::swap(m_bChecksumValid, other.m_bChecksumValid);
    std::swap(m_checksum, other.m_checksum);
    m_path.swap(other.m_path);
    std::swap(m_eCapType, other.m_eCapType);
}

SettingIdentifier::~SettingIdentifier() = default;

void* SettingIdentifier::operator new(std::size_t size)
{
    // The pool named here and the one in operator delete have to stay the same, since a block goes
    // back to the pool it was taken from.
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_SETTINGIDWITHCONTEXT, size);
}

void SettingIdentifier::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_SETTINGIDWITHCONTEXT, block, size);
}

void SettingIdentifier::PushWithRootRule(tagFeatureEnum feature)
{
    // Skipping the job root keeps an explicit root and an omitted one equal: both give the same
    // path, which equality, ordering and the checksum rely on.
    if (feature != FEATURE_ENUM_TKDV_JOB) {
        Append(feature);
    }
}

void SettingIdentifier::PushWithRootRule(tagFeatureEnum feature, std::int16_t itemId)
{
    if (feature != FEATURE_ENUM_TKDV_JOB) {
        Append(feature, itemId);
    }
}

// ---- The leaf ----

tagFeatureEnum SettingIdentifier::GetLeafFeatureEnum() const
{
    return m_path.empty() ? FEATURE_ENUM_TKDV_JOB : m_path.back().m_feEnum;
}

tagFeatureEnum SettingIdentifier::GetContextFeatureEnum() const
{
    // With a single element the setting sits directly below the job, so the job feature is its
    // context; an empty path gives the same answer.
    return m_path.size() >= 2 ? m_path[m_path.size() - 2].m_feEnum : FEATURE_ENUM_TKDV_JOB;
}

tagFeatureEnum SettingIdentifier::GetTopContextFeatureEnum() const
{
    // Gives the outermost parent, not the nearest one. For {10, 20, 30} this is 10, while
    // GetContextFeatureEnum returns 20.
    return m_path.size() >= 2 ? m_path.front().m_feEnum : FEATURE_ENUM_TKDV_JOB;
}

bool SettingIdentifier::IsLeafAListOfValuesItemId() const
{
    return !m_path.empty() && m_path.back().HasItemId();
}

bool SettingIdentifier::IsLeafAListOfValuesItemIdWithValueOfZero() const
{
    return !m_path.empty() && m_path.back().m_itemId == 0;
}

const SettingId& SettingIdentifier::GetSetting() const
{
    // An empty path has no last element to read, so the job feature is returned, even if a
    // capability type is set.
    if (m_path.empty()) {
        return FeatureId::GetConstantFeatureId(FEATURE_ENUM_TKDV_JOB);
    }
    if (IsCapabilityIdentifier()) {
        return CapabilityId::GetCapabilityIdRef(m_path.back().m_feEnum, m_eCapType);
    }
    return FeatureId::GetFeatureIdRef(m_path.back().m_feEnum);
}

const SettingId& SettingIdentifier::GetSetting(TvkUniquePtr<ListOfValuesItemId>& item) const
{
    // The reference names the leaf setting without its item id; the item is handed out separately
    // and is null when the leaf has none.
    const SettingId& setting = GetSetting();
    item = TryToGetLeafListOfValuesItemId();
    return setting;
}

TvkUniquePtr<ListOfValuesItemId> SettingIdentifier::TryToGetLeafListOfValuesItemId() const
{
    if (!IsLeafAListOfValuesItemId()) {
        return nullptr;
    }
    return TvkUniquePtr<ListOfValuesItemId>(new ListOfValuesItemId(GetLeafListOfValuesItemIdIndex()));
}

bool SettingIdentifier::IsLeafListOfValuesParentSetting() const
{
    // The root has no leaf element and does not count as a list parent.
    if (m_path.empty()) {
        return false;
    }
    if (IsCapabilityIdentifier()) {
        return CapabilityId::IsListOfValuesParentCapability(m_path.back().m_feEnum, m_eCapType);
    }
    return FeatureId::IsListOfValuesParentFeature(m_path.back().m_feEnum);
}

AttributeValue::AttributeValueEnum SettingIdentifier::GetLeafSettingUniqueSyntax() const
{
    // The job root is itself a collection of attributes, so it reports that syntax without a
    // lookup.
    if (m_path.empty()) {
        return AttributeValue::AVTE_LISTOFATTRIBUTES;
    }
    if (IsCapabilityIdentifier()) {
        return CapabilityId::GetUniqueSyntax(m_path.back().m_feEnum, m_eCapType);
    }
    return FeatureId::GetUniqueSyntax(m_path.back().m_feEnum);
}

bool SettingIdentifier::IsListOfFeaturesCapability() const
{
    // These three capability types are the only ones considered; the cheap type test comes before
    // the lookup of the setting's syntaxes.
    if (m_eCapType != CAPTYPE_SUPPORTED_FEATURES && m_eCapType != CAPTYPE_REQUIRED_FEATURES &&
        m_eCapType != CAPTYPE_USER_DEFINABLE) {
        return false;
    }
    const SettingId& setting = GetSetting();
    // All three have to hold: the capability is a list, its values are options, and its CPSS
    // syntax is a set of keywords.
    return setting.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
           setting.GetSyntax() == AttributeValue::AVTE_OPTION &&
           setting.GetCpssSyntax().GetSyntaxEnum() == CpssSyntax::ECPSS_1SETOF_KEYWORD;
}

bool SettingIdentifier::IsListOfValuesOfListOfAttributes() const
{
    // A leaf with an item id names one entry of the list rather than the list itself, so it does
    // not qualify.
    if (m_path.empty() || m_path.back().HasItemId()) {
        return false;
    }
    return GetSetting().IsListOfValuesOfListOfAttributes();
}

std::uint32_t SettingIdentifier::GetLeafListOfValuesItemIdIndex() const
{
    // Item 0 is a real item too, so a result of 0 does not prove that the leaf has an item id.
    // Callers who need to know ask IsLeafAListOfValuesItemId.
    if (!IsLeafAListOfValuesItemId()) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(m_path.back().m_itemId));
}

// ---- The whole path ----

bool SettingIdentifier::ContainsListOfValuesItemId() const
{
    for (const PathElement& element : m_path) {
        if (element.HasItemId()) {
            return true;
        }
    }
    return false;
}

bool SettingIdentifier::ContainsNonZeroListOfValuesItemId() const
{
    for (const PathElement& element : m_path) {
        // Item 0 does not count, so {10 item 0, 20} gives false here although
        // ContainsListOfValuesItemId gives true for it.
        if (element.m_itemId >= 1) {
            return true;
        }
    }
    return false;
}

bool SettingIdentifier::ContainsWildcards() const
{
    // The wildcard type alone is enough, even with no wildcard feature in the path.
    if (m_eCapType == CAPTYPE_ANY) {
        return true;
    }
    for (const PathElement& element : m_path) {
        // The last element is tested like the others, even under a concrete capability type. That
        // is wider than PositionCursor::IsWildcard, which treats such a leaf as an ordinary value.
        if (IsWildcardFeature(element.m_feEnum)) {
            return true;
        }
    }
    return false;
}

bool SettingIdentifier::ContainsCpssContextSettings() const
{
    for (const PathElement& element : m_path) {
        if (FeatureId::GetFeatureIdRef(element.m_feEnum).IsCpssContextFeature()) {
            return true;
        }
    }
    return false;
}

bool SettingIdentifier::ContainsListOfValuesOfListOfAttributes() const
{
    if (m_path.empty()) {
        return false;
    }
    // Elements before the last are features in any identifier, so the feature test suits them. The
    // leaf may be a capability and is judged below through GetSetting, whether or not it has an
    // item id.
    for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
        if (IsListOfValuesOfListOfAttributesFeature(m_path[i].m_feEnum)) {
            return true;
        }
    }
    return GetSetting().IsListOfValuesOfListOfAttributes();
}

std::uint32_t SettingIdentifier::GetNumberOfListOfValuesOfListOfAttributes() const
{
    std::uint32_t count = 0;
    for (const PathElement& element : m_path) {
        if (IsListOfValuesOfListOfAttributesFeature(element.m_feEnum)) {
            ++count;
        }
    }
    return count;
}

bool SettingIdentifier::Contains(const AttributeId& id) const
{
    switch (id.GetAttributeIdType()) {
        case AttributeId::ATTRID_FEATURE: {
            const tagFeatureEnum feature = static_cast<const FeatureId&>(id).GetFeatureEnum();
            // Each setting lies below the job, so the job feature counts as contained even though
            // the path normally leaves it out.
            if (feature == FEATURE_ENUM_TKDV_JOB) {
                return true;
            }
            // The parents are features in a capability identifier as well, while the last element
            // counts as a feature only in a feature identifier. A capability of 20 below 10 thus
            // contains feature 10 but not feature 20.
            for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
                if (m_path[i].m_feEnum == feature) {
                    return true;
                }
            }
            return !m_path.empty() && IsFeatureIdentifier() && m_path.back().m_feEnum == feature;
        }
        case AttributeId::ATTRID_CAPABILITY: {
            const auto& capability = static_cast<const CapabilityId&>(id);
            // Only the leaf can be a capability, and both its feature and its type have to agree.
            return IsCapabilityIdentifier() && GetLeafFeatureEnum() == capability.GetFeatureEnum() &&
                   m_eCapType == capability.GetCapabilityTypeEnum();
        }
        case AttributeId::ATTRID_ITEMID: {
            const std::uint32_t index = static_cast<const ListOfValuesItemId&>(id).GetItemIndex();
            // An item id is looked for at any depth, without regard to the feature it belongs to.
            for (const PathElement& element : m_path) {
                if (element.HasItemId() && static_cast<std::uint32_t>(element.m_itemId) == index) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

bool SettingIdentifier::Contains(AttributeId::AttributeIdEnum kind) const
{
    switch (kind) {
        case AttributeId::ATTRID_FEATURE:
            // True even for an empty path, in line with the other overload, which finds the job
            // feature in any identifier.
            return true;
        case AttributeId::ATTRID_CAPABILITY:
            return IsCapabilityIdentifier();
        case AttributeId::ATTRID_ITEMID:
            return ContainsListOfValuesItemId();
        default:
            return false;
    }
}

bool SettingIdentifier::StartsWith(const SettingIdentifier& prefix) const
{
    const std::size_t length = prefix.m_path.size();
    // The root is a prefix of any setting; the capability types are not compared in this case.
    if (length == 0) {
        return true;
    }
    if (m_path.size() < length) {
        return false;
    }
    // All but the prefix's last element must agree exactly, item ids included.
    for (std::size_t i = 0; i + 1 < length; ++i) {
        if (!(prefix.m_path[i] == m_path[i])) {
            return false;
        }
    }
    const PathElement& last = prefix.m_path[length - 1];
    const PathElement& here = m_path[length - 1];
    // The prefix's last element may leave its item id open. {10} is a prefix of {10 item 2, 20},
    // and so is {10 item 2}, but {10 item 1} is not.
    if (last.m_feEnum != here.m_feEnum || (last.HasItemId() && last.m_itemId != here.m_itemId)) {
        return false;
    }
    // With equal lengths the two leaves face each other and their types must agree. If this path
    // is longer, the prefix ends at one of its parents, which is a feature, so a capability cannot
    // be the prefix.
    if (m_path.size() == length) {
        return m_eCapType == prefix.m_eCapType;
    }
    return prefix.IsFeatureIdentifier();
}

bool SettingIdentifier::DoAllParentListOfValuesHaveItemIds() const
{
    // The last element is left out: a list at the leaf names the whole list and needs no item id.
    for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
        const PathElement& element = m_path[i];
        if (!element.HasItemId() && !IsWildcardFeature(element.m_feEnum) &&
            FeatureId::IsListOfValuesParentFeature(element.m_feEnum)) {
            return false;
        }
    }
    return true;
}

tagFeatureEnum SettingIdentifier::FindParentListOfValuesWithNoItemIdOrWildcard() const
{
    for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
        const PathElement& element = m_path[i];
        // Besides a wildcard itself, a list directly followed by a wildcard is passed over,
        // because the wildcard can cover the item position.
        // GetCopyWithWildcardedListOfValueItemIds builds such paths: {10 item 3, 20} becomes {10,
        // ANY, 20}.
        if (element.HasItemId() || IsWildcardFeature(element.m_feEnum) ||
            IsWildcardFeature(m_path[i + 1].m_feEnum)) {
            continue;
        }
        if (FeatureId::IsListOfValuesParentFeature(element.m_feEnum)) {
            return element.m_feEnum;
        }
    }
    // FEATURE_ENUM_ANY means that no such parent was found. It cannot be mistaken for a hit, since
    // wildcard elements are skipped above.
    return FEATURE_ENUM_ANY;
}

bool SettingIdentifier::GetIndexIfOneExistsAfterThis(const SettingIdentifier& prefix, std::uint32_t& index) const
{
    // The prefix has to end in a list without an item id, because the question is which item
    // follows it here. On failure the index is left unwritten, so callers must look at the result
    // first.
    if (prefix.m_path.empty() || prefix.m_path.back().HasItemId() || !StartsWith(prefix)) {
        return false;
    }
    // StartsWith has established that this path is at least as long as the prefix, so the element
    // exists. For the prefix {10} and the path {10 item 2, 20} the index is 2.
    const PathElement& here = m_path[prefix.m_path.size() - 1];
    if (!here.HasItemId()) {
        return false;
    }
    index = static_cast<std::uint32_t>(here.m_itemId);
    return true;
}

void SettingIdentifier::GetComponents(std::vector<SettingIdentifier>& components) const
{
    components.clear();
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        // The parts before the last are features; the capability type goes to the last part alone.
        // Item ids stay with their element, so {10 item 2, 20} gives {10 item 2} and {20}.
        const CapabilityTypeEnum type = IsLeafElement(i) ? m_eCapType : CAPTYPE_NO_MORE_ENUMS;
        components.push_back(SettingIdentifier(type, &m_path[i], &m_path[i] + 1));
    }
}

// ---- Comparison ----

bool SettingIdentifier::operator==(const SettingIdentifier& other) const
{
    return m_eCapType == other.m_eCapType && m_path == other.m_path;
}

bool SettingIdentifier::operator<(const SettingIdentifier& other) const
{
    // The type decides before the path, so identifiers of one type stay together in an ordered
    // container. The order agrees with operator==: neither identifier is less exactly when type
    // and path are equal.
    if (m_eCapType != other.m_eCapType) {
        return m_eCapType < other.m_eCapType;
    }
    return PathLessThan(m_path, other.m_path);
}

bool SettingIdentifier::ConceptuallyLessThan(const SettingIdentifier& other) const
{
    // Leaves the type out, so a feature and a capability with equal paths are equivalent in this
    // order though operator== tells them apart.
    return PathLessThan(m_path, other.m_path);
}

bool SettingIdentifier::IsEqualIgnoringListOfValuesItemIds(const SettingIdentifier& other) const
{
    if (m_eCapType != other.m_eCapType || m_path.size() != other.m_path.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        if (m_path[i].m_feEnum != other.m_path[i].m_feEnum) {
            return false;
        }
    }
    return true;
}

bool SettingIdentifier::IsContextWithoutListOfValuesItemIdsOf(const SettingIdentifier& setting) const
{
    // The root counts as its own context: for an empty setting the expected length is 0, which an
    // empty path meets.
    const std::size_t length = setting.m_path.empty() ? 0 : setting.m_path.size() - 1;
    if (m_eCapType != CAPTYPE_NO_MORE_ENUMS || m_path.size() != length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // Item ids are ignored in the setting but not accepted in this context. {10} is the
        // context of {10 item 2, 20}, whereas {10 item 2} is not.
        if (m_path[i].m_feEnum != setting.m_path[i].m_feEnum || m_path[i].m_itemId != kNoItemId) {
            return false;
        }
    }
    return true;
}

// A search never backtracks: a pending wildcard on one side skips positions
// of the other side up to the first that matches the next concrete position.
bool SettingIdentifier::IsEqualWithWildcards(const SettingIdentifier& other) const
{
    // A wildcard covers any number of positions, including none. Matching {10 item 2, 20} with
    // {10, ANY, 20} pairs the tens, leaves the wildcard pending, skips item 2 and pairs the
    // twenties, so the result is true.
    const bool sameType = m_eCapType == other.m_eCapType;
    PositionCursor left(m_path, m_eCapType);
    PositionCursor right(other.m_path, other.m_eCapType);
    bool leftPending = false;
    bool rightPending = false;
    while (!left.AtEnd()) {
        if (right.AtEnd()) {
            // A pending wildcard on the right takes in whatever is left over on the left. Without
            // one, the rest of the left path may consist of wildcards only, each covering nothing.
            return rightPending || left.AllRemainingAreWildcards();
        }
        if (left.IsWildcard()) {
            left.Advance();
            leftPending = true;
            continue;
        }
        if (right.IsWildcard()) {
            right.Advance();
            rightPending = true;
            continue;
        }
        if (leftPending) {
            // The left position is concrete here, because wildcards were consumed above. The skip
            // ends at the first match and is not taken up again: {ANY, 20, 30} against {20, 20,
            // 30} settles on the first 20 and then fails, as 30 meets the second 20.
            while (!right.AtEnd() && !PositionsMatch(left, right, sameType, true)) {
                right.Advance();
            }
            if (right.AtEnd()) {
                return false;
            }
            leftPending = false;
            // The skip may also have stopped at a wildcard of the right path. That wildcard
            // becomes pending and the left cursor stays, so its concrete position is still to be
            // matched against what follows the wildcard.
            rightPending = right.IsWildcard();
            right.Advance();
            if (!rightPending) {
                left.Advance();
            }
            continue;
        }
        if (rightPending) {
            // The mirror image of the branch above: the right position is concrete, and the left
            // path is skipped up to its first match.
            while (!left.AtEnd() && !PositionsMatch(left, right, sameType, true)) {
                left.Advance();
            }
            if (left.AtEnd()) {
                return false;
            }
            leftPending = left.IsWildcard();
            rightPending = right.IsWildcard();
            left.Advance();
            if (!leftPending) {
                right.Advance();
            }
            continue;
        }
        if (!PositionsMatch(left, right, sameType, true)) {
            return false;
        }
        left.Advance();
        right.Advance();
    }
    // The left path is used up. A wildcard pending on it covers the rest of the right path;
    // otherwise only wildcards may remain there.
    return leftPending || right.AllRemainingAreWildcards();
}

std::uint32_t SettingIdentifier::GetLastPositionFeature(bool& concrete) const
{
    // Set before the early returns, so the flag is defined for an empty path and for a path ending
    // in an item id too; both return kNoLastPositionFeature.
    concrete = false;
    if (m_path.empty()) {
        return kNoLastPositionFeature;
    }
    const PositionCursor last = PositionCursor::AtLastPosition(m_path, m_eCapType);
    if (last.AtItem()) {
        return kNoLastPositionFeature;
    }
    // False for a wildcard, whose feature value is returned all the same, so the flag is what
    // tells a real feature from a wildcard.
    concrete = !last.IsWildcard();
    return static_cast<std::uint32_t>(last.Element().m_feEnum);
}

bool SettingIdentifier::IsEqualWithWildcardsOnlyOnRight(const SettingIdentifier& other) const
{
    // Wildcards count in the other path only. {10, 20, 30} matches {10, ANY}, but {10, ANY} does
    // not match {10, 20, 30}: there the last positions, ANY and 30, already differ.
    const bool sameType = m_eCapType == other.m_eCapType;
    // When the other path ends in a concrete position, the walk below can
    // succeed only by matching that position with this path's last one, so
    // most paths are told apart by their ends before the walk.
    if (!other.m_path.empty()) {
        const PositionCursor rightLast = PositionCursor::AtLastPosition(other.m_path, other.m_eCapType);
        // The left path must be tested for emptiness before AtLastPosition is called on it. An
        // empty path cannot supply the concrete last position that the other path asks for.
        if (!rightLast.IsWildcard() &&
            (m_path.empty() ||
             !PositionsMatch(PositionCursor::AtLastPosition(m_path, m_eCapType), rightLast, sameType, false))) {
            return false;
        }
    }
    PositionCursor left(m_path, m_eCapType);
    PositionCursor right(other.m_path, other.m_eCapType);
    bool rightPending = false;
    for (;;) {
        if (left.AtEnd()) {
            // A pending wildcard is no help once this path has ended: a concrete position left on
            // the right has nothing to match.
            return right.AllRemainingAreWildcards();
        }
        if (right.AtEnd()) {
            return rightPending;
        }
        if (right.IsWildcard()) {
            right.Advance();
            rightPending = true;
            continue;
        }
        if (rightPending) {
            // Skips to the first position that matches the concrete one after the wildcard; the
            // choice is final, as in the two-sided walk.
            while (!left.AtEnd() && !PositionsMatch(left, right, sameType, false)) {
                left.Advance();
            }
            if (left.AtEnd()) {
                return false;
            }
            rightPending = false;
            left.Advance();
            right.Advance();
            continue;
        }
        if (!PositionsMatch(left, right, sameType, false)) {
            return false;
        }
        left.Advance();
        right.Advance();
    }
}

std::uint32_t SettingIdentifier::GetSettingIdWithContextChecksum() const
{
    return CalculateSettingIdentifierCheckSum();
}

// Shifts and sums in unsigned 32 bits (wrapping), then one step of the
// minimal-standard generator in Schrage's form over the signed reading.
std::uint32_t SettingIdentifier::CalculateSettingIdentifierCheckSum() const
{
    // The cached value is returned unchecked, so a path change that does not update the checksum
    // state would keep giving the old checksum. Because the result is stored below, a call on a
    // const identifier can write to it.
    if (m_bChecksumValid) {
        return m_checksum;
    }
    std::uint32_t h = 0;
    // The leaf of a capability identifier is left for the second block, since its contribution
    // depends on the type as well as on the feature.
    const std::size_t plainElements = IsCapabilityIdentifier() && !m_path.empty() ? m_path.size() - 1 : m_path.size();
    for (std::size_t i = 0; i < plainElements; ++i) {
        const PathElement& element = m_path[i];
        // Shifting by 5 multiplies the sum so far by 32, so the order of elements matters: values
        // 1 then 2 give 34, and 2 then 1 give 65.
        h = (h << 5) + FeatureId::GetValueForChecksumStatic(element.m_feEnum);
        if (element.HasItemId()) {
            h = (h << 5) + ListOfValuesItemId::GetValueForChecksumStatic(
                               static_cast<std::uint32_t>(static_cast<std::int32_t>(element.m_itemId)));
        }
    }
    if (plainElements < m_path.size()) {
        const PathElement& leaf = m_path.back();
        h = (h << 5) + CapabilityId::GetValueForChecksumStatic(leaf.m_feEnum, m_eCapType);
        if (leaf.HasItemId()) {
            h = (h << 5) + ListOfValuesItemId::GetValueForChecksumStatic(
                               static_cast<std::uint32_t>(static_cast<std::int32_t>(leaf.m_itemId)));
        }
    }
    // The 32-bit sum is read as signed and then widened, so the products below cannot overflow. A
    // sum of 1 gives 16807; a sum read as -1 gives -16807 and, after the correction, 2147466840.
    const std::int64_t signedH = static_cast<std::int32_t>(h);
    const std::int64_t q = signedH / 127773;
    const std::int64_t r = signedH % 127773;
    std::int64_t next = 16807 * r - 2836 * q;
    // A single addition is enough to make the result non-negative, because the remainder's size
    // stays below 127773 and 16807 times it does not reach 0x7FFFFFFF.
    if (next < 0) {
        next += 0x7FFFFFFF;
    }
    m_checksum = static_cast<std::uint32_t>(next);
    m_bChecksumValid = true;
    return m_checksum;
}

SettingIdentifierIterator SettingIdentifier::GetIterator() const
{
    return SettingIdentifierIterator(m_path, m_eCapType);
}

// ---- Derived copies ----

SettingIdentifier SettingIdentifier::GetContextCopy() const
{
    // The root is its own context, and the early return keeps the size below from being reduced
    // under zero.
    if (m_path.empty()) {
        return SettingIdentifier();
    }
    // The last element goes together with its item id, and the type with it, while the parent
    // keeps its own item: {10 item 2, 20} gives {10 item 2}.
    return SettingIdentifier(CAPTYPE_NO_MORE_ENUMS, m_path.data(), m_path.data() + m_path.size() - 1);
}

TvkUniquePtr<SettingIdentifier> SettingIdentifier::GetSettingParent() const
{
    // Null marks the end when climbing from parent to parent. GetContextCopy cannot show it, since
    // it returns the root again for the root.
    if (m_path.empty()) {
        return nullptr;
    }
    return TvkUniquePtr<SettingIdentifier>(new SettingIdentifier(GetContextCopy()));
}

SettingIdentifier SettingIdentifier::GetWithoutCpssContextSettings() const
{
    SettingIdentifier copy(*this);
    bool changed = false;
    for (PathElement& element : copy.m_path) {
        const FeatureId& feature = FeatureId::GetFeatureIdRef(element.m_feEnum);
        if (!feature.IsCpssContextFeature()) {
            continue;
        }
        // Only the feature is exchanged, so the element keeps its item id. A context feature for
        // which no parent feature is returned stays as it is.
        if (std::unique_ptr<FeatureId> base = feature.TryToGetParentFeatureCorrespondingToThisContextFeature()) {
            element.m_feEnum = base->GetFeatureEnum();
            changed = true;
        }
    }
    // The copy brought a cached checksum along; it is given up only if an element really changed.
    if (changed) {
        copy.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    }
    return copy;
}

SettingIdentifier SettingIdentifier::GetWithoutLeafListOfValuesItemId(TvkUniquePtr<ListOfValuesItemId>& item) const
{
    // Reset first, so a null item reliably means that the leaf had none, whatever the caller
    // passed in.
    item.reset();
    SettingIdentifier copy(*this);
    if (IsLeafAListOfValuesItemId()) {
        item = TryToGetLeafListOfValuesItemId();
        copy.m_path.back().m_itemId = kNoItemId;
        copy.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    }
    return copy;
}

TvkUniquePtr<SettingIdentifier> SettingIdentifier::GetCopyWithoutFirstParentSettingId() const
{
    // At least one element must remain after the first is dropped. {10} gives null rather than the
    // root, while {10, 20} gives {20} with the capability type kept.
    if (m_path.size() < 2) {
        return nullptr;
    }
    return TvkUniquePtr<SettingIdentifier>(
        new SettingIdentifier(m_eCapType, m_path.data() + 1, m_path.data() + m_path.size()));
}

SettingIdentifier SettingIdentifier::GetCopyWhereParentListOfValuesHaveItemIdsOfZero() const
{
    SettingIdentifier copy(*this);
    // Parent lists get item 0 whether they had no item or another one; the last element is not
    // touched. If 10 is a list parent, both {10, 20} and {10 item 3, 20} become {10 item 0, 20}.
    EnsureParentListOfValuesHaveItemIdsOfZero_Helper(copy.m_path);
    if (!(copy.m_path == m_path)) {
        copy.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    }
    return copy;
}

SettingIdentifier SettingIdentifier::GetCopyWithZeroedListOfValueItemIds() const
{
    SettingIdentifier copy(*this);
    bool changed = false;
    for (PathElement& element : copy.m_path) {
        // Changes existing item ids only, at the leaf too, and adds none. {10 item 3, 20, 30 item
        // 1} becomes {10 item 0, 20, 30 item 0}, while an element without an item stays without
        // one.
        if (element.m_itemId > 0) {
            element.m_itemId = 0;
            changed = true;
        }
    }
    if (changed) {
        copy.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    }
    return copy;
}

SettingIdentifier SettingIdentifier::GetCopyWithWildcardedListOfValueItemIds() const
{
    Path path;
    // Each element can turn into two, so twice the length is the most that is needed.
    path.reserve(m_path.size() * 2);
    for (const PathElement& element : m_path) {
        if (element.HasItemId()) {
            // The wildcard becomes an element of its own after the list feature, because the
            // matching walks see an item id as a separate position that a wildcard can cover. {10
            // item 3, 20} becomes {10, ANY, 20} and matches any item of 10.
            path.push_back(PathElement{element.m_feEnum, kNoItemId});
            path.push_back(PathElement{FEATURE_ENUM_ANY, kNoItemId});
        } else {
            path.push_back(element);
        }
    }
    return SettingIdentifier(m_eCapType, std::move(path));
}

SettingIdentifier SettingIdentifier::GetCopyWithoutListOfValueItemIds() const
{
    SettingIdentifier copy(*this);
    for (PathElement& element : copy.m_path) {
        element.m_itemId = kNoItemId;
    }
    copy.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    return copy;
}

SettingIdentifier SettingIdentifier::GetFeatureIdWithContextFromCapability() const
{
    if (m_path.empty()) {
        return *this;
    }
    SettingIdentifier result(CAPTYPE_NO_MORE_ENUMS, m_path.data(), m_path.data() + m_path.size() - 1);
    const tagFeatureEnum leaf = m_path.back().m_feEnum;
    // A capability of the job has the job feature as its explicit leaf; as a feature identifier
    // that is the context alone, with no element for the job.
    if (leaf == FEATURE_ENUM_TKDV_JOB) {
        return result;
    }
    // Puts the collection back between context and member. A capability with the path {174} gives
    // the feature path {210, 174}; if the context already ends in 210, it is not added twice.
    if (IsMediaCollectionMember(leaf) && (result.m_path.empty() || result.m_path.back().m_feEnum != kMediaCollection)) {
        result.Append(kMediaCollection);
    }
    // Only the feature is appended, so an item id on the capability's leaf is not carried over.
    result.Append(leaf);
    return result;
}

SettingIdentifier SettingIdentifier::CreateCopyWithNewIndexIfOneExistsAfterThis(const SettingIdentifier& prefix,
                                                                                std::uint32_t index,
                                                                                bool& changed) const
{
    // The index is checked before the search, so one that is out of range throws even if the
    // prefix does not fit.
    const std::int16_t item =
        ToItemId(index, "SettingIdentifier::CreateCopyWithNewIndexIfOneExistsAfterThis", __LINE__);
    std::uint32_t existing = 0;
    if (!GetIndexIfOneExistsAfterThis(prefix, existing)) {
        // The empty identifier returned here is also a valid name for the root, so callers have to
        // go by the flag.
        changed = false;
        return SettingIdentifier();
    }
    SettingIdentifier copy(*this);
    // The lookup above succeeded, so the prefix is not empty and this element exists with an item
    // id. With the prefix {10} and index 5, {10 item 2, 20} becomes {10 item 5, 20}.
    copy.m_path[prefix.m_path.size() - 1].m_itemId = item;
    copy.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    changed = true;
    return copy;
}

void SettingIdentifier::SplitAtListOfValuesOfListOfAttributes(std::uint32_t n, SettingIdentifier& head,
                                                              SettingIdentifier& tail,
                                                              TvkUniquePtr<ListOfValuesItemId>& item) const
{
    // Both results are emptied before this path is read, so neither may be this identifier. They
    // stay empty if there are not enough qualifying elements.
    head.m_path.clear();
    head.m_eCapType = CAPTYPE_NO_MORE_ENUMS;
    head.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    tail.m_path.clear();
    tail.m_eCapType = CAPTYPE_NO_MORE_ENUMS;
    tail.UpdateOtherMembersToReflectChangeToPrimaryVectorMember();

    std::uint32_t qualifying = 0;
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        const PathElement& element = m_path[i];
        // The leaf of a capability identifier is judged by the capability's syntax, since that can
        // differ from the syntax of the feature it describes.
        const bool qualifies = IsCapabilityIdentifier() && IsLeafElement(i)
                                   ? CapabilityId::GetCapabilityIdRef(element.m_feEnum, m_eCapType)
                                         .IsListOfValuesOfListOfAttributes()
                                   : IsListOfValuesOfListOfAttributesFeature(element.m_feEnum);
        if (!qualifies) {
            continue;
        }
        // The count starts at 0, so n = 0 picks the first qualifying element and n = 1 the second.
        // The increment takes place whether or not the element is the one sought.
        if (qualifying++ != n) {
            continue;
        }
        // The found list closes the head without its item id, and everything after it forms the
        // tail. If 10 is the list, {10 item 2, 20, 30} splits into {10}, item 2 and {20, 30}.
        head.m_path.assign(m_path.begin(), m_path.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (element.HasItemId()) {
            item.reset(new ListOfValuesItemId(static_cast<std::uint32_t>(element.m_itemId)));
            head.m_path.back().m_itemId = kNoItemId;
        }
        tail.m_path.assign(m_path.begin() + static_cast<std::ptrdiff_t>(i) + 1, m_path.end());
        return;
    }
}

// ---- Changes ----

SettingIdentifier& SettingIdentifier::SetFeatureId(tagFeatureEnum feature)
{
    if (m_path.empty()) {
        Append(feature);
    } else {
        // Replaces the leaf as a whole, so an old item id goes as well; with the type reset below,
        // a capability identifier turns into a feature identifier.
        m_path.back() = PathElement{feature, kNoItemId};
    }
    m_eCapType = CAPTYPE_NO_MORE_ENUMS;
    UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    return *this;
}

SettingIdentifier& SettingIdentifier::SetFeatureId(const FeatureId& feature)
{
    return SetFeatureId(feature.GetFeatureEnum());
}

SettingIdentifier& SettingIdentifier::PushFeature(tagFeatureEnum feature)
{
    PushWithRootRule(feature);
    UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    return *this;
}

SettingIdentifier& SettingIdentifier::PushFeature(const FeatureId& feature)
{
    return PushFeature(feature.GetFeatureEnum());
}

SettingIdentifier& SettingIdentifier::PushFeature(tagFeatureEnum feature, std::uint32_t itemIndex)
{
    PushWithRootRule(feature, ToItemId(itemIndex, "SettingIdentifier::PushFeature", __LINE__));
    UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    return *this;
}

SettingIdentifier& SettingIdentifier::PushFeature(const FeatureId& feature, const ListOfValuesItemId& item)
{
    return PushFeature(feature.GetFeatureEnum(), item.GetItemIndex());
}

SettingIdentifier& SettingIdentifier::PushFeatures(tagFeatureEnum f1, tagFeatureEnum f2)
{
    // As in the constructors, a job root in first place adds no element, while f2 is appended as
    // given.
    PushWithRootRule(f1);
    Append(f2);
    UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    return *this;
}

SettingIdentifier& SettingIdentifier::PushFeatures(tagFeatureEnum f1, tagFeatureEnum f2, tagFeatureEnum f3)
{
    PushFeatures(f1, f2);
    Append(f3);
    return *this;
}

SettingIdentifier& SettingIdentifier::PushFeatures(tagFeatureEnum f1, tagFeatureEnum f2, tagFeatureEnum f3,
                                                   tagFeatureEnum f4)
{
    PushFeatures(f1, f2, f3);
    Append(f4);
    return *this;
}

SettingIdentifier& SettingIdentifier::PushListOfValuesItemId(std::uint32_t itemIndex)
{
    // Checked before the path is looked at, so an index out of range throws for an empty path too.
    const std::int16_t item = ToItemId(itemIndex, "SettingIdentifier::PushListOfValuesItemId", __LINE__);
    // The root has no element that could hold an item id, so the call leaves it unchanged. On
    // other paths an item already at the leaf is replaced.
    if (!m_path.empty()) {
        m_path.back().m_itemId = item;
        UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    }
    return *this;
}

SettingIdentifier& SettingIdentifier::PushListOfValuesItemId(const ListOfValuesItemId& item)
{
    return PushListOfValuesItemId(item.GetItemIndex());
}

SettingIdentifier& SettingIdentifier::PushFullContext(const SettingIdentifier& other)
{
    if (this == &other) {
        // A vector must not be given its own elements as the range to insert, since growing can
        // move them; a copy is inserted instead.
        const Path copy(m_path);
        m_path.insert(m_path.end(), copy.begin(), copy.end());
    } else {
        m_path.insert(m_path.end(), other.m_path.begin(), other.m_path.end());
    }
    // The appended path brings the new leaf, so the type has to come from there too.
    m_eCapType = other.m_eCapType;
    UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    return *this;
}

bool SettingIdentifier::ChangeLastListOfValuesItemId(const ListOfValuesItemId& item)
{
    const std::int16_t itemId =
        ToItemId(item.GetItemIndex(), "SettingIdentifier::ChangeLastListOfValuesItemId", __LINE__);
    // Searches from the leaf upwards, so the innermost item id is changed: with item 5, {10 item
    // 1, 20 item 2, 30} becomes {10 item 1, 20 item 5, 30}.
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
        if (it->HasItemId()) {
            it->m_itemId = itemId;
            UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
            return true;
        }
    }
    return false;
}

bool SettingIdentifier::EnsureParentListOfValuesHaveItemIds()
{
    // True means that nothing had to be filled in. The cached checksum then still fits and is
    // kept.
    const bool unchanged = EnsureParentListOfValuesHaveItemIds_Helper(m_path);
    if (!unchanged) {
        UpdateOtherMembersToReflectChangeToPrimaryVectorMember();
    }
    return unchanged;
}

SettingIdentifier& SettingIdentifier::ClearFullContext()
{
    m_path.clear();
    m_eCapType = CAPTYPE_NO_MORE_ENUMS;
    // The state of a new, empty identifier is restored directly; 0 is also what the calculation
    // gives for an empty path.
    m_checksum = 0;
    m_bChecksumValid = true;
    return *this;
}

void SettingIdentifier::EnsureParentListOfValuesHaveItemIdsOfZero_Helper(Path& path)
{
    // Stops before the last element, since only a list with something below it needs an item.
    // Writing the condition as i + 1 < size also keeps an empty path from underflowing.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        PathElement& element = path[i];
        if (!IsWildcardFeature(element.m_feEnum) && FeatureId::IsListOfValuesParentFeature(element.m_feEnum)) {
            element.m_itemId = 0;
        }
    }
}

bool SettingIdentifier::EnsureParentListOfValuesHaveItemIds_Helper(Path& path)
{
    bool unchanged = true;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        PathElement& element = path[i];
        // Fills in missing items only: {10, 20} becomes {10 item 0, 20} if 10 is a list parent,
        // but {10 item 3, 20} stays as it is. The other helper would set that item to 0.
        if (!element.HasItemId() && !IsWildcardFeature(element.m_feEnum) &&
            FeatureId::IsListOfValuesParentFeature(element.m_feEnum)) {
            element.m_itemId = 0;
            unchanged = false;
        }
    }
    return unchanged;
}

// ---- Diagnostics ----

CXString SettingIdentifier::GetDumpDisplayString(bool, bool, bool) const
{
    return m_displayText;
}

CXString SettingIdentifier::GetDumpDisplayStringMultiLine(bool) const
{
    return CXString();
}

CXString SettingIdentifier::GetDumpDisplayStringHelper(bool, bool, bool, bool) const
{
    return CXString();
}
