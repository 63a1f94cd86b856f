// tavik-host: stands in for the print system. "demo" runs the system's main
// path as far as it is built and prints what it did; "ticket" writes the job
// ticket of a device's model with the settings given; "constraints" reads a
// constraint file into a device-like model and shows what each change makes
// the constraints do; "device" shows a device's status or jobs, or cancels one;
// "devmode" shows and changes a DEVMODE as the plug-ins read it; "devcaps"
// answers a DeviceCapabilities index from the answers cached for a printer.
//
// Nobody answers the questions a command asks (yes/no questions, notices,
// dialogs) unless the environment setting TAVIK_PROMPT_ANSWERS names a file
// of answers, one a line, that only its owner may read and write; without
// one every question gets the safe answer (no, cancel). Without the file and
// with a terminal, the person at the terminal answers the dialogs: a line
// read with echo off (texts separated by tabs, "ok" or "cancel").
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "constraintscommand.h"
#include "devicecommand.h"
#include "devmodecommand.h"
#include "printcommand.h"
#include "watermarkcommand.h"
#include "toolbelt/secretbytes.h"
#include "win/promptservice.h"
#include "win/smartcardidentity.h"
#include "devcapscommand.h"
#include "printticketcommand.h"
#include "ticketcommand.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/fixedblocksizememorypool.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/user.h"
#include "toolbelt/utctime.h"

namespace {

void Say(const CXString& line)
{
    std::printf("%s\n", line.ToUtf8().c_str());
}

void DemoText()
{
    Say(TavikUtilities::formatString("  formatString(\"%%ld (0x%%lx)\", -1, -1) -> \"%ld (0x%lx)\"", -1, -1));
    // "%s" with an int has to throw. The result is dropped because the exception is what is shown;
    // if nothing were thrown, the line would just be missing from the output.
    try {
        (void)TavikUtilities::formatString("%s", 42);
    } catch (const TavikException& e) {
        Say(CXString("  a mismatched format is refused: ") + e.GetExceptionClassName());
    }
}

void DemoLengths()
{
    // A4 is 210 mm by 297 mm, which makes 210000 by 297000 micrometres.
    const Dimension width(210000, DU_MICROMETRES);
    const Dimension length(297000, DU_MICROMETRES);
    const CXString cpss = width.GetStringValue(DU_CPSS_LENGTH_UNIT, 0, 0.499999, false, true) + "x" +
                          length.GetStringValue(DU_CPSS_LENGTH_UNIT, 0, 0.499999, false, true);
    Say(CXString("  A4 as a CPSS page size: ") + cpss);
    Dimension back;
    // The text is parsed with the unit it was written in; with another unit the number would be
    // read at the wrong scale and the comparison below would fail.
    back.SetValue(width.GetStringValue(DU_CPSS_LENGTH_UNIT, 0, 0.499999, false, true), DU_CPSS_LENGTH_UNIT);
    Say(TavikUtilities::formatString("  read back equal: %s; in inches: %s", back == width ? "yes" : "no",
                                     width.GetStringValue(DU_INCHES, 2, 0.499999, true, false)));
    const UtcTime when(2026, 12, 15, 9, 30, 0, 250);
    Say(CXString("  a job time in ISO 8601: ") + when.GetAsIso8601String());
    const unsigned char bytes[] = {0x54, 0x56, 0x4E, 0x31};
    Say(CXString("  a signature as hexBinary: ") + ByteBuffer(bytes, sizeof bytes).ConvertByteBufferToHexBinaryString());
}

void DemoUserStore()
{
    User user("PrinterDriver");
    std::int32_t id = 0;
    // Reading the id and storing the next one must be one step, or two callers could read the same
    // number and both hand it out. With nothing stored yet, 10000 is handed out and 10001 stored,
    // which the next run then hands out.
    user.RunAtomically([&] {
        id = user.GetUserDataLongFromRegistry("Generated Custom Form Ids", "Next Custom Form Id", 10000);
        user.StoreUserDataLongInRegistry("Generated Custom Form Ids", "Next Custom Form Id", id + 1);
    });
    // This second read is outside the atomic step, so it can show a higher number when another
    // caller took an id in between.
    Say(TavikUtilities::formatString("  per-user store \"PrinterDriver\": handed out form id %d, next is %d", id,
                                     user.GetUserDataLongFromRegistry("Generated Custom Form Ids",
                                                                      "Next Custom Form Id", 0)));
    Say(CXString("  text resource 713: \"") + TextResourceLoader::LoadStringW(713) + "\"");
}

void DemoPools()
{
    // Four threads share one pool; each returns its blocks to it.
    FixedBlockSizeMemoryPool pool("FeatureId", 32, 400, true, false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool] {
            std::vector<void*> blocks;
            for (int i = 0; i < 1000; ++i) {
                blocks.push_back(pool.AllocateFromPool(32));
            }
            for (void* b : blocks) {
                pool.ReturnToPool(b, 32);
            }
        });
    }
    // The threads use pool by reference, so they must end before it is read below and before it
    // goes out of scope. Destroying a thread that was not joined would also end the program.
    for (std::thread& t : threads) {
        t.join();
    }
    Say(TavikUtilities::formatString("  pool \"%s\": %I64u blocks handed out by 4 threads and returned", pool.GetName(),
                                     std::uint64_t{pool.GetBlocksHandedOut()}));
    TvkSharedPtr<CXString> shared = MakeTvkShared<CXString>("tkdv-job");
    TvkSharedPtr<CXString> copy = shared;
    Say(TavikUtilities::formatString("  shared pointer to \"%s\" held %d times", *copy, copy.use_count()));
}

