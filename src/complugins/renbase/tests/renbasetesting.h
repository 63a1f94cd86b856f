// The rendering base's test fixture: a job's data model supporting exactly
// the settings a case names, a fake workflow wrapper that hands that model
// (and no feature manager unless given) to a host RenBase, the job's
// private DEVMODE with its attribute bytes and entries, and the printer's
// stored device settings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/tables/valuetablerow.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "devicelikemodel.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/datasource.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"

namespace renbasetesting {

using namespace RenBaseIds;
using namespace attributebytestesting;

// Every value the value tables give the feature.
inline std::vector<ValueId> TableValues(tagFeatureEnum feature)
{
    // A row can belong to several features, so the search looks through each row's whole feature
    // list. Repeats are not removed: a value found in two matching rows comes back twice, in table
    // order. A feature that no row names yields an empty list.
    std::vector<ValueId> values;
    // Parts are numbered from one and the upper bound is fixed here, so a part 36 would go
    // unsearched until this bound is raised.
    for (int part = 1; part <= 35; ++part) {
        const ValueTablePart rows = GetValueTablePart(part);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const ValueTableRow& row = rows.rows[i];
            for (std::size_t f = 0; f < row.featureCount; ++f) {
                if (row.features[f] == feature) {
                    values.emplace_back(static_cast<tagValueEnum>(row.value));
                }
            }
        }
    }
    return values;
}

// One supported setting: its path of features from the job root; an
// option's values (those of the tables when none are given).
struct Support {
    // Must hold at least one feature: the last element is read without a check, and it is the
    // setting itself; those before it are its ancestors.
    std::vector<tagFeatureEnum> path;
    // Read only when the last feature of the path has option syntax; for other syntaxes the list
    // is ignored.
    std::vector<int> values;
};

// Nests one identifier per step: for {kDocumentEncryptionCol, kEncryptionSalt} the first pass
// makes the collection's path, the second wraps it with the salt. An empty list returns the
// default identifier, which JobModelSource uses as the parent of the top-level features.
inline SettingIdentifier PathOf(const std::vector<tagFeatureEnum>& features)
{
    SettingIdentifier path;
    for (std::size_t i = 0; i < features.size(); ++i) {
        path = i == 0 ? SettingIdentifier(features[0]) : SettingIdentifier(path, features[i]);
    }
    return path;
}

