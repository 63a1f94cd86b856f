#include "spooler/printjobs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

// The machine's job counter.
constexpr const char* kPrintJobsCounterHive = "spooler";
constexpr const char* kPrintJobsCounterKey = "Jobs";
constexpr const char* kPrintJobsNextIdValue = "NextJobId";
// A job's record, below "Jobs\<id>" of the printer's settings.
constexpr const char* kJobDocumentValue = "Document";
constexpr const char* kJobUserNameValue = "UserName";
constexpr const char* kJobMachineNameValue = "MachineName";
constexpr const char* kJobDatatypeValue = "Datatype";
constexpr const char* kJobSubmittedValue = "Submitted";

bool PrintJobKey(HANDLE printer, DWORD jobId, std::string& hive, std::string& key)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty() || jobId == 0) {
        return false;
    }
    hive = "printer:" + Utf16ToUtf8(name);
    key = "Jobs\\" + std::to_string(jobId);
    return true;
}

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

// One text of a stored record; empty when absent or not text.
std::u16string StoredJobText(const StateDatabase& database, const std::string& hive, const std::string& key,
                             const char* valueName)
{
    const std::optional<StateValue> value = database.ReadValue(hive, key, valueName);
    std::optional<std::u16string> text = value ? value->AsString() : std::nullopt;
    return text ? *text : std::u16string();
}

}  // namespace

DWORD StartDocPrinterW(HANDLE printer, DWORD level, const BYTE* docInfo)
{
    const std::u16string printerName = GetPrinterNameFromHandle(printer);
    if (level != 1 || docInfo == nullptr || printerName.empty()) {
        return 0;
    }
    DOC_INFO_1W info{};
    std::memcpy(&info, docInfo, sizeof info);
    const StateDatabase database;
    DWORD jobId = 0;
    {
        StateDatabase::Transaction transaction(database);
        const std::optional<StateValue> next =
            database.ReadValue(kPrintJobsCounterHive, kPrintJobsCounterKey, kPrintJobsNextIdValue);
        const std::optional<std::uint32_t> stored = next ? next->AsDword() : std::nullopt;
        jobId = stored && *stored != 0 ? *stored : 1;
        database.WriteValue(kPrintJobsCounterHive, kPrintJobsCounterKey, kPrintJobsNextIdValue,
                            StateValue::Dword(jobId == 0xFFFFFFFFu ? 1 : jobId + 1));
        std::string hive;
        std::string key;
        PrintJobKey(printer, jobId, hive, key);
        // A job of an earlier count of the same id leaves nothing behind.
        database.DeleteKey(hive, key);
        database.WriteValue(hive, key, kJobDocumentValue,
                            StateValue::String(PrintJobText(info.pDocName, u"No Document Name")));
        database.WriteValue(hive, key, kJobUserNameValue, StateValue::String(PrintJobOwnerName()));
        database.WriteValue(hive, key, kJobMachineNameValue, StateValue::String(PrintJobMachineName()));
        database.WriteValue(hive, key, kJobDatatypeValue, StateValue::String(PrintJobText(info.pDatatype, u"RAW")));
        SYSTEMTIME now{};
        GetSystemTime(&now);
        StateValue submitted;
        submitted.type = StateValueType::kBinary;
        submitted.data.resize(sizeof now);
        std::memcpy(submitted.data.data(), &now, sizeof now);
        database.WriteValue(hive, key, kJobSubmittedValue, submitted);
        transaction.Commit();
    }
    return jobId;
}

BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed)
{
    if (needed != nullptr) {
        *needed = 0;
    }
    std::string hive;
    std::string key;
    if (level != 1 || !PrintJobKey(printer, jobId, hive, key)) {
        return FALSE;
    }
    const StateDatabase database;
    if (!database.ReadValue(hive, key, kJobDocumentValue)) {
        return FALSE;
    }
    const std::u16string texts[] = {
        GetPrinterNameFromHandle(printer),
        StoredJobText(database, hive, key, kJobMachineNameValue),
        StoredJobText(database, hive, key, kJobUserNameValue),
        StoredJobText(database, hive, key, kJobDocumentValue),
        StoredJobText(database, hive, key, kJobDatatypeValue),
    };
    std::size_t size = sizeof(JOB_INFO_1W);
    for (const std::u16string& text : texts) {
        size += (text.size() + 1) * sizeof(char16_t);
    }
    if (needed != nullptr) {
        *needed = static_cast<DWORD>(size);
    }
    if (buffer == nullptr || bufferSize < size) {
        return FALSE;
    }
    JOB_INFO_1W info{};
    info.JobId = jobId;
    info.Priority = DEF_PRIORITY;
    const std::optional<StateValue> submitted = database.ReadValue(hive, key, kJobSubmittedValue);
    if (submitted && submitted->type == StateValueType::kBinary && submitted->data.size() == sizeof(SYSTEMTIME)) {
        std::memcpy(&info.Submitted, submitted->data.data(), sizeof(SYSTEMTIME));
    }
    LPWSTR* fields[] = {&info.pPrinterName, &info.pMachineName, &info.pUserName, &info.pDocument, &info.pDatatype};
    auto* at = reinterpret_cast<char16_t*>(buffer + sizeof(JOB_INFO_1W));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        std::memcpy(at, texts[i].c_str(), (texts[i].size() + 1) * sizeof(char16_t));
        *fields[i] = at;
        at += texts[i].size() + 1;
    }
    std::memcpy(buffer, &info, sizeof info);
    return TRUE;
}

BOOL SetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* jobInfo, DWORD command)
{
    std::string hive;
    std::string key;
    if (level != 0 || jobInfo != nullptr || command != JOB_CONTROL_DELETE || !PrintJobKey(printer, jobId, hive, key)) {
        return FALSE;
    }
    return StateDatabase().DeleteKey(hive, key) ? TRUE : FALSE;
}
