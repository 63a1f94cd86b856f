// Environment variables in setting paths: only ${NAME} and %NAME% expand,
// once, and anything else stays as written.
#include <gtest/gtest.h>

#include "tavik/testsupport.h"
#include "toolbelt/environmentvariables.h"

namespace environmentvariables_test {

using tavik::test::ScopedEnvironment;

TEST(ResolveEnvironmentVariables, OnlyBracedAndPercentNamesExpandOnce)
{
    const ScopedEnvironment folder("TAVIK_EV_FOLDER", "/srv/media");
    // The value holds both reference forms, so a second expansion pass would turn them into
    // /srv/media and fail the table row that expects them as written.
    const ScopedEnvironment nested("TAVIK_EV_NESTED", "%TAVIK_EV_FOLDER%/${TAVIK_EV_FOLDER}");
    // The table expects references to this name to stay in the text, so an unset variable does not
    // turn into an empty string and silently shorten a path.
    const ScopedEnvironment unset("TAVIK_EV_UNSET", nullptr);
    const struct {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"${TAVIK_EV_FOLDER}/types.xml", "/srv/media/types.xml"},
        {"%TAVIK_EV_FOLDER%/types.xml", "/srv/media/types.xml"},
        {"${TAVIK_EV_FOLDER}%TAVIK_EV_FOLDER%", "/srv/media/srv/media"},
        // A value is not expanded again.
        {"${TAVIK_EV_NESTED}", "%TAVIK_EV_FOLDER%/${TAVIK_EV_FOLDER}"},
        {"$TAVIK_EV_FOLDER/types.xml", "$TAVIK_EV_FOLDER/types.xml"},
        {"~/types.xml", "~/types.xml"},
        {"$(echo x)/${TAVIK_EV_FOLDER", "$(echo x)/${TAVIK_EV_FOLDER"},
        {"${TAVIK_EV_UNSET}/a%TAVIK_EV_UNSET%", "${TAVIK_EV_UNSET}/a%TAVIK_EV_UNSET%"},
        {"100% and %1bad% and ${}", "100% and %1bad% and ${}"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The unresolved path is printed on failure, since the rows share this one check and the
        // line number alone would not tell which row broke.
        EXPECT_EQ(TavikUtilities::ResolveEnvironmentVariables(CXString(c.path)).ToUtf8(), c.resolved) << c.path;
    }
}

}  // namespace environmentvariables_test
