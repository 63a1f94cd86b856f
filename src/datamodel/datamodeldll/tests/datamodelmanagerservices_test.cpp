// The data-model manager's services beyond population: "default all", TKDF
// documents, the special pages services and the translators it hands out.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/capabilitiestesting.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/namedpaper/namedpaperservices.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "datamodel/translators/tkiftranslator.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/registrykey.h"

namespace datamodelmanagerservices_test {

using namespace capabilitiestesting;
using namespace DataModelIds;

// The result of GetIntegerValue is not looked at; the -1 set beforehand equals none of the numbers
// the tests store, so a read that leaves the variable untouched fails the comparison.
std::int32_t Copies(const Settings& settings)
{
    std::int32_t value = -1;
    settings.GetIntegerValue(P({kCopiesFeature}), value);
    return value;
}

// Records what it hears: "event <n>" and "change <setting feature>".
class Listener : public IObserver {
public:
    // Takes either form of delivery: a bundle is unpacked into its single notifications, anything
    // else goes to Heard as it is. The bundle is tried first, so what passes as both is unpacked.
    // The second argument plays no part in what is recorded.
    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
            // The loop header has no step of its own; GetNext in the body both returns the
            // notification and moves on.
            for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
                Heard(it.GetNext());
            }
        } else if (const auto* single = dynamic_cast<const Notification*>(&notification)) {
            Heard(*single);
        }
    }
    // Kept in order of arrival, repeats included. The tests compare the whole vector, so an extra,
    // missing or swapped notification fails them.
    std::vector<std::string> heard;

private:
    // A change leaves only the bare word "change", without setting or feature, so a test that
    // wants to know which setting changed has to register for that one setting alone. Other kinds
    // of notification are dropped without a trace.
    void Heard(const Notification& notification)
    {
        if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
            heard.push_back("event " + std::to_string(event->GetEventId().GetEventEnum()));
        } else if (dynamic_cast<const FeatureChangeNotification*>(&notification) != nullptr) {
            heard.push_back("change");
        }
    }
};

// A substring is enough, so whatever else the trace puts on the line does not matter. An empty
// list of lines gives false.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// GoogleTest builds a new fixture for every test, so no test sees the settings of another's model.
// The base class is constructed before the model and destroyed after it, so what it sets up is
// there for the model's whole life.
class ManagerServices : public tavik::test::StateRootTest {
protected:
    ManagerServices()
        : model(std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                                   false))
    {
    }
    // Runs the population with an empty list of sources. Capabilities and defaults a test needs
    // are therefore written into the model by hand, before this call.
    void Populate()
    {
        std::vector<DataSource*> sources;
        model->PopulateFromSourceData(sources, false);
    }

    std::unique_ptr<DataModelManager> model;
};

TEST_F(ManagerServices, DefaultAllCopiesTheDriverDefaultsAndRaisesItsEventInsideTheMassSet)
{
    // A precondition of the rest: default all is tested on a feature the policies count among
    // those affected. If the policies changed, the test would stop here and not at a puzzling
    // value below.
    ASSERT_TRUE(model->GetFeaturePoliciesRef().IsAffectedByDriverDefaults(P({kCopiesFeature}), DM_MODE_DOCUMENT));
    // Supported, so that the validations keep it.
    model->GetCapabilitiesRef().AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(F(kCopiesFeature)), true);
    // The standard layer is the active one in a new model, so 5 is the value that default all has
    // to bring into the current settings.
    model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 5);
    Populate();
    // The current value has to differ from the default of 5, or the copy would change nothing and
    // there would be no change to hear.
    model->GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 2);
    // Delivers what the set-up has left pending while nobody listens yet, so that the listener
    // below hears only what default all causes.
    model->NotifyObservers();

    Listener listener;
    // Two registrations for one listener: the completion event, and value changes of the copies in
    // the current settings. Both are needed, as the test is about the order in which the two
    // arrive.
    model->RegisterObserver(listener, EventId(EVENT_DRIVER_DEFAULT_ALL_COMPLETED), 26023);
    model->RegisterObserver(listener, SETTINGS_CURRENT, P({kCopiesFeature}), FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                            26023);
    // No NotifyObservers follows, so handling the event has to deliver the kept-back change by
    // itself.
    model->ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));

    // The current value went from 2 to the 5 of the standard layer.
    EXPECT_EQ(Copies(model->GetCurrentSettingsRef()), 5);
    // The completion event reaches observers before the changes the mass
    // set kept back.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"event 21018", "change"}));
    // The listener is a local and dies before the fixture's model, so it must be taken out first,
    // with the same arguments it was registered with.
    model->UnregisterObserver(listener, EventId(EVENT_DRIVER_DEFAULT_ALL_COMPLETED), 26023);
    model->UnregisterObserver(listener, SETTINGS_CURRENT, P({kCopiesFeature}),
                              FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), 26023);
}

