// The automatic configuration of devices without the device web service:
// which installable options a device has, asked over SNMP as the product's
// auto-configuration file (ACF) says and set in the data model. Each mapping
// of the ACF names an object or a subtree to query, how to match the
// answers, a table from matched text to a value keyword, a default and the
// feature that receives the value; results of mappings whose target is a
// variable ("*VAR...*") take the place of that variable in later OIDs.
//
// The ACF is a text file of the product data (kind 0), lines separated by
// line feeds, fields ended by semicolons (entry lines may be indented):
//   ACF_VALUE_CONTAINS_MAP;installable-hard-drive-actual;1.3.6.1.4.1.57319.5.1.0;
//     key;value;
//     default;not-installed;
//     model-default;<model>;installed;
//   end;
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "deviceinterface/threadedbidi.h"

struct SimpleOID;

struct AutoConfigInfo {
    CXString m_strOID;
    CXString m_strTarget;
    std::list<std::pair<CXString, CXString>> m_pairs;
    std::int32_t m_iMappingType = 0;
    std::int32_t m_iBestPairIndex = -1;
    CXString m_strResult;
    bool m_bIsVariable = false;
};

class AutoConfig : public ThreadedBidi {
public:
    static constexpr std::uint32_t kCacheTag = 0x8CF00D42;
    static constexpr std::uint32_t kWorkerContextId = 31622;
    static constexpr std::int32_t kAcfFileKind = 0;
    static constexpr const char* kHasRunValue = "AutoConfigHasRun";

    explicit AutoConfig(const CXString& readCommunity);
    ~AutoConfig() override;

    bool AllowEmptyPortCaseToExecute() override;
    bool ProceedWithBidi() override;
    bool CreateGreatestAccessHandleIfPossible(ProductData&) override { return true; }
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    // A 32-bit count of the mappings that are no variables, then target and
    // result of each as persisted byte buffers.
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

    // Applies the ACF's defaults without asking the device.
    void SetDefaults(ProductData* productData, FeatureServices* featureServices);
    void GetFeatureValuePairs(std::vector<CXString>& features, std::vector<CXString>& values);

    // The text of an answer as the mappings match it.
    static CXString AnswerText(const SimpleOID& answer);

protected:
    void ParseAutoConfigMappings();
    void ExecuteQueries();
    void UpdateDataModel_Internal(FeatureServices* featureServices, const std::list<AutoConfigInfo>& mappings);
    bool GetAutoFile();
    void RunWorker();
    bool IsUniversalDriver() const;

    std::list<AutoConfigInfo> m_mappings;
    std::list<AutoConfigInfo> m_cachedMappings;
    std::map<CXString, CXString> m_variables;
    ByteBuffer m_acf;
    CXString m_strCommunity;
    bool m_bFirstRun = false;

private:
    void Match(AutoConfigInfo& mapping, const CXString& text);
};
