/*
 * Registers a phone-book document type with the shell by writing default values of registry keys,
 * and builds the strings stored there. Both registration methods pass each key to one helper that
 * tests and writes it separately, so a partly present registration is completed. A registry
 * exception becomes a false result, and keys written before it remain.
 */
#include "complugins/features/lanfax/phonebookfiletype.h"

#include <string>

#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"

namespace {

// Writes the default value of the key when the key does not exist yet.
void WritePhoneBookKeyWhenMissing(const CXString& keyPath, const CXString& value)
{
    // A key counts as present when it opens for reading, whatever its default value holds.
    if (RegistryKey(PhoneBookFileType::kClassesRoot, keyPath, KEY_READ).IsOpen()) {
        return;
    }
    RegistryKey key(PhoneBookFileType::kClassesRoot, keyPath, KEY_WRITE, true);
    // The empty name addresses the key's default value.
    key.SetStringValue(CXString(), value);
}

// The text as one argument of a command line: in double quotes, a double
// quote inside escaped with a backslash, and the backslashes that precede
// a double quote or the closing quote doubled.
std::u16string PhoneBookQuotedArgument(const std::u16string& text)
{
    std::u16string quoted(1, u'"');
    std::size_t backslashes = 0;
    for (const char16_t c : text) {
        // Backslashes are held back until the next character shows whether they must be doubled.
        // One backslash before a double quote becomes 2 * 1 + 1 = 3, while the one in a\b stays
        // single.
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            quoted.append(2 * backslashes + 1, u'\\');
        } else {
            quoted.append(backslashes, u'\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    // A path ending in one backslash gets two here, otherwise the closing quote would be read as
    // escaped.
    quoted.append(2 * backslashes, u'\\');
    quoted.push_back(u'"');
    return quoted;
}

}  // namespace

// All five parameters are strings, so swapped arguments still compile; the extension command comes
// before the type name.
PhoneBookFileType::PhoneBookFileType(const CXString& extension, const CXString& openCommand,
                                     const CXString& extensionCommand, const CXString& typeName, const CXString& icon)
    : m_strExtension(extension),
      m_strOpenCommand(openCommand),
      m_strTypeName(typeName),
      m_strIcon(icon),
      m_strExtensionCommand(extensionCommand)
{
}

bool PhoneBookFileType::RegisterExtension() const
{
    if (m_strExtension.IsEmpty()) {
        return true;
    }
    try {
        const CXString keyPath = CXString(".") + m_strExtension;
        // The extension's own key goes first: creating the command subkey would also create this
        // parent, and the type name would then be skipped.
        if (!m_strTypeName.IsEmpty()) {
            WritePhoneBookKeyWhenMissing(keyPath, m_strTypeName);
        }
        if (!m_strExtensionCommand.IsEmpty()) {
            WritePhoneBookKeyWhenMissing(keyPath + CXString("\\shell\\open\\command"), m_strExtensionCommand);
        }
    } catch (const ExceptionRegistryRequest&) {
        return false;
    }
    return true;
}

bool PhoneBookFileType::RegisterProgId() const
{
    if (m_strTypeName.IsEmpty()) {
        return true;
    }
    try {
        WritePhoneBookKeyWhenMissing(m_strTypeName, CXString());
        if (!m_strIcon.IsEmpty()) {
            WritePhoneBookKeyWhenMissing(TavikUtilities::formatString("%s\\%s", m_strTypeName, "DefaultIcon"), m_strIcon);
        }
        if (!m_strOpenCommand.IsEmpty()) {
            WritePhoneBookKeyWhenMissing(TavikUtilities::formatString("%s\\%s", m_strTypeName, "shell\\open\\command"),
                                m_strOpenCommand);
        }
    } catch (const ExceptionRegistryRequest&) {
        return false;
    }
    return true;
}

CXString PhoneBookFileType::MakeOpenCommand(const CXString& editorPath)
{
    // C:\Fax\edit.exe becomes "C:\Fax\edit.exe" -f "%1", where the shell replaces %1 with the
    // opened file.
    return CXString(PhoneBookQuotedArgument(editorPath.Str())) + CXString(" -f \"%1\"");
}

CXString PhoneBookFileType::MakeIcon(const CXString& editorPath)
{
    return editorPath + CXString(",0");
}

CXString GetDefaultPhoneBookPath()
{
    return TavikUtilities::formatString("%s/%s", User("PrinterDriver").GetPersonalFolder(), "default.tkb2");
}
