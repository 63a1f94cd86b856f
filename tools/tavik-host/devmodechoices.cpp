#include "devmodechoices.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "hostfailure.h"
#include "printabletext.h"
#include "toolbelt/dimension.h"
#include "toolbelt/number.h"
#include "win/devmode.h"

namespace {

// Each choice: the device's setting, then the application's.
struct DevmodeChoice {
    const char* device;
    const char* application;
};
const DevmodeChoice kDevmodeChoices[] = {
    {"copies", "tkdv-ms-copies"},
    {"sheet-collate", "tkdv-ms-collation"},
    {"color-effects-type", "tkdv-ms-color-mode"},
    {"tkdv-printer-resolution-option", "tkdv-ms-resolution"},
};
constexpr std::size_t kDevmodeChoiceCount = sizeof kDevmodeChoices / sizeof kDevmodeChoices[0];

const char* const kDevmodePaperKey = "tkdv-media-size-option";

// The choice the key belongs to, kDevmodeChoiceCount for none.
std::size_t DevmodeChoiceOf(const std::string& key)
{
    for (std::size_t i = 0; i < kDevmodeChoiceCount; ++i) {
        if (key == kDevmodeChoices[i].device || key == kDevmodeChoices[i].application) {
            return i;
        }
    }
    return kDevmodeChoiceCount;
}

bool DevmodeWholeNumber(const std::string& text, long long& number)
{
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    number = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

// The same value said twice ("3" and "03" are one number).
bool DevmodeSameValue(const std::string& first, const std::string& second)
{
    long long a = 0;
    long long b = 0;
    if (DevmodeWholeNumber(first, a) && DevmodeWholeNumber(second, b)) {
        return a == b;
    }
    return first == second;
}

}  // namespace

bool DevmodeChoices::IsPaper(const std::string& key)
{
    return key == kDevmodePaperKey;
}

std::string DevmodeChoices::Note(const std::string& key, const std::string& value)
{
    if (IsPaper(key)) {
        m_paper = value;
        return std::string();
    }
    const std::size_t choice = DevmodeChoiceOf(key);
    if (choice == kDevmodeChoiceCount) {
        return std::string();
    }
    const std::string change = key + "=" + value;
    const auto given = m_given.find(choice);
    if (given != m_given.end()) {
        const std::string& earlier = given->second;
        const std::string earlierKey = earlier.substr(0, earlier.find('='));
        // The same setting given again is changed again, as any setting is.
        if (earlierKey != key && !DevmodeSameValue(earlier.substr(earlierKey.size() + 1), value)) {
            return QuotedInput(earlier) + " and " + QuotedInput(change) + " are one setting: give one value";
        }
    }
    m_given[choice] = change;
    return std::string();
}

std::string DevmodeChoices::Partner(const std::string& key)
{
    const std::size_t choice = DevmodeChoiceOf(key);
    if (choice == kDevmodeChoiceCount) {
        return std::string();
    }
    const DevmodeChoice& pair = kDevmodeChoices[choice];
    return key == pair.device ? pair.application : pair.device;
}

std::vector<DevmodePartnerChange> DevmodeChoices::PartnerChanges(const std::string& key, const std::string& value)
{
    const std::size_t choice = DevmodeChoiceOf(key);
    if (choice == kDevmodeChoiceCount) {
        return {};
    }
    const DevmodeChoice& pair = kDevmodeChoices[choice];
    if (key == pair.device) {
        return {{std::string(pair.application) + "=" + value, true}};
    }
    return {{std::string(pair.device) + "=" + value, false}};
}

std::string SetDevmodePaper(std::vector<std::uint8_t>& bytes, const std::string& keyword)
{
    const FeatureId feature{CXString(kDevmodePaperKey)};
    const CXString name = CXString::FromUtf8(keyword);
    const std::string refusal = "\"" + QuotedInput(keyword) + "\" is no paper size";
    if (!ValueId::DoesValueIdExist(feature, name)) {
        return refusal;
    }
    const PageSizeDictionary sizes(nullptr, true);
    const ValueId value(feature, name);
    if (!sizes.Exists(value)) {
        return refusal;
    }
    const PageSizeDictionaryEntry& entry = sizes.GetPageSizeEntryRef(value);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    const auto number = static_cast<std::int16_t>(entry.GetMsId() > 0 ? entry.GetMsId() : 0);
    const auto width = static_cast<std::int16_t>(entry.GetWidth().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999));
    const auto length =
        static_cast<std::int16_t>(entry.GetLength().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999));
    // The paper the fields hold already keeps the form name the printer's
    // forms gave it.
    if (number != 0 && (dm->dmFields & DM_PAPERSIZE) != 0 && dm->dmPaperSize == number && dm->dmPaperWidth == width &&
        dm->dmPaperLength == length) {
        return std::string();
    }
    dm->dmPaperSize = number;
    dm->dmPaperWidth = width;
    dm->dmPaperLength = length;
    std::memset(dm->dmFormName, 0, sizeof dm->dmFormName);
    const std::u16string form = entry.GetMsFormName().Str();
    for (std::size_t i = 0; i < form.size() && i + 1 < CCHFORMNAME; ++i) {
        dm->dmFormName[i] = form[i];
    }
    dm->dmFields |= DM_PAPERSIZE | DM_FORMNAME;
    if (dm->dmPaperSize == 0) {
        dm->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    } else {
        dm->dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
    }
    return std::string();
}
