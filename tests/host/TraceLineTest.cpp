// The trace keeps one line per event whatever the detail holds.
#include <gtest/gtest.h>

#include "TraceLine.h"

namespace {

// The second case checks rounding: 20.8166 becomes 20.817. The last two check escaping: a newline,
// a carriage return and a backslash each become two visible characters, while quotes and the
// vertical bar stay as they are.
TEST(TraceLineTest, OneLinePerEventWithTheTimeInThreeDecimals) {
    struct Case {
        double seconds;
        const char* kind;
        const char* detail;
        const char* line;
    } const cases[] = {
        {0.0, "scene", "TitleLayer", "0.000 scene TitleLayer\n"},
        {20.8166, "setting", "Morrowvane_playCount=1", "20.817 setting Morrowvane_playCount=1\n"},
        {1.5, "java", "launchTwitterWithMessage(\"a\nb\r\n\")",
         "1.500 java launchTwitterWithMessage(\"a\\nb\\r\\n\")\n"},
        {2.0, "message", "t|back\\slash", "2.000 message t|back\\\\slash\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::traceLine(c.seconds, c.kind, c.detail), c.line);
}

}  // namespace
