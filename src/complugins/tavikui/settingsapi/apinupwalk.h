// The settings API's "n-up.helper" over the pages per sheet
// ("tkdv-page-layout") and their outlines ("tkdv-page-layout-outlines"):
// "1-up" to "16-up" are a page count with outlines off, "2-up-border" to
// "16-up-border" one with outlines on (one page has no border keyword). It
// works on the data model it is given and keeps nothing.
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"
#include "win/hresult.h"

class FeatureServices;

class ApiNUpWalk {
public:
    explicit ApiNUpWalk(FeatureServices& services) : m_services(services) {}

    // The keyword of the page count: its border keyword where the outlines
    // are on (unspecified outlines read as their default), else its plain
    // one, also where the model has no outlines feature; "1-up" for a page
    // count of no keyword. Specified when either setting is. 0x80580009
    // when the model has no page layout.
    HRESULT Read(CXString& keyword, bool& specified) const;
    // Writes the keyword's page count, then its outlines: the first
    // failure is the answer (the page count stays written when the outlines
    // fail); 0x8058000A for a keyword of neither.
    HRESULT Write(const CXString& keyword) const;
    // Per offered outlines value in its order, the keywords of the offered
    // page counts in theirs; nothing unless the model has both option
    // features.
    void Values(std::vector<CXString>& values) const;
    // Whether the model has the page layout or its outlines.
    bool IsSupported() const;

private:
    FeatureServices& m_services;
};
