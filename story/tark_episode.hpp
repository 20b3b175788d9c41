#pragma once
// Tark_Episode: the one episode engine. Every episode object ("Tark_Story_0"
// … "Tark_Story_25", "Tark_Story_100") carries one, fed with its table
// (episode_tables.hpp). It runs the turn loop:
//
//   start-up → set-up → (1 s, 2 s in the prologue, unscaled) turn 0
//   turn k: at turn 0 the dialogue canvas on; the steps before the lines
//           (a walk or a wait holds the rest until it is over); the lines
//           to the text box, at "lines" or after the last step
//   "Serifu_Start" i: the poses of index i;  "All_End": bubbles off, turn k + 1
//   past the last row: Tark_End (end effects, then story_end), once.
//
// Waits run on unscaled time, walks and the curtain on scaled time. Steps
// written after the lines keep running into later turns.
#include <memory>
#include <vector>

#include "engine/core/tween.hpp"
#include "story/episode_script.hpp"
#include "story/tark_story.hpp"

namespace story {

class Tark_Episode : public Tark_Story {
public:
    explicit Tark_Episode(const Episode* episode) : m_episode(episode) {}

    const Episode* script() const { return m_episode; }

    // A tween a line's staging could hold; nothing sets it yet, so the end of
    // a line stops nothing.
    eng::TweenPtr _tweener;

    void syoki_set();
    void move_set(int nam);
    void serifu_set(int nam);
    void Serifu_Start(int nam);
    void Serifu_End(int nam);
    void All_End();
    void Serect_Answer_1(int nam);
    void Tark_End() override;

protected:
    void register_episode_messages() override;
    void start_up() override;

private:
    struct Run {
        int turn = 0;
        bool lines_started = false;
    };
    void run(const std::vector<Step>* steps, std::size_t from, std::shared_ptr<Run> state, bool before);
    void start_lines(Run& state);
    Tark_Actor* actor(Actor a) const;
    eng::Object* actor_object(Actor a) const;

    const Episode* m_episode = nullptr;
};

}  // namespace story
