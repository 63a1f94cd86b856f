// What the rendering plug-in's tests share: a PostScript printer of the
// test's own with a job's DEVMODE, writing a job's settings into an
// attribute-byte list, and reading back what an insertion list writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/devmode/xdevmode.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace renpstest {

inline AttributeBytesFeatureId Id(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

inline std::int32_t FeatureNumber(const char* name)
{
    return FeatureId(CXString(name)).GetFeatureEnum();
}

// The value of the feature with that keyword.
inline std::int32_t ValueOf(std::int32_t feature, const char* name)
{
    return ValueId::GetValueIdForStringValue(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)),
                                             CXString(name))
        .GetValueEnum();
}

inline void SetOption(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(Id(feature), AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
}

// An option by the name of its value: by number where the tables hold the
// value, else by name, as a value made at run time is kept.
inline void SetNamed(AttributeBytesIndexedList& list, const char* feature, const char* value)
{
    const std::int32_t number = FeatureNumber(feature);
    const FeatureId id(static_cast<DataModelIds::tagFeatureEnum>(number));
    std::unique_ptr<AttributeBytesId> valueId;
    if (ValueId::DoesValueIdExist(id, CXString(value))) {
        valueId =
            std::make_unique<AttributeBytesValueId>(ValueId::GetValueIdForStringValue(id, CXString(value)).GetValueEnum());
    } else {
        valueId = std::make_unique<AttributeBytesNewValueId>(CXString(value));
    }
    list.SetAttributeBytes(Id(number), AttributeBytesOptionValue(std::move(valueId), true));
}

// A list of option values (finishings, job-offset).
inline void SetOptionList(AttributeBytesIndexedList& list, std::int32_t feature, const std::vector<std::int32_t>& values)
{
    AttributeBytesRawList members;
    for (std::size_t i = 0; i < values.size(); ++i) {
        members.AddAttributeBytes(AttributeBytes(
            std::make_unique<AttributeBytesListOfValuesItemId>(static_cast<std::int32_t>(i)),
            std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(values[i]), true)));
    }
    list.SetAttributeBytes(Id(feature), AttributeBytesListValue(0, members));
}

// A list of option values by the names of their values; nothing for none.
inline void SetOptionListByName(AttributeBytesIndexedList& list, std::int32_t feature,
                                const std::vector<const char*>& names)
{
    std::vector<std::int32_t> values;
    for (const char* name : names) {
        values.push_back(ValueOf(feature, name));
    }
    if (!values.empty()) {
        SetOptionList(list, feature, values);
    }
}

inline void SetInteger(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(Id(feature), AttributeBytesIntegerValue(value, true));
}

inline void SetBoolean(AttributeBytesIndexedList& list, std::int32_t feature, bool value)
{
    list.SetAttributeBytes(Id(feature), AttributeBytesBooleanValue(value, true));
}

inline void SetString(AttributeBytesIndexedList& list, std::int32_t feature, const char* text)
{
    list.SetAttributeBytes(Id(feature), AttributeBytesStringValue(CXString(text), true));
}

// The members as one collection value.
inline AttributeBytesListValue Collection(const AttributeBytesIndexedList& members)
{
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(members);
    return AttributeBytesListValue(1, raw);
}

inline void SetCollection(AttributeBytesIndexedList& list, std::int32_t feature, const AttributeBytesIndexedList& members)
{
    list.SetAttributeBytes(Id(feature), Collection(members));
}

// Job settings held in a list of the test's own.
struct ListReader : AttributeBytesReader {
    AttributeBytesIndexedList list;
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return list; }
    void Dump() const override {}
};

// A PostScript printer of the test's own, served by the core PostScript
// driver, and a job's DEVMODE of it holding the job's settings.
class PsPrinterTest : public tavik::test::StateRootTest {
protected:
    explicit PsPrinterTest(const char16_t* printerName)
    {
        OpenPrinterW(printerName, &m_printer, nullptr);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        std::string error;
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        EXPECT_NE(m_driver, nullptr) << error;
    }
    ~PsPrinterTest() override { ClosePrinter(m_printer); }

    // The driver's DEVMODE, its fields as edit leaves them, with the
    // settings; the job's settings and feature manager read it.
    template <class Edit>
    void MakeJobDevmode(const AttributeBytesIndexedList& list, Edit edit)
    {
        std::string error;
        EXPECT_TRUE(m_driver->MakeDeviceDevmode(m_printer, {}, m_devmodeBytes, error)) << error;
        auto* dm = reinterpret_cast<DEVMODEW*>(m_devmodeBytes.data());
        edit(*dm);
        m_settings = std::make_unique<XDevmode>(dm);
        m_settings->SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        m_manager = CreateMsFeatureManager(m_printer, *m_settings, nullptr);
    }

    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
    std::vector<std::uint8_t> m_devmodeBytes;
    std::unique_ptr<XDevmode> m_settings;
    std::unique_ptr<MsFeatureManager> m_manager;
};

// The insertion code of a test's job: the product given, no separator
// page, colour allowed, a normal print of alice's "report" from the
// automatic tray; the list being built.
inline void PrepareInsertionCode(XPSInsertionCode& code, ProductData& product, PdlInsertionList& list)
{
    code.m_pProductOverride = &product;
    code.m_separatorPageOverride = false;
    code.m_colorPermittedOverride = true;
    code.m_jobType = XpsIds::kNormalPrint;
    code.m_userName = CXString("alice");
    code.m_jobName = CXString("report");
    code.m_inputTray = XpsIds::kAutomaticTray;
    list.SetState(PdlInsertionList::kStateBuilding);
}

// Every item the list writes at the index on the page, in order.
inline std::string Written(PdlInsertionList& list, std::int32_t index, std::uint32_t page = 1)
{
    std::string text;
    PdlInsertion item;
    while (list.GetNextItem(index, item, page)) {
        text.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
    }
    return text;
}

}  // namespace renpstest