TEST_F(ManagerServices, OtherNotificationsChangeNothing)
{
    // The same 5 and 2 as in the default-all test: had one of the notifications below started the
    // copy, the current value would read 5.
    model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 5);
    Populate();
    model->GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 2);
    // An event other than default all, and then a change notification for the copies themselves,
    // handed in through the observer entry point. Neither may touch the current settings.
    model->ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_MAIN_OK)));
    model->ProcessNotification(FeatureChangeNotification(SETTINGS_CURRENT, P({kCopiesFeature}),
                                                         FEAT_CHANGE_VALUE_CHANGED),
                               0);
    EXPECT_EQ(Copies(model->GetCurrentSettingsRef()), 2);
}

TEST_F(ManagerServices, AFailingTkdfImportIsReportedUndoneAndStillNotifies)
{
    // The import is tried on a model that has already been populated.
    Populate();
    struct Case {
        std::vector<CXString> requested;
        bool validate;
        std::string names;
    };
    // The two forms of the attribute list in the trace: an empty request is written as <None>, two
    // names are joined by a space. The validate flag differs as well, so both of its values meet
    // the failing document.
    const Case cases[] = {
        {{}, false, "Requested Attributes: <None>"},
        {{CXString("media-ready"), CXString("printer-state")}, true, "Requested Attributes: media-ready printer-state"},
    };
    for (const Case& c : cases) {
        // Captured anew in each round, so that lines of the first import cannot satisfy the checks
        // of the second.
        tavik::test::TraceCapture trace;
        // An element that is opened and never closed, which is not well-formed XML, so the parse
        // has to fail.
        const std::uint8_t junk[] = {'<', 'x'};
        // The failure must not leave the call; a caller learns of it only from the trace, which is
        // why the trace is checked next.
        EXPECT_NO_THROW(model->ImportTkdfDocument(ByteBuffer(junk, sizeof junk), c.validate, c.requested, ValueId(),
                                                  E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE));
        EXPECT_TRUE(Contains(trace.lines, "Importing TKDF for Operation: ")) << c.names;
        EXPECT_TRUE(Contains(trace.lines, c.names)) << c.names;
        EXPECT_TRUE(Contains(trace.lines, "DataModelManager::ImportTkdfDocument"));
        // The import must not leave a transaction frame open when it fails, or later writes would
        // land in that frame.
        EXPECT_FALSE(model->GetTransactionManagerRef().HasFrames());
    }
    // The model takes writes and reports them as before.
    Listener listener;
    // Registered only after the failed imports, so the one expected "change" can come only from
    // the write of 7.
    model->RegisterObserver(listener, SETTINGS_CURRENT, P({kCopiesFeature}), FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                            26023);
    model->GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 7);
    model->NotifyObservers();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"change"}));
    // As above, the local listener has to leave the model before it goes out of scope.
    model->UnregisterObserver(listener, SETTINGS_CURRENT, P({kCopiesFeature}),
                              FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), 26023);
}

