#include "jobmonitor/shell/trackercommandline.h"

#include <array>

namespace {

// The text after the last backslash, or all of it.
CXString CommandLineLastPart(const CXString& text)
{
    const int slash = text.ReverseFind(u'\\');
    return slash < 0 ? text : text.Mid(slash + 1);
}

}  // namespace

TrackerCommandLine TrackerCommandLine::Split(const CXString& line)
{
    const std::u16string& text = line.Str();
    std::array<std::size_t, 9> quotes{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < quotes.size(); ++i) {
        if (text[i] == u'"') {
            quotes[count++] = i;
        }
    }
    // The text between quote `from` (1-based) and quote `to`, to the end
    // when there is no quote `to`.
    const auto between = [&](std::size_t from, std::size_t to) {
        const std::size_t start = quotes[from - 1] + 1;
        if (count < to) {
            return CXString(text.substr(start));
        }
        return CXString(text.substr(start, quotes[to - 1] - start));
    };
    TrackerCommandLine fields;
    if (count < 2) {
        fields.printer = line;
        return fields;
    }
    fields.printer = between(1, 2);
    if (count >= 3) {
        fields.second = between(3, 4);
    } else {
        fields.second = CXString(text.substr(quotes[1] + 1));
    }
    fields.second.TrimLeft();
    if (count >= 5) {
        fields.third = between(5, 6);
    }
    if (count >= 7) {
        fields.address = between(7, 8);
    }
    if (count >= 8) {
        fields.owner = between(8, 9);
    }
    return fields;
}

TrackerCommandLine TrackerCommandLine::FromArguments(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && arguments[0].find('"') != std::string::npos) {
        return Split(CXString::FromUtf8(arguments[0]));
    }
    TrackerCommandLine fields;
    CXString* const order[] = {&fields.printer, &fields.second, &fields.third, &fields.address, &fields.owner};
    for (std::size_t i = 0; i < arguments.size() && i < 5; ++i) {
        *order[i] = CXString::FromUtf8(arguments[i]);
    }
    fields.second.TrimLeft();
    return fields;
}

bool TrackerCommandLine::IsBlank() const
{
    CXString all = printer + second + third + address + owner;
    return all.Trim().IsEmpty();
}

bool TrackerCommandLine::IsPrinterAlone() const
{
    CXString rest = second + third + address + owner;
    CXString name = printer;
    return !name.Trim().IsEmpty() && rest.Trim().IsEmpty();
}

bool TrackerCommandLine::IsTabMode() const
{
    const int slash = second.Find(u'/');
    return slash >= 0 && slash < 3;
}

int TrackerCommandLine::TabKey() const
{
    static const char* const kSwitches[] = {"/s", "/t", "/a", "/c", "/r"};
    for (int key = 1; key <= 5; ++key) {
        if (second.compare(CXString(kSwitches[key - 1])) == 0) {
            return key;
        }
    }
    return 1;
}

CXString TrackerCommandLine::DocumentName() const
{
    return third.IsEmpty() ? second : third;
}

CXString TrackerCommandLine::ClientJobId() const
{
    return third.IsEmpty() ? CXString() : second;
}

CXString TrackerCommandLine::ClassName(const CXString& programName) const
{
    CXString name = programName + CommandLineLastPart(printer);
    if (!address.IsEmpty()) {
        name += CXString("-") + CommandLineLastPart(address);
    }
    return name;
}

CXString TrackerCommandLine::InstalledPrinterName() const
{
    return CommandLineLastPart(printer);
}

CXString TrackerCommandLine::CurrentPrinterString() const
{
    return address.IsEmpty() ? printer : printer + CXString("-") + address;
}
