// The PCL halftone selection of a job, with what it reads from outside: the
// product's halftone settings file and the printer data's test overrides
// (of any type and size). The input:
//   byte 0   bit 0 PCL XL (else PCL 5), bit 1 a colour job, bit 2 a fax
//            job, bit 3 a settings file (the rest of the input), bits 4-5
//            the controller family (tamarack, halcyon, quilln, obelisk);
//   byte 1   the rated speed, an index into kSpeeds;
//   a length byte and the application's name (UTF-8) in the private block;
//   for each of kOverrides: a kind byte (1 a number of 4 bytes, 2 binary
//   data of a 3-byte length and its bytes, else none);
//   the rest, the settings file.
// Whatever is read, the halftone is never empty and holds width times
// height bytes of at most 256 by 256, the TRC is none or 256 bytes, and a
// halftone the report gives as bytes is the one taken. No input leaves a
// value or a cached answer to the next.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/pclhalftone.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/controllerfamilies.h"
#include "fuzzfields.h"
#include "fuzzsupport.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"

namespace {

constexpr std::int32_t kJobTypeFeature = 36;
const std::int32_t kFamilies[] = {ControllerFamilies::kTamarack, ControllerFamilies::kHalcyon,
                                  ControllerFamilies::kQuilln, ControllerFamilies::kObelisk};
const std::int32_t kSpeeds[] = {0, 30, 45, 55, 65, 90};
const char* const kOverrides[] = {PclHalftone::kTestHalftoneEnable, PclHalftone::kTestHalftoneSizeX,
                                  PclHalftone::kTestHalftoneSizeY,  PclHalftone::kTestHalftoneData,
                                  PclHalftone::kTestTrcEnable,      PclHalftone::kTestTrcData};
const char* const kReports[] = {PclHalftone::kTestHalftoneReport, PclHalftone::kTestTrcReport};
constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kData = 2;

const Printer& JobPrinter()
{
    static const Printer* const printer = new Printer(CXString("Tavik Fuzz Halftone"));
    return *printer;
}

std::uint32_t Number(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return value;
}

void StoreOverrides(fuzzsupport::FuzzFields& fields)
{
    const Printer& printer = JobPrinter();
    for (const char* name : kOverrides) {
        printer.DeletePrinterData(CXString(name));
        const std::uint8_t kind = fields.Byte();
        if (kind == kNumber) {
            printer.SetPrinterDataDword(CXString(name), Number(fields.Bytes(4)));
        } else if (kind == kData) {
            const std::vector<std::uint8_t> bytes = fields.Bytes(Number(fields.Bytes(3)));
            printer.SetPrinterDataBytes(CXString(name), fuzzsupport::Buffer(bytes.data(), bytes.size()));
        }
    }
    for (const char* name : kReports) {
        printer.DeletePrinterDataExWrapper(CXString("PrinterDriverData"), CXString(name));
    }
}

// The job's DEVMODE: monochrome or colour, its private block naming the job
// type and the application.
std::vector<std::uint8_t> JobDevmode(bool colour, bool fax, const std::string& application)
{
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder(tavik::test::CoreLayout::Unidrv).Build();
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    devmode->dmColor = colour ? 2 : 1;
    XDevmode job(devmode);
    if (fax) {
        AttributeBytesIndexedList list;
        list.SetAttributeBytes(AttributeBytesFeatureId(kJobTypeFeature),
                               AttributeBytesOptionValue(
                                   std::make_unique<AttributeBytesValueId>(DataModelValues::VAL_TKDV_JOB_TYPE_FAX), true));
        job.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
    }
    if (!application.empty()) {
        job.ReadOemDevmode();
        job.SetStringValue(XDevmode::kEntryApplicationName, CXString::FromUtf8(application));
        fuzzsupport::Refusing([&] { job.WriteOemDevmode(); });
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::FuzzFields fields(data, size);
    const std::uint8_t form = fields.Byte();
    const std::uint8_t speed = fields.Byte();
    const std::vector<std::uint8_t> application = fields.Counted();
    StoreOverrides(fields);
    const Printer& printer = JobPrinter();
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, ((form & 1) != 0 ? 0x40 : 0x80) | 0x1000 | 0x1);
    // Each input's file is read, not an earlier one's cached answer.
    GlobalCaches::Clear();

    ProductData product;
    product.SetControllerFamily(kFamilies[(form >> 4) & 3]);
    product.SetPrinterProductUniqueId(CXString("HAL45"));
    product.SetRatedSpeed(kSpeeds[speed % std::size(kSpeeds)]);
    if ((form & 8) != 0) {
        const std::vector<std::uint8_t> file = fields.Rest();
        product.SetPath(PclHalftone::kSettingsFileKind, fuzzsupport::InputAsFile("halftones.xml", file.data(), file.size()));
    }
    std::vector<std::uint8_t> devmode =
        JobDevmode((form & 2) != 0, (form & 4) != 0, std::string(application.begin(), application.end()));
    XDevmode job(reinterpret_cast<DEVMODEW*>(devmode.data()));

    PclHalftone selector;
    ByteBuffer halftone;
    ByteBuffer trc;
    SIZE side{-1, -1};
    bool selected = false;
    fuzzsupport::Refusing([&] {
        selector.SelectHalftoneAndTrc(job, halftone, printer.GetPrinterHandle(false), product, job, nullptr, side,
                                      trc);
        selected = true;
    });
    if (!selected) {
        return 0;
    }
    if (halftone.GetSize() == 0 || side.cx <= 0 || side.cy <= 0 || side.cx > PclHalftone::kLargestSide ||
        side.cy > PclHalftone::kLargestSide ||
        halftone.GetSize() != static_cast<std::size_t>(side.cx) * static_cast<std::size_t>(side.cy) ||
        (trc.GetSize() != 0 && trc.GetSize() != 256)) {
        std::abort();
    }
    ByteBuffer report;
    DWORD type = 0;
    if (printer.GetPrinterDataEx(CXString("PrinterDriverData"), CXString(PclHalftone::kTestHalftoneReport), report,
                                 &type) &&
        type == REG_BINARY && !(report == halftone)) {
        std::abort();
    }
    return 0;
}
