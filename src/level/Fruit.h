// A coin-like pickup: adds its coins to the level manager's count for this life.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class LevelManager;

class Fruit : public eng::Component {
public:
    eng::Handle<LevelManager> theLevelManager;  // found at start
    int coinValue = 1;                          // coins added when collected
    eng::Template* collectEffect = nullptr;     // "CoinCollect", loaded at start

    void onStart() override;
    void onTriggerEnter(const eng::Contact& c) override;
};
