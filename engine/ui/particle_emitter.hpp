#pragma once
// A small particle emitter in the world: small sprites (the picture, or
// plain squares without one) born at the object's position at `rate` per
// second (plus bursts), moving at `speed` in a direction spread around
// `direction`, pulled by `gravity`, fading from start to end colour over
// their lifetime. Simulated on scaled time in the late phase; drawn with the
// emitter's sorting order, after the sprites of that order.
#include <vector>

#include "engine/core/graphic.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/indexed_kind.hpp"

namespace eng {

struct Particle {
    Vec2 position;  // world
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;
};

class ParticleEmitter : public Component {
public:
    static constexpr int kIndexedKind = indexed_kind::kParticleEmitter;
    PictureRef picture;
    float rate = 10;              // particles per second while playing
    float lifetime = 1;           // seconds
    float speed = 1;              // world units per second
    float direction = 90;         // degrees, 0 = +x
    float spread = 30;            // degrees either side
    Vec2 gravity{0, 0};
    float start_size = 0.1f, end_size = 0.1f;  // world units
    Color start_color = Color::white();
    Color end_color = Color::white().with_alpha(0);
    int max_particles = 200;
    bool loop = true;
    float duration = 1;           // seconds of emission when not looping
    int sorting_order = 0;
    bool play_on_start = true;

    void play();
    // Emission stops; live particles finish unless `clear`.
    void stop(bool clear = false);
    bool playing() const { return m_playing; }
    void emit(int count);
    const std::vector<Particle>& particles() const { return m_particles; }
    bool alive() const { return m_playing || !m_particles.empty(); }

protected:
    void on_start() override;
    void on_late_update(const FrameTime& t) override;

private:
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_elapsed = 0;
    float m_carry = 0;
};

}  // namespace eng
