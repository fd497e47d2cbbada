/*
 * Turns recorded input, frames and digests into bytes and reads them back, refusing anything
 * malformed before playback begins. The writing half is stateless: each function returns the bytes
 * of one record or of the header, and the caller puts them in order. Loading runs the other way,
 * from the file to memory, then through the header check, which sets where the records start, and
 * then through the body check. Validation and playback share one record reader, so what passed the
 * first is read the same way in the second. The reading position is set only once the whole
 * recording is accepted.
 */
#include "replay/ReplayFile.h"

#include "platform/decoders/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int VARINT_BITS = 7;
constexpr unsigned char VARINT_MORE = 0x80;
// Five groups of seven bits give 35, the fewest that hold a 32-bit number; the surplus is refused
// in signedNumber.
constexpr int MAX_VARINT_BYTES = 5;
constexpr int DIGEST_BYTES = 8;
constexpr int COUNT_BYTES = 4;
constexpr int FORMAT_BYTES = 2;
constexpr int SEED_BYTES = 4;
constexpr char FIRST_PRINTABLE = ' ';
constexpr char LAST_PRINTABLE = '~';
constexpr const char* TOO_LARGE = "larger than any recording (64 MiB)";

// Shifting rather than copying memory puts the lowest byte first on every platform, as
// Decoder::fixed expects.
void putFixed(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The sign goes to the lowest bit, so small numbers of either sign are short.
void putSigned(std::string& out, int value) {
    auto u = static_cast<std::uint32_t>(value);
    // The shift is done unsigned so that no int overflows. For -3, 0xFFFFFFFD becomes 0xFFFFFFFA
    // and flips to 5; 3 becomes 6.
    std::uint32_t folded = (u << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u);
    // The body runs at least once, so zero still takes a byte. A value of 100 folds to 200 and is
    // written as 0xC8 0x01.
    do {
        auto low = static_cast<unsigned char>(folded & 0x7F);
        folded >>= VARINT_BITS;
        out += static_cast<char>(folded != 0 ? low | VARINT_MORE : low);
    } while (folded != 0);
}

// CUT means the bytes ran out inside a record, which parseBody tolerates; BAD means an unknown tag
// or a value out of range, which it refuses.
enum class Read { OK, NONE_LEFT, CUT, BAD };

// Reads the bytes of one record at a time; never past the end.
class Decoder {
  public:
    Decoder(const std::string& bytes, std::size_t at) : data(bytes), pos(at) {}

    bool fixed(int bytes, std::uint64_t& value) {
        // Subtracting from the size is sound only while pos is not past the end, so whoever sets
        // or moves pos must keep it within the data. On failure neither pos nor value changes.
        if (data.size() - pos < static_cast<std::size_t>(bytes)) {
            cut = true;
            return false;
        }
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            // Without the inner cast, a byte above 127 could be sign-extended where char is
            // signed, and fill the higher bytes with ones.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[pos + i]))
                     << (8 * i);
        }
        pos += static_cast<std::size_t>(bytes);
        return true;
    }

    bool byte(unsigned char& value) {
        std::uint64_t v;
        if (!fixed(1, v)) {
            return false;
        }
        value = static_cast<unsigned char>(v);
        return true;
    }

    // Fails in two ways that readRecord tells apart: cut is set when the bytes run out, and stays
    // clear when the number is too large or its fifth byte still announces another.
    bool signedNumber(int& value) {
        std::uint64_t folded = 0;
        for (int i = 0; i < MAX_VARINT_BYTES; ++i) {
            unsigned char b;
            if (!byte(b)) {
                return false;
            }
            folded |= static_cast<std::uint64_t>(b & 0x7F) << (VARINT_BITS * i);
            if ((b & VARINT_MORE) == 0) {
                // The fifth byte supplies bits 28 to 34, so it can push the value past 32 bits;
                // the 64-bit accumulator keeps those bits visible here.
                if (folded > 0xFFFFFFFFu) {
                    return false;
                }
                auto u = static_cast<std::uint32_t>(folded);
                // Undoes the folding: 5 has magnitude 2 and an odd lowest bit, giving -2 - 1 = -3.
                std::uint32_t magnitude = u >> 1;
                // Written out so that the most negative number needs no overflow.
                value =
                    (u & 1) != 0 ? -static_cast<int>(magnitude) - 1 : static_cast<int>(magnitude);
                return true;
            }
        }
        return false;
    }

    // Only a reference, so the string must outlive the decoder.
    const std::string& data;
    std::size_t pos;
    bool cut = false;
};

