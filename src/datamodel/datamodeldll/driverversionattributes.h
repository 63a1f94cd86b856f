// The header of a settings document: who wrote it (driver version, model,
// page description language, creators), for which printer, and for job
// documents the originating user, the operation and its status. Importers
// build one from each document they read and hand it to the upgrade
// services; the feature policies ask which features belong to the header of
// each kind of document; diagnostics show it as multi-line text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/driverversion.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/utctime.h"

class AttributeBytesIndexedList;
class Settings;

class DriverVersionAttributes {
public:
    // The kind of document a header belongs to. Each has its own header
    // features and its own display layout.
    enum KindOfDriverDataEnum : std::int32_t {
        // Every header feature; as a display request, the header's own kind.
        KODD_ANY = 1,
        // Attribute-byte list with the printer's identity.
        KODD_ATTRIBUTE_BYTES = 2,
        KODD_TKIF = 3,
        // Context-based restrictions.
        KODD_CBRS = 4,
        KODD_TKCAP = 5,
        // Attribute-byte list of saved, default or device settings.
        KODD_SETTINGS_ATTRIBUTE_BYTES = 6,
    };
    // How the display is to be written; every form gives the same text.
    enum DisplayStringOutputEnum : std::int32_t {};

    // An empty header of kind KODD_ANY, or of the given kind.
    DriverVersionAttributes();
    explicit DriverVersionAttributes(KindOfDriverDataEnum kind);
    // A header of the given kind read from the header features of a settings
    // tree; every member is read whatever the kind, and only a specified
    // setting fills its member.
    DriverVersionAttributes(const Settings& settings, KindOfDriverDataEnum kind);
    // A header of kind KODD_SETTINGS_ATTRIBUTE_BYTES read from the top-level
    // header features of an attribute-byte list; what the list lacks stays empty.
    explicit DriverVersionAttributes(const AttributeBytesIndexedList& list);
    // Optional members get holders of their own; requested identifiers are shared.
    DriverVersionAttributes(const DriverVersionAttributes& other);
    DriverVersionAttributes& operator=(const DriverVersionAttributes& other);
    DriverVersionAttributes(DriverVersionAttributes&& other) noexcept = default;
    DriverVersionAttributes& operator=(DriverVersionAttributes&& other) noexcept = default;
    ~DriverVersionAttributes();

    KindOfDriverDataEnum GetKindOfDriverData() const { return m_eKindOfDriverData; }

    // Values: the unspecified value (5001) when unknown. Strings: empty when unknown.
    ValueId GetDriverPdl() const { return m_driverPdl; }
    ValueId GetDriverInBox() const { return m_driverInBox; }
    ValueId GetDriverRenderer() const { return m_driverRenderer; }
    ValueId GetPrinterControllerFamily() const { return m_printerControllerFamily; }
    ValueId GetPrinterCompaneyName() const { return m_printerCompanyName; }
    ValueId GetCreatorNameAttributes() const { return m_creatorNameAttributes; }
    ValueId GetCreatorNamePdl() const { return m_creatorNamePdl; }
    CXString GetCreatorVersionAttributes() const { return m_creatorVersionAttributes; }
    CXString GetCreatorVersionPdl() const { return m_creatorVersionPdl; }
    CXString GetPrinterProductUID() const { return m_printerProductUid; }
    CXString GetPrinterModelId() const { return m_printerModelId; }
    CXString GetDriverUniqueFilenameChars() const { return m_driverUniqueFilenameChars; }
    CXString GetPrinterName() const { return m_printerName; }
    ValueId GetPrinterUri() const { return m_printerUri; }
    CXString GetPrinterMakeAndModel() const { return m_printerMakeAndModel; }
    CXString GetJobOriginatingUserName() const { return m_jobOriginatingUserName; }
    CXString GetJobOriginatingUserDomain() const { return m_jobOriginatingUserDomain; }
    CXString GetSenderName() const { return m_senderName; }
    ValueId GetOperationStatusCode() const { return m_operationStatusCode; }
    ValueId GetTkdfMimeType() const { return m_tkdfMimeType; }
    CXString GetUserNameW() const { return m_userName; }
    CXString GetUserDomain() const { return m_userDomain; }
    const std::vector<ValueId>& GetCbrApplicationsAsStrings() const { return m_cbrApplications; }
    const std::vector<ValueId>& GetCbrApplicationsAllButAsStrings() const { return m_cbrApplicationsAllBut; }
    ValueId GetDocumentFormat() const { return m_documentFormat; }
    ValueId GetJobPasswordEncryption() const { return m_jobPasswordEncryption; }
    ValueId GetWhichJobsOpAttr() const { return m_whichJobs; }
    ValueId GetSaveContext() const { return m_saveContext; }
    ValueId GetOperationId() const { return m_operationId; }
    const std::vector<TvkSharedPtr<AttributeId>>& GetRequestedAttributes() const { return m_requestedAttributes; }
    const std::vector<CXString>& GetRequestedAttributesAsStrings() const { return m_requestedAttributesAsStrings; }
    const std::vector<CXString>& GetUnsupportedRequestedAttributesAsStrings() const
    {
        return m_unsupportedRequestedAttributesAsStrings;
    }

