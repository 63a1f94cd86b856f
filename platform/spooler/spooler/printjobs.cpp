#include "spooler/printjobs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "spooler/printjobrecord.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

// The machine's job counter.
constexpr const char* kPrintJobsCounterHive = "spooler";
constexpr const char* kPrintJobsCounterKey = "Jobs";
constexpr const char* kPrintJobsNextIdValue = "NextJobId";

std::u16string PrintJobOwnerName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return Utf8ToUtf16(found->pw_name);
    }
    return Utf8ToUtf16(std::to_string(::getuid()));
}

std::u16string PrintJobMachineName()
{
    char name[256] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? Utf8ToUtf16(name) : std::u16string();
}

std::u16string PrintJobText(LPCWSTR text, const char16_t* fallback)
{
    return text != nullptr && *text != u'\0' ? std::u16string(text) : std::u16string(fallback);
}

// One number of a stored record; the fallback when absent or no number.
DWORD StoredJobNumber(const StateDatabase& database, const std::string& hive, const std::string& key,
                      const char* valueName, DWORD fallback)
{
    const std::optional<StateValue> value = database.ReadValue(hive, key, valueName);
    const std::optional<std::uint32_t> number = value ? value->AsDword() : std::nullopt;
    return number ? *number : fallback;
}

// The record's fixed part, then its texts, placed in the caller's buffer;
// each text's place goes into its field. FALSE when the buffer is short.
template <class Info>
BOOL PlaceJobRecord(Info info, const std::vector<std::pair<LPWSTR Info::*, std::u16string>>& texts, BYTE* buffer,
                    DWORD bufferSize, DWORD* needed)
{
    std::size_t size = sizeof(Info);
    for (const auto& text : texts) {
        size += (text.second.size() + 1) * sizeof(char16_t);
    }
    if (needed != nullptr) {
        *needed = static_cast<DWORD>(size);
    }
    if (buffer == nullptr || bufferSize < size) {
        return FALSE;
    }
    auto* at = reinterpret_cast<char16_t*>(buffer + sizeof(Info));
    for (const auto& [field, text] : texts) {
        std::memcpy(at, text.c_str(), (text.size() + 1) * sizeof(char16_t));
        info.*field = at;
        at += text.size() + 1;
    }
    std::memcpy(buffer, &info, sizeof info);
    return TRUE;
}

// One text of a stored record; empty when absent or not text.
std::u16string StoredJobText(const StateDatabase& database, const std::string& hive, const std::string& key,
                             const char* valueName)
{
    const std::optional<StateValue> value = database.ReadValue(hive, key, valueName);
    std::optional<std::u16string> text = value ? value->AsString() : std::nullopt;
    return text ? *text : std::u16string();
}

}  // namespace

std::string printjobrecord::JobKey(DWORD jobId)
{
    return "Jobs\\" + std::to_string(jobId);
}

bool printjobrecord::Key(HANDLE printer, DWORD jobId, std::string& hive, std::string& key)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty() || jobId == 0) {
        return false;
    }
    hive = "printer:" + Utf16ToUtf8(name);
    key = JobKey(jobId);
    return true;
}

