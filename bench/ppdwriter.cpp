/*
 * Builds a PPD as text in one pass: fixed header, one option block per feature or count, then
 * constraints or the caller's extra entries, then the fixed footer. Both WritePpd overloads share
 * WritePpdOption for the blocks and end in Close, the one place where stream errors are checked.
 * Option and choice names come from ConstraintRuleSet's keyword functions throughout, which keeps
 * constraint entries in step with the options they refer to.
 */
#include "ppdwriter.h"

#include <fstream>
#include <stdexcept>

namespace constraintsbench {

namespace {

// Sizes are in points. The imageable area leaves 18 points left and right (595 - 577) and 36 at
// the bottom and top (842 - 806).
const char* const kPpdHeader =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"TVKBENCH.PPD\"\n"
    "*Product: \"(Tavik Bench)\"\n"
    "*Manufacturer: \"Tavik\"\n"
    "*ModelName: \"Tavik Bench\"\n"
    "*ShortNickName: \"Tavik Bench\"\n"
    "*NickName: \"Tavik Bench\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*OpenUI *PageSize/Media Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion/Media Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"18 36 577 806\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n";

const char* const kPpdFooter =
    "*DefaultFont: Courier\n"
    "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

// Choices must be at least 1, since the default entry names choice 0 whether or not the loop lists
// it.
void WritePpdOption(std::ostream& out, std::uint32_t feature, std::uint32_t choices)
{
    const std::string option = ConstraintRuleSet::PpdOptionKeyword(feature);
    out << "*OpenUI *" << option << "/Bench Option " << feature << ": PickOne\n"
        << "*OrderDependency: 20 AnySetup *" << option << "\n"
        << "*Default" << option << ": " << ConstraintRuleSet::PpdChoiceKeyword(0) << "\n";
    for (std::uint32_t value = 0; value < choices; ++value) {
        out << "*" << option << " " << ConstraintRuleSet::PpdChoiceKeyword(value) << "/Value " << value
            << ": \"\"\n";
    }
    out << "*CloseUI: *" << option << "\n";
}

// Stream errors are sticky, so a failed open or any failed write before this point also shows up
// here. The test follows close() because closing flushes the buffer and can itself fail.
void Close(std::ofstream& out, const std::string& path)
{
    out << kPpdFooter;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the PPD " + path);
    }
}

}  // namespace

void WritePpd(const ConstraintRuleSet& rules, const std::string& path, PpdConstraints form)
{
    // Binary mode keeps the line ends as written on every platform, and an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kPpdHeader;
    for (std::uint32_t feature = 0; feature < rules.GetFeatureCount(); ++feature) {
        WritePpdOption(out, feature, ConstraintRuleSet::kValuesPerFeature);
    }
    if (form == PpdConstraints::kPlain) {
        // Each pair is written in one direction only, trigger first and then target.
        for (const RestrictionPair& pair : rules.GetPairs()) {
            out << "*UIConstraints: *" << ConstraintRuleSet::PpdOptionKeyword(pair.triggerFeature) << " "
                << ConstraintRuleSet::PpdChoiceKeyword(pair.triggerValue) << " *"
                << ConstraintRuleSet::PpdOptionKeyword(pair.targetFeature) << " "
                << ConstraintRuleSet::PpdChoiceKeyword(pair.targetValue) << "\n";
        }
        Close(out, path);
        return;
    }
    // Numbers the rules BenchRule0, BenchRule1 and so on. The name is built once per pair because
    // it is what ties a constraint to its resolver; two pairs sharing a name would be mixed up.
    std::uint32_t number = 0;
    for (const RestrictionPair& pair : rules.GetPairs()) {
        const std::string name = "BenchRule" + std::to_string(number++);
        out << "*cupsUIConstraints " << name << ": \"*" << ConstraintRuleSet::PpdOptionKeyword(pair.triggerFeature)
            << " " << ConstraintRuleSet::PpdChoiceKeyword(pair.triggerValue) << " *"
            << ConstraintRuleSet::PpdOptionKeyword(pair.targetFeature) << " "
            << ConstraintRuleSet::PpdChoiceKeyword(pair.targetValue) << "\"\n"
            << "*cupsUIResolver " << name << ": \"*" << ConstraintRuleSet::PpdOptionKeyword(pair.targetFeature)
            << " " << ConstraintRuleSet::PpdChoiceKeyword(ConstraintRuleSet::ResolverValue(pair)) << "\"\n";
    }
    Close(out, path);
}

void WritePpd(const std::vector<std::uint32_t>& choiceCounts, const std::string& path, const std::string& extraEntries)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kPpdHeader;
    // The position in the vector is the option number: counts {3, 5} give option 0 the choices 0
    // to 2 and option 1 the choices 0 to 4.
    for (std::uint32_t option = 0; option < choiceCounts.size(); ++option) {
        WritePpdOption(out, option, choiceCounts[option]);
    }
    // Copied verbatim with the footer straight after it, so non-empty text must end in a newline
    // or its last entry runs into the font lines.
    out << extraEntries;
    Close(out, path);
}

}  // namespace constraintsbench
