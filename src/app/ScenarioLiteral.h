#pragma once

// Moved to the engine, which scene files share with scenarios.
#include "platform/engine/ScenarioLiteral.h"
