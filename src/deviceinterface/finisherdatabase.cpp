#include "deviceinterface/finisherdatabase.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/moduleresource.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kDeliveryUnitElement = "installable-output-delivery-unit-actual";
const char* const kPunchUnitElement = "installable-hole-punch-unit-actual";

// The built-in document's entries, parsed once; empty with complete false
// when it could not be parsed whole.
struct BuiltInFinishers {
    std::vector<FinisherDBEntry> finishers;
    std::vector<FinisherDBPunchEntry> punchers;
    bool complete = false;
};

}  // namespace

FinisherDatabase::~FinisherDatabase()
{
    Clear();
}

void FinisherDatabase::Clear()
{
    for (auto& [unit, entry] : finishers) {
        delete entry;
    }
    for (auto& [unit, entry] : punchers) {
        delete entry;
    }
    finishers.clear();
    punchers.clear();
}

bool FinisherDatabase::initialize(ProductData& productData)
{
    ByteBuffer modelFile;
    if (productData.LoadFile(kFinisherFileKind, modelFile)) {
        if (ParseandBuildFinisherDBEntries(modelFile)) {
            return true;
        }
        CXString path;
        productData.GetPath(kFinisherFileKind, path);
        TavikTrace::Write(TavikUtilities::formatString(
            "FinisherDatabase: the model's finisher file %s could not be read; the built-in finisher capabilities "
            "serve instead",
            path));
        Clear();
    }
    return UseBuiltInDocument();
}

bool FinisherDatabase::UseBuiltInDocument()
{
    static std::once_flag parsed;
    static BuiltInFinishers builtIn;
    std::call_once(parsed, [] {
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
        if (!ModuleResource::Find(kBuiltInResource, bytes, size)) {
            return;
        }
        FinisherDatabase database;
        builtIn.complete = database.ParseandBuildFinisherDBEntries(ByteBuffer(bytes, size));
        for (const auto& [unit, entry] : database.finishers) {
            builtIn.finishers.push_back(*entry);
        }
        for (const auto& [unit, entry] : database.punchers) {
            builtIn.punchers.push_back(*entry);
        }
    });
    for (const FinisherDBEntry& entry : builtIn.finishers) {
        finishers.emplace(entry.GetValue(), new FinisherDBEntry(entry));
    }
    for (const FinisherDBPunchEntry& entry : builtIn.punchers) {
        punchers.emplace(entry.GetValue(), new FinisherDBPunchEntry(entry));
    }
    return builtIn.complete;
}

FinisherDBEntry* FinisherDatabase::getFinisher(DataModelIds::tagValueEnum unit)
{
    const auto found = finishers.find(unit);
    return found != finishers.end() ? found->second : nullptr;
}

FinisherDBPunchEntry* FinisherDatabase::getPuncher(DataModelIds::tagValueEnum unit)
{
    const auto found = punchers.find(unit);
    return found != punchers.end() ? found->second : nullptr;
}

bool FinisherDatabase::ParseandBuildFinisherDBEntries(const ByteBuffer& buffer)
{
    try {
        MicrosoftXmlParser parser("Don't know", false);
        parser.parse(buffer.GetData(), buffer.GetSize());
        buildFinisherDBEntries(parser.getDocument().GetDocumentElement());
        return true;
    } catch (const TavikException&) {
    } catch (const std::exception&) {
    }
    return false;
}

void FinisherDatabase::buildFinisherDBEntries(const XmlDomNode& root)
{
    const FeatureId deliveryUnit{CXString(kDeliveryUnitElement)};
    const FeatureId punchUnit{CXString(kPunchUnitElement)};
    const FeatureId finishings{CXString("finishings")};
    const auto eachFinishing = [&finishings](const XmlDomNode& unit, auto&& add) {
        const XmlDomNode list = unit.FindNamedChildElementNode("finishings");
        if (list.IsNull()) {
            return;
        }
        for (XmlDomNode value = list.GetFirstChild(); value.IsValid(); value = value.GetNextSibling()) {
            if (value.IsElement() && value.GetNodeName() == CXString("value")) {
                add(ValueId(finishings, value.GetTextValue()).GetValueEnum());
            }
        }
    };
    for (XmlDomNode node = root.GetFirstChild(); node.IsValid(); node = node.GetNextSibling()) {
        const CXString name = node.GetNodeName();
        const bool delivery = name == CXString(kDeliveryUnitElement);
        if (!delivery && name != CXString(kPunchUnitElement)) {
            continue;
        }
        const XmlDomNode unitName = node.FindNamedChildElementNode("name");
        if (unitName.IsNull()) {
            continue;
        }
        if (delivery) {
            const auto unit = ValueId(deliveryUnit, unitName.GetTextValue()).GetValueEnum();
            auto entry = std::make_unique<FinisherDBEntry>(unit);
            eachFinishing(node, [&entry](DataModelIds::tagValueEnum value) { entry->addFinishingValue(value); });
            if (!node.FindNamedChildElementNode("finishing-template").IsNull()) {
                entry->setSupportForCustomFinishing();
            }
            if (finishers.emplace(unit, entry.get()).second) {
                entry.release();
            }
        } else {
            const auto unit = ValueId(punchUnit, unitName.GetTextValue()).GetValueEnum();
            auto entry = std::make_unique<FinisherDBPunchEntry>(unit);
            eachFinishing(node, [&entry](DataModelIds::tagValueEnum value) { entry->addFinishingValue(value); });
            if (punchers.emplace(unit, entry.get()).second) {
                entry.release();
            }
        }
    }
}
