#pragma once

#include "app/PlayerInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A recorded game, as the recorder writes it and the replay reads it.
//
// The header: the eight bytes "ZAVRPLAY", the format version (16 bits), the
// version of the rules the game was played under (one byte of length, then
// that many printable characters) and the seed of the random source (32
// bits). Then the records, each a tag
// byte and what follows it, in the order the game met them:
//
//   'm' x y            the pointer moved with no button held (window pixels)
//   'd' x y            the pointer moved with a button held
//   'b' button state x y   a mouse button went down (state 0) or up (1)
//   'k' key            a key was pressed
//   'f' gap            a frame: the milliseconds since the one before (one
//                      byte, 0 to 121: every longer gap is the same clamped step)
//   'c' digest         the world's digest after the frame just before
//   'e' frames digest  the end: how many frames, and the world's digest
//
// Numbers are little-endian; x, y and the button are variable-length
// (seven bits a byte, low first, the sign folded into the lowest bit), the
// frame count and the digests fixed at 32 and 64 bits. A file the game
// closed ends with 'e'; a game that ended without closing it (a lost
// display, a killed process) leaves every record it had written, whole. A
// file cut inside a record, by a full disk or a copy cut short, is read up
// to its last whole record.
class ReplayFile {
  public:
    static constexpr char MAGIC[] = "ZAVRPLAY";
    static constexpr std::size_t MAGIC_LENGTH = sizeof MAGIC - 1;
    static constexpr std::uint16_t FORMAT_VERSION = 1;
    static constexpr std::size_t MAX_VERSION_LENGTH = 32;
    // The release that last changed the world's rules (any change that moves
    // the digests), which every recording names: a game played under other
    // rules cannot replay as it was played. Later releases that keep the
    // rules keep it, so a recording reads the same in each of them.
    static constexpr char RULES_VERSION[] = "1.0.0";
    // Hours of play at hundreds of frames a second; anything larger is no
    // recording of this game, and is not read into memory.
    static constexpr std::size_t MAX_BYTES = 64u << 20;
    static constexpr std::uint32_t MAX_GAP_MS = 121;
    // X numbers its buttons up to 255, GLUT from 0.
    static constexpr int MAX_BUTTON = 254;
    // How many frames apart the recorder writes the world's digest.
    static constexpr std::uint32_t CHECK_INTERVAL = 60;
    // More than any game holds: over an hour at 500 frames a second, twice
    // as many input events, and a check every CHECK_INTERVAL frames. They
    // bound the time a check of any file takes.
    static constexpr std::uint32_t MAX_FRAMES = 1u << 21;
    static constexpr std::uint32_t MAX_EVENTS = 1u << 22;
    static constexpr std::uint32_t MAX_CHECKS = MAX_FRAMES / CHECK_INTERVAL;

    enum Tag : unsigned char {
        MOVE = 'm',
        DRAG = 'd',
        BUTTON = 'b',
        KEY = 'k',
        FRAME = 'f',
        CHECK = 'c',
        END = 'e',
    };

    // An input event of the player's, or one of the other records: the
    // frame's gap or the end's frame count, a digest.
    struct Record : PlayerInput {
        Tag tag = END;
        std::uint32_t count = 0;
        std::uint64_t digest = 0;
    };

    // The bytes the recorder writes.
    static std::string header(const std::string& gameVersion, std::uint32_t seed);
    static std::string motion(Tag tag, int x, int y);
    static std::string buttonEvent(int button, int state, int x, int y);
    static std::string keyEvent(unsigned char key);
    // The record of an input event, whichever kind it is.
    static std::string event(const PlayerInput& input);
    static std::string frame(std::uint32_t gapMs);
    static std::string check(std::uint64_t digest);
    static std::string end(std::uint32_t frames, std::uint64_t digest);

    // Reads and checks the whole file; on failure, error says why in a few
    // words. Nothing larger than MAX_BYTES is read, and nothing but a
    // regular file.
    bool load(const std::string& path, std::string& error);
    // Checks bytes as a whole recording and takes them as this file's.
    bool parse(std::string data, std::string& error);
    // The records one by one, from the first; false after the last.
    bool next(Record& record);
    // The gap of the next frame still to come, without moving on; false if
    // no frame is left.
    bool nextGap(std::uint32_t& gapMs) const;
    // The next record, without moving on; false after the last.
    bool peek(Record& record) const;

    std::string gameVersion;
    std::uint32_t seed = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t checkCount = 0;
    std::uint32_t eventCount = 0;
    // Whether the file ends with the end record, and the digest it holds.
    bool finished = false;
    std::uint64_t finalDigest = 0;
    // Where a file cut in the middle of a record stops being read; 0 when
    // every record is whole.
    std::size_t cutAt = 0;

  private:
    // Checks the header; on success, the records start at bodyStart.
    bool parseHeader(const std::string& data, std::string& error);
    // Checks every record from bodyStart and counts the frames, checks and
    // events, up to their bounds.
    bool parseBody(const std::string& data, std::string& error);

    std::string bytes;
    std::size_t bodyStart = 0;
    std::size_t cursor = 0;
};
