/*
 * Checks how a constrainable feature, meaning a feature number with a set of contexts and an
 * include-or-exclude mark, is built, copied, compared and expanded into feature infos. Tables of
 * named rows drive the checks that need no engine; Contexts and RenderedSettings turn results into
 * path strings such as 199:2/210, so order and content are compared together. The expansion tests
 * use an engine over a test host: existing list items are planted in the host, Initialize hands
 * the engine to the feature, and GetAllRepresentedFeatures then appends the infos it finds.
 * Without Initialize the expansion throws.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/tests/testenginehost.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "tavik/expectthrow.h"

namespace constrainablefeature_test {

using namespace settingidtesting;

constexpr tagFeatureEnum kMediaType = static_cast<tagFeatureEnum>(175);  // option, also inside special pages
constexpr int kCoverFront = 197;

using enginetesting::EngineWithTestHost;

// Walks the feature's own iterator, so the result keeps the order of the set. The empty path
// renders as an empty string, which makes {""} one context, the job level, while {} is no context
// at all.
std::vector<std::string> Contexts(const ConstrainableFeature& feature)
{
    std::vector<std::string> contexts;
    // GetItemThenIncrement both reads and advances, so the loop header has no increment; a second
    // call in the body would skip contexts.
    for (ContextSetIterator it = feature.GetContextSetIterator(); it.MoreItems();) {
        contexts.push_back(Render(it.GetItemThenIncrement()));
    }
    return contexts;
}

// Keeps order and duplicates, so a comparison also notices an info that was appended twice or in
// another place.
std::vector<std::string> RenderedSettings(const std::vector<TvkSharedPtr<FeatureInfo>>& infos)
{
    std::vector<std::string> settings;
    for (const TvkSharedPtr<FeatureInfo>& info : infos) {
        settings.push_back(Render(info->GetSettingIdentifier()));
    }
    return settings;
}

TEST(ConstrainableFeature, Constructors)
{
    // The default constructor gives a feature without contexts, unlike the constructor from an
    // enumerator, which has one empty context in the table below.
    const ConstrainableFeature none;
    EXPECT_EQ(none.GetFeatureEnum(), FEATURE_ENUM_TKDV_JOB);
    EXPECT_EQ(none.GetNumberOfContexts(), 0u);
    EXPECT_EQ(none.GetIncludeOrExcludeEnum(), SET_INCLUDE);

    // A setting splits at its last step: 199:2/210/175 becomes feature 175 in the context
    // 199:2/210, and a path of the single step 175 leaves the empty context. A null shared set is
    // accepted and counts as a set without contexts.
    const struct {
        const char* what;
        ConstrainableFeature feature;
        int featureEnum;
        std::vector<std::string> contexts;
        tagSetIncludeOrExcludeEnum includeOrExclude;
    } cases[] = {
        {"an enumerator", ConstrainableFeature(kMediaType), 175, {""}, SET_INCLUDE},
        {"a feature id", ConstrainableFeature(FeatureId(kMediaType)), 175, {""}, SET_INCLUDE},
        {"a setting",
         ConstrainableFeature(Id({{kPageOverrides, 2}, {kMediaCol, kNone}, {175, kNone}})),
         175,
         {"199:2/210"},
         SET_INCLUDE},
        {"a top-level setting", ConstrainableFeature(Id({{175, kNone}})), 175, {""}, SET_INCLUDE},
        {"the empty setting", ConstrainableFeature(SettingIdentifier()), 2, {""}, SET_INCLUDE},
        {"a feature in a context",
         ConstrainableFeature(FeatureId(kMediaType), Id({{kCoverFront, kNone}})),
         175,
         {"197"},
         SET_INCLUDE},
        {"a feature in a set of contexts",
         ConstrainableFeature(FeatureId(kMediaType), ContextSet::AnyCover(), SET_EXCLUDE),
         175,
         {"197", "198"},
         SET_EXCLUDE},
        {"no shared set",
         ConstrainableFeature(FeatureId(kMediaType), TvkSharedPtr<ContextSet>(), SET_INCLUDE),
         175,
         {},
         SET_INCLUDE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.feature.GetFeatureEnum(), c.featureEnum) << c.what;
        EXPECT_EQ(c.feature.GetFeatureId().GetFeatureEnum(), c.featureEnum) << c.what;
        EXPECT_EQ(Contexts(c.feature), c.contexts) << c.what;
        EXPECT_EQ(c.feature.GetIncludeOrExcludeEnum(), c.includeOrExclude) << c.what;
    }
}

TEST(ConstrainableFeature, CopiesShareTheirContexts)
{
    // The constructor that takes a shared pointer keeps that pointer, and copy construction and
    // assignment pass it on. Adding 199 to the set afterwards therefore shows up in both copies.
    auto contexts = MakeTvkShared<ContextSet>(ContextSet::AnyCover());
    const ConstrainableFeature feature(FeatureId(kMediaType), contexts, SET_INCLUDE);
    const ConstrainableFeature copy(feature);
    ConstrainableFeature assigned;
    assigned = feature;
    contexts->Add(Id({{kPageOverrides, kNone}}));
    EXPECT_EQ(Contexts(copy), (std::vector<std::string>{"197", "198", "199"}));
    EXPECT_EQ(Contexts(assigned), (std::vector<std::string>{"197", "198", "199"}));
    EXPECT_EQ(assigned.GetFeatureEnum(), 175);

    // The set-copying constructor does not share.
    const ConstrainableFeature own(FeatureId(kMediaType), *contexts, SET_INCLUDE);
    // Emptying the shared set leaves own with the contexts 197, 198 and 199, which the set held
    // when own was built.
    contexts->Clear();
    EXPECT_EQ(own.GetNumberOfContexts(), 3u);
}

TEST(ConstrainableFeature, IsRepresented)
{
    const ConstrainableFeature jobLevel(kMediaType);
    const ConstrainableFeature exceptFrontCover(FeatureId(kMediaType), ContextSet::FrontCover(), SET_EXCLUDE);
    // A context without an item number covers the items of its list: this set includes 199, so
    // 199:3/175 is represented.
    const ConstrainableFeature exceptions(FeatureId(kMediaType), ContextSet::AnyException(), SET_INCLUDE);
    // The job feature is represented by the empty path itself, but it still needs a context for
    // that; the default-constructed feature in the table has none and answers false.
    const ConstrainableFeature job(FEATURE_ENUM_TKDV_JOB);
    // The value is neither of the two enumerators. Feature and context match in its row, and the
    // answer is still false.
    const ConstrainableFeature neither(FeatureId(kMediaType), ContextSet::Job(),
                                       static_cast<tagSetIncludeOrExcludeEnum>(28003));
    const struct {
        const char* what;
        // One row binds this reference to a temporary. Brace initialisation of an aggregate
        // extends the temporary's life to that of the array, so the loop can still use it.
        const ConstrainableFeature& feature;
        SettingIdentifier setting;
        bool represented;
    } cases[] = {
        {"job level, top-level setting", jobLevel, Id({{175, kNone}}), true},
        {"job level, inside the front cover", jobLevel, Id({{kCoverFront, kNone}, {175, kNone}}), false},
        {"job level, another feature", jobLevel, Id({{kMediaCol, kNone}}), false},
        {"job level, the empty path", jobLevel, SettingIdentifier(), false},
        {"all but the front cover, top level", exceptFrontCover, Id({{175, kNone}}), true},
        {"all but the front cover, inside it", exceptFrontCover, Id({{kCoverFront, kNone}, {175, kNone}}), false},
        {"exceptions, in item 3", exceptions, Id({{kPageOverrides, 3}, {175, kNone}}), true},
        {"exceptions, at the job level", exceptions, Id({{175, kNone}}), false},
        {"job feature, the empty path", job, SettingIdentifier(), true},
        {"job feature without contexts, the empty path", ConstrainableFeature(), SettingIdentifier(), false},
        {"neither include nor exclude", neither, Id({{175, kNone}}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.feature.IsRepresented(c.setting), c.represented) << c.what;
    }
}

TEST(ConstrainableFeature, IsContextInvolved)
{
    // The answer depends on the context without the feature: 199 is involved as well as the longer
    // 199/210 beneath it, and so is the empty path, while 197 is not. A feature without contexts
    // does not even involve the empty path.
    const ConstrainableFeature mediaCols(FeatureId(kMediaType), ContextSet::AnyJobOrExceptionMediaCol(), SET_INCLUDE);
    EXPECT_TRUE(mediaCols.IsContextInvolved(Id({{kPageOverrides, kNone}})));
    EXPECT_TRUE(mediaCols.IsContextInvolved(Id({{kPageOverrides, kNone}, {kMediaCol, kNone}})));
    EXPECT_TRUE(mediaCols.IsContextInvolved(SettingIdentifier()));
    EXPECT_FALSE(mediaCols.IsContextInvolved(Id({{kCoverFront, kNone}})));
    EXPECT_FALSE(ConstrainableFeature().IsContextInvolved(SettingIdentifier()));

    // For an excluding feature the excluded contexts count as involved too: 197 is in the set of
    // covers and still answers true, just as 200:4 outside it does.
    const ConstrainableFeature exceptCovers(FeatureId(kMediaType), ContextSet::AnyCover(), SET_EXCLUDE);
    EXPECT_TRUE(exceptCovers.IsContextInvolved(Id({{kCoverFront, kNone}})));
    EXPECT_TRUE(exceptCovers.IsContextInvolved(Id({{kInsertSheet, 4}})));
}

TEST(ConstrainableFeature, RepresentsEverySettingAndEveryExistingListItem)
{
    EngineWithTestHost engine;
    // The expansion reads one unbroken run per list, so the items of a list have to stand together
    // here: 200:5 is lost because 199:1 stands before it.
    engine.host->existingContexts = {
        Id({{kCoverFront, kNone}}),  // before the run: skipped
        Id({{kInsertSheet, 0}}),     // item 0 is not an instance
        Id({{kInsertSheet, 1}}),    Id({{kInsertSheet, 2}}),
        Id({{kInsertSheet, 3}}),    Id({{kPageOverrides, 1}}),  // ends the run of inserts
        Id({{kInsertSheet, 5}}),                                // after the run: not reached
    };
    // The order in the set decides the order of the result, so the contexts are added as the
    // expected list below has them.
    ContextSet contexts;
    contexts.Add(SettingIdentifier());
    contexts.Add(Id({{kInsertSheet, kNone}}));
    contexts.Add(Id({{kCoverFront, kNone}}));
    ConstrainableFeature feature(FeatureId(kMediaType), contexts, SET_INCLUDE);
    // Has to come before the expansion, which asks the host through the engine.
    feature.Initialize(&engine.engine);

    std::vector<TvkSharedPtr<FeatureInfo>> infos;
    feature.GetAllRepresentedFeatures(infos);
    // The empty context gives 175, 197 gives 197/175, and the list context 200 opens into item 0
    // and the existing items 1 to 3. Item 0 appears once although the host listed it too.
    const std::vector<std::string> once{"175", "200:0/175", "200:1/175", "200:2/175", "200:3/175", "197/175"};
    EXPECT_EQ(RenderedSettings(infos), once);
    // Every one is registered with the host.
    for (const TvkSharedPtr<FeatureInfo>& info : infos) {
        // Comparing addresses shows that the host holds the very same object, not just an equal
        // one.
        EXPECT_EQ(engine.host->GetFeatureInfo(info->GetSettingIdentifier(), false).get(), info.get());
    }
    EXPECT_EQ(engine.host->contextQueries, 1);
    EXPECT_EQ(engine.host->queriedFeature, 175);

    // A second call appends the same infos again.
    feature.GetAllRepresentedFeatures(infos);
    ASSERT_EQ(infos.size(), 2 * once.size());
    // With six infos per call, indexes 1 and 7 both belong to 200:0/175. The same address in both
    // places shows that a repeated expansion reuses the infos.
    EXPECT_EQ(infos[1].get(), infos[once.size() + 1].get());
    EXPECT_EQ(engine.host->contextQueries, 2);
}

TEST(ConstrainableFeature, AsksForTheExistingContextsOncePerCallAndOnlyForLists)
{
    EngineWithTestHost engine;
    engine.host->existingContexts = {Id({{kPageOverrides, 1}}), Id({{kInsertSheet, 1}})};

    ConstrainableFeature plain(FeatureId(kMediaType), ContextSet::AnyJobOrCover(), SET_INCLUDE);
    plain.Initialize(&engine.engine);
    std::vector<TvkSharedPtr<FeatureInfo>> infos;
    plain.GetAllRepresentedFeatures(infos);
    EXPECT_EQ(RenderedSettings(infos), (std::vector<std::string>{"175", "197/175", "198/175"}));
    EXPECT_EQ(engine.host->contextQueries, 0);

    // Two lists, 199 and 200, share one query. 804 and 805 carry no item number and give one info
    // each, and item 0 of both lists appears without the host naming it.
    ConstrainableFeature lists(FeatureId(kMediaType), ContextSet::AnyException() | ContextSet::AnyInsert(),
                               SET_INCLUDE);
    lists.Initialize(&engine.engine);
    // The expansion appends, so the infos of the plain feature have to go first.
    infos.clear();
    lists.GetAllRepresentedFeatures(infos);
    EXPECT_EQ(RenderedSettings(infos),
              (std::vector<std::string>{"199:0/175", "199:1/175", "804/175", "200:0/175", "200:1/175", "805/175"}));
    EXPECT_EQ(engine.host->contextQueries, 1);
}

TEST(ConstrainableFeature, NeedsTheEngine)
{
    // Initialize is left out on purpose. The throw comes before anything is appended, which the
    // empty vector confirms afterwards.
    const ConstrainableFeature feature(kMediaType);
    std::vector<TvkSharedPtr<FeatureInfo>> infos;
    tavik::test::ExpectTavikThrow<ExceptionInvalidArgumentNullPointer>(
        [&] { feature.GetAllRepresentedFeatures(infos); }, "constraintengine/constrainablefeature", 0,
        "ConstrainableFeature::GetAllRepresentedFeatures");
    EXPECT_TRUE(infos.empty());
}

TEST(ConstrainableFeature, EqualityAndOrderLeaveTheEngineOut)
{
    EngineWithTestHost engine;
    ConstrainableFeature initialized(FeatureId(kMediaType), ContextSet::AnyCover(), SET_INCLUDE);
    // This is the one difference between the two features. If the comparison saw it, equal
    // features could land twice in an ordered container.
    initialized.Initialize(&engine.engine);
    const ConstrainableFeature plain(FeatureId(kMediaType), ContextSet::AnyCover(), SET_INCLUDE);
    EXPECT_TRUE(initialized == plain);
    EXPECT_FALSE(initialized < plain);
    EXPECT_FALSE(plain < initialized);

    // The first part that differs decides a row. In the first row 175 comes before 210 although
    // SET_EXCLUDE would sort after SET_INCLUDE; in the last, the set {197} comes before {197,
    // 198}.
    const struct {
        const char* what;
        ConstrainableFeature a;
        ConstrainableFeature b;
    } ordered[] = {
        {"feature first", ConstrainableFeature(FeatureId(kMediaType), ContextSet::AnyCover(), SET_EXCLUDE),
         ConstrainableFeature(FeatureId(kMediaCol), ContextSet::Job(), SET_INCLUDE)},
        {"then include before exclude",
         ConstrainableFeature(FeatureId(kMediaType), ContextSet::AnyCover(), SET_INCLUDE),
         ConstrainableFeature(FeatureId(kMediaType), ContextSet::Job(), SET_EXCLUDE)},
        {"then the contexts", ConstrainableFeature(FeatureId(kMediaType), ContextSet::FrontCover(), SET_INCLUDE),
         ConstrainableFeature(FeatureId(kMediaType), ContextSet::AnyCover(), SET_INCLUDE)},
    };
    for (const auto& c : ordered) {
        EXPECT_TRUE(c.a < c.b) << c.what;
        EXPECT_FALSE(c.b < c.a) << c.what;
        EXPECT_FALSE(c.a == c.b) << c.what;
    }
    // Ordered standard containers need a comparison in which nothing is less than itself.
    EXPECT_FALSE(plain < plain);
}

}  // namespace constrainablefeature_test
