/*
 * Checks host::quoted over a table of byte strings: printable UTF-8 comes back unchanged between
 * single quotes, while quotes, backslashes, control characters and malformed UTF-8 come back
 * escaped, each byte as upper-case hex where there is no short form.
 */
#include <gtest/gtest.h>

#include "Quoted.h"

namespace {

TEST(QuotedTest, KeepsPrintableTextAndEscapesEveryOtherByte) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"tap-frame", "'tap-frame'"},
        {"ドアは上に", "'ドアは上に'"},
        {"a\tb\nc\r", "'a\\tb\\nc\\r'"},
        {"it's \\", "'it\\'s \\\\'"},
        {"\x01\x7f", "'\\x01\\x7F'"},
        {"\xff\xfe", "'\\xFF\\xFE'"},
        {"\xc0\xaf", "'\\xC0\\xAF'"},           // an overlong '/'
        {"\xe3\x83", "'\\xE3\\x83'"},           // a character cut short
        {"\xed\xa0\x80", "'\\xED\\xA0\\x80'"},  // a lone surrogate
        {"\xc2\x85", "'\\xC2\\x85'"},           // a C1 control
        {"\xc2\xa0", "'\xc2\xa0'"},             // no-break space
    };
    for (const auto& c : cases) EXPECT_EQ(host::quoted(c.text), c.shown) << c.shown;
}

}  // namespace
