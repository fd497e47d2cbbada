/*
 * Builds recordings in memory from ReplayFile's writers, joined as plain strings, and checks what
 * parse makes of them: sound ones, ones cut at any byte, malformed ones, and ones at and just over
 * each bound. parse takes the whole file first and fills in the totals, the seed and the place of
 * a cut; only then do next, peek and nextGap walk the records in order. sampleGame and
 * recordStarts describe the same game, one as bytes and the other as offsets, and have to be
 * changed together. The last test goes through load and real files.
 */
#include "replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::uint32_t SEED = 20261219;

// The sample has two frames, so its end record must say 2, and its check comes straight after a
// frame, as parse demands. INT_MIN and INT_MAX try the coordinates at their limits, and the gap of
// 500 is there to be clamped when read back.
std::string sampleGame() {
    std::string bytes = ReplayFile::header(ReplayFile::RULES_VERSION, SEED);
    bytes += ReplayFile::motion(ReplayFile::MOVE, 512, 384);
    bytes += ReplayFile::buttonEvent(0, 0, 512, 384);
    bytes += ReplayFile::frame(16);
    bytes += ReplayFile::check(0x0123456789ABCDEFULL);
    bytes += ReplayFile::motion(ReplayFile::DRAG, -3000, INT_MAX);
    bytes += ReplayFile::motion(ReplayFile::DRAG, INT_MIN, 0);
    bytes += ReplayFile::keyEvent('p');
    bytes += ReplayFile::frame(500);
    bytes += ReplayFile::buttonEvent(2, 1, 1023, 0);
    bytes += ReplayFile::end(2, 0xFEDCBA9876543210ULL);
    return bytes;
}

// Where each record of the sample starts, and where the file ends.
std::vector<std::size_t> recordStarts() {
    std::vector<std::size_t> starts;
    std::string bytes = ReplayFile::header(ReplayFile::RULES_VERSION, SEED);
    // These are sampleGame's ten records in the same order. A record added to one and not to the
    // other shifts the later offsets, and the prefix test then fails.
    for (const std::string& record :
         {ReplayFile::motion(ReplayFile::MOVE, 512, 384), ReplayFile::buttonEvent(0, 0, 512, 384),
          ReplayFile::frame(16), ReplayFile::check(0x0123456789ABCDEFULL),
          ReplayFile::motion(ReplayFile::DRAG, -3000, INT_MAX),
          ReplayFile::motion(ReplayFile::DRAG, INT_MIN, 0), ReplayFile::keyEvent('p'),
          ReplayFile::frame(500), ReplayFile::buttonEvent(2, 1, 1023, 0),
          ReplayFile::end(2, 0xFEDCBA9876543210ULL)}) {
        starts.push_back(bytes.size());
        bytes += record;
    }
    // One more entry than there are records: the file's length counts as the start of a record
    // that never comes, so the whole file can be looked up like a prefix.
    starts.push_back(bytes.size());
    return starts;
}

} // namespace

TEST(ReplayFile, ReadsBackEveryRecordAsWritten) {
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.parse(sampleGame(), error)) << error;
    EXPECT_EQ(file.gameVersion, ReplayFile::RULES_VERSION);
    EXPECT_EQ(file.seed, SEED);
    EXPECT_EQ(file.frameCount, 2u);
    EXPECT_EQ(file.checkCount, 1u);
    EXPECT_TRUE(file.finished);
    EXPECT_EQ(file.finalDigest, 0xFEDCBA9876543210ULL);

    std::uint32_t gap = 0;
    // nextGap looks ahead to the coming frame, past the move and the button that precede it, and
    // uses nothing up: the next call to next still gives the move.
    ASSERT_TRUE(file.nextGap(gap));
    EXPECT_EQ(gap, 16u);
    ReplayFile::Record r;
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.tag, ReplayFile::MOVE);
    EXPECT_EQ(r.x, 512);
    EXPECT_EQ(r.y, 384);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.tag, ReplayFile::BUTTON);
    EXPECT_EQ(r.button, 0);
    EXPECT_EQ(r.state, 0);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.tag, ReplayFile::FRAME);
    EXPECT_EQ(r.count, 16u);
    // peek shows the check without taking it, so the call to next below returns the same record.
    ASSERT_TRUE(file.peek(r));
    EXPECT_EQ(r.tag, ReplayFile::CHECK);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.digest, 0x0123456789ABCDEFULL);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.x, -3000);
    EXPECT_EQ(r.y, INT_MAX);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.tag, ReplayFile::DRAG);
    EXPECT_EQ(r.x, INT_MIN);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.tag, ReplayFile::KEY);
    EXPECT_EQ(r.key, 'p');
    ASSERT_TRUE(file.next(r));
    // Any gap longer than the clamp is the same step of the world.
    EXPECT_EQ(r.count, ReplayFile::MAX_GAP_MS);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.button, 2);
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(r.x, 1023);
    ASSERT_TRUE(file.next(r));
    EXPECT_EQ(r.tag, ReplayFile::END);
    EXPECT_EQ(r.count, 2u);
    EXPECT_FALSE(file.next(r));
}

