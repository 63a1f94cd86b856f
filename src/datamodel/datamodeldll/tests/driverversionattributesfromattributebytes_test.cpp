// Reading a settings-document header from an attribute-byte list.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"

namespace driverversionattributesfromattributebytes_test {

using namespace DataModelIds;
using Kind = DriverVersionAttributes::KindOfDriverDataEnum;

void Option(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                           AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
}

void NamedOption(AttributeBytesIndexedList& list, std::int32_t feature, const CXString& name)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                           AttributeBytesOptionValue(std::make_unique<AttributeBytesNewValueId>(name), true));
}

void Text(AttributeBytesIndexedList& list, std::int32_t feature, const CXString& text)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature), AttributeBytesStringValue(text, true));
}

void Integer(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature), AttributeBytesIntegerValue(value, true));
}

// Every header feature of a settings list, and a few that are not read.
AttributeBytesIndexedList FullHeader()
{
    AttributeBytesIndexedList list;
    Option(list, 231, 7360);  // pdl-pclxl
    Option(list, 253, 7450);  // drv-is-inbox
    Option(list, 650, 9406);  // renderer-pscript
    Option(list, 285, 8430);  // tkdv-tamarack
    Option(list, 607, 8725);  // tkdv-printer-company-name-tavik
    NamedOption(list, 623, "tavik-ps-driver-build-7");
    Option(list, 628, 8826);  // windows-pcl5e-driver
    Text(list, 624, "5124.0.0.0");
    Text(list, 629, "4.2");
    Text(list, 543, "TVK-PRD-0042");
    Text(list, 542, "tavik-c7130");
    Text(list, 596, "7Q");
    Integer(list, 544, 3);
    Integer(list, 250, 45);
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    DriverVersion(5124, 0, 0, 2).GetLongComponents(high, low);
    Integer(list, 594, static_cast<std::int32_t>(high));
    Integer(list, 595, static_cast<std::int32_t>(low));
    // Not part of a settings-list header.
    Text(list, 620, "Floor 3 Colour");
    Text(list, 278, "mkovac");
    Integer(list, 861, 50);
    return list;
}

// Golden text is written with visible escapes: "\t" a tab, "\r\n" the line
// end, "#" the number of the run-time value; the source's own line breaks
// are not part of it.
std::string Golden(const char* text, std::int32_t runTimeValue)
{
    char number[32];
    std::snprintf(number, sizeof number, "%d (0x%x)", runTimeValue, static_cast<unsigned>(runTimeValue));
    std::string golden;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            continue;
        }
        if (*p == '#') {
            golden += number;
        } else if (*p == '\\' && (p[1] == 't' || p[1] == 'r' || p[1] == 'n')) {
            golden += p[1] == 't' ? '\t' : p[1] == 'r' ? '\r' : '\n';
            ++p;
        } else {
            golden += *p;
        }
    }
    return golden;
}

TEST(DriverVersionAttributesFromAttributeBytes, EveryHeaderFeatureFillsItsMember)
{
    const DriverVersionAttributes header(FullHeader());
    EXPECT_EQ(header.GetKindOfDriverData(), DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES);
    EXPECT_EQ(header.GetDriverPdl(), ValueId(static_cast<tagValueEnum>(7360)));
    EXPECT_EQ(header.GetDriverInBox(), ValueId(static_cast<tagValueEnum>(7450)));
    EXPECT_EQ(header.GetDriverRenderer(), ValueId(static_cast<tagValueEnum>(9406)));
    EXPECT_EQ(header.GetPrinterControllerFamily(), ValueId(static_cast<tagValueEnum>(8430)));
    EXPECT_EQ(header.GetPrinterCompaneyName(), ValueId(static_cast<tagValueEnum>(8725)));
    EXPECT_EQ(header.GetCreatorNamePdl(), ValueId(static_cast<tagValueEnum>(8826)));
    EXPECT_EQ(header.GetCreatorVersionAttributes(), CXString("5124.0.0.0"));
    EXPECT_EQ(header.GetCreatorVersionPdl(), CXString("4.2"));
    EXPECT_EQ(header.GetPrinterProductUID(), CXString("TVK-PRD-0042"));
    EXPECT_EQ(header.GetPrinterModelId(), CXString("tavik-c7130"));
    EXPECT_EQ(header.GetDriverUniqueFilenameChars(), CXString("7Q"));
    bool present = false;
    EXPECT_EQ(header.GetPrinterModelVersion(present), 3);
    EXPECT_TRUE(present);
    EXPECT_EQ(header.GetDevCapabilityPrintRatePpm(present), 45);
    EXPECT_TRUE(present);
    EXPECT_EQ(header.GetDriverVersion(present), DriverVersion(5124, 0, 0, 2));
    EXPECT_TRUE(present);

    // Features outside a settings-list header keep their empty state.
    EXPECT_TRUE(header.GetPrinterName().IsEmpty());
    EXPECT_TRUE(header.GetJobOriginatingUserName().IsEmpty());
    header.GetJobLimitOpAttr(present);
    EXPECT_FALSE(present);
}

