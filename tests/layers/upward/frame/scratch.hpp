#pragma once
// The frame reaching up into a game scene: the check must refuse this.
#include "engine/core/object.hpp"
#include "plugin/names.hpp"
#include "museum/museum_scene.hpp"