// One record from at; at moves past it when it is whole and sound.
Read readRecord(const std::string& bytes, std::size_t& at, ReplayFile::Record& record) {
    if (at == bytes.size()) {
        return Read::NONE_LEFT;
    }
    Decoder in(bytes, at + 1);
    // Clears what the previous record left, since each tag fills only some of the fields.
    record = ReplayFile::Record();
    record.tag = static_cast<ReplayFile::Tag>(static_cast<unsigned char>(bytes[at]));
    bool ok = false;
    std::uint64_t value = 0;
    switch (record.tag) {
    case ReplayFile::MOVE:
    case ReplayFile::DRAG:
        record.kind = record.tag == ReplayFile::DRAG ? PlayerInput::DRAG : PlayerInput::MOVE;
        ok = in.signedNumber(record.x) && in.signedNumber(record.y);
        break;
    case ReplayFile::BUTTON: {
        record.kind = PlayerInput::BUTTON;
        unsigned char state = 0;
        // The order of the operands is the order of the bytes in the record, and the first failed
        // read stops the rest. The ranges are tested only once all four values are in.
        ok = in.signedNumber(record.button) && in.byte(state) && in.signedNumber(record.x) &&
             in.signedNumber(record.y) && record.button >= 0 &&
             record.button <= ReplayFile::MAX_BUTTON && state <= 1;
        record.state = state;
        break;
    }
    case ReplayFile::KEY:
        record.kind = PlayerInput::KEY;
        ok = in.byte(record.key);
        break;
    case ReplayFile::FRAME:
        // The byte could hold up to 255, but a gap above 121 is never written by frame() and
        // counts as corrupt.
        ok = in.fixed(1, value) && value <= ReplayFile::MAX_GAP_MS;
        record.count = static_cast<std::uint32_t>(value);
        break;
    case ReplayFile::CHECK:
        ok = in.fixed(DIGEST_BYTES, record.digest);
        break;
    case ReplayFile::END:
        ok = in.fixed(COUNT_BYTES, value) && in.fixed(DIGEST_BYTES, record.digest);
        record.count = static_cast<std::uint32_t>(value);
        break;
    default:
        return Read::BAD;
    }
    if (!ok) {
        return in.cut ? Read::CUT : Read::BAD;
    }
    at = in.pos;
    return Read::OK;
}

// What a file beyond a bound is refused with, naming the bound; empty
// within them all.
std::string overBound(const ReplayFile& file) {
    const struct {
        std::uint32_t count, bound;
        const char* what;
    } counts[] = {
        {file.frameCount, ReplayFile::MAX_FRAMES, " frames"},
        {file.eventCount, ReplayFile::MAX_EVENTS, " input events"},
        {file.checkCount, ReplayFile::MAX_CHECKS, " checks"},
    };
    // Reaching a bound is allowed, only exceeding it is not; the first one exceeded, in the order
    // of the table, gives the message.
    for (const auto& c : counts) {
        if (c.count > c.bound) {
            return "more than " + std::to_string(c.bound) + c.what + ", more than any game holds";
        }
    }
    return "";
}

} // namespace

std::string ReplayFile::header(const std::string& gameVersion, std::uint32_t seed) {
    std::string out(MAGIC, MAGIC_LENGTH);
    putFixed(out, FORMAT_VERSION, FORMAT_BYTES);
    // Cutting to 32 characters keeps the length within its single byte and within what parseHeader
    // accepts.
    std::string version = gameVersion.substr(0, MAX_VERSION_LENGTH);
    out += static_cast<char>(version.size());
    out += version;
    putFixed(out, seed, SEED_BYTES);
    return out;
}

