// The two helpers every family generator shares: the snippet of one feature
// (the installed product's own PostScript first, the generator's built-in
// table otherwise) and the driver-information comments at the head of the
// stream.
#include <string>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

constexpr std::int32_t kPdlTypePostScript = 3;
constexpr std::int32_t kIndexComments = PSINJECT_COMMENTS;
constexpr std::int32_t kIndexBeginPageSetup = PSINJECT_BEGINPAGESETUP;

CXString BytesAsText(const ByteBuffer& bytes)
{
    return CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()));
}

// A built-in row's code as the stream takes it: no double quotes, and the
// two characters backslash and n as a real line feed.
CXString UnquoteRowCode(const CXString& text)
{
    const std::u16string& in = text.GetString();
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == u'"') {
            continue;
        }
        if (in[i] == u'\\' && i + 1 < in.size() && in[i + 1] == u'n') {
            out.push_back(u'\n');
            ++i;
            continue;
        }
        out.push_back(in[i]);
    }
    return CXString(out);
}

// The option's keyword; empty for a value the dictionary does not know, so
// that such an option asks the product for nothing.
CXString ValueNameOrEmpty(std::int32_t value)
{
    try {
        return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetValueName();
    } catch (const TavikException&) {
        return CXString();
    }
}

// A text for a comment line of our own: nothing that would end the line
// or start another (the double quotes of a tray's description stay).
CXString CommentText(const CXString& text)
{
    CXString clean;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t ch = text.GetAt(i);
        if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == 0x2028 || ch == 0x2029) {
            continue;
        }
        clean += ch;
    }
    return clean;
}

void AddCommentItem(PdlInsertionList& list, PdlInsertion& item, std::int32_t key, const CXString& text,
                    std::int32_t index, std::int32_t mode)
{
    if (StringToAnsiByteBuffer(item, key, text, index, mode, 0)) {
        list.AddUniqueItem(item);
    }
}

}  // namespace

const char* const XPSInsertionCode::kDefaultCopyrightNotice =
    "Copyright (c) 2008-2026 Tavik Corporation. All rights reserved.";
const char* const XPSInsertionCode::kDefaultTrademarkNotice = "Tavik is a trademark of Tavik Corporation.";

void XPSInsertionCode::AddFeatureSnippet(bool useProductCommands, std::int32_t wrapMode,
                                         AttributeBytesReader& settings, std::int32_t feature,
                                         const FeatureSnippetRow* table, std::size_t rowCount,
                                         PdlInsertionList& list, std::int32_t index)
{
    const std::int32_t value = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(feature));
    const FeatureSnippetRow* row = nullptr;
    for (std::size_t i = 0; table != nullptr && i < rowCount; ++i) {
        if (table[i].value == value) {
            row = &table[i];
            break;
        }
    }

    PdlInsertion item;
    if (useProductCommands) {
        ProductData* product = GetProductData();
        const FeatureId featureId(static_cast<DataModelIds::tagFeatureEnum>(feature));
        const CXString& keyword = featureId.GetUniqueName();
        const CXString valueName = ValueNameOrEmpty(value);
        bool found = false;
        if (product != nullptr && !valueName.IsEmpty()) {
            ByteBuffer command;
            if (product->GetPDLCommand(keyword, CXString(), kPdlTypePostScript, command)) {
                found = true;
                AddCommentItem(list, item, feature, WrapInBeginFeature(keyword, CXString(), BytesAsText(command)),
                               index, 3);
            }
            command = ByteBuffer();
            if (product->GetPDLCommand(keyword, valueName, kPdlTypePostScript, command)) {
                found = true;
                AddCommentItem(list, item, feature, WrapInBeginFeature(keyword, valueName, BytesAsText(command)),
                               index, 3);
            }
        }
        if (found) {
            return;
        }
    }
    if (row == nullptr) {
        return;
    }
    CXString text;
    if (wrapMode == 0) {
        text = WrapInBeginFeature(CXString(row->featureKeyword), CXString(row->optionKeyword), CXString(row->code));
    } else if (wrapMode == 1) {
        text = CXString(row->code);
    }
    AddCommentItem(list, item, feature, UnquoteRowCode(text), index, 3);
}

