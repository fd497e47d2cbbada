// Measures a GLUT program from the inside without changing it: loaded with
// LD_PRELOAD, it stands in front of glutSwapBuffers and glutMouseFunc.
//
// The title's time is kept by GLUT timers, which run whether or not the
// program asks for frames.
// It writes to the file named by FRAME_PROBE_OUT, one "name value" a line:
//   first_swap_ns    CLOCK_MONOTONIC when the first frame has been shown
//   title_frames, title_ns, title_cpu_ns
//                    FRAME_PROBE_TITLE_SECONDS seconds of the first screen
//                    after a short warm-up, however few frames it draws (a
//                    still title draws none; none at all, and the process
//                    ends at the first frame, when it is 0)
//   play_frames, play_ns, play_cpu_ns
//                    every frame of FRAME_PROBE_PLAY_SECONDS seconds, or of
//                    FRAME_PROBE_PLAY_FRAMES frames when that is set
//   peak_rss_kb      the process's peak resident memory at the end
// and ends the process. A program that registers a mouse callback (the game)
// is clicked twice, past the title and the instructions, between the two
// phases; a bare program simply goes on drawing the same frame.
// CPU time counts every thread of the process, the GL driver's included.
// Under callgrind (--instr-atstart=no) only the play frames are counted, and
// their counts are dumped as the part "play".

#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

// The instruction counts need valgrind's header; without it the probe still
// times, and nothing is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(part)
#endif

namespace {

// Frames left alone after the change into play, and time after the first
// frame, so that the first uploads and shader builds of the driver are not
// timed.
constexpr int WARM_UP_FRAMES = 20;
constexpr unsigned TITLE_WARM_UP_MS = 1000;
// Two presses in a row: title to instructions, instructions to play.
constexpr int CLICKS_TO_PLAY = 2;

using SwapFunction = void (*)();
using MouseFunction = void (*)(void (*)(int, int, int, int));
using TimerFunction = void (*)(unsigned, void (*)(int), int);

void (*gameMouse)(int, int, int, int) = nullptr;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long cpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
}

long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atol(value) : fallback;
}

std::FILE* output() {
    static std::FILE* file = nullptr;
    if (file == nullptr) {
        const char* path = std::getenv("FRAME_PROBE_OUT");
        file = std::fopen(path != nullptr ? path : "/dev/stderr", "w");
    }
    return file;
}

struct Phase {
    long long startNs = 0;
    long long startCpuNs = 0;
    long frames = 0;

    void begin() {
        startNs = nowNs();
        startCpuNs = cpuNs();
        frames = 0;
    }
    void report(const char* name) const {
        std::fprintf(output(), "%s_frames %ld\n%s_ns %lld\n%s_cpu_ns %lld\n", name, frames, name,
                     nowNs() - startNs, name, cpuNs() - startCpuNs);
    }
};

void finish() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(output(), "peak_rss_kb %ld\n", usage.ru_maxrss);
    std::fclose(output());
    _exit(0);
}

void click() {
    gameMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 512, 384);
    gameMouse(GLUT_LEFT_BUTTON, GLUT_UP, 512, 384);
}

int stage = 0;
Phase phase;

// GLUT's timer, found in the program that loaded the probe.
void after(unsigned ms, void (*callback)(int)) {
    static auto timer = reinterpret_cast<TimerFunction>(dlsym(RTLD_DEFAULT, "glutTimerFunc"));
    timer(ms, callback, 0);
}

// Past the title and the instructions: the game then draws play frames.
void endTitle(int) {
    phase.report("title");
    if (gameMouse != nullptr) {
        for (int i = 0; i < CLICKS_TO_PLAY; ++i) {
            click();
        }
    }
    stage = 2;
}

void beginTitle(int) {
    static const long long titleMs = setting("FRAME_PROBE_TITLE_SECONDS", 3) * 1000LL;
    phase.begin();
    stage = 1;
    after(static_cast<unsigned>(titleMs), endTitle);
}

// Called after every shown frame; returns once the next frame may be drawn.
void afterSwap() {
    static long swaps = 0;
    static long warmUp = WARM_UP_FRAMES;
    static const long long playNs = setting("FRAME_PROBE_PLAY_SECONDS", 10) * 1000000000LL;
    static const long playFrames = setting("FRAME_PROBE_PLAY_FRAMES", 0);

    ++swaps;
    if (swaps == 1) {
        std::fprintf(output(), "first_swap_ns %lld\n", nowNs());
        std::fflush(output());
        if (setting("FRAME_PROBE_TITLE_SECONDS", 3) == 0) {
            finish();
        }
        after(TITLE_WARM_UP_MS, beginTitle);
        return;
    }
    if (stage < 2) {
        // Counted only once the title's warm-up is over.
        if (stage == 1) {
            ++phase.frames;
        }
        return;
    }
    if (warmUp > 0) {
        --warmUp;
        if (warmUp == 0) {
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            phase.begin();
        }
        return;
    }
    ++phase.frames;
    bool done = playFrames > 0 ? phase.frames == playFrames : nowNs() - phase.startNs >= playNs;
    if (done) {
        CALLGRIND_DUMP_STATS_AT("play");
        phase.report("play");
        finish();
    }
}

} // namespace

extern "C" void glutSwapBuffers() {
    static auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    real();
    static bool first = true;
    if (first) {
        // Shown means drawn: wait for the driver before reading the clock.
        glFinish();
        first = false;
    }
    afterSwap();
}

extern "C" void glutMouseFunc(void (*callback)(int, int, int, int)) {
    static auto real = reinterpret_cast<MouseFunction>(dlsym(RTLD_NEXT, "glutMouseFunc"));
    gameMouse = callback;
    real(callback);
}
