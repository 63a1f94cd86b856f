/*
 * Turns a bin number or a media type number into a guarded setpagedevice request. InputSlotCode
 * and MediaTypeCode take the same path: sort out the values that ask for nothing, fetch the
 * printer's numbers and names as two parallel lists, look the number up, and wrap the dictionary
 * in feature code under the name found. An empty string means that there is nothing to ask for,
 * whether the value was automatic, the query failed or the number is not listed.
 */
#include "pscoremediafeatures.h"

#include <cstdio>
#include <vector>

#include "spooler/devicecapabilities.h"
#include "win/devicecapabilities.h"
#include "win/unicodetext.h"

namespace {

constexpr int kPsMediaManualBin = 4;          // DMBIN_MANUAL
constexpr int kPsMediaEnvelopeManualBin = 6;  // DMBIN_ENVMANUAL
constexpr int kPsMediaAutomaticBin = 7;       // DMBIN_AUTO
constexpr int kPsMediaFormSourceBin = 15;     // DMBIN_FORMSOURCE
constexpr std::size_t kPsMediaBinNameLength = 24;
constexpr std::size_t kPsMediaTypeNameLength = 64;
// More entries than any printer lists: an answer beyond it is not read.
constexpr int kPsMediaMostEntries = 1024;
constexpr std::size_t kPsMediaLongestKeyword = 40;

// The printer's list of one index and the names of another, a name each;
// false when the printer answers neither or they do not agree.
template <class Value>
bool PsMediaList(const std::u16string& printerName, WORD values, WORD names, std::size_t nameLength,
                 std::vector<Value>& list, std::vector<std::u16string>& listNames)
{
    std::u16string name = printerName;
    name.push_back(u'\0');
    // Without an output buffer the call only returns the number of entries, which sizes the
    // buffers below. Both lists must have the same count, since entry i of one belongs to entry i
    // of the other.
    const int count = DeviceCapabilitiesW(name.c_str(), nullptr, values, nullptr, nullptr);
    if (count <= 0 || count > kPsMediaMostEntries ||
        DeviceCapabilitiesW(name.c_str(), nullptr, names, nullptr, nullptr) != count) {
        return false;
    }
    list.assign(static_cast<std::size_t>(count), Value{});
    // Names come as fixed fields of nameLength characters, one after another: 3 bins take 3 * 24 =
    // 72 characters, and the third name starts at 48.
    std::vector<char16_t> text(static_cast<std::size_t>(count) * nameLength, u'\0');
    if (DeviceCapabilitiesW(name.c_str(), nullptr, values, reinterpret_cast<LPWSTR>(list.data()), nullptr) != count ||
        DeviceCapabilitiesW(name.c_str(), nullptr, names, text.data(), nullptr) != count) {
        return false;
    }
    listNames.clear();
    for (int i = 0; i < count; ++i) {
        const char16_t* entry = text.data() + static_cast<std::size_t>(i) * nameLength;
        std::size_t length = 0;
        // A name that fills its field has no terminating null, so the field's length bounds the
        // scan too.
        while (length < nameLength && entry[length] != u'\0') {
            ++length;
        }
        listNames.emplace_back(entry, length);
    }
    return true;
}

// Works on bytes, not characters: a two-byte UTF-8 letter becomes two underscores. An empty name
// gives "_", so that the DSC line still has an option.
std::string PsMediaKeyword(const std::string& utf8)
{
    std::string keyword;
    for (const char c : utf8) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_';
        keyword += kept ? c : '_';
        if (keyword.size() == kPsMediaLongestKeyword) {
            break;
        }
    }
    return keyword.empty() ? "_" : keyword;
}

std::string PsMediaFeature(const std::string& feature, const std::string& option, const std::string& request)
{
    // The closing brace needs a line of its own: on the %%EndFeature line it would be part of a
    // PostScript comment and the procedure would never end.
    return "featurebegin{\r\n%%BeginFeature: *" + feature + " " + option + "\r\n" + request +
           " setpagedevice\r\n%%EndFeature\r\n}featurecleanup\r\n";
}

}  // namespace

std::string PsCoreMediaFeatures::Dictionary(const std::string& entries, int languageLevel)
{
    return languageLevel == 1 ? "(<<) cvx exec " + entries + " (>>) cvx exec" : "<<" + entries + ">>";
}

// Parentheses are escaped even when they balance, so the text needs no look ahead.
std::string PsCoreMediaFeatures::PostScriptString(const std::string& utf8)
{
    std::string out = "(";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // Three octal digits keep a digit that follows out of the escape: a line feed before
            // "1" gives "\0121". The unsigned byte keeps the value at 377 octal or below, four
            // characters and the null.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned>(byte));
            out += escaped;
        }
    }
    return out + ")";
}

std::string PsCoreMediaFeatures::InputSlotCode(const std::u16string& printerName, int bin, int languageLevel)
{
    if (bin <= 0 || bin == kPsMediaAutomaticBin || bin == kPsMediaFormSourceBin) {
        return std::string();
    }
    std::vector<WORD> bins;
    std::vector<std::u16string> names;
    if (!PsMediaList(printerName, DC_BINS, DC_BINNAMES, kPsMediaBinNameLength, bins, names)) {
        return std::string();
    }
    for (std::size_t i = 0; i < bins.size(); ++i) {
        // The first entry with the number wins if the printer lists it twice.
        if (bins[i] != bin) {
            continue;
        }
        const bool manual = bin == kPsMediaManualBin || bin == kPsMediaEnvelopeManualBin;
        return PsMediaFeature("InputSlot", PsMediaKeyword(Utf16ToUtf8(names[i])),
                              Dictionary("/MediaPosition " + std::to_string(bin) + " /ManualFeed " +
                                             (manual ? "true" : "false"),
                                         languageLevel));
    }
    return std::string();
}

std::string PsCoreMediaFeatures::MediaTypeCode(const std::u16string& printerName, std::uint32_t mediaType,
                                               int languageLevel)
{
    if (mediaType == 0) {
        return std::string();
    }
    std::vector<DWORD> types;
    std::vector<std::u16string> names;
    if (!PsMediaList(printerName, DC_MEDIATYPES, DC_MEDIATYPENAMES, kPsMediaTypeNameLength, types, names)) {
        return std::string();
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i] != mediaType) {
            continue;
        }
        const std::string name = Utf16ToUtf8(names[i]);
        // The keyword loses characters but the request keeps the full name: "Glossy (A4)" gives
        // the option Glossy__A4_ and the string (Glossy \(A4\)).
        return PsMediaFeature("MediaType", PsMediaKeyword(name),
                              Dictionary("/MediaType " + PostScriptString(name), languageLevel));
    }
    return std::string();
}
