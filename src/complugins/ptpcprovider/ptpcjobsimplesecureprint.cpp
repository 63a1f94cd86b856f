/*
 * Carries a passcode between a private string parameter of the ticket, where it stands as Base64
 * of UTF-16 text, and the password-override entry of the request's attribute list. The
 * capabilities and both conversions go ahead only when the list holds the job-type feature;
 * validation does not consult the list but asks PasscodeRules. Each writing operation deletes the
 * old entry first, so that a passcode left from before does not outlive a request that brings
 * none. Local strings are wiped after their last reader, so a new step that needs the text must
 * come before the wipe.
 */
#include "complugins/ptpcprovider/ptpcjobsimplesecureprint.h"

#include <algorithm>
#include <exception>

#include "complugins/features/passcoderules.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/tavikexception.h"

namespace {

const char* const kSecurePrintSource = "complugins\\ptpcprovider\\ptpcjobsimplesecureprint";

// Overwrites the text's code units before it goes.
void WipePasscode(CXString& passcode)
{
    // The fill has to precede Empty, since an emptied string has no length left to overwrite.
    std::fill(passcode.Str().begin(), passcode.Str().end(), u'\0');
    passcode.Empty();
}

void WipeBstr(CComBSTR& text)
{
    // A null BSTR has no buffer to fill. Empty frees the buffer, so the characters must be
    // overwritten before it.
    if (text.m_str != nullptr) {
        std::fill(text.m_str, text.m_str + text.Length(), u'\0');
    }
    text.Empty();
}

// The passcode the ticket's initialiser holds: S_OK and the text, S_FALSE
// without an initialiser, E_INVALIDARG for a value that is no Base64 of
// UTF-16 text. A DOM failure is thrown.
HRESULT ReadTicketPasscode(PrintTicketXmlDocument& ticket, CXString& passcode)
{
    CComPtr<IXMLDOMNode> value;
    const HRESULT found = ticket.GetParameterInitValueNodeIfExists(ticket.GetUserKeywordsNsPrefix(),
                                                                   CComBSTR(PtPcJobSimpleSecurePrint::kParameterName),
                                                                   &value);
    if (FAILED(found)) {
        ThrowTavikComException(found, kSecurePrintSource, __LINE__, "PtPcJobSimpleSecurePrint::ReadTicketPasscode");
    }
    // S_FALSE is itself a success code and passes the FAILED test above, so a missing parameter
    // has to be caught here, before the node is used.
    if (found == S_FALSE || value == nullptr) {
        return S_FALSE;
    }
    CComBSTR text;
    const HRESULT read = value->get_text(&text);
    if (FAILED(read)) {
        ThrowTavikComException(read, kSecurePrintSource, __LINE__, "PtPcJobSimpleSecurePrint::ReadTicketPasscode");
    }
    const bool decoded = passcode.Base64DecodeAsUnicodeString(CXString(text.m_str == nullptr ? u"" : text.m_str,
                                                                       text.Length()));
    // The encoded text gives away the passcode just as the plain one does, so it is wiped as soon
    // as it is decoded, whether or not the decoding worked.
    WipeBstr(text);
    return decoded ? S_OK : E_INVALIDARG;
}

}  // namespace

HRESULT PtPcJobSimpleSecurePrint::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                          PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        const CComBSTR prefix = capabilities.GetUserKeywordsNsPrefix();
        // Deleted before the gate below, so that a device without the job-type feature does not go
        // on offering the parameter.
        capabilities.DeleteParameterDefNodeIfExists(prefix, kParameterName);
        const AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (list == nullptr || !HasFeature(*list, PtPcIds::kJobType)) {
            return S_OK;
        }
        CComPtr<IXMLDOMElement> definition;
        // The length limits of 0 and 512 go with the "base64" type, in which the text is longer
        // than the passcode: every 3 bytes become 4 characters, and each UTF-16 unit takes 2
        // bytes.
        const HRESULT hr = capabilities.CreateStringParameterDef(prefix, kParameterName, u"Optional", nullptr, u"", 0,
                                                                 512, u"base64", &definition);
        if (FAILED(hr)) {
            return hr;
        }
        return InsertFirstUnderRoot(capabilities, definition, "PtPcJobSimpleSecurePrint::UpdatePrintCapabilities");
    });
}