void DemoDataModelVocabulary()
{
    Say("tavik-host demo: the data model's vocabulary");
    const FeatureId tray("input-tray");
    Say(TavikUtilities::formatString("  feature \"%s\" is %s", tray.GetUniqueName(), tray.GetDumpDisplayString(false)));
    const FeatureId contrast("adjust-contrast-default");
    Say(TavikUtilities::formatString("  \"adjust-contrast-default\" names feature %d \"%s\"",
                                     static_cast<int>(contrast.GetFeatureEnum()), contrast.GetUniqueName()));
    const FeatureIdList& sharing = tray.GetFeaturesWithSameValues();
    Say(TavikUtilities::formatString("  \"input-tray\" shares its values with %u features", sharing.GetNumberOfFeatures()));
    const CapabilityId supported(tray.GetFeatureEnum(), DataModelIds::CAPTYPE_SUPPORTED_VALUES);
    Say(CXString("  its supported values are the capability \"") + supported.GetAsCpssString() + "\"");
    const FeatureId media(DataModelIds::tagFeatureEnum(168));
    // A value keyword is looked up within a feature, so media has to be made first. a4 then serves
    // as the key into the page-size dictionary.
    const ValueId a4(media, "iso-a4");
    Say(TavikUtilities::formatString("  value \"iso-a4\" of \"%s\" is %d", media.GetUniqueName(),
                                     static_cast<int>(a4.GetValueEnum())));
    const PageSizeDictionary sizes(nullptr, true);
    const PageSizeDictionaryEntry& entry = sizes.GetPageSizeEntryRef(a4);
    Say(CXString("  and measures ") + entry.GetDefaultDisplayString());
    // The arguments opt the new feature out of the DEVMODE, saved settings, defaults and stock
    // lists. What is left is a plain device-mode option whose enum value is known only at run
    // time, which is why it is printed.
    const FeatureId created = FeatureId::CreateNewFeature(
        "tkdv-demo-device-option", AttributeValue::AVTE_OPTION, DataModelIds::DM_MODE_DEVICE,
        DataModelIds::E_CAPSOURCE_DEVICE, DataModelIds::E_NOT_CPSS_DEFINED, DataModelIds::E_REQUIRED_NEVER,
        DataModelIds::E_IMMUTABLE_NEVER, DataModelIds::E_NOT_STATUS, DataModelIds::E_TKIF_NO_PARTICIPATION,
        DataModelIds::E_NOT_CODE_DRIVEN, DataModelIds::E_DEVMODE_NO_PARTICIPATION,
        DataModelIds::E_SAVED_SETTINGS_NO_PARTICIPATION, DataModelIds::E_DEFAULT_SETTINGS_NO_PARTICIPATION,
        DataModelIds::E_DRIVER_DEFAULTS_NO_PARTICIPATION, DataModelIds::E_STOCK_LIST_NO_PARTICIPATION,
        DataModelIds::E_CAPABILITIES_NOT_VALIDATED, DataModelIds::E_NOT_STATE_ONLY, DataModelIds::E_NOT_A_PARENT,
        DataModelIds::E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_NO_SYNTAX),
        DataModelIds::FEATURE_ENUM_ANY, nullptr);
    Say(TavikUtilities::formatString("  a device feature learned at run time became feature %d",
                                     static_cast<int>(created.GetFeatureEnum())));
}

// Copies of one settings instance, -1 when it holds none.
std::int32_t CopiesIn(const Settings& settings)
{
    // The call's return value is not looked at: -1 lies outside the range 1 to 999 that the demo
    // allows, so a variable left untouched cannot pass for a real count.
    std::int32_t copies = -1;
    settings.GetIntegerValue(SettingIdentifier(FeatureId("copies")), copies);
    return copies;
}

