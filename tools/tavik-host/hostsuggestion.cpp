#include "hostsuggestion.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "hostfailure.h"

namespace {

std::string SuggestionLower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Edits from one text to the other: a character added, left out or
// changed, or two neighbours swapped (optimal string alignment); stops
// counting past the limit and answers limit + 1 then.
std::size_t SuggestionDistance(const std::string& a, const std::string& b, std::size_t limit)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    if ((n > m ? n - m : m - n) > limit) {
        return limit + 1;
    }
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= m; ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        std::size_t rowBest = d[i][0];
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
            rowBest = std::min(rowBest, d[i][j]);
        }
        if (rowBest > limit) {
            return limit + 1;
        }
    }
    return std::min(d[n][m], limit + 1);
}

// How many edits a typed name of that length may be off.
std::size_t SuggestionEditsAllowed(std::size_t length)
{
    return length < 3 ? 0 : length <= 5 ? 1 : 2;
}

// The typed text is a whole word of the offered name, at its start or end.
bool SuggestionIsEndWord(const std::string& typed, const std::string& offered)
{
    if (typed.empty() || offered.size() <= typed.size()) {
        return false;
    }
    const std::size_t rest = offered.size() - typed.size();
    const bool atStart = offered.compare(0, typed.size(), typed) == 0 && offered[typed.size()] == '-';
    const bool atEnd = offered.compare(rest, typed.size(), typed) == 0 && offered[rest - 1] == '-';
    return atStart || atEnd;
}

// The words of a name, parted by hyphens.
std::size_t SuggestionWordCount(const std::string& name)
{
    return static_cast<std::size_t>(std::count(name.begin(), name.end(), '-')) + 1;
}

std::size_t SuggestionCommonStart(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    return at;
}

}  // namespace

std::string NearestOffered(const std::string& typed, const std::vector<std::string>& offered)
{
    if (typed.empty() || std::find(offered.begin(), offered.end(), typed) != offered.end()) {
        return std::string();
    }
    const std::string lower = SuggestionLower(typed);
    // A word of a name first: "letter" means "na-letter", not "ledger" two
    // letters off. Of several names with the word, the one with the fewest
    // words; two with as few, and none is the one meant.
    const std::string* word = nullptr;
    std::size_t wordCount = 0;
    bool tied = false;
    for (const std::string& name : offered) {
        const std::string candidate = SuggestionLower(name);
        if (!SuggestionIsEndWord(lower, candidate)) {
            continue;
        }
        const std::size_t words = SuggestionWordCount(candidate);
        if (word == nullptr || words < wordCount) {
            word = &name;
            wordCount = words;
            tied = false;
        } else if (words == wordCount) {
            tied = true;
        }
    }
    if (word != nullptr) {
        return tied ? std::string() : *word;
    }
    const std::size_t allowed = SuggestionEditsAllowed(lower.size());
    const std::string* best = nullptr;
    std::size_t bestDistance = allowed + 1;
    std::size_t bestStart = 0;
    for (const std::string& name : offered) {
        const std::string candidate = SuggestionLower(name);
        const std::size_t distance = SuggestionDistance(lower, candidate, allowed);
        const std::size_t start = SuggestionCommonStart(lower, candidate);
        if (distance < bestDistance || (distance == bestDistance && distance <= allowed && start > bestStart)) {
            best = &name;
            bestDistance = distance;
            bestStart = start;
        }
    }
    return best != nullptr ? *best : std::string();
}

std::string DidYouMean(const std::string& typed, const std::vector<std::string>& offered)
{
    const std::string nearest = NearestOffered(typed, offered);
    return nearest.empty() ? std::string() : " (did you mean \"" + QuotedInput(nearest) + "\"?)";
}

std::string ValueOfOtherKeywords(const std::string& typed, const std::vector<OfferedValues>& offered)
{
    // Each keyword with the value as typed, or else the value a word of it
    // means ("landscape": "ms-landscape"), in the order they are offered.
    std::vector<std::pair<const std::string*, std::string>> found;
    for (const OfferedValues& setting : offered) {
        std::string value;
        if (std::find(setting.values.begin(), setting.values.end(), typed) != setting.values.end()) {
            value = typed;
        } else {
            value = NearestOffered(typed, setting.values);
            if (value.empty() || !SuggestionIsEndWord(SuggestionLower(typed), SuggestionLower(value))) {
                continue;
            }
        }
        found.emplace_back(&setting.keyword, value);
    }
    if (found.empty()) {
        return std::string();
    }
    const auto setting = [](const std::pair<const std::string*, std::string>& pair) {
        return QuotedInput(*pair.first) + "=" + QuotedInput(pair.second);
    };
    std::string hint = " (it is a value of \"" + QuotedInput(*found.front().first) + "\": " + setting(found.front());
    constexpr std::size_t kSuggestionMostOthers = 3;
    for (std::size_t i = 1; i < found.size() && i <= kSuggestionMostOthers; ++i) {
        hint += (i == 1 ? "; also of " : ", ") + setting(found[i]);
    }
    return hint + ")";
}
