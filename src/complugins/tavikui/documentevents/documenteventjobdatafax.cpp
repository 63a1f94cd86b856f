// The job data gathered at the start of a document: the job's fax data file
// (recipients, cover-sheet note, confirmation e-mail), compressed for the
// device.
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/tavikui/documentevents/documenteventjobdata.h"
#include "complugins/tavikui/tavikui.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"

bool TavikUI::AddLanFaxDataFile(ClientJobDataVerticalFeature& writer, WorkflowObjectWithReusableDataModel& holder,
                                const CXString& printerName)
{
    try {
        LanFaxVerticalFeature* lanFax = holder.MakeLanFaxVerticalFeature();
        lanFax->GetFaxDataFilePath(printerName);
        const CXString path = lanFax->GetFaxDataFile();
        // The file is the user's own, never reached through a link.
        if (path.IsEmpty() || !OperatingSystem::IsUsersOwnFile(path)) {
            return false;
        }
        ByteBuffer content;
        SimpleFile(path, 0).ReadTheFile(content, 0);
        // A cut file would lose recipients: a file beyond the limit is not sent.
        if (content.GetSize() > jobdata::kMaxFaxDataFileBytes) {
            TavikTrace::Write("TavikUI::AddLanFaxDataFile: the fax data file is larger than the device takes");
            return false;
        }
        ByteBuffer compressed;
        if (!CabCompressedBuffer::CompressBuffer(content, compressed, -1)) {
            return false;
        }
        writer.SetBase64Parameter(jobdata::kParameterFaxDataFile, compressed);
        return true;
    } catch (const TavikException&) {
        return false;
    }
}
