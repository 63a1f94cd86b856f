// A populated data model whose device supports media with named papers,
// the stock-file folder of its user, and helpers that write papers straight
// into the current settings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dictionaryapplicationfeatureservices.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/namedpaper/istocklibraryfetcher.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/namedpaper/namedpaperitem.h"
#include "datamodel/namedpaper/namedpaperitemlist.h"
#include "datamodel/namedpaper/namedpaperservices.h"
#include "datamodel/namedpaper/selectednamedpaperitems.h"
#include "datamodel/namedpaper/stocklibraryfetchobserver.h"
#include "tavik/testsupport.h"
#include "toolbelt/datasource.h"
#include "toolbelt/dimension.h"
#include "toolbelt/user.h"

namespace namedpapertesting {

using namespace DataModelIds;
using namespace NamedPaperIds;

// MediaDeviceSource offers neither kYellow nor kTreated among its options, which gives tests
// values the device does not list.
constexpr tagValueEnum kWhite = V(6751);
constexpr tagValueEnum kBlue = V(6754);
constexpr tagValueEnum kYellow = V(6753);
constexpr tagValueEnum kTransparency = V(6801);
constexpr tagValueEnum kGlossy = V(6931);
constexpr tagValueEnum kTreated = V(6936);

// The device's media capabilities, as a product's data gives them. Without
// media the named papers are not supported at all.
class MediaDeviceSource : public DataSource {
public:
    // Declares the capabilities from the top of the tree downwards. The three flags are read here,
    // during populating, so changing one later has no effect on a model that already exists.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // The address is supported even without media, so a test can set it on either kind of
        // device.
        std::vector<FeatureId> top{FeatureId(kDeviceAddress)};
        if (media) {
            for (const tagFeatureEnum f : {kMedia, kMediaCol, kEffectiveCol, kMediaOrMediaKeyName, kUseMediaByName,
                                           kListOrigin}) {
                top.emplace_back(f);
            }
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), top, true);
        if (!media) {
            return;
        }
        std::vector<FeatureId> mediaCol;
        for (const tagFeatureEnum f : {kMediaKey, kMediaSize, kMediaType, kMediaColor, kMediaWeightMetric,
                                       kMediaHoleCount, kSidesCoated, kMediaCoating, kMediaFrontCoating,
                                       kMediaBackCoating, kMediaRecycled, kMediaPrePrinted, kMediaSizeOption}) {
            mediaCol.emplace_back(f);
        }
        // The order count is declared in two places, as a member of the collection here and with
        // its ranges at the end. Both depend on the same flag and have to stay in step.
        if (orderCount) {
            mediaCol.emplace_back(kMediaOrderCount);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), mediaCol, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol, kMediaSize),
                                                  {FeatureId(kXDimension), FeatureId(kYDimension)}, true);
        // The effective collection holds a media collection of its own, with only the type and the
        // size option in it.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol), {FeatureId(kMediaCol)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol, kMediaCol),
                                                  {FeatureId(kMediaType), FeatureId(kMediaSizeOption)}, true);
        caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaType),
                                  {ValueId(kStationery), ValueId(kTransparency), ValueId(kPreCutTabs)}, true);
        // Allows media types beyond the three options listed above.
        if (userDefinedTypes) {
            caps.AddFeatureSupportingUserDefinedValuesCapability(SettingIdentifier(kMediaCol), FeatureId(kMediaType),
                                                                 true);
        }
        caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaColor), {ValueId(kWhite), ValueId(kBlue)}, true);
        caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kSidesCoated),
                                  {ValueId(kUncoated), ValueId(kOneSided), ValueId(kTwoSided)}, true);
        caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaFrontCoating),
                                  {ValueId(kCoatingNone), ValueId(kGlossy)}, true);
        // The second range starts right after the first, so no whole number is left out between 60
        // and 280. The order count ranges below do leave a gap, from 6 to 9.
        caps.AddListOfRangesCapability(SettingIdentifier(kMediaCol, kMediaWeightMetric),
                                       {RangeOfInteger(60, 220), RangeOfInteger(221, 280)}, true);
        if (orderCount) {
            caps.AddListOfRangesCapability(SettingIdentifier(kMediaCol, kMediaOrderCount),
                                           {RangeOfInteger(1, 5), RangeOfInteger(10, 20)}, true);
        }
    }
    void UpdateCurrentSettings(FeatureServices& /*services*/) override {}

    // Set these before Populate or MakeModel. With media off the other two are never looked at.
    bool media = true;
    bool orderCount = true;
    bool userDefinedTypes = true;
};

