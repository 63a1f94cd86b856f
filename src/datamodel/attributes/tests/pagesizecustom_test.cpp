/*
 * Tests how a user's own paper sizes travel from the per-user store into a PageSizeDictionary and
 * how each name gets a lasting form id. The helpers write sizes as the user interface would, and a
 * dictionary built afterwards loads them, so a test must store before it constructs. Ids come from
 * a counter kept under the same store key as the ids themselves. The cross-process tests start
 * this same program again with a role in its environment, and parent and child meet through the
 * store, a signal file and the exit code.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "pagesizetesting.h"
#include "tavik/childprocess.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/user.h"

namespace pagesizecustom_test {

using namespace pagesizetest;
using tavik::test::ScopedEnvironment;

// These names have to match what the dictionary code reads, since the tests write to the store
// directly and expect the dictionary to find the values there.
const char* const kStore = "PrinterDriver";
const char* const kSizesKey = "Tavik Custom Paper Sizes";
const char* const kIdsKey = "Generated Custom Form Ids";
const char* const kNextId = "Next Custom Form Id";
const char* const kRoleVariable = "TAVIK_PAGESIZE_TEST_ROLE";
const char* const kStartSignalVariable = "TAVIK_PAGESIZE_TEST_START";
constexpr int kSizesPerProcess = 50;

// What the user interface stores for one custom size.
void StoreCustomSize(const CXString& name, std::int32_t width, std::int32_t length, bool metric)
{
    // Sides go in unordered, in thousandths of a millimetre, so 400000 is 400 mm. Putting the
    // shorter side first is left to the dictionary that loads them.
    User store(kStore);
    const CXString key = CXString(kSizesKey) + CXString("\\") + name;
    store.StoreUserDataLongInRegistry(key, "WidthInThousandthsOfAMillimeter", width);
    store.StoreUserDataLongInRegistry(key, "LengthInThousandthsOfAMillimeter", length);
    store.StoreUserDataBooleanInRegistry(key, "IsMetricUnits", metric);
}

// Gives the id stored for a size name, or the counter when asked for kNextId, since both live
// under one key. The default of 0 stands for "nothing stored", which cannot be mistaken for an id
// because those start at 10000.
std::int32_t StoredLong(const CXString& valueName)
{
    return User(kStore).GetUserDataLongFromRegistry(kIdsKey, valueName, 0);
}

// Finds a named size through its value name, such as custom_size[Photo], and gives null when it is
// absent. The pointer leads into the dictionary and must not outlive it.
const PageSizeDictionaryEntry* CustomEntry(const PageSizeDictionary& dictionary, const CXString& name)
{
    const FeatureId mediaSize(static_cast<DataModelIds::tagFeatureEnum>(168));
    const CXString valueName = PageSizeDictionary::CreateCustomSizeValueString(name);
    if (!ValueId::DoesValueIdExist(mediaSize, valueName)) {
        return nullptr;
    }
    // Exists has to be asked first, because GetPageSizeEntryRef answers with the Letter entry for
    // a value it does not hold, and a missing size would then look like a found one.
    const ValueId value(mediaSize, valueName);
    return dictionary.Exists(value) ? &dictionary.GetPageSizeEntryRef(value) : nullptr;
}

// Starts this test program again, running only PageSizeCustomChild in the given role.
pid_t SpawnChild(const std::string& role, const std::string& startSignal = "")
{
    // The child test is named DISABLED_ so that an ordinary run passes over it. An empty start
    // signal tells the child not to wait.
    return tavik::test::SpawnThisProgram(
        "PageSizeCustomChild.DISABLED_Role",
        {std::string(kRoleVariable) + "=" + role, std::string(kStartSignalVariable) + "=" + startSignal});
}

using tavik::test::ExitCode;

// Children that should run at the same moment wait for the parent's signal file.
void AwaitStartSignal()
{
    const char* signal = std::getenv(kStartSignalVariable);
    if (signal == nullptr || *signal == '\0') {
        return;
    }
    // The deadline keeps a child from hanging if the parent stops before it writes the file. After
    // 20 seconds the child goes on without the signal, so the wait brings the starts close
    // together but is no guarantee.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(signal) && std::chrono::steady_clock::now() < deadline) {
        ::sched_yield();
    }
}

using PageSizeCustomSizes = PageSizeTest;
using PageSizeFormIds = PageSizeTest;
using PageSizeCustomSizeEntry = PageSizeTest;
using PageSizeAcrossProcesses = PageSizeTest;

// The other side of the tests that need more processes.
TEST(PageSizeCustomChild, DISABLED_Role)
{
    // Without a role the test was started by hand, with disabled tests switched on, and there is
    // no parent whose work it could do.
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr) {
        GTEST_SKIP() << "runs only as the child of another test";
    }
    const std::string what(role);
    if (what == "write-poster") {
        // The size is stored first because building the dictionary is what loads it and gives it
        // its id. The parent later expects to find that id, 10000.
        StoreCustomSize("Poster", 400000, 300000, true);
        const PageSizeDictionary dictionary(nullptr, false);
        ASSERT_NE(CustomEntry(dictionary, "Poster"), nullptr);
    } else if (what.rfind("add-sizes:", 0) == 0) {
        const std::string prefix = what.substr(std::strlen("add-sizes:"));
        // Built before the wait, so that the time for loading the table does not spread the two
        // children apart and the loop begins with the contested work. It also holds none of this
        // child's names yet, so each AddCustomSize below must return true.
        PageSizeDictionary dictionary(nullptr, false);
        AwaitStartSignal();
        for (int i = 0; i < kSizesPerProcess; ++i) {
            const CXString name = CXString::FromUtf8(prefix + " " + std::to_string(i));
            // The sides differ from size to size: i = 0 gives 100 x 200 mm and i = 49 gives 149 x
            // 298 mm. Metric and inch units alternate.
            const std::int32_t width = 100000 + 1000 * i;
            StoreCustomSize(name, width, 2 * width, i % 2 == 0);
            // This is the contested step: both children draw from the one stored counter, and a
            // read and write that were not held together could hand the same id out twice.
            const int id = PageSizeDictionary::GetCustomSizeMsId(name);
            EXPECT_GE(id, 10000);
            EXPECT_TRUE(dictionary.AddCustomSize(name, Um(width), Um(2 * width),
                                                 static_cast<DataModelIds::tagValueEnum>(kMillimetres), id));
        }
    } else {
        ADD_FAILURE() << "unknown role " << role;
    }
}

// ---- Form ids ----

TEST_F(PageSizeFormIds, IdsStartAt10000AndStayWithTheirName)
{
    // The counter holds the next id to give out, not the last one given. Asking for a known name
    // again must return its stored id and leave the counter alone, so after First, Second, First
    // it stands at 10002.
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("First"), 10000);
    EXPECT_EQ(StoredLong(kNextId), 10001);
    EXPECT_EQ(StoredLong("First"), 10000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("Second"), 10001);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("First"), 10000);
    EXPECT_EQ(StoredLong(kNextId), 10002);
}

TEST_F(PageSizeFormIds, StoredNumbersBelow10000AreNotUsed)
{
    User store(kStore);
    // Both the counter and a name's own id are held to the lower bound of 10000. The counter 500
    // is passed over and New gets 10000, then Old loses its 42 and gets 10001. A counter of 20000
    // is in range and is used as it stands.
    store.StoreUserDataLongInRegistry(kIdsKey, kNextId, 500);
    store.StoreUserDataLongInRegistry(kIdsKey, "Old", 42);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("New"), 10000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("Old"), 10001);  // a fresh id
    EXPECT_EQ(StoredLong("Old"), 10001);
    EXPECT_EQ(StoredLong(kNextId), 10002);

    store.StoreUserDataLongInRegistry(kIdsKey, kNextId, 20000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("Later"), 20000);
}

TEST_F(PageSizeFormIds, AStoreThatFailsIsReportedNotAnsweredWithAnId)
{
    // A root that is not an absolute path makes the store fail. Asking for an id lets the
    // exception out, while the dictionary's constructor carries on, so a broken store costs the
    // user the custom sizes but not the predefined ones.
    ScopedEnvironment broken("TAVIK_ROOT", "not/absolute");
    EXPECT_THROW(PageSizeDictionary::GetCustomSizeMsId("Any"), ExceptionRegistryRequest);
    // The dictionary is still built, without custom sizes.
    const PageSizeDictionary dictionary(nullptr, false);
    EXPECT_FALSE(dictionary.AnyExist(DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM));
}

TEST_F(PageSizeFormIds, TheCountersNameIsNoCustomSizeName)
{
    // A size of the counter's name would have its id written over the counter. The id request
    // throws and AddCustomSize returns false, and the counter must still be 10001 afterwards,
    // which the id given to Second confirms.
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("First"), 10000);
    // The counter shares the key with the ids; the store ignores case.
    EXPECT_THROW(PageSizeDictionary::GetCustomSizeMsId("next custom form id"), ExceptionInvalidArgument);
    EXPECT_EQ(StoredLong(kNextId), 10001);
    PageSizeDictionary dictionary(nullptr, false);
    EXPECT_FALSE(dictionary.AddCustomSize("Next Custom Form Id", Mm(100), Mm(150),
                                          static_cast<DataModelIds::tagValueEnum>(kMillimetres), 10001));
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId("Second"), 10001);
}

// ---- Named custom sizes ----

TEST_F(PageSizeCustomSizes, AddCustomSizeMakesAnEntryOncePerName)
{
    // The sides are given as 150 x 100 and come back as width 100 and length 150. The second call
    // differs in sides, units and id, so the checks after it would show if any of these had
    // replaced the first entry's.
    PageSizeDictionary dictionary(nullptr, false);
    EXPECT_TRUE(dictionary.AddCustomSize("Photo", Mm(150), Mm(100),
                                         static_cast<DataModelIds::tagValueEnum>(kMillimetres), 10007));
    EXPECT_FALSE(dictionary.AddCustomSize("Photo", Mm(10), Mm(10),
                                          static_cast<DataModelIds::tagValueEnum>(kInches), 10008));
    const PageSizeDictionaryEntry* photo = CustomEntry(dictionary, "Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(Text(photo->GetValueId().GetValueName()), "custom_size[Photo]");
    EXPECT_EQ(photo->GetWidth(), Mm(100));
    EXPECT_EQ(photo->GetLength(), Mm(150));
    EXPECT_EQ(photo->GetDisplayUnits().GetValueEnum(), kMillimetres);
    EXPECT_EQ(Text(photo->GetOverrideDisplayString()), "Photo");
    EXPECT_EQ(Text(photo->GetDefaultDisplayString()), "100 x 150 mm");
    EXPECT_EQ(photo->GetMsId(), 10007);
    EXPECT_EQ(photo->GetType(), DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM);
    EXPECT_TRUE(photo->GetMsFormName().IsEmpty());
    EXPECT_TRUE(photo->GetAdobeNameString().IsEmpty());
    EXPECT_TRUE(photo->GetMsPageMediaSizeOptionName().IsEmpty());
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("Photo"))), std::vector<std::int32_t>{EnumOf(photo)});
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(10007)), std::vector<std::int32_t>{EnumOf(photo)});
    // The size stays out of merges: a standard form of that size is a new entry.
    const PageSizeDictionaryEntry& form = dictionary.AddNewEntry(
        Mm(100), Mm(150), Value(kMillimetres), DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD, "", 0, "10x15");
    EXPECT_NE(&form, photo);
}

TEST_F(PageSizeCustomSizes, TheUsersStoredSizesAreLoaded)
{
    StoreCustomSize("Banner", 200000, 1000000, true);
    StoreCustomSize("Card", 139700, 88900, false);
    // Blank gets a units flag and no sides, which is enough for its key to exist in the store and
    // be listed.
    User(kStore).StoreUserDataBooleanInRegistry(CXString(kSizesKey) + "\\Blank", "IsMetricUnits", true);

    const PageSizeDictionary dictionary(nullptr, false);
    const PageSizeDictionaryEntry* banner = CustomEntry(dictionary, "Banner");
    const PageSizeDictionaryEntry* card = CustomEntry(dictionary, "Card");
    const PageSizeDictionaryEntry* blank = CustomEntry(dictionary, "Blank");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(blank, nullptr);
    // The stored 139700 x 88900 is turned so that the short side is the width: 88.9 / 25.4 = 3.5
    // in and 139.7 / 25.4 = 5.5 in.
    EXPECT_EQ(card->GetWidth(), Um(88900));
    EXPECT_EQ(card->GetDisplayUnits().GetValueEnum(), kInches);
    EXPECT_EQ(Text(card->GetDefaultDisplayString()), "3.5 x 5.5 in");
    EXPECT_EQ(banner->GetDisplayUnits().GetValueEnum(), kMillimetres);
    // A size stored without sides is still added, with zero sides.
    EXPECT_EQ(blank->GetLength(), Mm(0));
    EXPECT_EQ(Text(blank->GetDefaultDisplayString()), "0 x 0 mm");

    // Names are listed in the store's order; each got its id when first loaded.
    EXPECT_EQ(banner->GetMsId(), 10000);
    // Blank was stored last but is listed between Banner and Card, so the ids follow the listing
    // and not the order of storing.
    EXPECT_EQ(blank->GetMsId(), 10001);
    EXPECT_EQ(card->GetMsId(), 10002);
    EXPECT_EQ(StoredLong("Card"), 10002);
    // A second dictionary must take the ids from the store and draw no new ones, which is why the
    // counter still reads 10003.
    const PageSizeDictionary again(nullptr, true);
    EXPECT_EQ(CustomEntry(again, "Card")->GetMsId(), 10002);
    EXPECT_EQ(StoredLong(kNextId), 10003);
    // A predefined size of the same sides is not disturbed.
    EXPECT_EQ(Enums(again.GetPageSizeEntryRefs(Um(88900), Um(139700))),
              (std::vector<std::int32_t>{6511, EnumOf(CustomEntry(again, "Card"))}));
}

TEST_F(PageSizeCustomSizes, TheSpoolerLoadsNoCustomSizes)
{
    StoreCustomSize("Spooled", 100000, 100000, true);
    // The flag is shared by the whole process and is read while the dictionary is built, so it is
    // set just around the constructor and cleared again before the checks and later tests.
    DriverLoadedContext::SetSpoolerContext(true);
    const PageSizeDictionary dictionary(nullptr, false);
    DriverLoadedContext::SetSpoolerContext(false);
    EXPECT_EQ(CustomEntry(dictionary, "Spooled"), nullptr);
    EXPECT_FALSE(dictionary.AnyExist(DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM));
    EXPECT_EQ(StoredLong("Spooled"), 0);  // no id given either
}

// ---- The custom-size entry ----

TEST_F(PageSizeCustomSizeEntry, FollowsThePaperSizesAndTheProductsName)
{
    // The entry's size follows the paper setting at the time: english gives Letter in inches,
    // where the tests that leave the setting alone see A4. The loader's name becomes the override
    // string, and the default string is still made from the sides.
    ScopedEnvironment english("TAVIK_PAPER_SIZES", "english");
    ProductStringLoader loader;
    loader.SetStringForValue(kTavikCustom, "Custom");
    const PageSizeDictionary dictionary(&loader, false);
    const PageSizeDictionaryEntry& custom = dictionary.GetPageSizeEntryRef(Value(kTavikCustom));
    EXPECT_EQ(custom.GetWidth(), Um(215900));
    EXPECT_EQ(custom.GetLength(), Um(279400));
    EXPECT_EQ(custom.GetDisplayUnits().GetValueEnum(), kInches);
    EXPECT_EQ(Text(custom.GetOverrideDisplayString()), "Custom");
    EXPECT_EQ(Text(custom.GetDefaultDisplayString()), "8.5 x 11 in");
    EXPECT_EQ(custom.GetType(), DataModelIds::PAGE_SIZE_TYPE_PRIVATE);
    EXPECT_EQ(custom.GetMsId(), 0);
}

// References and handles to the custom-size entry stay valid when the
// default units change (under AddressSanitizer a freed entry would be caught).
TEST_F(PageSizeCustomSizeEntry, ChangingTheUnitsRewritesTheEntryInPlace)
{
    PageSizeDictionary dictionary(nullptr, false);
    const PageSizeDictionaryEntry& custom = dictionary.GetPageSizeEntryRef(Value(kTavikCustom));
    const PageSize handle(dictionary, custom);
    EXPECT_EQ(custom.GetWidth(), Mm(210));

    dictionary.DefaultCustomSizeUnitsChanged(Value(kInches));
    // Comparing addresses shows that the same object was rewritten. An entry replaced by a new one
    // of equal content would leave the reference and the handle dangling.
    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(Value(kTavikCustom)), &custom);
    EXPECT_EQ(handle.GetWidth(), Um(215900));
    EXPECT_EQ(handle.GetDisplayUnits().GetValueEnum(), kInches);
    EXPECT_EQ(Text(handle.GetDisplayString()), "8.5 x 11 in");

    dictionary.DefaultCustomSizeUnitsChanged(Value(kUnspecified));  // anything but inches: A4
    EXPECT_EQ(handle.GetLength(), Mm(297));
    // The size depends on whether the unit is inches, but the unit itself is kept exactly as
    // given, even when it is the unspecified one.
    EXPECT_EQ(handle.GetDisplayUnits().GetValueEnum(), kUnspecified);
    EXPECT_EQ(handle.GetType(), DataModelIds::PAGE_SIZE_TYPE_PRIVATE);
}

// ---- Across processes ----

TEST_F(PageSizeAcrossProcesses, ASizeStoredByOneProcessIsFoundByAnother)
{
    const pid_t child = SpawnChild("write-poster");
    ASSERT_GT(child, 0);
    // The child must have ended well before the dictionary is built, since the constructor reads
    // the store once and would miss a size written later.
    ASSERT_EQ(ExitCode(child), 0);

    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry* poster = CustomEntry(dictionary, "Poster");
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(poster->GetMsId(), 10000);  // the id the other process gave it
    EXPECT_EQ(StoredLong(kNextId), 10001);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(400), Mm(300))), std::vector<std::int32_t>{EnumOf(poster)});
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("Poster"))), std::vector<std::int32_t>{EnumOf(poster)});
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(10000)), std::vector<std::int32_t>{EnumOf(poster)});
    EXPECT_EQ(Text(poster->GetDefaultDisplayString()), "300 x 400 mm");
}

TEST_F(PageSizeAcrossProcesses, TwoProcessesAddingSizesAtOnceGetDistinctIds)
{
    const std::string signal = m_root + "/start";
    const pid_t first = SpawnChild("add-sizes:Left", signal);
    const pid_t second = SpawnChild("add-sizes:Right", signal);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // A child that is slower than this finds the file already there and starts at once. The checks
    // below still hold then, with less overlap between the two.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // both are waiting by now, most likely
    std::ofstream(signal).put('\n');
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(ExitCode(second), 0);

    const PageSizeDictionary dictionary(nullptr, false);
    // This dictionary is built after both children have ended, so its custom entries are exactly
    // what the two left in the store: 50 sizes each, 100 in all.
    const std::vector<const PageSizeDictionaryEntry*> custom =
        dictionary.GetPageSizeEntryRefs(DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM);
    ASSERT_EQ(custom.size(), 2u * kSizesPerProcess);
    std::set<int> ids;
    for (const PageSizeDictionaryEntry* entry : custom) {
        ids.insert(entry->GetMsId());
        // No name lost its id to the other process.
        const CXString& name = entry->GetOverrideDisplayString();
        EXPECT_EQ(StoredLong(name), entry->GetMsId()) << Text(name);
    }
    // A set drops duplicates, so 100 members mean 100 distinct ids. With 10000 as the smallest and
    // 10099 as the largest there can be no gap either, and the counter must stand at 10100.
    ASSERT_EQ(ids.size(), 2u * kSizesPerProcess);
    EXPECT_EQ(*ids.begin(), 10000);
    EXPECT_EQ(*ids.rbegin(), 10000 + 2 * kSizesPerProcess - 1);
    EXPECT_EQ(StoredLong(kNextId), 10000 + 2 * kSizesPerProcess);
}

}  // namespace pagesizecustom_test
