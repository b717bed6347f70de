/*
 * Shows a selector over the characters in play. Icons for all three ids are built, but update
 * hides every icon and lays out only those listed in `characters`, in a triangle around `pos`.
 * Selection is an index into `characters`; selected() changes it and tweens switchButtonStatus
 * from 0 to 1, which resizes and refades the old and new icons. Hovering moves the glow to the
 * next available character, and leaving moves it back; a press only runs `onpress`. tick counts
 * down inBetween and coolDown, which selected() sets to 1.
 */
#include "widgets/SwitchButton.h"

#include <algorithm>

#include "framework/Audio.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "platform/Event.h"
#include "platform/Tween.h"
#include "world/DisplayObjectUtil.h"
#include "world/LookServices.h"

using platform::Event;
using platform::MouseEvent;
using platform::Tween;

namespace {

constexpr int CHARACTER_COUNT = 3;

bool isCharacter(int id) {
    return id >= 0 && id < CHARACTER_COUNT;
}

std::vector<int> characterIdsInPlay(std::vector<int> ids) {
    // Each bad id is logged and removed; valid ids keep their order, and duplicates stay.
    const auto bad = std::remove_if(ids.begin(), ids.end(), [](int id) {
        if (isCharacter(id)) return false;
        velm::Velm::log("SwitchButton: no character " + std::to_string(id) + ", left out");
        return true;
    });
    ids.erase(bad, ids.end());
    return ids;
}

}  // namespace

