/*
 * The default face is the packaged Komika_Text.ttf file, looked up through Velm.
 */
#include "world/LookServices.h"

#include "framework/Velm.h"

std::string LookServices::komikaFont() const {
    return velm::Velm::getFont("Komika_Text.ttf");
}
