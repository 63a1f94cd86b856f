// A property sheet the core user-interface driver has open for a printer,
// with no screen: the common property sheet is a ComPropSheetRecorder.
// The document pages open as the core driver opens them: its own items
// over the DEVMODE (uicorepostscriptitems.h), the plug-in's CommonUIProp
// first for the number of items it adds, then with the core's items and
// room for the plug-in's (the same parameter block, alive while the pages
// are open), then the plug-in's DocumentPropertySheets. The device pages
// alike with CommonUIProp's device mode, no items of the core's and the
// plug-in's DevicePropertySheets. Close hands the plug-in the sheet's
// result and its end (the set-result reason, then the destroy reason);
// pages the plug-in refused to open hear their end at once.
//
// While the document pages are open the core's DrvUpdateUISetting comes
// here (the sheet is the core's object the plug-in passes back): the item
// named goes into the sheet's DEVMODE and the call is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uicore/uicorepostscriptitems.h"
#include "win/compropsheetrecorder.h"
#include "win/oemuipsparam.h"
#include "win/printoemui.h"

// One DrvUpdateUISetting the plug-in made: the item's selection, whether
// its extended check box was checked, who the item is
// (UiCorePostScriptItems::Describe) and the sheet mode it gave.
struct UiCoreSettingUpdate {
    LONG_PTR selection;
    bool checked;
    std::string item;
    DWORD mode;
};

class UiCorePropertySheet {
public:
    enum class Kind { Document, Device };

    // Opens the pages of the printer through the plug-in; null, with the
    // step that failed in error, when the plug-in refuses them. The
    // document pages show the DEVMODE given (public part, the core's part
    // and the plug-in's block after it).
    static std::unique_ptr<UiCorePropertySheet> Open(IPrintOemUI2& plugin, HMODULE module, HANDLE printer,
                                                     Kind kind, std::vector<std::uint8_t> devmode,
                                                     std::string& error);
    // Closes the pages when Close was not called.
    ~UiCorePropertySheet();
    UiCorePropertySheet(const UiCorePropertySheet&) = delete;
    UiCorePropertySheet& operator=(const UiCorePropertySheet&) = delete;

    const ComPropSheetRecorder& Sheet() const { return m_sheet; }
    // The pages the plug-in inserted, in the order it inserted them.
    std::vector<HANDLE> InsertedPages() const;
    // The plug-in's pages end; false when it refuses the end.
    bool Close();

    const std::vector<std::uint8_t>& Devmode() const { return m_devmode; }
    const std::vector<UiCoreSettingUpdate>& Updates() const { return m_updates; }

    // The core driver's DrvUpdateUISetting: the sheet the plug-in names
    // (its poemuiobj), when it is an open one, takes the item; E_INVALIDARG
    // for another object or an item not of its own, E_FAIL for a
    // selection the item does not have.
    static HRESULT UpdateSetting(void* sheet, void* item, DWORD mode);

    // The core helper's DEVMODE while document pages are open: a plug-in
    // asks the helper of the pages' settings with no DEVMODE of its own,
    // and the core answers from the DEVMODE its open pages show. Calls
    // `use` with it (the pages opened last and still open) and answers
    // what `use` answers; E_INVALIDARG when no document pages are open.
    static HRESULT WithOpenDocumentDevmode(const std::function<HRESULT(DEVMODEW*, DWORD)>& use);

private:
    UiCorePropertySheet(IPrintOemUI2& plugin, HMODULE module, HANDLE printer, Kind kind,
                        std::vector<std::uint8_t> devmode);
    bool OpenPages(std::string& error);
    HRESULT TakeSetting(OPTITEM& item, DWORD mode);

    IPrintOemUI2& m_plugin;
    Kind m_kind;
    std::u16string m_printerName;
    std::vector<std::uint8_t> m_devmode;
    std::unique_ptr<UiCorePostScriptItems> m_items;
    std::vector<OPTITEM> m_pluginItems;
    OEMCUIPPARAM m_commonUiParam{};
    OEMUIPSPARAM m_pagesParam{};
    ComPropSheetRecorder m_sheet;
    std::vector<UiCoreSettingUpdate> m_updates;
    bool m_open = false;
};
