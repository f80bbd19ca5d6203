// The 2D physics world: owns the simulation, steps it every fixed step, keeps bodies and
// objects in step, delivers contact and trigger events, and answers queries.
//
// One step (called by the engine after the physics-step hooks, every 0.02 s of scaled time,
// never while the time scale is 0):
//   1. bodies and static colliders whose objects moved (directly or through a parent) are
//      teleported there; colliders whose object changed layer are re-filtered;
//   2. the simulation advances;
//   3. moving bodies write their pose back to their objects;
//   4. the events of the step are delivered: begin/end (enter/exit for triggers) in the order
//      they happened, then stay for every pair still touching that did not begin this step,
//      unless the pair is at rest (no awake body in it: see Body::setCanSleep).
// Each event goes to every live component of the collider's object and, when different, of
// its body's object. An object deactivated or destroyed by an earlier handler of the batch
// hears nothing more; a begin whose other side was destroyed is skipped on both sides, and
// end/exit still reaches a side that remains. Handlers may change anything.
//
// Units: metres, seconds, degrees. Layers 0..31; every pair collides until switched off.
// Queries see the world as the last step (or the last collider change) left it.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/System.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
struct b2AABB;

namespace eng {

class Body;
class Collider;
class Engine;
class HingeJoint;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;          // world point where the ray meets the shape
    Vec2 normal;         // surface normal there, facing the ray's origin
    float distance = 0;  // metres from the origin
    float fraction = 0;  // distance / the ray's length
    Body* body() const;
    explicit operator bool() const { return collider != nullptr; }
};

// Whether queries report trigger colliders.
enum class QueryTriggers { Ignore, Hit };

class PhysicsWorld final : public System, private Node::MoveWatcher {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Metres per second squared; (0, -9.81) by default.
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // ---- layers ----------------------------------------------------------------------------
    // Switches collision between two layers (both orders). Touching pairs separate at the
    // next step (with end/exit events); overlapping pairs that may now collide begin then.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // ---- queries ---------------------------------------------------------------------------
    // The closest collider in `mask` along the ray (direction need not be unit length). A ray
    // that starts inside a collider hits it at distance 0 with the normal against the ray.
    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = LayerMask::all(),
                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider along the ray, nearest first, each once.
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore) const;
    // A collider in `mask` overlapping the circle; the oldest one (first to join the world)
    // when several do. nullptr when none.
    Collider* overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all(),
                            QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider overlapping the circle, oldest collider first.
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::all(),
                                            QueryTriggers triggers = QueryTriggers::Ignore) const;
    Collider* overlapPoint(Vec2 point, LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore) const;

    // ---- inspection (tests, tools) ---------------------------------------------------------
    int bodyCount() const;      // simulation bodies, static scenery included
    int contactCount() const;   // touching fixture pairs
    int awakeBodyCount() const; // moving bodies the solver has not put to sleep

    void physicsStep(float stepSeconds) override;

