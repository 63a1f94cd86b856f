// The answer to a misspelt keyword or value, as git answers a misspelt
// command: the one offered name close to what was typed, or nothing. Every
// command that takes KEYWORD=VALUE refuses an unknown keyword or value with
// it, so "sidez" gets "sides" wherever it is typed.
//
// Close means, letter case aside, first: the typed text is a whole word of
// an offered name at its start or end ("a4" for "iso-a4", "letter" for
// "na-letter", "on" for "tkdv-notification-on"); of several such names the
// one with the fewest words ("landscape": "ms-landscape", not
// "ms-rotated-landscape"), and of two with as few, none. Else at most one
// edit (a letter added, left out, changed, or two neighbours swapped) for a
// name of three to five characters and at most two for a longer one
// ("ledgr" for "ledger"); where two offered names are as close, the one
// sharing the longer start with the typed text counts, then the first
// offered. A name of one or two characters is only ever matched as a word.
// Never a name far off: nothing at all is then better.
//
// Example:
//   NearestOffered("sidez", {"copies", "sides"})    -> "sides"
//   DidYouMean("sidez", {"copies", "sides"})        -> " (did you mean \"sides\"?)"
//   DidYouMean("bogus", {"one-sided"})              -> ""
//   ValueOfOtherKeywords("landscape", {{"tkdv-ms-orientation", {"ms-portrait", "ms-landscape"}}})
//       -> " (it is a value of \"tkdv-ms-orientation\": tkdv-ms-orientation=ms-landscape)"
#pragma once

#include <string>
#include <vector>

// The offered name closest to the typed one (see above); empty when none
// is close, or when the typed name is offered as it stands.
std::string NearestOffered(const std::string& typed, const std::vector<std::string>& offered);

// " (did you mean "NAME"?)" with the nearest offered name, printable and
// quoted; empty when none is close. Meant to follow the quoted typed text
// of a refusal: unknown keyword "sidez" (did you mean "sides"?).
std::string DidYouMean(const std::string& typed, const std::vector<std::string>& offered);

// A keyword and the values it takes.
struct OfferedValues {
    std::string keyword;
    std::vector<std::string> values;
};

// What a refusal of an unknown keyword adds when the typed keyword is a
// value of offered keywords, as typed or as a whole word of one of their
// values (as NearestOffered reads a word): " (it is a value of "K": K=V)",
// with "; also of K2=V2, K3=V3" for up to three more, in the order offered;
// empty when no keyword takes it. Printable, each text cut as QuotedInput
// cuts a caller's text.
std::string ValueOfOtherKeywords(const std::string& typed, const std::vector<OfferedValues>& offered);
