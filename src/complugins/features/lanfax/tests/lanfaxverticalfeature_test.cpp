// The LAN fax feature on populated models: what it adds when the job type
// offers fax and what it leaves alone when it does not, the controller
// families' rules on a live fax job, the fax paper sizes, the model lists
// and the job-ticket levels, and the once-per-model additions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "datamodel/translators/attributebyteslisttranslator.h"
#include "lanfaxtesting.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"

namespace lanfaxverticalfeature_test {

using namespace lanfaxtesting;

// Builds printer models from chosen device and product options and compares what the fax feature
// put into them: supported settings, offered values, defaults, size rules and the number of
// constraint definitions. A test fills a FaxModelOptions first, because the feature's additions
// are already in place when the FaxModel constructor returns. Rules that need a live job are
// checked by calling ChooseJobType and reading the settings back. Constraint counts are compared
// between two models, not with fixed totals, so a change elsewhere in the model does not upset
// them. The constants name the settings that the tests read and change.
const SettingIdentifier kJobType(lfx::kJobType);
const SettingIdentifier kSides(lfx::kSides);
const SettingIdentifier kColor(lfx::kColorEffectsType);
const SettingIdentifier kCopies(lfx::kMsCopies);
const SettingIdentifier kScale(lfx::kMsScale);
const SettingIdentifier kDarkness(lfx::kBwDarkness);
const SettingIdentifier kCollation(lfx::kMsCollation);
const SettingIdentifier kLayout(lfx::kPageLayout);
// The paper size is an option inside a media collection, so the identifier takes the outer
// collection, its media member and the size option. This one and the next differ in the outer
// collection alone, which lets a loop run the same checks over both.
const SettingIdentifier kEffectiveSize(lfx::kEffectiveCol, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption);
const SettingIdentifier kApplicationSize(lfx::kApplicationCol, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption);
const SettingIdentifier kFax(lfx::kFaxOutCol);

// Every test measures in millimetres unless it says otherwise.
class LanFaxModelTest : public tavik::test::StateRootTest {
protected:
    // As a fixture member the locale is in force before a test body builds its first model. The
    // preferred fax size depends on it: A4 here, Letter for a model built under en_US.
    tavik::test::ScopedEnvironment m_locale{"LC_ALL", "de_CH.UTF-8"};
};

TEST_F(LanFaxModelTest, WithoutFaxNoneOfTheFaxCapabilitiesConstraintsDefaultsOrObservers)
{
    FaxModelOptions options;
    options.device.offersFax = false;
    FaxModel m(options);
    // Changed after m has been built, so it affects the second model alone. That model has no fax
    // feature and supplies the baseline for the constraint count.
    options.withFeature = false;
    FaxModel without(options);

    EXPECT_FALSE(m.Feature().IsLanFaxSupported());
    // Equal counts mean that the feature added no constraint definition when the job type does not
    // offer fax.
    EXPECT_EQ(m.ConstraintDefinitions(), without.ConstraintDefinitions());
    // None of the fax capabilities.
    for (const SettingIdentifier& setting :
         {SettingIdentifier(lfx::kDialPrefix), SettingIdentifier(lfx::kAddDuplicatePrompt),
          SettingIdentifier(lfx::kPasscode), SettingIdentifier(lfx::kDisableFaxOutputQuality),
          SettingIdentifier(lfx::kWatermarkNew), SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol, lfx::kRecipientId)}) {
        EXPECT_FALSE(m.Supported(setting)) << setting.GetLeafFeatureEnum();
    }
    EXPECT_EQ(m.DefaultOption(SettingIdentifier(lfx::kCoverSheetCol, lfx::kCoverSheetWatermark)),
              VALUE_ENUM_UNSPECIFIED);
    // What the feature declares in any case: the phone book to edit, the
    // job's phone-book members and the directory collection.
    EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kPhonebookToEdit)),
              (std::vector<std::int32_t>{10434, 10435, 10436}));
    for (const SettingIdentifier& setting :
         {SettingIdentifier(lfx::kPersonalPhonebook), SettingIdentifier(lfx::kSharedPhonebook),
          SettingIdentifier(lfx::kLdapStatus), SettingIdentifier(lfx::kLdapCol, lfx::kLdapSearchRoot)}) {
        EXPECT_TRUE(m.Supported(setting)) << setting.GetLeafFeatureEnum();
    }
    // Both start at -1, outside the expected range, so a call that returned true without filling
    // them in would fail the two checks below. The range 0 to 65535 is that of a 16-bit port
    // number.
    std::int32_t low = -1;
    std::int32_t high = -1;
    ASSERT_TRUE(m.Caps().GetIntegerRange(SettingIdentifier(lfx::kLdapCol, lfx::kLdapBackupPort), low, high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 65535);

    // No observer: neither a preference nor the help path is heard of, and
    // the job type's capabilities are no longer watched.
    m.SetString(SettingIdentifier(lfx::kSharedPhonebook), CXString("shared.tkb2"));
    m.SetString(SettingIdentifier(lfx::kHelpPath), CXString("/help"));
    // The model's help path has just been set, so an empty answer shows that the feature did not
    // hear of it. The fax-capable model in the next test gets the same kind of change and does
    // report it.
    EXPECT_TRUE(m.Feature().GetHelpPath().IsEmpty());
    // A phone-book change that had been heard would leave this key among the user's preferences,
    // so its absence shows that the change above went unnoticed.
    EXPECT_FALSE(User("PrinterDriver").DoesUserKeyExist(PreferencesKey()));
    // Fax joins the job type after the model is built: the supported values are read, fax is
    // appended and the longer list is declared again. A feature still watching would now switch
    // its fax support on, so the flag and the constraint count are checked once more after
    // NotifyObservers.
    std::vector<ValueId> jobTypes;
    m.Caps().GetSupportedValues(kJobType, jobTypes);
    jobTypes.push_back(V(VAL_TKDV_JOB_TYPE_FAX));
    m.Caps().AddOptionsCapability(kJobType, jobTypes, false);
    m.Model().NotifyObservers();
    EXPECT_FALSE(m.Feature().IsLanFaxSupported());
    EXPECT_EQ(m.ConstraintDefinitions(), without.ConstraintDefinitions());
}

