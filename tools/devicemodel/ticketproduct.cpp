#include "ticketproduct.h"

#include <memory>
#include <vector>

#include "complugins/renbase/renbasefeatures.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"

namespace ticketproduct {

using namespace RenBaseIds;

namespace {

std::vector<ValueId> TicketProductValues(std::initializer_list<tagValueEnum> values)
{
    return std::vector<ValueId>(values.begin(), values.end());
}

}  // namespace

void TicketProductSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(),
        {FeatureId(kJobType), FeatureId(kJobPasswordOverride), FeatureId(kDocumentFormat),
         FeatureId(kCreatorNameAttributes), FeatureId(kCreatorVersionAttributes), FeatureId(kPdlEncryptionEnabled),
         FeatureId(kDocumentEncryptionCol)},
        true);
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(kDocumentEncryptionCol),
        {FeatureId(kEncryptionAlgorithm), FeatureId(kEncryptedPassphrase), FeatureId(kHashAlgorithm),
         FeatureId(kKeyGenerationIteration), FeatureId(kEncryptionSalt)},
        true);
    caps.AddOptionsCapability(SettingIdentifier(kJobType), TicketProductValues({kNormalPrint, kSecurePrint}), false);
    caps.AddOptionsCapability(SettingIdentifier(kJobPasswordEncryption), TicketProductValues({kTavikSimple1}), false);
    caps.AddOptionsCapability(SettingIdentifier(kDocumentFormat), TicketProductValues({kFormatPostScript}), false);
    caps.AddOptionsCapability(SettingIdentifier(kCreatorNameAttributes), TicketProductValues({kPsDriver}), false);
    caps.AddOptionsCapability(SettingIdentifier(kDocumentEncryptionCol, kEncryptionAlgorithm),
                              TicketProductValues({kAes256}), false);
    caps.AddOptionsCapability(SettingIdentifier(kDocumentEncryptionCol, kHashAlgorithm),
                              TicketProductValues({kSha256}), false);
    caps.AddIntegerRangeCapability(SettingIdentifier(kDocumentEncryptionCol, kKeyGenerationIteration), 10000,
                                   100000000);
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetOptionFeature(FeatureId(kJobType)).SetValue(ValueId(kNormalPrint));
}

ProductData MakeProductData(bool pjlTickets)
{
    ProductData product;
    product.SetControllerFamily(8431);
    product.SetPrinterProductUniqueId(CXString(kProductId));
    product.SetPrinterName(CXString(kPrinterName));
    product.SetInfo(CXString("TKPT_SUPPORT"), CXString(pjlTickets ? "1" : "0"));
    return product;
}

void StoreDeviceSettings(Printer& printer, bool asciiJobTicketRequired)
{
    AttributeBytesRawList options;
    if (asciiJobTicketRequired) {
        options.AddAttributeBytes(AttributeBytes(
            std::make_unique<AttributeBytesFeatureId>(kInstallableAsciiJobTicket),
            std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(kAsciiJobTicketRequired),
                                                        true)));
    }
    AttributeBytesRawList settings;
    settings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(kInstalledOptions),
                                              std::make_unique<AttributeBytesListValue>(0, options)));
    printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                settings.GetAttributeBytesRawListState());
}

}  // namespace ticketproduct
