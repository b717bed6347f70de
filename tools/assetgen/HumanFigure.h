#pragma once

#include <cairo.h>

#include "Color.h"

namespace assetgen {

// How one of the two humans looks: colours of hair, clothes and eyes, and the cut of the outfit.
struct HumanStyle {
    bool woman = false;
    bool dressed = false;  // the dressed-up look of the bonus chapter
    Color hair;
    Color hairLight;
    Color top;    // jacket, blouse or gown
    Color trim;   // shirt or collar
    Color lower;  // trousers or skirt
    Color legs;   // what shows of the legs: trousers or tights
    Color shoes;
    Color accent;  // tie, bow or hair band
    Color eyes;

    static HumanStyle vud(bool dressed);
    static HumanStyle virovave(bool dressed);
};

enum class Facing { Front, Back, Side };

// A facial expression, for the front view (the story cards use them all).
struct Expression {
    enum class Eyes { Open, Happy, Shut, Wide, HalfLid, Wink, Down, Up, Aside };
    enum class Brows { Normal, Raised, Angry, Sad, OneUp };
    enum class Mouth { Smile, Grin, Open, Frown, Flat, O, Wavy, Smirk };
    Eyes eyes = Eyes::Open;
    Brows brows = Brows::Normal;
    Mouth mouth = Mouth::Smile;
    double blush = 0.35;
    bool tears = false;
    bool sweat = false;
};

// A pose of the figure. Angles are degrees.
struct Pose {
    Facing facing = Facing::Front;
    // Side: leg swing, -1 (back) to 1 (front) for the near leg. Front and back: -1 lifts the
    // figure's right foot (on the viewer's left), 1 the other.
    double stride = 0;
    // Side view only: a foot lifts while passing the other, the far one for a positive amount
    // (up to 1), the near one for a negative amount.
    double passing = 0;
    double bob = 0;      // pixels the body rises
    double armLeft = 8;  // viewer's left arm, from hanging down, outward positive
    double armRight = 8;
    // Front and back: the forearms bent at the elbow by this much more, outward positive.
    double elbowLeft = 0;
    double elbowRight = 0;
    // Front: the arm on this side (-1 the viewer's left, 1 the right, 0 none) is the far one of a
    // body turned three-quarters, drawn behind it in shade.
    int farArm = 0;
    // Front: the chest's collar, tie and buttons move this many pixels to the side the body is
    // turned to (negative to the viewer's left).
    double bodyTurn = 0;
    // Front: the weight rests on one leg, -1 the viewer's left, 1 the right; the hips move over
    // it, the body leans a little against it and the other knee bends.
    double weight = 0;
    double armSwing = 0;  // side view: near arm forward positive
    bool eyesClosed = false;
    bool openMouth = false;
    bool pointToes = false;  // floating: the feet hang
    double headTilt = 0;     // degrees, positive turns the face to the viewer's right
    // Used in the front view when set; eyesClosed and openMouth cover the sprites' needs.
    const Expression* expression = nullptr;
};

// Draws the figure with its feet's centre on (0, 0), about 158 pixels tall; side views face
// right (mirror the context for left).
void drawHuman(cairo_t* cr, const HumanStyle& style, const Pose& pose);

}  // namespace assetgen
