#include "toolbelt/administratorxmlfile.h"

#include <cstdint>
#include <vector>

#include "toolbelt/exceptions.h"
#include "toolbelt/operatingsystem.h"
#include "win/filebytes.h"
#include "xml/microsoftxmlparser.h"

bool AdministratorXmlFile::Parse(const CXString& path, std::size_t maxBytes, MicrosoftXmlParser& parser,
                                 const char*& reason)
{
    if (!OperatingSystem::IsAbsolutePathToRegularFile(path)) {
        reason = "not an absolute path to a regular file";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path.ToUtf8(), bytes, maxBytes)) {
        reason = "unreadable, not a regular file or too large";
        return false;
    }
    parser.RefuseDocumentType();
    try {
        parser.parse(bytes.data(), bytes.size());
    } catch (const ExceptionXmlParseFailure&) {
        reason = "not well-formed XML, or it declares a document type";
        return false;
    }
    return true;
}