TEST_F(LanFaxModelTest, WithFaxTheFaxCapabilitiesDefaultsAndObserversArePresent)
{
    // Here offersFax stays as FamilyModel sets it, and the first check confirms that this gives a
    // model with fax support.
    FaxModel m(FamilyModel(VAL_TKDV_TAMARACK));
    EXPECT_TRUE(m.Feature().IsLanFaxSupported());
    for (const SettingIdentifier& setting :
         {SettingIdentifier(lfx::kDialPrefix), SettingIdentifier(lfx::kPersistEmail), SettingIdentifier(lfx::kPasscode),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSizeX),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol, lfx::kRecipientType)}) {
        EXPECT_TRUE(m.Supported(setting)) << setting.GetLeafFeatureEnum();
    }
    EXPECT_TRUE(m.Caps().IsRequired(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark),
                                    true));
    EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheet)),
              (std::vector<std::int32_t>{VAL_LANFAX_COVERSHEET_OFF, VAL_LANFAX_COVERSHEET_ON}));
    EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSize)),
              (std::vector<std::int32_t>{VAL_NA_LETTER, VAL_ISO_A4}));
    // The cover sheet's draw mode follows the watermarks'.
    EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetDrawMode)),
              m.Offered(SettingIdentifier(lfx::kWatermarkDrawMode)));
    EXPECT_EQ(m.Option(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheet)), VAL_LANFAX_COVERSHEET_OFF);
    m.SetString(SettingIdentifier(lfx::kHelpPath), CXString("/help/fax"));
    EXPECT_EQ(m.Feature().GetHelpPath().ToUtf8(), "/help/fax");
}