HRESULT PtPcJobSimpleSecurePrint::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (list == nullptr) {
            return S_OK;
        }
        // Runs before every check that can return early. A ticket without a passcode, or with one
        // that cannot be decoded, thus leaves no override from an earlier conversion in the list.
        DeleteFeature(*list, PtPcIds::kJobPasswordOverride);
        if (!HasFeature(*list, PtPcIds::kJobType) || !ticket.HasDomDocument()) {
            return S_OK;
        }
        CXString passcode;
        const HRESULT read = ReadTicketPasscode(ticket, passcode);
        if (read == S_OK) {
            list->SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kJobPasswordOverride),
                                    AttributeBytesStringValue(passcode, true));
        }
        WipePasscode(passcode);
        // A value that is no passcode is not taken.
        return read == S_FALSE ? S_OK : read;
    });
}

HRESULT PtPcJobSimpleSecurePrint::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    return ReturningComFailures([&]() -> HRESULT {
        const CComBSTR prefix = ticket.GetUserKeywordsNsPrefix();
        // The ticket's old value goes first, so each early return below leaves a ticket without a
        // passcode.
        ticket.DeleteParameterInitNodeIfExists(prefix, CComBSTR(kParameterName));
        const AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (list == nullptr || !HasFeature(*list, PtPcIds::kJobType)) {
            return S_OK;
        }
        CXString passcode = list->GetStringValue(AttributeBytesFeatureId(PtPcIds::kJobPasswordOverride));
        if (passcode.IsEmpty()) {
            return S_OK;
        }
        // Each form of the passcode is wiped once the next has been made from it: the plain text
        // after encoding, the encoded string after the BSTR is built, and the BSTR after the
        // initialiser is created. Moving a wipe up would put blanked text into the ticket.
        CXString encoded = passcode.Base64EncodeUnicodeString();
        WipePasscode(passcode);
        CComBSTR value(encoded.GetString());
        WipePasscode(encoded);
        CComPtr<IXMLDOMElement> initialiser;
        ticket.CreateStringParameterInit(prefix, CComBSTR(kParameterName), value, &initialiser);
        WipeBstr(value);
        return InsertFirstUnderRoot(ticket, initialiser, "PtPcJobSimpleSecurePrint::ConvertDevmodeToPrintTicket");
    });
}

// Does not run inside ReturningComFailures, because a COM failure has to be answered here with a
// validation code instead of its own HRESULT.
HRESULT PtPcJobSimpleSecurePrint::ValidatePrintTicket(PrintTicketXmlDocument& ticket)
{
    const char* const method = "PtPcJobSimpleSecurePrint::ValidatePrintTicket";
    // Declared outside the try block so that the handlers can still reach it and wipe it.
    CXString passcode;
    try {
        if (!ticket.HasDomDocument()) {
            return S_PT_NO_CONFLICT;
        }
        const HRESULT read = ReadTicketPasscode(ticket, passcode);
        if (read == S_FALSE) {
            return S_PT_NO_CONFLICT;
        }
        WorkflowObjectWithReusableDataModel* wrapper = GetProvider()->GetWorkflowWrapperPtr();
        const PasscodeRules rules(nullptr, wrapper != nullptr ? wrapper->GetWorkflowPtr() : nullptr,
                                  GetProvider()->GetPrinterHandle());
        // A value that is no Base64 of a text is no valid passcode either.
        const bool valid =
            read == S_OK && rules.IsValidPasscode(static_cast<DataModelIds::tagFeatureEnum>(PtPcIds::kJobPassword),
                                                  passcode);
        WipePasscode(passcode);
        if (valid) {
            return S_PT_NO_CONFLICT;
        }
        // The conflict is resolved by dropping the passcode: the rest of the ticket stays, and the
        // job goes on without one.
        ticket.DeleteParameterInitNodeIfExists(ticket.GetUserKeywordsNsPrefix(), CComBSTR(kParameterName));
        return S_PT_CONFLICT_RESOLVED;
    } catch (const TavikComException&) {
        WipePasscode(passcode);
        return S_PT_CONFLICT_RESOLVED;
    } catch (const TavikException& exception) {
        WipePasscode(passcode);
        TavikException::DisplayExceptionMessage(false, true, &exception, kSecurePrintSource, __LINE__, method);
    } catch (const std::exception& exception) {
        WipePasscode(passcode);
        TavikException::DisplayExceptionMessage(false, true, &exception, kSecurePrintSource, __LINE__, method);
    } catch (...) {
        WipePasscode(passcode);
        TavikException::DisplayExceptionMessage(false, true, nullptr, kSecurePrintSource, __LINE__, method);
    }
    // Reached only from the handlers that report an exception; the other paths have returned a
    // validation code by then.
    return E_FAIL;
}
