/*
 * Supplies the operations a converter inherits when it has nothing to do, and helpers that edit
 * two kinds of state: the DOM of a ticket or capabilities document, and the attribute list of a
 * request. Writing a feature into a document starts by deleting the one of that name, so a
 * repeated call replaces it instead of adding a second. A capabilities feature is then created,
 * filled with options and appended to the root by the caller. Failures met in DOM work are mostly
 * thrown as a TavikComException, which ReturningComFailures turns back into an HRESULT.
 */
#include "complugins/ptpcprovider/ptpcfeature.h"

#include <memory>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/crc32.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/registrykeynames.h"

namespace {

const char* const kPtPcFeatureSource = "complugins\\ptpcprovider\\ptpcfeature";

}  // namespace

HRESULT PtPcFeature::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument&, PrintTicketXmlDocument&, DEVMODEW*)
{
    return S_OK;
}

HRESULT PtPcFeature::ConvertPrintTicketToDevmode(PrintTicketXmlDocument&, DEVMODEW*)
{
    return S_OK;
}

HRESULT PtPcFeature::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument&, XDevmode&)
{
    return S_OK;
}

// Answers its own success code, not S_OK. S_PT_CONFLICT_RESOLVED is a success code too, so
// SUCCEEDED() cannot tell the two apart and a caller has to compare the value.
HRESULT PtPcFeature::ValidatePrintTicket(PrintTicketXmlDocument&)
{
    return S_PT_NO_CONFLICT;
}

CComBSTR PtPcFeature::LoadDisplayName(std::uint32_t id) const
{
    const CXString text = m_pProvider->GetProductStringLoader().LoadStringW(id);
    return text.IsEmpty() ? CComBSTR() : CComBSTR(text.GetString());
}

std::int32_t PtPcFeature::GetOption(const AttributeBytesIndexedList& list, std::int32_t feature, bool* found)
{
    return list.GetOptionValue(AttributeBytesFeatureId(feature), found);
}

// Tests for presence only: a feature that is in the list counts whatever value it holds, which is
// why converters use this as the gate before they read or write an option.
bool PtPcFeature::HasFeature(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    return list.GetAttributeBytesPtr(AttributeBytesFeatureId(feature)) != nullptr;
}

void PtPcFeature::SetOption(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                           AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
}

// Differs from SetOption in the value object: the list receives the name itself, because an option
// made at run time has no fixed number in the data model.
void PtPcFeature::SetNewValueOption(AttributeBytesIndexedList& list, std::int32_t feature, const CXString& name)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                           AttributeBytesOptionValue(std::make_unique<AttributeBytesNewValueId>(name), true));
}

void PtPcFeature::SetInteger(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature), AttributeBytesIntegerValue(value, true));
}

void PtPcFeature::DeleteFeature(AttributeBytesIndexedList& list, std::int32_t feature)
{
    list.DeleteAttributesBytes(AttributeBytesFeatureId(feature));
}

HRESULT PtPcFeature::ReadTicketOption(PrintTicketXmlDocument& ticket, const WCHAR* feature, CComBSTR& option,
                                      CComBSTR& prefix)
{
    // This return comes before the strings are emptied, so without a document the caller's option
    // and prefix keep what they held. Callers must look at the result before they use them.
    if (!ticket.HasDomDocument()) {
        return PrintSchema::kNotFound;
    }
    // Emptied first so that text from an earlier read cannot be taken for this feature's option
    // when the ticket answers with a failure.
    option.Empty();
    prefix.Empty();
    return ticket.GetFeatureOption(CComBSTR(feature), &option, &prefix);
}

void PtPcFeature::WriteTicketFeatureOption(PrintTicketXmlDocument& ticket, const WCHAR* feature, bool optionKeyword,
                                           const CXString& option, IXMLDOMElement** optionElement)
{
    // The old feature has to go before the new one is appended, or the ticket would hold two
    // features of the same name.
    ticket.DeleteFeatureNodeIfExists(ticket.GetKeywordsNsPrefix(), feature);
    CComPtr<IXMLDOMElement> featureNode;
    CComPtr<IXMLDOMElement> optionNode;
    const HRESULT hr = ticket.CreateFeatureOptionPair(true, CComBSTR(feature), optionKeyword,
                                                      CComBSTR(option.GetString()), &featureNode, &optionNode);
    if (FAILED(hr)) {
        ThrowTavikComException(hr, kPtPcFeatureSource, __LINE__, "PtPcFeature::WriteTicketFeatureOption");
    }
    ticket.AppendChildToRootNode(featureNode);
    // The node handed out is the one now in the ticket, so properties the caller adds to it land
    // in the document. Detach passes the reference on, and the caller must release it.
    if (optionElement != nullptr) {
        *optionElement = optionNode.Detach();
    }
}

CComBSTR PtPcFeature::PrefixFor(PrintSchemaXmlDocument& document, bool keyword)
{
    return keyword ? document.GetKeywordsNsPrefix() : document.GetUserKeywordsNsPrefix();
}

bool PtPcFeature::IsSameOption(PrintSchemaXmlDocument& document, const CXString& name, bool keyword,
                               const CComBSTR& optionName, const CComBSTR& optionPrefix)
{
    // A null BSTR is turned into an empty string before the comparison, so an option without a
    // prefix equals only an option whose expected prefix is empty as well.
    const CXString givenName(optionName.m_str == nullptr ? u"" : optionName.m_str, optionName.Length());
    const CComBSTR prefix = PrefixFor(document, keyword);
    const CXString expectedPrefix(prefix.m_str == nullptr ? u"" : prefix.m_str, prefix.Length());
    const CXString givenPrefix(optionPrefix.m_str == nullptr ? u"" : optionPrefix.m_str, optionPrefix.Length());
    // The local name alone would not do, since the keywords and the private namespace can both
    // hold an option of that name. The prefixes are compared as text, so both must come from the
    // same document.
    return name.Compare(givenName) == 0 && expectedPrefix.Compare(givenPrefix) == 0;
}

