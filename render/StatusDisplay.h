#pragma once

// The text over the play field: the counts in play, the end message after.
class StatusDisplay {
  public:
    void draw(float frameTime) const;
};
