/*
 * Shows the editor's one-time welcome dialog and shares the drawn board. Both use flags in
 * Settings so that each explanation appears only once. Sharing serializes the board and asks
 * ShareLink for a link on webHost. When no link comes back, the dialog shows the level code and a
 * command line to play it. Otherwise the first share explains the link before the browser opens,
 * and later shares open the browser straight away.
 */
#include <optional>
#include <string>

#include "framework/Settings.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/System.h"
#include "screens/ModeGame.h"
#include "screens/PuzzleEditor.h"
#include "screens/ShareLink.h"
#include "widgets/DialogManager.h"
#include "world/GameWorld.h"
#include "world/Util.h"

namespace {

// The welcome box stands this far right of the centre, clear of the palette it explains.
constexpr int WELCOME_SHIFT = 60;

// Describes the palette and the controls beside it, from top to bottom.
const std::string WELCOME =
    std::string(
        "Welcome to the Wrenfold editor, where you can create and share your own "
        "puzzles.\n\n") +
    "Scroll wheel selects element. Left button places elements. Space clears elements.\n\n" +
    "On the left, from top to bottom:\n" + "- Return to main menu\n" + "- Test out your puzzle\n" +
    "- Undo your recent edits\n" + "- Share your puzzle with the world\n" +
    "- Link to more help information\n" + "- The element palette";

const std::string SHARE_EXPLANATION =
    "Pressing the Share button opens your puzzle in the browser. The page's address holds your "
    "puzzle: copy it and paste it anywhere, for example in the comments on our web site, so "
    "that others can play it.";

// Without a web host a puzzle travels as its code, which the game plays from its command line.
std::string shareByCode(const std::string& code, bool onClipboard) {
    // The wording depends on whether copyToClipboard reported success.
    const std::string copy =
        onClipboard ? "It is on your clipboard, ready to paste." : "Copy it from here.";
    return velm::Text::T(
               "This copy of the game has no web site to share puzzles on, so here "
               "is your puzzle's code. ") +
           velm::Text::T(copy) + "\n\n" + code + "\n\n" +
           velm::Text::T("A friend plays it by starting the game with:") + "\n" +
           "wrenfold --level " + code;
}

// Translates the text and shows it as a dialog over the game screen. The handler, if given, runs
// when the dialog is answered.
void tell(const std::string& text, DialogManager::Handler answered = nullptr) {
    DialogManager::getInstance()->initDialog(*ModeGame::getInstance(), velm::Text::T(text),
                                             std::move(answered), false);
}

}  // namespace

void PuzzleEditor::showEditorWelcome() {
    velm::Settings& settings = velm::Settings::getInstance();
    // The flag is set before the dialog appears, so the welcome shows once even if it is closed
    // straight away.
    if (settings.getBool("editorWelcomeShown", false)) return;
    settings.set("editorWelcomeShown", true);
    // The shift lasts only for this dialog: the answer handler sets it back to 0.
    DialogManager::getInstance()->xdisp = WELCOME_SHIFT;
    tell(WELCOME, [](bool) { DialogManager::getInstance()->xdisp = 0; });
}

void PuzzleEditor::shareLevel() {
    const std::string code = GameWorld::getInstance()->serialize();
    // No value means webHost cannot carry a link, so the code itself is shown instead.
    const std::optional<std::string> link = ShareLink::make(webHost, code);
    if (!link) {
        velm::Velm::log("No share link: \"" + webHost + "\" is no web host to share on");
        tell(shareByCode(code, platform::copyToClipboard(code)));
        return;
    }
    velm::Settings& settings = velm::Settings::getInstance();
    if (settings.getBool("editorShareShown", false)) {
        Util::openUrl(*link);
        return;
    }
    settings.set("editorShareShown", true);
    // The link is copied into the handler, so it outlives this call until the dialog is answered.
    tell(SHARE_EXPLANATION, [address = *link](bool) { Util::openUrl(address); });
}
