#include "fixtureproducts.h"

#include <cstdlib>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devcapinterface.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceproduct.h"
#include "finisherconstraints.h"
#include "ticketproduct.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/simplefile.h"

namespace fixtureproducts {

namespace {

// A colour device of the obelisk and ludgate families: its colour
// transforms and adjustments, the print aspect and mode, the start sheet,
// the anti-wrinkle and the image options its job comments and page-device
// block carry, and the copies it takes (as tavik-host's device-like
// printer, 1 to 999). The device says it prints colour.
std::vector<OfferedFeature> ObeliskColourDeviceOffers()
{
    return {
        Boolean("color-supported", true),
        IntegerRange("copies", 1, 999),
        Keywords("color-adjustment-set", {"automatic", "none", "monochrome-grayscale", "simulate-srgb-display",
                                          "tkdv-use-printer-control-panel-setting", "tkdv-custom-color-correction"}),
        IntegerRange("adjust-lightness", -100, 100),
        IntegerRange("adjust-contrast", -100, 100),
        IntegerRange("adjust-saturation", -100, 100),
        IntegerRange("adjust-cyan-red", -100, 100),
        IntegerRange("adjust-magenta-green", -100, 100),
        IntegerRange("adjust-yellow-blue", -100, 100),
        Keywords("print-settings", {"none", "all-color-adjustments"}),
        Keywords("rgb-monochrome-grayline-mapping", {"automatic", "pure-black", "rich-black"}),
        Keywords("spot-color-mapping", {"use-pdl-values", "use-local-printer-values"}),
        Keywords("trapping", {"all", "off", "black-only"}),
        Keywords("line-thickening", {"standard", "pdl"}),
        Keywords("print-optimization-mixed-color-bw", {"eco-friendly", "speed"}),
        Keywords("print-quality-level", {"enhanced", "standard", "photographic", "fast-color", "toner-saver"}),
        Keywords("grain-compensation", {"off", "on"}),
        Keywords("job-sheets", {"none", "job-start-sheet"}),
    };
}

// A job-ticket device: it takes the job's ticket and the copies, collation
// and sides the ticket carries.
std::vector<OfferedFeature> JobTicketDeviceOffers()
{
    return {
        Boolean("tkdv-print-tkif"),
        IntegerRange("copies", 1, 999),
        Keywords("sheet-collate", {"collated", "uncollated"}),
        Keywords("sides", {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}),
    };
}

// A monochrome device of the halcyon family: the sides, page delivery,
// output bins and print qualities its page-device features carry.
std::vector<OfferedFeature> HalcyonDeviceOffers()
{
    return {
        Keywords("sides", {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}),
        Keywords("page-delivery", {"same-order-face-down", "reverse-order-face-up"}),
        Keywords("output-bin", {"top", "main", "stacker"}),
        Keywords("print-quality-level", {"standard", "enhanced"}),
    };
}

// A print server of the quilln family, printing without the job's ticket:
// the copies and sides the stream carries.
std::vector<OfferedFeature> QuillnDeviceOffers()
{
    return {
        IntegerRange("copies", 1, 999),
        Keywords("sides", {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}),
    };
}

// A halcyon device that holds secure jobs until their owner releases them
// with a passcode of 4 to 8 digits.
std::vector<OfferedFeature> HalcyonSecurePrintOffers()
{
    return {
        Keywords("tkdv-job-type", {"none", "normal-print", "secure-print"}),
        Passcode("job-password", 4, 8, "0123456789"),
    };
}

// A halcyon device that holds secure jobs for a passcode of 4 to 8 letters
// and digits, letter case counting.
std::vector<OfferedFeature> HalcyonLetterPasscodeOffers()
{
    return {
        Keywords("tkdv-job-type", {"none", "normal-print", "secure-print"}),
        Passcode("job-password", 4, 8, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    };
}

// A tamarack device that holds secure jobs until their owner releases them
// with a passcode of 4 digits: the family's job type procedure takes the
// passcode in a field of four (six only on the six-character models).
std::vector<OfferedFeature> TamarackSecurePrintOffers()
{
    return {
        Keywords("tkdv-job-type", {"none", "normal-print", "secure-print"}),
        Passcode("job-password", 4, 4, "0123456789"),
    };
}

// A halcyon device that sends the jobs of the fax job type as LAN faxes:
// it takes the fax settings (their collection), which is what offers the
// fax job type: the confirmation, the quality and the speed of the fax,
// and its passcode.
std::vector<OfferedFeature> HalcyonLanFaxOffers()
{
    return {
        Keywords("tkdv-job-type", {"none", "normal-print", "fax"}),
        Collection("fax-out-col",
                   {Keywords("confirmation-sheet", {"never", "after-all-recipients", "only-on-all-error",
                                                    "email-confirmation"}),
                    Keywords("output-quality", {"standard", "fine", "super-fine"}),
                    Keywords("send-speed", {"forced", "g3", "g3-auto", "g3-international"}),
                    // The job's fax passcode, which the device takes sealed.
                    Passcode("job-originating-user-password", 1, 20, "0123456789"),
                    Keywords("job-originating-user-password-encryption", {"tavik-simple-1"})}),
    };
}

// A monochrome quilln device with banner pages, colour effects, an office
// finisher that staples, installed, with the finishings it does (no
// finishing, one staple, two on the left: its finisher entry's), and the
// accounting systems it can be set up with (none set up). The stapling
// features themselves are the driver's, not the device's: the data model
// takes none of them from its document, and the driver offers them for
// the installed unit's positions that the device's finishings name.
std::vector<OfferedFeature> QuillnFinisherDeviceOffers()
{
    return {
        Keywords("finishings", {"3", "20", "28"}),
        Keywords("job-sheets", {"none", "job-start-sheet", "job-end-sheet"}),
        Keywords("color-effects-type", {"color", "monochrome-grayscale", "monochrome-custom"}),
        Collection("installable-options-actual-col",
                   {Keywords("installable-output-delivery-unit-actual", {"not-installed", "office-finisher"},
                             "office-finisher"),
                    Keywords("installable-job-accounting-system-actual",
                             {"none", "standard", "network", "internal-tallimar"}, "none")}),
    };
}

// A job-ticket device that holds secure jobs for a passcode of 4 to 8
// digits and takes their page description encrypted: the job's ticket
// carries the passcode sealed and the job's pass phrase wrapped.
std::vector<OfferedFeature> EncryptedSecurePrintOffers()
{
    std::vector<OfferedFeature> offers = JobTicketDeviceOffers();
    offers.push_back(Keywords("tkdv-job-type", {"none", "normal-print", "secure-print"}));
    offers.push_back(Passcode("job-password", 4, 8, "0123456789"));
    offers.push_back(Keywords("job-password-encryption", {"tavik-simple-1"}, "tavik-simple-1"));
    offers.push_back(Boolean("tkdv-pdl-encryption-enabled"));
    offers.push_back(Collection("document-encryption-col", {Keywords("encryption-algorithm", {"aes-256"}),
                                                            Bytes("encrypted-passphrase")}));
    return offers;
}

// A tamarack device with a finisher that staples, installed: the
// finishings of its finisher (one staple, two on the left, four), the
// sides and the paper sizes it takes. The driver's stapling features follow
// from them. The family's staple request names one staple only in the
// corner it gives it (front or rear, by paper and orientation) and two
// staples only on the left: a device of the family is asked for no other
// position, so the other corners (finishings "21" to "23") and the other
// edges ("29" to "31") are not among its finishings. Its paper sizes are
// the ones the small-paper rules test; a size it does not name
// prints as a custom size of its dimensions.
std::vector<OfferedFeature> TamarackFinisherDeviceOffers()
{
    return {
        Keywords("finishings", {"3", "20", "28", "2000"}),
        Keywords("sides", {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}),
        Collection("media-col", {Keywords("tkdv-media-size-option", {"na-letter", "na-legal", "iso-a3", "iso-a4",
                                                                     "iso-a5", "jis-b5", "iso-a6",
                                                                     "na-number-10-envelope"})}),
        Collection("installable-options-actual-col",
                   {Keywords("installable-output-delivery-unit-actual", {"not-installed", "c-class-finisher-advanced"},
                             "c-class-finisher-advanced")}),
    };
}

// An obelisk colour device with installed options (a hard disk, none
// installed, and the standard accounting system, set up), taking the
// job's ticket; that ticket level is what makes the driver keep the
// application's black and white in step with its own.
std::vector<OfferedFeature> ObeliskOptionsDeviceOffers()
{
    std::vector<OfferedFeature> offers = ObeliskColourDeviceOffers();
    // It reads the job's settings from the ticket, as every job-ticket
    // device does: without this its jobs would go out with none.
    offers.push_back(Boolean("tkdv-print-tkif"));
    offers.push_back(Collection(
        "installable-options-actual-col",
        {Keywords("installable-hard-drive-actual", {"not-installed", "installed"}, "not-installed"),
         Keywords("installable-job-accounting-system-actual", {"none", "standard"}, "standard")}));
    return offers;
}

// The input trays of tavik-host device's model, by name, so that the trays
// a device reports stay in the data model (a capabilities document names no
// nested collections: the trays' media are not offered).
std::vector<OfferedFeature> DeviceTrayOffers()
{
    return {Collection("input-trays-col", {Keywords("tray-name", {"tray-1", "tray-2", "tray-3", "bypass-tray"})})};
}

}  // namespace

const std::vector<FixtureProduct>& AllFixtureProducts()
{
    static const std::vector<FixtureProduct> products{
        {"halcyon", deviceproduct::kProductId, deviceproduct::kModelName, ControllerFamilies::kHalcyon, nullptr},
        {"tamarack", "TMR7", "Tamarack 7100", ControllerFamilies::kTamarack, nullptr, "tkdv-tamarack"},
        {"quilln", "QLN6", "Quilln 6400", ControllerFamilies::kQuilln, nullptr, "tkdv-quilln", nullptr,
         QuillnDeviceOffers()},
        // A monochrome basalt model with one black supply.
        {"basalt", "BSL8", "Basalt 8200", ControllerFamilies::kBasalt, nullptr, "tkdv-basalt", nullptr,
         DeviceTrayOffers(), nullptr, nullptr, -1, "MonoSingleBlack"},
        // A basalt model whose devices impose context-based restrictions.
        {"basalt-cbr", "BSL8C", "Basalt 8200 CBR", ControllerFamilies::kBasalt, nullptr, nullptr, nullptr, {},
         nullptr, nullptr, -1, nullptr, "1.0"},
        {"obelisk", "OBL9", "Obelisk 9300", ControllerFamilies::kObelisk, nullptr, "tkdv-obelisk", "Color",
         ObeliskColourDeviceOffers()},
        {"ludgate", "LDG4", "Ludgate 4500", ControllerFamilies::kLudgate, nullptr, "tkdv-ludgate", "Color",
         ObeliskColourDeviceOffers()},
        // A tamarack model that holds secure jobs for their passcode.
        {"tamarack-secure", "TMR7S", "Tamarack 7100 Secure", ControllerFamilies::kTamarack, nullptr, nullptr, nullptr,
         TamarackSecurePrintOffers()},
        // The tamarack family's universal driver configuration.
        {"universal", "TVK-TAM-UNIV", "Tamarack Universal", ControllerFamilies::kTamarack, nullptr},
        // A halcyon model that takes the job's attributes as "@PJL COMMENT"
        // lines of its PJL header (one of the job-attribute models).
        {"halcyon-jobattr", "TVK-H7250", "Halcyon 7250", ControllerFamilies::kHalcyon, nullptr, nullptr, nullptr,
         HalcyonDeviceOffers()},
        // A halcyon model that holds secure jobs for their passcode.
        {"halcyon-secure", "TVK-H7300S", "Halcyon 7300 Secure", ControllerFamilies::kHalcyon, nullptr, nullptr,
         nullptr, HalcyonSecurePrintOffers()},
        // A halcyon model that holds secure jobs for a passcode of letters
        // and digits.
        {"halcyon-secure-letters", "TVK-H7300L", "Halcyon 7300 Letters", ControllerFamilies::kHalcyon, nullptr,
         nullptr, nullptr, HalcyonLetterPasscodeOffers()},
        // A halcyon model that sends the jobs of the fax job type as LAN faxes.
        {"halcyon-fax", "TVK-H7400F", "Halcyon 7400 Fax", ControllerFamilies::kHalcyon, nullptr, nullptr, nullptr,
         HalcyonLanFaxOffers(), "1"},
        // A monochrome quilln model whose device the catalogue knows.
        {"quilln-finisher", "QLN7F", "Quilln 7600 Finisher", ControllerFamilies::kQuilln, nullptr, nullptr, nullptr,
         QuillnFinisherDeviceOffers(), nullptr, "1.3.6.1.4.1.57319.3.76", 0},
        // An obelisk model with installed options, taking its ticket.
        {"obelisk-options", "OBL9T", "Obelisk 9300 Options", ControllerFamilies::kObelisk, "1", nullptr, "Color",
         ObeliskOptionsDeviceOffers()},
        // A tamarack model whose devices staple, with the product's
        // constraints on stapling.
        {"tamarack-finisher", "TMR7F", "Tamarack 7100 Finisher", ControllerFamilies::kTamarack, nullptr, nullptr, nullptr,
         TamarackFinisherDeviceOffers(), nullptr, nullptr, -1, nullptr, nullptr, FinisherConstraints()},
        // A job-ticket model that holds secure jobs and takes them encrypted.
        {"halcyon-encrypted", "TVK-H7500E", "Halcyon 7500 Encrypted", ControllerFamilies::kHalcyon, "1", nullptr,
         nullptr, EncryptedSecurePrintOffers()},
        // The job-ticket product of tavik-host ticket, taking "@PJL TKPT " lines.
        {"tkpt", ticketproduct::kProductId, ticketproduct::kPrinterName, ControllerFamilies::kHalcyon, "1", nullptr,
         nullptr, JobTicketDeviceOffers()},
    };
    return products;
}

const FixtureProduct* FindFixtureProduct(const std::string& name)
{
    for (const FixtureProduct& product : AllFixtureProducts()) {
        if (name == product.name || (product.familyName != nullptr && name == product.familyName)) {
            return &product;
        }
    }
    return nullptr;
}

const FixtureProduct* FixtureProductFromEnvironment(std::string& error)
{
    const char* named = std::getenv("TAVIK_PRODUCT");
    if (named == nullptr || *named == '\0') {
        return &AllFixtureProducts().front();
    }
    const FixtureProduct* product = FindFixtureProduct(named);
    if (product == nullptr) {
        error = "TAVIK_PRODUCT \"" + std::string(named) + "\" names no fixture product (";
        for (const FixtureProduct& known : AllFixtureProducts()) {
            error += std::string(&known == &AllFixtureProducts().front() ? "" : ", ") + known.name;
        }
        error += ")";
    }
    return product;
}

// The product data's file kind of a model's constraint file.
constexpr std::int32_t kConstraintFileKind = 26;

// The value of the universal driver's family model ("tkdv-upd-family_m").
constexpr std::int32_t kFixtureFamilyModel = 8840;

void CatalogueFixtureProduct(const FixtureProduct& product)
{
    const CXString catalogue(ProductData::kCatalogKey);
    RegistryKey(3, catalogue, KEY_ALL_ACCESS, true).SetStringValue(ProductData::kInstalledProductValue, product.productId);
    RegistryKey models(3, catalogue + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true);
    models.SetStringValue(product.modelName, product.productId);
    // The driver's family model is served by the installed product too, so
    // that the universal workflow knows the device it prints to (and its
    // languages) without a model chosen.
    models.SetStringValue(ValueId(static_cast<DataModelIds::tagValueEnum>(kFixtureFamilyModel)).GetDisplayString(),
                          product.productId);
    const CXString products = catalogue + "\\" + ProductData::kCatalogProductsKey + "\\" + product.productId;
    RegistryKey facts(3, products, KEY_ALL_ACCESS, true);
    facts.SetLongValue(ProductData::kControllerFamilyValue, product.controllerFamily);
    facts.SetStringValue(ProductData::kModelNameValue, product.modelName);
    // The halcyon fixtures are 45-page-a-minute models; the others have no
    // rated speed.
    if (product.controllerFamily == ControllerFamilies::kHalcyon) {
        facts.SetLongValue(ProductData::kRatedSpeedValue, 45);
    } else {
        facts.DeleteValue(ProductData::kRatedSpeedValue);
    }
    // Every fixture is a product of the maker's own name.
    facts.SetLongValue(ProductData::kCompanyNameValue,
                       static_cast<std::int32_t>(ValueId(FeatureId("tkdv-printer-company-name"),
                                                         CXString("tkdv-printer-company-name-tavik"))
                                                     .GetValueEnum()));
    // The fixtures' devices speak PostScript: the driver's language check
    // before a job finds it among them.
    facts.SetLongValue(ProductData::kSupportedPdlsValue, 0x200);
    if (product.colorCapable >= 0) {
        facts.SetLongValue(ProductData::kColorCapableValue, product.colorCapable);
    } else {
        facts.DeleteValue(ProductData::kColorCapableValue);
    }
    if (product.deviceObjectIdentifier != nullptr) {
        RegistryKey(3, catalogue + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
            .SetStringValue(product.deviceObjectIdentifier, product.productId);
    }
    RegistryKey information(3, products + "\\" + ProductData::kInformationKey, KEY_ALL_ACCESS, true);
    if (product.colorCapability != nullptr) {
        information.SetStringValue("14", product.colorCapability);
    } else {
        information.DeleteValue("14");
    }
    if (product.tkptSupport != nullptr) {
        information.SetStringValue("TKPT_SUPPORT", product.tkptSupport);
    } else {
        information.DeleteValue("TKPT_SUPPORT");
    }
    if (product.lanFax != nullptr) {
        information.SetStringValue("LANFAX", product.lanFax);
    } else {
        information.DeleteValue("LANFAX");
    }
    if (product.suppliesLayout != nullptr) {
        information.SetStringValue("18", product.suppliesLayout);
    }
    if (product.cbrSupport != nullptr) {
        information.SetStringValue("CBR_SUPPORT", product.cbrSupport);
    } else {
        information.DeleteValue("CBR_SUPPORT");
    }
    // The capabilities document and the constraint file, beside the
    // driver's other files.
    RegistryKey files(3, products + "\\" + ProductData::kFilesKey, KEY_ALL_ACCESS, true);
    const CXString constraintKind = CXString::FromUtf8(std::to_string(kConstraintFileKind));
    if (product.constraints != nullptr) {
        const std::string text = product.constraints;
        const CXString constraintPath =
            CXString::FromUtf8(deviceproduct::DriverFolder() + "/" + product.productId + ".constraints.xml");
        SimpleFile(constraintPath, 0).WriteTheFile(ByteBuffer(text.data(), text.size()), 0);
        files.SetStringValue(constraintKind, constraintPath);
    } else {
        files.DeleteValue(constraintKind);
    }
    const CXString kind = CXString::FromUtf8(std::to_string(DevCapInterface::kCapabilitiesFileKind));
    if (product.offers.empty()) {
        files.DeleteValue(kind);
        return;
    }
    const std::string document = CapabilitiesDocument(product.offers);
    const CXString path = CXString::FromUtf8(deviceproduct::DriverFolder() + "/" + product.productId + ".tkcap");
    SimpleFile(path, 0).WriteTheFile(ByteBuffer(document.data(), document.size()), 0);
    files.SetStringValue(kind, path);
}

}  // namespace fixtureproducts
