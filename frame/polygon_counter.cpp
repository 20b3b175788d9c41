/*
 * Counts frames over one-second spans and reports the sprite load of slow ones. With minFps at 60,
 * a span of 59 frames is logged and one of 60 is not.
 */
#include "frame/polygon_counter.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/util/log.hpp"

namespace frame {

void PolygonCounter::on_start() { nextTime = engine().time().time + 1; }

void PolygonCounter::on_update(const eng::FrameTime& time) {
    ++frameCount;
    if (time.time < nextTime) return;
    if (frameCount < minFps) count();
    frameCount = 0;
    // Steps from the planned time, not the current one, so late frames do not make the spans
    // drift.
    nextTime += 1;
}

void PolygonCounter::count() {
    vertices = 0;
    polygons = 0;
    for (eng::SpriteRenderer* sprite : world().find_components<eng::SpriteRenderer>()) {
        if (!sprite->is_active_and_enabled()) continue;
        vertices += 4;
        polygons += 2;
    }
    eng::log_info("Vertices(verts) : " + std::to_string(vertices) + " , Polygons(Tris) : " +
                  std::to_string(polygons) + " , FPS : " + std::to_string(frameCount) + " ");
}

}  // namespace frame
