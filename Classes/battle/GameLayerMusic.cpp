// The battle's sounds: loaded with the level, the music starting a moment after it.

#include "Classes/battle/GameLayer.h"

#include "engine/audio/AudioEngine.h"

void CGameLayer::preloadSounds() {
    if (!audioEngine) {
        return;
    }
    audioEngine->preloadBackgroundMusic("sounds/Level01.ogg");
    audioEngine->preloadBackgroundMusic("sounds/BossMusic.ogg");
    for (const char* effect :
         {"sounds/BangSound01.ogg", "sounds/GetItem.ogg", "sounds/Alert.ogg"}) {
        audioEngine->preloadEffect(effect);
    }
}

void CGameLayer::delayPlayBGMusic(float /*dt*/) {
    // Every level flies to the same track.
    if (audioEngine) {
        audioEngine->playBackgroundMusic("sounds/Level01.ogg", true);
    }
}
