// How one constraint behaves: the kind of relation, how excluded values and
// controls show, whether capabilities may be removed or the constraint
// rolled back, whether it came from the device's context-based
// restrictions, at which notification priority it runs and which message
// goes with it. Every field is optional; an unset field falls back to a
// default, which for the disable behaviour and the priority depends on the
// constraint type. Options objects come from the calling thread's pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class IConstraintMsgRequest;

class ConstraintMkIIOptions {
public:
    enum ConstraintType : std::int32_t {
        CT_INTERATTRIBUTE_RESTRICTION = 10,
        CT_INTERATTRIBUTE_PREFERENCE = 11,
        CT_INTERATTRIBUTE_DEFAULT_RESTRICTION = 12,
        CT_INTERATTRIBUTE_SYNCHRONIZATION = 13,
    };
    enum DisableBehaviorEnum : std::int32_t {
        DBE_DISABLE_VALUES_ONLY = 20,
        DBE_DISABLE_CONTROLS = 21,
        DBE_DISABLE_CONTROLS_AND_HIDE = 22,
        DBE_DISABLE_CONTROLS_AND_CLEAR = 23,
        DBE_DISABLE_NOTHING = 24,
    };
    enum AllowOrPreventCapabilityRemovalEnum : std::int32_t {
        CRE_ALLOW_CAPABILITY_REMOVAL = 30,
        CRE_PREVENT_CAPABILITY_REMOVAL = 31,
    };
    enum DisableBasedOnFeaturePriorityEnum : std::int32_t {
        DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY = 40,
        DFP_DISABLE_REGARDLESS_OF_FEATURE_PRIORITY = 41,
    };
    enum AllowOrPreventRollbackEnum : std::int32_t {
        RB_ALLOW_ROLLBACK = 50,
        RB_PREVENT_ROLLBACK = 51,
    };
    enum IsCBRConstraintEnum : std::int32_t {
        CBR_FALSE = 60,
        CBR_TRUE = 61,
    };
    enum ConstraintDebugEnum : std::int32_t {
        CDBG_CONSTRAINT_DEBUG_NONE = 70,
        CDBG_CONSTRAINT_DEBUG_USE_1ST_GEN_ENGINE = 71,
        CDBG_CONSTRAINT_DEBUG_TEST = 72,
    };

    // Nothing set.
    ConstraintMkIIOptions();
    // Each sets its field alone, except that a synchronization also
    // disables nothing and prevents rollback.
    explicit ConstraintMkIIOptions(ConstraintType type);
    explicit ConstraintMkIIOptions(DisableBehaviorEnum behavior);
    explicit ConstraintMkIIOptions(AllowOrPreventCapabilityRemovalEnum removal);
    explicit ConstraintMkIIOptions(DisableBasedOnFeaturePriorityEnum disableBasedOnPriority);
    explicit ConstraintMkIIOptions(AllowOrPreventRollbackEnum rollback);
    explicit ConstraintMkIIOptions(IsCBRConstraintEnum cbr);
    explicit ConstraintMkIIOptions(ConstraintDebugEnum debug);
    // The information button's message resource id.
    explicit ConstraintMkIIOptions(unsigned int infoBtnMsgId);
    // Shared, not copied.
    explicit ConstraintMkIIOptions(const TvkSharedPtr<IConstraintMsgRequest>& request);
    explicit ConstraintMkIIOptions(DataModelIds::ObserverPriorityEnum priority);
    // The message request is shared.
    ConstraintMkIIOptions(const ConstraintMkIIOptions& other);
    ConstraintMkIIOptions& operator=(const ConstraintMkIIOptions& other);
    ~ConstraintMkIIOptions();

