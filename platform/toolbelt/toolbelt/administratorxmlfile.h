// An XML file that an administrator names for the driver (custom media
// types, account ids). It is outside input, so it is taken only as an
// absolute path to a regular file, read within a size cap and parsed with
// the XML layer's hardening (no DTD loading, no entity expansion, no
// network) and without a document type declaration at all.
#pragma once

#include <cstddef>

#include "toolbelt/cxstring.h"

class MicrosoftXmlParser;

class AdministratorXmlFile {
public:
    // The file's document in the parser. False when it was not read, with
    // the reason as a phrase for the caller's trace line.
    static bool Parse(const CXString& path, std::size_t maxBytes, MicrosoftXmlParser& parser, const char*& reason);
};
