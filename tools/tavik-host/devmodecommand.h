// tavik-host devmode [--in FILE] [--out FILE] [K=V ...]: shows and changes a
// DEVMODE of a colour printer on the PostScript core, as the plug-ins hold
// it: the printer's default (the user's, else the printer's global default
// that its installation published, else the core driver's), or the DEVMODE
// in FILE. The DEVMODE's direct
// layer is an MS feature manager of the device-like printer's data model;
// the document properties of the private block and then the DEVMODE's
// fields are loaded into the model's current settings. K=V is a user change
// of the model, as tavik-host ticket takes it ("tkdv-ms-copies=3",
// "tkdv-ms-orientation=ms-landscape", "sides=two-sided-long-edge"), or an
// entry of the private block: "entry.KEY=TEXT" for the text keys 2, 4, 6,
// 14, 20 and 22, "entry.KEY=NUMBER" for the 32-bit keys 12, 15, 19, 24 and
// 25; an empty value removes the entry. A setting kept both among the
// document properties and in the public fields is one choice
// (devmodechoices.h): "copies=5" is "tkdv-ms-copies=5" too, and
// "tkdv-media-size-option=iso-a5" sets the public paper fields; the
// custom-size settings ("tkdv-media-size-custom-width=W", "...-length=L")
// give the DEVMODE their custom paper (printcustompaper.h); any other
// setting the DEVMODE does not keep is refused. The model's controller family is
// the fixture product's. The settings are
// then written back as the workflow object writes them for the plug-ins:
// the document properties into entry 1 (with their hash in entry 23), then
// the fields and the core driver's part. Settings that no longer fit the private block
// beside its other entries change nothing: one line, status 1, and no file.
// --out writes the DEVMODE (public and private parts) to a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class DataModelManager;
class LanFaxVerticalFeature;
struct OfferedSetting;

// The printer the command plays.
extern const char* const kDevmodeCommandPrinterName;

// Prints the public fields ("dmName=value"), the MS features
// ("keyword=value"), the private block as written back ("private-block
// offset=N entries=N", or "private-block none"), after it the line
// "private-block damaged: REASON, read as empty" when the DEVMODE came with
// a block whose CRC or an entry was bad, and the entries ("entry KEY VALUE")
// to out and returns 0, a line on err for each change not taken as given
// (a custom size printed on the printer's largest); a bad argument, or a
// FILE that holds no whole DEVMODE, gets one line on err and 1.
int RunDevmodeCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
// The same, the custom size fitted into the range of customSizePrinter
// (the printer the DEVMODE's job prints on) rather than the command's.
int RunDevmodeCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
                      const char* customSizePrinter);

// The printer's default DEVMODE with the changes applied as above (of the
// command's printer, or of another printer on the same driver); false with
// a one-line reason in error for a change it refuses. notes, when given,
// receives a sentence for each change not taken as given.
bool MakeChangedDevmode(const std::vector<std::string>& changes, std::vector<std::uint8_t>& devmode,
                        std::string& error, std::vector<std::string>* notes = nullptr,
                        const std::string& printerName = kDevmodeCommandPrinterName);
// The settings model of the printer's default DEVMODE with the changes
// applied as above, and its LAN fax feature (null on a product whose devices
// send no faxes), handed to body; false with a one-line reason in error for
// a change it refuses or when body says false (its reason in error).
using DevmodeModelBody = std::function<bool(DataModelManager&, LanFaxVerticalFeature*, std::string&)>;
bool WithChangedDevmodeModel(const std::vector<std::string>& changes, const DevmodeModelBody& body,
                             std::string& error, const std::string& printerName = kDevmodeCommandPrinterName);
// Prints the DEVMODE as the command prints the one of `devmode --in FILE`
// with no changes; false with a one-line reason in error when the bytes
// hold no whole DEVMODE or it cannot be read.
bool PrintDevmodeAsDevmodeCommand(const std::vector<std::uint8_t>& devmode, std::FILE* out, std::string& error);
// The settings a change of the printer's default DEVMODE takes (the
// printer installed already): every setting of its settings model that a
// K=V can name and the DEVMODE keeps, with its current value and its
// values; false with a one-line reason in error when the model cannot be
// made.
bool ListDevmodeOfferedSettings(const std::string& printerName, std::vector<OfferedSetting>& settings,
                                std::string& error);
// One value of "tkdv-watermark" as the settings model offers it: the
// watermark's id, its type (0 none, 1 bitmap, 2 text, as the watermark
// feature's type map has it) and its display name.
struct DevmodeWatermarkChoice {
    std::int32_t id;
    std::int32_t type;
    std::string name;
};
// The values offered, in the model's order (0 and 65537 first); false with
// a one-line reason in error when the model cannot be made.
bool ListDevmodeWatermarks(std::vector<DevmodeWatermarkChoice>& choices, std::string& error);
// Chooses the watermark in the model and presses the sheets' delete button
// (event 21009 on "tkdv-watermark"); false with a one-line reason when the
// model does not offer the id or the watermark was not deleted.
bool DeleteDevmodeWatermark(std::int32_t id, std::string& error);

