// On the one hidden level stone: once it has been found it is not there any more.
#pragma once
#include "platform/core/Engine.h"

class LevelStoneCheck : public eng::Component {
public:
    void onCreate() override;
};
