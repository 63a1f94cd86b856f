// The data model's filter factory: the class, members and value scope each
// kind of filter is made with, and the kinds that follow the model's mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/cbrattributefilter.h"
#include "datamodel/translators/customattributefilter.h"
#include "datamodel/translators/defaultsettingsattributefilter.h"
#include "datamodel/translators/devicecapabilitiesattributefilter.h"
#include "datamodel/translators/devicedefaultsattributefilter.h"
#include "datamodel/translators/devicesettingsattributefilter.h"
#include "datamodel/translators/devmodeattributefilter.h"
#include "datamodel/translators/driverdefaultsattributefilter.h"
#include "datamodel/translators/driverversionattributefilter.h"
#include "datamodel/translators/faxprintattributefilter.h"
#include "datamodel/translators/getjobsattributefilter.h"
#include "datamodel/translators/savedsettingsattributefilter.h"
#include "datamodel/translators/settingsvalidationattributefilter.h"
#include "datamodel/translators/stocklistattributefilter.h"
#include "datamodel/translators/tkifattributefilter.h"
#include "datamodel/translators/usedbackgroundformattributefilter.h"

namespace datamodelmanagerattributefilter_test {

using namespace DataModelIds;

// Expected detail for filters of the classes that Detail does not look into.
constexpr std::int32_t kNoDetail = -1;

// The member that tells the filters of one class apart: the features a
// mode-bound filter takes, or the format, stock list or kind of document.
std::int32_t Detail(const AttributeFilter& filter)
{
    // The casts are tried in turn and the first class that fits supplies the number. A new filter
    // class with a telling member needs its own branch here, or its rows can only expect
    // kNoDetail.
    if (const auto* f = dynamic_cast<const SavedSettingsAttributeFilter*>(&filter)) {
        return f->m_mode;
    }
    if (const auto* f = dynamic_cast<const DefaultSettingsAttributeFilter*>(&filter)) {
        return f->m_mode;
    }
    if (const auto* f = dynamic_cast<const DriverDefaultsAttributeFilter*>(&filter)) {
        return f->m_mode;
    }
    if (const auto* f = dynamic_cast<const TkifAttributeFilter*>(&filter)) {
        return f->m_format;
    }
    if (const auto* f = dynamic_cast<const StockListAttributeFilter*>(&filter)) {
        return f->m_stockList;
    }
    if (const auto* f = dynamic_cast<const DriverVersionAttributeFilter*>(&filter)) {
        return f->m_kindOfDriverData;
    }
    return kNoDetail;
}

// One expected result: the kind asked for and what the filter made for it must look like. Rows may
// leave out the last two members, which then mean that both arguments are passed on. Row 217, for
// example, ends after its format and so expects the caller's contexts and features unchanged.
struct Made {
    std::int32_t format;
    std::type_index type;
    std::int32_t valueScope;
    bool allFeatures;
    std::int32_t detail;
    // The caller's filters are passed on unless the kind fixes them.
    bool ownContexts = true;
    bool ownFeatures = true;
};

void ExpectMade(DataModelManager& manager, const Made& m, IncludeOrExcludeContextsEnum contexts,
                IncludeOrExcludeFeaturesEnum features)
{
    // Every check carries this label, because the rows run through the same lines and a bare
    // failure would not tell which kind it belongs to.
    const std::string at = "kind " + std::to_string(m.format) + " with " + std::to_string(contexts) + "/" +
                           std::to_string(features);
    const std::unique_ptr<AttributeFilter> filter =
        manager.CreateAttributeFilter(static_cast<FeaturesParticipatingInFormatEnum>(m.format), contexts, features);
    // A fatal failure leaves only this function, so the caller's loop still goes on to the
    // remaining rows.
    ASSERT_NE(filter, nullptr) << at;
    // Compares the exact dynamic class. A dynamic_cast would also accept a class derived from the
    // expected one.
    EXPECT_EQ(std::type_index(typeid(*filter)), m.type) << at;
    EXPECT_EQ(filter->m_valueScope, m.valueScope) << at;
    EXPECT_EQ(filter->m_allFeatures, m.allFeatures) << at;
    EXPECT_EQ(Detail(*filter), m.detail) << at;
    // When a row says the argument is not passed on, the filter must report the inclusive value
    // whatever the caller gave.
    EXPECT_EQ(filter->GetContextFilter(), m.ownContexts ? contexts : IOECONTEXT_INCLUSIVE) << at;
    EXPECT_EQ(filter->GetFeatureFilter(), m.ownFeatures ? features : IOEFE_INCLUSIVE) << at;
    // Compares addresses, not contents: the filter must refer to the policies of the manager that
    // made it, which therefore has to outlive it.
    EXPECT_EQ(filter->GetFeaturePolicies(), &manager.GetFeaturePoliciesRef()) << at;
}

std::type_index T(const std::type_info& type)
{
    return std::type_index(type);
}

TEST(DataModelManagerAttributeFilter, EveryKindMakesItsFilterWithItsMembers)
{
    // The model is in document mode, so the rows for 205, 209 and 213 expect the same mode as 203,
    // 207 and 211. Only the test that goes through all three modes can tell a fixed mode from the
    // model's own.
    DataModelManager manager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
    const auto all = T(typeid(AllFeaturesAttributeFilter));
    const auto saved = T(typeid(SavedSettingsAttributeFilter));
    const auto defaults = T(typeid(DefaultSettingsAttributeFilter));
    const auto driver = T(typeid(DriverDefaultsAttributeFilter));
    const auto tkif = T(typeid(TkifAttributeFilter));
    const auto stocks = T(typeid(StockListAttributeFilter));
    // Covers the kinds 201 to 229 without a gap, then 200 and 230, the values just outside that
    // range, which must fall back to the filter for all features.
    const Made table[] = {
        {201, all, 3, false, kNoDetail, true, false},  // excluded contexts: the filter must be asked
        {202, saved, 2, false, DM_MODE_DOC_AND_DEVICE},
        {203, saved, 2, false, DM_MODE_DOCUMENT},
        {204, saved, 2, false, DM_MODE_DEVICE},
        {205, saved, 2, false, DM_MODE_DOCUMENT},  // the model's own mode
        {206, defaults, 3, false, DM_MODE_DOC_AND_DEVICE},
        {207, defaults, 3, false, DM_MODE_DOCUMENT},
        {208, defaults, 3, false, DM_MODE_DEVICE},
        {209, defaults, 3, false, DM_MODE_DOCUMENT},
        {210, driver, 2, false, DM_MODE_DOC_AND_DEVICE},
        {211, driver, 2, false, DM_MODE_DOCUMENT},
        {212, driver, 2, false, DM_MODE_DEVICE},
        {213, driver, 2, false, DM_MODE_DOCUMENT},
        {214, T(typeid(DeviceCapabilitiesAttributeFilter)), 2, false, kNoDetail},
        {215, T(typeid(DeviceDefaultsAttributeFilter)), 2, false, kNoDetail},
        {216, T(typeid(DevModeAttributeFilter)), 2, false, kNoDetail},
        {217, tkif, 1, false, FPE_TKIF_FILE_FEATURES},
        {218, tkif, 1, false, FPE_TKIF_PRINT_FEATURES},
        {219, T(typeid(CbrAttributeFilter)), 1, false, kNoDetail},
        {220, T(typeid(GetJobsAttributeFilter)), 1, false, kNoDetail},
        {221, T(typeid(CustomAttributeFilter)), 1, false, kNoDetail},
        {222, all, 3, true, kNoDetail, false, false},
        {223, T(typeid(DeviceSettingsAttributeFilter)), 2, false, kNoDetail},
        {224, stocks, 2, false, E_STOCK_LIST_USER_ONLY},
        {225, stocks, 2, false, E_STOCK_LIST_PRINTER_ONLY},
        {226, T(typeid(SettingsValidationAttributeFilter)), 3, false, kNoDetail},
        {227, T(typeid(UsedBackgroundFormAttributeFilter)), 1, false, kNoDetail},
        {228, T(typeid(FaxPrintAttributeFilter)), 1, false, kNoDetail},
        {229, T(typeid(DriverVersionAttributeFilter)), 2, false, DriverVersionAttributes::KODD_ANY},
        // Unknown kinds carry everything.
        {200, all, 3, true, kNoDetail, false, false},
        {230, all, 3, true, kNoDetail, false, false},
    };
    for (const Made& m : table) {
        // Both arguments are exclusive on purpose. A kind that fixes them reports inclusive, so
        // the difference shows; with inclusive arguments the two cases would look alike.
        ExpectMade(manager, m, IOECONTEXT_EXCLUSIVE, IOEFE_EXCLUSIVE);
    }
}

TEST(DataModelManagerAttributeFilter, AllFeaturesWithIncludedContextsNeedsNoQuestions)
{
    DataModelManager manager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
    // For kind 201 the all-features flag follows the contexts argument: inclusive gives true,
    // exclusive gives false. The features argument has no effect, as the filter reports inclusive
    // for both values.
    const Made inclusive{201, T(typeid(AllFeaturesAttributeFilter)), 3, true, kNoDetail, true, false};
    ExpectMade(manager, inclusive, IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE);
    ExpectMade(manager, inclusive, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    const Made exclusive{201, T(typeid(AllFeaturesAttributeFilter)), 3, false, kNoDetail, true, false};
    ExpectMade(manager, exclusive, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);
    // The user-preference filter ignores both arguments.
    const Made preferences{222, T(typeid(AllFeaturesAttributeFilter)), 3, true, kNoDetail, false, false};
    // The table has already made kind 222 with exclusive arguments; the same members are expected
    // here with inclusive ones.
    ExpectMade(manager, preferences, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
}

TEST(DataModelManagerAttributeFilter, SavedDefaultAndDriverDefaultSettingsFollowTheModelsMode)
{
    // The mode is set when a manager is constructed, so each mode needs a new one. In device mode,
    // for instance, kind 205 must carry DM_MODE_DEVICE, although the same kind carried
    // DM_MODE_DOCUMENT in the table.
    for (const DataModelModeEnum mode : {DM_MODE_DOCUMENT, DM_MODE_DEVICE, DM_MODE_DOC_AND_DEVICE}) {
        DataModelManager manager(mode, CXString(), TestProductStrings(), nullptr, false, false);
        ExpectMade(manager, {205, T(typeid(SavedSettingsAttributeFilter)), 2, false, mode}, IOECONTEXT_INCLUSIVE,
                   IOEFE_INCLUSIVE);
        ExpectMade(manager, {209, T(typeid(DefaultSettingsAttributeFilter)), 3, false, mode}, IOECONTEXT_INCLUSIVE,
                   IOEFE_INCLUSIVE);
        // This call passes exclusive contexts, and the row leaves ownContexts at true, so the
        // filter must report exclusive as well.
        ExpectMade(manager, {213, T(typeid(DriverDefaultsAttributeFilter)), 2, false, mode}, IOECONTEXT_EXCLUSIVE,
                   IOEFE_INCLUSIVE);
    }
}

TEST(DataModelManagerAttributeFilter, TheFiltersAskTheModelsPolicies)
{
    DataModelManager manager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
    const FeaturePolicies* policies = &manager.GetFeaturePoliciesRef();
    EXPECT_EQ(policies, &manager.GetFeaturePoliciesRef());
    // The capabilities object is itself the policies object. The cast moves to its FeaturePolicies
    // base, so that both sides are addresses of the same subobject.
    EXPECT_EQ(static_cast<const FeaturePolicies*>(&manager.GetCapabilitiesRef()), policies);

    // "copies" is kept in the DEVMODE, "job-password" is not.
    const std::unique_ptr<AttributeFilter> devmode =
        manager.CreateAttributeFilter(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // The two features get opposite answers from one filter with the same second argument, so a
    // filter that took everything or nothing would fail one of the checks. No population has run
    // on this model, so the answers do not depend on any data source.
    EXPECT_TRUE(devmode->IsIncludedForExport(SettingIdentifier(tagFeatureEnum(43)), false));
    EXPECT_FALSE(devmode->IsIncludedForExport(SettingIdentifier(tagFeatureEnum(638)), false));
}

}  // namespace datamodelmanagerattributefilter_test