private:
    friend class Body;
    friend class Collider;
    friend class HingeJoint;
    class Relay;

    enum class EventKind : uint8_t { Begin, Stay, End };
    struct Event {
        EventKind kind;
        bool trigger;
        Collider* a;
        Collider* b;
        ObjectId idA, idB;
        ObjectId bodyA, bodyB;  // the bodies the colliders belonged to when it happened
        int pointCount = 0;
        Vec2 points[2];
        Vec2 normal;       // from a toward b
        Vec2 velocityAB;   // a's velocity minus b's at the contact
    };

    // Body and collider membership (called from their components).
    void addBody(Body* body);
    void removeBody(Body* body, bool handOver = true);
    void attachCollider(Collider* c);
    void detachCollider(Collider* c);
    void rebuildCollider(Collider* c);
    Body* ownerFor(const Collider* c) const;
    // Hinges: listed while enabled, made whenever both their bodies are in the world.
    void addJoint(HingeJoint* j);
    void removeJoint(HingeJoint* j);
    void makeJoints();
    bool makeJoint(HingeJoint* j);
    void breakJoint(HingeJoint* j);
    void breakJointsOf(const Body* b);
    void adoptColliders(Body* body);
    void buildFixtures(Collider* c);
    void destroyFixtures(Collider* c);
    bool reshapeInPlace(Collider* c);

    void syncFromObjects();
    // Objects with a body or collider tell the world when they move, so that the step looks at
    // those alone.
    void watch(Node& n);
    void nodeMoved(Node& n) override;
    void gatherMoved();
    void sortBodies();
    void refreshLists();
    Body* carrierOf(const Body* b) const;
    void carryRiders();
    void releaseRiders(float stepSeconds);
    void writeBack();
    void collectStays();
    // Keep touchingContacts_ as Box2D's begin and end callbacks come.
    void contactBegan(b2Contact* contact);
    void contactEnded(b2Contact* contact);
    bool touchingMatchesWorld() const;
    void deliverEvents();
    void deliverSide(const Event& e, bool sideA);
    void recordContact(b2Contact* contact, EventKind kind);
    void recordTouch(b2Fixture* fa, b2Fixture* fb, EventKind kind, b2Contact* contact);
    void fillContact(Event& e, b2Fixture* fa, b2Fixture* fb, b2Contact* contact) const;
    // Queues one event between two colliders as they are now, their bodies included; the
    // contact's points and velocities only when asked (begins and stays).
    void queueEvent(EventKind kind, Collider* a, Collider* b, b2Fixture* fa, b2Fixture* fb, b2Contact* contact,
                    bool withContact);
    void updateSensorPairs();
    bool shapesOverlap(b2Fixture* f, b2Fixture* g) const;
    void markSensorPair(b2Fixture* f, b2Fixture* g);
    void dropSensorPairs(const b2Fixture* f);
    void preSolve(b2Contact* contact);
    bool passesOneWay(b2Contact* contact, bool platformIsA) const;
    void pullBodyPose(Body* body);
    void pullStaticPose(Collider* c);
    void holdFrozenAxes(Body* body);
    void findNewContacts();
    bool passesFilter(const b2Fixture* f, LayerMask mask, QueryTriggers triggers) const;
    bool isPhysicsComponent(const Component* c) const;
    bool hasListeners(const Node& n) const;
    bool anyListener(const Collider* a, const Collider* b) const;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Relay> relay_;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    // The few of them each pass of the step looks at, in the order of the lists above (the
    // order events come in): rebuilt when a body or collider joins or leaves, the bodies are
    // re-sorted or a body changes type, so that a step never walks sleeping scenery.
    struct MovingBody {
        Body* body;
        b2Body* b2;
    };
    std::vector<MovingBody> moving_;             // dynamic and kinematic bodies
    std::vector<MovingBody> kinematic_;
    std::vector<Body*> riders_;                  // moving bodies on a child object
    std::vector<Collider*> reattach_;            // scratch of one sync
    std::vector<ObjectId> movedNodes_;           // watched objects told to have moved since the last sync
    std::vector<ObjectId> gathering_;            // scratch of one sync
    std::vector<Body*> movedBodies_;             // their bodies, in the order of bodies_
    std::vector<Collider*> movedColliders_;      // their colliders, in the order of colliders_
    std::vector<ObjectId> watched_;              // every object told to watch, to unhook at the end
    size_t pruneWatchedAt_ = 256;
    bool movedOverflow_ = false;                 // too many told: the next sync looks at all
    bool listsDirty_ = true;
    uint64_t layerStamp_ = 0;                    // Node::layerStamp() when layers were last compared
    struct SensorPair {
        b2Fixture* a;  // the lower address first
        b2Fixture* b;
        uint64_t step;  // the last step that saw them overlap
    };

    std::vector<Event> events_;
    // The touching contacts in the order of Box2D's contact list (newest contact first, as a
    // walk of that list meets them), with their bodies: a level's list holds far more pairs
    // whose boxes merely overlap, and the stays of every step need only these.
    struct TouchingContact {
        b2Contact* contact;
        b2Body* a;
        b2Body* b;
    };
    std::vector<TouchingContact> touchingContacts_;
    std::vector<SensorPair> sensorPairs_;        // trigger pairs without a dynamic body
    uint64_t stepCount_ = 0;
    std::vector<b2Fixture*> quietSensors_;       // triggers on static and kinematic bodies
    std::vector<b2AABB> sensorBoxes_;            // their bounds, once needed
    std::vector<uint32_t> sensorOrder_;          // their indices by the left edges of those bounds
    std::vector<float> sensorLefts_;             // those left edges, in that order
    std::vector<uint32_t> sensorHits_;           // scratch: those a collider reaches
    double widestSensor_ = 0;                    // the widest of those bounds
    bool sensorsDirty_ = true;
    // The bounds hold until a quiet trigger's body is moved by code or the list changes,
    // unless some of them ride kinematic bodies, which move every step.
    bool sensorBoxesStale_ = true;
    bool movingSensors_ = false;
    void movedByCode(const b2Body* body);
    std::vector<Event> delivering_;
    struct Receiver {
        Component* component;
        ObjectId id;  // to see whether an earlier handler of the event freed it
    };
    std::vector<Receiver> receivers_;            // scratch of one delivery
    b2Body* anchor_ = nullptr;                   // fixed body the axis locks hold on to
    std::vector<HingeJoint*> joints_;
    // A body under another moving body rides it through the step (see carryRiders).
    struct Ride {
        Body* rider;
        b2Body* carrier;
        float carriedVelocity[2];   // the carrier's velocity at the rider's carried point
        float carriedSpin;          // radians per second added to a rider that turns
        float carrierAngle;         // radians, before the step
        float carrierBefore[4];     // the carrier's pose before the step: x, y, cos, sin
        float riderBefore[2];       // the rider's carried point before the step
    };
    std::vector<Ride> rides_;
    const void* physicsTypes_[8] = {};           // our own components, which never listen
    std::vector<uint64_t> begunPairs_;           // collider pairs that began this step
    std::vector<uint64_t> stayPairs_;            // scratch: multi-contact pairs given a stay
    std::unordered_map<const b2Contact*, bool> oneWay_;  // contact -> passing through
    uint32_t collides_[32];
    uint64_t order_ = 0;                         // attachment order of colliders
    bool bodiesSorted_ = false;
};

}  // namespace eng
