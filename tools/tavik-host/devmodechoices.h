// The settings that a DEVMODE keeps in two places: a device setting among
// the document properties of its private block ("copies", "sheet-collate",
// "color-effects-type", "tkdv-printer-resolution-option") and the
// application's setting in its public fields ("tkdv-ms-copies",
// "tkdv-ms-collation", "tkdv-ms-color-mode", "tkdv-ms-resolution"). A job's
// stream and its print ticket take the public fields, so the two are one
// choice of the person: a change of either is made to the other as well,
// and two values for one choice are refused. The paper a person names
// ("tkdv-media-size-option=iso-a5") is the DEVMODE's paper, as the core
// driver's paper item sets it: the public fields' form, whatever paper the
// DEVMODE held before (a custom size among them), which the settings then
// take as they take a DEVMODE's paper (SetDevmodePaper's caller).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One more change a person's K=V makes: the other setting of its choice.
struct DevmodePartnerChange {
    std::string argument;  // K=V
    // True when the DEVMODE would drop the person's change without this one
    // (the application's field of a device setting): a refusal of it is
    // the change's refusal. False: made where the settings take it.
    bool required;
};

class DevmodeChoices {
public:
    // Notes the person's change KEY=VALUE; the one-line refusal when an
    // earlier change gave its choice another value, else empty.
    std::string Note(const std::string& key, const std::string& value);
    // The changes KEY=VALUE makes besides itself, in order.
    static std::vector<DevmodePartnerChange> PartnerChanges(const std::string& key, const std::string& value);
    // The other setting of the key's choice ("copies": "tkdv-ms-copies");
    // empty for a key of no choice.
    static std::string Partner(const std::string& key);
    // Whether the key names the paper ("tkdv-media-size-option").
    static bool IsPaper(const std::string& key);
    // The paper the person named last; empty when none.
    const std::string& Paper() const { return m_paper; }

private:
    // The change each choice was given by: its index, then KEY=VALUE.
    std::map<std::size_t, std::string> m_given;
    std::string m_paper;
};

// Sets the public paper fields of the DEVMODE in bytes to the page size of
// a "tkdv-media-size-option" keyword: its paper number and form name, or
// its width and length for a size without one; fields that hold its paper
// number and size already are left as they are. The one-line refusal for a
// keyword of no page size, else empty.
std::string SetDevmodePaper(std::vector<std::uint8_t>& bytes, const std::string& keyword);
