// Page media sizes between the printer's paper list, the data model's
// page-size table and print tickets: the list as the driver's own
// DeviceCapabilities answer gives it (read only while the thread acts for a
// user), filtered for tickets and capabilities, a form found by size, the
// PageMediaSize option name of a form, and the PageMediaSize feature with
// its ParameterInits written, deleted and read back.
//
// Lengths: the paper list in tenths of a millimetre, Print Schema sizes and
// the page-size table in micrometres. The operations that write a ticket
// answer the HRESULT of a TavikComException raised on the way, leaving the
// ticket as far as they got.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "filterpipeline/filterutilities/formsinforec.h"
#include "filterpipeline/filterutilities/mediatypedataentry.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/cxstring.h"

class PageSizeDictionary;

using FormsInfoList = std::vector<_tag_FormsInfoRec>;

class PageMediaSizePtPcHelper {
public:
    // The paper number of a size of the user's.
    static constexpr std::uint16_t kCustomPaperId = 256;

    PageMediaSizePtPcHelper();
    virtual ~PageMediaSizePtPcHelper();
    virtual void Dump() const {}

    // The printer's paper list, in the driver's order; empty unless the
    // calling thread acts for a user, and when the printer does not answer.
    static FormsInfoList GetPaperInfoForAnXpsFilter(const CXString& printerName);
    // The list read while the thread acts for the user, then filtered.
    static FormsInfoList GetFilteredPaperInfoForAnXpsFilter(const CXString& printerName, void* userToken);
    // The maker's standard, envelope and device-capabilities papers, then
    // the platform's standard, the platform's custom and the maker's custom
    // ones whose size is not there yet; the other kinds are dropped.
    static FormsInfoList FilterPaperSizeListForPrintTicket(FormsInfoList forms);
    // The first form of that size (micrometres, compared in tenths of a
    // millimetre) with the media-size value, or any value for unspecified,
    // else the first of that size: S_OK. Without one, the first
    // device-capabilities form with the size set: S_FALSE; without that
    // too, the record is not touched.
    static HRESULT FindFormInfoRect(FormsInfoList forms, int widthMicrometres, int heightMicrometres,
                                    DataModelIds::tagValueEnum mediaSize, _tag_FormsInfoRec* form);
    // The PageMediaSize option name of the form and its namespace. A name
    // the table does not know stays as the caller gave it. Null outputs
    // throw E_POINTER, a page-size kind without a name E_FAIL.
    static void GetMsPageMediaSizeOptionName(bool customSize, bool postScriptCustomSize,
                                             PageSizeDictionary& dictionary, const _tag_FormsInfoRec& form,
                                             CXString* optionName,
                                             PrintSchema::MsPrintTicketNamespacesEnum* nameSpace);
    static void GetMsPageMediaSizeOptionName(bool customSize, bool postScriptCustomSize,
                                             const _tag_FormsInfoRec& form, CXString* optionName,
                                             PrintSchema::MsPrintTicketNamespacesEnum* nameSpace);
    // PageInputBin becomes AutoSelect and PageMediaType the entry's media type.
    static HRESULT FixInputBinMediaType(PrintTicketXmlDocument& ticket, const MediaTypeDataEntry& entry);
    static HRESULT DeletePageMediaSizeAndItsParameterInitsIfExist(PrintTicketXmlDocument& ticket);
    // Replaces the PageMediaSize feature (and its ParameterInits) by the
    // form's. A form whose option name cannot be chosen answers the failure
    // and leaves the ticket as it was.
    static HRESULT AddOrReplacePageMediaSize(PrintTicketXmlDocument& ticket, bool postScript,
                                             PageSizeDictionary& dictionary, const _tag_FormsInfoRec& form);
    static HRESULT AddOrReplacePageMediaSize(PrintTicketXmlDocument& ticket, bool postScript,
                                             const _tag_FormsInfoRec& form);
    // The ticket's PageMediaSize option (local name and prefix) and size in
    // micrometres; E_FAIL, empty and zero, without the feature.
    static HRESULT GetPrintTicketPaperSizeInformation(PrintTicketXmlDocument& ticket, PageSizeDictionary& dictionary,
                                                      CXString& optionName, CXString& prefix, int& width,
                                                      int& height);
};
