/*
 * Inserts property pages through the sheet's callback and keeps a process-wide map from page
 * handle to manager, so that a page leads back to the object behind it. initializeForCPSUI enters
 * the pages, and ForgetPages takes them out again. The initialise and run calls also store the
 * services that PressButton later hands to the button handler, so those services must outlive such
 * presses.
 */
#include "viewkit/uimanager.h"

#include <map>
#include <mutex>

#include "win/promptservice.h"

namespace {

// The pages of the live managers, by handle.
struct PageOwners {
    std::mutex lock;
    std::map<HANDLE, UIManager*> owners;
};

PageOwners& Owners()
{
    static PageOwners owners;
    return owners;
}

}  // namespace

UIManager::UIManager(ProductData& productData, HANDLE printer, std::int32_t uiMode, unsigned long pageMask,
                     std::int32_t workflowKind, Application::ExplorerContext context)
    : m_pProductData(&productData),
      m_hPrinter(printer),
      m_iUiMode(uiMode),
      m_ulPageMask(pageMask),
      m_iWorkflowKind(workflowKind),
      m_eContext(context)
{
}

UIManager::~UIManager()
{
    // Without this the map would still point at the destroyed manager.
    ForgetPages();
}

void UIManager::ForgetPages()
{
    PageOwners& owners = Owners();
    std::lock_guard<std::mutex> hold(owners.lock);
    for (HANDLE page : m_pages) {
        const auto found = owners.owners.find(page);
        // A later insert of the same handle overwrites the entry, so only one that still names
        // this manager is erased.
        if (found != owners.owners.end() && found->second == this) {
            owners.owners.erase(found);
        }
    }
}

UIManager* UIManager::FindManagerOfPage(HANDLE page)
{
    PageOwners& owners = Owners();
    std::lock_guard<std::mutex> hold(owners.lock);
    const auto found = owners.owners.find(page);
    return found == owners.owners.end() ? nullptr : found->second;
}

void UIManager::addDataSources(std::vector<DataSource*>& sources)
{
    sources.insert(sources.end(), m_pageSources.begin(), m_pageSources.end());
}

bool UIManager::initializeForCPSUI(HANDLE parentPage, PFNCOMPROPSHEET callback, FeatureServices& services,
                                   ProductStringLoader& /*strings*/, void* /*owner*/, bool readOnly)
{
    m_pServices = &services;
    m_bReadOnly = readOnly;
    // A repeated call starts over. This must come before the clear, because ForgetPages finds its
    // map entries through m_pages.
    ForgetPages();
    m_pages.clear();
    if (callback == nullptr) {
        return false;
    }
    for (unsigned bit = 0; bit < 32; ++bit) {
        // A mask of 0x5 inserts two pages, with dwData1 0 and then 2.
        if ((m_ulPageMask & (1ul << bit)) == 0) {
            continue;
        }
        INSERTPSUIPAGE_INFO page{};
        page.cbSize = sizeof(INSERTPSUIPAGE_INFO);
        page.Type = PSUIPAGEINSERT_PROPSHEETPAGE;
        page.Mode = INSPSUIPAGE_MODE_LAST_CHILD;
        page.dwData1 = bit;
        const LONG_PTR inserted = callback(parentPage, CPSFUNC_INSERT_PSUIPAGE, 0, reinterpret_cast<LPARAM>(&page));
        // Pages inserted before a refusal stay in m_pages and in the map until the next call or
        // the destructor.
        if (inserted == 0) {
            return false;
        }
        m_pages.push_back(reinterpret_cast<HANDLE>(inserted));
        PageOwners& owners = Owners();
        // Locked only after the callback has returned, so a callback that looks up a page does not
        // block on this mutex.
        std::lock_guard<std::mutex> hold(owners.lock);
        owners.owners[m_pages.back()] = this;
    }
    return true;
}

bool UIManager::runAsDialog(FeatureServices& services, ProductStringLoader& /*strings*/)
{
    return RunModal(services, m_iDialogRuns);
}

bool UIManager::runAsPropertySheet(FeatureServices& services, ProductStringLoader& /*strings*/)
{
    return RunModal(services, m_iSheetRuns);
}

bool UIManager::RunModal(FeatureServices& services, int& runs)
{
    m_pServices = &services;
    ++runs;
    // A preset button decides at once, and no dialog answer is taken.
    if (const int button = PromptService::GetDialogButton(); button != 0) {
        return button == IDOK;
    }
    // The person's next dialog answer closes the pages: OK (with or without
    // texts, which these pages have no fields for) accepts, Cancel cancels.
    DialogAnswer answer;
    // The answer source is asked only when no answer could be taken; if both fail, the run counts
    // as cancelled.
    if (!PromptService::TakeDialogAnswer(answer) && !PromptService::AskDialogAnswerSource(kModalCaption, answer)) {
        PromptService::NoteUnansweredDialog(kModalCaption);
        return false;
    }
    bool accepted = false;
    for (const DialogAction& action : answer.actions) {
        if (action.kind == DialogAction::Kind::kPress) {
            // The last press wins: OK followed by Cancel gives false, and so does an answer
            // without a press.
            accepted = action.control == IDOK;
        }
    }
    return accepted;
}

void UIManager::PressButton(std::int32_t button)
{
    // The services are null until the first initialise or run call.
    if (m_pServices == nullptr || !m_buttonHandler) {
        return;
    }
    m_buttonHandler(*m_pServices, button);
}