// The element returned is not yet part of the document. The caller appends its options and then
// calls AppendChildToRootNode; without that last step the capabilities lose the feature, as the
// old one is already deleted.
CComPtr<IXMLDOMElement> PtPcFeature::ReplacePickOneFeature(PrintCapabilitiesXmlDocument& capabilities,
                                                           const WCHAR* name, std::uint32_t displayNameId) const
{
    capabilities.DeleteFeatureNodeIfExists(capabilities.GetKeywordsNsPrefix(), name);
    CComPtr<IXMLDOMElement> feature;
    const HRESULT hr = capabilities.CreatePickOneFeature(name, LoadDisplayName(displayNameId), &feature);
    if (FAILED(hr)) {
        ThrowTavikComException(hr, kPtPcFeatureSource, __LINE__, "PtPcFeature::ReplacePickOneFeature");
    }
    return feature;
}

HRESULT PtPcFeature::AppendCapabilityOption(PrintCapabilitiesXmlDocument& capabilities, IXMLDOMElement* feature,
                                            const CXString& name, bool keyword, BSTR displayName,
                                            IXMLDOMElement** option)
{
    CComPtr<IXMLDOMElement> made;
    const CComBSTR optionName = name.IsEmpty() ? CComBSTR() : CComBSTR(name.GetString());
    const HRESULT hr = capabilities.CreateOption(optionName, PrefixFor(capabilities, keyword), displayName,
                                                 CComBSTR(u"None"), &made);
    capabilities.AppendChild(feature, made);
    if (option != nullptr) {
        *option = made.Detach();
    }
    return hr;
}

HRESULT PtPcFeature::InsertFirstUnderRoot(PrintSchemaXmlDocument& document, IXMLDOMElement* element,
                                          const char* method)
{
    // A document without a root is reported as E_PENDING. The method argument only names the
    // calling operation in the exception.
    IXMLDOMNode* root = document.GetRootNode();
    if (root == nullptr) {
        ThrowTavikComException(E_PENDING, kPtPcFeatureSource, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> first;
    HRESULT hr = root->get_firstChild(&first);
    if (FAILED(hr)) {
        ThrowTavikComException(hr, kPtPcFeatureSource, __LINE__, method);
    }
    // An empty root gives a null first child with a success code, and there is then nothing to
    // insert before, so the element is appended.
    hr = first != nullptr ? root->insertBefore(element, first, nullptr) : root->appendChild(element, nullptr);
    if (FAILED(hr)) {
        ThrowTavikComException(hr, kPtPcFeatureSource, __LINE__, method);
    }
    return hr;
}

void PtPcFeature::WithCachedDeviceCapabilities(DEVMODEW* devmode,
                                               const std::function<void(MsCachedDeviceCapabilities&)>& work) const
{
    // The workflow's object is used when there is one and stays the workflow's; only the object
    // created here is handed over for deletion. The view lives until this method returns, so the
    // work must not keep the reference it is given.
    WorkflowObjectWithReusableDataModel* wrapper = m_pProvider->GetWorkflowWrapperPtr();
    MSDeviceCapabilities* held = wrapper != nullptr ? wrapper->GetMSDeviceCapabilities() : nullptr;
    // A temporary object is owned by the view and deleted with it, also
    // when the work throws.
    MsCachedDeviceCapabilities cached(held != nullptr ? held : new MSDeviceCapabilities(), devmode, held == nullptr);
    work(cached);
}

FormsInfoList PtPcFeature::GetDeviceFormList(MsCachedDeviceCapabilities& cached) const
{
    FormsInfoList forms;
    cached.GetAnswersForDevmode(forms, m_pProvider->GetPrinterHandle());
    return PageMediaSizePtPcHelper::FilterPaperSizeListForPrintTicket(std::move(forms));
}

// The bytes are laid down by hand, low byte first, so the checksum does not depend on the
// machine's byte order: "A4" is hashed as 41 00 34 00. The same name yields the same option name
// each time, which lets a ticket be matched to its media later; changing the byte order or the
// format would break that match.
CXString PtPcFeature::CustomOptionName(const char* prefix, const CXString& name)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(name.GetLength()) * 2);
    for (const char16_t unit : name.Str()) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const std::uint32_t crc = Crc32::GetCrc(bytes.data(), bytes.size());
    return TavikUtilities::formatString("%s%u", CXString(prefix), crc);
}

CXString PtPcFeature::GetPrinterUserKey(const char* subKey) const
{
    return TavikUtilities::ConvertPrinterNameToRegistryKey(m_pProvider->GetPrinterName(),
                                                           m_pProvider->GetPrinterHandle()) +
           CXString(u"\\") + CXString(subKey);
}

void PtPcFeature::WriteMediaOption(AttributeBytesIndexedList& collection, std::int32_t feature, std::int32_t value,
                                   const CXString& displayName, bool matched, std::int32_t fallback)
{
    // The order of the tests matters, because the run-time range is open upwards. 5001 deletes the
    // feature, 11293 or more is written by display name, and a number such as 6806 is written as
    // it is when the ticket matched an entry, or replaced by the fallback when it did not.
    if (value == PtPcIds::kUnspecified) {
        DeleteFeature(collection, feature);
    } else if (value >= PtPcIds::kFirstDynamicValue) {
        SetNewValueOption(collection, feature, displayName);
    } else {
        SetOption(collection, feature, matched ? value : fallback);
    }
}