DWORD StartDocPrinterW(HANDLE printer, DWORD level, const BYTE* docInfo)
{
    const std::u16string printerName = GetPrinterNameFromHandle(printer);
    if (level != 1 || docInfo == nullptr || printerName.empty() || printjobrecord::HasJobUnderWay(printer)) {
        return 0;
    }
    DOC_INFO_1W info{};
    std::memcpy(&info, docInfo, sizeof info);
    const StateDatabase database;
    DWORD jobId = 0;
    std::string hive;
    std::string key;
    {
        StateDatabase::Transaction transaction(database);
        const std::optional<StateValue> next =
            database.ReadValue(kPrintJobsCounterHive, kPrintJobsCounterKey, kPrintJobsNextIdValue);
        const std::optional<std::uint32_t> stored = next ? next->AsDword() : std::nullopt;
        jobId = stored && *stored != 0 ? *stored : 1;
        database.WriteValue(kPrintJobsCounterHive, kPrintJobsCounterKey, kPrintJobsNextIdValue,
                            StateValue::Dword(jobId == 0xFFFFFFFFu ? 1 : jobId + 1));
        printjobrecord::Key(printer, jobId, hive, key);
        // A job of an earlier count of the same id leaves nothing behind.
        database.DeleteKey(hive, key);
        database.WriteValue(hive, key, printjobrecord::kDocumentValue,
                            StateValue::String(PrintJobText(info.pDocName, u"No Document Name")));
        database.WriteValue(hive, key, printjobrecord::kUserNameValue, StateValue::String(PrintJobOwnerName()));
        database.WriteValue(hive, key, printjobrecord::kMachineNameValue, StateValue::String(PrintJobMachineName()));
        database.WriteValue(hive, key, printjobrecord::kDatatypeValue, StateValue::String(PrintJobText(info.pDatatype, u"RAW")));
        database.WriteValue(hive, key, printjobrecord::kStatusValue, StateValue::Dword(JOB_STATUS_SPOOLING));
        SYSTEMTIME now{};
        GetSystemTime(&now);
        StateValue submitted;
        submitted.type = StateValueType::kBinary;
        submitted.data.resize(sizeof now);
        std::memcpy(submitted.data.data(), &now, sizeof now);
        database.WriteValue(hive, key, printjobrecord::kSubmittedValue, submitted);
        transaction.Commit();
    }
    if (!printjobrecord::BeginJobFile(printer, jobId)) {
        // No job without a place for its data.
        database.DeleteKey(hive, key);
        return 0;
    }
    return jobId;
}

std::vector<DWORD> EnumPrintJobIds(HANDLE printer)
{
    std::vector<DWORD> ids;
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return ids;
    }
    const std::string hive = "printer:" + Utf16ToUtf8(name);
    const StateDatabase database;
    for (const std::string& key : database.EnumSubkeyNames(hive, "Jobs")) {
        // Only keys named by a job id are jobs; a job's record has its document.
        DWORD id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        if (error == std::errc() && end == key.data() + key.size() && id != 0 && key[0] != '0' &&
            database.ReadValue(hive, printjobrecord::JobKey(id), printjobrecord::kDocumentValue)) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed)
{
    if (needed != nullptr) {
        *needed = 0;
    }
    std::string hive;
    std::string key;
    if ((level != 1 && level != 2) || !printjobrecord::Key(printer, jobId, hive, key)) {
        return FALSE;
    }
    const StateDatabase database;
    if (!database.ReadValue(hive, key, printjobrecord::kDocumentValue)) {
        return FALSE;
    }
    SYSTEMTIME submittedAt{};
    const std::optional<StateValue> submitted = database.ReadValue(hive, key, printjobrecord::kSubmittedValue);
    if (submitted && submitted->type == StateValueType::kBinary && submitted->data.size() == sizeof(SYSTEMTIME)) {
        std::memcpy(&submittedAt, submitted->data.data(), sizeof(SYSTEMTIME));
    }
    const std::u16string printerName = GetPrinterNameFromHandle(printer);
    const std::u16string machine = StoredJobText(database, hive, key, printjobrecord::kMachineNameValue);
    const std::u16string user = StoredJobText(database, hive, key, printjobrecord::kUserNameValue);
    const std::u16string document = StoredJobText(database, hive, key, printjobrecord::kDocumentValue);
    const std::u16string datatype = StoredJobText(database, hive, key, printjobrecord::kDatatypeValue);
    const DWORD priority = StoredJobNumber(database, hive, key, printjobrecord::kPriorityValue, DEF_PRIORITY);
    const DWORD status = StoredJobNumber(database, hive, key, printjobrecord::kStatusValue, 0);
    const std::u16string statusText = StoredJobText(database, hive, key, printjobrecord::kStatusTextValue);
    if (level == 1) {
        JOB_INFO_1W info{};
        info.JobId = jobId;
        info.Priority = priority;
        info.Status = status;
        info.TotalPages = StoredJobNumber(database, hive, key, printjobrecord::kTotalPagesValue, 0);
        info.Submitted = submittedAt;
        std::vector<std::pair<LPWSTR JOB_INFO_1W::*, std::u16string>> texts{{&JOB_INFO_1W::pPrinterName, printerName},
                                                                           {&JOB_INFO_1W::pMachineName, machine},
                                                                           {&JOB_INFO_1W::pUserName, user},
                                                                           {&JOB_INFO_1W::pDocument, document},
                                                                           {&JOB_INFO_1W::pDatatype, datatype}};
        if (!statusText.empty()) {
            texts.emplace_back(&JOB_INFO_1W::pStatus, statusText);
        }
        return PlaceJobRecord<JOB_INFO_1W>(info, texts, buffer, bufferSize, needed);
    }
    JOB_INFO_2W info{};
    info.JobId = jobId;
    info.Priority = priority;
    info.Status = status;
    info.TotalPages = StoredJobNumber(database, hive, key, printjobrecord::kTotalPagesValue, 0);
    info.Size = StoredJobNumber(database, hive, key, printjobrecord::kSizeValue, 0);
    info.Submitted = submittedAt;
    return PlaceJobRecord<JOB_INFO_2W>(info,
                                       {{&JOB_INFO_2W::pPrinterName, printerName},
                                        {&JOB_INFO_2W::pMachineName, machine},
                                        {&JOB_INFO_2W::pUserName, user},
                                        {&JOB_INFO_2W::pDocument, document},
                                        {&JOB_INFO_2W::pNotifyName, user},
                                        {&JOB_INFO_2W::pDatatype, datatype},
                                        {&JOB_INFO_2W::pPrintProcessor, u"winprint"},
                                        {&JOB_INFO_2W::pParameters, u""},
                                        {&JOB_INFO_2W::pDriverName, u""},
                                        {&JOB_INFO_2W::pStatus, statusText}},
                                       buffer, bufferSize, needed);
}

