// The device's restriction answers read into the restriction settings, and
// the restriction document written from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/translators/cbrtranslator.h"
#include "datamodel/translators/tests/xmltesting.h"
#include "toolbelt/bytebuffer.h"

namespace cbrtranslator_test {

using namespace xmltesting;
using namespace DataModelIds;

constexpr auto kRestrictions = static_cast<tagFeatureEnum>(609);
constexpr auto kContext = static_cast<tagFeatureEnum>(610);
constexpr auto kUserName = static_cast<tagFeatureEnum>(611);
constexpr auto kApplications = static_cast<tagFeatureEnum>(612);
constexpr auto kRestricted = static_cast<tagFeatureEnum>(617);
constexpr auto kUserDomain = static_cast<tagFeatureEnum>(916);
constexpr auto kWebLink = static_cast<tagFeatureEnum>(915);
constexpr auto kSides = static_cast<tagFeatureEnum>(46);
constexpr auto kCopies = static_cast<tagFeatureEnum>(43);

// Reads the stored answer into a new buffer on each call, so the tests share no buffer.
ByteBuffer Answer()
{
    return Bytes(Fixture("restrictions.xml"));
}

// Import fills the settings behind Restrictions(), Held reads them and Exported writes them, so
// all three work on the same live object. The services member is a reference into model, which
// must therefore be declared first.
class CbrTranslatorTest : public ::testing::Test {
protected:
    std::string Held(const SettingIdentifier& path)
    {
        std::unique_ptr<AttributeValue> value;
        if (Restrictions().GetAttributeValue(path, value) == SETTING_ABSENT || !value) {
            return "<none>";
        }
        if (!value->IsList()) {
            return value->GetAsCpssString().ToUtf8();
        }
        const auto& list = static_cast<const ListOfValues&>(value->GetListValue());
        std::string text;
        for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
            text += (i != 0 ? " " : "") + list.GetAttributeValueByIndex(i)->GetAsCpssString().ToUtf8();
        }
        return text;
    }
    Settings& Restrictions() { return services.GetCbrSettings(); }
    // Builds a translator for each call, so the text reflects the settings as they stand at that
    // moment, limited to the features the restriction filter admits.
    std::string Exported()
    {
        CbrTranslator translator(model.CreateAttributeFilter(FPE_CBR_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE),
                                 model, model.GetFeaturePoliciesRef(), model.GetTranslatorUpgradeServicesRef(),
                                 Restrictions());
        ByteBuffer out;
        translator.ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, false);
        return Text(out);
    }

    DataModelManager model{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    CbrServices& services{model.GetCbrServices()};
};

// Walks one answer through each shape it can hold: a single value, a list of collections, a list
// of values inside a collection, and a capability.
TEST_F(CbrTranslatorTest, AnAnswerBecomesTheRestrictionSettings)
{
    services.ImportCbrXmlData(Answer());
    EXPECT_EQ(Held(SettingIdentifier(kWebLink)), "http://printer.example/restrictions");
    EXPECT_EQ(Restrictions().GetNumberOfListItems(SettingIdentifier(kRestrictions)), 2u);
    // Item ids count from 0, so the two restrictions are items 0 and 1.
    const SettingIdentifier first(kRestrictions, 0u, kContext);
    EXPECT_EQ(Held(SettingIdentifier(first, kUserName)), "ada");
    // Each value of a 1setOf is one member, in document order.
    EXPECT_EQ(Held(SettingIdentifier(first, kApplications)), "tavik-writer tavik-sheets");
    // What a restriction limits is held as a capability, not as a plain setting: sides is looked
    // up by its supported values inside the restricted collection of item 0.
    EXPECT_EQ(Held(SettingIdentifier::CreateCapabilityIdWithContextWithNonZeroItemIds(
                  SettingIdentifier(kRestrictions, 0u, kRestricted), CapabilityId(kSides, CAPTYPE_SUPPORTED_VALUES))),
              "two-sided-long-edge");
    EXPECT_EQ(Held(SettingIdentifier(SettingIdentifier(kRestrictions, 1u, kContext), kUserDomain)), "accounts");
    // What is no restriction setting is left out.
    EXPECT_EQ(Held(SettingIdentifier(kCopies)), "<none>");
}

// The first import succeeds under an unrelated root name and leaves a known link behind. That link
// is the marker by which the damaged answers are judged.
TEST_F(CbrTranslatorTest, ARootOfAnotherNameIsReadTheSameAndADamagedAnswerChangesNothing)
{
    const std::string other = "<?xml version=\"1.0\"?><Anything><web-link-user-restrictions syntax=\"uri\">"
                              "http://other.example/</web-link-user-restrictions></Anything>";
    services.ImportCbrXmlData(Bytes(other));
    EXPECT_EQ(Held(SettingIdentifier(kWebLink)), "http://other.example/");
    // Three kinds of damage: no text at all, an element that is never closed, and a declaration
    // without a root element. The link is checked after each one, so the first that alters the
    // settings is named in the failure.
    for (const std::string damaged : {"", "<Anything>", "<?xml version=\"1.0\"?>"}) {
        services.ImportCbrXmlData(Bytes(damaged));
        EXPECT_EQ(Held(SettingIdentifier(kWebLink)), "http://other.example/") << damaged;
    }
}

// Checks the head of the written document, then that reading it back gives equal settings, and
// last that an empty string is left out.
TEST_F(CbrTranslatorTest, AWrittenDocumentKeepsEmptyListsButNoEmptyStrings)
{
    services.ImportCbrXmlData(Answer());
    const std::string written = Exported();
    // A search from the end limited to position 0 can match only at the very start, so a result of
    // 0 means that the document begins with this text.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<GetPrintContextBasedRestrictionsResponse "
                            "cpss-version=\"2.06\" version=\"2.0\" xml:lang=\"en-US\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
                            0),
              0u)
        << written;
    // A restriction with an empty restricted collection still writes its element. Without it, the
    // comparison after reading back would find a difference.
    EXPECT_NE(written.find("<restricted syntax=\"collection\"/>"), std::string::npos) << written;
    // Read again, the document gives the same restrictions.
    DataModelManager other{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    // A second model starts without the first one's restrictions, so what it holds after the
    // import came from the written text.
    CbrServices& again = other.GetCbrServices();
    again.ImportCbrXmlData(Bytes(written));
    EXPECT_TRUE(again.GetCbrSettings().GetRootList().IsEqual(Restrictions().GetRootList()));

    // Sets an empty user name on item 1, so the setting exists but has no text; the export must
    // then contain no empty user-name element.
    Restrictions().SetStringValue(SettingIdentifier(SettingIdentifier(kRestrictions, 1u, kContext), kUserName),
                                  CXString());
    EXPECT_EQ(Exported().find("<user-name syntax=\"name\" xml:space=\"preserve\"></user-name>"), std::string::npos);
}

}  // namespace cbrtranslator_test
