/*
 * Keeps each behaviour setting as an optional field, so a setting nobody chose stays distinct from
 * one set to its default value. Constructors and setters fill fields, operator| lays one object
 * over another, and the getters work out a default on demand without storing it. The disable
 * behaviour and the priority take their defaults from the constraint type, so changing the type
 * also changes what those two getters return while their own fields are unset. The comparisons
 * look at the raw fields, not at the defaults. Copy, assignment, merge and comparison each list
 * the fields by hand, so a new field must be added to every one of them.
 */
#include "constraintengine/constraintmkiioptions.h"

#include "constraintengine/iconstraintmsgrequest.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

namespace {

// The result counts as set even when the value equals the default or is 0, and a later merge or
// comparison treats it so.
template <class T>
std::optional<T> MakeConstraintOption(T value)
{
    return value;
}

// An unset option stays unset in the copy; no default is filled in.
template <class T>
std::optional<T> CopyConstraintOption(const std::optional<T>& option)
{
    return option;
}

// The right operand's field where it is set, else the left's.
template <class T>
std::optional<T> MergeConstraintOption(const std::optional<T>& left, const std::optional<T>& right)
{
    // The test is whether right is set, not what it holds: CBR_FALSE on the right replaces
    // CBR_TRUE on the left, and a message id of 0 replaces an id of 5.
    return right ? right : left;
}

// Unset and set to the default are different here: an unset rollback does not equal
// RB_ALLOW_ROLLBACK, although the getter returns the same value for both.
template <class T>
bool ConstraintOptionsEqual(const std::optional<T>& a, const std::optional<T>& b)
{
    // Both options must be known to hold a value before the last line reads them, as reading an
    // empty optional is undefined.
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b;
}

// A field unset in a passes; a set one needs a greater value in b.
template <class T>
bool ConstraintOptionLess(const std::optional<T>& a, const std::optional<T>& b)
{
    return !a || (b && *a < *b);
}

// The name of a value of a dense enumeration from base; empty outside it.
template <std::size_t N>
CXString ConstraintOptionName(std::int32_t value, std::int32_t base, const char* const (&names)[N])
{
    // Widened to 64 bits before the subtraction, so a value near the lower end of the 32-bit range
    // cannot overflow.
    const std::int64_t offset = static_cast<std::int64_t>(value) - base;
    // With base 10 and four names, 13 gives offset 3 and the last name, while 9 gives -1 and 14
    // gives 4, which both yield the empty string instead of an access outside the array.
    if (offset < 0 || offset >= static_cast<std::int64_t>(N)) {
        return CXString();
    }
    return CXString(names[offset]);
}

// base has to be the number of the enumerator that stands first in names. A set option never falls
// back to defaultText: if its number has no name the result is empty, even with withDefaults.
template <class T, std::size_t N>
CXString ConstraintOptionDumpText(const std::optional<T>& option, bool withDefaults, std::int32_t base,
                                  const char* const (&names)[N], const char* defaultText)
{
    if (option) {
        return ConstraintOptionName(*option, base, names);
    }
    return withDefaults ? CXString(defaultText) : CXString();
}

// Looked up by position, so the names must follow the enumeration's numeric order without gaps:
// index 0 is 10 and index 3 is 13. A new enumerator needs its name at the matching place. The same
// holds for the tables below.
const char* const kConstraintTypeNames[] = {"CT_INTERATTRIBUTE_RESTRICTION", "CT_INTERATTRIBUTE_PREFERENCE",
                                            "CT_INTERATTRIBUTE_DEFAULT_RESTRICTION",
                                            "CT_INTERATTRIBUTE_SYNCHRONIZATION"};
const char* const kDisableBehaviorNames[] = {"DBE_DISABLE_VALUES_ONLY", "DBE_DISABLE_CONTROLS",
                                             "DBE_DISABLE_CONTROLS_AND_HIDE", "DBE_DISABLE_CONTROLS_AND_CLEAR",
                                             "DBE_DISABLE_NOTHING"};
const char* const kCapabilityRemovalNames[] = {"CRE_ALLOW_CAPABILITY_REMOVAL", "CRE_PREVENT_CAPABILITY_REMOVAL"};
const char* const kDisableBasedOnFeaturePriorityNames[] = {"DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY",
                                                           "DFP_DISABLE_REGARDLESS_OF_FEATURE_PRIORITY"};
const char* const kRollbackNames[] = {"RB_ALLOW_ROLLBACK", "RB_PREVENT_ROLLBACK"};
const char* const kCbrNames[] = {"CBR_FALSE", "CBR_TRUE"};
const char* const kConstraintDebugNames[] = {"CDBG_CONSTRAINT_DEBUG_NONE", "CDBG_CONSTRAINT_DEBUG_USE_1ST_GEN_ENGINE",
                                             "CDBG_CONSTRAINT_DEBUG_TEST"};

}  // namespace