std::string ReplayFile::motion(Tag tag, int x, int y) {
    std::string out(1, static_cast<char>(tag));
    putSigned(out, x);
    putSigned(out, y);
    return out;
}

// Values go out unchecked: readRecord takes only buttons 0 to MAX_BUTTON and states 0 or 1, so the
// caller must keep to these.
std::string ReplayFile::buttonEvent(int button, int state, int x, int y) {
    std::string out(1, static_cast<char>(BUTTON));
    putSigned(out, button);
    out += static_cast<char>(state);
    putSigned(out, x);
    putSigned(out, y);
    return out;
}

std::string ReplayFile::keyEvent(unsigned char key) {
    std::string out(1, static_cast<char>(KEY));
    out += static_cast<char>(key);
    return out;
}

std::string ReplayFile::event(const PlayerInput& input) {
    switch (input.kind) {
    case PlayerInput::MOVE:
        return motion(MOVE, input.x, input.y);
    case PlayerInput::DRAG:
        return motion(DRAG, input.x, input.y);
    case PlayerInput::BUTTON:
        return buttonEvent(input.button, input.state, input.x, input.y);
    default:
        return keyEvent(input.key);
    }
}

std::string ReplayFile::frame(std::uint32_t gapMs) {
    std::string out(1, static_cast<char>(FRAME));
    // Clamped before the cast, which would otherwise keep only the low byte: a gap of 300 would
    // become 44 instead of 121.
    out += static_cast<char>(gapMs < MAX_GAP_MS ? gapMs : MAX_GAP_MS);
    return out;
}

std::string ReplayFile::check(std::uint64_t digest) {
    std::string out(1, static_cast<char>(CHECK));
    putFixed(out, digest, DIGEST_BYTES);
    return out;
}

// The frame count must equal the number of frame records written before it, or parseBody refuses
// the recording.
std::string ReplayFile::end(std::uint32_t frames, std::uint64_t digest) {
    std::string out(1, static_cast<char>(END));
    putFixed(out, frames, COUNT_BYTES);
    putFixed(out, digest, DIGEST_BYTES);
    return out;
}

bool ReplayFile::load(const std::string& path, std::string& error) {
    // A file known to be too large is refused before any of it is read.
    std::error_code sizeError;
    std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > MAX_BYTES) {
        error = TOO_LARGE;
        return false;
    }
    // Opened as the data files are: a named pipe or a device in its place
    // is refused, never waited for.
    std::vector<unsigned char> contents;
    // Cleared first, so that an error left by some earlier call is not reported as the reason for
    // this one.
    errno = 0;
    if (!readRegularFile(path.c_str(), MAX_BYTES, contents)) {
        error = errno != 0 ? std::strerror(errno) : "not a regular file of at most 64 MiB";
        return false;
    }
    return parse(std::string(contents.begin(), contents.end()), error);
}

bool ReplayFile::parse(std::string data, std::string& error) {
    // Every record checked before the first is used: a replay never stops
    // half-way on a bad byte.
    if (!parseHeader(data, error) || !parseBody(data, error)) {
        return false;
    }
    // Taken over only after both checks, so a refused recording leaves the bytes and the cursor as
    // they were, though the header fields and counts may already have changed.
    bytes = std::move(data);
    cursor = bodyStart;
    return true;
}

