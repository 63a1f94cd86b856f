// The printer's and the user's named paper stocks. So far the services know
// the feature-reference components they work with and own the two TKCAP
// translators through which the stock lists are read and written; the stock
// rules come with the named-paper lists.
#pragma once

#include <memory>

#include "datamodel/featureref/featurerefcomponents.h"
#include "datamodel/translators/tkcaptranslator.h"

class NamedPaperServices {
public:
    NamedPaperServices(const FeatureRefComponents& components, std::unique_ptr<TkcapTranslator> printerStocks,
                       std::unique_ptr<TkcapTranslator> userStocks);
    NamedPaperServices(const NamedPaperServices&) = delete;
    NamedPaperServices& operator=(const NamedPaperServices&) = delete;
    virtual ~NamedPaperServices();

    const FeatureRefComponents& GetFeatureRefComponents() const { return m_components; }
    TkcapTranslator& GetPrinterStocksTranslator() const { return *m_pPrinterStocks; }
    TkcapTranslator& GetUserStocksTranslator() const { return *m_pUserStocks; }

private:
    FeatureRefComponents m_components;
    std::unique_ptr<TkcapTranslator> m_pPrinterStocks;
    std::unique_ptr<TkcapTranslator> m_pUserStocks;
};
