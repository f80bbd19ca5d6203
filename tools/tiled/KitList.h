// What the level designer's kit for Tiled holds: one object template per game template a level
// may place, with the fields a designer most often sets. tiled_kit writes them; the tests check
// that each exists and that a map placing every one of them loads and runs.
#pragma once

#include <vector>

namespace kit {

// A custom property put on the Tiled template, so that the designer sees it in the object's
// properties; its value is the game template's own.
struct Property {
    const char* name;  // "Component.field" or "Child/Component.field"
    const char* type;  // Tiled's property type: "int", "float", "bool" or "string"
};

struct Entry {
    const char* templatePath;  // under content/resources
    const char* file;          // the .tj file name
    const char* shape;         // "tile", or "rectangle" (sized in the map) or "point"
    const char* sizeField;     // for a rectangle: the vec2 field its size sets
    const char* icon;          // for a template that draws nothing until it runs (particles): the sprite shown instead
    std::vector<Property> properties;
};

inline const std::vector<Entry>& objects() {
    static const std::vector<Entry> kObjects = {
        {"Hero", "Hero", "tile", nullptr, nullptr, {}},
        {"Pickups/Fruit", "Fruit", "tile", nullptr, nullptr, {}},
        {"Pickups/HealthUp", "HealthUp", "tile", nullptr, nullptr, {}},
        {"Pickups/TimeFreeze", "TimeFreeze", "tile", nullptr, nullptr, {}},
        {"Pickups/Stone", "Stone", "tile", nullptr, nullptr, {}},
        {"Props/Spikes", "Spikes", "tile", nullptr, nullptr, {}},
        {"Props/Bramble", "Bramble", "tile", nullptr, nullptr, {}},
        {"Props/TallGrass", "TallGrass", "tile", nullptr, nullptr, {}},
        {"Props/HidingBush", "HidingBush", "tile", nullptr, nullptr, {}},
        {"Props/CheckpointFlag", "Checkpoint", "tile", nullptr, nullptr, {}},
        {"Props/FinishGate", "Finish", "tile", nullptr, nullptr, {}},
        {"Props/Sign", "Sign", "tile", nullptr, nullptr, {}},
        {"Platforms/Shuttle", "Shuttle", "tile", nullptr, nullptr, {{"MovingObject.moveSpeed", "float"}, {"MovingObject.waitAtEnds", "float"}}},
        {"Platforms/Circle", "Lift", "tile", nullptr, nullptr, {}},
        {"Platforms/Drop", "DropPlatform", "tile", nullptr, nullptr, {}},
        {"Platforms/Swing", "Swing", "tile", nullptr, nullptr, {}},
        {"Props/KillPlane", "KillPlane", "rectangle", "BoxCollider.size", nullptr, {}},
        // Enemies: a walker's fields sit on the moving child, its patrol ends are the children Left and Right.
        {"Enemies/Walker", "Walker", "tile", nullptr, nullptr, {{"Beetle/EnemyController.moveSpeed", "float"}, {"Beetle/HurtPlayer.damageToGive", "int"}}},
        {"Enemies/Rhino", "Rhino", "tile", nullptr, nullptr, {{"Rhino/RhinoController.moveSpeed", "float"}, {"Rhino/RhinoController.movingRight", "bool"}}},
        {"Enemies/Tiger", "Tiger", "tile", nullptr, nullptr, {{"Tiger/TigerController.moveSpeed", "float"}}},
        {"Enemies/Sabertooth", "Sabertooth", "tile", nullptr, nullptr, {{"Sabertooth/EnemyController.moveSpeed", "float"}}},
        {"Enemies/Snail", "Snail", "tile", nullptr, nullptr, {{"MovingSnale.moveSpeed", "float"}}},
        {"Enemies/Robot", "Robot", "tile", nullptr, nullptr, {}},
        {"Enemies/Bats", "Bats", "tile", nullptr, nullptr, {}},
        {"Enemies/BobbingBird", "BobbingBird", "tile", nullptr, nullptr,
         {{"Parrot/EnemyController.moveSpeed", "float"}, {"Parrot/EnemyController.upMoveSpeed", "float"}}},
        // Hazards, launchers and the fire chase.
        {"Hazards/RocketLauncher", "RocketLauncher", "tile", nullptr, nullptr, {{"Rocket.fireTime", "float"}, {"Rocket.fireSpeed", "float"}}},
        {"Hazards/Pitcher", "Pitcher", "tile", nullptr, nullptr, {{"Pitcher.attackInterval", "float"}, {"Pitcher.damageToGive", "int"}}},
        {"Hazards/PitcherGroup", "PitcherGroup", "tile", nullptr, nullptr, {}},
        {"Hazards/FlameJet", "FlameJet", "tile", nullptr, nullptr,
         {{"FireFlames.startTime", "float"}, {"FireFlames.interval", "float"}, {"FireFlames.delay", "float"}, {"FireFlames.secondFlameTime", "float"}}},
        {"Hazards/FlameGroup", "FlameGroup", "tile", nullptr, nullptr, {}},
        {"Hazards/FireChase", "FireChase", "tile", nullptr, nullptr, {{"FireBall.runDissapear", "float"}}},
        {"Hazards/Icicles-Ruins", "Icicles-Ruins", "tile", nullptr, nullptr, {}},
        {"Hazards/Icicles-Snow", "Icicles-Snow", "tile", nullptr, nullptr, {}},
        {"Hazards/Crusher-Ruins", "Crusher-Ruins", "tile", nullptr, nullptr, {{"Crush.moveSpeedUp", "float"}, {"Crush.moveSpeedDown", "float"}}},
        {"Hazards/Crusher-Snow", "Crusher-Snow", "tile", nullptr, nullptr, {{"Crush.moveSpeedUp", "float"}, {"Crush.moveSpeedDown", "float"}}},
        // Added later, after the rest so that the tile ids of the Objects tileset stay as maps use them.
        {"Hazards/Bomb", "Bomb", "tile", nullptr, nullptr, {{"Bomb.damageToGive", "int"}}},
        {"Hazards/Stone", "FallingStone", "tile", nullptr, nullptr, {{"Bomb.damageToGive", "int"}}},
        {"Hazards/PurpleStone", "PurpleStone", "tile", nullptr, nullptr, {{"Bomb.damageToGive", "int"}}},
        // Ambient effects.
        {"Effects/SnowCurtain", "SnowCurtain", "tile", nullptr, "Effects/Snowflake", {{"ParticleSystem.rateOverTime", "float"}}},
        {"Effects/Fireflies", "Fireflies", "tile", nullptr, "Effects/Sparkle", {{"ParticleSystem.rateOverTime", "float"}}},
        {"Effects/Bubbles", "Bubbles", "tile", nullptr, "Effects/Ring", {{"ParticleSystem.rateOverTime", "float"}}},
        {"Effects/SpeechBubble", "SpeechBubble", "tile", nullptr, "Effects/Bubble", {}},
        {"Effects/GroundDust", "GroundDust", "tile", nullptr, "Effects/Dust", {}},
        // Story papers: each level's paper names the story it tells (1 in the first level, and on in level order).
        {"Pickups/Paper", "Paper", "tile", nullptr, nullptr, {{"CollectionPaper.storyID", "string"}}},
        // The secret exit.
        {"Props/BlueStarFinish", "BlueStarFinish", "tile", nullptr, nullptr, {}},
        // The boss fights, last so that the tile ids of the Objects tileset stay as maps use them.
        {"Bosses/BomberFight", "BomberFight", "tile", nullptr, nullptr,
         {{"Boss1/BossController.moveSpeed", "float"}, {"Boss1/BossController.upDownSpeed", "float"},
          {"Boss1/BossController.fireTime", "float"}, {"Boss1/BossController.fireSpeed", "float"},
          {"Boss1/BossController.ShieldOnTime", "float"}, {"Boss1/BossController.shieldOfftime", "float"},
          {"Boss1/BossController.maxHealth", "int"}}},
        {"Bosses/ThrowerFight", "ThrowerFight", "tile", nullptr, nullptr,
         {{"Boss2/BossController.fireSpeed", "float"}, {"Boss2/BossController.Round1Stone", "float"},
          {"Boss2/BossController.Round2Stone", "float"}, {"Boss2/BossController.Round3Stone", "float"},
          {"Boss2/BossController.fallOnDeath", "bool"}, {"Boss2/BossController.maxHealth", "int"}}},
        // The cave mouths for the cave ambience: a CaveMarker stands at a cave's left mouth, a
        // CaveMarkerRight at its right one, each 8 units tall from 1 below; and the ruins'
        // doorway to frame the secret exit.
        {"Props/CaveMarker", "CaveMarker", "tile", nullptr, "Props/CaveMarker-Left", {}},
        {"Props/CaveMarkerRight", "CaveMarkerRight", "tile", nullptr, "Props/CaveMarker-Right", {}},
        {"Props/RuinsDoorway", "RuinsDoorway", "tile", nullptr, nullptr, {}},
        // The volcano's obsidian arch to frame the secret exit.
        {"Props/VolcanoDoorway", "VolcanoDoorway", "tile", nullptr, nullptr, {}},

        // A pitcher alone: a pitcher spits only on a group's beat, so it comes with one.
        {"Hazards/PitcherSolo", "PitcherSolo", "tile", nullptr, nullptr, {{"Pitcher/Pitcher.attackInterval", "float"}}},
        // The fortress's iron-bound arch to frame the secret exit.
        {"Props/FortressDoorway", "FortressDoorway", "tile", nullptr, nullptr, {}},
        // A hatch dropping a bomb on a beat, with a glow where each will land.
        {"Hazards/BombDropper", "BombDropper", "tile", nullptr, nullptr,
         {{"BombDropper.startTime", "float"}, {"BombDropper.dropTime", "float"}, {"BombDropper.warningTime", "float"}}},
        // The snow peaks: a slope of ice tagged "Slide" (turn it in the map, set its length on both
        // sizes) and the ice arch to frame the secret exit.
        {"Props/IceSlide", "IceSlide", "tile", nullptr, nullptr, {{"BoxCollider.size", "string"}, {"SpriteRenderer.size", "string"}}},
        {"Props/SnowDoorway", "SnowDoorway", "tile", nullptr, nullptr, {}},
        // The jumping boss under its row of icicles (the row hangs 7 units above its feet).
        {"Bosses/JumperFight", "JumperFight", "tile", nullptr, nullptr,
         {{"Boss3/Boss3Controller.jumpTime", "float"}, {"Boss3/Boss3Controller.JumpSpeed", "float"},
          {"Boss3/Boss3Controller.Round1Icicle", "float"}, {"Boss3/Boss3Controller.Round2Icicle", "float"},
          {"Boss3/Boss3Controller.Round3Icicle", "float"}, {"Boss3/Boss3Controller.maxHealth", "int"},
          {"Icicle Row/IcicleBossController.numberOfIcicle", "int"},
          {"Icicle Row/IcicleBossController.distanceBetween", "float"}}},
        // The villain's fight: the villain, its boxes and their slots, placed at the hall's origin.
        {"Bosses/VillainFight", "VillainFight", "tile", nullptr, nullptr,
         {{"Villain/VillainController.maxHealth", "int"}, {"Boxes/BoxController.random", "bool"},
          {"Boxes/BoxController.moveSpeed", "float"}, {"Boxes/BoxController.downSpeed", "float"},
          {"Boxes/BoxController.switchSpeed", "float"}, {"Boxes/BoxController.fallDelay", "float"}}},
    };
    return kObjects;
}

}  // namespace kit
