/*
 * Logs trophy events and looks up the Komika text font for the default services.
 */
#include "world/DefaultWorldServices.h"

#include "framework/Velm.h"

void DefaultWorldServices::fireTrophyEvent(const std::string& id) {
    velm::Velm::log("Trophy Event: " + id);
}

std::string DefaultWorldServices::komikaFont() const {
    return velm::Velm::getFont("Komika_Text.ttf");
}