// What a fax job becomes on each family's device: the rows of the family,
// the fixed rules (one page a sheet) and the fax sizes.
struct FamilyCase {
    // VALUE_ENUM_UNSPECIFIED stands for a device of no family. No fax rule applies to it, so even
    // the layout stays at 2-up.
    std::int32_t family;
    const char* name;
    std::int32_t sides;
    std::int32_t color;
    std::int32_t copies;
    // An empty set means that the family brings no fax size rule; the test then expects 0 rules
    // and no preferred size.
    std::set<std::int32_t> sizes;
    std::int32_t scale;
    std::int32_t darkness;
    // The value -2 is a marker of this table and not an option: the collation must then equal the
    // one read before the job became a fax job.
    std::int32_t collation;
};

TEST_F(LanFaxModelTest, AFaxJobFollowsItsFamilysRows)
{
    const std::int32_t twoSided = VAL_TWO_SIDED_LONG_EDGE;
    const std::int32_t mono = VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE;
    const std::int32_t oneSided = VAL_SIDES_ONE_SIDED;
    // As the device left it: scale 90, darkness 2, and its collation.
    const std::set<std::int32_t> tenSizes{VAL_ISO_A4,  VAL_ISO_A3,    VAL_ISO_A5, VAL_ISO_B4,   VAL_ISO_B5,
                                             VAL_INVOICE, VAL_NA_LETTER, VAL_FOLIO,  VAL_NA_LEGAL, VAL_LEDGER};
    // The tamarack row, for example, takes a two-sided colour job with 3 copies at scale 90 to a
    // one-sided grey job with 1 copy at scale 100, while darkness stays at 2. The quilln row
    // matches the row without a family in these columns, and the layout check in the loop is what
    // tells the two apart.
    const FamilyCase cases[] = {
        {VAL_TKDV_TAMARACK, "tamarack", oneSided, mono, 1, {VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A4}, 100, 2,
         VAL_UNCOLLATED},
        {VAL_TKDV_HALCYON, "halcyon", oneSided, mono, 1, tenSizes, 90, 0, -2},
        {VAL_TKDV_OBELISK, "obelisk", oneSided, mono, 1, tenSizes, 90, 0, VAL_COLLATED},
        {VAL_TKDV_LUDGATE, "ludgate", oneSided, mono, 1, tenSizes, 90, 0, VAL_COLLATED},
        {VAL_TKDV_BASALT, "basalt", oneSided, mono, 1, {}, 90, 2, VAL_COLLATED},
        {VAL_TKDV_QUILLN, "quilln", twoSided, VAL_COLOR, 3, {}, 90, 2, -2},
        {VALUE_ENUM_UNSPECIFIED, "no family", twoSided, VAL_COLOR, 3, {}, 90, 2, -2},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each row, because the fax job changes the settings from which the next
        // row has to start.
        FaxModel m(FamilyModel(c.family));
        const std::int32_t collationBefore = m.Option(kCollation);
        // These two guard the starting point. If the model began with one side or 1 copy, the rows
        // that expect a change would pass without the feature doing anything.
        ASSERT_EQ(m.Option(kSides), twoSided);
        ASSERT_EQ(m.Integer(kCopies), 3);
        // The settings are read straight after this call, with no NotifyObservers in between, so
        // the constraints must have run by the time it returns.
        m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
        EXPECT_EQ(m.Option(kJobType), VAL_TKDV_JOB_TYPE_FAX);
        EXPECT_EQ(m.Option(kSides), c.sides);
        EXPECT_EQ(m.Option(kColor), c.color);
        EXPECT_EQ(m.Integer(kCopies), c.copies);
        EXPECT_EQ(m.Integer(kScale), c.scale);
        EXPECT_EQ(m.Integer(kDarkness), c.darkness);
        EXPECT_EQ(m.Option(kCollation), c.collation == -2 ? collationBefore : c.collation);
        // The fixed rules hold for every family with rules.
        EXPECT_EQ(m.Option(kLayout), c.family == VALUE_ENUM_UNSPECIFIED ? VAL_2_UP : VAL_1_UP);
        // The fax sizes, for the printed size and the application's.
        for (const SettingIdentifier& size : {kEffectiveSize, kApplicationSize}) {
            // The rule is read from the model as a whole: the sizes it permits, the number of
            // rules found and the preferred size. Tamarack gives three sizes, 1 rule and A4;
            // basalt gives an empty set, 0 rules and no preference.
            const FaxModel::SizeRule rule = m.FaxSizeRule(size);
            EXPECT_EQ(rule.sizes, c.sizes);
            EXPECT_EQ(rule.rules, c.sizes.empty() ? 0 : 1);
            EXPECT_EQ(rule.preferred, c.sizes.empty() ? VALUE_ENUM_UNSPECIFIED : VAL_ISO_A4);
        }
    }
}

