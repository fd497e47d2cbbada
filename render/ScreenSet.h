#pragma once

#include <vector>

// The three pictures that fill the whole play field: the play background,
// the title and the instructions.
class ScreenSet {
  public:
    static ScreenSet* instance();

    // Builds whichever of the three lists are not built yet.
    void load();
    // One list alone, if it is not built yet, for a start-up that shows the
    // title before it reads the other pictures.
    void loadTitle();
    void loadInstructions();
    void setRect(double top, double right, double bottom, double left);
    // Leaves texturing, blending and the alpha test on for the figures drawn after it.
    void drawBackground();
    void drawTitle();
    void drawInstructions();
    // What every figure of the play scene is drawn with: texturing, blending
    // with source alpha, the alpha test and opaque white.
    static void enablePlayState();

    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
    int backgroundList = -1;
    int titleList = -1;
    int instructionsList = -1;
    // The background has no alpha channel, so nothing behind it can show.
    bool backgroundOpaque = false;

  private:
    // Each of lists is one of the three list fields.
    void loadLists(const std::vector<int*>& lists);
    // Stretches a unit-quad list over the rectangle.
    void place(int list) const;
    void drawAlone(int list) const;
};
