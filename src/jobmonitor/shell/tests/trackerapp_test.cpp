// The application object's fixed data: the program's own strings and the
// status page's toner images.
#include <gtest/gtest.h>

#include "jobmonitor/shell/trackerapp.h"

namespace trackerapp_test {

// Checks the fixed tables through static functions, so no application object has to be built. An
// image's index is colour * 7 + level: 19 is 2 * 7 + 5, Yellow at 100, and the last, 27, is 3 * 7
// + 6.
TEST(TrackerApp, TheTonerImagesRunFourColoursBySevenLevels)
{
    const auto& paths = TrackerApp::TonerImagePaths();
    EXPECT_EQ(paths.front().ToUtf8(), "/GIFS/CyanEmpty.GIF");
    EXPECT_EQ(paths[1].ToUtf8(), "/GIFS/CyanLow.GIF");
    EXPECT_EQ(paths[6].ToUtf8(), "/GIFS/CyanUnknown.GIF");
    EXPECT_EQ(paths[7].ToUtf8(), "/GIFS/MagentaEmpty.GIF");
    EXPECT_EQ(paths[19].ToUtf8(), "/GIFS/Yellow100.GIF");
    EXPECT_EQ(paths.back().ToUtf8(), "/GIFS/BlackUnknown.GIF");
}

TEST(TrackerApp, TheProgramsOwnStringsNameItsClassAndTitle)
{
    EXPECT_EQ(TrackerApp::LoadProgramString(TrackerApp::kClassNameText).ToUtf8(), "Tavik Print Watch");
    EXPECT_EQ(TrackerApp::LoadProgramString(TrackerApp::kWindowTitleText).ToUtf8(), "tvktrakr");
    // An id that has no string gives an empty text.
    EXPECT_TRUE(TrackerApp::LoadProgramString(1).IsEmpty());
}

}  // namespace trackerapp_test
