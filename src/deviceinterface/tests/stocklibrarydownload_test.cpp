// The stock library comes from the maker's Java client, played here by shell
// scripts in a Java home of the test's own: the client's file is used only
// when it wrote a non-empty one within its time, and a client that overstays
// is ended with everything it started.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/namedpaper/stocklibraryfetchobserver.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/stocklibrarydownload.h"
#include "tavik/expectthrow.h"
#include "tavik/scriptprogram.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/user.h"

namespace stocklibrarydownload_test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using tavik::test::FirstLine;
using tavik::test::ProcessEnds;
using tavik::test::WriteScriptProgram;

const FeatureId kAddress{CXString("tkdv-device-bidi-ip-address")};
const char* const kLibrary = "<?xml version=\"1.0\"?><tkcap><printer-stocks/></tkcap>";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AddressProduct : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(), {kAddress},
                                                                                     true);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

class EventCounter : public IObserver {
public:
    void ProcessNotification(const INotification&, std::uint32_t) override { ++count; }
    int count = 0;
};

class StockLibraryFetch : public ::testing::Test {
protected:
    StockLibraryFetch()
    {
        static ProductStringLoader strings;
        model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false,
                                                   false);
        std::vector<DataSource*> sources{&product};
        model->PopulateFromSourceData(sources, false);
        model->RegisterObserver(noJava, EventId(DataModelIds::EVENT_JAVA_VIRTUAL_MACHINE_NOT_INSTALLED),
                                DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
        fs::create_directories(destination.parent_path());
    }

    void SetAddress(const char* address)
    {
        model->GetCurrentSettingsRef().SetStringValue(SettingIdentifier(kAddress), address);
    }
    // The client's body; it may refer to its output file as "$out" and to
    // the test's folder as "$here".
    void Client(const std::string& body)
    {
        WriteScriptProgram(javaHome / "bin" / "java",
                           "here='" + folder.Path() + "'\neval \"out=\\${$#}\"\necho ran > \"$here/ran\"\n" + body);
    }
    bool Fetch(std::chrono::milliseconds limit = 20s)
    {
        StockLibraryDownload download(model->GetFeatureServices(),
                                      JavaRuntime(CXString::FromUtf8(javaHome.string()), ""), limit);
        return download.GetStockLibraryDataFromDevice(CXString::FromUtf8(destination.string()));
    }
    static fs::path OutputFile()
    {
        return fs::path(User("PrinterDriver").GetUserApplicationDirectory().ToUtf8()) / "NGStockLibrary.tkp";
    }
    bool ClientRan() const { return fs::exists(fs::path(folder.Path()) / "ran"); }

    tavik::test::TemporaryFolder folder{"stock-library"};
    const fs::path javaHome = fs::path(folder.Path()) / "java home";
    const fs::path destination = fs::path(folder.Path()) / "stocks" / "TvkPrinterStocks_10_0_0_7.tkp";
    AddressProduct product;
    std::unique_ptr<DataModelManager> model;
    EventCounter noJava;
};

