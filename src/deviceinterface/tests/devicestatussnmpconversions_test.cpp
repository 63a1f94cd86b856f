// The conversions of a device's tray names, media types and media colours
// into data-model values. The vocabulary of this build does not yet hold
// every value the rules name; each case runs on a thread of its own whose
// dictionary gets the missing ones, so that every rule is seen to pick its
// value and no test leaves values behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/devicestatussnmp.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace devicestatussnmpconversions_test {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

constexpr tagFeatureEnum kTrayName = tagFeatureEnum(710);
constexpr tagFeatureEnum kMediaType = tagFeatureEnum(175);
constexpr tagFeatureEnum kMediaColor = tagFeatureEnum(174);
constexpr tagValueEnum kUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;

struct Case {
    const char* text;
    const char* keyword;  // null: "unspecified"
};

// The value of the keyword, entered into the calling thread's dictionary
// when the vocabulary lacks it.
tagValueEnum Expected(tagFeatureEnum feature, const char* keyword)
{
    if (keyword == nullptr) {
        return kUnspecified;
    }
    return ValueId::GetValueIdForStringValueHelper(FeatureId(feature), keyword, nullptr).GetValueEnum();
}

void OnThreadOfItsOwn(const std::function<void()>& work)
{
    std::thread(work).join();
}

// A status source of a product, for the conversion with model rules.
class ProductStatus : public DeviceStatusSNMP {
public:
    explicit ProductStatus(const ProductData& product) : DeviceStatusSNMP(nullptr, CXString(), CXString(), 0)
    {
        m_productData.CopyFromAnother(product, false, false);
    }
    ~ProductStatus() override { ShutDownThreads(); }
};

void ConfigureList(const char* list, const char* ids)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true).SetStringValue(list, ids);
}

TEST(SnmpConversionTest, TrayNamesFollowTheRulesInTheirOrder)
{
    const std::vector<Case> cases = {
        {"", nullptr},
        {"   ", nullptr},
        {"Tray 2", "tray-2"},
        {"TRAY 2", "tray-2"},
        {"Tray 1 (Bypass)", "bypass-tray"},
        {"Tray 1", "tray-1"},
        {"Tray 5", "tray-5"},
        {"Tray 5 (Bypass)", "bypass-tray"},
        {"Tray5 (Bypass)", "bypass-tray"},
        {"Tray 4 (Bypass)", "bypass-tray"},
        {"MP Tray", "bypass-tray"},
        {"Bypass Tray", "bypass-tray"},
        {"Envelope Feeder", "6"},
        {"Tray6", "tray-6"},
        {"Tray 7", "tray-7"},
        {"tray9", "tray-9"},
        {"Feeder 3 Tray2", "tkdv-tray2-feed3"},
        {"Feeder 8 Tray4 Tray1", "tkdv-tray1-feed8"},
        {"Feeder 3 Tray", nullptr},
        {"Feeder 3", "feeder-3"},
        {"Feeder5", "feeder-5"},
        {"Finisher A", "tkdv-tray1-finisher-a"},
        {"Finisher A Tray1", "tkdv-tray1-finisher-a"},
        {"Finisher A Tray3", "tray-3"},
        {"Inserter A", "tkdv-inserter-a"},
        {"Inserter B Tray3", "tkdv-tray3-insert-b"},
        {"Inserter A Tray", nullptr},
        {"A1-2", "tkdv-tray-a1-2"},
        {"T1", "tkdv-tray-t1"},
        {"Output bin", nullptr},
    };
    OnThreadOfItsOwn([&cases] {
        for (const Case& c : cases) {
            // Converted before the expectation is looked up, so a name the
            // dictionary does not hold yet is not entered by the test first.
            const tagValueEnum converted = DeviceStatusSNMP::ConvertSNMPTrayIdToTrayId(c.text);
            EXPECT_EQ(converted, Expected(kTrayName, c.keyword)) << c.text;
        }
    });
}

TEST(SnmpConversionTest, MediaColoursCompareWholeTextsWithoutRegardToCase)
{
    const std::vector<Case> cases = {
        {"System-Default", "system-default"},
        {"WHITE", "white"},
        {"goldenrod", "goldenrod"},
        {"Custom7", "custom7"},
        {"Clear", "no-color"},
        {"Transparent", "no-color"},
        {"other", "other"},
        {"light blue", nullptr},
        {"", nullptr},
    };
    OnThreadOfItsOwn([&cases] {
        for (const Case& c : cases) {
            EXPECT_EQ(DeviceStatusSNMP::ConvertSNMPColorToTrayColor(c.text), Expected(kMediaColor, c.keyword))
                << c.text;
        }
    });
}

