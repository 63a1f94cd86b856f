/*
 * Handles the --list and --delete forms of the watermark command through the devmode command's
 * settings model, and hands all other arguments on to RunWatermarkCommand. Each failure found here
 * ends in WatermarkChoiceFail, whose result of 1 is returned directly as the exit status.
 */
#include "watermarkchoicecommand.h"

#include <cerrno>
#include <cstdlib>

#include "devmodecommand.h"
#include "hostfailure.h"
#include "printabletext.h"
#include "watermarkcommand.h"

namespace {

const char* WatermarkChoiceType(std::int32_t type)
{
    switch (type) {
    case 1:
        return "bitmap";
    case 2:
        return "text";
    default:
        return "none";
    }
}

int WatermarkChoiceFail(std::FILE* err, const std::string& reason)
{
    std::fprintf(err, "tavik-host watermark: %s\n", TerminalSafeText(reason).c_str());
    return 1;
}

}  // namespace

int RunWatermarkChoiceCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    // The empty test comes first because front() needs an element; a call without arguments is
    // thus an ordinary watermark command.
    if (arguments.empty() || (arguments.front() != "--list" && arguments.front() != "--delete")) {
        return RunWatermarkCommand(arguments, out, err);
    }
    std::string error;
    if (arguments.front() == "--list") {
        if (arguments.size() != 1) {
            return WatermarkChoiceFail(err, "--list takes nothing more");
        }
        std::vector<DevmodeWatermarkChoice> choices;
        if (!ListDevmodeWatermarks(choices, error)) {
            return WatermarkChoiceFail(err, error);
        }
        for (const DevmodeWatermarkChoice& choice : choices) {
            std::fprintf(out, "%d %s %s\n", static_cast<int>(choice.id), WatermarkChoiceType(choice.type),
                         PrintableText(choice.name).c_str());
        }
        return 0;
    }
    if (arguments.size() != 2) {
        return WatermarkChoiceFail(err, "usage: tavik-host watermark --delete ID");
    }
    const std::string& text = arguments[1];
    char* end = nullptr;
    errno = 0;
    const long id = std::strtol(text.c_str(), &end, 10);
    // Empty text would pass the end test, so it is checked apart. The upper bound, 2147483647,
    // keeps the cast to 32 bits exact where long is wider. Thus "0", "-3" and "7a" are refused
    // here, while 65537 goes on to DeleteDevmodeWatermark.
    if (text.empty() || *end != '\0' || errno != 0 || id < 1 || id > 0x7FFFFFFFL) {
        return WatermarkChoiceFail(err, "--delete takes a watermark id, not \"" + QuotedInput(text) + "\"");
    }
    if (!DeleteDevmodeWatermark(static_cast<std::int32_t>(id), error)) {
        return WatermarkChoiceFail(err, error);
    }
    return 0;
}
