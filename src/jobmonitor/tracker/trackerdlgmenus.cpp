#include "deviceinterface/productidlists.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/textresourceloader.h"

namespace {

TrackerMenuItem MenuItem(WPARAM command, std::uint32_t text, bool enabled = true)
{
    return TrackerMenuItem{static_cast<UINT>(command), TextResourceLoader::LoadStringW(text), enabled, false};
}

TrackerMenuItem MenuSeparator()
{
    return TrackerMenuItem{0, CXString(), true, true};
}

}  // namespace

bool TrackerDlg::OffersSupportLink(const CXString& controllerFamily, const CXString& productId)
{
    if (controllerFamily == CXString("tkdv-ludgate")) {
        return false;
    }
    if (controllerFamily == CXString("tkdv-obelisk")) {
        return ProductIdLists::Contains(ProductIdLists::kTrackerObeliskSupportLink, productId);
    }
    return true;
}

std::uint32_t TrackerDlg::SupportLinkText(const CXString& branding)
{
    if (branding == CXString("corvane-smart")) {
        return 2571;
    }
    return branding == CXString("glint-esolutions") ? 680 : 0;
}

std::vector<TrackerMenu> TrackerDlg::GetMenus()
{
    std::vector<TrackerMenu> menus;
    menus.push_back(TrackerMenu{static_cast<UINT>(kTrackerPrinterMenu), TextResourceLoader::LoadStringW(1413), true,
                                {MenuItem(kTrackerRefreshCommand, 1883), MenuSeparator(),
                                 MenuItem(kTrackerPrinterCloseCommand, 20)}});
    // The items the pages add, pages in position order.
    TabMenu tabItems;
    for (const auto& [position, page] : m_tabsByPosition) {
        TabMenu added;
        page->AddMenuItems(&added, position == m_currentPosition);
        tabItems.insert(tabItems.end(), added.begin(), added.end());
    }
    TrackerMenu tabOptions{static_cast<UINT>(kTrackerTabOptionsMenu), TextResourceLoader::LoadStringW(64),
                           m_bTabOptionsEnabled, {}};
    for (const TabMenuItem& item : tabItems) {
        tabOptions.items.push_back(
            TrackerMenuItem{item.id, TextResourceLoader::LoadStringW(item.textId), true, false, item.checked});
    }
    menus.push_back(std::move(tabOptions));
    CXString help = m_link != nullptr ? m_link->HelpTemplate() : CXString();
    TrackerMenu helpMenu{static_cast<UINT>(kTrackerHelpCommand), TextResourceLoader::LoadStringW(3072), true,
                         {MenuItem(kTrackerHelpCommand, 2596, !help.Trim().IsEmpty()), MenuItem(kTrackerAboutCommand, 1887)}};
    if (m_link != nullptr && m_link->ModelSupports("web-link-system")) {
        helpMenu.items.push_back(MenuSeparator());
        helpMenu.items.push_back(MenuItem(kTrackerWebLinkSystemCommand, 2281));
    }
    if (m_link != nullptr && m_link->ModelSupports("web-link-support")) {
        const TrackerPageFacts facts = m_link->PageFacts();
        if (OffersSupportLink(facts.controllerFamily, facts.productId)) {
            const std::uint32_t text = SupportLinkText(m_link->ModelOption("web-link-support-branding"));
            helpMenu.items.push_back(TrackerMenuItem{static_cast<UINT>(kTrackerWebLinkSupportCommand),
                                                     text != 0 ? TextResourceLoader::LoadStringW(text) : CXString(),
                                                     true, false});
        }
    }
    menus.push_back(std::move(helpMenu));
    return menus;
}
