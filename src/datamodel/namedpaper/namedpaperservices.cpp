#include "datamodel/namedpaper/namedpaperservices.h"

#include <utility>

NamedPaperServices::NamedPaperServices(const FeatureRefComponents& components,
                                       std::unique_ptr<TkcapTranslator> printerStocks,
                                       std::unique_ptr<TkcapTranslator> userStocks)
    : m_components(components), m_pPrinterStocks(std::move(printerStocks)), m_pUserStocks(std::move(userStocks))
{
}

NamedPaperServices::~NamedPaperServices() = default;
