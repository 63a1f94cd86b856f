// The common base of the rendering-side objects: it turns the settings of
// one print job into the job ticket that travels with the job, either the
// TKIF XML ticket (raw, or as "@PJL TKPT " lines) or, for devices whose
// installed options ask for it, the ASCII text header ("%TVKbegin: 001.0300"
// ... "%TVKend"). It reads the job's data model through the job's workflow
// wrapper, completes the settings that exist only at print time (who prints,
// accounting ids and passcodes, document encryption, how the finished pages
// lie) and writes them into that model, where they stay for the rest of the
// job.
//
// Secrets: passcodes and passwords reach the ticket only encrypted with
// "tavik-simple-1" (DataEncrypter); the job's pass phrase only encrypted
// under the machine's pass phrase (PDLEncryption). None is traced; clear
// copies are wiped after use. A device reads these tickets only when it is
// given the same keys and reads the same layouts.
//
// Impersonation: where the job's fax data file is read in the printer's own
// security context, the guards are those of this platform, which records
// them and changes no identity (threads of one process share one).
//
// Sources (one class, several files):
//   renbase.cpp                   life, the frame of GenerateTkif
//   renbasejobidentity.cpp        accounting, job name, sender, encryption, passwords
//   renbasedocument.cpp           forms, colour, trays, document format, copies, creator
//   renbasefinishing.cpp          orientation, sides, finishing positions, trimmers
//   renbaseasciijobticket.cpp     the text job header
//   renbasejobusername.cpp        the job's user name, job index, colour code, trims
//   renbasespoolwriter.cpp        the spool writer and the job's encryption decision
//   renbasejobrefusal.cpp         a job refused before anything of it goes out
#pragma once

#include <cstdint>
#include <memory>

#include "complugins/workflow/datasourceprovider.h"
#include "complugins/workflow/workflowobject.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/devmode.h"
#include "win/hresult.h"
#include "win/printoem.h"
#include "win/windows.h"

struct SoftCollationRequest;
class ApplicationFeatureServices;
class AttributeBytesIndexedList;
class DataModelManager;
class FeatureServices;
class LanFaxVerticalFeature;
class ListOfFeaturesRef;
class MsFeatureManager;
class ProductData;
class SettingIdentifier;
class WorkflowObjectWithReusableDataModel;
class XDevmode;
class XOemPdev;

class RenBase : public DataSourceProvider {
public:
    // Which driver renders the job (GenerateTkif's driver kind).
    static constexpr std::uint32_t kDriverPcl6 = 0x40;
    static constexpr std::uint32_t kDriverPcl5 = 0x80;
    static constexpr std::uint32_t kDriverRaster = 0x100;
    static constexpr std::uint32_t kDriverPostScript = 0x200;
    static constexpr std::uint32_t kDriverXps = 0x400;
    static constexpr std::uint32_t kDriverPdf = 0x80000;
    // The colour PCL 5 driver's variant (the driver capability 6144).
    static constexpr std::uint32_t kPcl5ColourVariant = 2048;

    // The per-user store of the job index.
    static constexpr const char* kJobIndexStore = "PrinterDriver";
    static constexpr const char* kJobIndexSection = "UserPreferenceVerticalFeature";
    static constexpr const char* kJobIndexValue = "JobIndex";
    // The machine settings of document encryption (root 3).
    static constexpr const char* kPdlEncryptionKey = "PdlEncryption";
    static constexpr const char* kFullEncryptionHeadersValue = "EmitFullEncryptionHeaders";
    // The administrator's switch that lets the user-name override of the
    // job's settings outrank the spooler's owner of the job (root 3, a
    // REG_DWORD, on when absent).
    static constexpr const char* kJobUserNameKey = "Software\\Tavik\\JobTicket";
    static constexpr const char* kUserNameOverrideValue = "AllowUserNameOverride";
    // The module's build version stamp, the first part of
    // "creator-version-attributes".
    static const char* const kBuildVersionStamp;

    RenBase();
    // Releases in this order: the kernel handle, the wrapper of a held
    // module (before the module goes), the byte buffer, a wrapper held
    // without a module, the string, the embedded workflow object; then the
    // base deletes its data cache.
    ~RenBase() override;

    // ---- Virtual operations after those of DataSourceProvider ----
    // The renderer's own operation.
    virtual HRESULT RendererSpecificOperation() = 0;
    // The job's application feature services, made on the first call and
    // the same object after; null here.
    virtual ApplicationFeatureServices* GetApplicationFeatureServices(HANDLE printer, DEVMODEW* devmode,
                                                                      std::uint32_t flags);