ConstraintMkIIOptions::ConstraintMkIIOptions() = default;

// The type is stored first; the body then adds the two fields that go with a synchronization.
ConstraintMkIIOptions::ConstraintMkIIOptions(ConstraintType type) : m_pConstraintType(MakeConstraintOption(type))
{
    // These become set fields, not defaults, so they take part in merges: as the right operand
    // they replace a rollback or disable choice on the left, and as the left operand they give way
    // to one on the right. SetConstraintType stores the type alone and adds neither.
    if (type == CT_INTERATTRIBUTE_SYNCHRONIZATION) {
        m_pDisableBehavior = MakeConstraintOption(DBE_DISABLE_NOTHING);
        m_pRollback = MakeConstraintOption(RB_PREVENT_ROLLBACK);
    }
}

ConstraintMkIIOptions::ConstraintMkIIOptions(DisableBehaviorEnum behavior)
    : m_pDisableBehavior(MakeConstraintOption(behavior))
{
}

ConstraintMkIIOptions::ConstraintMkIIOptions(AllowOrPreventCapabilityRemovalEnum removal)
    : m_pCapabilityRemoval(MakeConstraintOption(removal))
{
}

ConstraintMkIIOptions::ConstraintMkIIOptions(DisableBasedOnFeaturePriorityEnum disableBasedOnPriority)
    : m_pDisableBasedOnFeaturePriority(MakeConstraintOption(disableBasedOnPriority))
{
}

ConstraintMkIIOptions::ConstraintMkIIOptions(AllowOrPreventRollbackEnum rollback)
    : m_pRollback(MakeConstraintOption(rollback))
{
}

ConstraintMkIIOptions::ConstraintMkIIOptions(IsCBRConstraintEnum cbr) : m_pCbr(MakeConstraintOption(cbr)) {}

ConstraintMkIIOptions::ConstraintMkIIOptions(ConstraintDebugEnum debug) : m_pDebug(MakeConstraintOption(debug)) {}

ConstraintMkIIOptions::ConstraintMkIIOptions(unsigned int infoBtnMsgId)
    : m_pInfoBtnMsgId(MakeConstraintOption(infoBtnMsgId))
{
}

// This field has no optional around it; an empty pointer is its unset state. An object built from
// an empty pointer therefore equals a default-made one.
ConstraintMkIIOptions::ConstraintMkIIOptions(const TvkSharedPtr<IConstraintMsgRequest>& request)
    : m_pMsgRequest(request)
{
}

ConstraintMkIIOptions::ConstraintMkIIOptions(DataModelIds::ObserverPriorityEnum priority)
    : m_pPriority(MakeConstraintOption(priority))
{
}

// Assignment and Clone both go through this constructor, so a field left out of this list would be
// lost by them as well.
ConstraintMkIIOptions::ConstraintMkIIOptions(const ConstraintMkIIOptions& other)
    : m_pConstraintType(CopyConstraintOption(other.m_pConstraintType)),
      m_pDisableBehavior(CopyConstraintOption(other.m_pDisableBehavior)),
      m_pCapabilityRemoval(CopyConstraintOption(other.m_pCapabilityRemoval)),
      m_pDisableBasedOnFeaturePriority(CopyConstraintOption(other.m_pDisableBasedOnFeaturePriority)),
      m_pRollback(CopyConstraintOption(other.m_pRollback)),
      m_pCbr(CopyConstraintOption(other.m_pCbr)),
      m_pDebug(CopyConstraintOption(other.m_pDebug)),
      m_pInfoBtnMsgId(CopyConstraintOption(other.m_pInfoBtnMsgId)),
      m_pMsgRequest(other.m_pMsgRequest),
      m_pPriority(CopyConstraintOption(other.m_pPriority))
{
}

