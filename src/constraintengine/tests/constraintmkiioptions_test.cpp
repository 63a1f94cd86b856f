/*
 * Pins down how constraint options behave when only some of their fields are set. Getters answer
 * with a default for an unset field, and for some fields that default depends on the constraint
 * type; merging, equality and the dump texts also depend on which fields were set. The tests
 * therefore check effective values alongside IsDisableBehaviorSpecified and the dumps, which tell
 * a stored value from a derived one. Test requests and generators take the place of real messages,
 * and the last test checks the operators of those message classes themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintmsggenerator.h"
#include "constraintengine/iconstraintmsgrequest.h"
#include "constraintengine/tests/testmessages.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"

namespace constraintmkiioptions_test {

using Options = ConstraintMkIIOptions;
using namespace DataModelIds;

using enginetesting::TestGenerator;
using enginetesting::TestRequest;

// The four answers that can change with the constructor argument; ExpectDefaults holds the others
// to fixed values.
struct Defaults {
    Options::ConstraintType type;
    Options::DisableBehaviorEnum disable;
    Options::AllowOrPreventRollbackEnum rollback;
    ObserverPriorityEnum priority;
};

void ExpectDefaults(const Options& options, const Defaults& expected, const char* what)
{
    EXPECT_EQ(options.GetConstraintType(), expected.type) << what;
    EXPECT_EQ(options.GetDisableBehaviorEnum(), expected.disable) << what;
    EXPECT_EQ(options.GetAllowOrPreventRollbackEnum(), expected.rollback) << what;
    EXPECT_EQ(options.GetPriority(), expected.priority) << what;
    // From here on the expected values are constants: no row of the table, whatever its type or
    // priority, may change them.
    EXPECT_EQ(options.GetAllowOrPreventCapabilityRemovalEnum(), Options::CRE_ALLOW_CAPABILITY_REMOVAL) << what;
    EXPECT_EQ(options.GetDisableBasedOnFeaturePriorityEnum(), Options::DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY) << what;
    EXPECT_EQ(options.GetConstraintDebugEnum(), Options::CDBG_CONSTRAINT_DEBUG_NONE) << what;
    EXPECT_EQ(options.GetInfoBtnMsgId(), 0u) << what;
    EXPECT_FALSE(options.IsCbr()) << what;
    EXPECT_FALSE(options.GetConstraintMsgRequest()) << what;
}

TEST(ConstraintMkIIOptions, DefaultsFollowTheConstraintType)
{
    // The argument's type selects the constructor and so the field that is set. Synchronization is
    // the one row that stores a disable behaviour; the preference row also answers
    // DBE_DISABLE_NOTHING, but derives it from the type. Type 14 lies outside the enumeration and
    // gets DBE_DISABLE_NOTHING with the general priority, so an unknown type does not take on the
    // restriction's behaviour.
    const struct {
        const char* what;
        Options options;
        Defaults expected;
        bool disableSpecified;
    } cases[] = {
        {"nothing set",
         Options(),
         {Options::CT_INTERATTRIBUTE_RESTRICTION, Options::DBE_DISABLE_VALUES_ONLY, Options::RB_ALLOW_ROLLBACK,
          OBSERVER_PRIORITY_CONSTRAINTS},
         false},
        {"restriction",
         Options(Options::CT_INTERATTRIBUTE_RESTRICTION),
         {Options::CT_INTERATTRIBUTE_RESTRICTION, Options::DBE_DISABLE_VALUES_ONLY, Options::RB_ALLOW_ROLLBACK,
          OBSERVER_PRIORITY_CONSTRAINTS},
         false},
        {"preference",
         Options(Options::CT_INTERATTRIBUTE_PREFERENCE),
         {Options::CT_INTERATTRIBUTE_PREFERENCE, Options::DBE_DISABLE_NOTHING, Options::RB_ALLOW_ROLLBACK,
          OBSERVER_PRIORITY_CONSTRAINTS_INTERATTRIBUTE_PREFERENCES},
         false},
        {"default restriction",
         Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION),
         {Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION, Options::DBE_DISABLE_VALUES_ONLY, Options::RB_ALLOW_ROLLBACK,
          OBSERVER_PRIORITY_CONSTRAINTS_DEFAULT_RESTRICTION},
         false},
        {"synchronization",
         Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION),
         {Options::CT_INTERATTRIBUTE_SYNCHRONIZATION, Options::DBE_DISABLE_NOTHING, Options::RB_PREVENT_ROLLBACK,
          OBSERVER_PRIORITY_FEATURE_SYNC},
         true},
        {"a type outside the enumeration",
         Options(static_cast<Options::ConstraintType>(14)),
         {static_cast<Options::ConstraintType>(14), Options::DBE_DISABLE_NOTHING, Options::RB_ALLOW_ROLLBACK,
          OBSERVER_PRIORITY_CONSTRAINTS},
         false},
        {"a priority of its own",
         Options(OBSERVER_PRIORITY_CONSTRAINTS_LOW),
         {Options::CT_INTERATTRIBUTE_RESTRICTION, Options::DBE_DISABLE_VALUES_ONLY, Options::RB_ALLOW_ROLLBACK,
          OBSERVER_PRIORITY_CONSTRAINTS_LOW},
         false},
    };
    for (const auto& c : cases) {
        ExpectDefaults(c.options, c.expected, c.what);
        EXPECT_EQ(c.options.IsDisableBehaviorSpecified(), c.disableSpecified) << c.what;
    }
    // Passing true does not fill in defaults here: with nothing set the joined text is empty,
    // while the single-field functions tested below do return their defaults.
    EXPECT_EQ(Options().GetDumpDisplayString(true).ToUtf8(), "");

    // An explicit priority wins over the type's.
    Options preference(Options::CT_INTERATTRIBUTE_PREFERENCE);
    preference.SetPriority(OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED);
    EXPECT_EQ(preference.GetPriority(), OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED);
}

TEST(ConstraintMkIIOptions, EachConstructorAndSetterSetsOneField)
{
    EXPECT_EQ(Options(Options::DBE_DISABLE_CONTROLS_AND_HIDE).GetDisableBehaviorEnum(),
              Options::DBE_DISABLE_CONTROLS_AND_HIDE);
    EXPECT_EQ(Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL).GetAllowOrPreventCapabilityRemovalEnum(),
              Options::CRE_PREVENT_CAPABILITY_REMOVAL);
    EXPECT_EQ(Options(Options::DFP_DISABLE_REGARDLESS_OF_FEATURE_PRIORITY).GetDisableBasedOnFeaturePriorityEnum(),
              Options::DFP_DISABLE_REGARDLESS_OF_FEATURE_PRIORITY);
    EXPECT_EQ(Options(Options::RB_PREVENT_ROLLBACK).GetAllowOrPreventRollbackEnum(), Options::RB_PREVENT_ROLLBACK);
    EXPECT_TRUE(Options(Options::CBR_TRUE).IsCbr());
    EXPECT_FALSE(Options(Options::CBR_FALSE).IsCbr());
    EXPECT_EQ(Options(Options::CDBG_CONSTRAINT_DEBUG_TEST).GetConstraintDebugEnum(),
              Options::CDBG_CONSTRAINT_DEBUG_TEST);
    // An unsigned argument is taken as the message id. The type stays unset and still reads as the
    // restriction.
    EXPECT_EQ(Options(2901u).GetInfoBtnMsgId(), 2901u);
    EXPECT_EQ(Options(2901u).GetConstraintType(), Options::CT_INTERATTRIBUTE_RESTRICTION);

    const TvkSharedPtr<IConstraintMsgRequest> request(new TestRequest(0));
    EXPECT_EQ(Options(request).GetConstraintMsgRequest().get(), request.get());

    // Every field gets a value other than its default, so a setter that wrote to the wrong field
    // would show up in the dump.
    Options options;
    options.SetConstraintType(Options::CT_INTERATTRIBUTE_PREFERENCE);
    options.SetDisableBehaviorEnum(Options::DBE_DISABLE_CONTROLS);
    options.SetAllowOrPreventCapabilityRemovalEnum(Options::CRE_PREVENT_CAPABILITY_REMOVAL);
    options.SetDisableBasedOnFeaturePriorityEnum(Options::DFP_DISABLE_REGARDLESS_OF_FEATURE_PRIORITY);
    options.SetAllowOrPreventRollbackEnum(Options::RB_PREVENT_ROLLBACK);
    options.SetIsCbr(true);
    options.SetConstraintDebugEnum(Options::CDBG_CONSTRAINT_DEBUG_USE_1ST_GEN_ENGINE);
    options.SetInfoBtnMsgId(7);
    options.SetConstraintMsgRequest(request);
    options.SetPriority(OBSERVER_PRIORITY_CONSTRAINTS_LOW);
    // The fields come in a fixed order, each followed by a comma and a space, the last included.
    // The message request has no text in the dump, so it is checked on its own afterwards.
    EXPECT_EQ(options.GetDumpDisplayString(false).ToUtf8(),
              "CT_INTERATTRIBUTE_PREFERENCE, DBE_DISABLE_CONTROLS, CRE_PREVENT_CAPABILITY_REMOVAL, "
              "DFP_DISABLE_REGARDLESS_OF_FEATURE_PRIORITY, RB_PREVENT_ROLLBACK, CBR_TRUE, "
              "CDBG_CONSTRAINT_DEBUG_USE_1ST_GEN_ENGINE, InfoBtnMsgResId: 7, OBSERVER_PRIORITY_CONSTRAINTS_LOW, ");
    EXPECT_EQ(options.GetConstraintMsgRequest().get(), request.get());
    options.SetIsCbr(false);
    EXPECT_FALSE(options.IsCbr());
    // A field set to false is still set: its text appears even though defaults were not asked for,
    // and it carries no star.
    EXPECT_EQ(options.GetIsCbrConstraintDumpDisplayString(false).ToUtf8(), "CBR_FALSE");

    // Copies own their fields and share the request.
    const Options copy(options);
    // Changing the original after copying must not reach the copy, which keeps 7.
    options.SetInfoBtnMsgId(8);
    EXPECT_EQ(copy.GetInfoBtnMsgId(), 7u);
    EXPECT_EQ(copy.GetConstraintMsgRequest().get(), request.get());
    // Starts from a synchronization, which has its own disable behaviour and rollback stored, so
    // the assignment has to replace fields and not merely add to them.
    Options assigned(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION);
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
    const TvkSharedPtr<Options> clone = copy.Clone();
    EXPECT_TRUE(*clone == copy);
    EXPECT_NE(clone.get(), &copy);
}

TEST(ConstraintMkIIOptions, MergeTakesTheSetFieldsRightOperandFirst)
{
    // An unset operand contributes nothing on either side, so the one priority survives in both
    // orders. When both sides set it, the right one replaces the left.
    const Options prio11(OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED);
    EXPECT_EQ((prio11 | Options()).GetPriority(), OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED);
    EXPECT_EQ((Options() | prio11).GetPriority(), OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED);
    EXPECT_EQ((prio11 | Options(OBSERVER_PRIORITY_CONSTRAINTS_LOW)).GetPriority(), OBSERVER_PRIORITY_CONSTRAINTS_LOW);

    // The merged type can overrule the merged behaviour. Controls joined with a default
    // restriction or a preference end up as DBE_DISABLE_NOTHING, though controls is the only
    // behaviour that was set; with a plain restriction or no type they stay. A default restriction
    // on its own answers DBE_DISABLE_VALUES_ONLY, so the first row's result comes from the merge
    // and not from the type's default.
    const Options controls(Options::DBE_DISABLE_CONTROLS);
    const struct {
        const char* what;
        Options merged;
        Options::DisableBehaviorEnum disable;
    } cases[] = {
        {"default restriction | controls", Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) | controls,
         Options::DBE_DISABLE_NOTHING},
        {"controls | preference", controls | Options(Options::CT_INTERATTRIBUTE_PREFERENCE),
         Options::DBE_DISABLE_NOTHING},
        {"restriction | controls", Options(Options::CT_INTERATTRIBUTE_RESTRICTION) | controls,
         Options::DBE_DISABLE_CONTROLS},
        {"no type | controls", Options() | controls, Options::DBE_DISABLE_CONTROLS},
        {"synchronization's own behaviour stays", Options(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION) | Options(),
         Options::DBE_DISABLE_NOTHING},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.merged.GetDisableBehaviorEnum(), c.disable) << c.what;
        // The result counts as set in every row, including those where the type overruled the
        // given value.
        EXPECT_TRUE(c.merged.IsDisableBehaviorSpecified()) << c.what;
    }

    const TvkSharedPtr<IConstraintMsgRequest> left(new TestRequest(0));
    const TvkSharedPtr<IConstraintMsgRequest> right(new TestRequest(0));
    EXPECT_EQ((Options(left) | Options(right)).GetConstraintMsgRequest().get(), right.get());
    EXPECT_EQ((Options(left) | Options()).GetConstraintMsgRequest().get(), left.get());
    // Different fields do not compete, so the id from the left and the flag from the right both
    // arrive.
    EXPECT_EQ((Options(2u) | Options(Options::CBR_TRUE)).GetInfoBtnMsgId(), 2u);
    EXPECT_TRUE((Options(2u) | Options(Options::CBR_TRUE)).IsCbr());
    // Merging must not turn derived defaults into stored ones.
    EXPECT_FALSE((Options() | Options()).IsDisableBehaviorSpecified());
}

TEST(ConstraintMkIIOptions, EqualityWantsTheSameFieldsSet)
{
    const TvkSharedPtr<IConstraintMsgRequest> request(new TestRequest(0));
    const TvkSharedPtr<IConstraintMsgRequest> another(new TestRequest(0));
    // Equality looks at which fields are set as well as at their values: a stored
    // CT_INTERATTRIBUTE_RESTRICTION and an empty object give the same type through the getter, yet
    // are unequal. The two requests are built from the same argument and still make their options
    // differ.
    const struct {
        const char* what;
        Options a;
        Options b;
        bool equal;
    } cases[] = {
        {"nothing set", Options(), Options(), true},
        {"set to the default on one side", Options(Options::CT_INTERATTRIBUTE_RESTRICTION), Options(), false},
        {"same type", Options(Options::CT_INTERATTRIBUTE_PREFERENCE), Options(Options::CT_INTERATTRIBUTE_PREFERENCE),
         true},
        {"other message id", Options(1u), Options(2u), false},
        {"priority on one side", Options(OBSERVER_PRIORITY_CONSTRAINTS), Options(), false},
        {"the same request", Options(request), Options(request), true},
        {"another request", Options(request), Options(another), false},
        {"a request on one side", Options(request), Options(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // Asked both ways, because a field set on one side only must count whichever operand holds
        // it.
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
    }
}

TEST(ConstraintMkIIOptions, OrderComparesTheFieldsSetOnTheLeft)
{
    EXPECT_TRUE(Options(Options::CT_INTERATTRIBUTE_RESTRICTION) < Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
    EXPECT_FALSE(Options(Options::CT_INTERATTRIBUTE_PREFERENCE) < Options(Options::CT_INTERATTRIBUTE_RESTRICTION));
    EXPECT_FALSE(Options(Options::CT_INTERATTRIBUTE_PREFERENCE) < Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
    // A type set on the left does not sort before an empty object, although equality holds the two
    // apart.
    EXPECT_FALSE(Options(Options::CT_INTERATTRIBUTE_RESTRICTION) < Options());
    EXPECT_TRUE(Options(1u) < Options(2u));
    const Options options;
    // Nothing may be less than itself, or ordered containers such as std::set would break.
    EXPECT_FALSE(options < options);
}

TEST(ConstraintMkIIOptions, DumpTextsMarkDefaults)
{
    const Options none;
    // Each row calls one function twice, with and without defaults wanted. A star marks a default
    // that is not stored; the message id is the exception and shows a plain 0.
    const struct {
        const char* what;
        CXString withDefaults;
        CXString without;
        std::string defaultText;
    } unset[] = {
        {"type", none.GetConstraintTypeDumpDisplayString(true), none.GetConstraintTypeDumpDisplayString(false),
         "*CT_INTERATTRIBUTE_RESTRICTION"},
        {"disable", none.GetDisableBehaviorDumpDisplayString(true), none.GetDisableBehaviorDumpDisplayString(false),
         "*DBE_DISABLE_VALUES_ONLY"},
        {"removal", none.GetAllowOrPreventCapabilityRemovalDumpDisplayString(true),
         none.GetAllowOrPreventCapabilityRemovalDumpDisplayString(false), "*CRE_ALLOW_CAPABILITY_REMOVAL"},
        {"feature priority", none.GetDisableBasedOnFeaturePriorityDumpDisplayString(true),
         none.GetDisableBasedOnFeaturePriorityDumpDisplayString(false), "*DFP_DISABLE_IF_LOWER_FEATURE_PRIORITY"},
        {"rollback", none.GetAllowOrPreventRollbackDumpDisplayString(true),
         none.GetAllowOrPreventRollbackDumpDisplayString(false), "*RB_ALLOW_ROLLBACK"},
        {"cbr", none.GetIsCbrConstraintDumpDisplayString(true), none.GetIsCbrConstraintDumpDisplayString(false),
         "*CBR_FALSE"},
        {"debug", none.GetConstraintDebugDumpDisplayString(true), none.GetConstraintDebugDumpDisplayString(false),
         "*CDBG_CONSTRAINT_DEBUG_NONE"},
        {"message id", none.GetConstrInfoBtnMsgResIdDumpDisplayString(true),
         none.GetConstrInfoBtnMsgResIdDumpDisplayString(false), "InfoBtnMsgResId: 0"},
        {"priority", none.GetPriorityDumpDisplayString(true), none.GetPriorityDumpDisplayString(false),
         "*OBSERVER_PRIORITY_CONSTRAINTS"},
    };
    for (const auto& c : unset) {
        EXPECT_EQ(c.withDefaults.ToUtf8(), c.defaultText) << c.what;
        EXPECT_EQ(c.without.ToUtf8(), "") << c.what;
    }

    // The marked defaults do not follow the type.
    const Options sync(Options::CT_INTERATTRIBUTE_PREFERENCE);
    // This preference would answer DBE_DISABLE_NOTHING and the preference priority through its
    // getters. The dump shows the general defaults instead, starred because neither field is
    // stored; the type is stored and carries no star.
    EXPECT_EQ(sync.GetDisableBehaviorDumpDisplayString(true).ToUtf8(), "*DBE_DISABLE_VALUES_ONLY");
    EXPECT_EQ(sync.GetPriorityDumpDisplayString(true).ToUtf8(), "*OBSERVER_PRIORITY_CONSTRAINTS");
    EXPECT_EQ(sync.GetConstraintTypeDumpDisplayString(true).ToUtf8(), "CT_INTERATTRIBUTE_PREFERENCE");

    // A set value outside its enumeration has no text.
    EXPECT_EQ(Options(static_cast<Options::DisableBehaviorEnum>(25)).GetDisableBehaviorDumpDisplayString(true).ToUtf8(),
              "");
    // The same holds for a priority: it is set, so the starred default does not take its place,
    // and the text stays empty.
    EXPECT_EQ(Options(static_cast<ObserverPriorityEnum>(27000)).GetPriorityDumpDisplayString(true).ToUtf8(), "");

    const Options synchronization(Options::CT_INTERATTRIBUTE_SYNCHRONIZATION);
    // One constructor argument has stored three fields. The priority is missing from the text
    // because it is derived from the type, not stored.
    EXPECT_EQ(synchronization.GetDumpDisplayString(true).ToUtf8(),
              "CT_INTERATTRIBUTE_SYNCHRONIZATION, DBE_DISABLE_NOTHING, RB_PREVENT_ROLLBACK, ");
}

TEST(ConstraintMkIIOptions, ComeFromTheThreadsPool)
{
    FixedBlockSizeMemoryPool& pool =
        CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetPool(COREDLL_POOL_CONSTRAINTMKIIOPTIONS);
    // The block size is tied to sizeof, so adding a field to the class has to change the pool's
    // blocks with it.
    EXPECT_EQ(pool.GetBlockSize(), sizeof(ConstraintMkIIOptions));
    // The clone is taken from a temporary that is gone after this line, so it must own its values.
    const TvkSharedPtr<Options> clone = Options(Options::CT_INTERATTRIBUTE_PREFERENCE).Clone();
    EXPECT_EQ(clone->GetPriority(), OBSERVER_PRIORITY_CONSTRAINTS_INTERATTRIBUTE_PREFERENCES);
}

TEST(ConstraintMessages, OperatorsAskTheImplementations)
{
    TestGenerator first(0);
    TestGenerator second(0);
    TestGenerator other(1);
    EXPECT_TRUE(first == first);
    // Both were built with the same argument, so equality here goes by more than the message type.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first < other);
    EXPECT_FALSE(other < first);
    // Distinct generators of one type must still order one way or the other. Which comes first is
    // left open; the two answers only have to be opposite.
    EXPECT_NE(first < second, second < first);
    EXPECT_EQ(other.GetConstraintMsgTypeEnum(), 1);

    const std::vector<TvkSharedPtr<IConstraintMsgRequest>> requests{
        TvkSharedPtr<IConstraintMsgRequest>(new TestRequest(0)),
        TvkSharedPtr<IConstraintMsgRequest>(new TestRequest(0))};
    // The text carries the number of requests passed in, which shows that the whole list reaches
    // the implementation.
    EXPECT_EQ(first.GenerateMessage(requests).ToUtf8(), "2 requests");
    EXPECT_EQ(requests[0]->GetConstraintMsgTypeEnum(), 0);
}

}  // namespace constraintmkiioptions_test
