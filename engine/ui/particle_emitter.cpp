/*
 * Ages and moves the particles in the late update, removes the expired ones, then spawns new ones
 * from a count whose fraction is carried between frames. Bursts through emit() go into the same
 * list under the same limit.
 */
#include "engine/ui/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"

namespace eng {

void ParticleEmitter::on_start() {
    if (play_on_start) play();
}

void ParticleEmitter::play() {
    m_playing = true;
    m_elapsed = 0;
    m_carry = 0;
}

void ParticleEmitter::stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleEmitter::emit(int count) {
    Random& random = engine().random();
    const Vec2 at = object().world_position().xy();
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < max_particles; ++i) {
        const float angle = (direction + random.range_float(-spread, spread)) * 3.14159265f / 180.0f;
        Particle p;
        p.position = at;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        // Kept above zero because the update divides the age by it.
        p.lifetime = lifetime > 0 ? lifetime : 0.01f;
        p.size = start_size;
        m_particles.push_back(p);
    }
}

void ParticleEmitter::on_late_update(const FrameTime& t) {
    const float dt = t.delta;
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.size = lerp(start_size, end_size, clamp01(p.age / p.lifetime));
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    m_elapsed += dt;
    // At rate 10 and a step of 0.25 s the carry reaches 2.5: two are born and 0.5 waits.
    m_carry += rate * dt;
    const int n = static_cast<int>(std::floor(m_carry));
    m_carry -= static_cast<float>(n);
    // Spawning after the removal lets expired particles free their places under max_particles
    // first.
    emit(n);
    if (!loop && m_elapsed >= duration) m_playing = false;
}

}  // namespace eng
