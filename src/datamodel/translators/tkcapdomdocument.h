// The wrapper of the capabilities documents: two spaces per level, and the
// section being written, which decides the group element of each setting.
#pragma once

#include <cstdint>

#include "datamodel/translators/tavikdomdocument.h"

class TkcapDomDocument : public TavikDomDocument {
public:
    TkcapDomDocument(const XmlDomDocument& document, bool layout);
    ~TkcapDomDocument() override;

    // 2 (capabilities) to 6 (current settings); 2 at first.
    std::int32_t GetCurrentSection() const { return m_currentSection; }
    void SetCurrentSection(std::int32_t section) { m_currentSection = section; }

private:
    std::int32_t m_currentSection = 2;
};
