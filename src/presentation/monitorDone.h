// The hand-over from the transition screen to the next scene. A menu stores the scene's name
// in scenetoLoad just before it closes the screen; the closing animation ends by calling
// done(), which loads that scene (at the end of the frame).
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class monitorDone : public eng::Component {
public:
    // The scene loaded when the transition screen's closing animation ends; empty means none.
    static std::string scenetoLoad;

    // Called by the closing animation's last frame. Nothing happens while scenetoLoad is empty;
    // an unknown scene name is reported by the engine and the current scene stays.
    void done();

    void onStart() override;
};
