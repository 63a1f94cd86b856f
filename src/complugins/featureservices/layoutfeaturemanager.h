// The page-layout features in the data model: N-up layout, booklet, booklet
// gutter, creep and image order, margins, scaling to fit, and the device's
// margins for custom sizes. As a data source the manager declares these
// features, their capabilities and their defaults; as an observer it keeps
// the custom-size margins at the margin the default page description
// language and the controller family imply.
//
// The owner binds the product data and the driver context (SetDriverContext)
// before the model is populated; N-up and booklet are declared only when the
// driver context offers them.
//
// The static services need no data model: the output paper size of a job,
// whether a sheet goes short edge first, the sheet's orientation under N-up
// and booklet, the device's custom-size margins, and the imageable area of
// a paper from the product's PostScript data.
//
// Sources (one class, several files):
//   layoutfeaturemanager.cpp               data source, observer, driver context
//   layoutfeaturemanagerpapers.cpp         output paper size, paper limits, orientation
//   layoutfeaturemanagerimageablearea.cpp  custom-size margins and imageable areas
//   layoutfeaturemanagerdocument.cpp       layout decisions before a document starts
//
// Custom-size margins (the features "tkdv-dev-custom-size-margin-*" and the
// margin the observer sets) are integers in hundredths of a point
// (DU_HUNDREDTHS_OF_POINT, 1/7200 in): 1152 is 0.16 in, 1500 is 15 points.
#pragma once

#include <cstdint>
#include <vector>

#include "complugins/featureservices/joblayoutsettings.h"
#include "datamodel/attributes/datamodelids.h"
#include "gdi/wingdi.h"
#include "toolbelt/cforms.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "win/devmode.h"
#include "win/printoem.h"
#include "win/windows.h"

class AttributeBytesReader;
class FeatureServices;
class MSDeviceCapabilities;
class MsDevmodeBase;
class ListOfFeaturesRef;
class MsDevmodeValueMapper;
class ProductData;
class SourceDataIntegratorInterfaces;
class XDevmode;

class LayoutFeatureManager : public DataSource, public IObserver {
public:
    // The imageable area of one paper, in micrometres.
    struct PaperSizeRecord {
        std::int32_t width;
        std::int32_t length;
        std::int32_t left;
        std::int32_t top;
        std::int32_t right;
        std::int32_t bottom;
    };

    // The product data file whose "PostScript" section lists imageable areas.
    static constexpr std::int32_t kImageableAreaFileKind = 16;
    // How much of that section is read.
    static constexpr std::size_t kImageableAreaSectionBytes = 8192;
    // The largest length an imageable-area line may give: 5 m, in points.
    static constexpr double kImageableAreaMaxPoints = 5000000.0 / 25400.0 * 72.0;

    LayoutFeatureManager();
    ~LayoutFeatureManager() override;
    LayoutFeatureManager(const LayoutFeatureManager&) = delete;
    LayoutFeatureManager& operator=(const LayoutFeatureManager&) = delete;

    // ---- DataSource ----
    // Watches the default page description language (default settings,
    // value changes, feature-default priority).
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Ends the default-settings registration and watches every change of
    // the left custom-size margin in the current settings instead.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    bool ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/) override
    {
        return false;
    }
    void Dump() const override {}
    using IObserver::Dump;

    // ---- IObserver ----
    // A user change of the left custom-size margin sets all four to the
    // margin M; a notification that is no setting change sets the four
    // defaults and the media handler's default margins to M.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Binds the product data (not owned; may be null). With force both
    // context bytes are set; otherwise the driver's capability bits decide
    // whether N-up and booklet are offered: a PostScript driver (0x200)
    // without PCL 5 or XPS (0x80400).
    void SetDriverContext(HANDLE printer, bool force, ProductData* productData);

    bool IsContextBound() const { return m_bContextBound != 0; }
    bool AreLayoutFeaturesOffered() const { return m_bLayoutFeaturesOffered != 0; }
    std::uint64_t GetDriverCapabilityBits() const { return m_ullDriverCapabilityBits; }
    std::uint64_t GetDriverClassBits() const { return m_ullDriverClassBits; }
    // The job's layout decisions (ReadLayoutSettingsFromDevmode); a fresh
    // manager's hold the first values: "1-up", one copy, no flag.
    const JobLayoutSettings& GetLayoutSettings() const { return m_layout; }
    // Reads the job's layout settings with the printer's driver capability
    // words, and the product bound by SetDriverContext, into the manager.
    void ReadLayoutSettingsFromDevmode(HANDLE printer, const AttributeBytesReader& settings);

    // The margin M for a default page description language and controller
    // family, in hundredths of a point: 0 unless PostScript, XPS or PDF;
    // then 1500 for "tkdv-tamarack" and 1152 for the other families.
    static std::int32_t GetCustomSizeMargin(DataModelIds::tagValueEnum pdl, DataModelIds::tagValueEnum family);

