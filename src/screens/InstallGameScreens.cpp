/*
 * Installs one implementation for each service interface, so shared board and screen code reach
 * this game's screens through them. The object that PuzzleEditor::shared() returns is installed
 * twice, as the level screen's editor hooks and as the editor services.
 */
#include "screens/InstallGameScreens.h"

#include <memory>

#include "levels/StoryInputServices.h"
#include "screens/GameLookServices.h"
#include "screens/KarmaTrophyServices.h"
#include "screens/ModeGameServices.h"
#include "screens/PuzzleEditor.h"
#include "screens/ScreenServices.h"
#include "screens/SelectLevelServices.h"
#include "widgets/TooltipEventServices.h"

void installGameScreens() {
    GameScreens::install(std::make_shared<ScreenServices>());
    DialogStoryServices::install(std::make_shared<StoryInputServices>());
    LevelScreenServices::install(std::make_shared<ModeGameServices>());
    TooltipEvents::install(std::make_shared<TooltipEventServices>());
    LookServices::install(std::make_shared<GameLookServices>());
    LevelSelectServices::install(std::make_shared<SelectLevelServices>());
    TrophyServices::install(std::make_shared<KarmaTrophyServices>());
    LevelEditorHooks::install(PuzzleEditor::shared());
    EditorServices::install(PuzzleEditor::shared());
}
