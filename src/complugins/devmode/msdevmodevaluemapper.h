// Moves the MS features between the DEVMODE and the data model: writes the
// model's current settings, or those of a saved attribute-bytes list, into
// the public DEVMODE and the core driver's private part through an access
// layer, and owns the paper write that keeps dmPaperSize, dmPaperWidth,
// dmPaperLength, dmFormName and their dmFields bits consistent.
//
// Every value goes through the access layer, whose accessors stay inside
// the DEVMODE's parts: a DEVMODE too short for a setting fails with the
// layer's exception rather than being written past its end. The paper
// write checks its arguments before it changes any field.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "win/devmode.h"

class ApplicationFeatureServices;
class AttributeBytesReader;
class FeatureServices;
class MsDevmodeBase;
class XDevmode;

class MsDevmodeValueMapper {
public:
    // Which MS features slots 13 and 14 write.
    enum WriteKind : std::int32_t {
        kWriteAll = 0,
        kWritePublicFields = 1,
        kWritePrivateSettings = 2,
        kWriteAllToo = 3,
    };

    // Nothing is owned.
    MsDevmodeValueMapper(MsDevmodeBase* layer, XDevmode* devmode, ApplicationFeatureServices* services);
    MsDevmodeValueMapper(const MsDevmodeValueMapper&) = delete;
    MsDevmodeValueMapper& operator=(const MsDevmodeValueMapper&) = delete;

    // Virtual operations, in this order.
    virtual ~MsDevmodeValueMapper();
    // The layer's default of an option feature, as DEVMODE value (1), as
    // value number (2), or as the flag asks (3).
    virtual std::int32_t GetMsOptionFeatureDefault(std::int32_t feature, bool& found);
    virtual std::int32_t GetMsOptionFeatureAltDefault(std::int32_t feature, bool& found);
    virtual std::int32_t GetMsOptionFeatureDefaultValue(std::int32_t feature, std::int32_t asValueEnum, bool& found);
    // The current value as value number; integer features pass through.
    virtual std::int32_t GetMsOptionFeatureValue(std::int32_t feature);
    virtual std::int32_t GetMsFeatureValue(std::int32_t feature);
    // The paper write with commit.
    virtual void SetMsPaperSize(DataModelIds::PageSizeTypeEnum type, std::int32_t msPaperId, std::int16_t width,
                                std::int16_t length, const CXString& formName);
    // The paper write: width and length in tenths of a millimetre. Throws
    // ExceptionInvalidPaperSizeData for a paper number of 0 without both
    // sides, or a paper number with one side only, and
    // ExceptionInvalidFormName for a name of 32 characters or more; in both
    // cases before anything is written. With commit the fields are then
    // resolved against the printer's page sizes.
    virtual void SetMsPaperSizeFeaturesCurrentValues(DataModelIds::PageSizeTypeEnum type, std::int32_t msPaperId,
                                                     std::int16_t width, std::int16_t length,
                                                     const CXString& formName, bool commit);
    // Writes through the layer, then keeps the two colour-mode features in step.
    virtual void SetMsOptionFeatureValue(std::int32_t feature, std::int32_t valueEnum);
    virtual void SetMsFeatureValue(std::int32_t feature, std::int32_t value);
    virtual void SetApplicationFeatureServices(ApplicationFeatureServices* services);
    // Points the layer, the services and the XDevmode at the DEVMODE; the
    // XDevmode's answer whether it holds a valid private block.
    virtual bool SetDevmode(DEVMODEW* devmode);
    virtual void Dump() const {}
    // The model's current settings into the DEVMODE (kind: WriteKind).
    virtual void WriteDataModelSettingsToMsDevmode(FeatureServices& services, std::int32_t kind, bool useDefaults);
    // A saved list's settings into the DEVMODE; exceptions of the system's
    // family are reported and end the write.
    virtual void GetCurrentSettingsFromSavedSettingsAttributeBytesAndWriteToMsDevmode(AttributeBytesReader& reader,
                                                                                       std::int32_t kind);

    // The value number of the services' tray for the bin;
    // ExceptionMicrosoftDevmodeValueMappingFailed without services or tray.
    std::int32_t GetValuEnumFromMsInputBinId(std::uint32_t msBinId);

    MsDevmodeBase* GetAccessLayer() const { return m_pLayer; }
    XDevmode* GetXDevmode() const { return m_pXDevmode; }
    ApplicationFeatureServices* GetApplicationFeatureServices() const { return m_pServices; }

    // The DEVMODE's form name up to its terminator or the field's end.
    static CXString GetDevmodeFormName(const DEVMODEW& devmode);
    // Makes a DEVMODE's paper number, width, length and form name agree with
    // one another, for a paper that is not a standard portrait size.
    void SyncPaperSizeFromDevmode(DEVMODEW* devmode);

protected:
    // Whether the kind writes the feature of the row (public field or not).
    static bool KindSelects(std::int32_t kind, std::int32_t publicField);
    void ResolveMsPaperSize();
    // After a write of the colour mode or the PCL colour printing mode.
    void SyncMsColorModeFeatures(std::int32_t feature, std::int32_t valueEnum);
    // When the settings write no sides: a dmDuplex that no DEVMODE holds
    // (the workflow's mark -1) becomes the sides given, simplex when they
    // are none of the three.
    void ReplaceDuplexMark(std::int32_t sides);

    MsDevmodeBase* m_pLayer;
    XDevmode* m_pXDevmode;
    ApplicationFeatureServices* m_pServices;
};
