/*
 * Nothing is muted here: both bodies are empty, so standard error stays untouched.
 */
#include "platform/MutedStderr.h"

MutedStderr::MutedStderr() {}

MutedStderr::~MutedStderr() {}