    // Optional members: present tells whether the header holds one; an
    // absent one reads as 0, false, the epoch or version 0.0.0.0.
    std::int32_t GetSaveLocationMailboxNumber(bool& present) const;
    std::int32_t GetJobLimitOpAttr(bool& present) const;
    bool GetJobPasswordSupplied(bool& present) const;
    bool GetMyJobOpAttr(bool& present) const;
    UtcTime GetDateTimeAtCreation(bool& present) const;
    std::int32_t GetTimeZoneOffset(bool& present) const;
    std::int32_t GetPrinterModelVersion(bool& present) const;
    std::int32_t GetDevCapabilityPrintRatePpm(bool& present) const;
    DriverVersion GetDriverVersion(bool& present) const;

    // The header features an attribute-byte list may hold a run-time value
    // of by name; reading the header makes such a value in this process.
    static constexpr std::int32_t kHeaderFeaturesHeldByName[] = {623, 628};

    // Whether the setting is a header feature of documents of that kind.
    // False for anything but a feature.
    static bool IsDriverVersionAttributeFeature(const SettingId& setting, KindOfDriverDataEnum kind);
    // Whether the setting is a header feature of that kind or lies below one:
    // the outermost setting of its path decides.
    static bool IsDriverVersionAttributeFeatureOrChildOfOne(const SettingIdentifier& setting,
                                                            KindOfDriverDataEnum kind);
    // The identifiers of the requested attribute names that are features or
    // capabilities, in order. The requested list keeps the names that are
    // unsupported or resolved; the group names "all", "job-template" and
    // "printer-description" and unknown names are dropped from it.
    static std::vector<TvkSharedPtr<AttributeId>> ProcessRequestedAttributeStringsToGetIds(
        std::vector<CXString>& requested, std::vector<CXString>& unsupported);

    // The header as text, one row per line ending in "\r\n", in the layout of
    // the kind asked (KODD_ANY: the header's own kind, KODD_ATTRIBUTE_BYTES
    // when that is KODD_ANY as well); empty for a kind outside 1 to 6.
    CXString GetMultiLineDisplayString(DisplayStringOutputEnum output, KindOfDriverDataEnum kind) const;

    void Dump() const {}

private:
    friend class DriverVersionAttributesTestPeer;

    template <class T>
    static std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& optional)
    {
        return optional ? std::make_unique<T>(*optional) : nullptr;
    }
    template <class T>
    static T ValueOf(const std::unique_ptr<T>& optional, bool& present, T absent)
    {
        present = optional != nullptr;
        return present ? *optional : absent;
    }

    KindOfDriverDataEnum m_eKindOfDriverData;
    ValueId m_driverPdl;
    ValueId m_driverInBox;
    ValueId m_driverRenderer;
    ValueId m_printerControllerFamily;
    ValueId m_printerCompanyName;
    ValueId m_creatorNameAttributes;
    ValueId m_creatorNamePdl;
    CXString m_creatorVersionAttributes;
    CXString m_creatorVersionPdl;
    CXString m_printerProductUid;
    CXString m_printerModelId;
    CXString m_driverUniqueFilenameChars;
    CXString m_printerName;
    ValueId m_printerUri;
    CXString m_printerMakeAndModel;
    CXString m_jobOriginatingUserName;
    CXString m_jobOriginatingUserDomain;
    CXString m_senderName;
    ValueId m_operationStatusCode;
    ValueId m_tkdfMimeType;
    CXString m_userName;
    CXString m_userDomain;
    std::vector<ValueId> m_cbrApplications;
    std::vector<ValueId> m_cbrApplicationsAllBut;
    ValueId m_documentFormat;
    ValueId m_jobPasswordEncryption;
    ValueId m_whichJobs;
    ValueId m_saveContext;
    ValueId m_operationId;
    std::unique_ptr<std::int32_t> m_pSaveLocationMailboxNumber;
    std::unique_ptr<std::int32_t> m_pJobLimit;
    std::unique_ptr<bool> m_pJobPasswordSupplied;
    std::unique_ptr<bool> m_pMyJobs;
    std::vector<TvkSharedPtr<AttributeId>> m_requestedAttributes;
    std::vector<CXString> m_requestedAttributesAsStrings;
    std::vector<CXString> m_unsupportedRequestedAttributesAsStrings;
    std::unique_ptr<UtcTime> m_pDateTimeAtCreation;
    std::unique_ptr<std::int32_t> m_pTimeZoneOffset;
    std::unique_ptr<std::int32_t> m_pPrinterModelVersion;
    std::unique_ptr<std::int32_t> m_pDevCapabilityPrintRatePpm;
    std::unique_ptr<DriverVersion> m_pDriverVersion;
};
