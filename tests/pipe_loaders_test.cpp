// Every loader given a pipe where its file should be: a named pipe that no
// program writes to, whose opening waits for a writer for good, and a link
// to a pipe that is open but silent, whose reading waits the same way. Each
// must refuse it at once. A loader that waits is let go by the test, which
// gives the pipe a writer that writes nothing and goes, so that the test
// fails with a word instead of hanging.
#include "platform/decoders/Mp3Stream.h"
#include "platform/decoders/PngLoader.h"
#include "platform/decoders/TextureLimit.h"
#include "render/TextFont.h"
#include "sound/SoundBank.h"

#include "tests/GlWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Far longer than any loader takes to refuse a file, even on a busy machine.
constexpr auto HANG_LIMIT = std::chrono::seconds(20);
constexpr auto POKE_INTERVAL = std::chrono::milliseconds(50);

// A pipe in place of a file, in a folder of its own.
class PipeFile {
  public:
    std::string folder;
    std::string path;
    // The link's pipe, or -1 for a named pipe.
    int readEnd = -1;
    int writeEnd = -1;

    PipeFile(bool named, const char* name) {
        char pattern[] = "/tmp/zavrelle-pipe-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/" + name;
        if (named) {
            EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
            return;
        }
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        readEnd = ends[0];
        writeEnd = ends[1];
        std::string target = "/proc/self/fd/" + std::to_string(readEnd);
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0);
    }
    ~PipeFile() {
        closeWriter();
        if (readEnd >= 0) {
            close(readEnd);
        }
        unlink(path.c_str());
        rmdir(folder.c_str());
    }

    // Lets a loader that waits on the pipe go: a writer that comes and goes
    // without a byte, or the end of the open pipe's writing.
    void poke() {
        if (readEnd >= 0) {
            closeWriter();
            return;
        }
        // Opens only while a reader waits in its own opening.
        int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            close(writer);
        }
    }

  private:
    void closeWriter() {
        if (writeEnd >= 0) {
            close(writeEnd);
            writeEnd = -1;
        }
    }
};

// Runs load on this thread (the one of the GL context), while another thread
// watches the time; true when load returned within HANG_LIMIT unaided.
bool returnsAtOnce(PipeFile& pipe, const std::function<void()>& load) {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    std::atomic<bool> hung{false};
    std::thread watcher([&] {
        std::unique_lock<std::mutex> held(lock);
        if (changed.wait_for(held, HANG_LIMIT, [&] { return done; })) {
            return;
        }
        hung = true;
        // The loader may open the pipe again after each release.
        while (!changed.wait_for(held, POKE_INTERVAL, [&] { return done; })) {
            pipe.poke();
        }
    });
    load();
    {
        std::lock_guard<std::mutex> held(lock);
        done = true;
    }
    changed.notify_all();
    watcher.join();
    return !hung;
}

struct Kind {
    bool named;
    const char* what;
};
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.what;
}
const Kind KINDS[] = {{true, "a named pipe with no writer"},
                      {false, "a link to an open pipe that stays silent"}};

class PipeLoaderTest : public testing::TestWithParam<Kind> {};

TEST_P(PipeLoaderTest, PicturesAreRefusedAtOnce) {
    openTestWindow();
    PipeFile pipe(GetParam().named, "picture.png");
    Picture picture;
    bool decoded = true;
    EXPECT_TRUE(returnsAtOnce(pipe, [&] {
        decoded = decodePng(pipe.path.c_str(), largestTextureSide(), picture);
    })) << "decodePng waited on the pipe";
    EXPECT_FALSE(decoded);

    PipeFile bound(GetParam().named, "sprite.png");
    GLuint texture = 1;
    EXPECT_TRUE(returnsAtOnce(bound, [&] {
        texture = pngBind(bound.path.c_str(), GL_CLAMP, GL_LINEAR, GL_LINEAR);
    })) << "pngBind waited on the pipe";
    EXPECT_EQ(texture, 0u);
}

TEST_P(PipeLoaderTest, SoundsAreRefusedAtOnce) {
    for (long long maxBytes : {SoundBank::MAX_VOICE_FILE_BYTES, LLONG_MAX}) {
        PipeFile pipe(GetParam().named, "sound.mp3");
        std::unique_ptr<Mp3Stream> stream;
        EXPECT_TRUE(returnsAtOnce(pipe,
                                  [&] {
                                      stream.reset(Mp3Stream::open(pipe.path.c_str(), maxBytes,
                                                                   SoundBank::OUTPUT_RATE, 2));
                                  }))
            << "Mp3Stream::open waited on the pipe, bound " << maxBytes;
        EXPECT_EQ(stream, nullptr);
    }
}

TEST_P(PipeLoaderTest, TheFontIsRefusedAtOnceWithItsMessage) {
    openTestWindow();
    PipeFile pipe(GetParam().named, "font.ttf");
    std::string message;
    EXPECT_TRUE(returnsAtOnce(pipe, [&] {
        TextFont font;
        try {
            font.init(pipe.path.c_str(), 96);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
    })) << "the font waited on the pipe";
    EXPECT_EQ(message, "FT_New_Face failed (there is probably a problem with your font file)");
}

INSTANTIATE_TEST_SUITE_P(Pipes, PipeLoaderTest, testing::ValuesIn(KINDS),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.named ? "NamedPipe" : "LinkToAPipe");
                         });

} // namespace
