// The base of the print-ticket provider's converters: one object per Print
// Schema feature that the system handles. The provider calls one operation
// of every converter, in the order it made them, for each request: the
// capabilities are completed, a ticket is carried into the DEVMODE (or the
// data-model attribute list of the request), the DEVMODE written into a
// ticket, or a ticket validated. The base operations change nothing.
//
// What the converters share lives here too: the namespace prefixes of a
// document, the product's display names, reading and writing an option of
// an attribute list, a feature with one option written into a ticket, and
// the cached device capabilities for a DEVMODE (the workflow's, or a
// temporary object of the call's own). An operation that overrides its base
// answers the HRESULT of a TavikComException met on the way unless it says
// otherwise; other exceptions reach the provider, which reports them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "filterpipeline/filterutilities/pagemediasizeptpchelper.h"
#include "filterpipeline/filterutilities/printcapabilitiesxmldocument.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/tavikcomexception.h"
#include "win/combstr.h"
#include "win/devmode.h"
#include "win/iprintoemprintticketprovider.h"

class MSDeviceCapabilities;
class MsCachedDeviceCapabilities;
class TavikPtProvider;
class XDevmode;

// The data-model numbers the converters read and write.
namespace PtPcIds {
constexpr std::int32_t kJobType = 36;
constexpr std::int32_t kSides = 46;
constexpr std::int32_t kPrintQualityLevel = 52;
constexpr std::int32_t kFinishings = 144;
constexpr std::int32_t kMediaColor = 174;
constexpr std::int32_t kMediaType = 175;
constexpr std::int32_t kMediaOrderCount = 176;
constexpr std::int32_t kMediaPrePrinted = 184;
constexpr std::int32_t kMediaRecycled = 185;
constexpr std::int32_t kMediaCol = 210;
constexpr std::int32_t kPageLayout = 215;
constexpr std::int32_t kMargins = 311;
constexpr std::int32_t kEffectiveCol = 477;
constexpr std::int32_t kPrinterProductUid = 543;
constexpr std::int32_t kJobPassword = 638;
constexpr std::int32_t kJobPasswordOverride = 960;

constexpr std::int32_t kUnspecified = 5001;
constexpr std::int32_t kFirstDynamicValue = 11293;
constexpr std::int32_t kQuillnFamily = 8432;
}  // namespace PtPcIds

class PtPcFeature {
public:
    explicit PtPcFeature(TavikPtProvider* provider) : m_pProvider(provider) {}
    virtual ~PtPcFeature() = default;
    PtPcFeature(const PtPcFeature&) = delete;
    PtPcFeature& operator=(const PtPcFeature&) = delete;

    // The provider passes a null DEVMODE; the ticket may hold no document.
    virtual HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                            DEVMODEW* devmode);
    // The DEVMODE is the caller's, which the provider writes back afterwards.
    virtual HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode);
    // The workflow's XDevmode, with the caller's DEVMODE attached.
    virtual HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode);
    // S_PT_NO_CONFLICT unless a converter finds something to resolve.
    virtual HRESULT ValidatePrintTicket(PrintTicketXmlDocument& ticket);

    TavikPtProvider* GetProvider() const { return m_pProvider; }

