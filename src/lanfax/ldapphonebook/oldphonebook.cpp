/*
 * Looks for phone books of earlier formats and keeps each path in a member of its own. A getter
 * works its path out while that member is empty and returns the stored one afterwards, so a search
 * that found nothing is repeated on the next call. The constructor runs the searches up front.
 * MoveOldFileToNewLocation takes both its source and its target from the getters.
 */
#include "lanfax/ldapphonebook/oldphonebook.h"

#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "lanfax/ldapphonebook/phonebookdb.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/user.h"
#include "win/fileapi.h"
#include "win/inifile.h"

namespace {

constexpr DWORD kOldPhonebookPathLength = 260;

}  // namespace

OldPhonebook::OldPhonebook()
{
    GetTQDPhonebook();
    if (!OperatingSystem::FileExists(m_strTQDPhonebook)) {
        m_strTQDPhonebook.Empty();
        // The legacy file is searched for here just when the personal folder has no "default.pb";
        // otherwise its member stays empty until a getter asks.
        if (!GetOldPhonebookFile().IsEmpty()) {
            GetOldPhonebookInNewLocation();
        }
    }
    GetOldTKBPhonebook();
    GetNewPhonebook();
}

CXString OldPhonebook::PersonalFile(const char* name) const
{
    return TavikUtilities::formatString("%s/%s", User("PrinterDriver").GetPersonalFolder(), name);
}

CXString OldPhonebook::GetOldPhonebookFile()
{
    if (!m_strOldPhonebookFile.IsEmpty()) {
        return m_strOldPhonebookFile;
    }
    CXString legacy;
    WCHAR folder[kOldPhonebookPathLength + 1] = {};
    const UINT length = GetWindowsDirectoryW(folder, kOldPhonebookPathLength);
    // 0 means failure, and a buffer that is too small yields the size needed instead of a length,
    // so 260 or more is no usable path.
    if (length > 0 && length < kOldPhonebookPathLength) {
        const CXString settings = CXString(folder) + "/faxsetup.ini";
        WCHAR named[kOldPhonebookPathLength + 1] = {};
        GetPrivateProfileStringW(u"Fax Setup", u"Phonebook", u"", named, kOldPhonebookPathLength, settings.c_str());
        legacy = named;
        if (!OperatingSystem::FileExists(legacy)) {
            legacy.Empty();
        }
    }
    if (legacy.IsEmpty()) {
        const CXString temporary = OperatingSystem::GetTempPathW();
        const CXString candidate = TavikUtilities::formatString("%s/%s", temporary, "default.pb");
        // With an empty temporary folder the candidate would be "/default.pb", a file in the root.
        if (!temporary.IsEmpty() && OperatingSystem::FileExists(candidate)) {
            legacy = candidate;
        }
    }
    m_strOldPhonebookFile = legacy;
    return m_strOldPhonebookFile;
}

CXString OldPhonebook::GetOldPhonebookInNewLocation()
{
    if (m_strOldPhonebookInNewLocation.IsEmpty()) {
        // The name alone, from its last separator on: the copy stays in the
        // personal folder whatever the settings file names.
        const CXString legacy = GetOldPhonebookFile();
        // Without a separator both searches give -1, and Mid(0) takes the whole name. In
        // "C:\fax\my.pb" the last separator is at 6, so Mid(7) gives "my.pb".
        const int separator = std::max(legacy.ReverseFind(u'/'), legacy.ReverseFind(u'\\'));
        const CXString name = legacy.Mid(separator + 1);
        if (!name.IsEmpty() && name != CXString(".") && name != CXString("..")) {
            m_strOldPhonebookInNewLocation = User("PrinterDriver").GetPersonalFolder() + "/" + name;
        }
    }
    return m_strOldPhonebookInNewLocation;
}

CXString OldPhonebook::GetNewPhonebook()
{
    // The path is given whether or not the file exists.
    if (m_strNewPhonebook.IsEmpty()) {
        m_strNewPhonebook = PersonalFile("default.tkb2");
    }
    return m_strNewPhonebook;
}

CXString OldPhonebook::GetTQDPhonebook()
{
    if (m_strTQDPhonebook.IsEmpty()) {
        m_strTQDPhonebook = PersonalFile("default.pb");
    }
    return m_strTQDPhonebook;
}

CXString OldPhonebook::GetOldTKBPhonebook()
{
    if (m_strOldTKBPhonebook.IsEmpty()) {
        m_strOldTKBPhonebook = PersonalFile("default.tkb");
        if (!OperatingSystem::FileExists(m_strOldTKBPhonebook)) {
            m_strOldTKBPhonebook.Empty();
        }
    }
    return m_strOldTKBPhonebook;
}

CXString OldPhonebook::MoveOldFileToNewLocation()
{
    const CXString source = GetOldPhonebookFile();
    const CXString target = GetOldPhonebookInNewLocation();
    // TRUE makes the copy fail when the target exists, which leads to the new phone book's path
    // below.
    if (!source.IsEmpty() && !target.IsEmpty() && CopyFileW(source.c_str(), target.c_str(), TRUE)) {
        return target;
    }
    return GetNewPhonebook();
}

void _PhonebookStaticLibReferenceHelper()
{
    const LDAPPhonebook directory;
    const OldPhonebook old;
    const PhonebookDB phonebook;
}
