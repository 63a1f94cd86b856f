// The job data gathered at the start of a document, for the device and the
// rendering plug-in: what only the application's process can learn.
#include "complugins/clientjobdataverticalfeature.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/xdevmode.h"

// Not gathered yet: each producer writes nothing, which is what it does
// whenever its sources are missing.
void TavikUI::AddJobIdentificationData(HANDLE, HDC, WorkflowObjectWithReusableDataModel&, DWORD) {}

void TavikUI::AddJobDataDocuments(ClientJobDataVerticalFeature&, WorkflowObjectWithReusableDataModel&, XDevmode&,
                                  const CXString&)
{
}

bool TavikUI::AddLanFaxDataFile(ClientJobDataVerticalFeature&, WorkflowObjectWithReusableDataModel&, const CXString&)
{
    return false;
}

bool TavikUI::GetSmartCardIdentity(CXString& user, CXString& domain)
{
    user = CXString();
    domain = CXString();
    return false;
}