bool ReplayFile::parseHeader(const std::string& data, std::string& error) {
    std::size_t versionAt = MAGIC_LENGTH + FORMAT_BYTES;
    // The size test also guarantees the two format bytes, which is why the result of reading them
    // is not looked at.
    if (data.size() < versionAt || data.compare(0, MAGIC_LENGTH, MAGIC) != 0) {
        error = "not a recording of this game";
        return false;
    }
    Decoder head(data, MAGIC_LENGTH);
    std::uint64_t format = 0;
    head.fixed(FORMAT_BYTES, format);
    if (format != FORMAT_VERSION) {
        error = "a recording of format " + std::to_string(format) + ", this game reads format " +
                std::to_string(FORMAT_VERSION);
        return false;
    }
    unsigned char length = 0;
    std::uint64_t seedValue = 0;
    // Makes sure of the version and the seed together: for "1.0.0", 5 + 4 = 9 bytes must remain.
    // The substr and the seed read below rely on it.
    if (!head.byte(length) || data.size() - head.pos < length + std::size_t{SEED_BYTES}) {
        error = "cut short in its header";
        return false;
    }
    std::string version = data.substr(head.pos, length);
    bool printable = std::all_of(version.begin(), version.end(), [](char c) {
        return c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE;
    });
    // Tested before the version is compared, so that the message quoting it holds printable
    // characters only.
    if (length > MAX_VERSION_LENGTH || !printable) {
        error = "corrupt: its header names no version of the game";
        return false;
    }
    if (version != RULES_VERSION) {
        error = "recorded under the rules of version " + version +
                ", this game plays those of version " + RULES_VERSION;
        return false;
    }
    head.pos += length;
    head.fixed(SEED_BYTES, seedValue);
    gameVersion = version;
    seed = static_cast<std::uint32_t>(seedValue);
    // With version "1.0.0" this is 8 + 2 + 1 + 5 + 4 = 20.
    bodyStart = head.pos;
    return true;
}

bool ReplayFile::parseBody(const std::string& data, std::string& error) {
    std::size_t at = bodyStart;
    frameCount = 0;
    checkCount = 0;
    eventCount = 0;
    cutAt = 0;
    finished = false;
    finalDigest = 0;
    bool afterFrame = false;
    Record record;
    while (!finished) {
        // Kept because a misplaced check or a wrong frame count is found after at has moved past
        // the record, and the error names where it began.
        std::size_t start = at;
        Read result = readRecord(data, at, record);
        if (result == Read::NONE_LEFT) {
            break;
        }
        if (result == Read::CUT) {
            // A game cut off in the middle of a write: it plays up to the
            // last whole record, where the reading stops as well.
            cutAt = start;
            return true;
        }
        bool misplacedCheck = record.tag == CHECK && !afterFrame;
        bool wrongCount = record.tag == END && record.count != frameCount;
        if (result == Read::BAD || misplacedCheck || wrongCount) {
            error = "corrupt at byte " + std::to_string(start);
            return false;
        }
        // True only for the record directly after a frame, so an input event in between, or a
        // second check, makes a check misplaced.
        afterFrame = record.tag == FRAME;
        frameCount += record.tag == FRAME;
        checkCount += record.tag == CHECK;
        eventCount += record.tag != FRAME && record.tag != CHECK && record.tag != END;
        // Tested after every record, so the walk stops at the first one over a bound and the
        // counts cannot overflow. It also empties error while all is well.
        error = overBound(*this);
        if (!error.empty()) {
            return false;
        }
        if (record.tag == END) {
            finished = true;
            finalDigest = record.digest;
        }
    }
    // Only an end record followed by more bytes gets here with at short of the size; running out
    // of records leaves them equal.
    if (at != data.size()) {
        error = "corrupt: bytes after its end, at byte " + std::to_string(at);
        return false;
    }
    return true;
}

// On failure the cursor stays put, so further calls keep returning false, both at the end and at a
// cut record. The record is meaningful only when this returns true.
bool ReplayFile::next(Record& record) {
    return readRecord(bytes, cursor, record) == Read::OK;
}

bool ReplayFile::peek(Record& record) const {
    std::size_t at = cursor;
    return readRecord(bytes, at, record) == Read::OK;
}

// Walks a copy of the cursor over the input and check records before the next frame; gapMs is left
// untouched when there is none.
bool ReplayFile::nextGap(std::uint32_t& gapMs) const {
    std::size_t at = cursor;
    Record record;
    while (readRecord(bytes, at, record) == Read::OK) {
        if (record.tag == FRAME) {
            gapMs = record.count;
            return true;
        }
    }
    return false;
}
