// The finisher database from the built-in document and from a model's own
// finisher file: the units, their finishings and flags, duplicates, unknown
// names, and a damaged model file that gives way to the built-in document.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/finisherdatabase.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"

namespace finisherdatabase_test {

using DataModelIds::tagValueEnum;

tagValueEnum Unit(const char* name)
{
    return ValueId(FeatureId(CXString("installable-output-delivery-unit-actual")), name).GetValueEnum();
}

tagValueEnum Punch(const char* name)
{
    return ValueId(FeatureId(CXString("installable-hole-punch-unit-actual")), name).GetValueEnum();
}

tagValueEnum Code(const char* code)
{
    return ValueId(FeatureId(CXString("finishings")), code).GetValueEnum();
}

// A product whose finisher file holds the text.
class ModelFile {
public:
    explicit ModelFile(const std::string& text)
    {
        std::ofstream(m_path) << text;
        product.SetPath(FinisherDatabase::kFinisherFileKind, CXString::FromUtf8(m_path));
    }
    ProductData product;

private:
    tavik::test::TemporaryFolder m_folder{"tavik-finisher"};
    std::string m_path = m_folder.Path() + "/finisher.xml";
};

std::string Document(const std::string& units)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><finisher-capabilities>" + units + "</finisher-capabilities>";
}

std::string DeliveryUnit(const std::string& name, const std::vector<std::string>& codes, bool templates = false)
{
    std::string unit = "<installable-output-delivery-unit-actual><name>" + name + "</name><finishings>";
    for (const std::string& code : codes) {
        unit += "<value>" + code + "</value>";
    }
    unit += "</finishings>";
    if (templates) {
        unit += "<finishing-template/>";
    }
    return unit + "</installable-output-delivery-unit-actual>";
}

