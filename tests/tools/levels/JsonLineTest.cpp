#include <gtest/gtest.h>

#include <string>

#include "levels/JsonLine.h"

namespace {

// DEL and C1 controls become escapes as the dump writes the others; any other character, one
// whose bytes hold those of a control among them too, stays byte for byte.
TEST(JsonLine, DeleteAndC1ControlsAreEscapedAndOtherCharactersStay) {
    const struct {
        std::string dumped;
        std::string written;
    } cases[] = {
        {R"({"code":"WF2.1.1-70Z"})", R"({"code":"WF2.1.1-70Z"})"},
        {"\"a\x7f\xc2\x80\xc2\x9b\xc2\x9f\"", R"("a\u007f\u0080\u009b\u009f")"},
        {"\"\xc2\xa0\xc3\x9b\xe2\x80\x9b\xef\xbf\xbd\\u001b\"",
         "\"\xc2\xa0\xc3\x9b\xe2\x80\x9b\xef\xbf\xbd\\u001b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeDeleteAndC1(c.dumped), c.written) << c.dumped;
}

}  // namespace
