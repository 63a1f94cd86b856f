// The media attribute watch on a populated model: a change of a media
// collection's attribute outside the effective collection marks the job's
// effective media size option specified; the effective collection's own
// changes and media names do not, and nothing is watched while the job does
// not offer media by name.
#include <gtest/gtest.h>

#include "datamodel/handlers/tests/mediacoltesting.h"

namespace clearmedianameifmediacolattributechangedhandler_test {

using namespace mediacoltesting;

const SettingIdentifier kEffectiveSize(kEffectiveCol, kMediaCol, kMediaSizeOption);

TEST(ClearMediaNameIfMediaColAttributeChangedHandler, AnAttributeChangeMarksTheEffectiveSizeSpecified)
{
    const struct {
        const char* name;
        bool jobMedia;
        SettingIdentifier changed;
        int value;
        bool sizeSpecified;
    } cases[] = {
        {"colour of the cover", true, SettingIdentifier(kCoverFront, kMediaCol, kMediaColor), kPink, true},
        {"colour of the job", true, SettingIdentifier(kMediaCol, kMediaColor), kPink, true},
        {"effective media type", true, SettingIdentifier(kEffectiveCol, kMediaCol, kMediaType), kCardstockGlossy,
         false},
        {"effective colour", true, SettingIdentifier(kEffectiveCol, kMediaCol, kMediaColor), kPink, false},
        {"media name", true, SettingIdentifier(kMediaOrMediaKeyName), kTop, false},
        {"no media by name", false, SettingIdentifier(kCoverFront, kMediaCol, kMediaColor), kPink, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceMedia media;
        media.jobMedia = c.jobMedia;
        MediaColModel m(media);
        m.Unspecify(kEffectiveSize);
        ASSERT_FALSE(m.Option(kEffectiveSize).IsSpecified());
        m.Set(c.changed, c.value);
        EXPECT_EQ(m.Option(kEffectiveSize).IsSpecified(), c.sizeSpecified);
    }
}

}  // namespace clearmedianameifmediacolattributechangedhandler_test
