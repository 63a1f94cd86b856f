// dialbookC, the phone-book editor the phone-book document types open, in
// its least form: "dialbookC -f FILE" lists the phone book, one line
// "entry ID KIND NAME FAX" per entry in the phone book's order (KIND
// "individual" or "group"). The file comes from outside: it is read only
// through the phone-book library's checks (size, counts, terminators,
// checksum) and opened read-only, so nothing is ever written. A file that
// is no sound phone book gives one line on the error stream and status 1;
// a wrong command line status 2. Texts are printed as tavik-host prints
// outside text.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "phonebook/phonebookstore.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/printabletext.h"

namespace {

const char* DialbookFailure(std::int32_t code)
{
    switch (code) {
    case PhonebookResult::kFileNotFound:
        return "no such file";
    case PhonebookResult::kAccessDenied:
        return "not a regular file that can be read";
    case PhonebookResult::kNotSupported:
        return "a phone-book format this editor does not know";
    default:
        return "not a sound phone book";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "-f" || argv[2][0] == '\0') {
        std::fprintf(stderr, "usage: dialbookC -f FILE\n");
        return 2;
    }
    const std::string path = argv[2];
    int descriptor = -1;
    std::shared_ptr<const PhonebookFile> content;
    const std::int32_t code = PhonebookStore::Instance().Open(path, true, descriptor, content);
    if (code != PhonebookResult::kSuccess) {
        std::fprintf(stderr, "dialbookC: %s: %s\n", PrintableText(path).c_str(), DialbookFailure(code));
        return 1;
    }
    ::close(descriptor);
    for (const PhonebookRecord& record : content->GetRecords()) {
        std::printf("entry %u %s %s %s\n", static_cast<unsigned>(record.id),
                    record.kind == kPhonebookGroupEntry ? "group" : "individual",
                    PrintableText(CXString(record.name)).c_str(), PrintableText(CXString(record.faxNumber)).c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
