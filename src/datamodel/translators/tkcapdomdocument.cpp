/*
 * Hands the base wrapper its indent string and passes layout on unchanged.
 */
#include "datamodel/translators/tkcapdomdocument.h"

TkcapDomDocument::TkcapDomDocument(const XmlDomDocument& document, bool layout)
    : TavikDomDocument(document, CXString("  "), layout)
{
}

TkcapDomDocument::~TkcapDomDocument() = default;
