// A translator of plain settings XML: the CPSS vocabulary with no groups,
// the settings directly under "<doc>", read into and written from one
// settings tree. What the XML settings tests and the settings-XML fuzz target
// read with. No test framework is needed here.
#pragma once

#include <memory>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/attributetranslatorforxml.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/tavikdomdocument.h"
#include "datamodel/translators/tkiftranslator.h"
#include "toolbelt/bytebuffer.h"

namespace plainxmltranslator {

using namespace DataModelIds;

// A document of the CPSS vocabulary with no groups: the settings directly
// under "<doc>". The context conversions on export and import are chosen by
// the caller; the version block each import read is kept.
class PlainXmlTranslator : public AttributeTranslatorForXml {
public:
    // The settings tree is passed apart from the model, so it need not be one of the model's own.
    // It is kept by reference and must outlive the translator. The filter lets through specified
    // values only, so unspecified settings are left out of an export.
    PlainXmlTranslator(DataModelManager& model, Settings& settings)
        : AttributeTranslatorForXml(std::make_unique<AllFeaturesAttributeFilter>(
                                        &model.GetFeaturePoliciesRef(), IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE,
                                        AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY, true),
                                    model, model.GetFeaturePoliciesRef(), model.GetTranslatorUpgradeServicesRef(),
                                    &model.GetSpecialPagesServices(), true),
          m_settings(settings)
    {
    }

    // The state is bound to the one settings tree, with its root list given for both list
    // arguments. ImportDomTreeIntoDestinations relies on this exact type.
    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override
    {
        ListValue& root = m_settings.GetRootList();
        return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_settings, root, root);
    }
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool flag) const override
    {
        return m_settings.BuildSettingIdentifierInContext(parent, id, flag);
    }

    // Read anew on each export or import, so a caller can change them between runs on the same
    // translator.
    CpssContextConversionBehaviorEnum exportBehaviour = E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS;
    CpssContextConversionBehaviorEnum importBehaviour = E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS;
    // Default-constructed until the first import, then overwritten by each one.
    DriverVersionAttributes version;

protected:
    void ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const override
    {
        // Starts at the root list with an empty identifier, which puts the settings directly under
        // the document element with no group between.
        ExportAttributeList(m_settings, m_settings.GetRootList(), GetAttributeFilter(), SettingIdentifier(), wrapper,
                            root, exportBehaviour, E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION, true, true);
    }
    void GetXmlValidationDetails(bool& validate, CXString& dtdPath) const override
    {
        // With validation off no DTD is needed, so the path is left empty.
        validate = false;
        dtdPath = CXString();
    }
    void GetXmlTemplate(ByteBuffer& buffer) const override
    {
        static const char kTemplate[] = "<?xml version=\"1.0\"?>\r\n<doc/>";
        // The size leaves out the terminating null, which must not become part of the XML: the
        // array has 30 bytes and the buffer gets 29.
        buffer = ByteBuffer(kTemplate, sizeof kTemplate - 1);
    }
    DriverVersionAttributes::KindOfDriverDataEnum GetKindOfDriverData() const override
    {
        return DriverVersionAttributes::KODD_TKCAP;
    }
    // A setting directly under the document element is not taken for a category, because its name
    // is not "group".
    bool IsDocumentCategory(const XmlDomNode& node) const override { return node.GetNodeName() == CXString("group"); }
    std::unique_ptr<TavikDomDocument> CreateTavikDomDocument(const XmlDomDocument& document,
                                                             bool layout) const override
    {
        return std::make_unique<TkifDomDocument>(document, layout);
    }
    void PrescanDomTreeToTailorImport(XmlDomDocument&, XmlDomNode&, const DriverVersionAttributes& read,
                                      ImportState&) override
    {
        // Nothing is tailored here. The hook serves to copy the version block, which arrives as a
        // reference, so that the caller can inspect it after the import.
        version = read;
    }
    void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomNode& root, const DriverVersionAttributes&,
                                       SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                       ImportState& state) override
    {
        // The cast is unchecked and holds because CreateImportState makes this type; a change to
        // the state there has to be matched here. The import then uses the state's filter and root
        // list, not the translator's own members.
        auto& single = static_cast<SingleSettingsImportState&>(state);
        ImportDomTree(single.GetFilter(), source, action, importBehaviour, single, SettingIdentifier(), document, root,
                      false, false, false, single.GetRootList());
    }

private:
    Settings& m_settings;
};

}  // namespace plainxmltranslator
