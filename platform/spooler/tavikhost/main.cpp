// tavik-host: stands in for the print system. "demo" runs the system's main
// path as far as it is built and prints what it did.
#include <cstdio>
#include <cstring>

#include "toolbelt/cxstring.h"
#include "toolbelt/throwexception.h"

namespace {

void Say(const CXString& line)
{
    std::printf("%s\n", line.ToUtf8().c_str());
}

int RunDemo()
{
    Say("tavik-host demo: utility library");
    Say(TavikUtilities::formatString("  formatString(\"%%ld (0x%%lx)\", -1, -1) -> %ld (0x%lx)", -1, -1));
    try {
        ThrowTavikException<ExceptionIndexOutOfBounds>("spooler/tavikhost/main", __LINE__, "Demo::Run");
    } catch (const TavikException& e) {
        Say(CXString("  caught ") + e.GetDisplayString());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "demo") == 0) {
        return RunDemo();
    }
    std::fprintf(stderr, "usage: tavik-host demo\n");
    return 2;
}
