// The special pages data source in the population of a model and after it:
// the capabilities and defaults it adds when the special pages become
// supported, the summary flags it keeps in step, the productivity pack of
// one product, and the upgrade of imported lists by driver version.
#include <gtest/gtest.h>

#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/specialpages/specialpagesdatasource.h"
#include "specialpagestesting.h"
#include "toolbelt/driverversion.h"
#include "toolbelt/productdata.h"

namespace specialpagesdatasource_test {

using namespace specialpagestesting;
using Texts = std::vector<std::string>;

constexpr tagFeatureEnum kInstallableOptions = F(926);
constexpr tagFeatureEnum kProductivityPack = F(494);
constexpr tagValueEnum kNotInstalled = V(8680);

// The model populated with a data source of the test's own, so that the
// test can reach it.
class SpecialPagesSource : public SpecialPagesModel {
protected:
    // Called by each test and not by a constructor, because a test may first change what support
    // offers, such as clearing backCover or exceptions, and that has to happen before population.
    void Start()
    {
        std::vector<DataSource*> sources{&support, &source};
        model.PopulateFromSourceData(sources, false);
    }
    Settings& Defaults() { return model.GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE); }
    bool Supported(const SettingIdentifier& setting)
    {
        return model.GetCapabilitiesRef().IsFeatureSupported(setting, true, true);
    }
    // Returns the enum numbers in the order in which the capabilities list them, so a comparison
    // with a vector checks the order of the options too.
    std::vector<int> Offered(const SettingIdentifier& setting)
    {
        std::vector<ValueId> values;
        model.GetCapabilitiesRef().GetSupportedValues(setting, values);
        std::vector<int> enums;
        for (const ValueId& value : values) {
            enums.push_back(value.GetValueEnum());
        }
        return enums;
    }
    // Adding the capability only records it; the notification sent afterwards is what lets the
    // observers react before the test looks at the result.
    void SupportLater(tagFeatureEnum feature)
    {
        model.GetCapabilitiesRef().AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(feature), true);
        model.NotifyObservers();
    }
    // An import of the list into the instance, with the header the import
    // read: kind 5 of the given version, or none.
    void Imported(SettingsEnum instance, tagFeatureEnum list, const DriverVersion* version)
    {
        TranslatorUpgradeServices& upgrade = model.GetTranslatorUpgradeServicesRef();
        if (version != nullptr) {
            std::uint32_t high = 0;
            std::uint32_t low = 0;
            version->GetLongComponents(high, low);
            // The header is a copy of the current settings, so the two version numbers written
            // into it do not end up in the job. The version is split into two 32-bit halves,
            // because the header stores it as two integer settings.
            Settings header(Current());
            header.SetIntegerValue(SettingIdentifier(F(594)), static_cast<std::int32_t>(high));
            header.SetIntegerValue(SettingIdentifier(F(595)), static_cast<std::int32_t>(low));
            upgrade.GetImportedDriverVersionAttributes(DriverVersionAttributes::KODD_TKCAP) =
                DriverVersionAttributes(header, DriverVersionAttributes::KODD_TKCAP);
        }
        // The notification names only the given list, so a test can import one list and check that
        // another is left alone.
        SetOfSettingIds settings;
        settings.InsertSetting(SettingIdentifier(list));
        upgrade.AddUpgradeNotification(SettingsInstanceId(instance), settings);
        upgrade.NotifyUpgradeObservers();
    }
    // Counts the items in the settings themselves, not the item objects built from them, which may
    // lag behind until they are reinitialized.
    std::uint64_t Stored(Settings& settings, tagFeatureEnum list)
    {
        return settings.GetNumberOfListItems(SettingIdentifier(list));
    }

    SpecialPagesDataSource source;
};

TEST_F(SpecialPagesSource, SupportedListsGetTheirFlagsAndDefaultsOnce)
{
    Start();
    EXPECT_TRUE(source.AreExceptionsSupported());
    EXPECT_TRUE(source.AreInsertsSupported());
    for (const tagFeatureEnum flag : {kOneOrMoreExceptions, kOneOrMoreInserts, kInsertBeforeOne}) {
        EXPECT_TRUE(Supported(SettingIdentifier(flag))) << flag;
        // Starts as the opposite of the expected default, so a read that left the variable
        // untouched would fail the check.
        bool value = true;
        EXPECT_EQ(Defaults().GetBooleanValue(SettingIdentifier(flag), value), SETTING_SPECIFIED) << flag;
        EXPECT_FALSE(value) << flag;
    }
    EXPECT_TRUE(Supported(SettingIdentifier(SettingIdentifier(kInsertSheet, kPagesCol), kAfterIndex)));
    // A second support notice adds nothing: the default stays as changed.
    Defaults().SetBooleanValue(SettingIdentifier(kOneOrMoreExceptions), true);
    NotificationBundle bundle;
    bundle.AddNotification(FeatureChangeNotification(SETTINGS_CAPABILITIES, SettingIdentifier(kPageOverrides),
                                                     FEAT_CHANGE_SUPPORTED_CHANGED));
    // Handed straight to the source, without the model. The default was set to true just before,
    // so running the setup again would show as a return to false.
    source.ProcessNotification(bundle, 0);
    bool value = false;
    Defaults().GetBooleanValue(SettingIdentifier(kOneOrMoreExceptions), value);
    EXPECT_TRUE(value);
}