ConstraintMkIIOptions& ConstraintMkIIOptions::operator=(const ConstraintMkIIOptions& other)
{
    if (this != &other) {
        // The whole copy is finished before the first field of this object changes; the moves
        // below then only hand the values over.
        ConstraintMkIIOptions copy(other);
        m_pConstraintType = std::move(copy.m_pConstraintType);
        m_pDisableBehavior = std::move(copy.m_pDisableBehavior);
        m_pCapabilityRemoval = std::move(copy.m_pCapabilityRemoval);
        m_pDisableBasedOnFeaturePriority = std::move(copy.m_pDisableBasedOnFeaturePriority);
        m_pRollback = std::move(copy.m_pRollback);
        m_pCbr = std::move(copy.m_pCbr);
        m_pDebug = std::move(copy.m_pDebug);
        m_pInfoBtnMsgId = std::move(copy.m_pInfoBtnMsgId);
        m_pMsgRequest = std::move(copy.m_pMsgRequest);
        m_pPriority = std::move(copy.m_pPriority);
    }
    return *this;
}

ConstraintMkIIOptions::~ConstraintMkIIOptions() = default;

// Serves plain new expressions only; locals such as the merge result in operator| do not touch the
// pool. Declaring it also hides the global placement form inside the class, so constructing in
// existing memory needs ::new.
void* ConstraintMkIIOptions::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_CONSTRAINTMKIIOPTIONS, size);
}

// Must name the same pool as operator new, and the size tells the pool how large the returned
// block is.
void ConstraintMkIIOptions::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_CONSTRAINTMKIIOPTIONS, block, size);
}

ConstraintMkIIOptions::ConstraintType ConstraintMkIIOptions::GetConstraintType() const
{
    return m_pConstraintType ? *m_pConstraintType : CT_INTERATTRIBUTE_RESTRICTION;
}

ConstraintMkIIOptions::DisableBehaviorEnum ConstraintMkIIOptions::GetDisableBehaviorEnum() const
{
    // An explicit value wins whatever the type is, because the setter does not check the two
    // against each other; only operator| does.
    if (m_pDisableBehavior) {
        return *m_pDisableBehavior;
    }
    // The test for an unset type has to come first, as it guards the reads of the type after it.
    if (!m_pConstraintType || *m_pConstraintType == CT_INTERATTRIBUTE_RESTRICTION ||
        *m_pConstraintType == CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) {
        return DBE_DISABLE_VALUES_ONLY;
    }
    return DBE_DISABLE_NOTHING;
}

ConstraintMkIIOptions::AllowOrPreventCapabilityRemovalEnum
ConstraintMkIIOptions::GetAllowOrPreventCapabilityRemovalEnum() const
{
    return m_pCapabilityRemoval ? *m_pCapabilityRemoval : CRE_ALLOW_CAPABILITY_REMOVAL;
}

ConstraintMkIIOptions::DisableBasedOnFeaturePriorityEnum ConstraintMkIIOptions::GetDisableBasedOnFeaturePriorityEnum()
    const
{
    return m_pDisableBasedOnFeaturePriority ? *m_pDisableBasedOnFeaturePriority : DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY;
}

ConstraintMkIIOptions::AllowOrPreventRollbackEnum ConstraintMkIIOptions::GetAllowOrPreventRollbackEnum() const
{
    return m_pRollback ? *m_pRollback : RB_ALLOW_ROLLBACK;
}

ConstraintMkIIOptions::ConstraintDebugEnum ConstraintMkIIOptions::GetConstraintDebugEnum() const
{
    return m_pDebug ? *m_pDebug : CDBG_CONSTRAINT_DEBUG_NONE;
}

unsigned int ConstraintMkIIOptions::GetInfoBtnMsgId() const
{
    // A result of 0 may mean unset or explicitly set to 0; the getter does not tell them apart.
    return m_pInfoBtnMsgId ? *m_pInfoBtnMsgId : 0;
}

DataModelIds::ObserverPriorityEnum ConstraintMkIIOptions::GetPriority() const
{
    // An explicit priority wins over the type, so a preference given its own priority does not use
    // the preference default.
    if (m_pPriority) {
        return *m_pPriority;
    }
    // Uses the getter and not the field, so an unset type is handled as a restriction.
    switch (GetConstraintType()) {
    case CT_INTERATTRIBUTE_PREFERENCE:
        return DataModelIds::OBSERVER_PRIORITY_CONSTRAINTS_INTERATTRIBUTE_PREFERENCES;
    case CT_INTERATTRIBUTE_DEFAULT_RESTRICTION:
        return DataModelIds::OBSERVER_PRIORITY_CONSTRAINTS_DEFAULT_RESTRICTION;
    case CT_INTERATTRIBUTE_SYNCHRONIZATION:
        return DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC;
    // Leaves the switch for the shared return below, which also serves a type number outside the
    // enumeration. With no default label, compilers that check switches over enumerations can
    // point out a newly added type.
    case CT_INTERATTRIBUTE_RESTRICTION:
        break;
    }
    return DataModelIds::OBSERVER_PRIORITY_CONSTRAINTS;
}