    // ---- The job's workflow wrapper ----
    // Takes the wrapper (owned) and the module it came from (null: none;
    // freed after the wrapper is deleted). A wrapper held before goes.
    void SetJobWrapper(WorkflowObjectWithReusableDataModel* wrapper, HMODULE module);
    WorkflowObjectWithReusableDataModel* GetJobWrapper() const { return m_pJobWrapper; }
    WorkflowObject& GetWorkflowObject() { return m_workflowObject; }

    // True with the ticket in output; false, nothing written and no setting
    // touched, without a wrapper or when the job's private settings do not
    // hold "tkdv-print-tkif" as true. Exceptions of the data model and of
    // the utility library pass.
    bool GenerateTkif(HANDLE printer, DEVMODEW* publicDevmode, XOemPdev* pdev, XDevmode* privateDevmode,
                      ByteBuffer& output, std::uint32_t driverKind, std::uint32_t pcl5Variant, ProductData* product,
                      ApplicationFeatureServices* services, LanFaxVerticalFeature* lanFax);

    // The text job header of the model, appended to out; always true. Text
    // from the settings loses its control characters and has "?" for every
    // character outside ASCII, so no line can be forged. A data-model
    // exception leaves out unchanged.
    static bool GenerateAsciiJobTicket(DataModelManager& model, ByteBuffer& out);

    // ---- Decisions of the ticket (renbasejobusername.cpp) ----
    CXString& GetJobUserName(CXString& out, HANDLE printer, XOemPdev& pdev, XDevmode& devmode);
    // The job index is read and written back in one transaction of the
    // user's store, so no two jobs of the user share one.
    CXString& GetJobNameWithIndex(CXString& out, XDevmode& devmode, HANDLE printer, const CXString& jobName);
    bool HasColorCodeInDocumentName(HANDLE printer, const DEVMODEW* devmode, const CXString& name);
    static bool IsJobPasswordOverrideSupported(FeatureServices& services);
    bool IsAutomaticSupported(const SettingIdentifier& setting);
    static void ApplyBookletTrimming(FeatureServices& services);
    static void ApplyPadPrintingTrimming(FeatureServices& services);
    // Whether the administrator lets the user-name override of the job's
    // settings name the job's user (kUserNameOverrideValue; true when the
    // setting is absent or cannot be read).
    static bool IsUserNameOverrideAllowed();

    // ---- Tables of the phases ----
    // The device media name of a media type for the products of the
    // media-type name-syntax list; any other value unchanged.
    static ValueId MapMediaTypeForDevice(const ValueId& mediaType);
    // The position words of a finishing for the sheet (tenths of a
    // millimetre), effective orientation, binding edge and duplex; empty
    // for none.
    static CXString GetMultipleFinishingPositionName(std::int32_t finishing, std::int32_t width, std::int32_t height,
                                                     std::int32_t orientation, std::int32_t bindingEdge,
                                                     std::int32_t duplex);
    static CXString GetSingleFinishingPositionName(std::int32_t finishing, std::int32_t width, std::int32_t height,
                                                   std::int32_t orientation, std::int32_t bindingEdge,
                                                   std::int32_t duplex);

    // ---- The spool writer (renbasespoolwriter.cpp) ----
    // Job-data items of the spool writer.
    static constexpr std::int32_t kItemPrintToFile = 3;
    static constexpr std::int32_t kItemStopSpooling = 4;
    static constexpr std::int32_t kItemSpoolToFile = 5;
    static constexpr std::int32_t kItemSpoolFilePath = 6;
    static constexpr std::int32_t kItemSpooledFileMade = 10;
    static constexpr std::int32_t kItemJobPageCount = 17;
    static constexpr std::int32_t kItemJobPassword = 30;

    // The plug-in's own folder of temporary spool files,
    // <temporary folder>/Tavik/TempSpoolDir (made for its owner only);
    // empty when it cannot be had, or when any of its levels is a link or
    // not the user's own real folder. Both the first page's spool file and
    // the spool writer use it; a spool path (job-data item 6) is taken only
    // when it names a file directly in it.
    static CXString GetSpoolFolder();
    static bool IsInSpoolFolder(const CXString& path);