TEST_F(SpecialPagesSource, TheCoverOptionOffersWhatTheSupportedCoversAllow)
{
    support.backCover = false;
    Start();
    EXPECT_TRUE(Supported(SettingIdentifier(kCoverOptions)));
    // Without a back cover, only "none" and "front only" make sense. Once the back cover is
    // supported as well, the options that need it join them.
    EXPECT_EQ(Offered(SettingIdentifier(kCoverOptions)), (std::vector<int>{kCoverNone, kCoverFrontOnly}));
    EXPECT_TRUE(Supported(SettingIdentifier(kCoverFront, F(435))));
    SupportLater(kCoverBack);
    EXPECT_EQ(Offered(SettingIdentifier(kCoverOptions)),
              (std::vector<int>{kCoverNone, kCoverFrontOnly, kCoverBackOnly, kCoverBothSame, kCoverBothDifferent}));
    ValueId option;
    EXPECT_EQ(Defaults().GetOptionValue(SettingIdentifier(kCoverOptions), option), SETTING_SPECIFIED);
    // The wider choice leaves the default alone: it is still "none" after the back cover has been
    // added.
    EXPECT_EQ(option.GetValueEnum(), kCoverNone);
}

TEST_F(SpecialPagesSource, AListSupportedOnlyAfterPopulationIsNotSetUp)
{
    support.exceptions = false;
    Start();
    EXPECT_FALSE(source.AreExceptionsSupported());
    // The support registration of the lists gave way to value changes.
    SupportLater(kPageOverrides);
    EXPECT_FALSE(source.AreExceptionsSupported());
    // The flag is added by the setup of its list, which never ran here. The cover option differs:
    // late support for the back cover does widen it.
    EXPECT_FALSE(Supported(SettingIdentifier(kOneOrMoreExceptions)));
}

TEST_F(SpecialPagesSource, TheFlagsFollowTheLists)
{
    Start();
    // AddExceptions takes the paper of the new item from the temporary collection, so that has to
    // be filled before the call.
    FillExceptionTemp(kTray3);
    Services().AddExceptions(PR({{2, 3}}), 10);
    EXPECT_TRUE(Boolean(SettingIdentifier(kOneOrMoreExceptions)));
    // The list is cleared in the settings without the services, so the flag can follow only once
    // the observers are notified on the next line.
    Current().SetSettingState(SettingIdentifier(kPageOverrides), false);
    model.NotifyObservers();
    EXPECT_FALSE(Boolean(SettingIdentifier(kOneOrMoreExceptions)));

    FillInsertTemp(kTray4, 1);
    Services().AddInserts({4}, 10);
    EXPECT_TRUE(Boolean(SettingIdentifier(kOneOrMoreInserts)));
    // An insert after page 4 sets the general flag only; the second flag needs an entry whose
    // after page is 0.
    EXPECT_FALSE(Boolean(SettingIdentifier(kInsertBeforeOne)));
    // An insert before page one written straight into the settings is seen
    // at that change of the list.
    WriteInsertEntry(1, 0, 0, 1, 0, kTray3);
    model.NotifyObservers();
    EXPECT_TRUE(Boolean(SettingIdentifier(kInsertBeforeOne)));
}