// Supports the settings given, with their ancestors; integers with a range
// capability take 0 to 999999 (copies 1 to 999); the hook then sets
// defaults or more.
class JobModelSource : public DataSource {
public:
    using Hook = std::function<void(SourceDataIntegratorInterfaces&)>;
    explicit JobModelSource(std::vector<Support> supports, Hook hook = Hook())
        : m_supports(std::move(supports)), m_hook(std::move(hook))
    {
    }

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // Children grouped by parent path. The map orders its vector keys lexicographically, so a
        // shorter path sorts before its extensions and a parent's list is declared ahead of those
        // below it.
        std::map<std::vector<tagFeatureEnum>, std::vector<FeatureId>> members;
        for (const Support& support : m_supports) {
            for (std::size_t depth = 1; depth <= support.path.size(); ++depth) {
                // The path's first depth - 1 features. With {kDocumentEncryptionCol,
                // kEncryptionSalt}, depth 1 gives the empty root key and adds the collection;
                // depth 2 gives {kDocumentEncryptionCol} and adds the salt.
                const std::vector<tagFeatureEnum> parent(support.path.begin(), support.path.begin() + depth - 1);
                std::vector<FeatureId>& list = members[parent];
                const FeatureId feature(support.path[depth - 1]);
                // Settings may share ancestors: five entries of kEncryptedJob pass through
                // kDocumentEncryptionCol, which the root must still list once.
                if (std::find(list.begin(), list.end(), feature) == list.end()) {
                    list.push_back(feature);
                }
            }
        }
        // Declared only after the gathering is complete, so that one call per parent carries its
        // full list of children.
        for (const auto& [parent, list] : members) {
            caps.AddListOfFeaturesSupportedCapability(PathOf(parent), list, true);
        }
        // A second pass gives the settings themselves their capabilities; ancestors get none here
        // unless they are also named as a support of their own.
        for (const Support& support : m_supports) {
            const FeatureId feature(support.path.back());
            const SettingIdentifier path = PathOf(support.path);
            switch (feature.GetUniqueSyntax()) {
            case AttributeValue::AVTE_OPTION: {
                std::vector<ValueId> values;
                for (const int value : support.values) {
                    values.emplace_back(static_cast<tagValueEnum>(value));
                }
                caps.AddOptionsCapability(path, values.empty() ? TableValues(feature.GetFeatureEnum()) : values,
                                          false);
                break;
            }
            case AttributeValue::AVTE_INTEGER:
                // Copies start at 1, not 0, and are tested first so that the general range below
                // does not apply to them.
                if (feature.GetFeatureEnum() == kCopies) {
                    caps.AddIntegerRangeCapability(path, 1, 999);
                } else if (CapabilityId::DoesCapabilityIdExist(feature, DataModelIds::CAPTYPE_INT_RANGE)) {
                    // Not each integer feature has a range capability, so its existence is checked
                    // before one is added.
                    caps.AddIntegerRangeCapability(path, 0, 999999);
                }
                break;
            // Strings, booleans and other syntaxes need no more than their place in the parent's
            // feature list.
            default:
                break;
            }
        }
        // Runs last, when the lists and capabilities are already in place for it to build on. An
        // empty hook is skipped, since calling an empty std::function throws.
        if (m_hook) {
            m_hook(integrator);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::vector<Support> m_supports;
    Hook m_hook;
};

// Hands the test's model to the renderer as the job's wrapper would.
class FakeJobWrapper : public WorkflowObjectWithReusableDataModel {
public:
    // Both pointers are borrowed and never deleted here, so the model and the feature manager must
    // stay alive for as long as the wrapper is used.
    explicit FakeJobWrapper(DataModelManager* model, MsFeatureManager* features = nullptr)
        : m_pModel(model), m_pFeatures(features)
    {
    }
    DataModelManager* GetWorkflowDataModel() override { return m_pModel; }
    MsFeatureManager* GetMsFeatureManager() override { return m_pFeatures; }

private:
    DataModelManager* m_pModel;
    MsFeatureManager* m_pFeatures;
};

// A minimal concrete renderer: it contributes no data sources of its own, and its
// renderer-specific operation reports E_NOTIMPL.
class HostRenBase : public RenBase {
public:
    void ProvideDataSources(TaggedDataSourceList&) override {}
    HRESULT RendererSpecificOperation() override { return E_NOTIMPL; }
};

inline std::string Text(const ByteBuffer& bytes)
{
    // Built from pointer and size, so zero bytes inside the buffer do not cut the text short.
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

// The job's private DEVMODE: attribute bytes in entry 1, text entries.
class PrivateDevmode {
public:
    explicit PrivateDevmode(std::vector<AttributeBytes> settings = {},
                            const std::map<std::uint16_t, std::u16string>& texts = {},
                            std::function<void(DEVMODEW&)> publicFields = {})
    {
        // The settings pass through three layers: raw list, then the document-property namespace
        // of the data model, then the persistent state that is stored as entry 1.
        AttributeBytesRawList raw = Raw(std::move(settings));
        AttributeBytesNameSpaces spaces;
        spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
        const ByteBuffer state = PersistentAttributes(spaces).GetPersistentAttributesState();
        tavik::test::DevmodeBuilder builder;
        builder.Entry(1, std::vector<std::uint8_t>(state.GetData(), state.GetData() + state.GetSize()));
        for (const auto& [key, text] : texts) {
            builder.StringEntry(key, text);
        }
        if (publicFields) {
            builder.Public(publicFields);
        }
        // The bytes must be built before the XDevmode, because Devmode() points into this vector.
        // Changing the vector's size later could leave that pointer dangling.
        m_bytes = builder.Build();
        m_pDevmode = std::make_unique<XDevmode>(Devmode());
    }
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(m_bytes.data()); }
    XDevmode& Private() { return *m_pDevmode; }

private:
    std::vector<std::uint8_t> m_bytes;
    // Held by pointer because it can be made only in the constructor's body, once the bytes exist.
    std::unique_ptr<XDevmode> m_pDevmode;
};

// A printer whose stored device settings hold the entries.
inline void StoreDeviceSettings(Printer& printer, std::vector<AttributeBytes> entries)
{
    // The entries are packed into one raw list and stored as a single binary value under the
    // settings manager's value name.
    printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                Raw(std::move(entries)).GetAttributeBytesRawListState());
}

