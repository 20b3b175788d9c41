#include "story/tark_episode.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"

namespace story {

void Tark_Episode::register_episode_messages() {
    on_message(kSerifuStart, [this](int n) { Serifu_Start(n); });
    on_message(kSerifuEnd, [this](int n) { Serifu_End(n); });
    on_message(kAllEnd, [this] { All_End(); });
    on_message(kSerectAnswer, [this](int n) { Serect_Answer_1(n); });
}

void Tark_Episode::start_up() {
    Tark_Story::start_up();
    syoki_set();
}

void Tark_Episode::syoki_set() {
    if (!m_episode) return;
    if (m_episode->log_line) eng::log_info("Tark_Story_" + std::to_string(m_episode->number) + " start");
    auto state = std::make_shared<Run>();
    state->lines_started = true;  // the set-up types nothing
    // The set-up is not waited for. The timer below starts at once, so a set-up that waits longer
    // than first_turn_delay goes on while turn 0 runs.
    run(&m_episode->setup, 0, state, false);
    eng::Ref<Tark_Episode> self(this);
    world().call_later(
        m_episode->first_turn_delay,
        [self] {
            if (self) self->move_set(self->_turn_cnt);
        },
        this, true);
}

void Tark_Episode::move_set(int nam) {
    if (ended() || !m_episode) return;
    if (m_episode->log_turns) eng::log_info("Tark turn " + std::to_string(nam));
    if (nam == 0 && _serifu_Manager) _serifu_Manager->Serifu_Set(true);
    auto state = std::make_shared<Run>();
    state->turn = nam;
    // A number outside the table has no steps to run, so it goes straight to serifu_set, whose
    // range check ends the episode. With 5 turns, the All_End of turn 4 brings 5 here.
    if (nam < 0 || nam >= static_cast<int>(m_episode->turns.size())) {
        serifu_set(nam);
        return;
    }
    run(&m_episode->turns[static_cast<std::size_t>(nam)].before, 0, state, true);
}

void Tark_Episode::serifu_set(int nam) {
    if (ended() || !m_episode) return;
    if (nam < 0 || nam >= static_cast<int>(m_episode->turns.size())) {
        Tark_End();
        return;
    }
    const Turn& turn = m_episode->turns[static_cast<std::size_t>(nam)];
    // Without a name key this stays empty, and the text box then hides its name plate; an empty
    // string would leave the plate on.
    std::optional<std::string> name;
    if (turn.speaker.name_key) name = frame::GetLocalizedValue(*turn.speaker.name_key);
    std::vector<std::string> lines;
    lines.reserve(turn.keys.size());
    for (const std::string& key : turn.keys) lines.push_back(frame::GetLocalizedValue(key));
    // The bubbles must be on before the hand-over. Serifu_Set sends messages before it returns,
    // and a turn with no lines sends kAllEnd from inside it; bubbles lit afterwards would belong
    // to a turn already over.
    for (int b : turn.speaker.bubbles) hukidashi_on(b);
    if (_tark_Manager)
        _tark_Manager->Serifu_Set(std::move(name), std::move(lines), &object(), kSerifuStart, kSerifuEnd, kAllEnd,
                                  turn.speaker.blip);
}

// Looks up the steps for line nam of the current turn; a line with no entry has no staging.
void Tark_Episode::Serifu_Start(int nam) {
    if (ended() || !m_episode || _turn_cnt < 0 || _turn_cnt >= static_cast<int>(m_episode->turns.size())) return;
    const Turn& turn = m_episode->turns[static_cast<std::size_t>(_turn_cnt)];
    auto it = turn.during.find(nam);
    if (it == turn.during.end()) return;
    auto state = std::make_shared<Run>();
    state->turn = _turn_cnt;
    // Marked as started so that a "Lines" step in this list cannot hand the turn over again and
    // restart it from its first line.
    state->lines_started = true;
    run(&it->second, 0, state, false);
}

void Tark_Episode::Serifu_End(int) {
    if (_tweener) _tweener->kill(false);
}

void Tark_Episode::All_End() {
    if (ended()) return;
    hukidashi_kesu();
    _turn_cnt += 1;
    if (m_episode && m_episode->log_turns) eng::log_info("Tark All_End, turn " + std::to_string(_turn_cnt));
    move_set(_turn_cnt);
}

void Tark_Episode::Serect_Answer_1(int) {
    if (ended()) return;
    hukidashi_kesu();
    // The turn that _turn_cnt names runs as it stands; unlike All_End, an answer does not raise
    // the number.
    move_set(_turn_cnt);
}

void Tark_Episode::Tark_End() {
    // The skip button and the last All_End both lead here; this check keeps the end effects from
    // being applied after the episode has ended.
    if (ended()) return;
    const EndEffect end = m_episode ? m_episode->end : EndEffect::None;
    if (end == EndEffect::FirstArtwork) {
        eng::log_info("Tark_Story_0 end: the first artwork is the player's");
        frame::SaveData::Instance().My_Get_Bijyutu = 0;
    } else if (end == EndEffect::ReviewPrompt) {
        // Set before the scene change writes the record, so it reaches the disk.
        frame::SaveData::Instance().Review_On = true;
    }
    story_end();
}

Tark_Actor* Tark_Episode::actor(Actor a) const {
    switch (a) {
        case Actor::Director: return _kantyou.get();
        case Actor::Player: return _plyaer.get();
        case Actor::Swindler: return _sagishi.get();
    }
    return nullptr;
}

eng::Object* Tark_Episode::actor_object(Actor a) const {
    Tark_Actor* who = actor(a);
    return who ? &who->object() : nullptr;
}

// Hands the lines over once per Run. The flag lives in the state shared with the callbacks, so in
// a turn of Lines, Wait, Pose the call after the last step finds it set and does nothing.
void Tark_Episode::start_lines(Run& state) {
    if (state.lines_started) return;
    state.lines_started = true;
    serifu_set(state.turn);
}

// Runs steps from index from until the list ends or a step waits. The callbacks keep the bare
// steps pointer, so the episode table must outlive them and stay unchanged. before is true just
// for a turn's opening steps, which must end with the lines handed over.
void Tark_Episode::run(const std::vector<Step>* steps, std::size_t from, std::shared_ptr<Run> state, bool before) {
    eng::Ref<Tark_Episode> self(this);
    auto resume = [self, steps, state, before](std::size_t next) {
        return [self, steps, state, before, next] {
            if (self && !self->ended()) self->run(steps, next, state, before);
        };
    };
    auto* audio = frame::AudioManager::Instance(engine());
    for (std::size_t i = from; i < steps->size(); ++i) {
        // Tested again for each step, since a "Lines" step can end the episode from inside its own
        // call.
        if (ended()) return;
        const Step& s = (*steps)[i];
        switch (s.kind) {
            case StepKind::Pose:
                if (Tark_Actor* who = actor(s.actor)) who->Animator_Set(s.number);
                break;
            case StepKind::Place:
                if (eng::Object* o = actor_object(s.actor)) o->set_local_position({s.x, kStageY, 0});
                break;
            case StepKind::Walk:
            case StepKind::StandardExit:
            case StepKind::WalkNoWait:
            case StepKind::WalkOff: {
                // Both exits move the swindler to kExitX in 3 s with pose 1, whatever actor, x or
                // seconds the step holds.
                const bool exit = s.kind == StepKind::StandardExit || s.kind == StepKind::WalkOff;
                const Actor who = exit ? Actor::Swindler : s.actor;
                if (exit)
                    if (Tark_Actor* swindler = actor(Actor::Swindler)) swindler->Animator_Set(1);
                eng::Object* o = actor_object(who);
                // A missing actor skips the walk and its wait, so the rest of the list still runs.
                if (!o) break;
                const float x = exit ? kExitX : s.x;
                const float seconds = exit ? 3.0f : s.seconds;
                auto tween = eng::do_local_move(*o, {x, kStageY, 0}, seconds);
                if (s.kind != StepKind::WalkOff) tween->set_ease(eng::Ease::Linear);
                // A waiting walk at index 2 returns here and its completion resumes at 3; any
                // other walk runs on beside the steps that follow.
                if (s.waits()) {
                    tween->on_complete(resume(i + 1));
                    return;
                }
                break;
            }
            case StepKind::CurtainReveal:
                if (audio) {
                    audio->PlaySE("KatenOpen");
                    if (s.jyajan) audio->PlaySE("Jyajan");
                }
                // The curtain's 0.5 s are not waited for; a step that needs it open must come
                // after a "Wait".
                for (auto* half : {_dontyou_L.get(), _dontyou_R.get()})
                    if (half) eng::do_scale(*half, eng::Vec3{0.3f, 1, 0}, 0.5f);
                break;
            case StepKind::CurtainShow:
                if (_dontyou) _dontyou->set_active(true);
                break;
            case StepKind::CurtainClose:
                for (auto* half : {_dontyou_L.get(), _dontyou_R.get()})
                    if (half) half->set_local_scale({1, 1, 0});
                break;
            case StepKind::Wait:
                world().call_later(s.seconds, resume(i + 1), this, true);
                return;
            case StepKind::Lines:
                start_lines(*state);
                break;
            case StepKind::Music:
                if (audio) audio->PlayBGM(s.name, s.seconds);
                break;
            case StepKind::Sound:
                if (audio) audio->PlaySE(s.name);
                break;
            case StepKind::BlackoutIn:
                // Without an overlay image the callback runs inside this call and plays the rest
                // of the list. Leaving the loop here keeps those steps from running twice.
                Anten_Start(s.seconds, resume(i + 1));
                return;
            case StepKind::BlackoutOut:
                Anten_End(s.seconds, resume(i + 1));
                return;
            case StepKind::VisitorsShow:
            case StepKind::VisitorsHide:
                if (_kyaku_obj) _kyaku_obj->set_active(s.kind == StepKind::VisitorsShow);
                break;
            case StepKind::Artwork:
                if (_bijyutu_Gloop_Tark) _bijyutu_Gloop_Tark->Syoki_Set(s.number);
                break;
            case StepKind::BubblesOff:
                hukidashi_kesu();
                break;
        }
    }
    // A turn whose list has no "Lines" step gets its lines here.
    if (before) start_lines(*state);
}

}  // namespace story
