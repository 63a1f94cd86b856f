// The core library's access to a personal (or shared) fax phone book: entries
// (recipients with name, fax number and further details) and groups of them,
// kept in a phone-book file of the phone-book library, which is loaded at
// run time from the printer's driver folder (or, with no printer, from the
// folder of the program) and never from a path given in data.
//
// The library offers a wide and a narrow interface; an open settles which
// one the file needs, whether it has the latest format and how many entries
// it may hold (2,500 in the latest format, 1,000 in the older ones). Group
// operations work on one group at a time, the current group. Warnings and
// questions go to the user through the owner window's dialogs and message
// boxes. One thread uses an object: the one that owns its window.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "lanfax/ldapphonebook/faxrecipient.h"
#include "phonebook/phonebookapi.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/tvksharedptr.h"
#include "win/windows.h"

class PhonebookDB {
public:
    // The file name of the phone-book library.
    static constexpr const char* kPhonebookLibraryName = "libq6fpd02.so";
    // Entries a phone book may hold: the latest format, and the older ones.
    static constexpr std::int32_t kLatestEntryLimit = 2500;
    static constexpr std::int32_t kOlderEntryLimit = 1000;

    PhonebookDB();
    virtual ~PhonebookDB();
    PhonebookDB(const PhonebookDB&) = delete;
    PhonebookDB& operator=(const PhonebookDB&) = delete;

    // ---- Life and library ----
    void Initialize(HWND ownerWindow, const CXString& printerName, bool shared);
    bool IsPhonebookDllPresent();
    bool LoadPhonebookDll();
    bool HasPhonebookDllBeenLoaded();
    bool IsReady();

    // ---- Files ----
    bool OpenPhonebook(const CXString& path, bool readOnly);
    // The open itself; depth counts the changes of interface.
    bool OpenPhonebook(const CXString& path, std::int32_t depth, bool readOnly);
    bool CreatePhonebook(const CXString& path, bool unicode);
    bool CreatePhonebook(bool unicode);
    void ClosePhonebook();
    void SetPhonebook(const CXString& path) { m_strPhonebookPath = path; }
    CXString GetPhonebook() const { return m_strPhonebookPath; }
    bool isPhonebookOpen() const;
    bool IsFileHandleValid() const;
    bool isPhonebookReadOnly() const { return m_bReadOnly; }
    bool IsPhonebookUnicode() const { return m_bUnicode; }
    bool IsPhonebookLatestTKB() const { return m_bLatestFormat; }
    std::int32_t GetMaxEntryLimit() const { return m_iMaxEntryLimit; }

    // ---- Entries ----
    // Entry records given as void* are of the current interface: WPBE when
    // the phone book is Unicode, else PBE, allocated with AllocFieldsMemory.
    // The library's result code; -1 when the library is not loaded.
    std::int32_t AddEntry(void* entry, bool prompt);
    bool AddEntry(const CXString& name, const CXString& faxNumber, const CXString& organization,
                  const CXString& voicePhone, const CXString& email, const CXString& mailboxNumber, bool prompt);
    std::int32_t GetPhonebookEntry(void* entry, const CXString& name, const CXString& faxNumber, WORD id);
    // The id, or -1.
    std::int32_t GetPhonebookEntryId(const CXString& name, const CXString& faxNumber);
    void ModifySelectedEntry(WORD id, void* entry, std::int32_t* code);
    std::int32_t DeleteEntryFromPhonebook(WORD id);
    // results holds a pair per recipient; its bool becomes true when that
    // recipient's entry was removed. The recipients are emptied.
    void DeletePhonebookEntries(FaxRecipientList& recipients, std::vector<std::pair<int, bool>>& results);
    void fillEntry(void* entry, const FAX_RECIPIENT& recipient);
    void AddEntryToVector(FaxRecipientList& recipients, const void* entry);

    // ---- Listing ----
    void SetPhonebookFilter(const CXString& text);
    // At most the entry limit and one more record.
    void LoadPhonebook(FaxRecipientList& recipients, bool includeGroups);
    bool isPhonebookFull(std::int32_t count, bool warn);

    // ---- Entry records ----
    void AllocFieldsMemory(PBE* entry);
    void AllocFieldsMemory(WPBE* entry);
    void ResetAllFields(PBE* entry);
    void ResetAllFields(WPBE* entry);
    void ResetAllFields(void* entry);
    void FreeFieldsMemory(PBE* entry);
    void FreeFieldsMemory(WPBE* entry);