// A job: its model, the host renderer with the fake wrapper, the device
// object and the product.
class TicketJobFixture {
public:
    explicit TicketJobFixture(std::vector<Support> supports, JobModelSource::Hook hook = JobModelSource::Hook(),
                              const char* printerName = "Ticket Printer")
        : printer(CXString(printerName)), source(std::move(supports), std::move(hook))
    {
        // A printer that already has a port keeps it; otherwise a host is set before the handle is
        // fetched.
        if (printer.GetPrinterPort().IsEmpty()) {
            printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.76"));
        }
        handle = printer.GetPrinterHandle(false);
        // The model is filled from the address of the source member, and must exist before the
        // wrapper below takes its pointer.
        model = devicelikemodel::PopulateModel({&source});
        renderer.SetJobWrapper(new FakeJobWrapper(model.get()), nullptr);
        product.SetControllerFamily(8431);
        product.SetPrinterProductUniqueId(CXString("TKPT1"));
    }
    // The wrapper hands the renderer this same model, so a setting changed here before Generate is
    // what the ticket is made from.
    FeatureServices& Services() { return model->GetFeatureServices(); }

    // The ticket, with the gate's switch on unless the settings say otherwise.
    ByteBuffer Generate(PrivateDevmode& devmode, std::uint32_t kind = RenBase::kDriverPostScript,
                        std::uint32_t pcl5 = 4096)
    {
        ByteBuffer ticket;
        // A failure is recorded but does not stop the test, and the buffer is returned as it
        // stands. The job's own pdev is passed, so a case can read from it afterwards what was
        // decided, such as the encryption switch.
        EXPECT_TRUE(renderer.GenerateTkif(handle, devmode.Devmode(), &pdev, &devmode.Private(), ticket, kind, pcl5,
                                          &product, nullptr, nullptr));
        return ticket;
    }

    // Member order matters: destruction runs in reverse, so the renderer goes before the model its
    // wrapper points to, and the model before its source.
    Printer printer;
    HANDLE handle = nullptr;
    JobModelSource source;
    std::unique_ptr<DataModelManager> model;
    HostRenBase renderer;
    XOemPdev pdev;
    ProductData product;
};

// A secure-print job whose document encryption is asked for.
inline const std::vector<Support> kEncryptedJob = {
    {{kJobType}, {7890, 7891}},
    {{kJobPasswordOverride}, {}},
    {{kJobPassword}, {}},
    {{kJobPasswordEncryption}, {8795}},
    {{kPdlEncryptionEnabled}, {}},
    {{kDocumentEncryptionCol, kEncryptionAlgorithm}, {11048}},
    {{kDocumentEncryptionCol, kEncryptedPassphrase}, {}},
    {{kDocumentEncryptionCol, kHashAlgorithm}, {11063}},
    {{kDocumentEncryptionCol, kKeyGenerationIteration}, {}},
    {{kDocumentEncryptionCol, kEncryptionSalt}, {}},
};

inline AttributeBytes PrintTkif(bool on = true)
{
    return BooleanEntry(kPrintTkif, on);
}

}  // namespace renbasetesting
