// The bin answer ("XBinCaps"): one record per supported tray with its
// Windows bin number and a name that no other bin has.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/textresourceloader.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

// Every name is cut to this length before it enters the bin list, so duplicates are found among
// the shortened names: two long names that differ only after character 23 count as equal.
constexpr int kBinNameLength = 23;
// Bin numbers are 16-bit: new numbers stop there.
constexpr int kLargestBinNumber = 0xFFFF;

// The bin of a tray value that the tray handler does not number.
int TableBinNumber(tagValueEnum tray)
{
    switch (static_cast<int>(tray)) {
    case 5001:  // unspecified
    case 7165:  // automatic
        return 15;
    case 7122:  // "3"
        return 6;
    case 7123:  // "4"
        return 2;
    case 7124:  // "5"
        return 11;
    case 7125:  // "6"
        return 5;
    case 7147:  // top
        return 1;
    case 7148:  // auto
        return 7;
    case 7149:  // middle
        return 3;
    case 7151:  // bypass-tray
        return 4;
    case 7163:  // large-format
        return 10;
    case 7164:  // small-format
        return 9;
    default:
        return 0;
    }
}

}  // namespace

// The result tells whether the model listed any trays, not whether bins were added: it is false
// when only the automatic bin went in, and true even if every tray was skipped for its fuser
// position.
bool MSDeviceCapabilities::CollectTrayBins(std::vector<TrayBin>& bins, bool firstPass)
{
    ICapabilitiesIntegrator& caps = Capabilities();
    MediaHandler& media = Media();
    std::vector<ValueId> trays;
    // One of the masked bits is enough to choose the input trays; without any, they are still used
    // when the paper source feature is not available.
    const bool inputTrays =
        (m_uiDriverCapability & 0x80600) != 0 || !IsFeatureAvailable(FeatureId(kPclPaperSourceCol));
    if (inputTrays) {
        const SettingIdentifier inputTray(kMediaCol, kInputTray);
        if (caps.IsFeatureSupported(inputTray, true, true)) {
            caps.GetSupportedValues(inputTray, trays);
        }
    } else {
        caps.GetSupportedValues(SettingIdentifier(kPclPaperSourceCol, kPaperSourceNumber), trays);
    }

    // Where each tray sits against the fuser, from the trays the device
    // reported.
    std::map<tagValueEnum, tagValueEnum> fuserPositions;
    const bool useFuserPositions = inputTrays && m_pFeatureServices != nullptr;
    if (useFuserPositions && m_pFeatureServices->IsFeatureSupported(SettingIdentifier(kInputTraysCol), true)) {
        const ListOfValuesRef reported = m_pFeatureServices->GetListOfValues(SettingIdentifier(kInputTraysCol));
        for (unsigned int item = 0; item < reported.GetNumItems(); ++item) {
            const ListOfFeaturesRef tray = reported.GetListOfFeatures(item);
            const OptionFeatureRef position = tray.GetOptionFeature(FeatureId(kTrayFuserPosition));
            // A tray without a stated position is stored as unspecified, which differs from
            // kPostFuser and so keeps the tray in the answer. If a tray name is reported twice,
            // the last position counts.
            fuserPositions[tray.GetOptionFeature(FeatureId(kTrayName)).GetValue().GetValueEnum()] =
                position.IsSpecified() ? position.GetValue().GetValueEnum() : kUnspecified;
        }
    }

    // The second pass only adds trays the mapping numbered anew: the
    // automatic bin of the first pass is not repeated.
    if (firstPass && std::find(trays.begin(), trays.end(), ValueId(kTrayAutomatic)) == trays.end()) {
        bins.push_back({static_cast<std::uint16_t>(kBinFormSource), kTrayAutomatic,
                        TextResourceLoader::LoadStringW(kTextAutomaticBin).Left(kBinNameLength)});
    }

    int counter = 1;
    // Declared outside the loop, so a tray missing from the map goes by the decision made for the
    // last tray that was found there.
    bool include = true;
    // Trays are walked from last to first, so among trays needing a new number the one listed last
    // gets the lowest.
    for (auto it = trays.rbegin(); it != trays.rend(); ++it) {
        const ValueId& tray = *it;
        if (useFuserPositions) {
            const auto found = fuserPositions.find(tray.GetValueEnum());
            if (found != fuserPositions.end()) {
                include = found->second != kPostFuser;
            }
        }
        if (!include) {
            continue;
        }
        bool newlyNumbered = false;
        // The handler's own number has priority, then the fixed table; only a tray with neither
        // gets a number derived below.
        int bin = static_cast<int>(media.GetMsTrayId(tray, true));
        if (bin == 0) {
            bin = TableBinNumber(tray.GetValueEnum());
        }
        if (bin == 0) {
            if (media.IsTrayMediaType(tray)) {
                // The mask keeps the number within the 16 bits that the record can hold.
                bin = static_cast<int>(tray.GetValueEnum()) & 0xFFFF;
            } else {
                // With counter at 1 the search starts at kFirstNewBin + 1. If that number and the
                // next are taken, the tray gets kFirstNewBin + 3 and counter becomes 3. The upper
                // bound keeps the later cast to 16 bits from wrapping.
                bin = kFirstNewBin + counter;
                while (bin < kLargestBinNumber && media.GetTrayEnum(static_cast<std::uint32_t>(bin)) != kUnspecified) {
                    ++bin;
                }
                // The next search begins at the number just given, not after it, so it moves on
                // only if GetTrayEnum reports that number as taken once SetMsTrayId has run.
                counter = bin - kFirstNewBin;
                newlyNumbered = true;
            }
        }
        const CXString name = media.GetTrayName(tray, true).Left(kBinNameLength);
        // Done on both passes and for each tray not skipped, even when no bin is appended.
        media.SetMsTrayId(tray, static_cast<std::uint32_t>(bin), name);
        if (firstPass || newlyNumbered) {
            bins.push_back({static_cast<std::uint16_t>(bin), tray.GetValueEnum(), name});
        }
    }
    return !trays.empty();
}

