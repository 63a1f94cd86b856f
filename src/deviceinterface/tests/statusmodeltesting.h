// What the status and job source tests share: the plug-in's page sizes, a
// view of what a source wrote into a data model, the fixture tables and
// answers of the test devices, and the program's one fixture agent.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bidisourcetesting.h"
#include "dictionaryapplicationfeatureservices.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "deviceinterface/controllerfamilies.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "snmpdpeer.h"
#include "tavik/expectthrow.h"

namespace statusmodeltesting {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

// These helpers surround a source under test on both sides. FixtureAgent and FixtureText supply
// what the device answers, TestPageSizes answers the source's page size questions, and
// RecordingIntegrator catches the documents it hands over. ModelView then reads the current
// settings back as plain rows that a test can compare in one expectation. ModelView and
// RecordingIntegrator hold only a reference to the data model, so the model must outlive them. The
// agent is shared by the whole program and keeps its last table until another is given.
constexpr tagFeatureEnum F(int feature) { return tagFeatureEnum(feature); }
constexpr tagValueEnum V(int value) { return tagValueEnum(value); }
// Passed to the GetValue calls below that fill a variable instead of returning the value.
const auto kAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
constexpr tagValueEnum kUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;

// The controller families as the product data give them.
constexpr std::int32_t kTamarack = ControllerFamilies::kTamarack;
constexpr std::int32_t kHalcyon = ControllerFamilies::kHalcyon;
constexpr std::int32_t kQuilln = ControllerFamilies::kQuilln;
constexpr std::int32_t kBasalt = ControllerFamilies::kBasalt;
constexpr std::int32_t kObelisk = ControllerFamilies::kObelisk;
constexpr std::int32_t kLudgate = ControllerFamilies::kLudgate;

constexpr tagFeatureEnum kConnection = F(421);
constexpr tagFeatureEnum kAlerts = F(879);
constexpr tagFeatureEnum kSupplies = F(887);
constexpr tagFeatureEnum kTrays = F(192);
constexpr tagFeatureEnum kTrayName = F(710);
constexpr tagFeatureEnum kTrayStatus = F(196);
constexpr tagFeatureEnum kLocation = F(907);
constexpr tagValueEnum kConnectedWithData = V(8202);
constexpr tagValueEnum kDisconnected = V(8203);
constexpr tagValueEnum kCritical = V(9940);
constexpr tagValueEnum kWarning = V(9941);
constexpr tagValueEnum kInfo = V(9942);
constexpr tagValueEnum kCyan = V(9966);
constexpr tagValueEnum kMagenta = V(9968);
constexpr tagValueEnum kYellow = V(9975);
constexpr tagValueEnum kBlack = V(9960);
// Settings of a tray's effective media.
const SettingIdentifier kTrayMediaType(F(477), F(210), F(175));
// A path of three features, relative to one tray and not to the model's root. It differs from
// kTrayMediaType only in its last part, and suits ModelView::Option with an item from
// ModelView::Tray.
const SettingIdentifier kTraySizeOption(F(477), F(210), F(168));

// The value of the feature with that keyword (the test's own thread's dictionary).
inline tagValueEnum ValueOf(tagFeatureEnum feature, const char* keyword)
{
    return ValueId(FeatureId(feature), keyword).GetValueEnum();
}
inline tagValueEnum TrayValue(const char* name) { return ValueOf(kTrayName, name); }
inline tagValueEnum StatusValue(const char* name) { return ValueOf(kTrayStatus, name); }

// The plug-in's page sizes, over the full table of predefined sizes.
class TestPageSizes : public DictionaryApplicationFeatureServices {
public:
    PageSize SelectPageSize(const Dimension& first, const Dimension& second, const ValueId&, bool flag,
                            const std::vector<PageSize>* candidates) override
    {
        // Recorded before the lookup, so a size without a match still shows up in the list, in the
        // order of the questions.
        asked.push_back({first, second});
        EXPECT_FALSE(flag);
        EXPECT_EQ(candidates, nullptr);
        const auto entries = m_sizes.GetPageSizeEntryRefs(first, second);
        // Where several predefined sizes share the dimensions, the first entry wins; where none
        // fits, the caller gets a default-constructed PageSize.
        return entries.empty() ? PageSize() : PageSize(m_sizes, *entries.front());
    }
    std::vector<std::pair<Dimension, Dimension>> asked;

private:
    PageSizeDictionary m_sizes{nullptr, true};
};

// Equality covers all three fields, and the stream operator lets a failed expectation print the
// row. A critical alert reads {9940, "text", "uri"}, with the severity as its enum number.
struct AlertRow {
    tagValueEnum severity;
    std::string text;
    std::string uri;
    friend bool operator==(const AlertRow&, const AlertRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AlertRow& row)
    {
        return out << "{" << static_cast<int>(row.severity) << ", \"" << row.text << "\", \"" << row.uri << "\"}";
    }
};

// Compared and printed like AlertRow: cyan at level 40 reads {9966, 40}.
struct SupplyRow {
    tagValueEnum colorant;
    std::int32_t level;
    friend bool operator==(const SupplyRow&, const SupplyRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SupplyRow& row)
    {
        return out << "{" << static_cast<int>(row.colorant) << ", " << row.level << "}";
    }
};

// What a status or job source wrote into a data model's current settings.
class ModelView {
public:
    explicit ModelView(DataModelManager& model) : m_model(model) {}

