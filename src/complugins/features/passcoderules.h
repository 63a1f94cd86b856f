// What a valid secure-print passcode is for one printer: its shortest and
// longest length and the characters it may use, for the job passcode
// ("job-password", also shown as "tkdv-priv-ui-secure-print-passcode") and
// the saved-job passcode ("save-password" below "job-save-disposition" /
// "save-info", shown as "tkdv-priv-ui-save-passcode").
//
// The rules come from the data model's string capabilities of the setting,
// or, when the rules were made with a workflow object and no data model,
// from the data-model information that object keeps for the printer (ids 2
// to 7): given both, the setting's own limits count, since the information
// is only what an earlier model left (or nothing, for a printer none was
// kept for). A rule that does not apply does not limit.
//
// The models on the product id list "SixCharacterPasscode" (ProductIdLists)
// take passcodes of exactly six characters while "tkdv-device-secure-print"
// is on; the list is configuration and empty unless set.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class FeatureServices;
class WorkflowBase;

class PasscodeRules {
public:
    // Either may be null; without feature services a workflow object
    // answers, asked for the printer.
    PasscodeRules(FeatureServices* featureServices, WorkflowBase* workflow, HANDLE printer);

    // The features 638 and 2055 (job passcode) and 640 and 2318 (saved-job
    // passcode) have rules. For any other feature the lengths are 0 and 12
    // and the characters empty, and applies is left as it was.
    std::int32_t GetMinimumLength(DataModelIds::tagFeatureEnum feature, bool& applies) const;
    std::int32_t GetMaximumLength(DataModelIds::tagFeatureEnum feature, bool& applies) const;
    CXString GetAllowedCharacters(DataModelIds::tagFeatureEnum feature, bool& applies) const;
    bool IsValidPasscode(DataModelIds::tagFeatureEnum feature, const CXString& passcode) const;

    FeatureServices* GetFeatureServices() const { return m_pFeatureServices; }
    WorkflowBase* GetWorkflow() const { return m_pWorkflow; }
    HANDLE GetPrinter() const { return m_hPrinter; }

private:
    enum class Kind { None, Job, SavedJob };
    static Kind KindOf(DataModelIds::tagFeatureEnum feature);
    bool IsSettingSupported(Kind kind) const;
    bool IsSixCharacterModel() const;
    std::int32_t GetLength(DataModelIds::tagFeatureEnum feature, bool& applies, bool maximum) const;

    FeatureServices* m_pFeatureServices;
    WorkflowBase* m_pWorkflow;
    HANDLE m_hPrinter;
};