TEST_F(StockLibraryFetch, TheClientsLibraryReplacesTheStockFile)
{
    SetAddress("10.0.0.7");
    std::ofstream(destination) << "last time's library";
    Client("printf '%s\\n' \"$@\" > \"$here/arguments\"\npwd > \"$here/folder\"\nprintf '%s' '" +
           std::string(kLibrary) + "' > \"$out\"");
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(ReadAll(destination), kLibrary);
    EXPECT_FALSE(fs::exists(OutputFile()));
    EXPECT_EQ(ReadAll(fs::path(folder.Path()) / "arguments"),
              "-cp\n.:r6IdoZuv.jar:q6IppASk.jar:q6IppOps.jar:q6IppDat.jar:q6IppUtl.jar\ncom.tavik.IppUtil.Client\n999\n"
              "http://10.0.0.7\n-l\n0\n-o\n2\n" +
                  OutputFile().string() + "\n");
    // The client runs where its archives are installed: beside the core library.
    void* keystone = ::dlopen("libkeystone.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(keystone, nullptr);
    EXPECT_EQ(FirstLine(fs::path(folder.Path()) / "folder"), TavikUtilities::getModulePath(keystone).ToUtf8());
    ::dlclose(keystone);
    EXPECT_EQ(noJava.count, 0);
}

TEST_F(StockLibraryFetch, OnlyAFreshNonEmptyLibraryCounts)
{
    const struct {
        const char* what;
        const char* client;
        bool leftOver;  // a library from an earlier run lies in the user's folder
    } cases[] = {
        {"writes nothing", "exit 0", false},
        {"writes nothing after an earlier run", "exit 0", true},
        {"fails after an earlier run", "exit 1", true},
        {"writes an empty file", ": > \"$out\"", false},
        {"writes an empty file after an earlier run", ": > \"$out\"", true},
        {"puts an old library in place", "printf old > \"$out\"\ntouch -d @1000000000 \"$out\"", false},
    };
    SetAddress("10.0.0.7");
    for (const auto& c : cases) {
        std::ofstream(destination) << "last time's library";
        if (c.leftOver) {
            std::ofstream(OutputFile()) << kLibrary;
        }
        Client(c.client);
        EXPECT_FALSE(Fetch()) << c.what;
        EXPECT_FALSE(fs::exists(destination)) << c.what;
        EXPECT_FALSE(fs::exists(OutputFile())) << c.what;
    }
}

TEST_F(StockLibraryFetch, AClientThatOverstaysIsEndedWithWhatItStartedAndItsOutputIsNotUsed)
{
    SetAddress("10.0.0.7");
    std::ofstream(destination) << "last time's library";
    Client("printf '<?xml version=\"1.0\"?><tkc' > \"$out\"\nsleep 60 &\necho $! > \"$here/child\"\n"
           "echo $$ > \"$here/self\"\nwait");
    tavik::test::TraceCapture trace;
    EXPECT_FALSE(Fetch(2s));
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_FALSE(fs::exists(OutputFile()));
    for (const char* name : {"self", "child"}) {
        const std::string pid = FirstLine(fs::path(folder.Path()) / name);
        ASSERT_FALSE(pid.empty()) << name << " not recorded in time";
        EXPECT_TRUE(ProcessEnds(std::stoi(pid))) << name;
    }
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines.back(), "StockLibraryDownload: the client ran longer than 2000 ms and was ended");
}

TEST_F(StockLibraryFetch, WithoutADeviceAddressNoClientStarts)
{
    Client(std::string("printf '%s' '") + kLibrary + "' > \"$out\"");
    for (const char* address : {static_cast<const char*>(nullptr), ""}) {
        if (address != nullptr) {
            SetAddress(address);
        }
        std::ofstream(destination) << "last time's library";
        EXPECT_FALSE(Fetch());
        EXPECT_FALSE(ClientRan());
        EXPECT_FALSE(fs::exists(destination));
    }
    EXPECT_EQ(noJava.count, 0);
}

TEST_F(StockLibraryFetch, WithoutAJavaRuntimeTheModelHearsOfIt)
{
    SetAddress("10.0.0.7");
    std::ofstream(destination) << "last time's library";
    StockLibraryDownload noRuntime(model->GetFeatureServices(),
                                   JavaRuntime("", CXString::FromUtf8(folder.Path() + "/no such java")), 20s);
    EXPECT_FALSE(noRuntime.GetStockLibraryDataFromDevice(CXString::FromUtf8(destination.string())));
    EXPECT_EQ(noJava.count, 1);
    EXPECT_FALSE(fs::exists(destination));

    // A runtime without its java program is no runtime either, but no news.
    fs::create_directories(javaHome / "bin");
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(noJava.count, 1);
}

TEST_F(StockLibraryFetch, TheNamedPapersRequestBringsTheLibrary)
{
    SetAddress("10.0.0.7");
    Client(std::string("printf '%s' '") + kLibrary + "' > \"$out\"");
    StockLibraryDownload download(model->GetFeatureServices(), JavaRuntime(CXString::FromUtf8(javaHome.string()), ""),
                                  20s);
    StockLibraryFetchObserver fetch(download);
    fetch.Register(*model);
    CXString path = CXString::FromUtf8(destination.string());
    model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_LOAD_NAMED_PAPER_FROM_DEVICE), &path));
    EXPECT_TRUE(fetch.LastFetchSucceeded());
    EXPECT_EQ(ReadAll(destination), kLibrary);
}

}  // namespace stocklibrarydownload_test
