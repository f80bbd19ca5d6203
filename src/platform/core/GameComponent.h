// What a game component's header needs: the component base, objects and handles, the
// registry, maths and the log, and no JSON parser. The engine's services (time, spawning,
// scenes) come from "platform/core/Engine.h", which the .cpp files include where they use them.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
