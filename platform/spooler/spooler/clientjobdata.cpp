/*
 * Stores, reads and deletes one binary block per print job in the state database. The three calls
 * go through the same helper, which turns a printer handle and a job number into the place of the
 * value, so a block written under one handle is found through another handle of the same printer
 * name.
 */
#include "spooler/clientjobdata.h"

#include <string>

#include "spooler/printerhandle.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

constexpr const char* kClientJobDataValue = "ClientJobData";

// The printer's settings hive and the job's key below it; nothing for a
// handle that is not open or job 0.
bool ClientJobDataKey(HANDLE printer, DWORD jobId, std::string& hive, std::string& key)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty() || jobId == 0) {
        return false;
    }
    // Job 7 of a printer named Office gives the hive "printer:Office" and the key "Jobs\7".
    hive = "printer:" + Utf16ToUtf8(name);
    key = "Jobs\\" + std::to_string(jobId);
    return true;
}

}  // namespace

BOOL SetClientJobData(HANDLE printer, DWORD jobId, const std::vector<std::uint8_t>& bytes)
{
    std::string hive;
    std::string key;
    if (!ClientJobDataKey(printer, jobId, hive, key)) {
        return FALSE;
    }
    StateValue value;
    // GetClientJobData accepts this type alone, so the two must change together.
    value.type = StateValueType::kBinary;
    value.data = bytes;
    StateDatabase().WriteValue(hive, key, kClientJobDataValue, value);
    return TRUE;
}

std::optional<std::vector<std::uint8_t>> GetClientJobData(HANDLE printer, DWORD jobId, std::size_t maxBytes)
{
    std::string hive;
    std::string key;
    if (!ClientJobDataKey(printer, jobId, hive, key)) {
        return std::nullopt;
    }
    std::optional<StateValue> value = StateDatabase().ReadValue(hive, key, kClientJobDataValue);
    // A block over maxBytes is refused whole, not cut; one of exactly maxBytes passes. A stored
    // empty block is returned as an empty vector, distinct from nullopt.
    if (!value || value->type != StateValueType::kBinary || value->data.size() > maxBytes) {
        return std::nullopt;
    }
    return std::move(value->data);
}

BOOL DeleteClientJobData(HANDLE printer, DWORD jobId)
{
    std::string hive;
    std::string key;
    if (!ClientJobDataKey(printer, jobId, hive, key)) {
        return FALSE;
    }
    // FALSE thus means either a bad handle or job number, or that DeleteValue reported false.
    return StateDatabase().DeleteValue(hive, key, kClientJobDataValue) ? TRUE : FALSE;
}