void MSDeviceCapabilities::MakeBinNamesUnique(std::vector<TrayBin>& bins)
{
    // Sorting first lets the lowest bin number keep the plain name; bins with equal numbers keep
    // their order.
    std::stable_sort(bins.begin(), bins.end(),
                     [](const TrayBin& a, const TrayBin& b) { return a.binId < b.binId; });
    // The keys are the names in use; the value is the last suffix number tried for that name.
    std::map<CXString, int> counters;
    // Repeats are renamed only after all names are registered, so a new name cannot take one that
    // a later bin already has. The pointers stay valid because the vector is not resized or sorted
    // meanwhile.
    std::vector<TrayBin*> repeated;
    for (TrayBin& bin : bins) {
        if (!counters.emplace(bin.name, 0).second) {
            repeated.push_back(&bin);
        }
    }
    for (TrayBin* bin : repeated) {
        const CXString original = bin->name;
        CXString candidate;
        do {
            // The suffix replaces the end of the name: three bins called "Tray 1" become "Tray 1",
            // "Tray~1" and "Tray~2". If "Tray~1" already exists, the loop goes on to "~2".
            const int counter = ++counters[original];
            const CXString suffix = TavikUtilities::formatString("~%d", counter);
            // A name shorter than its suffix keeps none of its characters.
            const int kept = std::max(0, original.GetLength() - suffix.GetLength());
            candidate = original.Left(kept) + suffix;
        } while (counters.count(candidate) != 0);
        bin->name = candidate.Left(kBinNameLength);
        counters.emplace(bin->name, 0);
    }
}

void MSDeviceCapabilities::BuildBinCaps()
{
    MediaHandler& media = Media();
    std::vector<TrayBin> bins;
    bool offered = CollectTrayBins(bins, true);
    if (media.IsTrayMappingEnabled() &&
        (m_pFeatureServices == nullptr || m_pFeatureServices->GetDataModelMode() == DM_MODE_DOCUMENT)) {
        std::vector<_tag_InputBinRec> mapped;
        media.GetMappedTrays(mapped);
        offered = offered || !mapped.empty();
        for (const _tag_InputBinRec& tray : mapped) {
            const std::uint16_t binId = tray.binId;
            const auto found = std::find_if(bins.begin(), bins.end(),
                                            [binId](const TrayBin& bin) { return bin.binId == binId; });
            const CXString name = GetDevCapsName(tray.name, sizeof tray.name).Left(kBinNameLength);
            // A mapped tray takes over the bin with its number, replacing tray value and name, so
            // the number is not listed twice.
            if (found != bins.end()) {
                found->trayValue = tray.trayValue;
                found->name = name;
            } else {
                bins.push_back({binId, tray.trayValue, name});
            }
        }
        CollectTrayBins(bins, false);
    }
    // A model without trays (the user-interface plug-in's own, which has no
    // device behind it) would leave the automatic bin alone in place of the
    // device's trays.
    if (!offered && HoldsRecords(kAnswerBins)) {
        return;
    }
    // Must precede the final sort, because it reorders the bins by number alone.
    MakeBinNamesUnique(bins);
    // Possible when the model lists the automatic tray itself, so none is added, and every tray is
    // skipped.
    if (bins.empty()) {
        DropAnswer(kAnswerBins);
        return;
    }
    // The automatic bin first, then by number.
    std::stable_sort(bins.begin(), bins.end(), [](const TrayBin& a, const TrayBin& b) {
        if ((a.binId == kBinFormSource) != (b.binId == kBinFormSource)) {
            return a.binId == kBinFormSource;
        }
        return a.binId < b.binId;
    });
    // The size must match what is written below: one header and one record per bin.
    ByteBuffer& blob = StartAnswer(kAnswerBins, sizeof(DevCapsListHeader) + bins.size() * sizeof(_tag_InputBinCapsRec));
    DevCapsListHeader header{};
    header.count = static_cast<std::uint32_t>(bins.size());
    std::memcpy(blob.GetData(), &header, sizeof header);
    std::uint8_t* at = blob.GetData() + sizeof header;
    for (const TrayBin& bin : bins) {
        // Zeroed for each bin, so fields not set here go out as zero.
        _tag_InputBinCapsRec record{};
        record.binId = bin.binId;
        record.trayValue = bin.trayValue;
        SetDevCapsName(record.name, sizeof record.name, bin.name);
        std::memcpy(at, &record, sizeof record);
        at += sizeof record;
    }
    FinishAnswer(kAnswerBins);
}
