#include "levels/StringsEN.h"

const std::string StringsEN::langName = "English";

// Ordinary texts are their own keys; only the closing line of the story needs an entry.
const nlohmann::json StringsEN::data = {
    {"FINAL_STORY_CARD",
     "Holding each other close, they let the world fall away, at home in Wrenfold."},
};
