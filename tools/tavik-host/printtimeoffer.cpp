/*
 * Runs a plug-in's print-time validation on a copy of a DEVMODE and answers questions from the
 * model it returns. The constructor does the costly part once: a Run opens the printer, loads the
 * module, checks the DEVMODE and calls the export, and m_run is set only when a model came of it.
 * Keeps, KeepsVia and JobValue then read that one model through m_run, and answer false when there
 * is none. A TavikException thrown by a query of the model also counts as false.
 */
#include "printtimeoffer.h"

#include <algorithm>
#include <cstdio>

#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settings.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "pscore/pscorehelpers.h"
#include "spooler/printerhandle.h"
#include "toolbelt/tavikexception.h"
#include "win/devmode.h"
#include "win/moduleapi.h"
#include "win/unicodetext.h"

namespace {

// The user-interface plug-in beside the program and its validation export,
// as the rendering plug-in loads them.
constexpr const char* kPrintTimeModule = "libpanelsC.so";
constexpr const char* kPrintTimeExport = "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode";
using PrintTimeValidation = WorkflowObjectWithReusableDataModel* (*)(HANDLE, DEVMODEW*, IPrintCoreHelper*);

}  // namespace

// What the validation holds, given back in the order it was taken.
class PrintTimeModel::Run {
public:
    explicit Run(const std::string& printerName)
    {
        const std::u16string name = Utf8ToUtf16(printerName);
        // A failed open is not reported here: the null handle makes Validate give the reason and
        // the destructor skip ClosePrinter.
        if (!OpenPrinterW(reinterpret_cast<LPCWSTR>(name.c_str()), &m_printer, nullptr)) {
            m_printer = nullptr;
        }
    }
    // Also runs after a validation that stopped half way, so each member may still be null. The
    // DEVMODE buffer is a member and is freed only after this body, so it outlives the holder that
    // was made from it.
    ~Run()
    {
        // The model goes while the module that made it is loaded.
        delete m_holder;
        if (m_coreHelper != nullptr) {
            m_coreHelper->Release();
        }
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
        if (m_printer != nullptr) {
            ClosePrinter(m_printer);
        }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The print-time model of the DEVMODE; null with the reason in error.
    DataModelManager* Validate(const std::string& printerName, std::vector<std::uint8_t> devmode, std::string& error)
    {
        if (m_printer == nullptr) {
            error = "no printer \"" + printerName + "\" is installed";
            return nullptr;
        }
        // Stored in the member at once, so that the destructor frees the module even when the
        // export is not found in it.
        m_module = LoadSiblingOrDriverFolderModule(m_printer, CXString(kPrintTimeModule));
        const auto validate =
            m_module != nullptr ? reinterpret_cast<PrintTimeValidation>(GetProcAddress(m_module, kPrintTimeExport))
                                : nullptr;
        if (validate == nullptr) {
            error = std::string("the user-interface plug-in ") + kPrintTimeModule + " beside the program cannot be loaded";
            return nullptr;
        }
        // The validation gets a bare pointer without a length, so the sizes inside the DEVMODE are
        // held against the vector before the cast.
        if (!IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
            error = "the printer's DEVMODE does not hold together";
            return nullptr;
        }
        // The bytes move into the member before their address is given out, so the pointer stays
        // good as long as this Run. The parameter is already a copy; the caller's vector is not
        // touched.
        m_devmode = std::move(devmode);
        // The job's core driver answers the core's own settings of the DEVMODE.
        m_coreHelper = new PsCoreSettingsHelper();
        m_holder = validate(m_printer, reinterpret_cast<DEVMODEW*>(m_devmode.data()), m_coreHelper);
        // The model is reached through the holder, and only the holder is deleted.
        m_model = m_holder != nullptr ? m_holder->GetWorkflowDataModel() : nullptr;
        if (m_model == nullptr) {
            error = "the print-time validation of the printer's DEVMODE made no model";
        }
        return m_model;
    }

    DataModelManager* Model() const { return m_model; }

private:
    HANDLE m_printer = nullptr;
    HMODULE m_module = nullptr;
    std::vector<std::uint8_t> m_devmode;
    PsCoreSettingsHelper* m_coreHelper = nullptr;
    WorkflowObjectWithReusableDataModel* m_holder = nullptr;
    DataModelManager* m_model = nullptr;
};

PrintTimeModel::PrintTimeModel(const std::string& printerName, const std::vector<std::uint8_t>& devmode)
{
    try {
        auto run = std::make_unique<Run>(printerName);
        // On failure the local Run dies at the end of the try block and gives back what it took;
        // only m_error remains, and Valid() is false.
        if (run->Validate(printerName, devmode, m_error) != nullptr) {
            m_run = std::move(run);
        }
    } catch (const TavikException& e) {
        m_error = "the print-time validation failed: " + DescribeFailure(e);
    }
}

PrintTimeModel::~PrintTimeModel() = default;

bool PrintTimeModel::Valid() const
{
    return m_run != nullptr;
}

bool PrintTimeModel::Keeps(const std::string& keyword, const std::string& value) const
{
    if (m_run == nullptr) {
        return false;
    }
    DataModelManager& model = *m_run->Model();
    SettingIdentifier setting;
    FeatureId feature;
    // Walks the path one name at a time. For "a/b" the first round finds the slash at 1 and makes
    // the setting a; the second starts at 2, finds no slash and nests b under a. An unknown name
    // ends the walk with false. Afterwards feature is the last name, the one whose syntax and
    // values count below.
    for (std::string::size_type start = 0;;) {
        const std::string::size_type slash = keyword.find('/', start);
        const CXString name = CXString::FromUtf8(keyword.substr(start, slash == std::string::npos ? slash : slash - start));
        if (!FeatureId::DoesFeatureIdExist(name)) {
            return false;
        }
        feature = FeatureId(name);
        setting = start == 0 ? SettingIdentifier(feature) : SettingIdentifier(setting, feature);
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    try {
        // The validation tests a setting's support, and its value, only
        // where the feature's policy says so; the rest it keeps as given.
        const FeaturePolicies& policies = model.GetFeaturePoliciesRef();
        if (policies.IsSupportForFeatureValidated(setting) && !model.IsFeatureSupported(setting, false)) {
            return false;
        }
        // From here on the setting itself is kept. Its value matters only when one was given, the
        // feature is an option and the policy has values tested.
        if (value.empty() || feature.GetUniqueSyntax() != AttributeValue::AVTE_OPTION ||
            !policies.AreValuesForFeatureValidated(setting)) {
            return true;
        }
        std::vector<ValueId> supported;
        // Without a list of supported values there is nothing to hold the value against, so it
        // counts as kept.
        if (!model.GetCapabilitiesRef().GetSupportedValues(setting, supported) || supported.empty()) {
            return true;
        }
        const CXString name = CXString::FromUtf8(value);
        // The name is looked up first, so a ValueId is made only for a value the feature knows.
        return ValueId::DoesValueIdExist(feature, name) &&
               std::find(supported.begin(), supported.end(), ValueId(feature, name)) != supported.end();
    } catch (const TavikException&) {
        return false;
    }
}

bool PrintTimeModel::KeepsVia(const std::string& via, const std::string& value) const
{
    if (m_run == nullptr) {
        return false;
    }
    const CXString name = CXString::FromUtf8(via);
    // Paths, unknown names and features of another syntax go to Keeps, which refuses the unknown
    // ones itself. The tests stand in this order so that a FeatureId is made only from a name that
    // exists.
    if (via.find('/') != std::string::npos || !FeatureId::DoesFeatureIdExist(name) ||
        FeatureId(name).GetUniqueSyntax() != AttributeValue::AVTE_RESOLUTION) {
        return Keeps(via, std::string());
    }
    int crossFeed = 0;
    int feed = 0;
    int units = 0;
    char end = 0;
    // The final %c catches trailing text: "1200 x 1200 x 3" converts three items and passes, "1200
    // x 1200 x 3a" converts four and "1200 x 1200" two, and both are refused.
    if (std::sscanf(value.c_str(), "%d x %d x %d%c", &crossFeed, &feed, &units, &end) != 3) {
        return false;
    }
    try {
        std::vector<Resolution> supported;
        m_run->Model()->GetCapabilitiesRef().GetResolutions(SettingIdentifier(FeatureId(name)), supported);
        return std::find(supported.begin(), supported.end(), Resolution(crossFeed, feed, units)) != supported.end();
    } catch (const TavikException&) {
        return false;
    }
}

bool PrintTimeModel::JobValue(const std::string& keyword, std::string& value) const
{
    SettingIdentifier setting;
    if (m_run == nullptr || !OfferedSettingOfKeyword(keyword, setting)) {
        return false;
    }
    try {
        DataModelManager& model = *m_run->Model();
        // The defaults are asked only when the current settings give no value.
        return OfferedValueIn(model.GetCurrentSettingsRef(), setting, value) ||
               OfferedValueIn(model.GetDefaultSettingsRef().GetSettings(DataModelIds::DEFAULT_SETTINGS_ACTIVE), setting,
                              value);
    } catch (const TavikException&) {
        return false;
    }
}