SwitchButton::SwitchButton(std::vector<int> characterIds)
    : characters(characterIdsInPlay(std::move(characterIds))) {
    setShow(true);
    glowFilter.color = 0xFFFFEE;
    glowFilter.alpha = 1.0;
    glowFilter.blurX = 8;
    glowFilter.blurY = 8;
    glowFilter.strength = 2.0;
    glowFilter.quality = 2;

    // Vud and Virovave have a dressed-up look; Vuzeve has none.
    const bool dressedUp = LookServices::get().charactersDressedUp();
    velm::SpriteSheet sheet("button-characters.png", 110, 120, 1);
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        // Row 1 holds the dressed-up icons, used for ids 0 and 1 only.
        const int row = dressedUp && id < 2 ? 1 : 0;
        auto icon = std::make_shared<velm::BitmapAnimation>(
            std::vector<platform::BitmapDataPtr>{sheet.tile(id, row)}, "switch");
        sprites[static_cast<std::size_t>(id)] = icon;
        addChild(icon);
    }
    update();
    // Glows the first character in play, since selectedChar starts at 0.
    if (!characters.empty()) applyGlow(characters[static_cast<std::size_t>(selectedChar)]);

    // The listener ids are kept so finalize can remove these three; the stage-removal listener
    // below is not stored.
    downListener_ = addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { mouseDown(); });
    // Roll events: moving from one icon to another is no leaving and re-entering.
    overListener_ = addEventListener(MouseEvent::ROLL_OVER, [this](Event&) { mouseOver(); });
    outListener_ = addEventListener(MouseEvent::ROLL_OUT, [this](Event&) { mouseOut(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { Tween::stop(this, true); });
}

SwitchButton::~SwitchButton() {
    Tween::stop(this);
}

void SwitchButton::mouseDown() {
    // Runs a copy, so the action may replace onpress during the call without destroying the
    // function being run.
    const std::function<void()> action = onpress;
    if (action) action();
}

bool SwitchButton::available(int index) const {
    // An index past the end of the availability list counts as unavailable.
    if (!charactersAvailable) return true;
    return index < static_cast<int>(charactersAvailable->size()) &&
           (*charactersAvailable)[static_cast<std::size_t>(index)];
}

void SwitchButton::toFront(int id) {
    if (!isCharacter(id)) return;
    // Adding the icon again is what brings it to the top.
    addChild(sprites[static_cast<std::size_t>(id)]);
}

void SwitchButton::mouseOver() {
    const int count = static_cast<int>(characters.size());
    // With fewer than two characters there is nothing to switch to, and isMouseOver stops repeated
    // roll-overs from replaying the sound.
    if (isMouseOver || count < 2) return;
    if (show) velm::Audio::getInstance().playSound("swoosh.mp3", false);
    isMouseOver = true;
    // The next available character after the selected one; the selected one comes last, and
    // the search ends there when none is available.
    int next = selectedChar;
    // Example: three characters with 1 selected tries 2, then 0, then 1. If only the selection
    // passes, it keeps the glow; if nothing passes, the last step logs and the selection is kept.
    for (int step = 1; step <= count; ++step) {
        const int index = (selectedChar + step) % count;
        if (available(index)) {
            next = index;
            break;
        }
        if (step == count) velm::Velm::log("SwitchButton: no character can be switched to");
    }
    const int id = characters[static_cast<std::size_t>(next)];
    applyGlow(id);
    toFront(id);
}

void SwitchButton::mouseOut() {
    isMouseOver = false;
    // With no characters there is no selection to restore.
    if (characters.empty()) return;
    const int id = characters[static_cast<std::size_t>(selectedChar)];
    applyGlow(id);
    toFront(id);
}

void SwitchButton::applyGlow(int id) {
    // The icon already glows, so there is nothing to do.
    if (id == glowSprite) return;
    if (!isCharacter(id)) {
        velm::Velm::log("SwitchButton: no character " + std::to_string(id) + " to glow");
        return;
    }
    // Only one icon glows at a time: the old one has its filters cleared first.
    if (isCharacter(glowSprite)) sprites[static_cast<std::size_t>(glowSprite)]->setFilters({});
    glowSprite = id;
    sprites[static_cast<std::size_t>(id)]->setFilters({glowFilter});
}

void SwitchButton::tick() {
    // Starting from 1, inBetween reaches 0 on the 13th step and coolDown after about 50.
    inBetween = std::max(0.0, inBetween - 0.08);
    coolDown = std::max(0.0, coolDown - 0.02);
}

void SwitchButton::place(int index, double scale) {
    // index is a position in `characters`; the icon moved is the one for that position's id.
    auto& icon = *sprites[static_cast<std::size_t>(characters[static_cast<std::size_t>(index)])];
    DisplayObjectUtil::setTransformWithOrigin(icon, ICON_ORIGIN_X, ICON_ORIGIN_Y,
                                              pos[0] + xAdd(index), pos[1] + yAdd(index), 0, scale);
    // Alpha follows scale, so a faded icon is both 0.7 as large and 0.7 opaque.
    icon.setAlpha(scale);
}

void SwitchButton::update() {
    // Every icon is hidden first, so ids not in play stay invisible; with no characters nothing
    // shows.
    for (const auto& icon : sprites)
        icon->setAlpha(0);
    const int count = static_cast<int>(characters.size());
    // A lone character goes at the middle offset, 35, at full size.
    if (count == 1) {
        auto& icon = *sprites[static_cast<std::size_t>(characters[0])];
        DisplayObjectUtil::setTransformWithOrigin(icon, ICON_ORIGIN_X, ICON_ORIGIN_Y, pos[0] + 35,
                                                  pos[1], 0, 1);
        icon.setAlpha(1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const bool isSelected = i == selectedChar;
        // The selected icon goes to the top before the icons are placed.
        if (isSelected) toFront(characters[static_cast<std::size_t>(i)]);
        place(i, isSelected ? 1.0 : FADED);
    }
}

void SwitchButton::setShow(bool flag) {
    show = flag;
    // The constructor calls this before any icon exists, when there is nothing to lay out yet.
    if (sprites[0]) update();
}

int SwitchButton::xAdd(int index) const {
    // Offsets per index are (0, 0), (70, 0) and (35, 60); any other index gets (0, 0).
    static constexpr int X[] = {0, 70, 35};
    return index >= 0 && index < 3 ? X[index] : 0;
}

int SwitchButton::yAdd(int index) const {
    static constexpr int Y[] = {0, 0, 60};
    return index >= 0 && index < 3 ? Y[index] : 0;
}

void SwitchButton::setSwitchButtonStatus(double t) {
    switchButtonStatus = t;
    // Example: at t 0 the old icon is full size and the new one faded, and at t 0.5 both draw at
    // 0.85. wasSelectedChar is -1 until the first switch, so then only the new icon is placed.
    const int count = static_cast<int>(characters.size());
    // The old icon shrinks and fades while the new one grows; neither moves.
    if (wasSelectedChar >= 0 && wasSelectedChar < count)
        place(wasSelectedChar, FADED + (1 - FADED) * (1 - t));
    if (selectedChar >= 0 && selectedChar < count) place(selectedChar, FADED + (1 - FADED) * t);
}

int SwitchButton::selected(int id) {
    if (characters.empty()) {
        velm::Velm::log("SwitchButton: no characters to select from");
        return -1;
    }
    // Searches from the back, so a duplicated id selects its last position: characters {2, 0, 2}
    // and id 2 give rend - last = 3, so index 2. A missing id gives index 0.
    const auto last = std::find(characters.rbegin(), characters.rend(), id);
    const int index =
        last == characters.rend() ? 0 : static_cast<int>(characters.rend() - last) - 1;
    if (index != selectedChar) {
        wasSelectedChar = selectedChar;
        inBetween = 1.0;
        // Both countdowns restart at 1 on every change.
        coolDown = 1.0;
        selectedChar = index;
        setSwitchButtonStatus(0);
        // Stops a switch still running, so two tweens never drive the status at once.
        Tween::stop(this);
        if (auto self = std::static_pointer_cast<SwitchButton>(weak_from_this().lock())) {
            Tween::to(self, SWITCH_SECONDS,
                      {platform::prop(self, &SwitchButton::getSwitchButtonStatus,
                                      &SwitchButton::setSwitchButtonStatus, 1.0)});
        } else {
            // Without a shared owner the switch is drawn finished at once.
            setSwitchButtonStatus(1);
        }
        const int newId = characters[static_cast<std::size_t>(selectedChar)];
        toFront(newId);
        applyGlow(newId);
    }
    // Returns the selected id even when nothing changed.
    return characters[static_cast<std::size_t>(selectedChar)];
}

void SwitchButton::setAllCharactersAvailable() {
    // An empty optional makes every character count as available.
    charactersAvailable.reset();
}

void SwitchButton::setCharacterAvailability(std::vector<bool> available) {
    charactersAvailable = std::move(available);
}

void SwitchButton::finalize() {
    // Uses the listener ids kept by the constructor.
    removeEventListener(MouseEvent::MOUSE_DOWN, downListener_);
    removeEventListener(MouseEvent::ROLL_OVER, overListener_);
    removeEventListener(MouseEvent::ROLL_OUT, outListener_);
    Tween::stop(this);
}
