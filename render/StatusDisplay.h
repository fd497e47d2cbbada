#pragma once

// The text over the play field: the counts in play, the end message after.
class StatusDisplay {
  public:
    // What is drawn does not depend on the frame time.
    void draw(float dt) const;
};