bool ConstraintMkIIOptions::IsCbr() const
{
    // Unset and CBR_FALSE both give false.
    return m_pCbr && *m_pCbr == CBR_TRUE;
}

// Changes the type only. An unset disable behaviour or priority follows the new type at the next
// read, while a set one keeps its value.
void ConstraintMkIIOptions::SetConstraintType(ConstraintType type)
{
    m_pConstraintType = MakeConstraintOption(type);
}

void ConstraintMkIIOptions::SetDisableBehaviorEnum(DisableBehaviorEnum behavior)
{
    m_pDisableBehavior = MakeConstraintOption(behavior);
}

void ConstraintMkIIOptions::SetAllowOrPreventCapabilityRemovalEnum(AllowOrPreventCapabilityRemovalEnum removal)
{
    m_pCapabilityRemoval = MakeConstraintOption(removal);
}

void ConstraintMkIIOptions::SetDisableBasedOnFeaturePriorityEnum(
    DisableBasedOnFeaturePriorityEnum disableBasedOnPriority)
{
    m_pDisableBasedOnFeaturePriority = MakeConstraintOption(disableBasedOnPriority);
}

void ConstraintMkIIOptions::SetAllowOrPreventRollbackEnum(AllowOrPreventRollbackEnum rollback)
{
    m_pRollback = MakeConstraintOption(rollback);
}

void ConstraintMkIIOptions::SetIsCbr(bool cbr)
{
    // Passing false stores CBR_FALSE and does not clear the field, so as a right operand it still
    // overrides CBR_TRUE in a merge.
    m_pCbr = MakeConstraintOption(cbr ? CBR_TRUE : CBR_FALSE);
}

void ConstraintMkIIOptions::SetConstraintDebugEnum(ConstraintDebugEnum debug)
{
    m_pDebug = MakeConstraintOption(debug);
}

void ConstraintMkIIOptions::SetInfoBtnMsgId(unsigned int infoBtnMsgId)
{
    m_pInfoBtnMsgId = MakeConstraintOption(infoBtnMsgId);
}

void ConstraintMkIIOptions::SetConstraintMsgRequest(const TvkSharedPtr<IConstraintMsgRequest>& request)
{
    // An empty pointer clears the request. The other setters have no such way back to unset.
    m_pMsgRequest = request;
}

void ConstraintMkIIOptions::SetPriority(DataModelIds::ObserverPriorityEnum priority)
{
    m_pPriority = MakeConstraintOption(priority);
}

// Builds a new object and leaves both operands alone. Order matters, since the right side wins: a
// restriction with DBE_DISABLE_CONTROLS merged with a preference on the right gives a preference
// with DBE_DISABLE_NOTHING.
ConstraintMkIIOptions ConstraintMkIIOptions::operator|(const ConstraintMkIIOptions& other) const
{
    ConstraintMkIIOptions merged;
    merged.m_pConstraintType = MergeConstraintOption(m_pConstraintType, other.m_pConstraintType);
    // Type and behaviour must both be merged before the check below, which looks at the result and
    // not at either operand. The check is skipped while the merged type is unset. Grouping can
    // matter in a chain: controls | preference | restriction ends with DBE_DISABLE_NOTHING,
    // because the first step already replaced the behaviour, but controls | (preference |
    // restriction) keeps DBE_DISABLE_CONTROLS.
    merged.m_pDisableBehavior = MergeConstraintOption(m_pDisableBehavior, other.m_pDisableBehavior);
    // Only a restriction disables anything.
    if (merged.m_pDisableBehavior && merged.m_pConstraintType &&
        *merged.m_pConstraintType != CT_INTERATTRIBUTE_RESTRICTION &&
        *merged.m_pDisableBehavior != DBE_DISABLE_NOTHING) {
        *merged.m_pDisableBehavior = DBE_DISABLE_NOTHING;
    }
    merged.m_pCapabilityRemoval = MergeConstraintOption(m_pCapabilityRemoval, other.m_pCapabilityRemoval);
    merged.m_pDisableBasedOnFeaturePriority =
        MergeConstraintOption(m_pDisableBasedOnFeaturePriority, other.m_pDisableBasedOnFeaturePriority);
    merged.m_pRollback = MergeConstraintOption(m_pRollback, other.m_pRollback);
    merged.m_pCbr = MergeConstraintOption(m_pCbr, other.m_pCbr);
    merged.m_pDebug = MergeConstraintOption(m_pDebug, other.m_pDebug);
    merged.m_pInfoBtnMsgId = MergeConstraintOption(m_pInfoBtnMsgId, other.m_pInfoBtnMsgId);
    // Chosen by hand because an empty pointer, not an empty optional, marks this field as unset.
    // One request is taken whole; the two are not combined.
    merged.m_pMsgRequest = other.m_pMsgRequest ? other.m_pMsgRequest : m_pMsgRequest;
    merged.m_pPriority = MergeConstraintOption(m_pPriority, other.m_pPriority);
    return merged;
}