// Chooses Tabloid for every size and remembers what it was asked.
class TabloidPageSizes : public DictionaryApplicationFeatureServices {
public:
    // The flag and the list of candidate sizes are ignored. The dimensions are recorded in the
    // order they were passed, so a test can check which one came first.
    PageSize SelectPageSize(const Dimension& first, const Dimension& second, const ValueId& mediaType, bool,
                            const std::vector<PageSize>*) override
    {
        asked.push_back({first, second, mediaType});
        return PageSize(dictionary, dictionary.GetPageSizeEntryRef(ValueId(V(6431))));
    }
    struct Ask {
        Dimension x, y;
        ValueId type;
    };
    // One entry for each call, in call order, kept until a test clears it.
    std::vector<Ask> asked;
    PageSizeDictionary dictionary{nullptr, true};
};

// Hands over the bytes of a stock library, as a device would, or fails.
class FixtureFetcher : public IStockLibraryFetcher {
public:
    // The call is counted before the outcome is decided, so failed attempts count too. A failure
    // leaves the path untouched.
    bool GetStockLibraryDataFromDevice(const CXString& path) override
    {
        ++calls;
        if (!succeed) {
            return false;
        }
        // The stream is a temporary that closes at the end of this statement, so the bytes have
        // been handed to the file before the caller is told of success. Opening it also discards
        // any earlier content.
        std::ofstream(path.ToUtf8(), std::ios::binary) << library;
        return true;
    }
    std::string library;
    bool succeed = true;
    int calls = 0;
};

inline Dimension Um(double micrometres)
{
    return Dimension(micrometres, DU_MICROMETRES);
}

// The value is made for the media key feature. The tests also write it to the edit collection's
// name field.
inline ValueId Name(const char* name)
{
    return ValueId::GetValueIdForStringValue(FeatureId(kMediaKey), CXString(name));
}

inline std::string NameText(const ValueId& name)
{
    return name.GetDisplayString().ToUtf8();
}

