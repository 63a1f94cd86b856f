// Rule handler of the administrator's custom media types.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class CustomMediaTypesSourceHandler : public StandardDataSource {
public:
    // The spooler's printer handle, not owned; null when there is none.
    explicit CustomMediaTypesSourceHandler(void* printer);
    ~CustomMediaTypesSourceHandler() override;

    void* GetPrinterHandle() const { return m_hPrinter; }

private:
    void* m_hPrinter;
};
