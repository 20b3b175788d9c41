#pragma once
// Drawing frames with SDL2: what the window backend and headless screenshots
// share. Renderer draws a DrawList onto an SDL_Renderer; screenshot() draws one
// to a PNG without a display; TtfFontMetrics lays text out with the real font.
#include "engine/render/font_set.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/ttf_font_metrics.hpp"
