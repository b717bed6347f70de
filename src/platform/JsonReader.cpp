#include "platform/JsonReader.h"

#include <algorithm>

namespace platform {

namespace {

// The deepest nesting of arrays and objects in the text, counted no further than past limit.
// Exact for valid JSON, which is all the parser lets through.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> JsonReader::parse(std::string_view text, std::string& why) {
    // Counted before parsing: the parser keeps its own nesting on the heap, but the value it
    // builds could not be copied or written out again.
    if (nestingDepth(text, MAX_DEPTH) > MAX_DEPTH) {
        why = "nested more than " + std::to_string(MAX_DEPTH) + " levels deep";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only broken syntax: a number too large for a double ("1e400") is refused too.
        why = e.what();
        return std::nullopt;
    }
}

}  // namespace platform