// A game cut off leaves its records up to some byte: every prefix past the
// header plays up to its last whole record, and tells where a cut record
// begins.
TEST(ReplayFile, EveryPrefixPlaysToItsLastWholeRecord) {
    std::string whole = sampleGame();
    std::vector<std::size_t> starts = recordStarts();
    // Begins at the header's full length, the shortest prefix that parses, and takes in the whole
    // file as the last case.
    for (std::size_t length = starts.front(); length <= whole.size(); ++length) {
        ReplayFile file;
        std::string error;
        ASSERT_TRUE(file.parse(whole.substr(0, length), error)) << length << ": " << error;
        // upper_bound finds the first start beyond the length, and the one before it is where the
        // last whole record ends. With starts 10, 15 and 20, a length of 17 finds 20 and steps
        // back to 15; a length of 15 gives 15 itself. Stepping back is valid because no length is
        // below the first start.
        std::size_t lastWhole = *(std::upper_bound(starts.begin(), starts.end(), length) - 1);
        // A cutAt of 0 means that nothing was cut. It cannot be mistaken for an offset, since the
        // header comes before every record.
        EXPECT_EQ(file.cutAt, lastWhole == length ? 0 : lastWhole) << length;
        EXPECT_EQ(file.finished, length == whole.size()) << length;
        ReplayFile::Record record;
        std::size_t records = 0;
        while (file.next(record)) {
            ++records;
        }
        // The index of an offset in starts is the number of records before it: if the last whole
        // record ends at starts[2], next must have given two.
        EXPECT_EQ(records, static_cast<std::size_t>(
                               std::find(starts.begin(), starts.end(), lastWhole) - starts.begin()))
            << length;
    }
}