    // ---- Groups ----
    void AllocGroupEntry();
    void RemoveGroupEntry();
    bool SetCurrentGroupId(WORD id);
    WORD GetGroupId() const;
    void* GetCurrentGroupEntry();
    WORD GetCurrentGroupSize() const { return GetGroupMemberCount(); }
    WORD GetGroupMemberCount() const;
    std::vector<WORD> GetCurrentGroupMemberIds() const;
    // 0 for an index outside the members.
    WORD GetCurrentGroupEntryMember(int index) const;
    void LoadGroupMembers(FaxRecipientList& recipients);
    bool AddGroup(CXString& name, WORD* id, bool prompt);
    bool ModifyGroupName(const CXString& name);
    bool AddEntryToGroup(WORD groupId, WORD entryId);
    bool AddEntryToGroup(const CXString& name, const CXString& faxNumber);
    bool AddEntryToGroup(WORD groupId, const CXString& name, const CXString& faxNumber);
    bool AddEntryToGroup(const CXString& name, const CXString& faxNumber, const CXString& organization,
                         const CXString& voicePhone, const CXString& email, const CXString& mailboxNumber,
                         bool prompt);
    bool AddEntriesToGroup(const FaxRecipientList& recipients);
    bool AddEntriesToGroup(WORD groupId, const FaxRecipientList& recipients);
    bool RemoveEntryFromGroup(WORD groupId, WORD entryId);
    void RemoveEntriesFromGroup(FaxRecipientList& recipients);
    void RemoveEntriesFromGroup(FaxRecipientList& recipients, WORD groupId);
    int ResetCurrentGroup();

    // ---- Migration ----
    // Rewrites the phone book at the phone-book path, of an older format,
    // as a phone book of the latest format beside it (the same name with
    // the extension "tkb2"). The old file is never changed; the new one
    // takes its name only once it is whole. The flag has no effect.
    bool ConvertPhonebook(bool flag);

private:
    struct NarrowInterface;
    struct WideInterface;
    template <class I>
    friend class PhonebookEntryRecord;
    struct NarrowEntryPoints;
    struct WideEntryPoints;

    void FillPhonebookEntry(void* entry, const CXString& name, const CXString& faxNumber,
                            const CXString& organization, const CXString& voicePhone, const CXString& email,
                            const CXString& mailboxNumber);
    void GetFilter(std::vector<TvkSharedPtr<FILTER>>& filters, const CXString& word);
    void GetFilter(std::vector<TvkSharedPtr<WFILTER>>& filters, const CXString& word);
    bool isPhonebookFull(const FaxRecipientList& recipients, bool warn);

    // Runs f.template operator()<I>() for the interface of the open phone
    // book (WideInterface or NarrowInterface); the value for null otherwise.
    template <class F, class R>
    R OnCurrentInterface(F&& f, R noInterface);
    // Loads the library and calls one entry point of the current interface
    // through call.template operator()<I>(entry points, block, code): the
    // code it gives, -1 without a library.
    template <class Call>
    std::int32_t CallLibrary(Call&& call);
    template <class I>
    bool CreateThrough(const CXString& path);
    template <class I>
    bool OpenThrough(const CXString& path, std::int32_t depth, bool readOnly);
    bool OpenFailed(const CXString& path);
    void ClearBlocks();
    void ShowWarningDialog(std::uint32_t title, const CXString& message, bool messageBoxInstead);
    static INT_PTR WarningDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    UINT ReadingOrder() const;
    void WarnOfDuplicate(const void* entry, std::uint32_t individualTitle, bool messageBoxInstead);
    bool ConfirmRemoval(const FAX_RECIPIENT& recipient);
    bool ConvertRecords(PhonebookDB& reader, const FaxRecipientList& records);
    template <class I>
    std::int32_t LookUpEntry(const CXString& name, const CXString& faxNumber, WORD& id, BYTE& kind);

    PBE* m_pNarrowGroupEntry = nullptr;
    WPBE* m_pWideGroupEntry = nullptr;
    CXString m_strWarningMessage;
    CXString m_strWarningTitle;
    CXString m_strWarningButton;
    bool m_bReadOnly = true;
    PHONEBOOKBLOCK m_narrowBlock{};
    WPHONEBOOKBLOCK m_wideBlock{};
    CXString m_strPhonebookPath;
    bool m_bReady = false;
    bool m_bDllLoaded = false;
    bool m_bDllPresent = false;
    bool m_bShared = false;
    HWND m_hOwnerWindow = nullptr;
    std::unique_ptr<NarrowEntryPoints> m_pNarrowEntryPoints;
    std::unique_ptr<WideEntryPoints> m_pWideEntryPoints;
    std::vector<TvkSharedPtr<FILTER>> m_narrowFilters;
    std::vector<TvkSharedPtr<WFILTER>> m_wideFilters;
    CXString m_strDllPath;
    OperatingSystem m_operatingSystem;
    HMODULE m_hPhonebookDll = nullptr;
    CXString m_strPrinterName;
    bool m_bUnicode = true;
    bool m_bWideUsable = false;
    bool m_bLatestFormat = true;
    std::int32_t m_iMaxEntryLimit = 0;
    bool m_bNarrowUsable = false;
    bool m_bRightToLeft;
};
