#include "optionscommand.h"

#include <algorithm>

#include "datamodel/attributes/valueid.h"
#include "deviceproduct.h"
#include "devmodecommand.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "hostprinterinstall.h"
#include "optioncarriers.h"
#include "printabletext.h"
#include "printcommand.h"
#include "printtimeoffer.h"
#include "spooler/printerhandle.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "win/unicodetext.h"

namespace {

class OptionsCommandError {
public:
    explicit OptionsCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// The printer of the command: without --printer the printer of print,
// installed on first use as print installs it; a printer --printer names
// must be installed already (added to the print system, its driver data
// naming its driver, as print --printer looks it up), so that a misspelt
// name is refused rather than installed anew. A printer of print installed
// for another product is installed anew for this one, with a line on err.
void OptionsUsePrinter(const std::string& printerName, bool named, std::FILE* err)
{
    std::string productError;
    const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(productError);
    if (product == nullptr) {
        throw OptionsCommandError(productError);
    }
    fixtureproducts::CatalogueFixtureProduct(*product);
    deviceproduct::UseLocalPackRepository();
    if (!named) {
        std::string reinstalled;
        if (const std::string error = InstallCommandPrinter(printerName, product->productId, reinstalled);
            !error.empty()) {
            throw OptionsCommandError(error);
        }
        if (!reinstalled.empty()) {
            std::fprintf(err, "tavik-host options: %s\n", reinstalled.c_str());
        }
        return;
    }
    if (!IsInstalledPrintPrinter(printerName)) {
        throw OptionsCommandError(NotInstalledPrinter(printerName));
    }
}

// The printer's product as the carriers table names products: the fixture
// product of its installed model, else what its product data say.
OptionCarrierProduct OptionsProductOf(const std::string& printerName)
{
    OptionCarrierProduct named;
    const std::u16string name = Utf8ToUtf16(printerName);
    HANDLE printer = nullptr;
    if (!OpenPrinterW(reinterpret_cast<LPCWSTR>(name.c_str()), &printer, nullptr)) {
        return named;
    }
    ProductData product;
    product.Initialize(printer, CXString(), 4, CXString());
    ClosePrinter(printer);
    const std::string productId = product.GetPrinterProductUniqueId().ToUtf8();
    const std::int32_t family = product.GetControllerFamily(true);
    if (ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(family))) {
        named.family = ValueId(static_cast<DataModelIds::tagValueEnum>(family)).GetValueName().ToUtf8();
        if (named.family.rfind("tkdv-", 0) == 0) {
            named.family.erase(0, 5);
        }
    }
    named.ticket = product.IsTKPTSupported();
    for (const fixtureproducts::FixtureProduct& fixture : fixtureproducts::AllFixtureProducts()) {
        if (productId == fixture.productId) {
            named.name = fixture.name;
            named.colour = fixture.colorCapability != nullptr && std::string(fixture.colorCapability) == "Color";
            break;
        }
    }
    return named;
}

// Which of a line's values the printer's jobs carry: a value the carriers
// table names a carrier for, whose setting the print-time model keeps when
// the carrier needs it (every carrier but the DEVMODE's own fields).
struct OptionsReach {
    std::vector<std::string> carried;
    std::vector<std::string> notCarried;
    bool anyNotCarried = false;
    bool monitorOnly = true;  // every value's carrier is the job monitor
};

OptionsReach OptionsReachOf(const OfferedSetting& setting, const OptionCarrierProduct& product,
                            const PrintTimeModel& printTime)
{
    const bool listed = setting.kind == OfferedSetting::kOption || setting.kind == OfferedSetting::kBoolean;
    const std::vector<std::string> values = listed ? setting.choices : std::vector<std::string>{setting.current};
    OptionsReach reach;
    for (const std::string& value : values) {
        const OptionCarriers::Row* row = OptionCarriers::BuiltIn().Find(product, setting.keyword, value);
        bool carried = row != nullptr;
        if (carried && !row->via.empty()) {
            // It reaches the job as the other setting; the value the job
            // has when nobody asks (the current one) it has anyway.
            carried = printTime.KeepsVia(row->via, value) || (setting.hasCurrent && value == setting.current);
        } else if (carried && OptionCarriers::NeedsPrintTimeSetting(row->kind)) {
            carried = printTime.Keeps(setting.keyword, listed ? value : std::string());
        }
        if (carried && row->kind == OptionCarriers::kMonitor) {
            continue;
        }
        if (carried) {
            reach.carried.push_back(value);
        } else {
            reach.notCarried.push_back(value);
            reach.anyNotCarried = true;
        }
    }
    reach.monitorOnly = reach.monitorOnly && reach.carried.empty() && !reach.anyNotCarried && !values.empty();
    return reach;
}

// A value as one word of the line: printable, in double quotes when it
// holds a blank ("600 x 600 x 3").
std::string OptionsWord(const std::string& value)
{
    const std::string shown = PrintableText(value);
    return shown.find(' ') == std::string::npos && !shown.empty() ? shown : "\"" + shown + "\"";
}

// What the line says of the values its printer's jobs do not carry.
std::string OptionsReachNote(const OptionsReach& reach)
{
    if (reach.monitorOnly) {
        return " (kept in the settings; it changes the job monitor, not the job)";
    }
    if (!reach.anyNotCarried) {
        return std::string();
    }
    if (reach.carried.empty()) {
        return " (kept in the settings; no job of this printer carries it)";
    }
    // The shorter list of the two.
    const bool fewerCarried = reach.carried.size() <= reach.notCarried.size();
    std::string note = fewerCarried ? " (kept in the settings; jobs of this printer carry only:"
                                    : " (kept in the settings; jobs of this printer do not carry:";
    for (const std::string& value : fewerCarried ? reach.carried : reach.notCarried) {
        note += " " + OptionsWord(value);
    }
    return note + ")";
}

// "KEYWORD: CHOICES", the current value starred (see optionscommand.h).
std::string OptionsLine(const OfferedSetting& setting)
{
    std::string line = PrintableText(setting.keyword) + ":";
    const std::string current = OptionsWord(setting.current);
    switch (setting.kind) {
    case OfferedSetting::kOption:
    case OfferedSetting::kBoolean: {
        const bool listed = std::find(setting.choices.begin(), setting.choices.end(), setting.current) !=
                            setting.choices.end();
        if (setting.hasCurrent && !listed) {
            line += " *" + current;
        }
        for (const std::string& choice : setting.choices) {
            line += (setting.hasCurrent && choice == setting.current ? " *" : " ") + OptionsWord(choice);
        }
        return line;
    }
    case OfferedSetting::kInteger:
        if (setting.hasCurrent) {
            line += " *" + current;
        }
        if (!setting.ranged) {
            return line + " (a whole number)";
        }
        return line + " (" + std::to_string(setting.lower) + " to " + std::to_string(setting.upper) + ")";
    case OfferedSetting::kText:
        if (setting.hasCurrent && !setting.current.empty()) {
            line += " *\"" + PrintableText(setting.current) + "\"";
        }
        return line + " (text)";
    case OfferedSetting::kLength:
        if (setting.hasCurrent) {
            line += " *" + current;
        }
        return line + " (a length in hundredths of a millimetre)";
    }
    return line;
}

}  // namespace

int RunOptionsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    std::string printerName = kDevmodeCommandPrinterName;
    bool named = false;
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i] == "--printer") {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw OptionsCommandError("--printer needs a printer's name");
                }
                printerName = arguments[++i];
                named = true;
            } else {
                throw OptionsCommandError("unknown argument \"" + QuotedInput(arguments[i]) +
                                          "\"; usage: tavik-host options [--printer NAME]");
            }
        }
        OptionsUsePrinter(printerName, named, err);
        std::vector<OfferedSetting> settings;
        std::string error;
        if (!ListDevmodeOfferedSettings(printerName, settings, error)) {
            throw OptionsCommandError(error);
        }
        // What the printer's jobs keep of them: the print-time model of
        // the printer's DEVMODE for a job.
        std::vector<std::uint8_t> devmode;
        if (!MakeChangedDevmode({}, devmode, error, nullptr, printerName)) {
            throw OptionsCommandError(error);
        }
        const PrintTimeModel printTime(printerName, devmode);
        if (!printTime.Valid()) {
            throw OptionsCommandError(printTime.Error());
        }
        const OptionCarrierProduct product = OptionsProductOf(printerName);
        for (const OfferedSetting& setting : settings) {
            const std::string note = OptionsReachNote(OptionsReachOf(setting, product, printTime));
            std::fprintf(out, "%s%s\n", OptionsLine(setting).c_str(), note.c_str());
        }
        return 0;
    } catch (const OptionsCommandError& e) {
        std::fprintf(err, "tavik-host options: %s\n", PrintableText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host options: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