TEST_F(LanFaxModelTest, InchCountriesPreferLetterAmongTheFaxSizes)
{
    // Overrides the fixture's locale for this test and has to stand before the model is built.
    // Tamarack's fax sizes include both Letter and A4, so the locale alone decides which is
    // preferred.
    const tavik::test::ScopedEnvironment inches("LC_ALL", "en_US.UTF-8");
    FaxModel m(FamilyModel(VAL_TKDV_TAMARACK));
    EXPECT_EQ(m.FaxSizeRule(kApplicationSize).preferred, VAL_NA_LETTER);
}

TEST_F(LanFaxModelTest, TheHalcyonModelsOfTheOficioListFaxOnOficioNotOnA5OrInvoice)
{
    // The list goes in before the models are built, so that their size rules can take it into
    // account. The model under test is the second entry, so a match has to get past the first id,
    // the comma and the blank.
    ListProductId(ProductIdLists::kLanFaxOficio, "halcyon-7, halcyon-9");
    FaxModel listed(FamilyModel(VAL_TKDV_HALCYON, "halcyon-9"));
    // Nine sizes are left: the ten of the family, less A5 and Invoice, plus Oficio, that is 10 - 2
    // + 1.
    EXPECT_EQ(listed.FaxSizeRule(kApplicationSize).sizes,
              (std::set<std::int32_t>{VAL_ISO_A4, VAL_ISO_A3, VAL_ISO_B4, VAL_ISO_B5, VAL_NA_LETTER, VAL_FOLIO,
                                         VAL_SA_216X343_OFICIO, VAL_NA_LEGAL, VAL_LEDGER}));
    // This product belongs to the same family but is not on the list, which shows that the
    // exception goes by product id and not by family.
    FaxModel other(FamilyModel(VAL_TKDV_HALCYON, "halcyon-8"));
    const std::set<std::int32_t> sizes = other.FaxSizeRule(kApplicationSize).sizes;
    EXPECT_EQ(sizes.count(VAL_SA_216X343_OFICIO), 0u);
    EXPECT_EQ(sizes.count(VAL_ISO_A5), 1u);
    EXPECT_EQ(sizes.count(VAL_INVOICE), 1u);
}

TEST_F(LanFaxModelTest, SizesTheDeviceReportsWinOverTheFamilyList)
{
    // Halcyon has a family list that the reported sizes must replace. Quilln has none, so there
    // the reported sizes have to create a rule where the family would bring nothing.
    for (const std::int32_t family : {VAL_TKDV_HALCYON, VAL_TKDV_QUILLN}) {
        FaxModelOptions options = FamilyModel(family);
        options.device.faxSizes = {VAL_NA_LEGAL, VAL_ISO_A4};
        FaxModel m(options);
        for (const SettingIdentifier& size : {kEffectiveSize, kApplicationSize}) {
            EXPECT_EQ(m.FaxSizeRule(size).sizes, (std::set<std::int32_t>{VAL_NA_LEGAL, VAL_ISO_A4})) << family;
            // A count of 1 shows that the device's sizes take the place of the family's rule
            // instead of standing beside it as a second one.
            EXPECT_EQ(m.FaxSizeRule(size).rules, 1) << family;
        }
    }
}

