#include "optionscommand.h"

#include <algorithm>

#include "deviceproduct.h"
#include "devmodecommand.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "hostprinterinstall.h"
#include "printabletext.h"
#include "printcommand.h"
#include "toolbelt/tavikexception.h"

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

// A value as one word of the line: printable, in double quotes when it
// holds a blank ("600 x 600 x 3").
std::string OptionsWord(const std::string& value)
{
    const std::string shown = PrintableText(value);
    return shown.find(' ') == std::string::npos && !shown.empty() ? shown : "\"" + shown + "\"";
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
        for (const OfferedSetting& setting : settings) {
            std::fprintf(out, "%s\n", OptionsLine(setting).c_str());
        }
        return 0;
    } catch (const OptionsCommandError& e) {
        std::fprintf(err, "tavik-host options: %s\n", PrintableText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host options: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
