// The filters a caller fills: the custom filter's four ways to match a path
// against its sets, and the get-jobs filter's job-object walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/translators/customattributefilter.h"
#include "datamodel/translators/getjobsattributefilter.h"
#include "filtertesting.h"

namespace callerfilledfilters_test {

using namespace filtertesting;

// This number stays off the CPSS-defined side of the checks below, so listing it in a set isn't
// enough to get it through a filter that also demands a CPSS-defined leaf.
constexpr tagFeatureEnum kPrintTkif = tagFeatureEnum(286);  // not CPSS-defined; copies and media-col are

// Each call allocates a new FeatureId that the shared pointer then owns. No two calls share a
// pointer, so a match against a filter's set has to come from the setting's value and not from its
// address.
TvkSharedPtr<SettingId> Shared(tagFeatureEnum feature)
{
    return TvkSharedPtr<SettingId>(new FeatureId(feature));
}

// The id behind GetCapabilityIdRef is only borrowed here, so it is cloned first. The clone gives
// up its owner through release() and the shared pointer takes over, which leaves exactly one
// owner.
TvkSharedPtr<SettingId> SharedCapability(tagFeatureEnum feature, CapabilityTypeEnum type)
{
    return TvkSharedPtr<SettingId>(CapabilityId::GetCapabilityIdRef(feature, type).CloneSettingId().release());
}

// One row of a path table: a path and whether import should let it through.
struct PathCase {
    SettingIdentifier setting;
    bool included;
};

// Runs a path table through the import check with the second argument fixed at false; a test that
// needs true calls the filter itself. EXPECT rather than ASSERT lets the remaining rows run after
// a mismatch, and the label with the rendered path tells which row failed.
void ExpectImports(const AttributeFilter& filter, const std::vector<PathCase>& cases, const std::string& what)
{
    for (const PathCase& pc : cases) {
        EXPECT_EQ(filter.IsIncludedForImport(pc.setting, false), pc.included) << what << " at " << Render(pc.setting);
    }
}

// A default-constructed identifier names no setting and stands for the root. Modes that look at a
// leaf or a first setting therefore need a row of their own for it.
const SettingIdentifier kRootId;
// This path and the next share their first setting and item id and differ in the leaf alone. The
// pair tells a leaf match from a first-setting match, and a partial chain match from a full one.
const SettingIdentifier kOverrideCopies(kPageOverrides, 1u, kCopies);
const SettingIdentifier kOverrideContrast(kPageOverrides, 1u, kContrast);

// With nothing filled in, the sets are empty and the own identifier is still the root's. Inclusive
// then admits that one match, and exclusive turns the answers round, apart from excluded contexts.
TEST(CustomAttributeFilter, AsTheFactoryMakesItPassesOnlyTheRootOrEverythingButTheRoot)
{
    const CustomAttributeFilter inclusive(nullptr, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);
    EXPECT_EQ(inclusive.m_valueScope, AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY);
    EXPECT_FALSE(inclusive.m_allFeatures);
    ExpectImports(inclusive,
                  {{kRootId, true},
                   {SettingIdentifier(kCopies), false},
                   {kOverrideCopies, false},
                   {SettingIdentifier(kCopies, CAPTYPE_INT_RANGE), false}},
                  "inclusive");
    const CustomAttributeFilter exclusive(nullptr, IOECONTEXT_EXCLUSIVE, IOEFE_EXCLUSIVE);
    ExpectImports(exclusive,
                  {{kRootId, false},
                   {SettingIdentifier(kCopies), true},
                   {kOverrideCopies, true},
                   {SettingIdentifier(kCopies, CAPTYPE_INT_RANGE), true},
                   // Excluded contexts stay out whatever the feature filter says.
                   {SettingIdentifier(kCoverFrontContext), false}},
                  "exclusive");
    // Export starts from the same defaults as import: the root is out and copies is in, without
    // any export member being set.
    EXPECT_FALSE(exclusive.IsIncludedForExport(kRootId, true));
    EXPECT_TRUE(exclusive.IsIncludedForExport(SettingIdentifier(kCopies), false));
}

// Mode 1 tests the leaf, 2 the first setting, 3 every setting and 4 the first m_importDepth
// settings. With page-overrides listed, the path page-overrides[1]/contrast fails mode 3 because
// contrast isn't listed, but passes mode 4 at depth 1, which stops after page-overrides.
TEST(CustomAttributeFilter, EachMatchModeWalksThePathItsOwnWay)
{
    struct ModeCase {
        const char* what;
        IncludeOrExcludeFeaturesEnum features;
        // Goes into m_importMatch. The rows use 1 to 4 for the known modes and 5 for a mode that
        // matches nothing, so inclusive keeps the path out and exclusive lets it in.
        std::int32_t match;
        // Goes into m_importDepth and varies in the mode 4 rows alone. At depth 2 the lone
        // page-overrides[1] still passes, as a path shorter than the depth is judged on the
        // settings it has; at depth 0 nothing is tested, so even the root passes with an empty
        // set.
        std::int32_t depth;
        // The extra demand falls on the leaf, whatever the mode looks at: in mode 2 with media-col
        // listed, media-col/copies passes while media-col/kPrintTkif fails, though both have the
        // same first setting.
        bool cpssOnly;
        std::vector<tagFeatureEnum> listed;
        std::vector<PathCase> paths;
    };
    // In mode 3 the root passes the inclusive filter even though it isn't listed: it names no
    // setting, so none can fail. Mode 2 differs, for there the root passes when
    // FEATURE_ENUM_TKDV_JOB is listed.
    const std::vector<ModeCase> cases = {
        {"leaf", IOEFE_INCLUSIVE, 1, 1, false, {kCopies},
         {{SettingIdentifier(kCopies), true}, {kOverrideCopies, true}, {SettingIdentifier(kMediaCol), false},
          {kRootId, false}}},
        {"leaf, CPSS-defined only", IOEFE_INCLUSIVE, 1, 1, true, {kCopies, kPrintTkif},
         {{SettingIdentifier(kCopies), true}, {SettingIdentifier(kPrintTkif), false}}},
        // No parent fall-back: the listed leaf stays out wherever it stands.
        {"leaf, exclusive", IOEFE_EXCLUSIVE, 1, 1, false, {kCopies},
         {{SettingIdentifier(kCopies), false}, {kOverrideCopies, false}, {kOverrideContrast, true}}},
        {"first setting", IOEFE_INCLUSIVE, 2, 1, false, {kPageOverrides},
         {{kOverrideCopies, true}, {SettingIdentifier(kPageOverrides, 1u), true}, {SettingIdentifier(kCopies), false},
          {kRootId, false}}},
        {"first setting, the root listed", IOEFE_INCLUSIVE, 2, 1, false, {FEATURE_ENUM_TKDV_JOB},
         {{kRootId, true}, {SettingIdentifier(kCopies), false}}},
        {"first setting, CPSS-defined leaf only", IOEFE_INCLUSIVE, 2, 1, true, {kMediaCol},
         {{SettingIdentifier(kMediaCol, kCopies), true}, {SettingIdentifier(kMediaCol, kPrintTkif), false}}},
        {"every setting", IOEFE_INCLUSIVE, 3, 1, false, {kPageOverrides, kCopies},
         {{kOverrideCopies, true}, {kOverrideContrast, false}, {SettingIdentifier(kCopies), true}, {kRootId, true}}},
        // With the parent fall-back: out only when the whole chain matches.
        {"every setting, exclusive", IOEFE_EXCLUSIVE, 3, 1, false, {kPageOverrides, kCopies},
         {{kOverrideCopies, false}, {kOverrideContrast, true}, {SettingIdentifier(kContrast), true}}},
        {"first one", IOEFE_INCLUSIVE, 4, 1, false, {kPageOverrides},
         {{kOverrideContrast, true}, {SettingIdentifier(kContrast), false}}},
        {"first two", IOEFE_INCLUSIVE, 4, 2, false, {kPageOverrides},
         {{kOverrideContrast, false}, {SettingIdentifier(kPageOverrides, 1u), true}}},
        {"first none", IOEFE_INCLUSIVE, 4, 0, false, {},
         {{kOverrideContrast, true}, {SettingIdentifier(kContrast), true}, {kRootId, true}}},
        {"unknown mode", IOEFE_INCLUSIVE, 5, 1, false, {kCopies}, {{SettingIdentifier(kCopies), false}}},
        {"unknown mode, exclusive", IOEFE_EXCLUSIVE, 5, 1, false, {kCopies}, {{SettingIdentifier(kCopies), true}}},
    };
    for (const ModeCase& mc : cases) {
        // A new filter for each row keeps the set from one row out of the next, since the loop
        // below only inserts.
        CustomAttributeFilter filter(nullptr, IOECONTEXT_INCLUSIVE, mc.features);
        filter.m_importMatch = mc.match;
        filter.m_importDepth = mc.depth;
        filter.m_importCpssOnly = mc.cpssOnly;
        // The default own identifier matches the root by itself. Left on, it would let the root
        // through in the leaf row, where the listed set alone should decide and the answer is
        // false.
        filter.m_importMatchOwn = false;
        for (const tagFeatureEnum feature : mc.listed) {
            filter.m_importSettings.insert(Shared(feature));
        }
        ExpectImports(filter, mc.paths, mc.what);
    }
}

// The own identifier is compared as a whole path: media-col passes, while media-col/media-type,
// which merely starts with it, doesn't. Replacing the default also takes away the root's match.
TEST(CustomAttributeFilter, TheOwnIdentifierMatchesOnItsOwn)
{
    CustomAttributeFilter filter(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    filter.m_ownIdentifier = SettingIdentifier(kMediaCol);
    ExpectImports(filter,
                  {{SettingIdentifier(kMediaCol), true}, {SettingIdentifier(kMediaCol, kMediaType), false},
                   {kRootId, false}},
                  "own identifier");
    // With own matching off and an empty set there is nothing left to match, so the same media-col
    // path now fails.
    filter.m_importMatchOwn = false;
    EXPECT_FALSE(filter.IsIncludedForImport(SettingIdentifier(kMediaCol), true));
}

TEST(CustomAttributeFilter, FeaturesAndCapabilitiesMixInOneSet)
{
    CustomAttributeFilter filter(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    filter.m_importMatchOwn = false;
    // The null entry is dropped, so three entries leave a set of two.
    filter.SetImportSettings({SharedCapability(kCopies, CAPTYPE_INT_RANGE), Shared(kContrast), nullptr});
    EXPECT_EQ(filter.m_importSettings.size(), 2u);
    EXPECT_TRUE(filter.IsIncludedForImport(SettingIdentifier(kCopies, CAPTYPE_INT_RANGE), false));
    // The set holds the capability of copies, not the feature, and the two are different settings:
    // listing one doesn't admit the other.
    EXPECT_FALSE(filter.IsIncludedForImport(SettingIdentifier(kCopies), false));
    EXPECT_TRUE(filter.IsIncludedForImport(SettingIdentifier(kContrast), false));
}

// Import and export are given different sets and modes, so a mix-up of the two directions would
// flip at least one answer below.
TEST(CustomAttributeFilter, TheDirectionsKeepTheirOwnMembersAndACloneCarriesThem)
{
    CustomAttributeFilter filter(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE);
    filter.SetImportSettings({Shared(kCopies)});
    filter.SetExportSettings({Shared(kContrast)});
    // Only export moves to mode 3; import keeps the mode it was built with. Both directions still
    // share the one own identifier set next.
    filter.m_exportMatch = 3;
    filter.m_ownIdentifier = SettingIdentifier(kMediaCol);

    const std::unique_ptr<AttributeFilter> copy = filter.Clone();
    // The same checks run on the filter and on its clone, so a member that Clone failed to carry
    // over shows up as a different answer. The vector holds plain pointers; both objects outlive
    // it.
    for (const AttributeFilter* f : std::vector<const AttributeFilter*>{&filter, copy.get()}) {
        EXPECT_FALSE(f->IsIncludedForImport(SettingIdentifier(kCopies), false));
        EXPECT_TRUE(f->IsIncludedForImport(SettingIdentifier(kContrast), false));
        EXPECT_TRUE(f->IsIncludedForExport(SettingIdentifier(kCopies), false));
        // Every setting of the path matches, and so does the root, which
        // names none: the whole chain matches and the setting stays out.
        EXPECT_FALSE(f->IsIncludedForExport(SettingIdentifier(kContrast), false));
        // Contrast is listed for export but media-col isn't, so the chain doesn't match as a whole
        // and the exclusive filter lets the path through.
        EXPECT_TRUE(f->IsIncludedForExport(SettingIdentifier(kMediaCol, kContrast), false));
        EXPECT_FALSE(f->IsIncludedForImport(SettingIdentifier(kMediaCol), true));
    }
    // The cast is unchecked and relies on Clone returning the filter's own type; it gives access
    // to members the base class doesn't offer.
    const auto& custom = static_cast<const CustomAttributeFilter&>(*copy);
    EXPECT_EQ(custom.m_exportMatch, 3);
    EXPECT_EQ(custom.m_importSettings.size(), 1u);
    EXPECT_EQ(custom.m_ownIdentifier, SettingIdentifier(kMediaCol));
    EXPECT_EQ(copy->GetFeatureFilter(), IOEFE_EXCLUSIVE);
}

// No set is filled here. The root and the job object pass by themselves, and anything placed below
// the job object must be found in the member set, which is empty.
TEST(GetJobsAttributeFilter, AsTheFactoryMakesItPassesTheRootAndTheJobObjectOnly)
{
    const GetJobsAttributeFilter filter(nullptr, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE, 1);
    ExpectImports(filter,
                  {{kRootId, true},
                   {SettingIdentifier(kJobObjectAttributes), true},
                   // The job object without a second feature: its CPSS-defined leaf passes.
                   {SettingIdentifier(kJobObjectAttributes, 0u), true},
                   // Every second feature fails: the member set is empty.
                   {SettingIdentifier(kJobObjectAttributes, 0u, kCopies), false},
                   {SettingIdentifier(kCopies), false},
                   // Capabilities follow the feature filter.
                   {SettingIdentifier(kCopies, CAPTYPE_INT_RANGE), true}},
                  "made by the factory");
}

// A path passes in one of two ways: below the job object, when its second feature is in the member
// set, or as a lone feature in the top-level set. Each direction has its own sets.
TEST(GetJobsAttributeFilter, TheCallersSetsAdmitMembersAndTopLevelFeaturesPerDirection)
{
    GetJobsAttributeFilter filter(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, 1);
    filter.m_importMemberFeatures = {FeatureId(kCopies), FeatureId(kPrintTkif)};
    filter.m_importTopFeatures = {FeatureId(kContrast)};
    // Export gets one member and no top-level feature. That is why copies and contrast, both
    // admitted on import, are refused on export below.
    filter.m_exportMemberFeatures = {FeatureId(kMediaCol)};

    const std::unique_ptr<AttributeFilter> copy = filter.Clone();
    for (const AttributeFilter* f : std::vector<const AttributeFilter*>{&filter, copy.get()}) {
        ExpectImports(*f,
                      {{SettingIdentifier(kJobObjectAttributes, 0u, kCopies), true},
                       // Only the first two features are walked.
                       {SettingIdentifier(kJobObjectAttributes, 0u, kCopies, kMediaType), true},
                       // A member that is not CPSS-defined fails at the leaf.
                       {SettingIdentifier(kJobObjectAttributes, 0u, kPrintTkif), false},
                       {SettingIdentifier(kJobObjectAttributes, 0u, kMediaCol), false},
                       // A top-level feature passes at the top only.
                       {SettingIdentifier(kContrast), true},
                       {SettingIdentifier(kMediaCol, kContrast), false},
                       {SettingIdentifier(kContrast, 0u), false}},
                      "import");
        EXPECT_TRUE(f->IsIncludedForExport(SettingIdentifier(kJobObjectAttributes, 0u, kMediaCol), false));
        EXPECT_FALSE(f->IsIncludedForExport(SettingIdentifier(kJobObjectAttributes, 0u, kCopies), false));
        EXPECT_FALSE(f->IsIncludedForExport(SettingIdentifier(kContrast), false));
    }
}

// The answers of the inclusive filter turned round: the root, a listed member and a capability are
// out. Contrast below the job object isn't a listed member, and copies at the top isn't a listed
// top-level feature, so both stay in.
TEST(GetJobsAttributeFilter, AnExclusiveFilterLeavesOutWhatMatchesUpToTheRoot)
{
    GetJobsAttributeFilter filter(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, 1);
    filter.m_importMemberFeatures = {FeatureId(kCopies)};
    ExpectImports(filter,
                  {{kRootId, false},
                   {SettingIdentifier(kJobObjectAttributes, 0u, kCopies), false},
                   {SettingIdentifier(kJobObjectAttributes, 0u, kContrast), true},
                   {SettingIdentifier(kCopies), true},
                   {SettingIdentifier(kCopies, CAPTYPE_INT_RANGE), false}},
                  "exclusive");
}

}  // namespace callerfilledfilters_test
