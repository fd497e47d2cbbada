#include "platform/CrashExit.h"

#include "platform/FatalSignals.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

namespace {

// Read by the signal handler: a pointer, set in one store.
const char* volatile crashStep = "starting";

constexpr int CRASH_STATUS = 1;

// The C standard's, which every build has; platform/FatalSignals.h adds the
// system's own.
const FatalSignal STANDARD_FATAL_SIGNALS[] = {
    {SIGSEGV, "crashed (segmentation fault)"},
    {SIGILL, "crashed (illegal instruction)"},
    {SIGFPE, "crashed (arithmetic error)"},
    {SIGABRT, "aborted"},
};
constexpr int STANDARD_FATAL_SIGNAL_COUNT =
    sizeof STANDARD_FATAL_SIGNALS / sizeof STANDARD_FATAL_SIGNALS[0];

// Room for the longest line made of the texts above.
char line[512];
std::size_t lineLength = 0;

// Only what a signal handler may do: copies into a buffer of the program's
// own, one write, one _Exit.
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
    writeToStandardError(line, lineLength);
    // No exit handlers: they would run into whatever has just broken.
    std::_Exit(CRASH_STATUS);
}

const char* whatOf(int number, const FatalSignal* signals, int count) {
    for (int i = 0; i < count; ++i) {
        if (signals[i].number == number) {
            return signals[i].what;
        }
    }
    return nullptr;
}

void onFatalSignal(int number) {
    const FatalSignal* system = nullptr;
    int systemCount = systemFatalSignals(system);
    const char* what = whatOf(number, STANDARD_FATAL_SIGNALS, STANDARD_FATAL_SIGNAL_COUNT);
    if (what == nullptr) {
        what = whatOf(number, system, systemCount);
    }
    endWithLine(what != nullptr ? what : "crashed", nullptr);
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

} // namespace

void setCrashStep(const char* doing) {
    crashStep = doing;
}

void exitInOneLineOnCrash() {
    std::set_terminate(onTerminate);
    const FatalSignal* system = nullptr;
    int systemCount = systemFatalSignals(system);
    catchFatalSignals(STANDARD_FATAL_SIGNALS, STANDARD_FATAL_SIGNAL_COUNT, onFatalSignal);
    catchFatalSignals(system, systemCount, onFatalSignal);
}