void XPSInsertionCode::AddDriverInfoComments(HANDLE printer, PdlInsertionList& list, MsFeatureManager& manager)
{
    PdlInsertion item;
    ProductData* product = GetProductData();
    CXString text;

    // Every text taken from the printer or the product goes into comment
    // lines, so it may hold nothing that ends a line.
    text.Format(CXString("%%%%DriverName: %s\n%%%%DriverLanguage: %s\n"),
                CleanHeaderName(PrintDriver::GetDriverName(printer)),
                CleanHeaderName(PrintDriver::GetDriverLanguageString(printer)));
    AddCommentItem(list, item, 0, text, kIndexComments, 3);

    const CXString productId = product != nullptr ? product->GetPrinterProductUniqueId() : CXString();
    const CXString dcpVersion = product != nullptr ? product->GetInfo(CXString("DCPVERSION")) : CXString();
    text.Format(CXString("%%%%DCPVer: %s %s\n"), CleanHeaderName(productId), CleanHeaderName(dcpVersion));
    AddCommentItem(list, item, 0, text, kIndexComments, 3);

    CXString copyright = product != nullptr ? product->GetInfo(CXString("CopyrightNotice")) : CXString();
    CXString trademark = product != nullptr ? product->GetInfo(CXString("TrademarkNotice")) : CXString();
    if (copyright.IsEmpty()) {
        copyright = CXString(kDefaultCopyrightNotice);
    }
    if (trademark.IsEmpty()) {
        trademark = CXString(kDefaultTrademarkNotice);
    }
    text.Format(CXString("%%%%DriverBuildVer: %s\n%%%%%s\n%%%%%s\n"),
                CleanHeaderName(PrintDriver::GetDisplayableDriverVersion(printer)), CleanHeaderName(copyright),
                CleanHeaderName(trademark));
    AddCommentItem(list, item, 0, text, kIndexComments, 3);

    text.Format(CXString("%%%%RenOSVer: %s\n%%%%DataType: %s\n"),
                CleanHeaderName(OperatingSystem::GetDisplayableOsVersion()),
                CXString(DriverLoadedContext::IsSpoolerContext() ? "EMF" : "RAW"));
    AddCommentItem(list, item, 0, text, kIndexComments, 3);

    const XDevmode* devmode = manager.GetXDevmode();
    if (devmode != nullptr && devmode->GetDevmode() != nullptr) {
        const DEVMODEW* dm = devmode->GetDevmode();
        text.Format(CXString("%%Tvk ICMM=%u, ICMI=%u\r\n"), static_cast<unsigned>(dm->dmICMMethod),
                    static_cast<unsigned>(dm->dmICMIntent));
        AddCommentItem(list, item, 15, text, kIndexBeginPageSetup, 7);
    }

    if (m_pServices != nullptr && m_pServices->IsTrayMappingEnabled()) {
        CXString name = m_pServices->GetTrayMappingName();
        if (name.IsEmpty()) {
            name = CXString("No tray mapping enabled");
        }
        text.Format(CXString("\r\n%%%%----------------------------------------------------------------\r\n"
                             "%%%%Tray Mapping Driver Emulation: %s\r\n"),
                    CleanHeaderName(name));
        AddCommentItem(list, item, 0, text, kIndexComments, 3);
        std::vector<_tag_InputBinRec> mappings;
        m_pServices->GetTrayMappings(mappings);
        for (const _tag_InputBinRec& mapping : mappings) {
            text.Format(CXString("%%%%  %s\r\n"), CommentText(m_pServices->DescribeTrayMapping(mapping.binId)));
            AddCommentItem(list, item, 0, text, kIndexComments, 3);
        }
        AddCommentItem(list, item, 0,
                       CXString("%%----------------------------------------------------------------\r\n\r\n"),
                       kIndexComments, 3);
    }
}
