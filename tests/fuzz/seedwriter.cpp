// Writes the binary seeds of the fuzz targets into corpus/<target>/: the
// states a populated model exports, the cache blocks of the device sources,
// phone books of each format, the halftone jobs (a settings file and the
// printer data's test overrides) and the fax jobs' document settings. Run by hand after a format changes:
//   build/fuzz/bin/fuzz_seedwriter tests/fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ticketdevicemodel.h"
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/tables/valueenums.h"
#include "tests/attributebytestesting.h"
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

// Builds objects with fixed content, turns them into bytes and saves each result as one seed file,
// in a folder named after the target that reads it. Output goes through Write, which places files
// under g_corpus, so main sets that path before it calls a writer. The writers share no other
// state and none needs another's output. WriteSourceBlocks also reads two XML seeds back from the
// corpus, and these must already be in the folder given. The halftone and fax writers lay out
// their bytes by hand, so their layouts have to change together with the targets that parse them.
constexpr FeaturesParticipatingInFormatEnum kAll = FPE_ALL_FEATURES;
constexpr IncludeOrExcludeContextsEnum kContexts = IOECONTEXT_INCLUSIVE;
constexpr IncludeOrExcludeFeaturesEnum kFeatures = IOEFE_INCLUSIVE;

// Root for both Write and ReadSeed. Main sets it once from the command line; while it is empty,
// paths would resolve against the working directory.
std::filesystem::path g_corpus;