TEST_F(SpecialPagesSource, ImportedListsAreMergedUnlessTheirDriverIsKnownToBeNewEnough)
{
    Start();
    // Two items of the same paper on pages 1 and 3, which an upgrade can merge into one. It is
    // called again before a later import because a merge leaves only one item stored.
    const auto duplicates = [this] {
        WriteException(0, {{1, 1}}, kTray3);
        WriteException(1, {{3, 3}}, kTray3);
    };
    const DriverVersion older(5124, 0, 0, 0);
    const DriverVersion newer(5131, 0, 0, 0);
    duplicates();
    // The newer version leaves both items as they are, so the next import, with the older version,
    // still finds two to merge.
    Imported(SETTINGS_CURRENT, kPageOverrides, &newer);
    EXPECT_EQ(Stored(Current(), kPageOverrides), 2u);
    Imported(SETTINGS_CURRENT, kPageOverrides, &older);
    EXPECT_EQ(Stored(Current(), kPageOverrides), 1u);
    duplicates();
    Imported(SETTINGS_CURRENT, kPageOverrides, nullptr);
    EXPECT_EQ(Stored(Current(), kPageOverrides), 1u);
    // The upgrade worked on the settings, so the exception objects are rebuilt before their texts
    // are read. Pages 1 and 3 do not touch and stay separate ranges of the one item.
    Exceptions().ReinitializeFromSettings();
    EXPECT_EQ(ExceptionTexts(), (Texts{"7122:1,3"}));

    // Into the defaults, through services of their own; covers have no
    // upgrade.
    for (const std::uint32_t item : {0u, 1u}) {
        // Both inserts get the same tray and count and differ only in their after page, 0 and 1,
        // so they can become one item.
        Defaults().SetOptionValue(SettingIdentifier(kInsertSheet, item, kMedia), ValueId(kTray4));
        Defaults().SetIntegerValue(SettingIdentifier(kInsertSheet, item, kAfterPage), static_cast<std::int32_t>(item));
        Defaults().SetIntegerValue(SettingIdentifier(kInsertSheet, item, kInsertCount), 1);
    }
    // This import names a cover, so the two inserts must still be there afterwards.
    Imported(SETTINGS_DEFAULT, kCoverFront, nullptr);
    EXPECT_EQ(Stored(Defaults(), kInsertSheet), 2u);
    Imported(SETTINGS_DEFAULT, kInsertSheet, &older);
    EXPECT_EQ(Stored(Defaults(), kInsertSheet), 1u);
    // The merge loses no page: the remaining insert holds two page entries, one from each former
    // item.
    EXPECT_EQ(Defaults().GetNumberOfListItems(SettingIdentifier(SettingIdentifier(kInsertSheet, 0u), kPagesCol)), 2u);
}

// The productivity pack of one product: handed over by the data model
// from its loader.
class ProductivityPack : public SpecialPagesModel {
protected:
    // This body runs after all members are built, so own already refers to the loader when the
    // product data arrives. It must be set before Start populates own.
    ProductivityPack()
    {
        product.SetInfo("PrinterProductUniqueId", "TVK-PP-2200");
        loader.SetProductData(&product);
    }
    void Start()
    {
        std::vector<DataSource*> sources{&support, &packed};
        own.PopulateFromSourceData(sources, true);
    }
    // Makes the pack a supported option of the job.
    class PackSource : public DataSource {
    public:
        void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
        {
            ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
            // The group of installable options is made supported first, then the pack as a feature
            // inside that group, which is also how the test addresses its setting.
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kInstallableOptions)}, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInstallableOptions),
                                                      {FeatureId(kProductivityPack)}, true);
        }
        void UpdateCurrentSettings(FeatureServices& /*services*/) override {}
    };

    // The loader is given a pointer to product, and own is constructed with the loader. Members
    // are destroyed in reverse order, so this order keeps each one alive for as long as its user.
    ProductData product;
    ProductStringLoader loader;
    PackSource packed;
    DataModelManager own{DM_MODE_DOCUMENT, CXString(), loader, nullptr, false, false};
};

TEST_F(ProductivityPack, WithoutThePackTheInsertsOfThatProductGo)
{
    Start();
    // Settings and services both come from own, the manager that was given the product's loader,
    // and not from the model of the base class.
    Settings& current = own.GetCurrentSettingsRef();
    // The pack is marked as not installed before any insert exists, so the rule already applies
    // when AddInserts runs.
    current.SetOptionValue(SettingIdentifier(kInstallableOptions, kProductivityPack), ValueId(kNotInstalled));
    SpecialPagesServices& services = own.GetSpecialPagesServices();
    current.SetOptionValue(SettingIdentifier(kInsertTemp, kMedia), ValueId(kTray3));
    current.SetSettingState(SettingIdentifier(kInsertTemp), true);
    services.AddInserts({2}, 10);
    // The insert is asked for in the usual way, yet the whole list ends up unspecified, not just
    // empty of the new page.
    EXPECT_FALSE(current.IsSettingSpecified(SettingIdentifier(kInsertSheet)));
    // Starts as true, so the false below has to come from the settings: the flag has followed the
    // removal of the list.
    bool flag = true;
    current.GetBooleanValue(SettingIdentifier(kOneOrMoreInserts), flag);
    EXPECT_FALSE(flag);
}

}  // namespace specialpagesdatasource_test