TEST_F(LanFaxModelTest, RowsOfFeaturesTheDeviceLacksAreSkippedTheOthersStay)
{
    FaxModel full(FamilyModel(VAL_TKDV_TAMARACK));
    FaxModelOptions options = FamilyModel(VAL_TKDV_TAMARACK);
    options.device.withheld = {lfx::kSides, lfx::kTrayFeed};
    FaxModel lacking(options);
    EXPECT_FALSE(lacking.Supported(kSides));
    // Two features are withheld and two definitions are missing, so a skipped row takes no other
    // row with it. The copies and colour checks below confirm that the remaining rows still act on
    // a fax job.
    EXPECT_EQ(full.ConstraintDefinitions() - lacking.ConstraintDefinitions(), 2u);
    lacking.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    EXPECT_EQ(lacking.Integer(kCopies), 1);
    EXPECT_EQ(lacking.Option(kColor), VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE);
}

TEST_F(LanFaxModelTest, TheFaxCollectionRulesFromJobTicketLevelNineTenthsOn)
{
    struct Level {
        const char* text;
        bool rules;
    };
    FaxModelOptions options = FamilyModel(VAL_TKDV_QUILLN);
    // Built before the loop sets a level, this model gives the count without the collection rules,
    // from which the differences below are taken.
    FaxModel none(options);
    // The levels lie on both sides of the limit: 0.89 is just below it and adds nothing, while 0.9
    // itself is included and adds two definitions. The blanks around 1.5 show that the number is
    // read in spite of them.
    for (const Level& level : {Level{"0.89", false}, Level{"0.9", true}, Level{" 1.5 ", true}, Level{"", false}}) {
        SCOPED_TRACE(level.text);
        options.product.tkptLevel = level.text;
        FaxModel m(options);
        EXPECT_EQ(m.ConstraintDefinitions() - none.ConstraintDefinitions(), level.rules ? 2u : 0u);
    }
    // With the rules, a job of another type has no fax settings.
    options.product.tkptLevel = "0.9";
    FaxModel m(options);
    m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    // The collection is marked as specified by hand so that the rule has something to clear;
    // otherwise the last check could hold without it. NotifyObservers runs before the job type
    // changes, so the mark is settled while the job is still a fax job.
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    m.Model().NotifyObservers();
    m.ChooseJobType(VAL_NORMAL_PRINT);
    EXPECT_FALSE(m.Model().GetListOfFeatures(kFax).IsSpecified());
}

TEST_F(LanFaxModelTest, TheOptionsWithoutTheDirectoryOrTheDeviceAddressBook)
{
    // The ids are separated by a blank here and by a comma and a blank in the Oficio test, so the
    // list reader has to accept both forms.
    ListProductId(ProductIdLists::kLanFaxNoLdap, "plain-1 plain-2");
    struct Case {
        const char* productId;
        bool addressBook;
        std::vector<std::int32_t> defaultBooks;
        std::vector<std::int32_t> books;
        std::vector<std::int32_t> recipientTypes;
        // True when the feature adds the directory status with its 3 values, false when the
        // setting must be missing altogether.
        bool status;
    };
    // Two independent reductions are combined. A product on the list lacks 10431, 10428, 10447 and
    // the status; a product without an address book lacks 10643, 10644 and 10645. The last row
    // loses both groups, so its recipient types shrink from six to four.
    const Case cases[] = {
        {"model-1", true, {10431, 10432, 10433, 10643}, {10428, 10429, 10430, 10644},
         {10443, 10444, 10445, 10446, 10447, 10645}, true},
        {"model-1", false, {10431, 10432, 10433}, {10428, 10429, 10430}, {10443, 10444, 10445, 10446, 10447}, true},
        {"plain-2", true, {10432, 10433, 10643}, {10429, 10430, 10644}, {10443, 10444, 10445, 10446, 10645}, false},
        {"plain-1", false, {10432, 10433}, {10429, 10430}, {10443, 10444, 10445, 10446}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + (c.addressBook ? " with address book" : ""));
        FaxModelOptions options = FamilyModel(VAL_TKDV_TAMARACK, c.productId);
        options.product.addressBook = c.addressBook;
        // The device leaves the directory status to the feature.
        options.device.withheld = {lfx::kLdapStatus};
        FaxModel m(options);
        EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kDefaultPhonebookOptions)), c.defaultBooks);
        EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kPhonebookOptions)), c.books);
        EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol, lfx::kRecipientType)),
                  c.recipientTypes);
        // The device withholds this setting, so support for it can come from the feature alone. If
        // the device declared it, the rows that expect false could not tell what the feature did.
        EXPECT_EQ(m.Supported(SettingIdentifier(lfx::kLdapStatus)), c.status);
        EXPECT_EQ(m.Offered(SettingIdentifier(lfx::kLdapStatus)).size(), c.status ? 3u : 0u);
    }
}

