#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/BitmapAnimation.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

class ButtonText;

// The story player: a full-canvas black overlay on which the characters on stage stand as large
// story cards and the current line is spoken in a balloon above them (script format in
// StoryLine). Next (Space, Enter, the Next button) plays the next line, Skip and Escape end the
// scene. When the first scene a player sees ends, it asks once whether they want stories at all
// and keeps the answer in the setting "showStory".
class StoryManager : public platform::Sprite {
  public:
    static constexpr int CARD_WIDTH = 333;
    static constexpr int CARD_HEIGHT = 400;
    static constexpr int CARDS_PER_ROW = 4;
    static constexpr const char* QUESTION =
        "Something funny is afoot here!\nWant to find out more as you play the game?\n(if you "
        "change your mind later, go to Settings)";
    static constexpr const char* ANSWERS = "Yes, please!|No, thanks.";

    static const std::shared_ptr<StoryManager>& getInstance();
    StoryManager();

    // 0 Vud, 1 Virovave, 2 Vuzeve for the letters b, i and m in either case; -1 for anything else.
    virtual int charNum(const std::string& letter) const;
    virtual std::string charName(const std::string& letter) const;
    // Plays any directive lines and then one spoken line; past the last line the scene ends,
    // once, however many times it is called.
    virtual void advance();
    // The cards of these characters on stage, left to right; the others leave.
    virtual void setCharacters(const std::vector<int>& indices);
    // Ends the scene ("Skipped story" or "Read story") and gives what askShowStory gives.
    virtual bool dismissStory(bool skipped);
    virtual void actionEscape();
    // True when the player already answered whether they want stories; otherwise asks.
    virtual bool askShowStory();
    virtual void initStory(const std::vector<std::string>& lines);
    // Builds the overlay once, from the packaged cards, balloon and fonts.
    virtual void init();
    // Cuts the next frame of the characters' cards ahead of init, which then skips it: a piece
    // of the overlay's first building for a frame with time over. False once every card is cut.
    bool prepareCardFrame();

    platform::TextFormat boldFormat;
    bool inited = false;
    std::shared_ptr<ButtonText> buttSkip;
    std::shared_ptr<ButtonText> buttNext;
    std::shared_ptr<platform::TextField> tf;
    std::shared_ptr<platform::Bitmap> balloon;
    // Indexed by character: 0 Vud, 1 Virovave, 2 Vuzeve.
    std::vector<std::shared_ptr<velm::BitmapAnimation>> charSprites;
    // Frames of the next card cut ahead so far.
    std::vector<platform::BitmapDataPtr> cardFramesCut_;
    // The scene is over; the level screen polls it.
    bool storyDone = false;
    int currentSpeaker = 0;
    std::vector<int> characters;
    int currentLine = 0;
    std::vector<std::string> storyObj;
    // The level screen's way to close the overlay, after Escape or the answer to the question.
    std::function<void()> exitStoryMode;

  private:
    void playDirective(const std::string& line);
    void playDialogue(const std::string& line);
    void showFrame(int character, const std::string& token, bool speaker);
    void answerShowStory(bool yes);
    void closeOverlay();

    // The scene has been ended (read to its end or skipped); set until the next initStory.
    bool ended_ = false;
};
