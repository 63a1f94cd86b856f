#include "filterpipeline/filterutilities/xpsfilterprintticketwatermarkimpl.h"

#include <exception>
#include <new>
#include <vector>

#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "toolbelt/utf8ini.h"

namespace {

const char* const kWatermarkImplSource = "xpsfilterprintticketwatermarkimpl";

// The UTF-16 text at offset in the record, up to its NUL or the end of its field.
std::u16string LanfaxRecordText(const std::vector<std::uint8_t>& record, std::uint32_t offset, std::uint32_t fieldBytes)
{
    std::u16string text;
    for (std::uint32_t at = offset; at + 1 < offset + fieldBytes && at + 1 < record.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(record[at] | (record[at + 1] << 8));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

}  // namespace

XpsFilterPrintTicketWatermarkImpl::XpsFilterPrintTicketWatermarkImpl() = default;

XpsFilterPrintTicketWatermarkImpl::~XpsFilterPrintTicketWatermarkImpl() = default;

CXString XpsFilterPrintTicketWatermarkImpl::GetLanfaxDataINIPath()
{
    const User user(CXString("PrinterDriver"));
    CXString folder = user.GetUserApplicationDirectory();
    if (!folder.IsEmpty()) {
        folder = folder + CXString("/Tavik");
        OperatingSystem::CreateDirectoryW(folder);
    }
    m_strLanfaxDataIniPath = TavikUtilities::formatString("%s/%s", folder, LanFaxDataFile::GetFileName(GetPrinterName()));
    return m_strLanfaxDataIniPath;
}

bool XpsFilterPrintTicketWatermarkImpl::ImportDataFile(CXString* recipients, CXString* coverNote)
{
    if (m_strLanfaxDataIniPath.IsEmpty()) {
        GetLanfaxDataINIPath();
    }
    if (m_strLanfaxDataIniPath.IsEmpty() || !OperatingSystem::FileExists(m_strLanfaxDataIniPath)) {
        return false;
    }
    const UTF8Ini ini(m_strLanfaxDataIniPath);
    const UINT version = ini.CustomGetPrivateProfileInt(u"General", u"Version", -1);
    if (version < 5) {
        return false;
    }
    // Sizes and counts come from the file: beyond the caps it is not imported.
    const UINT noteBytes = ini.CustomGetPrivateProfileInt(u"Cover Sheet Note", u"Size", 0);
    const UINT count = ini.CustomGetPrivateProfileInt(u"General", u"Recipients", 0);
    if (noteBytes > kMaxCoverNoteBytes || count > kMaxRecipients) {
        return false;
    }
    try {
        if (noteBytes != 0 && coverNote != nullptr) {
            std::vector<std::uint8_t> note(noteBytes);
            if (ini.GetPrivateProfileStructW(u"Cover Sheet Note", u"Text", note.data(), noteBytes)) {
                *coverNote = CXString(LanfaxRecordText(note, 0, noteBytes & ~1u));
            }
        }
        std::u16string list;
        std::vector<std::uint8_t> record(kRecipientRecordBytes);
        for (UINT i = 1; i <= count; ++i) {
            const CXString key = TavikUtilities::formatString("Recipient_%d", static_cast<int>(i));
            if (!ini.GetPrivateProfileStructW(u"Recipients", key.Str().c_str(), record.data(), kRecipientRecordBytes)) {
                continue;
            }
            const std::u16string name = LanfaxRecordText(record, kRecipientNameOffset, kRecipientNameBytes);
            const std::u16string number = LanfaxRecordText(record, kRecipientFaxNumberOffset, kRecipientFaxNumberBytes);
            if (name.empty() || number.empty()) {
                continue;
            }
            list += name + u"; ";
        }
        if (recipients != nullptr) {
            *recipients = CXString(list);
            recipients->TrimRight();
        }
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kWatermarkImplSource, __LINE__,
                                                CXString("XpsFilterPrintTicketWatermarkImpl::ImportDataFile"));
    } catch (const std::exception& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kWatermarkImplSource, __LINE__,
                                                CXString("XpsFilterPrintTicketWatermarkImpl::ImportDataFile"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kWatermarkImplSource, __LINE__,
                                                CXString("XpsFilterPrintTicketWatermarkImpl::ImportDataFile"));
    }
    return true;
}