TEST(SnmpConversionTest, MediaTypesWithoutModelRules)
{
    const std::vector<Case> cases = {
        {"PLAIN PAPER", "stationery"},
        {"Plain", "stationery"},
        {"Unknown", nullptr},
        {"Card Stock", "cardstock"},
        {"heavyWeight4(reverse)", "cardstock-extra-heavyweight-reloaded"},
        {"customPaper()", "custom1"},
        {"customPaper4()", "custom4"},
        {"Custom Type 6", "custom6"},
        {"Labels2", "labels-heavyweight"},
        {"tackFilm", "self-adhesive"},
        {"2nd Side", "stationery-reloaded"},
        {"Transparency", "transparency"},
        {"Plain Paper ", nullptr},
        {"", nullptr},
    };
    OnThreadOfItsOwn([&cases] {
        ProductStatus status{ProductData()};
        for (const Case& c : cases) {
            EXPECT_EQ(status.ConvertSNMPTypeToTrayType(c.text), Expected(kMediaType, c.keyword)) << c.text;
        }
    });
}

TEST(SnmpConversionTest, MediaTypesWithModelRulesFollowTheModelsListsAndFamily)
{
    ConfigureList(ProductIdLists::kInserter, "INS1");
    ConfigureList(ProductIdLists::kCardStock, "CRD1, CRD2");
    ConfigureList(ProductIdLists::kHeavyGlossy, "GLS1");
    ConfigureList(ProductIdLists::kHeavyweightStationery, "HWS1");
    ConfigureList(ProductIdLists::kTabStock, "TAB1");
    struct ModelCase {
        const char* product;
        std::int32_t family;
        const char* text;
        const char* keyword;
    };
    const std::vector<ModelCase> cases = {
        {"CRD2", 8431, "CardStock", "cardstock"},
        {"XXXX", 8431, "CardStock", "cardstock-lightweight"},
        {"INS1", 8431, "coated", "stationery-glossy"},
        {"XXXX", 8433, "coated", "cardstock-lightweight-glossy"},
        {"XXXX", 8431, "coated", "cardstock-glossy"},
        {"INS1", 8431, "coated(reverse)", "stationery-glossy-reloaded"},
        {"XXXX", 8431, "coated(reverse)", "cardstock-lightweight-glossy-reloaded"},
        {"GLS1", 8431, "coated2", "cardstock-lightweight-glossy"},
        {"XXXX", 8431, "coated2", "cardstock-glossy"},
        {"GLS1", 8431, "heavyWeight2", "cardstock-heavyweight"},
        {"XXXX", 8431, "heavyWeight2", "cardstock"},
        {"HWS1", 8431, "Heavyweight", "stationery-heavyweight"},
        {"INS1", 8431, "Heavyweight", "stationery-heavyweight"},
        {"XXXX", 8430, "Heavyweight", "stationery-heavyweight"},
        {"XXXX", 8431, "Heavyweight", "cardstock-lightweight"},
        {"HWS1", 8431, "heavyWeight(reverse)", "stationery-heavyweight-reloaded"},
        {"XXXX", 8430, "heavyWeight(reverse)", "cardstock-lightweight-reloaded"},
        {"TAB1", 8431, "Tabs", "tab-stock"},
        {"XXXX", 8431, "tabs", "pre-cut-tabs"},
    };
    OnThreadOfItsOwn([&cases] {
        for (const ModelCase& c : cases) {
            ProductData product;
            product.SetPrinterProductUniqueId(c.product);
            product.SetControllerFamily(c.family);
            ProductStatus status(product);
            EXPECT_EQ(status.ConvertSNMPTypeToTrayType(c.text), Expected(kMediaType, c.keyword))
                << c.product << " " << c.text;
        }
    });
}

TEST(SnmpConversionTest, ProductIdListsAreConfigurationDataAndEmptyUntilConfigured)
{
    EXPECT_FALSE(ProductIdLists::Contains(ProductIdLists::kNoStatus, "AB12"));
    ConfigureList(ProductIdLists::kNoStatus, "AB12,CD34 EF56");
    for (const char* id : {"AB12", "CD34", "EF56"}) {
        EXPECT_TRUE(ProductIdLists::Contains(ProductIdLists::kNoStatus, id)) << id;
    }
    for (const char* id : {"AB1", "ab12", ""}) {
        EXPECT_FALSE(ProductIdLists::Contains(ProductIdLists::kNoStatus, id)) << id;
    }
    EXPECT_FALSE(ProductIdLists::Contains(ProductIdLists::kNoJobTable, "AB12"));
}

}  // namespace devicestatussnmpconversions_test