    // Asked of the model on every call and not kept, so each reading goes through the model's
    // current feature services.
    FeatureServices& Services() { return m_model.GetFeatureServices(); }
    ListOfValuesRef List(tagFeatureEnum feature) { return Services().GetListOfValues(SettingIdentifier(feature)); }
    tagValueEnum Connection()
    {
        return Services().GetOptionFeature(SettingIdentifier(kConnection)).GetValue().GetValueEnum();
    }
    CXString Location()
    {
        CXString text;
        Services().GetStringFeature(SettingIdentifier(kLocation)).GetValue(text, kAssert);
        return text;
    }
    // The path is resolved within the list item, so the same identifier reads the first tray or
    // the third, depending on the item passed in.
    static tagValueEnum Option(ListOfFeaturesRef item, const SettingIdentifier& path)
    {
        return item.GetOptionFeatureFromContext(path).GetValue().GetValueEnum();
    }
    static std::int32_t Integer(ListOfFeaturesRef item, tagFeatureEnum feature)
    {
        // A start value that is easy to recognise: if GetValue wrote nothing, the row would show
        // -99 and not a believable level such as 0.
        std::int32_t value = -99;
        item.GetIntegerFeature(FeatureId(feature)).GetValue(value, kAssert);
        return value;
    }
    static std::string Text(ListOfFeaturesRef item, tagFeatureEnum feature)
    {
        CXString text;
        item.GetStringFeature(FeatureId(feature)).GetValue(text, kAssert);
        return text.ToUtf8();
    }
    // Rows keep the order of the model's list, so a comparison also checks the order in which the
    // alerts stand.
    std::vector<AlertRow> Alerts()
    {
        std::vector<AlertRow> rows;
        ListOfValuesRef alerts = List(kAlerts);
        for (unsigned int i = 0; i < alerts.GetNumItems(); ++i) {
            ListOfFeaturesRef item = alerts.GetListOfFeatures(i);
            // The features are read in the order of AlertRow's fields: 883 for the severity, 882
            // for the text and 884 for the address. Text and uri are both strings, so swapping
            // them would still compile.
            rows.push_back({Option(item, SettingIdentifier(F(883))), Text(item, F(882)), Text(item, F(884))});
        }
        return rows;
    }
    std::vector<SupplyRow> Supplies()
    {
        std::vector<SupplyRow> rows;
        ListOfValuesRef supplies = List(kSupplies);
        for (unsigned int i = 0; i < supplies.GetNumItems(); ++i) {
            ListOfFeaturesRef item = supplies.GetListOfFeatures(i);
            // Feature 889 gives the colorant and 891 the level.
            rows.push_back({Option(item, SettingIdentifier(F(889))), Integer(item, F(891))});
        }
        return rows;
    }
    std::vector<tagValueEnum> TrayNames()
    {
        std::vector<tagValueEnum> names;
        ListOfValuesRef trays = List(kTrays);
        for (unsigned int i = 0; i < trays.GetNumItems(); ++i) {
            names.push_back(Option(trays.GetListOfFeatures(i), SettingIdentifier(kTrayName)));
        }
        return names;
    }
    // Counts as TrayNames does: Tray(1) is the item whose name is TrayNames()[1]. The index is
    // passed on unchecked, so make sure of the number of trays first.
    ListOfFeaturesRef Tray(unsigned int index) { return List(kTrays).GetListOfFeatures(index); }

private:
    DataModelManager& m_model;
};

// The data model's integrator, with the documents handed to its import
// kept instead of imported (the document vocabulary is the translators').
class RecordingIntegrator : public SourceDataIntegratorInterfaces {
public:
    // Holds the arguments that differ between imports. The document is a member by value, so the
    // record does not depend on the caller's buffer staying alive.
    struct Import {
        ByteBuffer document;
        bool validate;
        SourceOfTranslatorDataEnum source;
        ImportListOfValuesActionEnum action;
    };
    explicit RecordingIntegrator(DataModelManager& model) : m_model(model) {}

