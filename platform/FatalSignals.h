#pragma once

#include <cstddef>

// Each build's half of platform/CrashExit: which signals it catches beyond
// the C standard's, how it catches them, and the one write of the line.

// A signal that ends the game, and what its line says of it.
struct FatalSignal {
    int number;
    const char* what;
};

// The system's fatal signals besides the four of the C standard, which every
// build catches; returns how many. A POSIX system's bus error
// (platform/posix); Windows has none (platform/windows).
int systemFatalSignals(const FatalSignal*& signals);

// Has handler called on each of the signals. Linux runs it on a stack of its
// own, so that running out of stack still leaves room for the line
// (platform/linux); Windows and the page have only the C library's signal
// (platform/portable).
void catchFatalSignals(const FatalSignal* signals, int count, void (*handler)(int));

// Writes to standard error in one call, all that a signal handler may do
// (platform/posix, platform/windows).
void writeToStandardError(const char* text, std::size_t length);
