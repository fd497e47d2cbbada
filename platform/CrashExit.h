#pragma once

// A library that crashes under the game (the system's GL when the X server
// goes away during start-up, or when memory runs out) would end it by a
// signal, without a word. Instead the game ends at once with one line on
// standard error, saying what went wrong and what the game was doing, and
// status 1. An out-of-memory error that nothing catches ends it the same
// way, saying "not enough memory". Install first thing in main.
void exitInOneLineOnCrash();

// What the game is doing from now on, for that line: a phrase that follows
// "while", such as "creating the window". The text must live for the run.
void setCrashStep(const char* doing);
