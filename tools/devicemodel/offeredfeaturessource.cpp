/*
 * Feeds offers to a data model by writing them as a capabilities document in memory and having the
 * integrator's TKCAP translator import it.
 */
#include "offeredfeaturessource.h"

#include <memory>
#include <string>

#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "toolbelt/bytebuffer.h"

namespace fixtureproducts {

void OfferedFeaturesSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Without this return, an empty list would still import a document, one whose list of creation
    // attributes is empty.
    if (m_offers.empty()) {
        return;
    }
    // The document the product carries, read as the device interface reads it.
    const std::string document = CapabilitiesDocument(m_offers);
    const std::unique_ptr<TkcapTranslator> translator = integrator.GetTkcapTranslator(TkcapTranslator::ETKCAP_DRIVER);
    translator->ImportFromBuffer(ByteBuffer(document.data(), document.size()), E_INTERNAL_DATA_CURRENT_VERSION,
                                 E_ACTION_REPLACE);
}

}  // namespace fixtureproducts
