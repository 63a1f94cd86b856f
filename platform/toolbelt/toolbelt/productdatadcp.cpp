// The compatibility-pack operations of ProductData.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "toolbelt/cabinetfile.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/statedatabase.h"

namespace {

constexpr std::size_t kDCPVersionFileMaxBytes = 256;

}  // namespace

CXString ProductData::GetPublicDCPFolderPath(bool)
{
    return CXString::FromUtf8(StateDatabase::StateFolder() + "/Public/Tavik/DeviceCompatibilityPacks");
}

CXString ProductData::GetDCPContentVersionFromPath(const CXString& folder)
{
    if (folder.IsEmpty()) {
        return CXString();
    }
    std::ifstream in(folder.ToUtf8() + "/DCPVersion.txt", std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line.size() > kDCPVersionFileMaxBytes) {
        return CXString();
    }
    CXString version = CXString::FromUtf8(line);
    version.Trim();
    return version;
}

CXString ProductData::GetDCPContentVersion(const CXString& productId) const
{
    if (productId.IsEmpty()) {
        return CXString();
    }
    // Product ids name their folders without regard to case.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GetPublicDCPFolderPath(true).ToUtf8(), error)) {
        if (CXString::FromUtf8(entry.path().filename().string()).CompareNoCase(productId) == 0 &&
            entry.is_directory(error)) {
            return GetDCPContentVersionFromPath(CXString::FromUtf8(entry.path().string()));
        }
    }
    return CXString();
}

std::map<CXString, CXString> ProductData::GetDCPMap() const
{
    std::map<CXString, CXString> map;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GetPublicDCPFolderPath(true).ToUtf8(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || !entry.is_directory(error)) {
            continue;
        }
        const CXString version = GetDCPContentVersionFromPath(CXString::FromUtf8(entry.path().string()));
        if (!version.IsEmpty()) {
            map[CXString::FromUtf8(name)] = version;
        }
    }
    return map;
}

bool ProductData::UnpackProductCabFile(std::int32_t, const CXString& cabinetPath, const CXString& folder, bool) const
{
    std::string reason;
    if (CabinetFile::Unpack(cabinetPath.ToUtf8(), folder.ToUtf8(), reason)) {
        return true;
    }
    TavikTrace::Write(TavikUtilities::formatString("ProductData: the cabinet %s was not unpacked: %s", cabinetPath,
                                                   CXString::FromUtf8(reason)));
    return false;
}

CXString ProductData::GetPublicDtdFolderPath()
{
    return CXString::FromUtf8(StateDatabase::StateFolder() + "/Public/Tavik/DTD");
}

CXString ProductData::GetPublicJarFolderPath()
{
    return CXString::FromUtf8(StateDatabase::StateFolder() + "/Public/Tavik/Java");
}

namespace {

bool UnpackDriverCabinet(const CXString& driverFolder, const char* cabinetName, const CXString& folder)
{
    const CXString cabinet = driverFolder + CXString("/") + CXString(cabinetName);
    std::string reason;
    if (CabinetFile::UnpackWhenPresent(cabinet.ToUtf8(), folder.ToUtf8(), reason)) {
        return true;
    }
    TavikTrace::Write(TavikUtilities::formatString("ProductData: the cabinet %s was not unpacked: %s", cabinet,
                                                   CXString::FromUtf8(reason)));
    return false;
}

}  // namespace

bool ProductData::UnpackDtdCabFile(std::int32_t, const CXString& driverFolder) const
{
    return UnpackDriverCabinet(driverFolder, kDtdCabFile, GetPublicDtdFolderPath());
}

bool ProductData::UnpackJarCabFile(std::int32_t, const CXString& driverFolder) const
{
    return UnpackDriverCabinet(driverFolder, kJarCabFile, GetPublicJarFolderPath());
}

bool PrintDriver::HasProductCabBeenExtracted(HANDLE printer)
{
    const CXString productId = Printer::GetPrinterProductUniqueIdFromIniFile(printer);
    return !productId.IsEmpty() && !ProductData().GetDCPContentVersion(productId).IsEmpty();
}
