#include <utility>

#include "lanfax/ldapphonebook/phonebookdb.h"
#include "lanfax/ldapphonebook/phonebookdbinterface.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"

namespace {

constexpr std::uint32_t kConvertTitle = 3808;
constexpr std::uint32_t kConvertTargetReadOnlyText = 1004;
constexpr std::uint32_t kConvertReplaceTargetText = 938;

// The path with the extension "tkb2": the last full stop of the file name
// (never of a folder) keeps its place; a name without one gains ".tkb2".
CXString ConvertedPhonebookPath(const CXString& path)
{
    const int nameStart = path.ReverseFind(u'/') + 1;
    const int stop = path.ReverseFind(u'.');
    if (stop < nameStart) {
        return path + ".tkb2";
    }
    return path.Left(stop + 1) + "tkb2";
}

}  // namespace

bool PhonebookDB::ConvertPhonebook(bool)
{
    if (m_strPhonebookPath.IsEmpty()) {
        return false;
    }
    const CXString oldPath = m_strPhonebookPath;
    m_bUnicode = true;
    m_bLatestFormat = true;
    const bool convertible = OpenPhonebook(oldPath, 0, false) && !m_bReadOnly && !m_bLatestFormat;
    ClosePhonebook();
    if (!convertible) {
        return false;
    }
    const CXString newPath = ConvertedPhonebookPath(oldPath);
    m_strPhonebookPath = newPath;

    bool replaceTarget = false;
    _wfinddata64i32_t found{};
    const std::intptr_t search = _wfindfirst64i32(newPath.c_str(), &found);
    if (search != -1) {
        _findclose(search);
        const CXString title = TextResourceLoader::LoadStringW(kConvertTitle);
        if ((found.attrib & _A_RDONLY) != 0) {
            MessageBoxW(nullptr, TextResourceLoader::LoadStringW(kConvertTargetReadOnlyText).c_str(), title.c_str(),
                        MB_OK | ReadingOrder());
            return false;
        }
        // Only a yes replaces it, and only once the new phone book is whole.
        if (MessageBoxW(nullptr, TextResourceLoader::LoadStringW(kConvertReplaceTargetText).c_str(), title.c_str(),
                        MB_OKCANCEL | ReadingOrder()) != IDOK) {
            return false;
        }
        replaceTarget = true;
    }

    PhonebookDB reader;
    reader.Initialize(m_hOwnerWindow, m_strPrinterName, false);
    if (!reader.OpenPhonebook(oldPath, true)) {
        ClosePhonebook();
        return false;
    }
    // Everything the old file holds: an older file may hold more than its
    // own limit, and what does not fit the new one fails the conversion.
    reader.m_iMaxEntryLimit = kLatestEntryLimit;
    reader.SetPhonebookFilter(CXString());
    FaxRecipientList records;
    reader.LoadPhonebook(records, true);

    // Written under a name of its own and moved over the target when whole.
    const CXString building = newPath + ".converting";
    DeleteFileW(building.c_str());  // left by a conversion that did not finish
    bool converted = CreatePhonebook(building, true) && ConvertRecords(reader, records);
    reader.ClosePhonebook();
    ClosePhonebook();
    if (converted) {
        converted = MoveFileExW(building.c_str(), newPath.c_str(), replaceTarget ? MOVEFILE_REPLACE_EXISTING : 0) != 0;
    }
    if (!converted) {
        DeleteFileW(building.c_str());
    }
    m_strPhonebookPath = newPath;
    return converted;
}

bool PhonebookDB::ConvertRecords(PhonebookDB& reader, const FaxRecipientList& records)
{
    // Entries first, then the groups, which find their members in the new
    // file by name and fax number whatever the old order was.
    for (const bool groups : {false, true}) {
        for (const TvkSharedPtr<FAX_RECIPIENT>& record : records) {
            if (!record) {
                continue;
            }
            PhonebookEntryRecord<WideInterface> entry(*this);
            fillEntry(entry.get(), *record);
            if ((entry->kind == kPhonebookGroupEntry) != groups) {
                continue;
            }
            if (!groups) {
                std::int32_t code = -1;
                m_pWideEntryPoints->addEntry()(&m_wideBlock, entry.get(), &code);
                if (code != PhonebookResult::kSuccess) {
                    return false;
                }
                continue;
            }
            if (!reader.SetCurrentGroupId(entry->id)) {
                return false;
            }
            FaxRecipientList members;
            reader.LoadGroupMembers(members);
            // The group's own name: the listed one is bracketed and may be cut.
            CXString name = reader.OnCurrentInterface(
                [&]<class I>() { return I::ToCXString(I::GroupEntryOf(std::as_const(reader))->name, kPhonebookNameLength); },
                CXString());
            WORD groupId = 0;
            if (!AddGroup(name, &groupId, false) || (!members.empty() && !AddEntriesToGroup(groupId, members))) {
                return false;
            }
        }
    }
    return true;
}
