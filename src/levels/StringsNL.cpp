/*
 * Defines the Dutch table's display name and its English-to-Dutch pairs, built as one JSON object
 * during static initialization.
 */
#include "levels/StringsNL.h"

// The language's name for itself.
const std::string StringsNL::langName = "Nederlands";

// Each brace pair of two strings becomes one key and its value in the object, and a repeated key
// would keep only one value. The placeholder %NAME% is written the same in the key and in its
// translation. The long story sentences are keys in the same way as the menu words.
const nlohmann::json StringsNL::data = {
    {"Play game", "Spelen"},
    {"Music", "Muziek"},
    {"Sound effects", "Geluidseffecten"},
    {"Language", "Taal"},
    {"ON", "AAN"},
    {"OFF", "UIT"},
    {"Hints and comments", "Hints en commentaar"},
    {"Select level", "Kies een level"},
    {"Challenge levels unlocked!", "Extra levels beschikbaar!"},
    {"Challenge: complete story mode to unlock", "Uitdaging: speel eerst het verhaal uit"},
    {"Play earlier levels to unlock", "Speel eerst de eerdere levels"},
    {"NOTE: %NAME% is standing on the wrong exit!",
     "LET OP: %NAME% staat op de verkeerde uitgang!"},
    {"sparks", "vonken"},
    {"spark", "vonk"},
    {"No sparks", "Geen vonken"},
    {"The ground fell away behind his feet, as memories forever forgotten.",
     "De grond viel weg achter zijn voeten, als voor eeuwig vergeten herinneringen."},
    {"Had she always been alone? She dimly remembered happier times, and connecting with "
     "others.",
     "Was ze altijd alleen geweest? Vaag herinnerde ze zich een gelukkig samenzijn van vroeger."},
    {"Use the arrow keys to walk to the exit.", "Loop naar de uitgang met de pijltoetsen."},
    {"Tap adjacent tiles to walk to the exit.", "Loop naar de uitgang door tegels aan te raken."},
    {"Click to restart (or press R)", "Klik om te herstarten (of druk R)"},
    {"by", "door"},
    {"Art, Design", "Tekeningen, Ontwerp"},
    {"and", "en"},
    {"Code, Design, Puzzles", "Code, Ontwerp, Levels"},
    {"Bonus levels are now available!", "Bonuslevels zijn nu beschikbaar!"},
    {"Thanks for testing!", "Bedankt voor het testen!"},
};
