#include "filterpipeline/filterutilities/xpsfilterprintticketwatermarkimpl.h"

XpsFilterPrintTicketWatermarkImpl::XpsFilterPrintTicketWatermarkImpl() = default;

XpsFilterPrintTicketWatermarkImpl::~XpsFilterPrintTicketWatermarkImpl() = default;
