// A dust cloud that removes itself a second after it appears.
#pragma once
#include "platform/core/GameComponent.h"

class DestroyDust : public eng::Component {
public:
    void onStart() override;
};
