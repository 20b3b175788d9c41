#pragma once
// PolygonCounter: once a game-time second, if fewer than minFps frames ran in
// it, logs the vertex and triangle counts of the active sprites (each sprite
// is a quad: 4 vertices, 2 triangles) with the frame count.
#include "engine/core/object.hpp"

namespace frame {

class PolygonCounter : public eng::Component {
public:
    int vertices = 0;
    int polygons = 0;
    int minFps = 60;
    int frameCount = 0;
    double nextTime = 0;

    // Counts the active sprites into vertices and polygons and logs them.
    void count();

protected:
    void on_start() override;
    void on_update(const eng::FrameTime& time) override;
};

}  // namespace frame
