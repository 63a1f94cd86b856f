#include "complugins/xdevmode.h"

#include "complugins/applicationfeatureservices.h"

bool XDevmode::ResolvePaperSize(HANDLE /*printer*/, DEVMODEW* /*devmode*/, ApplicationFeatureServices* /*services*/)
{
    return false;
}
