/*
 * Sets up a printer whose capability questions are answered from cached data, and makes its
 * default DEVMODE. The constructor writes the printer's data, then runs m_builder from Initialize
 * to FinishInitialization with a model built in between, and last installs the callback that reads
 * the caches. DefaultDevmode works apart from that model: it copies the printer's raw DEVMODE and
 * adds settings exported from a ticket model. Both go through the handle of m_printer.
 */
#include "printticketprinter.h"

#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "fixtureproducts.h"
#include "offeredfeaturessource.h"
#include "ticketdevicemodel.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "win/devicecapabilities.h"

namespace {

// The system's own workflow plug-in.
constexpr std::uint32_t kPrintTicketWorkflowType = 3;
// The feature and the value that DefaultDevmode adds when the exported settings hold no job type.
constexpr std::int32_t kPrintTicketJobType = 36;
constexpr std::int32_t kPrintTicketPrintJob = 7890;

// The finisher the devices of the fixture product TAVIK_PRODUCT names report
// and the finishings they take, whose staple positions the printer's
// stapling options (and so the print capabilities) name.
std::vector<fixtureproducts::OfferedFeature> FinisherOffers()
{
    // The lookup takes a string by its signature, but only the returned pointer matters here: null
    // gives an empty list.
    std::string unused;
    const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(unused);
    std::vector<fixtureproducts::OfferedFeature> offers;
    if (product == nullptr) {
        return offers;
    }
    for (const fixtureproducts::OfferedFeature& offer : product->offers) {
        if (std::string(offer.feature) == "finishings") {
            offers.push_back(offer);
        } else if (std::string(offer.feature) == "installable-options-actual-col") {
            // Works on a copy, since the product's own offer must keep all its members. Of a
            // collection with three members, one of them an output delivery unit, the copy keeps
            // that one.
            fixtureproducts::OfferedFeature units = offer;
            units.members.clear();
            for (const fixtureproducts::OfferedFeature& member : offer.members) {
                if (std::string(member.feature) == "installable-output-delivery-unit-actual") {
                    units.members.push_back(member);
                }
            }
            // A collection left without members would offer nothing, so it is dropped whole.
            if (!units.members.empty()) {
                offers.push_back(units);
            }
        }
    }
    return offers;
}

}  // namespace

PrintTicketPrinter::PrintTicketPrinter() : m_printer(CXString(kName))
{
    m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, kCapability);
    m_printer.SetPrinterDataDword(CXString("XWorkflowDLL"), kPrintTicketWorkflowType);
    // Only a printer without a port is given one; a port already set is kept.
    if (m_printer.GetPrinterPort().IsEmpty()) {
        m_printer.SetCurrentPrinterIPOrHost(CXString(kPort));
    }
    m_builder.Initialize(Handle(), nullptr, false, 1, 0, 0);
    ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, Handle(), &m_builder);
    fixtureproducts::OfferedFeaturesSource finisher(FinisherOffers());
    // The model holds nothing that is read by name later; it is made for its effect on the
    // builder. The services and the finisher source are declared before it and so outlive it.
    devcapsdevicemodel::DevcapsModel model({&finisher, &m_builder}, services);
    m_builder.FinishInitialization();
    // The printer's DeviceCapabilitiesW: the cached answers, read afresh per
    // question as the plug-in reads them; an index they do not give is not
    // answered.
    const HANDLE printer = Handle();
    // The callback captures the handle by value, so the printer must stay open while answers can
    // be asked for. Members are destroyed in reverse order of declaration, which ends m_answers
    // before m_printer; keep that order in the class.
    m_answers = std::make_unique<ScopedDeviceCapabilitiesAnswer>(
        CXString(kName).Str(), [printer](WORD capability, LPWSTR output, const DEVMODEW*) {
            MSDeviceCapabilities reader;
            reader.Initialize(printer, nullptr, false, 1, 0, 1);
            std::uint32_t result = 0;
            const HRESULT answered = reader.GetCachedDeviceCapabilities(
                nullptr, printer, nullptr, capability, output, nullptr, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &result);
            // Only S_OK counts as an answer. Any other result, even another success code, gives
            // -1, which DeviceCapabilities callers take as failure.
            return answered == S_OK ? static_cast<int>(result) : -1;
        });
}

std::vector<std::uint8_t> PrintTicketPrinter::DefaultDevmode()
{
    const ByteBuffer made = Printer::GetRawUserDefaultDevmode(Handle());
    // A writable copy, which XDevmode edits in place below. The vector must not be resized while
    // devmode points into it, or the pointer would dangle.
    std::vector<std::uint8_t> bytes(made.GetData(), made.GetData() + made.GetSize());
    const std::unique_ptr<DataModelManager> model = ticketdevicemodel::MakeTicketModel();
    const AttributeBytesRawList exported = model->ExportAttributeBytesRawList(
        DataModelIds::SETTINGS_CURRENT, DataModelIds::DEFAULT_SETTINGS_ACTIVE, DataModelIds::FPE_DEVMODE_FEATURES,
        DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE);
    AttributeBytesIndexedList settings;
    settings.ImportFromRawList(exported);
    bool hasJobType = false;
    // The returned value is ignored; only the flag is wanted. A job type the model exported is
    // kept, and one is added only when there is none.
    settings.GetOptionValue(AttributeBytesFeatureId(kPrintTicketJobType), &hasJobType);
    if (!hasJobType) {
        settings.SetAttributeBytes(
            AttributeBytesFeatureId(kPrintTicketJobType),
            AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(kPrintTicketPrintJob), true));
    }
    XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
    devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), settings);
    return bytes;
}