TEST(FinisherDatabase, TheBuiltInDocumentDescribesEveryUnit)
{
    ProductData product;
    FinisherDatabase database;
    ASSERT_TRUE(database.initialize(product));

    FinisherDBEntry* bfm = database.getFinisher(Unit("bfm"));
    ASSERT_NE(bfm, nullptr);
    EXPECT_TRUE(bfm->doesSupportBookletMaker());
    EXPECT_TRUE(bfm->doesSupportCustomFinishing());
    EXPECT_TRUE(bfm->doesSupport1Staple());
    EXPECT_TRUE(bfm->doesSupport2Staple());
    EXPECT_FALSE(bfm->doesSupportBooklet());

    FinisherDBEntry* d3 = database.getFinisher(Unit("d3-class-finisher"));
    ASSERT_NE(d3, nullptr);
    EXPECT_TRUE(d3->doesSupport4Staple());
    EXPECT_TRUE(d3->doesSupportCenterStaple());
    EXPECT_TRUE(d3->doesSupportCoilPunch());
    EXPECT_TRUE(d3->doesSupportFold());
    EXPECT_TRUE(d3->doesSupportZFold());
    EXPECT_TRUE(d3->doesSupportValue(Code("110")));
    EXPECT_FALSE(d3->doesSupportCustomFinishing());

    FinisherDBEntry* none = database.getFinisher(Unit("not-installed"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->doesSupportValue(Code("3")));
    EXPECT_FALSE(none->doesSupportStaple());
    std::vector<tagValueEnum> stapling;
    none->getSupportedStaplingValues(stapling);
    EXPECT_TRUE(stapling.empty());

    FinisherDBPunchEntry* twoAndThree = database.getPuncher(Punch("punch-2-and-3-hole"));
    ASSERT_NE(twoAndThree, nullptr);
    EXPECT_TRUE(twoAndThree->doesSupportPunch());
    EXPECT_FALSE(twoAndThree->doesSupportPunchOn());
    FinisherDBPunchEntry* unknown = database.getPuncher(Punch("punch-unknown"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->doesSupportPunchOn());
    FinisherDBPunchEntry* absent = database.getPuncher(Punch("not-installed"));
    ASSERT_NE(absent, nullptr);
    EXPECT_FALSE(absent->doesSupportPunch());

    // A second database gets the same answers from the parsed document.
    FinisherDatabase again;
    ASSERT_TRUE(again.initialize(product));
    ASSERT_NE(again.getFinisher(Unit("bfm")), nullptr);
    EXPECT_NE(again.getFinisher(Unit("bfm")), bfm);
    EXPECT_EQ(again.getFinisher(Unit("c-type-finisher")) != nullptr, true);
}

TEST(FinisherDatabase, FinishingCodesSetTheirFlags)
{
    struct Case {
        const char* code;
        bool staple;
        bool centre;
        bool fold;
        bool zFold;
        bool stapling;
    };
    const Case cases[] = {
        {"32", false, true, false, false, true},  {"20", true, false, false, false, true},
        {"2000", true, false, false, false, true}, {"110", false, false, false, false, true},
        {"1001", false, false, true, false, false}, {"1008", false, false, false, true, false},
        {"1011", false, false, false, true, false}, {"3", false, false, false, false, false},
        {"265", false, false, false, false, true},  {"266", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        FinisherDBEntry entry(Unit("bfm"));
        entry.addFinishingValue(Code(c.code));
        EXPECT_EQ(entry.doesSupportStaple(), c.staple) << c.code;
        EXPECT_EQ(entry.doesSupportCenterStaple(), c.centre) << c.code;
        EXPECT_EQ(entry.doesSupportFold(), c.fold) << c.code;
        EXPECT_EQ(entry.doesSupportZFold(), c.zFold) << c.code;
        EXPECT_EQ(FinisherDBEntry::isStaplingValue(Code(c.code)), c.stapling) << c.code;
        EXPECT_TRUE(entry.doesSupportValue(Code(c.code)));
    }
    FinisherDBEntry booklet(Unit("bfm"));
    booklet.addFinishingValue(Code("110"));
    EXPECT_TRUE(booklet.doesSupportBooklet());

    FinisherDBEntry listed(Unit("bfm"));
    for (const char* code : {"20", "110", "3"}) {
        listed.addFinishingValue(Code(code));
    }
    std::vector<tagValueEnum> values{Code("44")};
    listed.getSupportedStaplingValues(values);
    EXPECT_EQ(values, (std::vector<tagValueEnum>{Code("44"), Code("20"), Code("110")}));
}

TEST(FinisherDatabase, AModelFileTakesThePlaceOfTheBuiltInDocument)
{
    ModelFile file(Document(DeliveryUnit("bfm", {"3", "20"}) + DeliveryUnit("bfm", {"3", "1008"}) +
                            "<installable-output-delivery-unit-actual><finishings/></installable-output-delivery-unit-actual>"
                            "<installable-hole-punch-unit-actual><name>punch-4-hole-stack</name>"
                            "<finishings><value>92</value></finishings></installable-hole-punch-unit-actual>"));
    FinisherDatabase database;
    ASSERT_TRUE(database.initialize(file.product));
    // The first of two units with one name serves.
    FinisherDBEntry* bfm = database.getFinisher(Unit("bfm"));
    ASSERT_NE(bfm, nullptr);
    EXPECT_TRUE(bfm->doesSupportStaple());
    EXPECT_FALSE(bfm->doesSupportZFold());
    EXPECT_FALSE(bfm->doesSupportCustomFinishing());
    // Only what the file names.
    EXPECT_EQ(database.getFinisher(Unit("d3-class-finisher")), nullptr);
    ASSERT_NE(database.getPuncher(Punch("punch-4-hole-stack")), nullptr);
    EXPECT_EQ(database.getPuncher(Punch("punch-2-and-3-hole")), nullptr);
}

TEST(FinisherDatabase, ADamagedModelFileGivesWayToTheBuiltInDocumentAndSaysSo)
{
    const std::vector<std::string> damaged = {
        Document(DeliveryUnit("bfm", {"3"})).substr(0, 80),
        Document(DeliveryUnit("bfm", {"3"}) + DeliveryUnit("no-such-finisher", {"3"})),
        Document(DeliveryUnit("bfm", {"3", "9999"})),
    };
    for (const std::string& text : damaged) {
        ModelFile file(text);
        tavik::test::TraceCapture trace;
        FinisherDatabase database;
        EXPECT_TRUE(database.initialize(file.product));
        bool said = false;
        for (const std::string& line : trace.lines) {
            said = said || line.find("built-in finisher capabilities serve instead") != std::string::npos;
        }
        EXPECT_TRUE(said) << text;
        // The built-in document's units, not the file's.
        ASSERT_NE(database.getFinisher(Unit("bfm")), nullptr);
        EXPECT_TRUE(database.getFinisher(Unit("bfm"))->doesSupportBookletMaker()) << text;
        EXPECT_NE(database.getFinisher(Unit("d3-class-finisher")), nullptr);
    }
}

}  // namespace finisherdatabase_test
