// One phone-book document type for the shell: the extension key that names
// the type, and the type's key with its icon and open command, under the
// classes root of the registry (root 10). A key that exists already is never
// written: a registration made by another installation, or edited by the
// user, stays as it is, and registering again changes nothing.
//
// The commands stored here are command lines the shell runs. The editor's
// path is quoted (MakeOpenCommand), so that no path, whatever blanks or
// quotes it holds, changes what the command line says.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class PhoneBookFileType {
public:
    // The registry root under which extensions and type names are direct subkeys.
    static constexpr std::int32_t kClassesRoot = 10;

    // An empty member leaves that part unwritten. The extension is without
    // its dot.
    PhoneBookFileType(const CXString& extension, const CXString& openCommand, const CXString& extensionCommand,
                      const CXString& typeName, const CXString& icon);

    // ".<extension>" with the type name as its default value, and
    // ".<extension>\shell\open\command" with the extension command. True
    // also when nothing had to be written; false when the registry refused.
    bool RegisterExtension() const;
    // "<type name>" (empty default value), "<type name>\DefaultIcon" and
    // "<type name>\shell\open\command"; the same results.
    bool RegisterProgId() const;

    // The command line that opens a phone-book file with the editor: the
    // editor's path as one quoted argument, "-f" and the file ("%1") in
    // double quotes. Inside the quotes a double quote is escaped with a
    // backslash and the backslashes before it (or before the closing quote)
    // are doubled, as command lines are split into arguments.
    static CXString MakeOpenCommand(const CXString& editorPath);
    // The editor's first icon: its path followed by ",0".
    static CXString MakeIcon(const CXString& editorPath);

    const CXString& GetExtension() const { return m_strExtension; }
    const CXString& GetOpenCommand() const { return m_strOpenCommand; }
    const CXString& GetExtensionCommand() const { return m_strExtensionCommand; }
    const CXString& GetTypeName() const { return m_strTypeName; }
    const CXString& GetIcon() const { return m_strIcon; }

private:
    CXString m_strExtension;
    CXString m_strOpenCommand;
    CXString m_strTypeName;
    CXString m_strIcon;
    CXString m_strExtensionCommand;
};

// The user's default personal phone book: "default.tkb2" in the personal
// folder of the per-user store "PrinterDriver".
CXString GetDefaultPhoneBookPath();
