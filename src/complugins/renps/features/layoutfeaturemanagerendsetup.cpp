// The end of an N-up job's document setup on the rendering side: the core
// driver's N-up procedures draw a border round every page image and keep a
// margin of their own; this turns the borders off, or widens the margin to
// the device's unprintable border of the job's paper.
#include <algorithm>
#include <array>
#include <cstdio>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/renps/settings/printablearea.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/productdata.h"
#include "toolbelt/throwexception.h"
#include "complugins/renps/xoempdevps.h"

namespace {

constexpr const char* kEndSetupSource = "renps/layoutfeaturemanagerendsetup";
constexpr std::int32_t kEndSetupOneUp = 7240;
constexpr std::int32_t kEndSetupOutlinesOn = 7610;
constexpr std::int32_t kEndSetupMarginsNone = 8011;

constexpr char kEndSetupBordersOff[] = "\r\n%TVK Disable Nup Borders\r\n/framenup false def\r\n";
static_assert(sizeof kEndSetupBordersOff - 1 == 49);

void EndSetupWrite(IPrintOemDriverPS& helper, PDEVOBJ pdevobj, const char* text, std::size_t size)
{
    DWORD written = 0;
    helper.DrvWriteSpoolBuf(pdevobj, const_cast<char*>(text), static_cast<DWORD>(size), &written);
}

}  // namespace

void LayoutFeatureManager::LoadLayoutSettingsFromDevmode(const AttributeBytesReader& settings)
{
    m_layout = ::ReadLayoutSettingsFromDevmode(nullptr, settings, m_pProductData);
}

void LayoutFeatureManager::Handle_PSINJECT_ENDSETUP(XDevmode& settings, PDEVOBJ pdevobj,
                                                    IPrintOemDriverPS* helper, ProductData* product)
{
    if (pdevobj == nullptr || helper == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kEndSetupSource, __LINE__,
                                                                 "LayoutFeatureManager::Handle_PSINJECT_ENDSETUP");
    }
    LoadLayoutSettingsFromDevmode(settings);
    const auto* pdev = static_cast<const XOemPdevPs*>(pdevobj->pdevOEM);
    const std::uint32_t driverKind = pdev != nullptr ? pdev->m_driverKinds : 0;
    if ((driverKind & XOemPdevPs::kDriverKindPostScript) == 0 || m_layout.pageLayout == kEndSetupOneUp ||
        m_layout.pageLayout == 5001) {
        return;
    }
    if (m_layout.outlines != kEndSetupOutlinesOn) {
        EndSetupWrite(*helper, pdevobj, kEndSetupBordersOff, sizeof kEndSetupBordersOff - 1);
        return;
    }
    if (m_layout.marginsOption == kEndSetupMarginsNone) {
        return;
    }
    // The margins of the job's paper, in points; a paper the device's
    // margin table does not know keeps 0 everywhere.
    std::array<std::int32_t, 4> points{};
    const DEVMODEW* devmode = settings.GetDevmode() != nullptr ? settings.GetDevmode() : pdevobj->pPublicDM;
    if (product != nullptr && devmode != nullptr) {
        GetPaperMargins(*product, driverKind, std::int32_t{devmode->dmPaperWidth} * 100,
                        std::int32_t{devmode->dmPaperLength} * 100, points);
    }
    const std::int32_t largest = std::max(0, *std::max_element(points.begin(), points.end()));
    char text[255];
    const int size = std::snprintf(text, sizeof text, "\r\n%%%%TVK Nup Margin Patch\r\n/papermarg_nup %u def\r\n",
                                   static_cast<unsigned>(largest));
    if (size > 0 && static_cast<std::size_t>(size) < sizeof text) {
        EndSetupWrite(*helper, pdevobj, text, static_cast<std::size_t>(size));
    }
}