    // ---- Static services (layoutfeaturemanagerpapers.cpp) ----
    // The job's output sheet in tenths of a millimetre: width in the low
    // 32 bits, length in the high 32 bits.
    static std::uint64_t GetOutputPaperSize(const AttributeBytesReader& settings, MsDevmodeValueMapper& mapper);
    static std::uint64_t PackPaperSize(std::int32_t width, std::int32_t length);
    // Whether the sheet goes short edge first. The settings are not read;
    // the printer may be null (then fixed extents stand in for the device's).
    static bool CheckPaperSizeLimits(const ProductData& productData, const AttributeBytesReader* settings,
                                     std::uint64_t paperSize, HANDLE printer);
    // "ms-portrait" (5010) or "ms-landscape" (5011): the DEVMODE's
    // orientation, turned under 2-up, 6-up and booklet.
    static DataModelIds::tagValueEnum GetLayoutOrientation(const DEVMODEW& devmode, FeatureServices& services);

    // ---- Static services (layoutfeaturemanagerimageablearea.cpp) ----
    // The device's custom-size margins from its stored device settings, in
    // micrometres (absent ones 0).
    static void GetDeviceCustomSizeMargins(HANDLE printer, RECT& margins);
    // The imageable areas of the "PostScript" section of a product file, in
    // the file's order. The file is outside input: lines with fewer than six
    // fields, or with a field that is no finite length from 0 to 5 m, or
    // whose imageable box leaves the paper, are skipped, and so is a last
    // line that the section's size limit cut.
    static std::vector<PaperSizeRecord> ReadImageableAreaTable(const CXString& path);
    // The margins of the paper (a form: its size in micrometres) from the
    // product's imageable areas; the device's custom-size margins when
    // none matches.
    static void GetProductImageableAreaForPaper(const ProductData& productData, HANDLE printer,
                                                std::int32_t msPaperId, const CFormRecord& paper, RECT& margins);
    // The product's margins (left, top, right, bottom, micrometres) of a
    // page whose width and length, in micrometres, are the rectangle's
    // right and bottom, for the DEVMODE's paper number.
    static void ComputeImageableArea(const ProductData& productData, HANDLE printer, std::int32_t msPaperId,
                                     const RECT& page, RECT& margins);

    // ---- The end of an N-up job's document setup ----
    // Only the PostScript rendering plug-in calls these, and only it
    // defines them (renps/features/layoutfeaturemanagerendsetup.cpp).
    // The layout settings of a job's private DEVMODE that the end of the
    // setup reads (page layout, page outlines and margins among them), with
    // no printer's capability words.
    void LoadLayoutSettingsFromDevmode(const AttributeBytesReader& settings);
    // At the end of the document setup of a PostScript N-up job: either the
    // N-up page borders go off (outlines not on), or the N-up margin widens
    // to the largest unprintable margin of the job's paper (outlines on,
    // margins other than none); nothing for a 1-up job. Written straight
    // into the spool stream. ExceptionInvalidArgumentNullPointer without
    // the device object or the driver's service.
    void Handle_PSINJECT_ENDSETUP(XDevmode& settings, PDEVOBJ pdevobj, IPrintOemDriverPS* helper,
                                  ProductData* product);

private:
    // Sets the four custom-size margins of the list to the margin.
    static void SetCustomSizeMargins(const ListOfFeaturesRef& settings, std::int32_t margin);
    std::int32_t GetCustomSizeMarginFromDefaults() const;

    // Fields in the order of the feature's description.
    FeatureServices* m_pFeatureServices = nullptr;
    ProductData* m_pProductData = nullptr;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    std::uint64_t m_ullDriverCapabilityBits = 0;
    std::uint64_t m_ullDriverClassBits = 0;
    JobLayoutSettings m_layout;
    std::uint8_t m_bContextBound = 0;
    std::uint8_t m_bLayoutFeaturesOffered = 0;
};

// Before a document starts (at CreateDC and ResetDC): reads the job's layout
// settings from the DEVMODE handed to the core driver into the manager, then
// adjusts that DEVMODE through its public layer so that the core driver does
// its share of the layout and no more: collation for copies the device
// collates, N-up, booklet, short-edge duplex, portable output and the
// advanced features as the decisions say; the private block's saved-duplex
// byte is cleared (on the oldest systems it may keep the duplex the core is
// told to leave). A DEVMODE without its whole public part is left alone; a
// null layer or capabilities object skips what needs it.
void PrepareLayoutForDocument(LayoutFeatureManager& manager, HANDLE printer, DEVMODEW* devmode, MsDevmodeBase* layer,
                              MSDeviceCapabilities* capabilities);
