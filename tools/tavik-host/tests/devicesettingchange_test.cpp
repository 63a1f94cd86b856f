// tavik-host print --device-setting: K=V lands in the printer's stored
// device settings as the device would report it, by the feature's kind,
// members of a collection beside the members already there; a refused
// change stores nothing, not even the changes before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devicesettingchange.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"

namespace devicesettingchange_test {

using DeviceSettingChange = tavik::test::StateRootTest;

const CXString kPrinter(u"Device settings printer");

// Opens the printer afresh on each call, so the tests compare what was really stored and not a
// list left over from an earlier read.
AttributeBytesIndexedList Stored()
{
    const Printer printer(kPrinter);
    return DeviceSettingsManager(printer).GetAttributeBytesIndexedListRef();
}

// Two runs against one store: the first covers a boolean, an option, a text, an integer and a
// collection with two members, the second what survives a partial change.
TEST_F(DeviceSettingChange, EachKindIsStoredAsTheDeviceReportsIt)
{
    ASSERT_EQ(ApplyDeviceSettingChanges(kPrinter, {"tkdv-device-advanced-secure-print=true",
                                                   "tkdv-device-ldap-print-authentication=ldap-print-authentication-ldapserver",
                                                   "tkdv-ldap-print-col/ldap-primary-host=127.0.0.1",
                                                   "tkdv-ldap-print-col/ldap-primary-port=6360"}),
              "");
    const AttributeBytesIndexedList settings = Stored();
    EXPECT_TRUE(settings.GetBooleanValue(AttributeBytesFeatureId(645)));
    // The option's keyword is stored as its number, here 11018.
    EXPECT_EQ(settings.GetOptionValue(AttributeBytesFeatureId(1045)), 11018);
    const std::unique_ptr<AttributeBytesIndexedList> server = settings.GetCollection(AttributeBytesFeatureId(1030));
    // Asserted, not merely expected, because the next lines dereference the pointer.
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->GetStringValue(AttributeBytesFeatureId(388)), CXString(u"127.0.0.1"));
    EXPECT_EQ(server->GetIntegerValue(AttributeBytesFeatureId(389)), 6360);

    // A later run changes one member and keeps the rest, and the value
    // after the first "=" may hold another.
    ASSERT_EQ(ApplyDeviceSettingChanges(kPrinter, {"tkdv-ldap-print-col/ldap-search-root=dc=example,dc=test",
                                                   "tkdv-device-advanced-secure-print=false"}),
              "");
    const AttributeBytesIndexedList later = Stored();
    // Changed from true to false by the second run, while the option below, which that run does
    // not name, keeps its value.
    EXPECT_FALSE(later.GetBooleanValue(AttributeBytesFeatureId(645)));
    EXPECT_EQ(later.GetOptionValue(AttributeBytesFeatureId(1045)), 11018);
    const std::unique_ptr<AttributeBytesIndexedList> kept = later.GetCollection(AttributeBytesFeatureId(1030));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetStringValue(AttributeBytesFeatureId(388)), CXString(u"127.0.0.1"));
    // Split at the first "=", the argument leaves dc=example,dc=test whole as the value.
    EXPECT_EQ(kept->GetStringValue(AttributeBytesFeatureId(394)), CXString(u"dc=example,dc=test"));
}

TEST_F(DeviceSettingChange, ARefusedChangeStoresNothing)
{
    struct Case {
        const char* change;
        const char* refusal;
    };
    // The port cases cover both ends of number parsing: 636x has digits followed by a stray
    // letter, and 4294967296 is 2^32, one more than 32 bits can hold. The last case names a known
    // setting that is not a collection.
    const Case cases[] = {
        {"no-such-setting=1", "unknown device setting \"no-such-setting\""},
        {"=true", "expected KEYWORD=VALUE"},
        {"tkdv-device-advanced-secure-print", "expected KEYWORD=VALUE"},
        {"tkdv-device-advanced-secure-print=yes", "is neither true nor false"},
        {"tkdv-device-ldap-print-authentication=no-such-value", "unknown value \"no-such-value\""},
        {"tkdv-ldap-print-col/ldap-primary-port=636x", "is not a 32-bit whole number"},
        {"tkdv-ldap-print-col/ldap-primary-port=4294967296", "is not a 32-bit whole number"},
        {"no-such-collection/ldap-primary-host=h", "unknown collection \"no-such-collection\""},
        {"tkdv-device-advanced-secure-print/ldap-primary-host=h", "unknown collection"},
    };
    for (const Case& c : cases) {
        // Each bad change follows a good one, so storing changes one by one as they are read would
        // leave the good one behind and fail the check below.
        const std::string refusal = ApplyDeviceSettingChanges(kPrinter, {"tkdv-device-ldap-print=true", c.change});
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.change << ": " << refusal;
        // A search from the end limited to position 0 matches only at the start, so this tests for
        // a prefix.
        EXPECT_EQ(refusal.rfind("--device-setting: ", 0), 0u) << refusal;
        ByteBuffer bytes;
        // The read itself must fail: the value has to be absent, not just empty. All cases share
        // one printer, so anything stored by an earlier case would show here too.
        EXPECT_FALSE(Printer(kPrinter).GetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), bytes))
            << c.change;
    }
}

}  // namespace devicesettingchange_test