void Write(const char* target, const char* name, const void* data, std::size_t size)
{
    const std::filesystem::path folder = g_corpus / target;
    // Creates the corpus root as well when it is missing, and does nothing when the folder exists.
    std::filesystem::create_directories(folder);
    // Opening for output truncates, so a seed of the same name is replaced whole and no tail of a
    // longer old one remains. Binary mode keeps the bytes free of newline translation. The
    // temporary stream closes at the end of the statement.
    std::ofstream(folder / name, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Write(const char* target, const char* name, const ByteBuffer& bytes)
{
    Write(target, name, bytes.GetData(), bytes.GetSize());
}

void WriteModelStates()
{
    // One model serves all the exports below. The job is set up before the first of them, so each
    // export describes the same settings.
    const std::unique_ptr<DataModelManager> model = ticketdevicemodel::MakeTicketModel(true);
    ticketdevicemodel::SetUpTicketJob(*model);
    ByteBuffer state;
    model->ExportDataModelState(state, kAll, kContexts, kFeatures);
    Write("datamodelstate", "ticketmodel", state);
    // The current settings go to both targets under one name; the target folder keeps the two
    // files apart.
    Write("datamodelstate", "current", model->ExportCurrentSettingsState(kAll, kContexts, kFeatures).GetAttributeBytesRawListState());
    Write("attributebytes", "current", model->ExportCurrentSettingsState(kAll, kContexts, kFeatures).GetAttributeBytesRawListState());
    Write("attributebytes", "capabilities", model->ExportCapabilitiesState(kAll, kContexts, kFeatures).GetAttributeBytesRawListState());
    // The name spaces are exported into an object of their own and then serialized, unlike the raw
    // lists above, which the export calls return directly.
    AttributeBytesNameSpaces document;
    model->ExportDataModelNameSpaces(document, kAll, kContexts, kFeatures);
    Write("attributebytes", "namespaces", document.GetAttributeBytesNameSpacesState());
    Write("attributebytes", "persistent",
          model->ExportDataModelPersistentAttributes(kAll, kContexts, kFeatures).GetPersistentAttributesState());
}

// A status source holding what a download of every kind left.
class FilledStatus : public DeviceStatus {
public:
    // Fills the inherited members directly, in place of a download. One alert has a link and the
    // other an empty one, so the block covers both.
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
        // A tray left as constructed follows the filled one, so the block holds default values
        // next to real ones.
        m_vTrays.push_back(_TrayState());
        m_strLocation = CXString("Room 7");
        // Only this flag differs between the two status seeds. The LDAP fields below are filled in
        // either case.
        m_bLDAPDataRead = withLdap;
        m_ldapData.m_strSearchRoot = CXString("o=example");
        m_ldapData.m_strPrimaryHostName = CXString("ldap1.example.com");
        m_bSuccess = true;
    }
    // Called while the object is still a FilledStatus. Once the base destructor starts, virtual
    // calls no longer reach the overrides of this class. The other Filled classes do the same.
    ~FilledStatus() override { ShutDownThreads(); }
    // This override and the next fetch nothing, so they leave the values set by the constructor as
    // they are.
    bool Update() override { return false; }
    bool GetLDAPServerData() override { return false; }
};

void WriteStatusBlocks()
{
    // Writes the file "status" for false and "withldap" for true, each from a new status object
    // and an empty buffer.
    for (const bool withLdap : {false, true}) {
        FilledStatus status(withLdap);
        ByteBuffer block;
        // The seed is written only when the source reports that it provided a block; otherwise a
        // file from an earlier run stays untouched.
        if (status.ProvideCacheDataBytes(block)) {
            Write("devicecache", withLdap ? "withldap" : "status", block);
        }
    }
}

// Returns the whole file as bytes. A file that cannot be opened reads as zero bytes, without an
// error.
ByteBuffer ReadSeed(const char* target, const char* name)
{
    std::ifstream file(g_corpus / target / name, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named bytes instead of a string.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ByteBuffer(bytes.data(), bytes.size());
}

class FilledCustomTypes : public V52CustomType {
public:
    // Assigned in the body because the list is a member of the base class, which a derived
    // initializer list cannot name.
    FilledCustomTypes() { downloadedTypeNames = {CXString("Custom Type 1"), CXString("Recycled Blue")}; }
    ~FilledCustomTypes() override { ShutDownThreads(); }
};

class FilledColourModes : public TamarackVCDs {
public:
    FilledColourModes()
    {
        // The two modes differ in each of their four values, so a value read back from the wrong
        // entry shows.
        downloadedColorModes.push_back({CXString("Brand Blue"), 0, 1, 1});
        downloadedColorModes.push_back({CXString("Photo RGB"), 1, 2, 2});
    }
    ~FilledColourModes() override { ShutDownThreads(); }
};

class FilledAutoConfig : public AutoConfig {
public:
    FilledAutoConfig() : AutoConfig("public")
    {
        // Each literal becomes a const char pointer when the pair's types are deduced, whatever
        // its length. The three pairs therefore share one type, which the loop over a braced list
        // requires.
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
    // The buffer is replaced by an empty one before each further block, so no seed can begin with
    // the bytes of the one before it. Each source is a temporary that shuts down its threads at
    // the end of its own statement.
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
    // This block is made without a source object: it holds just the number 1, in the encoding the
    // cache blocks use.
    CacheBlock::AppendNumber(block, 1);
    Write("colorpinpage", "permitted-block", block);

    // Both answers come from seeds that this program does not write itself. The record therefore
    // has to be written again whenever either XML file changes. Each shared pointer takes
    // ownership of its new buffer.
    const TvkSharedPtr<ByteBuffer> colour(new ByteBuffer(ReadSeed("tkdsanswers", "tkds-colour-capabilities.xml")));
    const TvkSharedPtr<ByteBuffer> options(new ByteBuffer(ReadSeed("tkdsanswers", "tkds-autoconfig.xml")));
    Write("tkdsanswers", "colour-record", DeviceCapabilitiesTKDS::BuildCacheRecord({colour, options}));
}

void WritePhonebooks()
{
    // The same three entries are written in each format, so the seeds differ only through the
    // format.
    const std::pair<PhonebookFile::Format, const char*> formats[] = {
        {PhonebookFile::Format::kLatest, "latest"},
        {PhonebookFile::Format::kPrevious, "previous"},
        {PhonebookFile::Format::kNarrow, "narrow"}};
    for (const auto& [format, name] : formats) {
        PhonebookFile file(format);
        // Add is handed these to fill in with the entries' ids. The group needs the ids of Ann and
        // Bob as its members, so it has to be added after both.
        WORD ann = 0;
        WORD bob = 0;
        WORD group = 0;
        PhonebookRecord record;
        record.name = u"Ann Lee";
        record.faxNumber = u"+44 20 7946 0000";
        record.fields[0] = u"Lee & Co";
        file.Add(record, ann);
        // The record is reused and only the name and number are replaced. The first field is not
        // reset, so Bob is added with Ann's "Lee & Co" as well.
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

// A halftone job as tests/fuzz/halftone.cpp reads it: the form byte, the
// speed's index, the application's name, the six overrides and the file.
struct HalftoneOverride {
    // With kind 0 the override is absent, and its kind byte is all that gets written.
    std::uint8_t kind = 0;  // 1 a number, 2 binary data
    std::uint32_t number = 0;
    std::vector<std::uint8_t> data;
};

// The application's length takes one byte, so a name may have at most 255 bytes. The file comes
// last and has no length of its own: it is whatever remains after the sixth override.
void WriteHalftoneJob(const char* name, std::uint8_t form, std::uint8_t speed, const std::string& application,
                      const std::vector<HalftoneOverride>& overrides, const std::string& file)
{
    std::vector<std::uint8_t> bytes = {form, speed, static_cast<std::uint8_t>(application.size())};
    bytes.insert(bytes.end(), application.begin(), application.end());
    // Six overrides are always written, because a reader finds each by its position. Ones not
    // given are filled up with kind 0, and entries past the sixth are not written.
    for (std::size_t i = 0; i < 6; ++i) {
        const HalftoneOverride given = i < overrides.size() ? overrides[i] : HalftoneOverride{};
        bytes.push_back(given.kind);
        if (given.kind == 1) {
            // Four bytes, lowest first: the number 256 becomes 00 01 00 00 after its kind byte.
            for (int b = 0; b < 4; ++b) {
                bytes.push_back(static_cast<std::uint8_t>(given.number >> (8 * b)));
            }
        } else if (given.kind == 2) {
            // The length takes three bytes, lowest first. Two would not do for the largest
            // override here: 65536 bytes are written as 00 00 01.
            for (int b = 0; b < 3; ++b) {
                bytes.push_back(static_cast<std::uint8_t>(given.data.size() >> (8 * b)));
            }
            bytes.insert(bytes.end(), given.data.begin(), given.data.end());
        }
    }
    bytes.insert(bytes.end(), file.begin(), file.end());
    Write("halftone", name, bytes.data(), bytes.size());
}

// The arguments are pasted in as markup without escaping, so callers pass complete elements. Empty
// switches still leave an empty HalftoneSettings element.
std::string HalftoneFile(const std::string& switches, const std::string& section, const std::string& sets)
{
    return "<?xml version=\"1.0\"?>\n<ProductHalftones>\n  <HalftoneSettings>" + switches +
           "</HalftoneSettings>\n  <" + section + ">\n    <ms-normal>\n" + sets + "    </ms-normal>\n  </" + section +
           ">\n</ProductHalftones>\n";
}

std::string HalftoneSet(const std::string& inside)
{
    return "      <HalftoneSet>" + inside + "</HalftoneSet>\n";
}

// Gives values from 1 to 255, never 0, with a line break after every sixteenth. A step of 3 gives
// 1, 4, 7 and so on, up to 46 for 16 values. With a step of 1, the 256th value wraps back to 1.
std::string HalftoneTokens(std::size_t count, std::size_t step)
{
    std::string tokens;
    for (std::size_t i = 0; i < count; ++i) {
        tokens += (i == 0 ? "" : i % 16 == 0 ? ",\n" : ", ") + std::to_string(1 + (i * step) % 255);
    }
    return tokens;
}

void WriteHalftoneSeeds()
{
    // The form byte: bit 0 PCL XL, 1 colour, 2 fax, 3 a file; bits 4-5 the
    // family (0 tamarack, 1 halcyon, 2 quilln, 3 obelisk). Speed 2 is 45.
    constexpr std::uint8_t kFile = 8;
    // Combined with kFile this makes a form byte of 0x18: the second family, with a file, and
    // neither PCL XL, colour nor fax.
    constexpr std::uint8_t kHalcyon = 0x10;
    const std::string sizes = "<HalftoneSizeX>4</HalftoneSizeX><HalftoneSizeY>4</HalftoneSizeY>";
    // Only the second set lists 45, the speed these jobs ask for. Its array writes sixteen in
    // hexadecimal, octal and decimal, and gives nine values for a 4 by 4 size. The spaces after
    // its commas and between the TRC values vary the separators.
    const std::string speedSets =
        HalftoneSet("<tkdv-rated-speed>30,35,40</tkdv-rated-speed><HalftoneSizeX>2</HalftoneSizeX>"
                    "<HalftoneSizeY>2</HalftoneSizeY><HalftoneArray>1,1,1,1</HalftoneArray>") +
        HalftoneSet("<tkdv-rated-speed>30, 45, 50</tkdv-rated-speed>" + sizes +
                    "<HalftoneOutputSizeX>2</HalftoneOutputSizeX><HalftoneArray>{0x10, 020, 16, 4, 5, 6, 7, 8, "
                    "9}</HalftoneArray><TRCArray>200 100</TRCArray>");
    WriteHalftoneJob("speed-switch-on", kHalcyon | kFile, 2, "", {},
                     HalftoneFile("<UseRatedSpeedHalftones>YES</UseRatedSpeedHalftones>", "PCL5", speedSets));
    // Same sets and same job as the seed before; only the switch changes, so the pair shows what
    // the switch does.
    WriteHalftoneJob("speed-switch-off", kHalcyon | kFile, 2, "", {},
                     HalftoneFile("<UseRatedSpeedHalftones>no</UseRatedSpeedHalftones>", "PCL5", speedSets));
    const std::string allSwitches =
        "<UseFaxHalftones>Yes</UseFaxHalftones><UsePrintResolutionHalftones>Yes</UsePrintResolutionHalftones>"
        "<UseRatedSpeedHalftones>Yes</UseRatedSpeedHalftones><UseFaxResolutionHalftones>Yes"
        "</UseFaxResolutionHalftones><UsePrintQualityHalftones>Yes</UsePrintQualityHalftones>"
        "<UseApplicationHalftones>Yes</UseApplicationHalftones>";
    // The first set names only the job type and the application, the second all six criteria, some
    // as "any" or "unspecified". The steps 3 and 7 make the arrays end in 46 and 106, so it is
    // visible which set was chosen.
    const std::string criteria =
        HalftoneSet("<tkdv-job-type>print</tkdv-job-type><creator-name-pdl>Report</creator-name-pdl>" + sizes +
                    "<HalftoneArray>" + HalftoneTokens(16, 3) + "</HalftoneArray>") +
        HalftoneSet("<tkdv-job-type>fax</tkdv-job-type><print-quality-level>any</print-quality-level>"
                    "<tkdv-ms-resolution>unspecified</tkdv-ms-resolution><output-quality>unspecified"
                    "</output-quality><tkdv-rated-speed>45</tkdv-rated-speed><creator-name-pdl>Report"
                    "</creator-name-pdl>" + sizes + "<HalftoneArray>" + HalftoneTokens(16, 7) + "</HalftoneArray>");
    // Adding 4 sets the fax bit, which makes the form byte 0x1C. The next seed differs from this
    // one in that bit alone.
    WriteHalftoneJob("every-criterion-fax", kHalcyon | kFile | 4, 2, "Report.doc", {},
                     HalftoneFile(allSwitches, "PCL5", criteria));
    WriteHalftoneJob("every-criterion-print", kHalcyon | kFile, 2, "Report.doc", {},
                     HalftoneFile(allSwitches, "PCL5", criteria));
    // The name without its last extension is "Report.v2": no set matches.
    WriteHalftoneJob("application-of-two-dots", kHalcyon | kFile, 2, "Report.v2.doc", {},
                     HalftoneFile(allSwitches, "PCL5", criteria));
    // The PCL6 section goes with the PCL XL bit set here. The array has 16 x 16 = 256 values, and
    // the TRC array has 256 too.
    WriteHalftoneJob("pclxl-with-trc", kHalcyon | kFile | 1, 4, "", {},
                     HalftoneFile("", "PCL6",
                                  HalftoneSet("<HalftoneSizeX>16</HalftoneSizeX><HalftoneSizeY>16</HalftoneSizeY>"
                                              "<HalftoneArray>" + HalftoneTokens(256, 11) + "</HalftoneArray>"
                                              "<TRCArray>" + HalftoneTokens(256, 1) + "</TRCArray>")));
    // The first set is 257 wide, one past the 256 that the second uses for its output, and has no
    // array. The second asks for 256 x 256 = 65536 output cells from 256 values, sixteen times the
    // array's size each way.
    WriteHalftoneJob("largest-output", kHalcyon | kFile, 2, "", {},
                     HalftoneFile("", "PCL5",
                                  HalftoneSet("<HalftoneSizeX>257</HalftoneSizeX><HalftoneSizeY>1</HalftoneSizeY>") +
                                      HalftoneSet("<HalftoneSizeX>16</HalftoneSizeX><HalftoneSizeY>16</HalftoneSizeY>"
                                                  "<HalftoneOutputSizeX>256</HalftoneOutputSizeX>"
                                                  "<HalftoneOutputSizeY>256</HalftoneOutputSizeY><HalftoneArray>" +
                                                  HalftoneTokens(256, 5) + "</HalftoneArray>")));
    // Spelled out in full because HalftoneFile has no place for a document type before the root
    // element. The entity reference stands where the sets would be.
    WriteHalftoneJob("external-entity", kHalcyon | kFile, 2, "", {},
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE ProductHalftones [<!ENTITY set SYSTEM "
                     "\"file:///etc/passwd\">]>\n<ProductHalftones><PCL5><ms-normal>&set;</ms-normal></PCL5>"
                     "</ProductHalftones>\n");
    // Three values, separated by spaces only, for a size that calls for sixteen.
    WriteHalftoneJob("colour-job", kHalcyon | kFile | 2, 2, "", {},
                     HalftoneFile("", "PCL5", HalftoneSet(sizes + "<HalftoneArray>1 2 3</HalftoneArray>")));

    const auto number = [](std::uint32_t value) { return HalftoneOverride{1, value, {}}; };
    // Uses the same formula as HalftoneTokens, but stores raw bytes instead of text.
    const auto data = [](std::size_t size, std::size_t step) {
        HalftoneOverride given{2, 0, {}};
        for (std::size_t i = 0; i < size; ++i) {
            given.data.push_back(static_cast<std::uint8_t>(1 + (i * step) % 255));
        }
        return given;
    };
    const HalftoneOverride none;
    // The fourth override holds 4 x 4 = 16 bytes, to agree with the second and third. The whole
    // seed is 40 bytes: 3 in front, 15 for the numbers, 20 for the data and 2 for the absent
    // overrides.
    WriteHalftoneJob("override-4x4", kHalcyon, 2, "", {number(1), number(4), number(4), data(16, 13)}, "");
    WriteHalftoneJob("override-256x256-and-trc", kHalcyon, 2, "",
                     {number(1), number(256), number(256), data(65536, 7), number(1), data(256, 1)}, "");
    // The three absent entries hold their places, so that the number 1 lands fifth and the data
    // sixth. That data has 255 bytes, one fewer than in the seed before.
    WriteHalftoneJob("override-dropped", 0x30, 0, "", {number(2), none, none, none, number(1), data(255, 1)}, "");
    // Compared with the 256 x 256 job, numbers and data change places everywhere but in the third
    // override. The data is four bytes long, the same as a number. A file is present as well.
    WriteHalftoneJob("override-wrong-types", 0x20 | kFile, 0, "",
                     {data(4, 1), data(4, 1), number(4), number(16), data(4, 1), number(256)},
                     HalftoneFile("", "PCL5", HalftoneSet(sizes + "<HalftoneArray>9</HalftoneArray>")));
    // With no file and no overrides, the seed is nine bytes: three in front and six zero kinds.
    WriteHalftoneJob("builtin-tamarack", 0x00, 0, "", {}, "");
    WriteHalftoneJob("builtin-quilln-pclxl", 0x21, 0, "", {}, "");
}

// A fax job's document settings as tests/fuzz/faxjob.cpp reads them: the
// form byte (bit 0 basalt, bit 1 PCL 5) and the attribute list.
void WriteFaxJob(const char* name, std::uint8_t form, const AttributeBytesRawList& settings)
{
    const ByteBuffer state = settings.GetAttributeBytesRawListState();
    std::vector<std::uint8_t> bytes = {form};
    // The list follows the form byte directly and runs to the end of the seed, without a length.
    bytes.insert(bytes.end(), state.GetData(), state.GetData() + state.GetSize());
    Write("faxjob", name, bytes.data(), bytes.size());
}

// Looks a feature's number up from its keyword, for the entries below that use no named constant.
// The cast gives the integer type in which job types are passed here too.
std::int32_t Keyword(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

// The job: its type, prefix and fax collection, with a cover sheet of the
// texts given.
AttributeBytesRawList FaxJobSettings(std::int32_t jobType, bool coverSheet, const CXString& prefix,
                                     const CXString& text, const CXString& chargeNumber)
{
    using namespace attributebytestesting;
    using namespace DataModelValues;
    namespace lfx = LanFaxFeatureIds;
    // Kept in a variable so that the pointer and the size used for the blob come from one string
    // that outlives the call. An empty charge number still gives an entry, with a blob of no
    // bytes.
    const std::string charge = chargeNumber.ToUtf8();
    // The lists are built from the inside out, since each collection has to exist before the list
    // that holds it: cover and sender go into fax, and fax into the job. The text given serves as
    // both the sheet's name and its body.
    const AttributeBytesRawList cover = Raw({
        StringEntry(lfx::kCoverSheetName, text),
        StringEntry(lfx::kCoverSheetOrganization, CXString("Davis & Foster")),
        StringEntry(lfx::kCoverSheetVoiceNumber, CXString("+44 20 7946 0000")),
        StringEntry(lfx::kCoverSheetFaxNumber, CXString("+44 20 7946 0001")),
        StringEntry(lfx::kCoverSheetEmail, CXString("carol@example.test")),
        StringEntry(lfx::kCoverSheetText, text),
        NewOptionEntry(lfx::kCoverSheetWatermark, CXString("2")),
        OptionEntry(lfx::kCoverSheetDrawMode, VAL_BLENDED),
        IntegerEntry(lfx::kCoverSheetMediaSizeX, 2100),
        IntegerEntry(lfx::kCoverSheetMediaSizeY, 2970),
    });
    const AttributeBytesRawList sender = Raw({
        Entry(Feature(Keyword("charge-number")),
              std::make_unique<AttributeBytesDataBlobValue>(ByteBuffer(charge.data(), charge.size()), true)),
    });
    // Turning the cover sheet off changes this option only; the cover collection with its texts is
    // still written.
    const AttributeBytesRawList fax = Raw({
        OptionEntry(lfx::kCoverSheet, coverSheet ? VAL_LANFAX_COVERSHEET_ON : VAL_LANFAX_COVERSHEET_OFF),
        OptionEntry(Keyword("confirmation-sheet"), VAL_CONFIRMATION_SHEET_AFTER_ALL_RECIPIENTS),
        OptionEntry(Keyword("output-quality"), VAL_SUPER_FINE),
        OptionEntry(Keyword("send-speed"), VAL_G3),
        ListEntry(Keyword("sender-col"), 0, sender),
        ListEntry(lfx::kCoverSheetCol, 0, cover),
    });
    return Raw({
        OptionEntry(lfx::kJobType, jobType),
        StringEntry(lfx::kDialPrefix, prefix),
        ListEntry(lfx::kFaxOutCol, 0, fax),
    });
}

void WriteFaxJobSeeds()
{
    using namespace DataModelValues;
    const CXString name("Carol Davis");
    // The base case for the others. The print job below differs from it only in the job type,
    // while the seed without a cover sheet also has an empty charge number.
    WriteFaxJob("cover-sheet", 0, FaxJobSettings(VAL_TKDV_JOB_TYPE_FAX, true, CXString("9,"), name, CXString("4711")));
    WriteFaxJob("no-cover-sheet", 0, FaxJobSettings(VAL_TKDV_JOB_TYPE_FAX, false, CXString("9,"), name, CXString("")));
    WriteFaxJob("print-job", 0, FaxJobSettings(VAL_NORMAL_PRINT, true, CXString("9,"), name, CXString("4711")));
    // Ninety characters serve as cover name and cover text, next to a charge number of forty
    // digits and a prefix with four commas.
    const CXString longText = CXString::FromUtf8(std::string(90, 'W'));
    WriteFaxJob("texts-beyond-their-fields", 0,
                FaxJobSettings(VAL_TKDV_JOB_TYPE_FAX, true, CXString("9,1,2,3,4"), longText,
                               CXString::FromUtf8(std::string(40, '7'))));
    // Form byte 1 sets the basalt bit, and the prefix has a digit after its comma, unlike the "9,"
    // of the base case.
    WriteFaxJob("basalt-prefix", 1, FaxJobSettings(VAL_TKDV_JOB_TYPE_FAX, true, CXString("9,1"), name, CXString("4711")));
    WriteFaxJob("pcl-printer", 2, FaxJobSettings(VAL_TKDV_JOB_TYPE_FAX, true, CXString("0"), name, CXString("4711")));
    // An empty list still goes through the same export, so the seed is the form byte followed by
    // whatever an empty list serializes to.
    WriteFaxJob("no-settings", 0, AttributeBytesRawList());
}

}  // namespace seedwriter

int main(int argc, char** argv)
{
    // A wrong argument count ends the run with status 2 before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    seedwriter::g_corpus = argv[1];
    seedwriter::WriteModelStates();
    seedwriter::WriteStatusBlocks();
    seedwriter::WriteSourceBlocks();
    seedwriter::WritePhonebooks();
    seedwriter::WriteHalftoneSeeds();
    seedwriter::WriteFaxJobSeeds();
    return 0;
}