BOOL SetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* jobInfo, DWORD command)
{
    std::string hive;
    std::string key;
    if (!printjobrecord::Key(printer, jobId, hive, key)) {
        return FALSE;
    }
    const StateDatabase database;
    if (level == 0 && jobInfo == nullptr && command == JOB_CONTROL_DELETE) {
        printjobrecord::RemoveJobFile(jobId);
        return database.DeleteKey(hive, key) ? TRUE : FALSE;
    }
    if (level == 0 && jobInfo == nullptr && (command == JOB_CONTROL_PAUSE || command == JOB_CONTROL_RESUME)) {
        StateDatabase::Transaction transaction(database);
        if (!database.ReadValue(hive, key, printjobrecord::kDocumentValue)) {
            return FALSE;
        }
        const DWORD status = StoredJobNumber(database, hive, key, printjobrecord::kStatusValue, 0);
        const DWORD changed = command == JOB_CONTROL_PAUSE ? status | JOB_STATUS_PAUSED : status & ~JOB_STATUS_PAUSED;
        database.WriteValue(hive, key, printjobrecord::kStatusValue, StateValue::Dword(changed));
        transaction.Commit();
        return TRUE;
    }
    if (level != 1 || jobInfo == nullptr || command != 0) {
        return FALSE;
    }
    JOB_INFO_1W info{};
    std::memcpy(&info, jobInfo, sizeof info);
    if (info.Position != JOB_POSITION_UNSPECIFIED) {
        return FALSE;
    }
    StateDatabase::Transaction transaction(database);
    if (!database.ReadValue(hive, key, printjobrecord::kDocumentValue)) {
        return FALSE;
    }
    if (info.pDocument != nullptr) {
        database.WriteValue(hive, key, printjobrecord::kDocumentValue, StateValue::String(info.pDocument));
    }
    if (info.pStatus != nullptr && *info.pStatus != u'\0') {
        database.WriteValue(hive, key, printjobrecord::kStatusTextValue, StateValue::String(info.pStatus));
    } else if (info.pStatus != nullptr) {
        database.DeleteValue(hive, key, printjobrecord::kStatusTextValue);
    }
    if (info.Priority >= MIN_PRIORITY && info.Priority <= MAX_PRIORITY) {
        database.WriteValue(hive, key, printjobrecord::kPriorityValue, StateValue::Dword(info.Priority));
    }
    transaction.Commit();
    return TRUE;
}