// Takes one number through the model's life: 3 as the default, 12 as the user's choice, exported
// to the registry, read back into a second model, and put back to 3 by the event at the end.
void DemoDataModel()
{
    using namespace DataModelIds;
    Say("tavik-host demo: a data model, its defaults and its saved state");
    ProductStringLoader productStrings;
    DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), productStrings, nullptr, false, false);
    const SettingIdentifier copies{FeatureId("copies")};
    // Copies is supported at the job level with a range: the validations at
    // population keep only supported settings within their capabilities.
    model.GetCapabilitiesRef().AddFeatureSupportedCapability(SettingIdentifier(), FeatureId("copies"), true);
    // The range has to take in the 3 and the 12 set below. It also takes in the 1 tried on the
    // read-only copy, so that refusal is not due to the range.
    model.GetCapabilitiesRef().AddIntegerRangeCapability(copies, 1, 999);
    model.GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(copies, 3);
    std::vector<DataSource*> sources;
    // Capabilities and defaults must be in place before this call, because population checks the
    // settings against them. sources goes in empty and its size is reported afterwards, so the
    // count is of sources the model added itself.
    model.PopulateFromSourceData(sources, true);
    Say(TavikUtilities::formatString("  populated with %u of its own sources; copies start at the default %d",
                                     static_cast<unsigned>(sources.size()), CopiesIn(model.GetCurrentSettingsRef())));
    model.GetIntegerFeature(copies).SetValue(12);
    Say(TavikUtilities::formatString("  the user asks for %d copies", CopiesIn(model.GetCurrentSettingsRef())));

    RegistryKey key(3, CXString("Software\\Tavik\\Demo"), KEY_ALL_ACCESS, true);
    model.ExportDataModelState(key, CXString("XDataModelState"), FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE,
                               IOEFE_INCLUSIVE);
    ByteBuffer state;
    key.GetBytesValue(CXString("XDataModelState"), state);
    Say(TavikUtilities::formatString("  the model's state went into the registry as %u bytes", state.getDword()));
    const std::unique_ptr<DataModelManager> copy = DataModelManager::CreateReadOnlyDataModelFromStateData(
        state, DM_MODE_DOC_AND_DEVICE, CXString(), productStrings, nullptr, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION,
        FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    Say(TavikUtilities::formatString("  a read-only model built from it has %d copies, default %d",
                                     CopiesIn(copy->GetCurrentSettingsRef()),
                                     CopiesIn(copy->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE))));
    // Each of the two refusals is caught on its own, which lets the demo go on after it.
    try {
        copy->GetIntegerFeature(copies).SetValue(1);
    } catch (const TavikException& e) {
        Say(CXString("  and refuses a write: ") + e.GetDisplayString());
    }
    // These five bytes do not make up a complete state. Building from them has to throw, so the
    // returned pointer is dropped; a success would print nothing.
    const std::uint8_t damaged[] = {'T', 'V', 'N', 'S', 9};
    try {
        DataModelManager::CreateReadOnlyDataModelFromStateData(
            ByteBuffer(damaged, sizeof damaged), DM_MODE_DOC_AND_DEVICE, CXString(), productStrings, nullptr,
            E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    } catch (const TavikException& e) {
        Say(CXString("  damaged state is refused: ") + e.GetDisplayString());
    }
    // Runs on the first model, which can still be written; the read-only copy is a separate object
    // and takes no part.
    model.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
    Say(TavikUtilities::formatString("  \"default all\" in the user interface brings copies back to %d",
                                     CopiesIn(model.GetCurrentSettingsRef())));
}

int RunDemo()
{
    Say("tavik-host demo: the utility library");
    DemoText();
    DemoLengths();
    DemoUserStore();
    DemoPools();
    DemoDataModelVocabulary();
    DemoDataModel();
    // Thrown on purpose and caught here. A TavikException that one of the steps above lets out is
    // not caught in this function: it ends the demo, and main turns it into exit status 1.
    try {
        ThrowTavikException<ExceptionIndexOutOfBounds>("spooler/tavikhost/main", __LINE__, "Demo::Run");
    } catch (const TavikException& e) {
        Say(CXString("  caught ") + e.GetDisplayString());
    }
    return 0;
}

}  // namespace

