// The layer of the filter print ticket that reads a job's watermark and its
// LAN-fax data. It adds nothing yet: it holds the place of that layer in the
// class tree, so that the filter print ticket already stands where it will.
#pragma once

#include "filterpipeline/filterutilities/xpsfilterprintticketbase.h"

class XpsFilterPrintTicketWatermarkImpl : public XpsFilterPrintTicketBase {
public:
    XpsFilterPrintTicketWatermarkImpl();
    ~XpsFilterPrintTicketWatermarkImpl() override;
};
