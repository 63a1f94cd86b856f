// What the status page's support links read from a device: its answer to
// the support-link query (a GetPrinterElementsResponse document, or
// anything else), read for the device's link, the fallback address and the
// troubleshooting model, and its redirect page, read for the collection
// tag; a loopback server gives the input as every answer. No click runs:
// nothing is handed to the shell and no worker starts. Whatever is read
// must be an http or https address, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "deviceinterface/controllerfamilies.h"
#include "fuzzsupport.h"
#include "jobmonitor/links/supportlinkrequest.h"
#include "jobmonitor/links/supportlinks.h"
#include "loopbackhttpserver.h"
#include "toolbelt/productdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ServeInput(data, size);
    ProductData product;
    product.SetControllerFamily(ControllerFamilies::kObelisk);
    product.SetModelName("Obelisk 9300");
    SupportLinks links(nullptr, &product, nullptr, CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host()));
    ByteBuffer answer;
    if (links.QuerySupportLink(answer)) {
        CXString link;
        CXString fallback;
        if (links.ParseSupportLinkAnswer(answer, link, fallback) && !IsSupportWebAddress(fallback)) {
            std::abort();
        }
        SupportLinks::GetModelFromAttributes(answer);
    }
    links.GetCollectionTag(CXString("SN"));
    return 0;
}
