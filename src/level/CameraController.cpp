/*
 * Keeps the camera rig on the hero while clamping it into a box whose top and bottom edges move at
 * run time. At start the box is fitted to the map, the view is zoomed for the screen's aspect, and
 * the resulting vertical edges are stored as resting values. Each late frame then runs in a fixed
 * order: staticFraming or movingFraming shifts yMin and yMax, the hero's position is clamped into
 * the box, and the parallax is updated. The framing methods never place the rig; they act only
 * through those two edges.
 */
#include "level/CameraController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "level/LevelManager.h"
#include "level/Parallaxing.h"
#include "level/PlayerController.h"
#include "platform/render/Camera.h"

float CameraController::staticY = CameraController::kNoStaticY;
bool CameraController::groundMin = false;
CameraController* CameraController::instance = nullptr;

namespace {

const char* const kMainCameraName = "Main Camera";
const char* const kBackgroundName = "1 - Background";
constexpr float kStaticMargin = 0.25f;   // the upper edge settles this far below the ground's height
constexpr float kMovingMargin = 0.15f;   // on a moving platform, the upper edge trails the hero by this
constexpr float kZoomSpread = 0.6f;      // the zoom grows by k + k × this

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Moves x by the fraction t of the remaining gap, so it slows as it nears v: from 2 toward 6 with
// t 0.25 gives 3, then 3.75. A t of 1 lands on v.
void ease(float& x, float v, float t) { x = x + (v - x) * t; }

// Lower edge first: below it takes the lower edge, otherwise above the upper takes the upper.
float limit(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

eng::Node* CameraController::heroNow() const {
    PlayerController* pc = PlayerController::instance;
    return pc ? &pc->node() : nullptr;
}

// A health count of 0 is the only state that counts as dead, and it is read only when the target
// is the current hero's node.
bool CameraController::heroAlive() const {
    PlayerController* pc = PlayerController::instance;
    if (!pc || &pc->node() != target.get()) return true;  // no level manager to ask
    return !pc->levelManager() || pc->levelManager()->healthCount != 0;
}

// The check matters when another rig has already started: its pointer must survive the teardown of
// this one.
void CameraController::onDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
// The camera of a rig: on its "Main Camera" child, on the rig itself, or the scene's main one.
eng::Camera* rigCamera(eng::Node& rig, const char* childName) {
    eng::Node* child = rig.find(childName);
    // A child without a camera falls through to the scene's main camera; the rig's own camera is
    // tried only when there is no such child.
    eng::Camera* cam = child ? child->get<eng::Camera>() : rig.get<eng::Camera>();
    return cam ? cam : eng::Camera::main();
}
}  // namespace

void CameraController::onStart() {
    instance = this;
    para = get<Parallaxing>();
    target = heroNow();
    eng::Camera* cam = rigCamera(node(), kMainCameraName);
    // The level reaches as far as a 16:9 view at the rig's limits shows; a wider view (or one
    // zoomed out) keeps inside it by narrowing the limits, so no backdrop shows past its ends.
    fitToMap();
    // Must be read before adaptToAspect changes orthographicSize, as it is the width that the
    // later growth is measured against.
    float designHalfWidth = cam ? cam->orthographicSize * defaultAspect : 0;
    adaptToAspect();
    if (cam) {
        // With size 5 and an aspect of 2, the half width is 10 against 8.89 by design, so each
        // side moves in by about 1.11: limits 0 to 50 become 1.11 to 48.89.
        float extra = cam->orthographicSize * cam->aspect() - designHalfWidth;
        if (extra > 0) {
            xMin += extra;
            xMax -= extra;
            if (xMin > xMax) xMin = xMax = (xMin + xMax) / 2;  // a level narrower than the view: its middle
        }
    }
    // Taken after adaptToAspect, which may have raised yMin. Later framing returns to these
    // resting values, so an earlier copy would undo that shift.
    targetY = initYMax = yMax;
    targetYmin = initYMin = yMin;
}

void CameraController::fitToMap() {
    eng::Scene* scene = node().scene();
    eng::Rect map = scene ? scene->bounds() : eng::Rect{};
    // Equal ends mark an axis as unset. With both axes set, or a map without area, the limits stay
    // as they are.
    if (map.w <= 0 || map.h <= 0 || (xMin != xMax && yMin != yMax)) return;
    eng::Node* mainCamera = node().find(kMainCameraName);
    eng::Camera* cam = mainCamera ? mainCamera->get<eng::Camera>() : get<eng::Camera>();
    if (!cam) cam = eng::Camera::main();
    float halfH = cam ? cam->orthographicSize : 0, halfW = cam ? halfH * cam->aspect() : 0;
    if (xMin == xMax) {
        xMin = map.x + halfW;
        // On a map narrower than the view, max() keeps the ends from crossing: width 10 from x 0
        // with a half width of 8.89 gives 8.89 for both, which pins the rig horizontally.
        xMax = std::max(xMin, map.x + map.w - halfW);
    }
    if (yMin == yMax) {
        yMin = map.y + halfH;
        yMax = std::max(yMin, map.y + map.h - halfH);
    }
}

// Enlarges the view by d = 1.6 k, then raises the lower limit and lowers the backdrop to go with
// it. It adds to the current values, so a second call would zoom again.
void CameraController::adaptToAspect() {
    eng::Node* mainCamera = node().find(kMainCameraName);
    // The camera sits on the "Main Camera" child; a rig without one may carry it itself.
    eng::Camera* cam = mainCamera ? mainCamera->get<eng::Camera>() : get<eng::Camera>();
    if (!cam) cam = eng::Camera::main();
    if (!cam) {
        eng::log::error(node().path() + ": CameraController found no Camera (on its \"Main Camera\" child); no zoom for this screen");
        return;
    }
    float aspect = cam->aspect();
    float ratio = aspect / defaultAspect;
    eng::log::info(" aspect " + num(ratio));
    float k = 0;
    if (ratio < 0.9f) {
        eng::log::info("portr");
        // A 4:3 screen has ratio 0.75, so k is 0.75 and d is 1.2. In a boss level k is 1.875 and d
        // is 3, but yMin rises by only 1.125.
        k = bossLevel ? std::fabs(ratio) * 2.5f : std::fabs(ratio);
    } else if (std::fabs(aspect - defaultAspect) < 1e-6f * std::max(std::fabs(aspect), std::fabs(defaultAspect)) && outAspect) {
        eng::log::info("outaspect");
        k = bossLevel ? std::fabs(ratio) * 0.6f : std::fabs(ratio);
    } else {
        // Other aspects, wider screens among them, keep their zoom, limits and backdrop.
        eng::log::info("not " + num(defaultAspect) + " : " + num(aspect) + " " + (aspect == defaultAspect ? "True" : "False"));
        return;
    }
    float d = k + k * kZoomSpread;
    cam->orthographicSize += d;
    yMin += bossLevel ? k * kZoomSpread : d;
    eng::Node* background = (mainCamera ? mainCamera : &node())->find(kBackgroundName);
    if (!background) {
        eng::log::error(node().path() + ": CameraController found no \"" + std::string(kBackgroundName) +
                        "\" to move down with the zoom");
        return;
    }
    eng::Vec3 p = background->localPosition();
    background->setLocalPosition({p.x, p.y - d, p.z});
}

// Eases both edges toward targets that change only on events: entering static ground, leaving it,
// or a new reference height. onceStatic remembers which side of that switch the rig is on.
void CameraController::staticFraming(float heroY, float rigY, float t) {
    bool hasStatic = staticY != kNoStaticY;
    float s = staticY - kStaticMargin;
    if (hasStatic && !onceStatic) {
        onceStatic = true;
        targetY = s;
        // Starting the edge at the rig's present height makes the camera glide from where it is;
        // from a far higher yMax, the easing would have no visible effect until the edge came down
        // to the hero.
        yMax = rigY;
        if (groundMin) {
            targetYmin = s;
            yMin = rigY;
        } else {
            targetYmin = initYMin;
        }
    } else if (!hasStatic && onceStatic) {
        // After leaving static ground, the upper edge first heads just above the hero. It is
        // released to its resting height once the rig has caught up, in the last step of this
        // method.
        targetY = heroY + kStaticMargin;
        targetYmin = initYMin;
        approachingPlayer = true;
        groundMin = false;
        onceStatic = false;
    } else {
        // Checks whether the targets still match staticY and groundMin, which can change without
        // leaving static mode. If staticY goes from 3 to 5, s moves from 2.75 to 4.75 and the
        // targets are set anew.
        bool current = (!groundMin && (!hasStatic || targetY == s)) ? targetYmin == initYMin : targetYmin == s;
        if (!current) {
            targetY = s;
            targetYmin = groundMin ? s : initYMin;
        }
    }
    ease(yMin, targetYmin, t);
    ease(yMax, targetY, t);
    if (!hasStatic && approachingPlayer && rigY >= heroY) {
        approachingPlayer = false;
        targetY = initYMax;
    }
}

// Without a reference height the edges ease. With one, they snap, but only at moments when the
// clamped camera height does not depend on the edge being moved.
void CameraController::movingFraming(float heroY, float rigY, float t) {
    bool hasStatic = staticY != kNoStaticY;
    float s = staticY - kStaticMargin;
    if (!hasStatic) {
        // Within 0.15 below the hero, or above, the rig has caught up and the upper edge is
        // released toward its resting height. If the rig drops behind again while
        // approachingPlayer is set, the edge holds still.
        if (rigY >= heroY - kMovingMargin) {
            approachingPlayer = true;
            ease(yMax, initYMax, t);
        } else if (!approachingPlayer) {
            ease(yMax, heroY - kMovingMargin, t);
        }
        ease(yMin, initYMin, t);
    }
    if (hasStatic && yMax != s) {
        approachingPlayer = false;
        if (yMax > s) {
            // With s at 4 and yMax at 6, a hero at 5 would be pulled down by a snap, so the edge
            // waits. At 3.9 the hero is under both heights and the change does not show.
            if (heroY <= s && yMin == (groundMin ? s : initYMin)) yMax = s;
        } else if (heroY <= yMax && heroY <= s) {
            yMax = s;
        }
    }
    bool holdAtGround = hasStatic && groundMin;
    float p = holdAtGround ? s : yMin;
    float q = holdAtGround ? yMin : initYMin;
    // The mirror case for the lower edge: it snaps only while the hero is at or above both its old
    // and new heights.
    if (p != q) {
        approachingPlayer = false;
        if (groundMin) {
            if (yMin >= s) {
                if (heroY >= s && heroY >= yMin) yMin = s;
            } else if (heroY >= s) {
                yMin = s;
            }
        } else {
            if (yMin >= initYMin) {
                if (heroY >= yMin) yMin = initYMin;
            } else if (heroY >= initYMin) {
                yMin = initYMin;
            }
        }
    }
}

void CameraController::onLateFrame() {
    if (!target) {
        target = heroNow();
        return;
    }
    float heroY = target->position().y;
    // The cap at 1 stops a long frame from overshooting: at a rate of 15.1, any frame over about
    // 0.066 s would otherwise pass the target.
    float t = std::min(1.0f, engine().time().deltaTime() * CameraChangeSpeed);
    if (staticP) staticFraming(heroY, node().position().y, t);
    else if (movingP) movingFraming(heroY, node().position().y, t);
    // A low reference height may not drag the box under its resting bottom: with staticY 1 and
    // initYMin 2, s is 0.75 but both edges stop at 2.
    if (yMin < initYMin) yMin = initYMin;
    if (yMax < initYMin) yMax = initYMin;
    // With a dead hero the rig stays put, while the edges and the parallax still update.
    if (heroAlive()) {
        eng::Vec3 hero = target->position();
        eng::Vec3 rig = node().position();
        node().setPosition({limit(hero.x, xMin, xMax), limit(hero.y, yMin, yMax), rig.z});
    }
    if (para) para->ManualUpdate();
}

namespace {
const eng::Registrar<CameraController> kRegister("CameraController", [](eng::TypeBuilder<CameraController>& t) {
    t.field("xMax", &CameraController::xMax);
    t.field("yMax", &CameraController::yMax);
    t.field("xMin", &CameraController::xMin);
    t.field("yMin", &CameraController::yMin);
    t.field("bossLevel", &CameraController::bossLevel);
    t.field("target", &CameraController::target);
    t.field("CameraChangeSpeed", &CameraController::CameraChangeSpeed);
    t.field("onceStatic", &CameraController::onceStatic);
    t.field("initYMax", &CameraController::initYMax);
    t.field("initYMin", &CameraController::initYMin);
    t.field("movingP", &CameraController::movingP);
    t.field("staticP", &CameraController::staticP);
    t.field("defaultAspect", &CameraController::defaultAspect);
    t.field("outAspect", &CameraController::outAspect);
    t.field("para", &CameraController::para);
    t.field("targetY", &CameraController::targetY);
    t.field("targetYmin", &CameraController::targetYmin);
    t.field("approachingPlayer", &CameraController::approachingPlayer);
});
}  // namespace