bool ConstraintMkIIOptions::operator==(const ConstraintMkIIOptions& other) const
{
    if (this == &other) {
        return true;
    }
    // IsEqual is reached only when both requests exist. Two missing requests are equal, and one
    // missing request makes the objects differ.
    const bool requestsEqual = (!m_pMsgRequest || !other.m_pMsgRequest) ? !m_pMsgRequest && !other.m_pMsgRequest
                                                                        : m_pMsgRequest->IsEqual(*other.m_pMsgRequest);
    return ConstraintOptionsEqual(m_pConstraintType, other.m_pConstraintType) &&
           ConstraintOptionsEqual(m_pDisableBehavior, other.m_pDisableBehavior) &&
           ConstraintOptionsEqual(m_pCapabilityRemoval, other.m_pCapabilityRemoval) &&
           ConstraintOptionsEqual(m_pDisableBasedOnFeaturePriority, other.m_pDisableBasedOnFeaturePriority) &&
           ConstraintOptionsEqual(m_pRollback, other.m_pRollback) && ConstraintOptionsEqual(m_pCbr, other.m_pCbr) &&
           ConstraintOptionsEqual(m_pDebug, other.m_pDebug) &&
           ConstraintOptionsEqual(m_pInfoBtnMsgId, other.m_pInfoBtnMsgId) && requestsEqual &&
           ConstraintOptionsEqual(m_pPriority, other.m_pPriority);
}

bool ConstraintMkIIOptions::operator<(const ConstraintMkIIOptions& other) const
{
    if (this == &other) {
        return false;
    }
    const bool requestLess = !m_pMsgRequest || !other.m_pMsgRequest || m_pMsgRequest->LessThan(*other.m_pMsgRequest);
    return ConstraintOptionLess(m_pConstraintType, other.m_pConstraintType) &&
           ConstraintOptionLess(m_pDisableBehavior, other.m_pDisableBehavior) &&
           ConstraintOptionLess(m_pCapabilityRemoval, other.m_pCapabilityRemoval) &&
           ConstraintOptionLess(m_pDisableBasedOnFeaturePriority, other.m_pDisableBasedOnFeaturePriority) &&
           ConstraintOptionLess(m_pRollback, other.m_pRollback) && ConstraintOptionLess(m_pCbr, other.m_pCbr) &&
           ConstraintOptionLess(m_pDebug, other.m_pDebug) &&
           ConstraintOptionLess(m_pInfoBtnMsgId, other.m_pInfoBtnMsgId) && requestLess &&
           ConstraintOptionLess(m_pPriority, other.m_pPriority);
}

// The new object has its own fields, with unset ones still unset, but refers to the same message
// request.
TvkSharedPtr<ConstraintMkIIOptions> ConstraintMkIIOptions::Clone() const
{
    return MakeTvkShared<ConstraintMkIIOptions>(*this);
}

CXString ConstraintMkIIOptions::GetConstraintTypeDumpDisplayString(bool withDefaults) const
{
    // The base and the name table belong together: type 12 gives index 2 and so
    // CT_INTERATTRIBUTE_DEFAULT_RESTRICTION.
    return ConstraintOptionDumpText(m_pConstraintType, withDefaults, CT_INTERATTRIBUTE_RESTRICTION,
                                    kConstraintTypeNames, "*CT_INTERATTRIBUTE_RESTRICTION");
}

CXString ConstraintMkIIOptions::GetDisableBehaviorDumpDisplayString(bool withDefaults) const
{
    return ConstraintOptionDumpText(m_pDisableBehavior, withDefaults, DBE_DISABLE_VALUES_ONLY, kDisableBehaviorNames,
                                    "*DBE_DISABLE_VALUES_ONLY");
}

