#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/settingsinstanceid.h"

namespace notificationids_test {

using namespace DataModelIds;

using NameTable = std::map<std::int32_t, std::string>;

const NameTable& EventNames()
{
    static const NameTable names = {
        {21001, "EVENT_ANY"},
        {21002, "EVENT_DRIVER_UI_MAIN_OK"},
        {21003, "EVENT_DRIVER_UI_MAIN_CANCEL"},
        {21004, "EVENT_DRIVER_UI_MAIN_APPLY"},
        {21005, "EVENT_DRIVER_UI_DEFAULT"},
        {21006, "EVENT_DRIVER_UI_DEFAULT_ALL"},
        {21007, "EVENT_DRIVER_UI_ADD"},
        {21008, "EVENT_DRIVER_UI_REMOVE"},
        {21009, "EVENT_DRIVER_UI_WM_REMOVE"},
        {21010, "EVENT_DRIVER_UI_REMOVE_ALL"},
        {21011, "EVENT_DRIVER_UI_MODIFY"},
        {21012, "EVENT_DRIVER_UI_LOAD"},
        {21013, "EVENT_DRIVER_UI_SAVE"},
        {21015, "EVENT_DRIVER_UI_INITIALIZE"},
        {21016, "EVENT_DRIVER_UI_SET_TO_UNSPECIFIED"},
        {21017, "EVENT_DRIVER_DEFAULT_ALL"},
        {21018, "EVENT_DRIVER_DEFAULT_ALL_COMPLETED"},
        {21019, "EVENT_USER_CHANGED_DATA_MODEL"},
        {21020, "EVENT_SAVED_SETTINGS_LOADED"},
        {21021, "EVENT_SAVE_AS_APPLICATION_SETTINGS"},
        {21022, "EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE"},
        {21023, "EVENT_DRIVER_UI_TAB_ACTIVATED"},
        {21024, "EVENT_DRIVER_UI_VALIDATE"},
        {21025, "EVENT_DRIVER_UI_VALIDATION_UPDATE"},
        {21026, "EVENT_DRIVER_UI_LAUNCH_MENU"},
        {21027, "EVENT_DRIVER_UI_CHECK_PAPER_SIZE"},
        {21028, "EVENT_COPY_CONTENTS_TO_CLIPBOARD"},
        {21029, "EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT"},
        {21030, "EVENT_DRIVER_UI_CUSTOM_SIZE_EDIT_INIT"},
        {21031, "EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW"},
        {21032, "EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_MODIFIED"},
        {21033, "EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE"},
        {21035, "EVENT_DRIVER_UI_NEXT"},
        {21036, "EVENT_DRIVER_UI_PREVIOUS"},
        {21037, "EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT"},
        {21038, "EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED"},
        {21039, "EVENT_UPDATE_DATAMODEL_WITH_BIDI_STATUS_DURING_DATAMODEL_INIT"},
        {21040, "EVENT_REGISTER_AS_STATUS_PROVIDER"},
        {21041, "EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE"},
        {21042, "EVENT_UPDATE_DATA_MODEL_WITH_STATUS"},
        {21043, "EVENT_UPDATE_V52_CUSTOM_TYPE_DATA"},
        {21044, "EVENT_UPDATE_TAMARACK_VCDS_DATA"},
        {21045, "EVENT_UPDATE_V52_COLOR_PIN_DATA"},
        {21046, "EVENT_UPDATE_JOB_STATUS_DATA"},
        {21047, "EVENT_UPDATE_V52_COLOR_PIN_SET_IN_UI"},
        {21048, "EVENT_SHUT_DOWN_THREADS"},
        {21049, "EVENT_UPDATE_AUTOCONFIG_DATA"},
        {21050, "EVENT_UPDATE_DEV_CAPS_TKDS_DATA"},
        {21051, "EVENT_UPDATE_WSD_DATA"},
        {21052, "EVENT_OBTAIN_LANFAX_REGISTRY_VALUES"},
        {21053, "EVENT_BIDI_ATTEMPTS_FAILED"},
        {21054, "EVENT_DRIVER_UI_MOVE_UP"},
        {21055, "EVENT_DRIVER_UI_MOVE_DOWN"},
        {21057, "EVENT_DRIVER_UI_SPECIAL_PAGE_ADD"},
        {21058, "EVENT_DRIVER_UI_SPECIAL_PAGE_EDIT"},
        {21059, "EVENT_DRIVER_UI_SPECIAL_PAGE_DELETE"},
        {21060, "EVENT_DRIVER_UI_SPECIAL_PAGE_DELETE_ALL"},
        {21061, "EVENT_DRIVER_UI_MULTI_FINISHING"},
        {21062, "EVENT_DRIVER_UI_SINGLE_FINISHING"},
        {21063, "EVENT_DRIVER_UI_FINISHING_NONE"},
        {21064, "EVENT_DRIVER_UI_FINISHING_DEFAULT"},
        {21065, "EVENT_SETTINGS_UNDO_STATE_CHANGED"},
        {21066, "EVENT_SETTINGS_LIST_ITEMS_DELETED"},
        {21067, "EVENT_SETTINGS_LIST_ITEMS_REORDERED"},
        {21068, "EVENT_DRIVER_UI_HELP"},
        {21069, "EVENT_DRIVER_UI_UPDATE_MRU"},
        {21070, "EVENT_DRIVER_UI_UPDATE_MRU_MULTIPLE"},
        {21071, "EVENT_DRIVER_UI_UNSPECIFY"},
        {21072, "EVENT_DRIVER_UI_NAMED_PAPER_NEW"},
        {21073, "EVENT_DRIVER_UI_NAMED_PAPER_EDIT"},
        {21074, "EVENT_DRIVER_UI_NAMED_PAPER_COPY"},
        {21075, "EVENT_DRIVER_UI_NAMED_PAPER_DELETE"},
        {21076, "EVENT_DRIVER_UI_NAMED_PAPER_ADD_TO_MY_LIST"},
        {21077, "EVENT_DRIVER_UI_NAMED_PAPER_REFRESH"},
        {21078, "EVENT_DRIVER_UI_NAMED_PAPER_SELECT"},
        {21079, "EVENT_DRIVER_UI_NAMED_PAPER_PREFERENCES"},
        {21080, "EVENT_DRIVER_UI_LANFAX_ADD"},
        {21081, "EVENT_DRIVER_UI_LANFAX_REMOVE"},
        {21082, "EVENT_DRIVER_UI_LANFAX_MODIFY"},
        {21083, "EVENT_DRIVER_UI_LANFAX_ADD_RECIPIENT"},
        {21084, "EVENT_DRIVER_UI_LANFAX_ADD_FROM_PHONEBOOK"},
        {21085, "EVENT_DRIVER_UI_LANFAX_ADD_REC_FROM_PHONEBOOK"},
        {21086, "EVENT_DRIVER_UI_LANFAX_DETAILS_RECIPIENT"},
        {21087, "EVENT_DRIVER_UI_LANFAX_SAVE_RECIPIENT_AS_GROUP"},
        {21088, "EVENT_DRIVER_UI_LANFAX_SAVE_RECIPIENT_ENTRY"},
        {21089, "EVENT_DRIVER_UI_LANFAX_REMOVE_RECIPIENT"},
        {21090, "EVENT_DRIVER_UI_LANFAX_REMOVE_RECIPIENT2"},
        {21091, "EVENT_DRIVER_UI_LANFAX_EDIT_BAD_RECIPIENT"},
        {21092, "EVENT_DRIVER_UI_LANFAX_REMOVE_BAD_RECIPIENT"},
        {21093, "EVENT_DRIVER_UI_SEARCH_PHONEBOOK"},
        {21094, "EVENT_DRIVER_UI_PHONEBOOK_RECIPIENT_PROPERTIES"},
        {21095, "EVENT_DRIVER_UI_LANFAX_RECIPIENT_PROPERTIES"},
        {21096, "EVENT_DRIVER_UI_LANFAX_RECIPIENT_PROPERTIES2"},
        {21097, "EVENT_LANFAX_UPDATE_STATUS"},
        {21098, "EVENT_DRIVER_UI_LANFAX_SEL_PERSONAL_PHONEBOOK"},
        {21099, "EVENT_DRIVER_UI_LANFAX_OPEN_PERSONAL_PHONEBOOK"},
        {21100, "EVENT_DRIVER_UI_LANFAX_SEL_SHARED_PHONEBOOK"},
        {21101, "EVENT_DRIVER_UI_LANFAX_OPEN_SHARED_PHONEBOOK"},
        {21102, "EVENT_DRIVER_UI_LANFAX_EDIT_OTHER_PHONEBOOK"},
        {21103, "EVENT_DRIVER_UI_LANFAX_SEL_DEVICE_PHONEBOOK"},
        {21104, "EVENT_ENABLE_LANFAX_LDAP_COLLECTION"},
        {21105, "EVENT_DISABLE_LANFAX_LDAP_COLLECTION"},
        {21106, "EVENT_DRIVER_UI_LANFAX_LDAP_INFO_OPEN"},
        {21107, "EVENT_DRIVER_UI_LANFAX_REMOVE_ALL_BAD_RECIPIENTS"},
        {21108, "EVENT_DRIVER_UI_LANFAX_EDIT_GROUP_RECIPIENT"},
        {21109, "EVENT_DRIVER_UI_LANFAX_ADD_RECIPIENTS_TO_GROUP"},
        {21110, "EVENT_DRIVER_UI_LANFAX_REMOVE_GROUP_RECIPIENTS"},
        {21111, "EVENT_DRIVER_UI_LANFAX_UPDATE_PHONEBOOK_VIEW"},
        {21112, "EVENT_DRIVER_UI_LANFAX_SAVE_RECIPIENT"},
        {21113, "EVENT_DRIVER_UI_EDITABLE_LIST_SPECIAL"},
        {21114, "EVENT_DRIVER_UI_UPDATE_PRINT_WITH_JOBS"},
        {21115, "EVENT_DRIVER_UI_USE_JOB_NAME"},
        {21116, "EVENT_DRIVER_UI_PASSWORD_CHANGE"},
        {21117, "EVENT_DRIVER_UI_SPECIAL_PAGE_UNDO"},
        {21118, "EVENT_DRIVER_UI_POPUP_PROPERTY_SHEET_OK"},
        {21119, "EVENT_DRIVER_UI_POPUP_PROPERTY_SHEET_CANCEL"},
        {21120, "EVENT_DRIVER_UI_REQUEST_DRAW_COVERSHEET_WATERMARK"},
        {21121, "EVENT_LOAD_NAMED_PAPER_FROM_DEVICE"},
        {21122, "EVENT_DRIVER_INVALID_COLOR_PIN"},
        {21123, "EVENT_DRIVER_UI_CHECK_TRAY_IN_USE"},
        {21124, "EVENT_JAVA_VIRTUAL_MACHINE_NOT_INSTALLED"},
        {21125, "EVENT_UPDATE_TAVIK_CUSTOM_COLOR"},
        {21126, "EVENT_PRE_IMPORT_TKIF"},
        {21127, "EVENT_POST_IMPORT_TKIF"},
        {21128, "EVENT_COLOR_RESTRICTED"},
        {21129, "EVENT_STAPLE_POSITION_CHANGED"},
        {21130, "EVENT_INCREMENT_FINISHING_SELECTION"},
        {21131, "EVENT_WORKFLOW_CHANGE_PRINTER"},
        {21132, "EVENT_WORKFLOW_UI_IN_INITDIALOG"},
        {21133, "EVENT_SPECIAL_FEATURE_SET_CODE"},
        {21134, "EVENT_SPECIAL_FEATURE_SETUP"},
        {21135, "EVENT_SPECIAL_FEATURE_DISABLE"},
        {21136, "EVENT_DRIVER_UI_SHARE_SAVED_SETTING"},
        {21137, "EVENT_DRIVER_UI_UNSHARE_SAVED_SETTING"},
        {21138, "EVENT_SHARE_SAVED_SETTING"},
        {21139, "EVENT_UNSHARE_SAVED_SETTING"},
        {21140, "EVENT_CHANGE_COLOR_MODE"},
        {21141, "EVENT_DRIVER_UI_VISIBLE"},
        {21142, "EVENT_DRIVER_UI_LAUNCH_FONT"},
        {21143, "EVENT_DRIVER_UI_LAUNCH_COLOR"},
        {21144, "EVENT_DRIVER_UI_LAUNCH_FILE_OPEN_DIALOG"},
        {21145, "EVENT_DRIVER_UI_CENTER"},
        {21146, "EVENT_DRIVER_UI_REQUEST_DRAW_WATERMARK"},
        {21147, "EVENT_DRIVER_UI_WM_ONOK"},
        {21148, "EVENT_UPDATE_WATERMARK_LIST_NEW"},
        {21149, "EVENT_UPDATE_WATERMARK_LIST_UPDATE"},
        {21150, "EVENT_DRIVER_UI_RUN_AS_DIALOG_OK"},
        {21151, "EVENT_DRIVER_UI_RUN_AS_DIALOG_CANCEL"},
        {21152, "EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW"},
        {21153, "EVENT_UPDATE_LANFAX_WATERMARK_LIST_UPDATE"},
        {21154, "EVENT_DRIVER_UI_LANFAX_PREFERENCES_OK"},
        {21155, "EVENT_CUSTOM_MEDIA_TYPE_UPDATE"},
        {21156, "EVENT_DRIVER_UI_FAX_OK"},
        {21157, "EVENT_SIDES_RESTRICTED"},
        {21158, "EVENT_PROOF_PRINT_RESTRICTED"},
        {21159, "EVENT_DRIVER_UI_REFRESH_TREE_VIEW"},
        {21160, "EVENT_PRINTER_PAPER_IMPORT"},
        {21161, "EVENT_USER_PAPER_IMPORT"},
        {21162, "EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION"},
        {21163, "EVENT_CBW_COLOR_CHANGE"},
        {21164, "EVENT_CUSTOM_AUTOMATIC_COLOR"},
        {21165, "EVENT_DRIVER_UI_PHONEBOOK_EDITOR"},
        {21166, "EVENT_DRIVER_UI_ADD_INSTALLED_PRINTERS"},
        {21167, "EVENT_DRIVER_UI_USER_CHANGED_DOCUMENT_PRINTER"},
        {21168, "EVENT_DRIVER_UI_UPDATE_DOCUMENT_TRAYS"},
        {21169, "EVENT_DRIVER_UI_REMOVE_TRAY_MAPPING"},
        {21170, "EVENT_DRIVER_UI_CREAT_NEW_MAPPING"},
        {21171, "EVENT_DRIVER_UI_MANUAL_TRAY_ENTRY"},
        {21172, "EVENT_DRIVER_UI_ADD_DEVICE_TRAYS"},
        {21173, "EVENT_DRIVER_UI_USED_BACKGROUND_FORM_SETUP"},
        {21174, "EVENT_DRIVER_UI_OBJECT_CLEAR_DEFAULT"},
        {21175, "EVENT_USE_TAVIK_BLACK_AND_WHITE"},
        {21176, "EVENT_WILL_SEND_DRIVER_INITIATED_APPLY"},
        {21177, "EVENT_DRIVER_UI_DFA_FINISHER_ADD_PROFILE"},
        {21178, "EVENT_DRIVER_UI_DFA_FINISHER_EDIT_PROFILE"},
        {21179, "EVENT_DRIVER_UI_DFA_FINISHER_ADD_PROFILE_INIT"},
        {21180, "EVENT_DRIVER_UI_DFA_FINISHER_EDIT_PROFILE_INIT"},
        {21181, "EVENT_DRIVER_UI_DFA_FINISHER_REMOVE_PROFILE"},
        {21182, "EVENT_DRIVER_UI_DFA_FINISHER_DEFAULT_PROFILE_NAME"},
        {21183, "EVENT_DRIVER_UI_UPDATE_DFA_FINISHER_PROFILE"},
        {21184, "EVENT_CAN_UPDATE_TV_TAB_NAMES"},
        {21185, "EVENT_UPDATE_WM_JUSTIFICATION_PARAMETERS"},
        {21186, "EVENT_UPDATE_WM_JUSTIFICATION_BUTTONS"},
        {21187, "EVENT_WATERMARK_CHANGED"},
        {21188, "EVENT_LANFAX_COVERSHEET_WATERMARK_CHANGED"},
        {21189, "EVENT_UI_FAX_PASSCODE_UPDATED"},
        {21190, "EVENT_UI_UPDATE_SUMMERY_EDIT_CONTENTS"},
        {21191, "EVENT_DRIVER_UI_LANFAX_ADD_EMAIL_FROM_PHONEBOOK"},
        {21192, "EVENT_DRIVER_UI_CBW_REMOVE"},
        {21193, "EVENT_LDAP_UI_ONOK"},
        {21194, "EVENT_FORCE_PORT_CHANGE"},
        {21196, "EVENT_NO_MORE_EVENTS"},
    };
    return names;
}

const NameTable& FeatureChangeNames()
{
    static const NameTable names = {
        {22001, "FEAT_CHANGE_ANY"},
        {22002, "FEAT_CHANGE_STATE_CHANGED"},
        {22003, "FEAT_CHANGE_VALUE_CHANGED"},
        {22004, "FEAT_CHANGE_OPTIONS_STATE_CHANGED"},
        {22005, "FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED"},
        {22006, "FEAT_CHANGE_FEATURE_IMPORTED"},
        {22007, "FEAT_CHANGE_SUPPORTED_CHANGED"},
        {22008, "FEAT_CHANGE_REQUIRED_CHANGED"},
        {22009, "FEAT_CHANGE_USER_DEFINABLE_CHANGED"},
        {22010, "FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED"},
        {22011, "FEAT_CHANGE_REQUIRED_FEATURES_CHANGED"},
        {22012, "FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED"},
        {22013, "FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED"},
        {22014, "FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED"},
        {22015, "FEAT_CHANGE_NO_MORE_FEAT_CHANGES"},
    };
    return names;
}

const NameTable& SettingsNames()
{
    static const NameTable names = {
        {23001, "SETTINGS_ANY"},
        {23002, "SETTINGS_CURRENT"},
        {23003, "SETTINGS_DEFAULT"},
        {23004, "SETTINGS_CAPABILITIES"},
        {23005, "SETTINGS_SUPPLEMENTAL_DEFAULT"},
        {23006, "SETTINGS_PRINTER_DEFAULT"},
        {23007, "SETTINGS_CBRS"},
        {23008, "SETTINGS_TEMP"},
    };
    return names;
}

// Every number from one below the first to one above the last: named numbers
// give their name, all others (gaps included) "UNKNOWN!".
template <class Enum, class NameOf>
void ExpectNamesOverRange(const NameTable& table, std::int32_t first, std::int32_t last, NameOf nameOf)
{
    for (std::int32_t value = first - 1; value <= last + 1; ++value) {
        const auto found = table.find(value);
        const std::string expected = found != table.end() ? found->second : "UNKNOWN!";
        EXPECT_EQ(nameOf(static_cast<Enum>(value)).ToUtf8(), expected) << value;
    }
}

TEST(NotificationIdNames, EveryEnumeratorHasItsNameAndOtherNumbersAreUnknown)
{
    EXPECT_EQ(EventNames().size(), 192u);
    ExpectNamesOverRange<EventEnum>(EventNames(), 21001, 21196, &EventId::GetDebugDisplayString);
    ExpectNamesOverRange<FeatureChangeEnum>(FeatureChangeNames(), 22001, 22015,
                                            &FeatureChangeId::GetDebugDisplayString);
    ExpectNamesOverRange<SettingsEnum>(SettingsNames(), 23001, 23008, &SettingsInstanceId::GetDebugDisplayString);
}

TEST(NotificationIdNames, NamelessEventsAndTheEndMarker)
{
    for (std::int32_t value : {21014, 21034, 21056, 21195, 21197}) {
        EXPECT_EQ(EventId::GetDebugDisplayString(static_cast<EventEnum>(value)).ToUtf8(), "UNKNOWN!") << value;
    }
    EXPECT_EQ(EventId::GetDebugDisplayString(EVENT_NO_MORE_EVENTS).ToUtf8(), "EVENT_NO_MORE_EVENTS");
    EXPECT_EQ(EVENT_NO_MORE_EVENTS, 21196);
}

TEST(NotificationIdNames, DumpTexts)
{
    EXPECT_EQ(EventId(EVENT_DRIVER_UI_MAIN_OK).GetDumpDisplayString().ToUtf8(), "EventId: EVENT_DRIVER_UI_MAIN_OK");
    EXPECT_EQ(EventId(static_cast<EventEnum>(21014)).GetDumpDisplayString().ToUtf8(), "EventId: UNKNOWN!");

    const FeatureChangeId valueChanged(FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(valueChanged.GetDumpDisplayString(false).ToUtf8(), "FeatureChangeId=22003");
    EXPECT_EQ(valueChanged.GetDumpDisplayString(true).ToUtf8(), "FEAT_CHANGE_VALUE_CHANGED");

    EXPECT_EQ(SettingsInstanceId(SETTINGS_CBRS).GetEnumDebugDisplayString().ToUtf8(), "SETTINGS_CBRS");
}

// One row per (left, right) pair: IsEqualWithWildcards and
// IsEqualWithWildcardsOnlyOnRight called on left with right.
template <class Enum>
struct WildcardRow {
    Enum left;
    Enum right;
    bool withWildcards;
    bool onlyOnRight;
};

template <class Id, class Enum>
void ExpectWildcardTable(const std::vector<WildcardRow<Enum>>& rows)
{
    for (const auto& row : rows) {
        const Id left(row.left);
        const Id right(row.right);
        EXPECT_EQ(left.IsEqualWithWildcards(right), row.withWildcards) << row.left << " vs " << row.right;
        EXPECT_EQ(left.IsEqualWithWildcardsOnlyOnRight(right), row.onlyOnRight) << row.left << " vs " << row.right;
        EXPECT_EQ(left == right, row.left == row.right) << row.left << " vs " << row.right;
    }
}

TEST(NotificationIdWildcards, FeatureChangeKinds)
{
    const FeatureChangeEnum any = FEAT_CHANGE_ANY;
    const FeatureChangeEnum anyButParent = FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED;
    const FeatureChangeEnum parent = FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED;
    const FeatureChangeEnum value = FEAT_CHANGE_VALUE_CHANGED;
    const FeatureChangeEnum state = FEAT_CHANGE_STATE_CHANGED;
    ExpectWildcardTable<FeatureChangeId, FeatureChangeEnum>({
        {value, value, true, true},
        {value, state, false, false},
        {any, value, true, false},
        {value, any, true, true},
        {any, parent, true, false},
        {parent, any, true, true},
        {anyButParent, value, true, false},
        {value, anyButParent, true, true},
        {anyButParent, parent, false, false},
        {parent, anyButParent, false, false},
        {anyButParent, any, true, true},
        {any, anyButParent, true, true},
        {anyButParent, anyButParent, true, true},
        {any, any, true, true},
        {parent, parent, true, true},
    });
}

TEST(NotificationIdWildcards, FeatureChangeWildcardEqualityIsSymmetric)
{
    for (std::int32_t a = 22001; a <= 22015; ++a) {
        for (std::int32_t b = 22001; b <= 22015; ++b) {
            const FeatureChangeId left(static_cast<FeatureChangeEnum>(a));
            const FeatureChangeId right(static_cast<FeatureChangeEnum>(b));
            EXPECT_EQ(left.IsEqualWithWildcards(right), right.IsEqualWithWildcards(left)) << a << " vs " << b;
            if (left.IsEqualWithWildcardsOnlyOnRight(right)) {
                EXPECT_TRUE(left.IsEqualWithWildcards(right)) << a << " vs " << b;
            }
        }
    }
}

TEST(NotificationIdWildcards, EventsAndSettingsInstances)
{
    ExpectWildcardTable<EventId, EventEnum>({
        {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_OK, true, true},
        {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL, false, false},
        {EVENT_ANY, EVENT_DRIVER_UI_MAIN_OK, true, false},
        {EVENT_DRIVER_UI_MAIN_OK, EVENT_ANY, true, true},
        {EVENT_ANY, EVENT_ANY, true, true},
    });
    ExpectWildcardTable<SettingsInstanceId, SettingsEnum>({
        {SETTINGS_CURRENT, SETTINGS_CURRENT, true, true},
        {SETTINGS_CURRENT, SETTINGS_DEFAULT, false, false},
        {SETTINGS_ANY, SETTINGS_TEMP, true, false},
        {SETTINGS_TEMP, SETTINGS_ANY, true, true},
        {SETTINGS_ANY, SETTINGS_ANY, true, true},
    });
}

TEST(NotificationIdWildcards, DefaultIdentifiersAreTheWildcards)
{
    EXPECT_EQ(EventId().GetEventEnum(), EVENT_ANY);
    EXPECT_EQ(FeatureChangeId().GetFeatureChangeEnum(), FEAT_CHANGE_ANY);
    EXPECT_EQ(SettingsInstanceId().GetSettingsEnum(), SETTINGS_ANY);

    for (std::int32_t value = 21002; value <= 21196; ++value) {
        const EventId other(static_cast<EventEnum>(value));
        EXPECT_FALSE(EventId() == other) << value;
        EXPECT_TRUE(EventId().IsEqualWithWildcards(other)) << value;
    }
    for (std::int32_t value = 22002; value <= 22015; ++value) {
        const FeatureChangeId other(static_cast<FeatureChangeEnum>(value));
        EXPECT_FALSE(FeatureChangeId() == other) << value;
        EXPECT_TRUE(FeatureChangeId().IsEqualWithWildcards(other)) << value;
    }
    for (std::int32_t value = 23002; value <= 23008; ++value) {
        const SettingsInstanceId other(static_cast<SettingsEnum>(value));
        EXPECT_FALSE(SettingsInstanceId() == other) << value;
        EXPECT_TRUE(SettingsInstanceId().IsEqualWithWildcards(other)) << value;
    }
}

// One row per identifier: HasParent, IsWildcard, and the parent every one has.
template <class Enum>
struct ParentRow {
    Enum value;
    bool hasParent;
    bool isWildcard;
};

TEST(NotificationIdParents, FeatureChangeKinds)
{
    const std::vector<ParentRow<FeatureChangeEnum>> rows = {
        {FEAT_CHANGE_ANY, false, true},
        {FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, false, true},
        {FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, true, false},
        {FEAT_CHANGE_VALUE_CHANGED, true, false},
        {FEAT_CHANGE_NO_MORE_FEAT_CHANGES, true, false},
    };
    for (const auto& row : rows) {
        const FeatureChangeId id(row.value);
        EXPECT_EQ(id.HasParent(), row.hasParent) << row.value;
        EXPECT_EQ(id.IsWildcard(), row.isWildcard) << row.value;
        EXPECT_EQ(id.GetParent().GetFeatureChangeEnum(), FEAT_CHANGE_ANY) << row.value;
    }
}

TEST(NotificationIdParents, EventsAndSettingsInstances)
{
    EXPECT_FALSE(EventId(EVENT_ANY).HasParent());
    EXPECT_TRUE(EventId(EVENT_LDAP_UI_ONOK).HasParent());
    EXPECT_EQ(EventId(EVENT_ANY).GetParent().GetEventEnum(), EVENT_ANY);
    EXPECT_EQ(EventId(EVENT_LDAP_UI_ONOK).GetParent().GetEventEnum(), EVENT_ANY);

    const std::vector<ParentRow<SettingsEnum>> rows = {
        {SETTINGS_ANY, false, true},
        {SETTINGS_CURRENT, true, false},
        {SETTINGS_TEMP, true, false},
    };
    for (const auto& row : rows) {
        const SettingsInstanceId id(row.value);
        EXPECT_EQ(id.HasParent(), row.hasParent) << row.value;
        EXPECT_EQ(id.IsWildcard(), row.isWildcard) << row.value;
        EXPECT_EQ(id.GetParent().GetSettingsEnum(), SETTINGS_ANY) << row.value;
    }
}

TEST(NotificationIdOrder, OrdersByNumberAndGivesTheNumberForChecksums)
{
    EXPECT_TRUE(EventId(EVENT_DRIVER_UI_MAIN_OK) < EventId(EVENT_DRIVER_UI_RUN_AS_DIALOG_OK));
    EXPECT_FALSE(EventId(EVENT_DRIVER_UI_RUN_AS_DIALOG_OK) < EventId(EVENT_DRIVER_UI_MAIN_OK));
    EXPECT_TRUE(FeatureChangeId(FEAT_CHANGE_STATE_CHANGED) < FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED) < FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_TRUE(SettingsInstanceId(SETTINGS_ANY) < SettingsInstanceId(SETTINGS_TEMP));

    EXPECT_EQ(FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED).GetValueForChecksum(), 22014u);
    EXPECT_EQ(SettingsInstanceId(SETTINGS_CAPABILITIES).GetValueForChecksum(), 23004u);
}

}  // namespace notificationids_test
