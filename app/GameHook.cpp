/*
 * Defines the shared hook pointer, null at start: no hook.
 */
#include "app/GameHook.h"

GameHook* GameHook::active = nullptr;
