#pragma once

// The looping background music and the buggies' seven voices.
class SoundBank {
  public:
    static SoundBank* instance();

    void init();
    // Numbers 1 to 7; anything else is ignored.
    void playSample(int number);
    void playMusic(const char* path);
};
