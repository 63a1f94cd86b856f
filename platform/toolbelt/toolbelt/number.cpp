#include "toolbelt/number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "toolbelt/throwexception.h"

namespace {

const char* const kNumberSource = "toolbelt/number";

const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxDecimals = 15;

// |value| * 10^decimals rounded with the offset, sign not applied. Powers of
// ten up to 1e15 are exact doubles, so the only rounding is the one product.
double ScaledMagnitude(double value, int decimals, double roundingOffset, const char* method)
{
    if (decimals < 0 || decimals > kMaxDecimals || !(roundingOffset >= 0.0 && roundingOffset < 1.0)) {
        ThrowTavikException<ExceptionInvalidArgument>(kNumberSource, __LINE__, method, "decimals %d, offset %f",
                                                      decimals, roundingOffset);
    }
    const double scaled = std::floor(std::fabs(value) * kPowersOfTen[decimals] + roundingOffset);
    if (!std::isfinite(scaled)) {
        ThrowTavikException<ExceptionInvalidArgument>(kNumberSource, __LINE__, method,
                                                      "value too large for %d decimals", decimals);
    }
    return scaled;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Integer digits as GetStringValue writes them: plain, or grouped "d,ddd,ddd".
bool ReadIntegerDigits(std::u16string_view text, std::string& digits)
{
    if (text.empty()) {
        return false;
    }
    const bool grouped = text.find(u',') != std::u16string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool groupPosition = grouped && (text.size() - i) % 4 == 0;
        if (groupPosition ? c != u',' : !IsDigit(c)) {
            return false;
        }
        if (!groupPosition) {
            digits.push_back(static_cast<char>(c));
        }
    }
    return text.front() != u',';
}

}  // namespace

Number::Number(double value) : m_value(value)
{
    if (!std::isfinite(value)) {
        ThrowTavikException<ExceptionInvalidArgument>(kNumberSource, __LINE__, "Number::Number", "value not finite");
    }
}

double Number::Round(double value, int decimals, double roundingOffset)
{
    const double magnitude = ScaledMagnitude(value, decimals, roundingOffset, "Number::Round") /
                             kPowersOfTen[decimals];
    return value < 0.0 ? -magnitude : magnitude;
}

std::int32_t Number::GetIntValue(double roundingOffset) const
{
    const double rounded = Round(m_value, 0, roundingOffset);
    if (rounded <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

CXString Number::GetStringValue(int decimals, double roundingOffset, bool trimTrailingZeros, bool /*localised*/,
                                bool noGrouping) const
{
    const double scaled = ScaledMagnitude(m_value, decimals, roundingOffset, "Number::GetStringValue");
    // The scaled value is integral: its exact decimal digits, at least one
    // more than the fraction needs so there is an integer digit.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::fixed, 0);
    std::string digits(buffer, result.ptr);
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(integer.size());
    if (trimTrailingZeros) {
        fraction.erase(fraction.find_last_not_of('0') + 1);
    }
    if (!noGrouping) {
        for (std::size_t at = integer.size(); at > 3; at -= 3) {
            integer.insert(at - 3, 1, ',');
        }
    }
    std::string text = (m_value < 0.0 && scaled != 0.0) ? "-" + integer : integer;
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return CXString(text.c_str());
}

bool Number::SetValue(const CXString& text)
{
    std::u16string_view rest(text.Str());
    std::string ascii;
    if (!rest.empty() && (rest.front() == u'-' || rest.front() == u'+')) {
        if (rest.front() == u'-') {
            ascii.push_back('-');
        }
        rest.remove_prefix(1);
    }
    const std::size_t point = rest.find(u'.');
    if (!ReadIntegerDigits(rest.substr(0, point), ascii)) {
        return false;
    }
    if (point != std::u16string_view::npos) {
        const std::u16string_view fraction = rest.substr(point + 1);
        if (fraction.empty()) {
            return false;
        }
        ascii.push_back('.');
        for (const char16_t c : fraction) {
            if (!IsDigit(c)) {
                return false;
            }
            ascii.push_back(static_cast<char>(c));
        }
    }
    // from_chars is locale-independent and correctly rounded; it refuses
    // values beyond the double range.
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) {
        return false;
    }
    m_value = value;
    return true;
}

Number::Number(const CXString& text, bool localised)
{
    (void)localised;
    CXString trimmed = text;
    trimmed.Trim();
    if (!SetValue(trimmed)) {
        m_value = 0.0;
    }
}

CXString Number::ConvertColorRefToHexString(std::uint32_t colorRef)
{
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text = u"#";
    // Red, green, blue: the low byte first.
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned component = (colorRef >> shift) & 0xFFu;
        text.push_back(kDigits[component >> 4]);
        text.push_back(kDigits[component & 0xFu]);
    }
    return CXString(std::move(text));
}
