#include "render/SpriteSet.h"

SpriteSet* spriteSet = nullptr;

SpriteSet::SpriteSet() {}
