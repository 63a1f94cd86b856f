// The media size converter: "PageMediaSize" with the device's forms and the
// custom size (the PostScript custom page "PSCustomMediaSize" when the
// driver's PDL bits have 0x200, else "CustomMediaSize") and the parameter
// definitions the custom size needs; a ticket's size resolved into one of
// the device's forms or a custom size for the DEVMODE; the DEVMODE's paper
// written back into a ticket.
//
// Print Schema sizes are micrometres; forms and the DEVMODE's paper fields
// tenths of a millimetre (a form's size times 100 in capabilities; a
// ticket's size rounded to tenths with 0.499999). Two sizes are the same
// when they agree in whole millimetres. A ticket's custom size is fitted
// into the printer's range of custom sizes (CustomSizeRange): one larger
// than the largest the capabilities advertise is taken as that largest,
// side by side, and one smaller than the smallest refuses the conversion;
// either is noted with the provider (TavikPtProvider::NoteConversion).
#pragma once

#include <string>

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcPageMediaSize : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    // What became of a ticket's custom page that is not taken as asked:
    // the sentence that says so, and whether the printer cannot print it.
    struct CustomPageNote {
        std::string text;
        bool refused = false;
    };
    // The ticket's page size as a form of the device (or a custom record:
    // paper id 256, type 25007, fitted into the printer's range, a smaller
    // one as asked): true when the ticket named a size that was resolved,
    // false when a default was used or nothing was found.
    bool GetFormsInfoFromPrintTicket(PrintTicketXmlDocument& ticket, MsCachedDeviceCapabilities& cached,
                                     _tag_FormsInfoRec& form, CustomPageNote* note = nullptr);
    // The device's form of the DEVMODE's paper; the record stays as the
    // caller made it when there is none.
    void GetFormsInfoFromDevmode(const DEVMODEW* devmode, MsCachedDeviceCapabilities& cached,
                                 _tag_FormsInfoRec& form);

    // Micrometres to tenths of a millimetre, rounded with 0.499999.
    static std::int32_t MicrometresToTenths(std::int32_t micrometres);
    // Whether a form's size (tenths) is the size given (micrometres), in
    // whole millimetres.
    static bool IsSameSize(const _tag_FormsInfoRec& form, std::int32_t width, std::int32_t height);

private:
    bool IsPostScriptCustomPage() const;
    // The spooler's DC_MINEXTENT or DC_MAXEXTENT for the printer and the
    // DEVMODE (may be null), in tenths of a millimetre; 0 when not answered.
    void GetExtent(WORD capability, const DEVMODEW* devmode, std::int32_t& width, std::int32_t& length) const;
};