    // Every write of the job stream that image re-encoding did not take:
    // appended to the job's temporary spool file while the job is spooled
    // first (item 5), else through the job's stream encryption to the
    // spooler. finalWrite marks the job's last write: the spooled file is
    // then post-processed, encrypted in place for a relay workflow, sent,
    // or handed to the workflow's spool-file step (soft collation). E_FAIL
    // for every write once item 4 is set, when the spool file cannot be
    // had, and when the bytes cannot be written or encrypted.
    HRESULT HandleWritePrinter(PDEVOBJ pdevobj, const void* bytes, DWORD count, DWORD* written, bool finalWrite);
    // The post-processing of a spooled job (booklet imposition); 0 here.
    virtual HRESULT ProcessSpooledFile(PDEVOBJ pdevobj, XOemPdev* pdev, const CXString& path);
    // The rendering-time device object of a DEVOBJ (its pdevOEM).
    virtual XOemPdev* GetPdevOfDevobj(PDEVOBJ pdevobj);
    // The per-job request of soft collation the spool writer hands on.
    SoftCollationRequest& GetSoftCollationRequest() { return *m_pSoftCollation; }
    // The relay workflow's step: the spooled file at path is encrypted in
    // place through the job's stream encryption (the clear copy is an
    // owner-only temporary file beside it, removed afterwards); on failure
    // the file is removed too, so nothing stays in clear or half done.
    HRESULT EncryptSpoolFileInPlace(XOemPdev& pdev, const CXString& path);
    bool IsSpoolJobStarted() const { return m_bSpoolJobStarted; }

    // Refuses the job before anything of it goes out (renbasejobrefusal.cpp):
    // the rest of its stream is discarded (items 5 and 6, "NUL") and the
    // reason becomes the status text of the job's spooler record (job-data
    // item 16 names it), where the application and whoever looks at the
    // queue read it. The reason is plain text and holds no secret; the
    // caller traces it.
    static void RefuseJob(HANDLE printer, XOemPdev& pdev, const CXString& reason);
    // The reason of a job refused for asking encryption as no secure-print
    // job, the only kind the driver encrypts.
    static constexpr const char* kClearJobRefusal =
        "the job asks for its document to be encrypted, which the driver does only for a secure-print job "
        "(tkdv-job-type=secure-print); it was not sent in clear";
    void SetSpoolJobStarted(bool started) { m_bSpoolJobStarted = started; }

protected:
    // The product of the renderer's own workflow object; null while that
    // object is not loaded (the ticket then takes the job's product).
    virtual ProductData* GetOwnProductData();

    // Used by the derived renderers; released here.
    ByteBuffer m_renderBuffer;
    CXString m_renderText;
    HANDLE m_hRenderHandle = nullptr;

private:
    struct TicketJob;

    // The phases, in the order GenerateTkif runs them.
    void ApplyAccountingIds(TicketJob& job);
    void ApplyJobIdentity(TicketJob& job);
    void ApplySecurity(TicketJob& job);
    void ApplyFormsClientIdAndColour(TicketJob& job);
    void ApplyTrayColorantsAndImageShift(TicketJob& job);
    void ApplyClientJobId(TicketJob& job);
    void ApplySavedJobs(TicketJob& job);
    void ApplyDocumentFormatCopiesAndCollation(TicketJob& job);
    void ApplyMediaAndCreator(TicketJob& job);
    void ApplyOrientationAndFinishing(TicketJob& job);
    void ApplyFinishingPositions(TicketJob& job);

    // The spool writer's steps.
    void DecidePdlEncryption(PDEVOBJ pdevobj, XOemPdev& pdev);
    HRESULT OpenSpoolFile(XOemPdev& pdev);
    HRESULT FinishSpooledJob(PDEVOBJ pdevobj, XOemPdev& pdev, DWORD* written);
    HRESULT FeedFileToEncryption(XOemPdev& pdev, const CXString& path, HANDLE target, bool toFile, DWORD* written);

    WorkflowObject m_workflowObject;
    // The spool state: the temporary spool file while one is open, the
    // path this writer made itself, whether a job is under way.
    HANDLE m_hSpoolFile = INVALID_HANDLE_VALUE;
    CXString m_rememberedSpoolPath;
    bool m_bSpoolJobStarted = false;
    std::unique_ptr<SoftCollationRequest> m_pSoftCollation;
    WorkflowObjectWithReusableDataModel* m_pJobWrapper = nullptr;
    HMODULE m_hJobWrapperModule = nullptr;
};
