#pragma once
// Within the engine, downward only.
#include "engine/util/log.hpp"
#include "engine/storage/storage.hpp"
