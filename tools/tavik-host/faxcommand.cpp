/*
 * Runs one fax set-up from the command line: arguments become dialog steps, settings changes and
 * an optional phone book, and one model of the printer's settings takes them all. The work on the
 * model happens inside the callback given to WithChangedDevmodeModel, which leaves its results in
 * local variables of RunFaxCommand. These are printed to out once the callback has succeeded, so a
 * refused run writes nothing there. Whether the confirmed dialog wrote a fax data file is found by
 * stamping the file before and after, not by asking the dialog.
 */
#include "faxcommand.h"

#include <sys/stat.h>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "devmodecommand.h"
#include "faxdialogsteps.h"
#include "deviceproduct.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostinputfile.h"
#include "lanfax/ldapphonebook/phonebookdb.h"
#include "hostprinterinstall.h"
#include "printabletext.h"
#include "printcommand.h"
#include "toolbelt/tavikexception.h"

namespace {

// Ends the message for an unknown option; the other refusals print their reason alone.
const char* const kFaxUsage =
    "usage: tavik-host fax [--printer NAME] [--phonebook FILE] [--passcode] [--remove-watermark] [--preview FILE.png] "
    "[K=V ...]";

// Carries a refusal up to RunFaxCommand. It has no base class, so it needs its own catch there,
// and that catch adds the "tavik-host fax: " prefix; messages are thrown without it.
class FaxCommandError {
public:
    explicit FaxCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

FeatureId FaxFeature(const char* keyword)
{
    return FeatureId(CXString(keyword));
}

// The phone book's individual entries, in its order; a file the library
// does not open is refused with its name.
FaxRecipientList ReadFaxPhonebook(const std::string& path, const std::string& printerName)
{
    // An empty refusal means the path may be used. The check comes before the library is started,
    // so a bad path is reported as such even where the library cannot be loaded.
    if (const std::string refusal = InputFileRefusal(path); !refusal.empty()) {
        throw FaxCommandError(refusal);
    }
    PhonebookDB phonebook;
    phonebook.Initialize(nullptr, CXString::FromUtf8(printerName), false);
    // Readiness is asked separately, which keeps a library that did not load apart from a phone
    // book that did not open.
    if (!phonebook.IsReady()) {
        throw FaxCommandError("the phone-book library cannot be loaded from the printer's driver folder");
    }
    if (!phonebook.OpenPhonebook(CXString::FromUtf8(path), true)) {
        throw FaxCommandError(QuotedInput(path) + ": is no phone book that can be read");
    }
    FaxRecipientList entries;
    phonebook.LoadPhonebook(entries, false);
    phonebook.ClosePhonebook();
    return entries;
}

// The entries as recipients of the fax settings, after those there.
void AddFaxRecipients(DataModelManager& model, const FaxRecipientList& entries)
{
    // The list is addressed by this pair of features; RunFaxCommand counts the recipients through
    // the same pair, so the two must stay alike.
    const ListOfValuesRef list =
        model.GetListOfValues(SettingIdentifier(FaxFeature("fax-out-col"), FaxFeature("recipients-col")));
    const FeatureId type = FaxFeature("tkdv-priv-ui-lanfax-recipient-type");
    // Each entry gets an item of its own, with no comparison against those already listed: an
    // entry that occurs twice is added twice.
    for (const TvkSharedPtr<FAX_RECIPIENT>& entry : entries) {
        ListOfFeaturesRef item = list.CreateListOfFeatures();
        item.SetIsSpecified(true);
        item.GetIntegerFeature(FaxFeature("tkdv-priv-ui-lanfax-recipient-id")).SetValue(entry->id);
        item.GetStringFeature(FaxFeature("recipient-name")).SetValue(FaxRecipientFieldText(entry->name));
        item.GetStringFeature(FaxFeature("destination-uri")).SetValue(FaxRecipientFieldText(entry->faxNumber));
        item.GetStringFeature(FaxFeature("recipient-organization")).SetValue(FaxRecipientFieldText(entry->organization));
        item.GetStringFeature(FaxFeature("recipient-voice-phone-number"))
            .SetValue(FaxRecipientFieldText(entry->voicePhone));
        item.GetStringFeature(FaxFeature("recipient-email-address")).SetValue(FaxRecipientFieldText(entry->emailAddress));
        // Mailbox number 0 stands for none, and the feature is then left untouched instead of
        // being set to 0.
        if (entry->mailboxNumber != 0) {
            item.GetIntegerFeature(FaxFeature("recipient-mailbox-number"))
                .SetValue(static_cast<std::int32_t>(entry->mailboxNumber));
        }
        // The value is named by its feature together with its keyword, hence type is used twice.
        // Every phone-book entry is entered as a personal one.
        item.GetOptionFeature(type).SetValue(
            ValueId(type, CXString("tkdv-priv-ui-lanfax-recipient-personal-entry")), true, false);
    }
    // Observers are told once, after the whole list is filled, and also when there were no entries
    // to add.
    model.NotifyObservers();
}

// What tells a file written anew: a new file takes the name, or the file
// itself changes.
struct FaxDataFileStamp {
    // The defaults describe an absent file, so two stamps of a missing file compare equal.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The nanoseconds matter when a file is rewritten in place at the same length within one
    // second: 812 bytes at 100 s 5 ns and 812 bytes at 100 s 9 ns differ only in tv_nsec.
    bool operator==(const FaxDataFileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FaxDataFileStamp StampFaxDataFile(const CXString& path)
{
    FaxDataFileStamp stamp;
    struct stat status {};
    // lstat stamps a symbolic link itself, not its target. An empty path, or any failure of lstat,
    // gives the stamp of an absent file.
    if (!path.IsEmpty() && ::lstat(path.ToUtf8().c_str(), &status) == 0) {
        stamp = FaxDataFileStamp{true, status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }
    return stamp;
}

}  // namespace

int RunFaxCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        std::string phonebookPath;
        std::string printerChoice;
        // The job type stands first in the list, ahead of the user's own K=V changes, which follow
        // in the order given.
        std::vector<std::string> changes{"tkdv-job-type=fax"};
        FaxDialogSteps steps;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            std::string missing;
            // A true result means the option belongs to the dialog steps, even if it is
            // incomplete; missing then holds the reason.
            if (TakeFaxDialogOption(arguments, i, steps, missing)) {
                if (!missing.empty()) {
                    throw FaxCommandError(missing);
                }
            } else if (argument == "--printer") {
                // An empty name is refused like an absent one, because an empty printerChoice
                // later selects the command's own printer. The next argument is taken as it
                // stands: "--printer --phonebook" names a printer "--phonebook".
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw FaxCommandError("--printer needs a value");
                }
                printerChoice = arguments[++i];
            } else if (argument == "--phonebook") {
                // Refusing an empty path keeps it apart from no --phonebook at all, which is what
                // an empty phonebookPath means below.
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw FaxCommandError("--phonebook needs a value");
                }
                phonebookPath = arguments[++i];
            } else if (argument.rfind("-", 0) == 0) {
                throw FaxCommandError("unknown option \"" + QuotedInput(argument) + "\"; " + kFaxUsage);
            } else {
                // Not checked here for a "=": a change that is refused comes back as the reason
                // from WithChangedDevmodeModel.
                changes.push_back(argument);
            }
        }
        std::string error;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(error);
        if (product == nullptr) {
            throw FaxCommandError(error);
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        deviceproduct::UseLocalPackRepository();
        // The command's own printer installs itself, as print's does;
        // another one must be installed.
        const std::string printerName = printerChoice.empty() ? std::string(kDevmodeCommandPrinterName) : printerChoice;
        std::string reinstalled;
        if (printerChoice.empty()) {
            error = InstallCommandPrinter(kDevmodeCommandPrinterName, product->productId, reinstalled);
            if (!error.empty()) {
                throw FaxCommandError(error);
            }
        } else if (!IsInstalledPrintPrinter(printerChoice)) {
            throw FaxCommandError(NotInstalledPrinter(printerChoice));
        }
        // A notice only; the run goes on and can still return 0.
        if (!reinstalled.empty()) {
            std::fprintf(err, "tavik-host fax: %s\n", reinstalled.c_str());
        }
        // The phone book is read whole before anything is changed.
        const FaxRecipientList entries =
            phonebookPath.empty() ? FaxRecipientList() : ReadFaxPhonebook(phonebookPath, printerName);
        // Filled by the callback through its reference capture and read after it returns.
        CXString path;
        bool written = false;
        std::vector<std::string> shown;
        std::size_t recipients = 0;
        const bool saved = WithChangedDevmodeModel(
            changes,
            [&](DataModelManager& model, LanFaxVerticalFeature* fax, std::string& reason) {
                // Returning false with a reason makes WithChangedDevmodeModel fail, and that
                // reason arrives in error.
                if (fax == nullptr) {
                    reason = "the printer's devices send no faxes";
                    return false;
                }
                // The dialog steps run before the phone book's entries are added, so they act on
                // the recipient list as it was until then.
                if (!RunFaxDialogSteps(model, steps, reason)) {
                    return false;
                }
                AddFaxRecipients(model, entries);
                // Counts the whole list, not just the additions: 2 recipients already there and 3
                // from the phone book print "recipients 5".
                recipients = model.GetListOfValues(SettingIdentifier(FaxFeature("fax-out-col"),
                                                                     FaxFeature("recipients-col")))
                                 .GetNumItems();
                // The fax settings' OK: a fax job's data file is written anew.
                path = fax->GetFaxDataFile();
                // Must be taken before ConfirmFaxDialog, or there is nothing to compare the later
                // stamp with.
                const FaxDataFileStamp before = StampFaxDataFile(path);
                ConfirmFaxDialog(model);
                const FaxDataFileStamp after = StampFaxDataFile(path);
                // A file that appears or changes counts as written; one left as it was, or gone
                // afterwards, does not, and "fax-data none" is printed.
                written = after.exists && !(before == after);
                // Described while still in the callback, as the model and the fax feature are
                // handed to it alone; only the finished lines are kept.
                shown = DescribeFaxDialog(model, *fax);
                return true;
            },
            error, printerName);
        if (!saved) {
            throw FaxCommandError(error);
        }
        if (written) {
            std::fprintf(out, "fax-data %s\n", PrintableText(path.ToUtf8()).c_str());
        } else {
            std::fprintf(out, "fax-data none\n");
        }
        std::fprintf(out, "recipients %zu\n", recipients);
        for (const std::string& line : shown) {
            std::fprintf(out, "%s\n", line.c_str());
        }
        return 0;
    } catch (const FaxCommandError& e) {
        std::fprintf(err, "tavik-host fax: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host fax: %s\n", DescribeFailure(e).c_str());
    }
    // Both handlers end here, so every failure caught above gives status 1.
    return 1;
}
