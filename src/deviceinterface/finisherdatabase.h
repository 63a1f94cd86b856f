// What each output delivery unit and hole-punch unit a device may have can
// do, from a finisher capabilities document: the installed model's own
// finisher file when its product data has one, else the document built into
// the core library. The built-in document is parsed once per process and
// its entries copied from then on. A model file that cannot be read or
// parsed is reported in the trace and the built-in document serves instead.
//
// Value look-ups use the calling thread's dictionaries: a database is built
// and used on one thread.
#pragma once

#include <cstdint>
#include <map>

#include "datamodel/attributes/datamodelids.h"
#include "deviceinterface/finisherdbentry.h"

class ByteBuffer;
class ProductData;
class XmlDomNode;

class FinisherDatabase {
public:
    // The product data's file kind of the model's finisher capabilities.
    static constexpr std::int32_t kFinisherFileKind = 29;
    // The built-in document's resource.
    static constexpr const char* kBuiltInResource = "XMLFILE/100";

    FinisherDatabase() = default;
    FinisherDatabase(const FinisherDatabase&) = delete;
    FinisherDatabase& operator=(const FinisherDatabase&) = delete;
    virtual ~FinisherDatabase();

    // True when a document was read and parsed completely.
    bool initialize(ProductData& productData);
    // The entry of that unit, or null; the database keeps ownership.
    FinisherDBEntry* getFinisher(DataModelIds::tagValueEnum unit);
    FinisherDBPunchEntry* getPuncher(DataModelIds::tagValueEnum unit);

protected:
    // Enters the units of the document's root; an unknown unit or
    // finishing name raises, leaving the units before it entered.
    void buildFinisherDBEntries(const XmlDomNode& root);

private:
    bool ParseandBuildFinisherDBEntries(const ByteBuffer& buffer);
    bool UseBuiltInDocument();
    void Clear();

    std::map<DataModelIds::tagValueEnum, FinisherDBEntry*> finishers;
    std::map<DataModelIds::tagValueEnum, FinisherDBPunchEntry*> punchers;
};