TEST_F(ManagerServices, TkcapTranslatorsAreMadeOverTheModelAndItsDocumentsGoToRegistryAndFiles)
{
    // The caller owns the translator, while the settings it works on stay with the model.
    std::unique_ptr<TkcapTranslator> translator = model->GetTkcapTranslator(TkcapTranslator::ETKCAP_PRINTER);
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(translator->GetContents(), TkcapTranslator::ETKCAP_PRINTER);
    EXPECT_EQ(translator->GetFullyPopulate(), TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT);
    // Addresses are compared, not values: the translator must refer to the model's own standard
    // layer, since a copy would not follow later writes.
    EXPECT_EQ(&translator->GetDefaultSettings(), &model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD));
    EXPECT_TRUE(translator->GetRequestedAttributes().empty());

    RegistryKey key(3, CXString("Software\\Tavik\\Caps"), KEY_ALL_ACCESS, true);
    // Nothing has written the value yet. A missing capabilities document is an error here and not
    // an empty import, and it shows as a parse failure.
    EXPECT_THROW(model->ImportTkcapXmlFromRegistryKey(key, CXString("Caps"), TkcapTranslator::ETKCAP_DRIVER,
                                                      E_ACTION_REPLACE, DEFAULT_SETTINGS_ACTIVE,
                                                      TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT),
                 TkifParseException);
    // The export writes the value that was missing, which makes the same import succeed below; the
    // order of these three calls is the point of the test.
    model->ExportTkcapXmlToRegistryKey(key, CXString("Caps"), TkcapTranslator::ETKCAP_DRIVER, DEFAULT_SETTINGS_ACTIVE);
    EXPECT_TRUE(key.DoesValueExist(CXString("Caps")));
    EXPECT_NO_THROW(model->ImportTkcapXmlFromRegistryKey(key, CXString("Caps"), TkcapTranslator::ETKCAP_DRIVER,
                                                         E_ACTION_REPLACE, DEFAULT_SETTINGS_ACTIVE,
                                                         TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT));
    // The folder does not exist, so the file cannot be created, and the failure must come out as
    // an operating system exception.
    EXPECT_THROW(model->ExportTkcapFile(CXString("/nonexistent/caps.xml"), TkcapTranslator::ETKCAP_DRIVER,
                                        DEFAULT_SETTINGS_ACTIVE),
                 ExceptionOperatingSystemFailure);
}

TEST_F(ManagerServices, NamedPapersAndTheJobTicketTranslatorAreMadeOverTheModel)
{
    // The reference stays good for later calls: the second call gives the same object, not a new
    // one.
    NamedPaperServices& papers = model->GetNamedPaperServices();
    EXPECT_EQ(&model->GetNamedPaperServices(), &papers);
    EXPECT_EQ(papers.GetPrinterStocksTranslator().GetContents(), TkcapTranslator::ETKCAP_PRINTER_STOCKS);
    EXPECT_EQ(papers.GetUserStocksTranslator().GetContents(), TkcapTranslator::ETKCAP_USER_STOCKS);
    EXPECT_EQ(papers.GetFeatureRefComponents().m_pCurrentSettings, &model->GetCurrentSettingsRef());

    // A second model, because the fixture's own is built without a folder and the DTD path below
    // is derived from one.
    auto rooted = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString("/opt/tavik"), TestProductStrings(),
                                                     nullptr, false, false);
    std::unique_ptr<TkifTranslator> ticket = rooted->GetTkifTranslator(FPE_TKIF_PRINT_FEATURES);
    EXPECT_EQ(&ticket->GetSettings(), &rooted->GetCurrentSettingsRef());
    EXPECT_EQ(ticket->GetAttributeFilter().GetContextFilter(), IOECONTEXT_EXCLUSIVE);
    EXPECT_EQ(ticket->GetAttributeFilter().GetFeatureFilter(), IOEFE_INCLUSIVE);
    // The model's folder with "\DTDs\" appended: "/opt/tavik" becomes "/opt/tavik\DTDs\", with
    // backslashes even after a path written with slashes.
    EXPECT_EQ(ticket->GetDtdFolder(), CXString("/opt/tavik\\DTDs\\"));
    ByteBuffer out;
    ticket->ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, false);
    // Built with the size, so that the text does not depend on a closing zero in the buffer.
    const std::string text(reinterpret_cast<const char*>(out.GetData()), out.GetSize());
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. On failure the whole document is printed.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE tkif", 0), 0u) << text;
}