    // From and to the calling thread's "ConstraintMkIIOptions" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // The value, or its default.
    ConstraintType GetConstraintType() const;
    // DBE_DISABLE_VALUES_ONLY for a restriction, a default restriction or no
    // type; DBE_DISABLE_NOTHING for the other types.
    DisableBehaviorEnum GetDisableBehaviorEnum() const;
    AllowOrPreventCapabilityRemovalEnum GetAllowOrPreventCapabilityRemovalEnum() const;
    DisableBasedOnFeaturePriorityEnum GetDisableBasedOnFeaturePriorityEnum() const;
    AllowOrPreventRollbackEnum GetAllowOrPreventRollbackEnum() const;
    ConstraintDebugEnum GetConstraintDebugEnum() const;
    unsigned int GetInfoBtnMsgId() const;
    // By type when not set: restriction 26012, preference 26010, default
    // restriction 26015, synchronization 26007; 26012 for any other or none.
    DataModelIds::ObserverPriorityEnum GetPriority() const;
    // Possibly empty.
    const TvkSharedPtr<IConstraintMsgRequest>& GetConstraintMsgRequest() const { return m_pMsgRequest; }
    bool IsCbr() const;
    bool IsDisableBehaviorSpecified() const { return m_pDisableBehavior.has_value(); }

    void SetConstraintType(ConstraintType type);
    void SetDisableBehaviorEnum(DisableBehaviorEnum behavior);
    void SetAllowOrPreventCapabilityRemovalEnum(AllowOrPreventCapabilityRemovalEnum removal);
    void SetDisableBasedOnFeaturePriorityEnum(DisableBasedOnFeaturePriorityEnum disableBasedOnPriority);
    void SetAllowOrPreventRollbackEnum(AllowOrPreventRollbackEnum rollback);
    void SetIsCbr(bool cbr);
    void SetConstraintDebugEnum(ConstraintDebugEnum debug);
    void SetInfoBtnMsgId(unsigned int infoBtnMsgId);
    void SetConstraintMsgRequest(const TvkSharedPtr<IConstraintMsgRequest>& request);
    void SetPriority(DataModelIds::ObserverPriorityEnum priority);

    // Field by field the right operand's value where it has one, else the
    // left's. A type other than restriction then disables nothing.
    ConstraintMkIIOptions operator|(const ConstraintMkIIOptions& other) const;
    // Every field unset on both sides or set to the same value; requests by
    // their own equality.
    bool operator==(const ConstraintMkIIOptions& other) const;
    // Every field set here is set in other to a greater value.
    bool operator<(const ConstraintMkIIOptions& other) const;
    TvkSharedPtr<ConstraintMkIIOptions> Clone() const;

    // A set field's name ("" for a number outside its enumeration); an unset
    // one's default marked with "*" when defaults are asked for, else "".
    CXString GetConstraintTypeDumpDisplayString(bool withDefaults) const;
    CXString GetDisableBehaviorDumpDisplayString(bool withDefaults) const;
    CXString GetAllowOrPreventCapabilityRemovalDumpDisplayString(bool withDefaults) const;
    CXString GetDisableBasedOnFeaturePriorityDumpDisplayString(bool withDefaults) const;
    CXString GetAllowOrPreventRollbackDumpDisplayString(bool withDefaults) const;
    CXString GetIsCbrConstraintDumpDisplayString(bool withDefaults) const;
    CXString GetConstraintDebugDumpDisplayString(bool withDefaults) const;
    // "InfoBtnMsgResId: <id>", unmarked: its default is 0.
    CXString GetConstrInfoBtnMsgResIdDumpDisplayString(bool withDefaults) const;
    CXString GetPriorityDumpDisplayString(bool withDefaults) const;
    // The set fields' texts in field order, each followed by ", ".
    CXString GetDumpDisplayString(bool withDefaults) const;
    void Dump(bool) const {}

private:
    // Held inline: the engine reads them on every constraint run.
    template <class T>
    using Optional = std::optional<T>;

    Optional<ConstraintType> m_pConstraintType;
    Optional<DisableBehaviorEnum> m_pDisableBehavior;
    Optional<AllowOrPreventCapabilityRemovalEnum> m_pCapabilityRemoval;
    Optional<DisableBasedOnFeaturePriorityEnum> m_pDisableBasedOnFeaturePriority;
    Optional<AllowOrPreventRollbackEnum> m_pRollback;
    Optional<IsCBRConstraintEnum> m_pCbr;
    Optional<ConstraintDebugEnum> m_pDebug;
    Optional<unsigned int> m_pInfoBtnMsgId;
    TvkSharedPtr<IConstraintMsgRequest> m_pMsgRequest;
    Optional<DataModelIds::ObserverPriorityEnum> m_pPriority;
};
