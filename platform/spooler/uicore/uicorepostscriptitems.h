// The PostScript core's items of its document pages, as the core
// user-interface driver lays them out over a DEVMODE: one item per public
// DEVMODE field it shows (public ids 1 to 11, with the copies item's
// extended check box for collation), the page layout (16) and the page
// order (17), and its own named items, whose names are string resources of
// its user-interface module "ps5ui.dll": the advanced printing features
// (419), the mirrored (423), negative (424) image, the error handler (450),
// the output format (454), the TrueType download format (459) and the
// PostScript level (471). Item 454 carries its resource number as its
// name, item 423 the text of that resource (without its '&'), the others
// their resource numbers as well. A selection numbers the item's choices
// as the plug-ins' value tables do (landscape 1, the output format's
// portability 1, a flag's "on" 0 and "off" 1, ...); the copies item's
// selection is the number of copies, the scale's the percentage.
//
// Items point into this object: it is neither copied nor moved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/devmode.h"
#include "win/printoemui.h"

class UiCorePostScriptItems {
public:
    // The items as the DEVMODE sets them; the DEVMODE's bytes are only
    // read, and must hold the core's private part (else the named items
    // show their first choice).
    explicit UiCorePostScriptItems(const std::vector<std::uint8_t>& devmode);
    UiCorePostScriptItems(const UiCorePostScriptItems&) = delete;
    UiCorePostScriptItems& operator=(const UiCorePostScriptItems&) = delete;

    OPTITEM* Items() { return m_items.data(); }
    DWORD Count() const { return static_cast<DWORD>(m_items.size()); }
    // Whether the address is one of these items.
    bool Holds(const void* item) const;

    // Puts the item's selection (and for the copies item its check box)
    // into the DEVMODE's field or the core's private part; false, the
    // DEVMODE unchanged, for a selection the item does not have or an item
    // not of these. The form's item changes nothing: it only shows the
    // paper the DEVMODE names.
    bool ApplyTo(const OPTITEM& item, std::vector<std::uint8_t>& devmode) const;

    // Who the item is, as "dmpub=N", "res=N" or "text=TEXT" (UTF-8).
    static std::string Describe(const OPTITEM& item);

    // The core's user-interface module, by which GetModuleHandleW finds
    // "ps5ui.dll", and its string table, filled on first use.
    static HMODULE ResourceModule();

private:
    std::vector<OPTITEM> m_items;
    OIEXT m_extension{};
    std::u16string m_mirrorName;
};