// A file that cannot be opened reads as an empty string, so check that it exists where the
// difference matters.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The model is null until Populate is called, which leaves a test time to set the device flags
// first.
class NamedPaperModel : public tavik::test::StateRootTest {
protected:
    std::unique_ptr<DataModelManager> MakeModel(ApplicationFeatureServicesBase* application = nullptr)
    {
        auto made = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(),
                                                       application, false, false);
        // The model is given the address of the fixture's own source. That member is declared
        // before the model and therefore outlives it.
        std::vector<DataSource*> sources{&device};
        made->PopulateFromSourceData(sources, internalSources);
        return made;
    }
    // The new model is built first and then replaces the old one. Settings, lists and items
    // obtained earlier belong to the old model and must be fetched again, while files on disk
    // remain.
    void Populate(ApplicationFeatureServicesBase* application = nullptr) { model = MakeModel(application); }

    Settings& Current() { return model->GetCurrentSettingsRef(); }
    NamedPaperServices& Services() { return model->GetNamedPaperServices(); }

    // Only names the folder. A test that puts a file there itself has to create the folder first.
    static std::filesystem::path StockFolder()
    {
        return std::filesystem::path(User("PrinterDriver").GetPersonalFolder().ToUtf8()) / "Tavik";
    }
    static std::filesystem::path UserStockFile() { return StockFolder() / "TvkUserStocks.tkp"; }

    void SetOption(const SettingIdentifier& path, const ValueId& value) { Current().SetOptionValue(path, value); }
    void SetOption(const SettingIdentifier& path, tagValueEnum value) { SetOption(path, ValueId(value)); }
    ValueId Option(const SettingIdentifier& path)
    {
        ValueId value;
        Current().GetOptionValue(path, value);
        // A value may be held by a setting that is not specified. Such a setting yields a default
        // ValueId here, while RawOptionEnum still returns what is held.
        return Current().IsSettingSpecified(path) ? value : ValueId();
    }
    int OptionEnum(const SettingIdentifier& path) { return Option(path).GetValueEnum(); }
    // The value held, whatever the state of the collections around it.
    int RawOptionEnum(const SettingIdentifier& path)
    {
        ValueId value;
        Current().GetOptionValue(path, value);
        return value.GetValueEnum();
    }
    // A value of a paper's effective media collection, the collections made specified.
    void SetEffective(const SettingIdentifier& place, tagFeatureEnum feature, const ValueId& value)
    {
        SetOption(SettingIdentifier(place, kEffectiveCol, kMediaCol, feature), value);
        // Writing the value is not relied on to specify the collections around it, so both are
        // marked, the outer one first.
        Current().SetSettingState(SettingIdentifier(place, kEffectiveCol), true);
        Current().SetSettingState(SettingIdentifier(place, kEffectiveCol, kMediaCol), true);
    }
    bool Specified(const SettingIdentifier& path) { return Current().IsSettingSpecified(path); }
    std::int32_t Integer(const SettingIdentifier& path)
    {
        // Comes back unchanged if the read stores nothing, so -1 tells that apart from a zero.
        std::int32_t value = -1;
        Current().GetIntegerValue(path, value);
        return value;
    }
    bool Boolean(const SettingIdentifier& path)
    {
        bool value = false;
        Current().GetBooleanValue(path, value);
        return value;
    }

    // A paper entry of a list with its name and, optionally, a media type.
    SettingIdentifier WritePaper(bool userList, std::uint32_t index, const char* name,
                                 tagValueEnum type = kUnspecified)
    {
        // Writes the entry without notifying observers. Index 0 is the first entry, and the
        // returned path can be used to add more media values.
        const SettingIdentifier entry = PaperEntryPath(userList, index);
        SetOption(SettingIdentifier(entry, kMediaCol, kMediaKey), Name(name));
        // kUnspecified leaves the type unwritten instead of storing it as a value.
        if (type != kUnspecified) {
            SetOption(SettingIdentifier(entry, kMediaCol, kMediaType), type);
        }
        return entry;
    }

    // The names of a list in list order, and the entry index of each.
    static std::vector<std::string> Names(const NamedPaperItemList& list)
    {
        std::vector<std::string> names;
        // The list carries its own cursor, even when const, so each walk starts with a reset and
        // two walks over one list cannot be nested.
        list.ResetIndex();
        while (const NamedPaperItem* item = list.GetNextItemPtr()) {
            names.push_back(NameText(item->GetName()));
        }
        return names;
    }
    static std::vector<std::string> NamesWithEntries(const NamedPaperItemList& list)
    {
        std::vector<std::string> names;
        list.ResetIndex();
        while (const NamedPaperItem* item = list.GetNextItemPtr()) {
            // For example, "Bond@1" is the paper Bond held in entry 1, wherever sorting places it
            // in the list.
            names.push_back(NameText(item->GetName()) + "@" +
                            std::to_string(item->GetFeatureIdWithContext().GetLeafListOfValuesItemIdIndex()));
        }
        return names;
    }
    // The paper of that name in a list, or null.
    static NamedPaperItem* Find(NamedPaperItemList& list, const char* name)
    {
        // Returns the first match by exact display text. The list keeps ownership, so the pointer
        // is good only while the list holds that item.
        list.ResetIndex();
        while (NamedPaperItem* item = list.GetNextItemPtr()) {
            if (NameText(item->GetName()) == name) {
                return item;
            }
        }
        return nullptr;
    }

    MediaDeviceSource device;
    // The data model's own handlers, the media rules among them, which
    // react to what a copy writes; tests of the copy alone leave them out.
    bool internalSources = true;
    // Declared last and so destroyed first, while the device source it was populated from still
    // exists.
    std::unique_ptr<DataModelManager> model;
};

}  // namespace namedpapertesting
