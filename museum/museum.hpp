#pragma once
// The museum: the room the player comes back to, its artwork and furnishings,
// the visitors who pay coins, and the screens on it.
#include "museum/bijyutu_gloop.hpp"
#include "museum/bijyutu_moto.hpp"
#include "museum/furnishings.hpp"
#include "museum/coin_manager.hpp"
#include "museum/houti_manager.hpp"
#include "museum/kyaku_pre.hpp"
#include "museum/museum_scene.hpp"
#include "museum/touch_chk.hpp"
#include "museum/ad_bijyutukan.hpp"
#include "museum/moyougae.hpp"