namespace {

// Reads the answer to a dialog from the terminal, its echo off (the answer
// may be a passcode); false without a terminal or an answer.
bool AskTerminal(const std::u16string& caption, DialogAnswer& answer)
{
    // Opens the controlling terminal by name, so the dialog works even when the standard output is
    // redirected. O_CLOEXEC keeps the descriptor from programs this process may execute.
    const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        return false;
    }
    const std::string prompt = "tavik-host: " + CXString(caption).ToUtf8() + " (texts separated by tabs, or cancel): ";
    (void)!::write(terminal, prompt.data(), prompt.size());
    termios saved{};
    // When the settings cannot be read there is nothing to restore later, so echo is left as it is
    // and the answer is still read.
    const bool echoOff = ::tcgetattr(terminal, &saved) == 0;
    if (echoOff) {
        // Only ECHO is cleared, on a copy, so line editing still works and saved stays fit for the
        // restore. TCSAFLUSH drops what was typed before this point, which keeps old input from
        // becoming the answer.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(terminal, TCSAFLUSH, &quiet);
    }
    std::string line;
    char c = 0;
    // Ends at a newline, at the end of input, on a read error or after 4096 bytes; what was read
    // up to then is taken as the line.
    while (line.size() < 4096 && ::read(terminal, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    // Terminal settings outlast the program, so without this the user's shell could be left
    // without echo. The newline written next stands in for the Enter that was not echoed.
    if (echoOff) {
        ::tcsetattr(terminal, TCSAFLUSH, &saved);
    }
    (void)!::write(terminal, "\n", 1);
    ::close(terminal);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // An empty line leaves answer untouched and returns false, whereas "cancel" is an answer and
    // goes to FromLine.
    const bool answered = !line.empty();
    if (answered) {
        CXString text = CXString::FromUtf8(line);
        answer = DialogAnswer::FromLine(text.Str());
        TavikUtilities::WipeSecret(text);
    }
    TavikUtilities::WipeSecret(line);
    return answered;
}

}  // namespace

// Sets up where answers and the smart card come from before it picks the command, since a command
// may need them while it runs. The command's result becomes the exit status; 1 also stands for an
// answers file that could not be loaded and for an unknown command.
int main(int argc, char** argv)
{
    // The file takes precedence over the terminal, and an empty setting counts as unset. A file
    // that cannot be loaded ends the program instead of falling back to asking.
    if (const char* answers = std::getenv("TAVIK_PROMPT_ANSWERS"); answers != nullptr && *answers != '\0') {
        std::string error;
        if (!PromptService::LoadAnswersFile(answers, error)) {
            std::fprintf(stderr, "tavik-host: TAVIK_PROMPT_ANSWERS: %s\n", error.c_str());
            return 1;
        }
    } else if (::isatty(STDIN_FILENO) != 0) {
        // Only with a terminal on the standard input, so in a pipe no dialog waits for someone to
        // type.
        PromptService::SetDialogAnswerSource(&AskTerminal);
    }
    // The user's smart card: its certificate is the file named.
    if (const char* card = std::getenv("TAVIK_SMART_CARD"); card != nullptr && *card != '\0') {
        SmartCardIdentity::Install(std::make_shared<CertificateFileSmartCard>(card));
    }
    // argc is tested first because argv[1] is a null pointer when no argument is given, and strcmp
    // must not get one.
    if (argc >= 2 && std::strcmp(argv[1], "demo") == 0) {
        try {
            return RunDemo();
        } catch (const TavikException& e) {
            std::fprintf(stderr, "tavik-host: %s\n", e.GetDisplayString().ToUtf8().c_str());
            return 1;
        }
    }
    if (argc >= 2 && std::strcmp(argv[1], "ticket") == 0) {
        // A command gets what follows its name: "tavik-host ticket --pjl copies=2" has an argc of
        // 4 and passes on "--pjl" and "copies=2". With nothing after the name, both iterators are
        // equal and the list is empty.
        return RunTicketCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "constraints") == 0) {
        return RunConstraintsCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "device") == 0) {
        return RunDeviceCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "devmode") == 0) {
        return RunDevmodeCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "watermark") == 0) {
        return RunWatermarkCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "print") == 0) {
        return RunPrintCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "printticket") == 0) {
        return RunPrintTicketCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "devcaps") == 0) {
        return RunDevcapsCommand(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    // Reached without an argument as well as with a name that none of the tests took. The usage
    // goes to stderr, apart from what commands write to stdout, and its list has to be kept in
    // step with the tests above by hand.
    std::fprintf(stderr, "tavik-host: unknown command; usage: tavik-host demo | ticket [--pjl] [--header] [KEYWORD=VALUE ...] | "
                         "constraints FILE [KEYWORD=VALUE ...] | device ADDRESS[:PORT] [status|jobs|cancel JOB] | "
                         "devmode [--in FILE] [--out FILE] [K=V ...] | "
                         "watermark [--pdl ps|pcl|pclxl] [--text TEXT | --image FILE] [-o FILE] | devcaps CAPABILITY | "
                         "print [--ticket TICKET.xml] [K=V ...] [--pages N | --document FILE.ps] [-o JOB.prn] | "
                         "printticket [--capabilities] [--devmode-out FILE] [TICKET.xml | K=V ...]\n");
    return 1;
}
