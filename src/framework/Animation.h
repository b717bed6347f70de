#pragma once

namespace velm {

// What code that only switches the frames of a picture sees.
class Animation {
  public:
    virtual ~Animation() = default;
    // Shows a frame; returns the frame shown afterwards.
    virtual int setFrame(int index) = 0;
    virtual int getFrame() const = 0;
    virtual int numberOfFrames() const = 0;
};

}  // namespace velm
