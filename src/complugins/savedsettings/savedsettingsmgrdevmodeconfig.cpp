// The administrator's common configuration folded into a DEVMODE's private
// settings while the user-interface plug-in merges it: the settings list of
// the private block and the public part (through the DEVMODE layer), and the
// black-and-white synchronisation switch of the printer.
#include <memory>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tavikexception.h"

using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

namespace {

// The public DEVMODE layer's features: the TrueType option and duplex.
constexpr std::int32_t kMsTrueTypeOption = 11;
// The item number in the public part, used for reading the current duplex mode as well as for
// writing the new one. The configuration's own feature for sides is a different number.
constexpr std::int32_t kMsDuplex = 10;
// Private features with handling of their own.
constexpr std::int32_t kTrueTypeOption = 11;
constexpr std::int32_t kSsdcDeviceSecurePrintOnly = 486;
constexpr std::int32_t kBlackAndWhiteSync = 971;
// Their values.
constexpr std::int32_t kSsdcSecurePrintOnlyEnabled = 8620;
constexpr std::int32_t kSecurePrintJobType = 7891;
// These two are configuration values, not flags. The printer's switch is a boolean, so it is
// translated into one of them for comparison and back again for writing.
constexpr std::int32_t kBlackAndWhiteSyncOff = 10300;
constexpr std::int32_t kBlackAndWhiteSyncOn = 10301;

// The options that are set when they differ, and removed for "unspecified".
constexpr std::int32_t kPlainOptions[] = {52, 54, 150, 215, 673, 706, 799, 931, 947, 948, 949, 950, 1050};

// Features outside this table and without a branch of their own are ignored by
// ApplyCommonFeatureSettingsToDevmode, so a new simple option takes effect only once it is listed.
bool IsPlainOption(std::int32_t feature)
{
    for (const std::int32_t plain : kPlainOptions) {
        if (plain == feature) {
            return true;
        }
    }
    return false;
}

AttributeBytesOptionValue OptionValue(std::int32_t value)
{
    return AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true);
}

// Sets the option to the value, or removes it for "unspecified"; true when
// the list changed.
bool SetOrRemoveOption(AttributeBytesIndexedList& settings, std::int32_t feature, std::int32_t value)
{
    const AttributeBytesFeatureId id(feature);
    bool found = false;
    // The flag separates an absent option from a stored one, which the returned value alone might
    // not do.
    const std::int32_t current = settings.GetOptionValue(id, &found);
    if (value == VAL_UNSPECIFIED) {
        // Removing an option that is not there is no change, so the result is false in that case.
        return found && settings.DeleteAttributesBytes(id);
    }
    // With 5 stored, a wanted 5 returns false and leaves the list alone, while a wanted 6 is
    // written and returns true. An absent option is written in any case.
    if (found && current == value) {
        return false;
    }
    settings.SetAttributeBytes(id, OptionValue(value));
    return true;
}

// The collection becomes exactly one item holding the value; true when it
// was anything else.
bool SetOneItemCollection(AttributeBytesIndexedList& settings, std::int32_t feature, std::int32_t value)
{
    const AttributeBytesFeatureId id(feature);
    const std::unique_ptr<AttributeBytesIndexedList> items = settings.GetCollection(id);
    // Only a collection of exactly one item can already be right. Its value is read through the id
    // of that item, whatever the id is.
    if (items != nullptr && items->GetNumberOfAttributeBytes() == 1) {
        AttributeBytesListIterator it = items->GetIterator();
        if (items->GetOptionValue(items->GetNextAttributeBytes(it).GetAttributeBytesId()) == value) {
            return false;
        }
    }
    AttributeBytesRawList members;
    members.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesListOfValuesItemId>(0),
                                             std::make_unique<AttributeBytesOptionValue>(
                                                 std::make_unique<AttributeBytesValueId>(value), true)));
    settings.SetAttributeBytes(id, AttributeBytesListValue(0, members));
    return true;
}

}  // namespace

