// The badge on the map's archive button: shows while some found story has not been read yet.
// It hides itself when created; the archive shows it as the map opens.
#pragma once
#include "platform/core/GameComponent.h"

class NotiArchive : public eng::Component {
public:
    static NotiArchive* instance;

    // Shows (true) or hides the badge.
    void toggle(bool on);

    void onCreate() override;
    void onDestroy() override;
};
