// Where a user's older phone books lie: the legacy file of the older fax
// software (named in "faxsetup.ini" of the Windows folder, else "default.pb"
// in the temporary folder), and the default phone books of each format in
// the personal folder of the per-user store "PrinterDriver". A snapshot taken
// at construction (and by the getters on first use); only
// MoveOldFileToNewLocation changes a file, and it copies, never moves.
#pragma once

#include "toolbelt/cxstring.h"

class OldPhonebook {
public:
    OldPhonebook();
    OldPhonebook(const OldPhonebook&) = default;
    OldPhonebook& operator=(const OldPhonebook&) = default;
    ~OldPhonebook() = default;

    // The legacy file; empty when none exists.
    CXString GetOldPhonebookFile();
    // The legacy file's name in the personal folder; empty without one.
    CXString GetOldPhonebookInNewLocation();
    CXString GetNewPhonebook();
    CXString GetTQDPhonebook();
    // Empty when the file does not exist.
    CXString GetOldTKBPhonebook();

    bool FoundOldPhonebookFile() const { return !m_strOldPhonebookFile.IsEmpty(); }
    bool FoundTQDPhonebookFile() const { return !m_strTQDPhonebook.IsEmpty(); }
    bool FoundOldTKBPhonebookFile() const { return !m_strOldTKBPhonebook.IsEmpty(); }

    // Copies the legacy file into the personal folder, never over a file
    // there: its new place on success, else the new phone book's path.
    CXString MoveOldFileToNewLocation();

private:
    CXString PersonalFile(const char* name) const;

    CXString m_strOldPhonebookFile;
    CXString m_strOldPhonebookInNewLocation;
    CXString m_strNewPhonebook;
    CXString m_strTQDPhonebook;
    CXString m_strOldTKBPhonebook;
};

// Makes and drops one object of each phone-book class; nothing else.
void _PhonebookStaticLibReferenceHelper();
