/*
 * Defines the German table's display name and its English-to-German pairs, built as one JSON
 * object during static initialization.
 */
#include "levels/StringsDE.h"

const std::string StringsDE::langName = "Deutsch";

const nlohmann::json StringsDE::data = {
    {"Play game", "Spielen"},
    {"Music", "Musik"},
    {"Sound effects", "Sound-Effekte"},
    {"Language", "Sprache"},
    {"Credits", "Credits"},
    {"ON", "EIN"},
    {"OFF", "AUS"},
    {"Hints and comments", "Hinweise und Kommentare"},
    {"Select level", "W\u00e4hlen Sie eine Ebene"},
};
