// Writes the binary seeds of the fuzz targets into corpus/<target>/: the
// states a populated model exports, the cache blocks of the device sources
// and phone books of each format. Run by hand after a format changes:
//   build/fuzz/bin/fuzz_seedwriter tests/fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ticketdevicemodel.h"
#include "deviceinterface/autoconfig.h"
#include "deviceinterface/cacheblock.h"
#include "deviceinterface/devicecapabilitiestkds.h"
#include "deviceinterface/devicestatus.h"
#include "deviceinterface/tamarackvcds.h"
#include "deviceinterface/v52customtype.h"
#include "fuzzsupport.h"
#include "phonebook/phonebookfile.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/persistentattributes.h"

namespace seedwriter {

using namespace DataModelIds;

constexpr FeaturesParticipatingInFormatEnum kAll = FPE_ALL_FEATURES;
constexpr IncludeOrExcludeContextsEnum kContexts = IOECONTEXT_INCLUSIVE;
constexpr IncludeOrExcludeFeaturesEnum kFeatures = IOEFE_INCLUSIVE;

std::filesystem::path g_corpus;

void Write(const char* target, const char* name, const void* data, std::size_t size)
{
    const std::filesystem::path folder = g_corpus / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Write(const char* target, const char* name, const ByteBuffer& bytes)
{
    Write(target, name, bytes.GetData(), bytes.GetSize());
}

void WriteModelStates()
{
    const std::unique_ptr<DataModelManager> model = ticketdevicemodel::MakeTicketModel(true);
    ticketdevicemodel::SetUpTicketJob(*model);
    ByteBuffer state;
    model->ExportDataModelState(state, kAll, kContexts, kFeatures);
    Write("datamodelstate", "ticketmodel", state);
    Write("datamodelstate", "current", model->ExportCurrentSettingsState(kAll, kContexts, kFeatures).GetAttributeBytesRawListState());
    Write("attributebytes", "current", model->ExportCurrentSettingsState(kAll, kContexts, kFeatures).GetAttributeBytesRawListState());
    Write("attributebytes", "capabilities", model->ExportCapabilitiesState(kAll, kContexts, kFeatures).GetAttributeBytesRawListState());
    AttributeBytesNameSpaces document;
    model->ExportDataModelNameSpaces(document, kAll, kContexts, kFeatures);
    Write("attributebytes", "namespaces", document.GetAttributeBytesNameSpacesState());
    Write("attributebytes", "persistent",
          model->ExportDataModelPersistentAttributes(kAll, kContexts, kFeatures).GetPersistentAttributesState());
}

// A status source holding what a download of every kind left.
class FilledStatus : public DeviceStatus {
public:
    explicit FilledStatus(bool withLdap) : DeviceStatus(0)
    {
        m_vAlerts.push_back({tagValueEnum(9941), CXString("Toner low"), CXString("http://device/toner")});
        m_vAlerts.push_back({tagValueEnum(9940), CXString("Door open"), CXString()});
        m_iCyanLevel = 40;
        m_iBlackLevel = 3;
        _TrayState tray;
        tray.m_strMediaName = CXString("stationery");
        tray.m_iMediaWeight = 90;
        tray.m_iLevel = 50;
        m_vTrays.push_back(tray);
        m_vTrays.push_back(_TrayState());
        m_strLocation = CXString("Room 7");
        m_bLDAPDataRead = withLdap;
        m_ldapData.m_strSearchRoot = CXString("o=example");
        m_ldapData.m_strPrimaryHostName = CXString("ldap1.example.com");
        m_bSuccess = true;
    }
    ~FilledStatus() override { ShutDownThreads(); }
    bool Update() override { return false; }
    bool GetLDAPServerData() override { return false; }
};

void WriteStatusBlocks()
{
    for (const bool withLdap : {false, true}) {
        FilledStatus status(withLdap);
        ByteBuffer block;
        if (status.ProvideCacheDataBytes(block)) {
            Write("devicecache", withLdap ? "withldap" : "status", block);
        }
    }
}

ByteBuffer ReadSeed(const char* target, const char* name)
{
    std::ifstream file(g_corpus / target / name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ByteBuffer(bytes.data(), bytes.size());
}

class FilledCustomTypes : public V52CustomType {
public:
    FilledCustomTypes() { downloadedTypeNames = {CXString("Custom Type 1"), CXString("Recycled Blue")}; }
    ~FilledCustomTypes() override { ShutDownThreads(); }
};

class FilledColourModes : public TamarackVCDs {
public:
    FilledColourModes()
    {
        downloadedColorModes.push_back({CXString("Brand Blue"), 0, 1, 1});
        downloadedColorModes.push_back({CXString("Photo RGB"), 1, 2, 2});
    }
    ~FilledColourModes() override { ShutDownThreads(); }
};

class FilledAutoConfig : public AutoConfig {
public:
    FilledAutoConfig() : AutoConfig("public")
    {
        for (const auto& [target, result] : {std::pair{"installable-hard-drive-actual", "installed"},
                                             std::pair{"installable-output-delivery-unit-actual", "bfm"},
                                             std::pair{"tkdv-stapler-installed", "BOOLEAN_TRUE"}}) {
            AutoConfigInfo mapping;
            mapping.m_strTarget = CXString(target);
            mapping.m_strResult = CXString(result);
            m_mappings.push_back(mapping);
        }
    }
    ~FilledAutoConfig() override { ShutDownThreads(); }
};

// The cache blocks of the configuration sources, from what their downloads
// leave; the web-service records hold the answers of their seeds.
void WriteSourceBlocks()
{
    ByteBuffer block;
    FilledCustomTypes().ProvideCacheDataBytes(block);
    Write("tamarackmedia", "custompapertypes-block", block);
    block = ByteBuffer();
    FilledColourModes().ProvideCacheDataBytes(block);
    Write("tamarackmedia", "colourmodes-block", block);
    block = ByteBuffer();
    FilledAutoConfig().ProvideCacheDataBytes(block);
    Write("snmpautoconfig", "results-block", block);
    block = ByteBuffer();
    CacheBlock::AppendNumber(block, 1);
    Write("colorpinpage", "permitted-block", block);

    const TvkSharedPtr<ByteBuffer> colour(new ByteBuffer(ReadSeed("tkdsanswers", "tkds-colour-capabilities.xml")));
    const TvkSharedPtr<ByteBuffer> options(new ByteBuffer(ReadSeed("tkdsanswers", "tkds-autoconfig.xml")));
    Write("tkdsanswers", "colour-record", DeviceCapabilitiesTKDS::BuildCacheRecord({colour, options}));
}

void WritePhonebooks()
{
    const std::pair<PhonebookFile::Format, const char*> formats[] = {
        {PhonebookFile::Format::kLatest, "latest"},
        {PhonebookFile::Format::kPrevious, "previous"},
        {PhonebookFile::Format::kNarrow, "narrow"}};
    for (const auto& [format, name] : formats) {
        PhonebookFile file(format);
        WORD ann = 0;
        WORD bob = 0;
        WORD group = 0;
        PhonebookRecord record;
        record.name = u"Ann Lee";
        record.faxNumber = u"+44 20 7946 0000";
        record.fields[0] = u"Lee & Co";
        file.Add(record, ann);
        record.name = u"Bob";
        record.faxNumber = u"+1 555 1000";
        file.Add(record, bob);
        PhonebookRecord sales;
        sales.kind = kPhonebookGroupEntry;
        sales.name = u"Sales";
        sales.memberIds = {ann, bob};
        file.Add(sales, group);
        const std::vector<std::uint8_t> bytes = file.Serialize();
        Write("phonebook", name, bytes.data(), bytes.size());
    }
}

}  // namespace seedwriter

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    seedwriter::g_corpus = argv[1];
    seedwriter::WriteModelStates();
    seedwriter::WriteStatusBlocks();
    seedwriter::WriteSourceBlocks();
    seedwriter::WritePhonebooks();
    return 0;
}
