#include "framework/Text.h"
#include "world/GameWorld.h"

void GameWorld::setWarning(const std::string& text, bool, bool) {
    if (!warningField) return;
    const std::string shown = velm::Text::T(text);
    if (shown == warningField->text()) return;
    warningField->setText(shown);
    warningField->setAlpha(shown.empty() ? 0 : 1);
}

void GameWorld::checkWarning() {}
