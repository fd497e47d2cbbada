#pragma once

#include <functional>

// Loads the game's pictures, sound and font. The desktop reads them side by
// side and builds them all before the first frame, in the designed order. A
// page (platform/EventLoop.h: titleFirst) builds its title alone before the
// first frame, and the rest after it, one piece an idle moment, in the order
// the player wants them: the first click shows the instructions, the second
// starts play; a frame that shows a piece not built yet has it built first.
class GameLoader {
  public:
    enum Piece {
        INSTRUCTIONS_PIECE,
        SOUND_PIECE,
        BACKGROUND_PIECE,
        SPRITES_PIECE,
        FONT_PIECE,
        LATE_PIECES
    };

    static GameLoader* instance();

    // Loads what the first frame needs; throws what the loading throws.
    void loadStart();
    // Whether a frame of the game state shows a piece not built yet.
    bool lacksPiecesFor(int state) const;
    // Builds the pieces a frame of the game state shows; false when one
    // failed and the game has ended.
    bool buildFor(int state);
    // Starts the music from its beginning, held if the game is paused. The
    // page calls it again once the music file, fetched after the title, has
    // landed in the game's folder.
    void startMusic();

    // How many of the pieces are built, in their order.
    int piecesBuilt = LATE_PIECES;

  private:
    // The pieces a page's start-up leaves for its idle time, one a call.
    static void buildNextPiece();
    // The last piece a frame of the game state shows; -1 for none.
    static int lastPieceFor(int state);
    // Builds the pieces not built yet up to last; false when one failed and
    // the game has ended.
    bool buildUpTo(int last);
    void buildPiece(int piece);
};

// Runs a step of the game's loading. A failure says what failed on one line
// of standard error, as the game's one word on it, and gives false; the
// game then ends with status 1.
bool loadOrSayWhy(const std::function<void()>& load);
