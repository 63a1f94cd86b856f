// The property-sheet and dialog manager of a workflow object, with no
// screen: it puts the driver's pages into a common property sheet over a
// data model and brings the data sources of its pages into every model the
// workflow builds while it exists. Its owner deletes it through the
// virtual destructor, which drops the state of its pages (the sheet's
// pages themselves are the sheet's to remove).
//
// Nobody sits in front of the pages: a test (or the host) presses OK,
// Apply or Cancel (PressButton), which hands the button and the model the
// pages show to the manager's button handler (its workflow raises the
// model's events there); a dialog or a sheet of its own (runAsDialog,
// runAsPropertySheet) is closed with the button PromptService was given
// (IDOK accepts, any other cancels), else with the person's next dialog
// answer ("ok" accepts, "cancel" cancels); nobody answering cancels, and
// the dialog is noted as unanswered. The
// library knows the model only by reference: what a button means to it is
// its owner's.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "toolbelt/application.h"
#include "win/compstui.h"
#include "win/windows.h"

class DataSource;
class FeatureServices;
class ProductData;
class ProductStringLoader;

class UIManager {
public:
    // The pages' buttons, as the workflow numbers them.
    enum Button : std::int32_t { kButtonOk = 0, kButtonApply = 1, kButtonCancel = 2 };

    // A manager without product or printer (the tests' own kinds start so).
    UIManager() = default;
    // A manager of the printer's pages: the mode (1 document sheets, 2
    // device sheets, 3 and 4 the print-time dialogs), the mask of its pages
    // (one page per bit), the workflow kind and the caller's context.
    UIManager(ProductData& productData, HANDLE printer, std::int32_t uiMode, unsigned long pageMask,
              std::int32_t workflowKind, Application::ExplorerContext context);
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;
    virtual ~UIManager();

    // Appends the data sources of the manager's pages (those a test gave,
    // AddPageDataSource); the sources stay their owner's.
    virtual void addDataSources(std::vector<DataSource*>& sources);

    // Inserts one page per bit of the page mask under the parent page,
    // through the sheet's callback, over the model's services; read-only
    // pages change nothing. False when the callback refused a page.
    virtual bool initializeForCPSUI(HANDLE parentPage, PFNCOMPROPSHEET callback, FeatureServices& services,
                                    ProductStringLoader& strings, void* owner, bool readOnly);
    // Shows the pages as a dialog, or as a sheet of their own, over the
    // model's services; true when the person accepted them.
    virtual bool runAsDialog(FeatureServices& services, ProductStringLoader& strings);
    virtual bool runAsPropertySheet(FeatureServices& services, ProductStringLoader& strings);

    // What a pressed button does to the model the pages show.
    using ButtonHandler = std::function<void(FeatureServices& services, std::int32_t button)>;
    void SetButtonHandler(ButtonHandler handler) { m_buttonHandler = std::move(handler); }
    // The person presses a button of the pages (kButtonOk, kButtonApply,
    // kButtonCancel): the button handler gets it with the pages' model;
    // nothing while the pages show no model or no handler is set.
    void PressButton(std::int32_t button);
    void AddPageDataSource(DataSource* source) { m_pageSources.push_back(source); }

    // The live manager that inserted the page (initializeForCPSUI); null
    // for any other handle and once that manager is gone. The host that
    // plays the person at a sheet reaches the pages' model and buttons so.
    static UIManager* FindManagerOfPage(HANDLE page);

    // What the manager was made and initialised with.
    ProductData* GetProductData() const { return m_pProductData; }
    HANDLE GetPrinter() const { return m_hPrinter; }
    std::int32_t GetUiMode() const { return m_iUiMode; }
    unsigned long GetPageMask() const { return m_ulPageMask; }
    std::int32_t GetWorkflowKind() const { return m_iWorkflowKind; }
    Application::ExplorerContext GetExplorerContext() const { return m_eContext; }
    FeatureServices* GetServices() const { return m_pServices; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // The pages inserted, in order; the runs of the dialogs.
    const std::vector<HANDLE>& GetPages() const { return m_pages; }
    int GetDialogRuns() const { return m_iDialogRuns; }
    int GetSheetRuns() const { return m_iSheetRuns; }

private:
    bool RunModal(FeatureServices& services, int& runs);
    // The caption the pages of their own are known by to the person.
    static constexpr const char16_t* kModalCaption = u"Driver Settings";
    void ForgetPages();

    ProductData* m_pProductData = nullptr;
    HANDLE m_hPrinter = nullptr;
    std::int32_t m_iUiMode = 0;
    unsigned long m_ulPageMask = 0;
    std::int32_t m_iWorkflowKind = 0;
    Application::ExplorerContext m_eContext = Application::EXPLORER_CONTEXT_APPLICATION;
    FeatureServices* m_pServices = nullptr;
    bool m_bReadOnly = false;
    ButtonHandler m_buttonHandler;
    std::vector<HANDLE> m_pages;
    std::vector<DataSource*> m_pageSources;
    int m_iDialogRuns = 0;
    int m_iSheetRuns = 0;
};