TEST_F(LanFaxModelTest, TheFaxAdditionsAreMadeOncePerModel)
{
    // Same family, but without the extra source: it supplies the constraint count and the default
    // with which the busy model is compared.
    FaxModel quiet(FamilyModel(VAL_TKDV_OBELISK));
    // Another source wants cover sheets by default, and says so while the
    // job type's capabilities keep changing: the fax defaults, written
    // once, do not take that back.
    const SettingIdentifier coverSheet(lfx::kFaxOutCol, lfx::kCoverSheet);
    // The callback captures coverSheet by reference, which works because coverSheet is declared
    // first and so outlives the announcer. The number 5 is how often the job type's capabilities
    // are to be announced.
    JobTypeAnnouncer announcer(5, [&coverSheet](SourceDataIntegratorInterfaces& integrator) {
        integrator.GetDefaultSettings().GetOptionFeatureFromContext(coverSheet).SetValue(V(VAL_LANFAX_COVERSHEET_ON));
    });
    FaxModelOptions options = FamilyModel(VAL_TKDV_OBELISK);
    // The options hold a pointer to the announcer, so it has to be declared before the busy model
    // and live longer than it.
    options.sources = {&announcer};
    FaxModel busy(options);
    // This check and the next make sure that the repeated changes took place: no announcement is
    // left over, and at least 5 changes were heard. Without them, equal constraint counts would
    // prove little.
    EXPECT_EQ(announcer.Remaining(), 0);
    EXPECT_GE(announcer.Heard(), 5) << "the job type's capabilities changed again and again";
    EXPECT_TRUE(busy.Feature().IsLanFaxSupported());
    // Had the additions been made again on a later change, the busy model would hold more
    // definitions than the quiet one.
    EXPECT_EQ(busy.ConstraintDefinitions(), quiet.ConstraintDefinitions());
    EXPECT_EQ(quiet.DefaultOption(coverSheet), VAL_LANFAX_COVERSHEET_OFF);
    // The quiet model shows that the feature's own default is off. A second writing of the
    // defaults would have turned this one back to off as well.
    EXPECT_EQ(busy.DefaultOption(coverSheet), VAL_LANFAX_COVERSHEET_ON);
    busy.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    EXPECT_EQ(busy.Option(kSides), VAL_SIDES_ONE_SIDED);
}

// The first value offered for the setting that is not its default.
std::int32_t OtherThanDefault(FaxModel& m, const SettingIdentifier& setting)
{
    // The values are tried in the order in which they are offered. If none are offered, or the
    // default is the sole value, the result is VALUE_ENUM_UNSPECIFIED, so a caller must check for
    // that before setting it.
    for (const std::int32_t value : m.Offered(setting)) {
        if (value != m.DefaultOption(setting)) {
            return value;
        }
    }
    return VALUE_ENUM_UNSPECIFIED;
}

