/*
 * Runs the named-paper services of a populated data model against real stock files in the user's
 * folder. User papers go through the edit collection into the user list and reach disk when a
 * main-dialog close event is processed. Printer papers come from a library file named after the
 * device address, which a registered fetch observer has a fake fetcher write. The tests depend on
 * order: capabilities before populating, the address before a refresh, and the active list before
 * reading items. Repopulating gives a fresh model, so what it then shows has to come from the
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "datamodel/namedpaper/tests/namedpapertesting.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/trace.h"

namespace namedpaperservices_test {

using namespace namedpapertesting;

class PaperServices : public NamedPaperModel {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to replace it before the traces vector
        // is gone.
        TavikTrace::SetSink([this](const std::string& line) { traces.push_back(line); });
        Populate();
    }
    void TearDown() override { TavikTrace::SetSink({}); }

    void SetAddress(const char* address) { Current().SetStringValue(SettingIdentifier(kDeviceAddress), address); }
    void Event(EventEnum event) { model->ProcessEvent(EventNotification(event)); }
    void MakeUserListActive(bool user)
    {
        SetOption(SettingIdentifier(kActiveNamedPaperList), user ? kNamedPaperUser : kNamedPaperPrinter);
        // The option is written first and reported afterwards, so observers see the new choice of
        // list when they run.
        model->NotifyObservers();
    }
    // Creates a user paper through the edit collection, as the dialog does:
    // its changes reach the media rules before the paper is saved.
    void CreateUserPaper(const char* name, tagValueEnum type)
    {
        // Null means a new paper, here and in the save below. Passing an existing item to both
        // calls edits that paper instead.
        Services().InitializeNewEditNamedPaper(nullptr);
        const SettingIdentifier edit(kNewEditNamedPaperCol);
        SetOption(SettingIdentifier(edit, kMediaOrMediaKeyName), Name(name));
        SetOption(SettingIdentifier(edit, kMediaCol, kMediaType), type);
        Current().SetBooleanValue(SettingIdentifier(edit, kUseMediaByName), false);
        model->NotifyObservers();
        Services().SaveNewEditNamedPaper(nullptr);
    }
    // The printer's library as a device would send it: a stock export of a
    // model holding these papers.
    std::string PrinterLibrary(const std::vector<std::pair<const char*, tagValueEnum>>& papers)
    {
        // A second model built from the same device source, so the papers written here never touch
        // the settings of the model under test.
        std::unique_ptr<DataModelManager> device = MakeModel();
        Settings& settings = device->GetCurrentSettingsRef();
        for (std::uint32_t i = 0; i < papers.size(); ++i) {
            settings.SetOptionValue(SettingIdentifier(PaperEntryPath(false, i), kMediaCol, kMediaKey),
                                    Name(papers[i].first));
            settings.SetOptionValue(SettingIdentifier(PaperEntryPath(false, i), kMediaCol, kMediaType),
                                    ValueId(papers[i].second));
        }
        ByteBuffer document;
        device->GetTkcapTranslator(TkcapTranslator::ETKCAP_PRINTER_STOCKS)
            ->ExportToBuffer(document, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, true);
        // The buffer's size is passed along because the bytes are not assumed to end in a null.
        return std::string(reinterpret_cast<const char*>(document.GetData()), document.GetSize());
    }

    std::vector<std::string> traces;
};

TEST(PrinterStocksFileName, OnlyFileNameCharactersOfTheAddressStay)
{
    // Letters, digits and hyphens stay, and every other character becomes one underscore. In
    // "../../etc/passwd" the six leading characters give six underscores after the one that ends
    // the prefix, so no path separator is left to lead out of the stock folder.
    const struct {
        const char* address;
        const char* name;
    } cases[] = {
        {"192.168.1.20", "TvkPrinterStocks_192_168_1_20.tkp"},
        {"fe80::1%eth0", "TvkPrinterStocks_fe80__1_eth0.tkp"},
        {"printer-3.example.com", "TvkPrinterStocks_printer-3_example_com.tkp"},
        {"../../etc/passwd", "TvkPrinterStocks_______etc_passwd.tkp"},
        {"a\\b/c", "TvkPrinterStocks_a_b_c.tkp"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamedPaperServices::GetPrinterStocksFileName(CXString(c.address)).ToUtf8(), c.name) << c.address;
    }
}

TEST_F(PaperServices, WithoutMediaTheStockFilesAreNeverRead)
{
    // SetUp has already populated a model with media. The capabilities are read while populating,
    // so the flag takes effect only through the second Populate.
    device.media = false;
    Populate();
    std::filesystem::create_directories(StockFolder());
    // Text that cannot be parsed, so an attempt to read it would not pass as an ordinary stock
    // file.
    std::ofstream(UserStockFile()) << "not a stock file";
    EXPECT_FALSE(Services().AreNamedPapersSupported());
    EXPECT_TRUE(Services().GetNamedPaperItemList().IsEmpty());
    EXPECT_TRUE(Services().GetUserStocksPath().IsEmpty());
}

TEST_F(PaperServices, UserPapersMadeEditedAndDeletedComeBackAfterAReload)
{
    MakeUserListActive(true);
    // This reference is kept while papers are created, so the check of the names also shows that
    // saving updates the list already handed out.
    NamedPaperItemList& list = Services().GetNamedPaperItemList();
    ASSERT_TRUE(list.IsUserList());
    CreateUserPaper("Card", kStationery);
    CreateUserPaper("Bond", kTransparency);
    CreateUserPaper("Acetate", kTransparency);
    // The list is sorted by name, while the entries keep the order of creation: Card is entry 0,
    // Bond 1 and Acetate 2.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Acetate", "Bond", "Card"}));

    // The media rules gave each paper the effective media type of its
    // media type before it was saved.
    for (const char* name : {"Card", "Bond"}) {
        const SettingIdentifier entry = Find(list, name)->GetFeatureIdWithContext();
        EXPECT_EQ(OptionEnum(SettingIdentifier(entry, kEffectiveCol, kMediaCol, kMediaType)),
                  OptionEnum(SettingIdentifier(entry, kMediaCol, kMediaType)))
            << name;
    }

    // Edit "Bond" into a paper of another type through the edit collection.
    Services().InitializeNewEditNamedPaper(Find(list, "Bond"));
    model->NotifyObservers();
    // Starting an edit from an existing item fills the edit collection with that paper's values.
    EXPECT_EQ(OptionEnum(SettingIdentifier(kNewEditNamedPaperCol, kMediaCol, kMediaType)), kTransparency);
    // The dialog's name field of the paper being edited.
    SetOption(SettingIdentifier(kNewEditNamedPaperCol, kMediaOrMediaKeyName), Name("Bond"));
    SetOption(SettingIdentifier(kNewEditNamedPaperCol, kMediaCol, kMediaType), kStationery);
    model->NotifyObservers();
    // Saving with the item replaces Bond in its own entry. The reload below finds it still at
    // index 1, with no second Bond.
    Services().SaveNewEditNamedPaper(Find(list, "Bond"));
    Services().DeleteItem(*Find(Services().GetNamedPaperItemList(), "Acetate"));
    // Saving and deleting change only the model. The file is first written when a close event is
    // processed.
    EXPECT_FALSE(std::filesystem::exists(UserStockFile()));
    Event(EVENT_DRIVER_UI_MAIN_CANCEL);  // written also on Cancel
    ASSERT_TRUE(std::filesystem::exists(UserStockFile()));
    EXPECT_FALSE(Services().HasUserChangesToExport());
    // The comparison is exact: the owner may read and write, and a single extra bit for group or
    // others fails the test.
    EXPECT_EQ(std::filesystem::status(UserStockFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    Populate();
    MakeUserListActive(true);
    NamedPaperItemList& reloaded = Services().GetNamedPaperItemList();
    // Acetate held the last entry, so removing it leaves Card at 0 and Bond at 1, and the file
    // keeps those positions.
    EXPECT_EQ(NamesWithEntries(reloaded), (std::vector<std::string>{"Bond@1", "Card@0"}));
    EXPECT_EQ(OptionEnum(SettingIdentifier(Find(reloaded, "Bond")->GetFeatureIdWithContext(), kMediaCol, kMediaType)),
              kStationery);

    // Deleting every paper is stored too.
    Services().DeleteAllItems();
    // The file still holds two papers at this point. Unless the empty list is written over it,
    // Bond and Card would return with the next model.
    Event(EVENT_DRIVER_UI_MAIN_OK);
    Populate();
    MakeUserListActive(true);
    EXPECT_TRUE(Services().GetNamedPaperItemList().IsEmpty());
}

TEST_F(PaperServices, TheFetchedLibraryFillsThePrinterListAndTheActiveListSwitches)
{
    // The printer file's name is derived from the address, so this has to be set before the path
    // is asked for or a refresh is made.
    SetAddress("10.0.0.7");
    FixtureFetcher fetcher;
    fetcher.library = PrinterLibrary({{"Gloss", kStationery}, {"Film", kTransparency}});
    StockLibraryFetchObserver fetch(fetcher);
    fetch.Register(*model);
    // A paper in the other list, to show that the fetch neither mixes the two lists nor drops user
    // papers.
    WritePaper(true, 0, "Mine", kStationery);

    NamedPaperItemList& printer = Services().GetNamedPaperItemList();
    EXPECT_TRUE(printer.IsEmpty());
    // With an address set but no papers read for it, the services ask for a query. The successful
    // refresh below clears that.
    EXPECT_TRUE(Services().DeviceNeedsToBeQueried());
    EXPECT_EQ(std::filesystem::path(Services().GetPrinterStocksPath().ToUtf8()),
              StockFolder() / "TvkPrinterStocks_10_0_0_7.tkp");
    // The event reaches the services, the registered observer calls the fetcher, and the file it
    // writes is read into the printer list.
    Event(EVENT_DRIVER_UI_NAMED_PAPER_REFRESH);
    EXPECT_EQ(fetcher.calls, 1);
    EXPECT_FALSE(Services().DeviceNeedsToBeQueried());
    EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Film", "Gloss"}));

    MakeUserListActive(true);
    EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Mine"}));
    MakeUserListActive(false);
    EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Film", "Gloss"}));

    // A later data model reads the file the fetch left.
    Populate();
    // The new model needs the address again to find the file. No fetch observer is registered on
    // it, so the papers can come only from disk.
    SetAddress("10.0.0.7");
    EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Film", "Gloss"}));
}

TEST_F(PaperServices, WithoutADeviceAddressNoPrinterFileIsReadOrFetched)
{
    FixtureFetcher fetcher;
    StockLibraryFetchObserver fetch(fetcher);
    fetch.Register(*model);
    Services().GetNamedPaperItemList();
    EXPECT_TRUE(Services().GetPrinterStocksPath().IsEmpty());
    EXPECT_FALSE(Services().DeviceNeedsToBeQueried());
    // Without an address there is no file name to fetch into, so the refresh has to end before it
    // reaches the fetcher.
    Services().RefreshPrinterPapers();
    EXPECT_EQ(fetcher.calls, 0);
}

TEST_F(PaperServices, AFailedFetchLeavesThePrinterPapersAndNoFile)
{
    SetAddress("10.0.0.8");
    FixtureFetcher fetcher;
    fetcher.library = PrinterLibrary({{"Gloss", kStationery}});
    StockLibraryFetchObserver fetch(fetcher);
    fetch.Register(*model);
    Services().GetNamedPaperItemList();
    Services().RefreshPrinterPapers();
    // The first refresh left a file and a paper. The failing fetcher returns before it writes
    // anything, so the missing file below shows that the old one was removed, while the paper
    // already read stays in the list.
    fetcher.succeed = false;
    Services().RefreshPrinterPapers();
    EXPECT_FALSE(std::filesystem::exists(Services().GetPrinterStocksPath().ToUtf8()));
    EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Gloss"}));
}

TEST_F(PaperServices, ADamagedLibraryIsTracedAndLeavesTheListsAsTheyWere)
{
    const std::string good = PrinterLibrary({{"Gloss", kStationery}});
    // Besides truncated and foreign documents, two cases declare entities. The nested ones would
    // expand to 8 x 8 x 10 = 640 characters, and the other one refers to a local file. Both must
    // be refused like any other damage.
    const std::string cases[] = {
        "",
        "not xml at all",
        good.substr(0, good.size() / 2),
        "<?xml version=\"1.0\"?><other/>",
        "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><tkcap>&c;</tkcap>",
        "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><tkcap>&x;</tkcap>",
        std::string(4, '\0'),
    };
    SetAddress("10.0.0.9");
    FixtureFetcher fetcher;
    StockLibraryFetchObserver fetch(fetcher);
    fetch.Register(*model);
    fetcher.library = good;
    Services().GetNamedPaperItemList();
    Services().RefreshPrinterPapers();
    for (const std::string& damaged : cases) {
        // Cleared for each case, so that a trace left by an earlier one cannot satisfy the check.
        traces.clear();
        fetcher.library = damaged;
        Services().RefreshPrinterPapers();
        EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Gloss"})) << damaged.size() << damaged.substr(0, 60);
        bool traced = false;
        for (const std::string& line : traces) {
            traced = traced || line.find("NamedPaperServices: reading") != std::string::npos;
        }
        EXPECT_TRUE(traced) << damaged;
    }
}

TEST_F(PaperServices, AnUnreadableUserFileIsRefusedClearlyAndNeverOverwritten)
{
    std::filesystem::create_directories(StockFolder());
    const std::string damaged = "<?xml version=\"1.0\"?><tkcap><current-settings>";
    std::ofstream(UserStockFile(), std::ios::binary) << damaged;
    MakeUserListActive(true);
    // Damage in the user's own file is thrown to the caller, unlike damage in a fetched library,
    // which is only traced.
    EXPECT_THROW(Services().GetNamedPaperItemList(), TkifParseException);
    // The user goes on and saves a paper; the stored file stays as it was.
    CreateUserPaper("New", kStationery);
    Services().DeleteAllItems();
    // This event normally writes pending changes. After a failed read it must not, since the model
    // never held what the file contains.
    Event(EVENT_DRIVER_UI_MAIN_OK);
    EXPECT_EQ(ReadFile(UserStockFile()), damaged);
    EXPECT_TRUE(Services().HasUserChangesToExport());
}

TEST_F(PaperServices, AnExportThatFailsStaysPendingUntilTheNextClose)
{
    MakeUserListActive(true);
    // The list is built before the folder below takes the file's place, so only the write meets
    // the obstacle.
    Services().GetNamedPaperItemList();
    CreateUserPaper("Card", kStationery);
    // A folder where the file should be makes the write fail.
    std::filesystem::create_directories(UserStockFile());
    Event(EVENT_DRIVER_UI_MAIN_OK);
    EXPECT_TRUE(Services().HasUserChangesToExport());
    // The folder is empty, which std::filesystem::remove requires of a directory.
    std::filesystem::remove(UserStockFile());
    // The changes were kept as pending, so another kind of close event writes them without a
    // further edit.
    Event(EVENT_DRIVER_UI_MAIN_APPLY);
    EXPECT_FALSE(Services().HasUserChangesToExport());
    EXPECT_TRUE(std::filesystem::is_regular_file(UserStockFile()));
}

TEST_F(PaperServices, DeletingPrinterPapersThroughTheUserOperationsChangesNothing)
{
    WritePaper(false, 0, "Gloss");
    WritePaper(false, 1, "Film");
    NamedPaperItemList& printer = Services().GetNamedPaperItemList();
    MakeUserListActive(true);
    Services().GetNamedPaperItemList();
    MakeUserListActive(false);
    // Both lists have been built by now and the printer list is active again, so the deletions run
    // with a user list present but not current.
    NamedPaperItemList& again = Services().GetNamedPaperItemList();
    SelectedNamedPaperItems selection;
    selection.AddSelectedItem(Find(again, "Gloss"));
    Services().DeleteItems(selection);
    EXPECT_FALSE(Services().HasUserChangesToExport());
    EXPECT_EQ(Current().GetNumberOfListItems(PaperListPath(false)), 2u);
    // DeleteItems left both printer entries in place and nothing to export. DeleteAllItems does
    // empty the active printer list, from two entries to none.
    Services().DeleteAllItems();
    EXPECT_EQ(Current().GetNumberOfListItems(PaperListPath(false)), 0u);
    (void)printer;
}

TEST_F(PaperServices, FindingAUserPaperBuildsTheUserListAndKeepsThePrinterListCurrent)
{
    WritePaper(true, 0, "Mine");
    WritePaper(false, 0, "Gloss");
    // The user list has not been built yet, so the search has to build it. The printer list must
    // still be the active one afterwards.
    EXPECT_NE(Services().FindUserDefinedPaper(Name("Mine")), nullptr);
    EXPECT_EQ(Services().FindUserDefinedPaper(Name("Gloss")), nullptr);
    EXPECT_FALSE(Services().IsUserListActive());
    EXPECT_EQ(Names(Services().GetNamedPaperItemList()), (std::vector<std::string>{"Gloss"}));
}

}  // namespace namedpaperservices_test
