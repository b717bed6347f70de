/*
 * Checks that JsonReader::parse accepts nesting up to MAX_DEPTH and refuses anything deeper, even
 * text 100,000 levels deep. It also refuses malformed text and numbers beyond the range of a
 * double, with a reason in why, and returns ordinary documents as nlohmann::json values. The two
 * helpers build text nested to an exact depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonReader.h"

namespace {

using platform::JsonReader;

// depth arrays inside each other, innermost holding 1.
std::string nestedArrays(int depth) {
    // For example, depth 3 gives [[[1]]].
    return std::string(static_cast<size_t>(depth), '[') + "1" +
           std::string(static_cast<size_t>(depth), ']');
}

// depth objects inside each other under the key "k", innermost empty.
std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += "{\"k\":";
    text += "{}";
    // For example, depth 3 gives {"k":{"k":{}}}: depth - 1 keyed openings, the empty innermost
    // object, then depth - 1 closings.
    return text + std::string(static_cast<size_t>(depth - 1), '}');
}

TEST(JsonReader, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    const int limit = JsonReader::MAX_DEPTH;
    const struct {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"arrays at the limit", nestedArrays(limit), true},
        {"arrays one deeper", nestedArrays(limit + 1), false},
        {"objects at the limit", nestedObjects(limit), true},
        {"objects one deeper", nestedObjects(limit + 1), false},
        {"a store 100,000 deep", "{\"x\":" + nestedArrays(100000) + "}", false},
        {"deep and then broken", "{\"x\":" + nestedArrays(100000) + ",", false},
    };
    // Each case must give the expected outcome, and every refusal must explain itself. The
    // 100,000-deep inputs must come back refused, whether or not the rest of the text is well
    // formed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto value = JsonReader::parse(c.text, why);
        EXPECT_EQ(value.has_value(), c.read) << why;
        if (!c.read) {
            EXPECT_FALSE(why.empty());
        }
    }
    std::string why;
    const auto deepest = JsonReader::parse(nestedArrays(limit), why);
    ASSERT_TRUE(deepest);
    const nlohmann::json* inner = &*deepest;
    // Walking limit - 1 levels down reaches an array that still holds 1. This shows the outermost
    // array counts as the first level.
    for (int level = 1; level < limit; ++level)
        inner = &inner->at(0);
    EXPECT_EQ(*inner, nlohmann::json::array({1}));
}

TEST(JsonReader, TextThatIsNoJsonIsRefusedWithTheReason) {
    for (const std::string text : {"", "{\"level\": ", "not json", "[1, 2,]"}) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(JsonReader::parse(text, why));
        EXPECT_NE(why.find("parse error"), std::string::npos) << why;
    }
    // Numbers beyond any double are refused like broken text, wherever they stand.
    for (const std::string text :
         {"1e400", R"({"kp": -1e400})", R"({"levelStatus": [3, 1E+999]})", "[[0.5e309]]"}) {
        SCOPED_TRACE(text);
        std::string why;
        // Overflowing numbers get their own reason, separate from a parse error. That holds at the
        // top level or nested, and with either sign.
        EXPECT_FALSE(JsonReader::parse(text, why));
        EXPECT_NE(why.find("number overflow"), std::string::npos) << why;
    }
    std::string why;
    const auto value =
        JsonReader::parse(R"({"karma": {"kp": 4, "trophies": {}}, "n": [1.5]})", why);
    ASSERT_TRUE(value);
    // A valid document reads back with its integers and decimals as given.
    EXPECT_EQ((*value)["karma"]["kp"], 4);
    EXPECT_EQ((*value)["n"][0], 1.5);
}

}  // namespace
