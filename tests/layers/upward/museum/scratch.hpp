#pragma once
// Every include here reaches down the table, some through a layer between.
#include "engine/util/log.hpp"
#include "frame/scratch.hpp"
#include "plugin/names.hpp"
#include "publisher/publisher.hpp"
#include "restoration/restoration.hpp"
#include <vector>
#include "local.hpp"