TEST_F(ManagerServices, SpecialPagesServicesAreKeptAndTemporaryOnesAreNew)
{
    // The model keeps this one and hands out the same object on every call, unlike the temporary
    // ones below.
    SpecialPagesServices& own = model->GetSpecialPagesServices();
    EXPECT_EQ(&model->GetSpecialPagesServices(), &own);
    EXPECT_EQ(&own.GetSettings(), &model->GetCurrentSettingsRef());

    DefaultSettings& defaults = model->GetDefaultSettingsRef();
    // Moves the active layer away from the standard one, so that SETTINGS_DEFAULT shows whether it
    // follows the active layer or is tied to a fixed one.
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_OVERRIDDEN);
    // Which settings each instance id leads to. The ids without a settings layer of their own
    // here, capabilities and temp, fall back to the current settings.
    const struct {
        SettingsEnum instance;
        const Settings* expected;
    } cases[] = {
        {SETTINGS_CURRENT, &model->GetCurrentSettingsRef()},
        {SETTINGS_DEFAULT, &defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN)},
        {SETTINGS_SUPPLEMENTAL_DEFAULT, &defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL)},
        {SETTINGS_PRINTER_DEFAULT, &defaults.GetSettings(DEFAULT_SETTINGS_PRINTER)},
        {SETTINGS_CAPABILITIES, &model->GetCurrentSettingsRef()},
        {SETTINGS_TEMP, &model->GetCurrentSettingsRef()},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SpecialPagesServices> first =
            model->GetTemporarySpecialPagesServicesForSpecificSettings(SettingsInstanceId(c.instance));
        std::unique_ptr<SpecialPagesServices> second =
            model->GetTemporarySpecialPagesServicesForDefaultSettings(c.instance);
        EXPECT_NE(first.get(), &own);
        // Both objects are alive at this point, so different addresses prove that they are
        // different objects.
        EXPECT_NE(first.get(), second.get());
        // Both ways of asking, by instance id object and by plain enum, have to lead to the same
        // settings.
        EXPECT_EQ(&first->GetSettings(), c.expected) << c.instance;
        EXPECT_EQ(&second->GetSettings(), c.expected) << c.instance;
    }
}

TEST_F(ManagerServices, TheIntegratorsTranslatorsWorkOverCapabilitiesAndActiveDefaults)
{
    // The only capability in the model, which is why exactly one entry is expected from the export
    // below.
    model->GetCapabilitiesRef().AddIntegerRangeCapability(P({kCopiesFeature}), 1, 9);
    DefaultSettings& defaults = model->GetDefaultSettingsRef();
    defaults.GetSettings(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).SetIntegerValue(P({kCopiesFeature}), 4);

    // The calls go through the interface, so the test also holds the manager to implementing it.
    SourceDataIntegratorInterfaces& integrator = *model;
    // The translator is a temporary and is gone after this statement; the settings it refers to
    // belong to the model.
    EXPECT_EQ(&integrator.GetAttributeBytesListTranslatorForCapabilities(FPE_ALL_FEATURES)->GetSettings(),
              &model->GetCapabilitiesRef().GetCapabilitiesSettings());
    EXPECT_EQ(integrator.GetAttributeBytesListTranslatorForCapabilities(FPE_ALL_FEATURES)
                  ->ExportSettings()
                  .GetNumberOfAttributeBytes(),
              1u);
    EXPECT_EQ(&integrator.GetAttributeBytesListTranslatorForActiveDefaults(FPE_ALL_FEATURES)->GetSettings(),
              &defaults.GetSettings(DEFAULT_SETTINGS_STANDARD));
    // The active layer is looked up when a translator is asked for: the same call gave the
    // standard layer before the switch and gives the overridden one after it.
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(&integrator.GetAttributeBytesListTranslatorForActiveDefaults(FPE_ALL_FEATURES)->GetSettings(),
              &defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN));
}

}  // namespace datamodelmanagerservices_test