TEST(DriverVersionAttributesFromAttributeBytes, AValueHeldByNameIsThisProcesssValueOfThatName)
{
    AttributeBytesIndexedList list;
    NamedOption(list, 623, "tavik-ps-driver-build-7");
    NamedOption(list, 628, "unknown-application");  // a table value, written by name
    const DriverVersionAttributes header(list);

    const ValueId made = header.GetCreatorNameAttributes();
    EXPECT_GE(static_cast<std::int32_t>(made.GetValueEnum()), 11293);
    EXPECT_TRUE(made.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(made.GetValueName(), CXString("tavik-ps-driver-build-7"));
    EXPECT_TRUE(made.IsAssociatedWithThisFeature(FeatureId(static_cast<tagFeatureEnum>(623))));
    EXPECT_EQ(header.GetCreatorNamePdl(), ValueId(static_cast<tagValueEnum>(8835)));

    // Read again, the name finds the value made the first time.
    EXPECT_EQ(DriverVersionAttributes(list).GetCreatorNameAttributes(), made);
}

TEST(DriverVersionAttributesFromAttributeBytes, HalfADriverVersionOrAnotherKindOfValueLeavesTheMemberEmpty)
{
    AttributeBytesIndexedList list = FullHeader();
    list.DeleteAttributesBytes(AttributeBytesFeatureId(595));
    Integer(list, 624, 5124);      // a number where text belongs
    Text(list, 231, "pdl-pclxl");  // text where an option belongs
    Text(list, 544, "3");          // text where a number belongs
    list.SetAttributeBytes(AttributeBytesFeatureId(250), AttributeBytesListValue(0, AttributeBytesRawList()));
    const DriverVersionAttributes header(list);
    bool present = true;
    header.GetDriverVersion(present);
    EXPECT_FALSE(present);
    EXPECT_TRUE(header.GetCreatorVersionAttributes().IsEmpty());
    EXPECT_EQ(header.GetDriverPdl(), ValueId());
    header.GetPrinterModelVersion(present);
    EXPECT_FALSE(present);
    header.GetDevCapabilityPrintRatePpm(present);
    EXPECT_FALSE(present);
    EXPECT_EQ(header.GetDriverInBox(), ValueId(static_cast<tagValueEnum>(7450)));

    const DriverVersionAttributes empty{AttributeBytesIndexedList()};
    EXPECT_EQ(empty.GetKindOfDriverData(), DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES);
    EXPECT_EQ(empty.GetCreatorNameAttributes(), ValueId());
    empty.GetDriverVersion(present);
    EXPECT_FALSE(present);
}

TEST(DriverVersionAttributesFromAttributeBytes, MultiLineDisplayOfTheHeader)
{
    const DriverVersionAttributes header(FullHeader());
    const std::int32_t made = header.GetCreatorNameAttributes().GetValueEnum();
    const std::string golden = Golden(R"(AttributeBytes created by:\r\n
\tDriver Version:\t5124.0.0.2 (0x14040000, 0x00000002)\r\n
\t\t(Note: Importing into driver version 5130.0.0.0) <-- *DIFFERENT*\r\n
\tModel ID:\t\ttavik-c7130\tProduct UID:\tTVK-PRD-0042\r\n
\tCompany:\t'tkdv-printer-company-name-tavik' 8725 (0x2215)\r\n
\tPDL:\t\t'pdl-pclxl' 7360 (0x1cc0)\r\n
\tIn-Box:\t\t'drv-is-inbox' 7450 (0x1d1a)\r\n
\tRenderer:\t'renderer-pscript' 9406 (0x24be)\r\n
\tController:\t'tkdv-tamarack' 8430 (0x20ee)\r\n
\tUnique Characters:\t7Q\r\n
\tAttributes Creator:\t'tavik-ps-driver-build-7' tavik-ps-driver-build-7 #\t\tVersion:\t5124.0.0.0\r\n
\tPDL Creator:\t'windows-pcl5e-driver' 8826 (0x227a)\t\tVersion:\t4.2\r\n
\tPrint Rate:\t45\tModel Version:\t3\r\n
)",
                                      made);
    for (const Kind kind :
         {DriverVersionAttributes::KODD_ANY, DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES}) {
        EXPECT_EQ(
            header.GetMultiLineDisplayString(static_cast<DriverVersionAttributes::DisplayStringOutputEnum>(2), kind)
                .ToUtf8(),
            golden)
            << kind;
    }
}

}  // namespace driverversionattributesfromattributebytes_test
