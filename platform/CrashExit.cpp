#include "platform/CrashExit.h"

#include <csignal>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

// Read by the signal handler: a pointer, set in one store.
const char* volatile crashStep = "starting";

constexpr int CRASH_STATUS = 1;

struct FatalSignal {
    int number;
    const char* what;
};

const FatalSignal FATAL_SIGNALS[] = {
    {SIGSEGV, "crashed (segmentation fault)"}, {SIGILL, "crashed (illegal instruction)"},
    {SIGFPE, "crashed (arithmetic error)"},    {SIGABRT, "aborted"},
#ifdef SIGBUS
    {SIGBUS, "crashed (bus error)"},
#endif
};

// Room for the longest line made of the texts above.
char line[512];
std::size_t lineLength = 0;

// Only what a signal handler may do: copies into a buffer of the program's
// own, one write, one _exit.
void append(const char* text) {
    for (; *text != '\0' && lineLength < sizeof line - 1; ++text) {
        line[lineLength++] = *text;
    }
}

[[noreturn]] void endWithLine(const char* what, const char* detail) {
    lineLength = 0;
    append("zavrelle: ");
    append(what);
    append(" while ");
    append(crashStep);
    if (detail != nullptr) {
        append(": ");
        append(detail);
    }
    line[lineLength++] = '\n';
#ifdef _WIN32
    int written = _write(2, line, static_cast<unsigned>(lineLength));
#else
    ssize_t written = write(STDERR_FILENO, line, lineLength);
#endif
    (void)written;
    // No exit handlers: they would run into whatever has just broken.
    _exit(CRASH_STATUS);
}

void onFatalSignal(int number) {
    for (const FatalSignal& fatal : FATAL_SIGNALS) {
        if (fatal.number == number) {
            endWithLine(fatal.what, nullptr);
        }
    }
    endWithLine("crashed", nullptr);
}

// An error that nothing caught; the words of a library's error are its own,
// kept to one line.
char detail[256];
[[noreturn]] void onTerminate() {
    const char* what = "an error that nothing caught";
    const char* said = nullptr;
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            what = "not enough memory";
        } catch (const std::exception& other) {
            std::size_t i = 0;
            for (const char* c = other.what(); *c != '\0' && i < sizeof detail - 1; ++c) {
                unsigned char byte = static_cast<unsigned char>(*c);
                detail[i++] = byte < 0x20 || byte == 0x7F ? ' ' : *c;
            }
            detail[i] = '\0';
            said = detail;
        } catch (...) {
        }
    }
    endWithLine(what, said);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A crash from running out of stack still has room for its line.
char crashStack[64 * 1024];
#endif

} // namespace

void setCrashStep(const char* doing) {
    crashStep = doing;
}

void exitInOneLineOnCrash() {
    std::set_terminate(onTerminate);
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    // No alternate stack to run on.
    for (const FatalSignal& fatal : FATAL_SIGNALS) {
        std::signal(fatal.number, onFatalSignal);
    }
#else
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // A second crash inside the handler ends the game as it would have.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const FatalSignal& fatal : FATAL_SIGNALS) {
        sigaction(fatal.number, &action, nullptr);
    }
#endif
}
