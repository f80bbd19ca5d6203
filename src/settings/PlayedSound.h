// A sound played once, the first time anything enters this object's trigger volume.
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/GameComponent.h"

class PlayedSound : public eng::Component {
public:
    eng::SoundClip* SoundToPlay = nullptr;
    float Volume = 1;            // volume scale of the one play, 0..1
    bool alreadyPlayed = false;

    void onStart() override;
    void onTriggerEnter(const eng::Contact& contact) override;

private:
    eng::Handle<eng::SoundSource> audio;
};