CXString ConstraintMkIIOptions::GetAllowOrPreventCapabilityRemovalDumpDisplayString(bool withDefaults) const
{
    return ConstraintOptionDumpText(m_pCapabilityRemoval, withDefaults, CRE_ALLOW_CAPABILITY_REMOVAL,
                                    kCapabilityRemovalNames, "*CRE_ALLOW_CAPABILITY_REMOVAL");
}

CXString ConstraintMkIIOptions::GetDisableBasedOnFeaturePriorityDumpDisplayString(bool withDefaults) const
{
    return ConstraintOptionDumpText(m_pDisableBasedOnFeaturePriority, withDefaults,
                                    DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY, kDisableBasedOnFeaturePriorityNames,
                                    "*DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY");
}

CXString ConstraintMkIIOptions::GetAllowOrPreventRollbackDumpDisplayString(bool withDefaults) const
{
    return ConstraintOptionDumpText(m_pRollback, withDefaults, RB_ALLOW_ROLLBACK, kRollbackNames, "*RB_ALLOW_ROLLBACK");
}

CXString ConstraintMkIIOptions::GetIsCbrConstraintDumpDisplayString(bool withDefaults) const
{
    return ConstraintOptionDumpText(m_pCbr, withDefaults, CBR_FALSE, kCbrNames, "*CBR_FALSE");
}

CXString ConstraintMkIIOptions::GetConstraintDebugDumpDisplayString(bool withDefaults) const
{
    return ConstraintOptionDumpText(m_pDebug, withDefaults, CDBG_CONSTRAINT_DEBUG_NONE, kConstraintDebugNames,
                                    "*CDBG_CONSTRAINT_DEBUG_NONE");
}

CXString ConstraintMkIIOptions::GetConstrInfoBtnMsgResIdDumpDisplayString(bool withDefaults) const
{
    // The id is a free number with no name table, so it is formatted here instead of going through
    // the shared helper.
    if (m_pInfoBtnMsgId) {
        return TavikUtilities::formatString("InfoBtnMsgResId: %u", *m_pInfoBtnMsgId);
    }
    return withDefaults ? CXString("InfoBtnMsgResId: 0") : CXString();
}

CXString ConstraintMkIIOptions::GetPriorityDumpDisplayString(bool withDefaults) const
{
    if (m_pPriority) {
        const CXString name = DataModelIds::GetObserverPriorityDebugDisplayString(*m_pPriority);
        // A priority without a known name becomes the empty string, in line with how the other
        // fields show a number outside their enumeration.
        return name == CXString("UNKNOWN!") ? CXString() : name;
    }
    return withDefaults ? CXString("*OBSERVER_PRIORITY_CONSTRAINTS") : CXString();
}

CXString ConstraintMkIIOptions::GetDumpDisplayString(bool withDefaults) const
{
    // Runs parallel to texts below: entry i of both must stand for the same field. The loop takes
    // its length from this array, so an entry added only here would make it read past the end of
    // texts. The message request has no entry, so objects that differ only in it give the same
    // text.
    const bool set[] = {
        m_pConstraintType.has_value(),
        m_pDisableBehavior.has_value(),
        m_pCapabilityRemoval.has_value(),
        m_pDisableBasedOnFeaturePriority.has_value(),
        m_pRollback.has_value(),
        m_pCbr.has_value(),
        m_pDebug.has_value(),
        m_pInfoBtnMsgId.has_value(),
        m_pPriority.has_value(),
    };
    const CXString texts[] = {
        GetConstraintTypeDumpDisplayString(withDefaults),
        GetDisableBehaviorDumpDisplayString(withDefaults),
        GetAllowOrPreventCapabilityRemovalDumpDisplayString(withDefaults),
        GetDisableBasedOnFeaturePriorityDumpDisplayString(withDefaults),
        GetAllowOrPreventRollbackDumpDisplayString(withDefaults),
        GetIsCbrConstraintDumpDisplayString(withDefaults),
        GetConstraintDebugDumpDisplayString(withDefaults),
        GetConstrInfoBtnMsgResIdDumpDisplayString(withDefaults),
        GetPriorityDumpDisplayString(withDefaults),
    };
    CXString text;
    for (std::size_t i = 0; i < std::size(set); ++i) {
        // Type 10 and rollback 51 alone give "CT_INTERATTRIBUTE_RESTRICTION, RB_PREVENT_ROLLBACK,
        // " with the last separator kept. A set field whose text is empty still adds its
        // separator, and an object with none of these fields set gives an empty string.
        if (set[i]) {
            text += texts[i];
            text += ", ";
        }
    }
    return text;
}