    void ImportTkdfDocument(const ByteBuffer& document, bool validate, const std::vector<CXString>& requested,
                            const ValueId& operation, SourceOfTranslatorDataEnum source,
                            ImportListOfValuesActionEnum action) override
    {
        // The requested list and the operation are checked here instead of being recorded: a
        // source that passes anything but an empty list and the unspecified value fails its test
        // at the import itself.
        EXPECT_TRUE(requested.empty());
        EXPECT_EQ(operation.GetValueEnum(), kUnspecified);
        imports.push_back({document, validate, source, action});
    }
    // Capabilities are not intercepted. What a source registers goes into the real model and can
    // be read back from it.
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_model.GetCapabilitiesRef(); }

    std::vector<Import> imports;

private:
    DataModelManager& m_model;
};

using tavik::test::TraceCapture;

// Whether a line of the trace holds the text.
inline bool Traced(const TraceCapture& trace, const std::string& part)
{
    // A plain, case-sensitive search line by line: text that runs over two trace lines is not
    // found, and an empty text matches as soon as there is one line.
    for (const std::string& line : trace.lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The text of a file of the test devices' fixtures.
inline std::string FixtureText(const std::string& name)
{
    std::ifstream in(std::string(TAVIK_DEVICE_FIXTURES) + "/" + name);
    if (!in) {
        // The failure does not end the test, which goes on with an empty text; expectations that
        // fail after this one may simply follow from it. A fixture that exists but is empty gives
        // the same text without a failure.
        ADD_FAILURE() << "no fixture " << name;
        return std::string();
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's one SNMP fixture device, started on first use: starting an
// agent costs more than the requests of a test. Every test gives it the
// table it needs first.
inline tavik::peers::SnmpdPeer& FixtureAgent(const std::string& table)
{
    // A static local of an inline function is one object for the whole program, even when several
    // test files include this header. It is created by the first call and lives until the program
    // ends.
    static std::unique_ptr<tavik::peers::SnmpdPeer> agent;
    if (agent == nullptr) {
        agent = std::make_unique<tavik::peers::SnmpdPeer>(std::vector<std::string>{}, table);
    } else {
        // The same device gets a new table, so references from earlier calls see it too. After
        // FixtureAgent(a) and FixtureAgent(b) both results name one agent that answers from b; a
        // test cannot get two devices this way.
        agent->ReplaceFixtureTable(table);
    }
    return *agent;
}

}  // namespace statusmodeltesting
