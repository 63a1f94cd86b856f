// The product-specific adders of constraints read from XML: a small value
// class whose operations add nothing. Nothing constructs one.
#pragma once

#include "toolbelt/cxstring.h"

class IConstraintsIntegratorMkII;
class SourceDataIntegratorInterfaces;

class XMLConstraints {
public:
    XMLConstraints(SourceDataIntegratorInterfaces& integrator, IConstraintsIntegratorMkII& constraints,
                   const CXString& text);
    XMLConstraints(const XMLConstraints& other);
    ~XMLConstraints();

    void AddCommonXMLConstraints() {}
    void AddOBELISKCommonXMLConstraints() {}
    void AddOBELISKProductsSpecificXMLConstraints() {}
    void AddHALCYONCommonXMLConstraints() {}
    void AddHALCYONProductsSpecificXMLConstraints() {}
    void AddSKYRIDGECommonXMLConstraints() {}
    void AddSKYRIDGEProductsSpecificXMLConstraints() {}
    void AddBASALTCommonXMLConstraints() {}
    void AddBASALTProductsSpecificXMLConstraints() {}
    void AddTAMARACKCommonXMLConstraints() {}
    void AddTAMARACKProductsSpecificXMLConstraints() {}
    void AddLUDGATECommonXMLConstraints() {}
    void AddLUDGATEProductsSpecificXMLConstraints() {}
    void AddUNIVERSALFallbackCommonXMLConstraints() {}
    void AddUNIVERSAL_BASICPRINTINGMODE_XMLConstraints() {}
    void AddUNIVERSAL_SKYRIDGEDEVICE_XMLConstraints() {}
    void AddUNIVERSAL_LOOMHALLCOLOR_XMLConstraints() {}
    void AddUNIVERSAL_LOOMHALLMONO_XMLConstraints() {}

private:
    [[maybe_unused]] SourceDataIntegratorInterfaces& m_integrator;
    [[maybe_unused]] IConstraintsIntegratorMkII& m_constraints;
    CXString m_strText;
};