protected:
    // The product's text of the id as a BSTR; null when it loads empty.
    CComBSTR LoadDisplayName(std::uint32_t id) const;

    // An option of the list (feature number of the data model); found tells
    // whether the list holds the feature.
    static std::int32_t GetOption(const AttributeBytesIndexedList& list, std::int32_t feature, bool* found = nullptr);
    static bool HasFeature(const AttributeBytesIndexedList& list, std::int32_t feature);
    // The option as a specified value.
    static void SetOption(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value);
    // An option made at run time, carried by its name.
    static void SetNewValueOption(AttributeBytesIndexedList& list, std::int32_t feature, const CXString& name);
    static void SetInteger(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value);
    static void DeleteFeature(AttributeBytesIndexedList& list, std::int32_t feature);

    // The ticket's option of a feature of the keywords namespace with its
    // prefix: S_OK, or what the ticket answers (0x80070490 when it has no
    // such feature, or no document at all).
    static HRESULT ReadTicketOption(PrintTicketXmlDocument& ticket, const WCHAR* feature, CComBSTR& option,
                                    CComBSTR& prefix);
    // Replaces the ticket's feature (keywords namespace) by one holding the
    // single option, named in the keywords or the private namespace; the
    // option element comes back when asked for.
    static void WriteTicketFeatureOption(PrintTicketXmlDocument& ticket, const WCHAR* feature, bool optionKeyword,
                                         const CXString& option, IXMLDOMElement** optionElement = nullptr);
    // Option name with a prefix: equal when both the local name and the
    // namespace prefix (keywords or private by the flag) are.
    static bool IsSameOption(PrintSchemaXmlDocument& document, const CXString& name, bool keyword,
                             const CComBSTR& optionName, const CComBSTR& optionPrefix);
    // The keywords or the private keywords prefix.
    static CComBSTR PrefixFor(PrintSchemaXmlDocument& document, bool keyword);
    // A new pick-one feature (keywords namespace) in place of the
    // capabilities' feature of that name, with the display name of the id;
    // not appended yet.
    CComPtr<IXMLDOMElement> ReplacePickOneFeature(PrintCapabilitiesXmlDocument& capabilities, const WCHAR* name,
                                                  std::uint32_t displayNameId) const;
    // An option (nameless for an empty name) in the keywords or the private
    // namespace with the display name and the constraint "None", appended to
    // the feature: the HRESULT of its creation; the element when asked.
    static HRESULT AppendCapabilityOption(PrintCapabilitiesXmlDocument& capabilities, IXMLDOMElement* feature,
                                          const CXString& name, bool keyword, BSTR displayName,
                                          IXMLDOMElement** option = nullptr);

    // Puts the element first under the root (a parameter of the private
    // namespace ahead of what the core driver wrote); a DOM failure is
    // thrown as a TavikComException.
    static HRESULT InsertFirstUnderRoot(PrintSchemaXmlDocument& document, IXMLDOMElement* element, const char* method);

    // Runs the work with the cached device-capability answers for the
    // DEVMODE (may be null), read through the workflow's device
    // capabilities, or through a temporary object made and deleted here.
    void WithCachedDeviceCapabilities(DEVMODEW* devmode,
                                      const std::function<void(MsCachedDeviceCapabilities&)>& work) const;
    // The device's form list of the cached answers, filtered for tickets.
    FormsInfoList GetDeviceFormList(MsCachedDeviceCapabilities& cached) const;

    // A user's own media name as a private option name: the prefix and the
    // unsigned decimal CRC-32 of the name's UTF-16LE code units.
    static CXString CustomOptionName(const char* prefix, const CXString& name);
    // The key of the printer's per-user values below the store
    // "PrinterDriver": the printer's key name, a backslash and the sub-key.
    CXString GetPrinterUserKey(const char* subKey) const;

    // Media entries (colours, types) of a converter's list: the first whose
    // Print Schema name and namespace are the ticket option's; null for none.
    template <class Entry>
    static const Entry* FindEntryForOption(PrintSchemaXmlDocument& document, const std::vector<Entry>& entries,
                                           const CComBSTR& option, const CComBSTR& prefix)
    {
        for (const Entry& entry : entries) {
            if (IsSameOption(document, entry.m_strPrintSchemaName, entry.m_bIsPrintSchemaKeyword, option, prefix)) {
                return &entry;
            }
        }
        return nullptr;
    }
    // The entry for a media option of a data-model collection: the option
    // held by name (a user's own media, name given) matches only the custom
    // entry of that name; one held by number the first entry of that
    // number; the first entry when nothing matches.
    template <class Entry>
    static const Entry& FindEntryForSetting(const std::vector<Entry>& entries, std::int32_t value,
                                            const CXString& customOptionName)
    {
        for (const Entry& entry : entries) {
            const bool custom = entry.m_eValue >= PtPcIds::kFirstDynamicValue;
            if (customOptionName.IsEmpty() ? entry.m_eValue == value
                                           : custom && entry.m_strPrintSchemaName == customOptionName) {
                return entry;
            }
        }
        return entries.front();
    }
    // Writes the media option of an entry into a collection: unspecified
    // deletes the feature, a user's own media goes by its name, any other
    // value by number (the fallback when the ticket matched no entry).
    static void WriteMediaOption(AttributeBytesIndexedList& collection, std::int32_t feature, std::int32_t value,
                                 const CXString& displayName, bool matched, std::int32_t fallback);

    // Runs the operation; a TavikComException's HRESULT is its result.
    template <class Work>
    static HRESULT ReturningComFailures(Work&& work)
    {
        try {
            return work();
        } catch (const TavikComException& exception) {
            return exception.GetHresult();
        }
    }

private:
    TavikPtProvider* m_pProvider;
};