// The job's settings as a ticket would bring them: as they are, with these
// option values.
AttributeBytesRawList TicketOf(FaxModel& m, const std::vector<std::pair<tagFeatureEnum, std::int32_t>>& options)
{
    // Exported with the same feature set and the same inclusive flags that the test passes on
    // import, so the ticket covers the settings which the import will look at.
    const AttributeBytesRawList current =
        m.Model().GetAttributeBytesListTranslator(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)
            ->ExportSettings();
    AttributeBytesRawList ticket;
    for (const AttributeBytes& entry : current.GetEntries()) {
        const AttributeBytesId& id = entry.GetAttributeBytesId();
        // The cast is valid only for ids of the feature type, hence the check in front of it.
        // Other ids get 0, which matches none of the features the test overrides, so their entries
        // are kept.
        const std::int32_t feature = id.GetAttributeBytesIdType() == AttributeBytesId::ABIT_FEATURE
                                         ? static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId()
                                         : 0;
        // An entry is left out when an override names its feature. Otherwise the ticket would
        // carry two values for one setting, the old and the new.
        if (std::none_of(options.begin(), options.end(), [feature](const auto& option) {
                return option.first == feature;
            })) {
            ticket.AddAttributeBytes(entry);
        }
    }
    // The overrides are added whether or not the export had an entry for them, so a ticket can
    // also bring a setting that the job did not have. The unique pointers pass ownership of the id
    // and the value to the new entry.
    for (const auto& [feature, value] : options) {
        ticket.AddAttributeBytes(AttributeBytes(
            std::make_unique<AttributeBytesFeatureId>(feature),
            std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(value), true)));
    }
    return ticket;
}

TEST_F(LanFaxModelTest, LeavingAFaxJobAColourDeviceTakesItsColourDefaultsButKeepsImportedOnes)
{
    const SettingIdentifier mode(lfx::kMsColorMode);
    const SettingIdentifier correction(lfx::kColorOutputCorrection);
    const SettingIdentifier adjustment(lfx::kColorAdjustmentSet);
    for (const bool color : {true, false}) {
        SCOPED_TRACE(color ? "colour device" : "monochrome device");
        FaxModelOptions options = FamilyModel(VAL_TKDV_HALCYON);
        // The one difference between the two passes, so a different outcome comes from the device
        // having colour or not.
        options.product.color = color;
        FaxModel m(options);
        const std::int32_t otherMode = OtherThanDefault(m, mode);
        const std::int32_t otherAdjustment = OtherThanDefault(m, adjustment);
        // With no second mode on offer, the setting could not be moved off its default, and the
        // return to the default below would prove nothing.
        ASSERT_NE(otherMode, VALUE_ENUM_UNSPECIFIED);
        m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
        m.SetOption(mode, otherMode);
        m.SetOption(adjustment, otherAdjustment);
        // Chosen by hand, they go back to their defaults when the job stops
        // being a fax job.
        m.ChooseJobType(VAL_NORMAL_PRINT);
        // On a colour device, leaving the fax job resets both settings, although they were set
        // during that job. On a monochrome device there is no reset, so the values set by hand
        // remain.
        EXPECT_EQ(m.Option(mode), color ? m.DefaultOption(mode) : otherMode);
        EXPECT_EQ(m.Option(adjustment), color ? m.DefaultOption(adjustment) : otherAdjustment);

        // A ticket of a print job with a colour correction of its own,
        // imported during a fax job, keeps that correction.
        m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
        // Chosen to differ from the default, so that a reset on leaving the fax job would show up
        // in the last check.
        const std::int32_t imported = OtherThanDefault(m, correction);
        m.Model()
            .GetAttributeBytesListTranslator(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)
            ->ImportSettings(TicketOf(m, {{lfx::kJobType, VAL_NORMAL_PRINT}, {lfx::kColorOutputCorrection, imported}}),
                             E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        // The reactions to the new job type have to run before the settings are read. Without this
        // call the correction might be unchanged merely because nothing had reacted yet.
        m.Model().NotifyObservers();
        // The job must really have stopped being a fax job, or the kept correction would say
        // nothing about the reset.
        EXPECT_EQ(m.Option(kJobType), VAL_NORMAL_PRINT);
        EXPECT_EQ(m.Option(correction), imported);
    }
}

}  // namespace lanfaxverticalfeature_test