TEST(ReplayFile, RefusesEveryKindOfBadFile) {
    std::string header = ReplayFile::header(ReplayFile::RULES_VERSION, SEED);
    std::string good = sampleGame();
    auto withByte = [&good](std::size_t at, char value) {
        std::string bad = good;
        bad[at] = value;
        return bad;
    };
    std::string otherFormat = good;
    otherFormat[ReplayFile::MAGIC_LENGTH] = 2;
    std::string longVersion = header;
    // The version's length stands two bytes after the magic and its first character three bytes
    // after, which the unprintable case below relies on too.
    longVersion[ReplayFile::MAGIC_LENGTH + 2] =
        static_cast<char>(ReplayFile::MAX_VERSION_LENGTH + 1);
    // Gives the overlong version characters to read, so that it is refused for its length and not
    // as a header cut short.
    longVersion += std::string(64, '1');
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Zero bytes are added as single characters, since a literal would end at them. Numbers carry
    // seven bits a byte, with the high bit set when more follow: ff ff ff ff 1f holds 28 bits and
    // five more, 33 in all, one too many. The cases named "corrupt" each follow a good header, so
    // that the record alone is at fault.
    const Case cases[] = {
        {"empty", "", "not a recording"},
        {"another file", "\x89PNG\r\n\x1a\n....", "not a recording"},
        {"magic alone", std::string(ReplayFile::MAGIC), "not a recording"},
        {"a newer format", otherFormat, "format 2"},
        {"header cut", header.substr(0, header.size() - 1), "cut short in its header"},
        {"version too long", longVersion, "no version"},
        {"version unprintable", withByte(ReplayFile::MAGIC_LENGTH + 3, '\n'), "no version"},
        {"unknown record", header + "x", "corrupt at byte"},
        {"gap beyond the clamp", header + "f" + static_cast<char>(ReplayFile::MAX_GAP_MS + 1),
         "corrupt"},
        {"button out of range",
         header + ReplayFile::buttonEvent(ReplayFile::MAX_BUTTON + 1, 0, 1, 1), "corrupt"},
        {"button state neither", header + "b" + '\x00' + '\x02' + '\x00' + '\x00', "corrupt"},
        {"number of six bytes", header + "m\x80\x80\x80\x80\x80\x01" + '\x00', "corrupt"},
        {"number beyond 32 bits", header + "m\xff\xff\xff\xff\x1f" + '\x00', "corrupt"},
        {"check before any frame", header + ReplayFile::check(1), "corrupt"},
        {"check after an event",
         header + ReplayFile::frame(1) + ReplayFile::keyEvent('1') + ReplayFile::check(1),
         "corrupt"},
        {"end with the wrong count", header + ReplayFile::frame(1) + ReplayFile::end(2, 0),
         "corrupt"},
        {"bytes after the end", good + "f" + '\x01', "after its end"},
    };
    for (const Case& c : cases) {
        ReplayFile file;
        std::string error;
        EXPECT_FALSE(file.parse(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

// A recording names the rules it was played under; under any other rules it
// cannot replay as played, and is refused in a line that names both.
TEST(ReplayFile, RefusesARecordingOfOtherRulesNamingBoth) {
    // The empty version is well formed as well, and must get this message rather than the one for
    // a bad header.
    for (const char* other : {"0.1.0", "1.0.1", "random-game", ""}) {
        std::string bytes = ReplayFile::header(other, SEED) + ReplayFile::frame(16);
        ReplayFile file;
        std::string error;
        EXPECT_FALSE(file.parse(bytes, error)) << other;
        EXPECT_EQ(error, std::string("recorded under the rules of version ") + other +
                             ", this game plays those of version " + ReplayFile::RULES_VERSION);
    }
}

// What no game holds is refused before any of it plays, so that a check of
// any file has a bound on its time; the bound itself is a recording.
TEST(ReplayFile, TakesUpToTheBoundsOfFramesAndEventsAndNoMore) {
    std::string header = ReplayFile::header(ReplayFile::RULES_VERSION, SEED);
    std::string frame = ReplayFile::frame(0);
    std::string event = ReplayFile::keyEvent('1');
    struct Case {
        const char* name;
        std::string record;
        std::uint32_t bound;
        std::string says;
    };
    // A check needs a frame before it, so the third record is a pair and adds a frame each time.
    // MAX_CHECKS therefore has to stay below MAX_FRAMES, or the surplus pair would be refused for
    // its frame first.
    const Case cases[] = {
        {"frames", frame, ReplayFile::MAX_FRAMES,
         "more than " + std::to_string(ReplayFile::MAX_FRAMES) + " frames"},
        {"events", event, ReplayFile::MAX_EVENTS,
         "more than " + std::to_string(ReplayFile::MAX_EVENTS) + " input events"},
        {"checks", frame + ReplayFile::check(1), ReplayFile::MAX_CHECKS,
         "more than " + std::to_string(ReplayFile::MAX_CHECKS) + " checks"},
    };
    for (const Case& c : cases) {
        std::string bytes = header;
        bytes.reserve(header.size() + c.record.size() * (c.bound + 1));
        for (std::uint32_t i = 0; i < c.bound; ++i) {
            bytes += c.record;
        }
        ReplayFile file;
        std::string error;
        EXPECT_TRUE(file.parse(bytes, error)) << c.name << ": " << error;
        // The kind is told by the record's bytes; the pair matches neither of the others and falls
        // through to the checks.
        std::uint32_t counted = c.record == frame   ? file.frameCount
                                : c.record == event ? file.eventCount
                                                    : file.checkCount;
        EXPECT_EQ(counted, c.bound) << c.name;
        // One more of another kind, among the others, is still a recording.
        bytes.insert(header.size(), c.record == event ? frame : event);
        // The same object parses again, so parse has to start its counts afresh: totals kept from
        // the first pass would put this one over the bound.
        EXPECT_TRUE(file.parse(bytes, error)) << c.name << ": " << error;
        bytes += c.record;
        EXPECT_FALSE(file.parse(bytes, error)) << c.name;
        EXPECT_EQ(error, c.says + ", more than any game holds") << c.name;
    }
}

TEST(ReplayFile, LoadsFromDiskAndRefusesWhatCannotBeARecording) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zavrelle-replay-file-test-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    std::filesystem::path good = dir / "good.zrp";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(good, std::ios::binary) << sampleGame();
    ReplayFile file;
    std::string error;
    EXPECT_TRUE(file.load(good.string(), error)) << error;
    EXPECT_EQ(file.frameCount, 2u);

    // Larger than any recording: refused without reading it all, however it begins.
    std::filesystem::path huge = dir / "huge.zrp";
    std::ofstream(huge, std::ios::binary) << sampleGame();
    // Growing the file fills it with zeros, which parse would refuse as bytes after the end. The
    // word "larger" in the error shows that the size was judged first.
    std::filesystem::resize_file(huge, ReplayFile::MAX_BYTES + 1);
    EXPECT_FALSE(file.load(huge.string(), error));
    EXPECT_NE(error.find("larger"), std::string::npos) << error;

    EXPECT_FALSE(file.load((dir / "missing.zrp").string(), error));
    EXPECT_FALSE(error.empty());
    // On Linux a directory may open for reading and fail only at the first read, so a successful
    // open is not enough for load.
    EXPECT_FALSE(file.load(dir.string(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