// The result covers the settings list only. What is written to the public part or to the
// synchronisation switch does not show in it, and colour effects have a flag of their own, which
// this method sets but never clears, so the caller has to initialise it.
bool SavedSettingsMgr::ApplyCommonFeatureSettingsToDevmode(XDevmode& devmode, MsDevmodeBase* publicDevmode,
                                                           HANDLE printer, const CXString& driverName,
                                                           const CXString& name, bool defaultsFirst,
                                                           std::int32_t workflowType,
                                                           std::unique_ptr<AttributeBytesIndexedList>& settings,
                                                           bool& colorEffectsChanged)
{
    bool changed = false;
    try {
        CommonFeatureConfigMgr configuration;
        configuration.Initialize(printer, driverName, name, workflowType);
        std::vector<ConfigurationEntry> entries;
        configuration.MapConfigurationToFeatures(entries);

        const CXString syncPath = TavikUtilities::MakeStoragePath(name, TavikUtilities::GetAdminKey());
        const CXString syncValue = TavikUtilities::GetBWSyncKey();
        // Read once before the loop, so that the final comparison is against the state the printer
        // had at the start.
        const std::int32_t currentSync =
            TavikUtilities::GetEnabledState(TavikUtilities::kAdminStorageRoot, syncPath, syncValue)
                ? kBlackAndWhiteSyncOn
                : kBlackAndWhiteSyncOff;
        // Begins with the current state, so a configuration without a valid entry for the switch
        // causes no write. If there are several, the last one wins.
        std::int32_t wantedSync = currentSync;

        // Creates the caller's list from the DEVMODE's on first need and edits that one from then
        // on. If the caller already passed a list, it is used as it is. A list that exists
        // afterwards does not prove a change, since the secure-print check creates it merely to
        // read; the return value tells.
        auto list = [&]() -> AttributeBytesIndexedList& {
            if (settings == nullptr) {
                settings = std::make_unique<AttributeBytesIndexedList>(devmode.GetAttributeBytesIndexedListRef());
            }
            return *settings;
        };
        for (const ConfigurationEntry& entry : entries) {
            const std::int32_t feature = entry.m_iFeature;
            const std::int32_t value = entry.m_eValue;
            // Handled ahead of the enforcement test, so it also applies when defaults go first.
            // What counts is the setting in the list, not the entry's own value. A job type entry
            // later in the configuration can still replace the job type set here.
            if (feature == kSsdcDeviceSecurePrintOnly) {
                // A printer that takes secure-print jobs only gets one.
                if (list().GetOptionValue(AttributeBytesFeatureId(kSsdcDeviceSecurePrintOnly)) == kSsdcSecurePrintOnlyEnabled) {
                    changed = SetOrRemoveOption(list(), ssf::kJobType, kSecurePrintJobType) || changed;
                }
                continue;
            }
            if (feature == kBlackAndWhiteSync) {
                // Any other value, unspecified included, leaves the wanted state alone.
                if (value == kBlackAndWhiteSyncOff || value == kBlackAndWhiteSyncOn) {
                    wantedSync = value;
                }
                continue;
            }
            // A plain default yields to the application's defaults when
            // those are applied first.
            if (entry.m_iEnforcement == ConfigurationEntry::ENFORCEMENT_NONE && defaultsFirst) {
                continue;
            }
            if (feature == kTrueTypeOption) {
                // The public part is optional. Without it, the TrueType and duplex entries are
                // skipped and the private settings are still processed.
                if (publicDevmode != nullptr) {
                    publicDevmode->SetMsFeatureValue(kMsTrueTypeOption, value, 1);
                }
            } else if (feature == ssf::kJobType) {
                changed = SetOrRemoveOption(list(), feature, value) || changed;
            } else if (feature == ssf::kSides) {
                if (publicDevmode != nullptr) {
                    std::int32_t sides = value;
                    if (value == ssf::kTwoSidedAny) {
                        // Either edge: the DEVMODE's own duplex mode stays,
                        // one-sided becomes long-edge.
                        const std::int32_t current = publicDevmode->GetMsFeatureValue(kMsDuplex, 1);
                        // A current short edge stays short edge and one-sided becomes long edge. A
                        // mode of 0 stays 0 and is then not written.
                        sides = current == VAL_SIDES_ONE_SIDED ? VAL_TWO_SIDED_LONG_EDGE : current;
                    }
                    if (sides != 0) {
                        publicDevmode->SetMsFeatureValue(kMsDuplex, sides, 1);
                    }
                }
            } else if (feature == ssf::kColorEffectsType) {
                // The helper returns false both for an equal value and for an unspecified one that
                // was not stored, so either case goes on to the check of the administrator's
                // defaults.
                if (SetOrRemoveOption(list(), feature, value)) {
                    changed = true;
                    colorEffectsChanged = true;
                } else {
                    // The same colour effects still count as a change while
                    // the administrator's document defaults are in force.
                    ByteBuffer adminDefaults;
                    if (Printer(printer).GetPrinterDataBytes(kAdminDocDefaultsValue, adminDefaults) &&
                        adminDefaults.GetSize() != 0) {
                        // Only the colour flag is raised here. The list is the same as before, so
                        // the general result is not affected.
                        colorEffectsChanged = true;
                    }
                }
            } else if (feature == ssf::kFinishings) {
                changed = SetOneItemCollection(list(), feature, value) || changed;
            } else if (IsPlainOption(feature)) {
                changed = SetOrRemoveOption(list(), feature, value) || changed;
            }
        }
        // Written once, after all entries have been seen, and only if the state differs. An
        // exception in the loop skips this step, so the printer's switch then stays as it was.
        if (wantedSync != currentSync) {
            TavikUtilities::SetEnabledState(TavikUtilities::kAdminStorageRoot, syncPath, syncValue,
                                            wantedSync == kBlackAndWhiteSyncOn);
        }
    } catch (const TavikException& error) {
        // The failure is reported and not passed on. Edits made before it stay in the list, and
        // the result still accounts for them.
        TavikException::DisplayExceptionMessage(
            false, true, &error, kExecutionContextSource, __LINE__,
            CXString("SavedSettingsMgr::ApplyCommonFeatureSettingsToDevmode"), nullptr, CXString(),
            CXString("An exception was thrown while applying common feature settings to Devmode:"));
    }
    return changed;
}
