// The account ids that an administrator hands out for one printer, so that
// users pick their account from a list instead of typing it.
//
// The printer's driver data value kAccountIDFileValue (text) names the file.
// It is taken only as written: an absolute path to a regular file (no
// variables expanded, nothing fetched over the network). The file is XML:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <account-ids>
//     <account-id>1001</account-id>
//     <account-id>Marketing 7</account-id>
//   </account-ids>
//
// - The root element is "account-ids", without attributes; its only children
//   are "account-id" elements, without attributes, in the order in which the
//   ids are offered.
// - An "account-id" holds only its id as text; blanks around it are not part
//   of it, and a blank id is an error. Comments may stand anywhere.
// - No document type declaration (so no entities of the file's own), and at
//   most kMaxFileBytes. A file that breaks any of these gives no ids at all;
//   why it was not read goes to the trace.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbelt/cxstring.h"

class AccountIDSourceManager {
public:
    static constexpr const char* kAccountIDFileValue = "XAccountIDFile";
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u;

    // The printer is named; nothing is read yet.
    explicit AccountIDSourceManager(const CXString& printerName);

    const CXString& GetPrinterName() const { return m_printerName; }

    // The file the printer's driver data names now. False, with fileName
    // left as it was, when it names none or names something other than an
    // absolute path to a regular file. The flag is the callers' and changes
    // nothing here.
    bool GetAccountIDFileName(CXString& fileName, bool flag) const;

    // The file's ids in file order; empty when the file is not read (see
    // above). The file is read afresh on every call.
    std::vector<CXString> GetAccountIDs(const CXString& fileName) const;

    // The printer has no file of account ids (none configured, or one that
    // gives none): nothing read before is kept, since the ids are read
    // afresh on every call; the flag is the callers'.
    void HandleNoCustomAccountIDFile(bool flag);

private:
    CXString m_printerName;
};
