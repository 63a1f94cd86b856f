/*
 * Maps a kind number to a new, default-constructed value of the matching class, dumps it once and
 * passes ownership to the caller. The value has no transactor yet; it gets one when the node that
 * takes it binds it.
 */
#include "datamodel/attributes/attributevaluefactory.h"

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/pagesizevalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "toolbelt/throwexception.h"

// A kind added to the enum needs its own case here; without one it lands in the default branch and
// throws.
std::unique_ptr<AttributeValue> AttributeValueFactory::CreateAttributeValue(AttributeValue::AttributeValueEnum kind)
{
    std::unique_ptr<AttributeValue> value;
    // Each case has to end in a break: falling through would replace the value just made with one
    // of the next kind, and the last case would run into the throw.
    switch (kind) {
    case AttributeValue::AVTE_OPTION:
        value.reset(new OptionValue());
        break;
    case AttributeValue::AVTE_INTEGER:
        value.reset(new IntegerValue());
        break;
    case AttributeValue::AVTE_DIMENSION:
        value.reset(new DimensionValue());
        break;
    case AttributeValue::AVTE_STRING:
        value.reset(new StringValue());
        break;
    case AttributeValue::AVTE_BOOLEAN:
        value.reset(new BooleanValue());
        break;
    case AttributeValue::AVTE_RANGEOFINTEGER:
        value.reset(new RangeOfIntegerValue());
        break;
    case AttributeValue::AVTE_RANGEOFDIMENSION:
        value.reset(new RangeOfDimensionValue());
        break;
    case AttributeValue::AVTE_PAGESIZE:
        value.reset(new PageSizeValue());
        break;
    case AttributeValue::AVTE_RESOLUTION:
        value.reset(new ResolutionValue());
        break;
    case AttributeValue::AVTE_LISTOFVALUES:
        value.reset(new ListOfValues());
        break;
    case AttributeValue::AVTE_LISTOFATTRIBUTES:
        value.reset(new ListOfAttributes());
        break;
    case AttributeValue::AVTE_BYTES:
        value.reset(new BytesValue());
        break;
    case AttributeValue::AVTE_DATETIME:
        value.reset(new DateTimeValue());
        break;
    // AVTE_UNSPECIFIED (1) ends up here too, since it names no class. The throw also keeps the
    // still empty pointer from reaching the Dump call below.
    default:
        ThrowTavikException<ExceptionUnhandledSyntax>("datamodel/attributes/attributevaluefactory", __LINE__,
                                                      "AttributeValueFactory::CreateAttributeValue");
    }
    // Dump is virtual, so the new object's own class handles it.
    value->Dump(false);
    return value;
}
