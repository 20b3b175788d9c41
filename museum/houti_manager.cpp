#include "museum/houti_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/save_data.hpp"
#include "museum/kyaku_pre.hpp"

namespace museum {

namespace {

frame::SaveData& record() { return frame::SaveData::Instance(); }

// A uniformly random order (Fisher-Yates on the engine's generator).
template <class T>
void shuffle(std::vector<T>& v, eng::Random& random) {
    // With three entries, the last is swapped with one of positions 0 to 2, then the middle one
    // with 0 or 1.
    for (std::size_t i = v.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.range_int(0, static_cast<int>(i)));
        std::swap(v[i - 1], v[j]);
    }
}

}  // namespace

// Levels past the table take its last entry. A negative level gives 0, which syoki_set and
// time_cnt treat as a room without visitors.
int Houti_Manager::capacity_for(int my_lv) {
    if (my_lv < 0) return 0;
    if (my_lv < static_cast<int>(_kya_Max.size())) return _kya_Max[static_cast<std::size_t>(my_lv)];
    return _kya_Max.back();
}

float Houti_Manager::elapsed_seconds(std::int64_t now, std::int64_t since) {
    // A damaged stamp far from now saturates instead of wrapping: far past
    // reads as long ago, far future as not yet (a clock set back).
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(now, since, &ticks))
        ticks = since < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return static_cast<float>(ticks) / static_cast<float>(kTicksPerSecond);
}

std::int64_t Houti_Manager::now() const { return engine().clock().local_ticks(); }

void Houti_Manager::on_start() {
    _houti_Manager = this;
    _started = true;
    _cnt_max = capacity_for(record().My_Lv);
    eng::log_debug("[Houti_Manager] capacity " + std::to_string(_cnt_max));
    _time_max = engine().http().reachability() != eng::Reachability::NotReachable ? _time_normal : _time_sleep;
    _kya_obj_max = static_cast<int>(_kya_obj.size());
    _kya_list.clear();
    for (int k = 1; k <= 15; ++k) _kya_list.push_back(k);
    _kya_serect.clear();
    _kya_on.clear();
    _kya_off.clear();
    syoki_set();
}

void Houti_Manager::syoki_set() {
    frame::SaveData& r = record();
    if (_cnt_max == 0) {
        for (auto& o : _kya_obj)
            if (o) o->set_active(false);
        eng::log_debug("[Houti_Manager] no visitors before the first restoration");
        return;
    }
    if (r.Kyaku_Start_Time == 0) {
        // Back-dated by whole arrival steps, so the room fills at once.
        const auto step = static_cast<std::int64_t>(std::llround(static_cast<double>(_time_sleep) * kTicksPerSecond));
        // With room for 3, the start lies three steps back, and ofline_set can admit three
        // visitors at once, using up one step for each.
        r.Kyaku_Start_Time = now() - step * _cnt_max;
    }
    // A damaged record may count more visitors than there are positions.
    r.Kyaku_Put_Cnt = std::clamp(r.Kyaku_Put_Cnt, 0, _kya_obj_max);
    // The record keeps only how many visitors there are, not where they stood, so the first
    // positions are filled and the rest are free.
    for (int i = 0; i < _kya_obj_max; ++i) {
        eng::Object* o = _kya_obj[static_cast<std::size_t>(i)].get();
        const bool present = i < r.Kyaku_Put_Cnt;
        kyaku_put(o, present);
        (present ? _kya_on : _kya_off).push_back(o);
    }
    ofline_set();
}

void Houti_Manager::ofline_set() {
    frame::SaveData& r = record();
    const auto step = static_cast<std::int64_t>(std::llround(static_cast<double>(_time_sleep) * kTicksPerSecond));
    while (r.Kyaku_Put_Cnt < _cnt_max) {
        if (elapsed_seconds(now(), r.Kyaku_Start_Time) < _time_sleep) return;
        if (!put_random()) break;
        r.Kyaku_Put_Cnt += 1;
        // Advances by one step instead of jumping to now, so left-over time is kept: after 2.5
        // steps two visitors come and half a step stays on the clock.
        r.Kyaku_Start_Time += step;
        eng::log_debug("[Houti_Manager] a visitor came while the museum was closed");
    }
    kyaku_max();
}

void Houti_Manager::on_update(const eng::FrameTime&) {
    if (!_sleep_chk) time_cnt();
}

void Houti_Manager::time_cnt() {
    frame::SaveData& r = record();
    if (_cnt_max == 0) return;
    if (r.Kyaku_Time_Chk) {
        // _time_max is read on every call, so a rush shortens the interval even while the clock is
        // running. Here the clock restarts at now, and time beyond the interval is dropped.
        if (_time_max <= elapsed_seconds(now(), r.Kyaku_Start_Time)) {
            if (!put_random()) {
                kyaku_max();
                return;
            }
            r.Kyaku_Put_Cnt += 1;
            r.Kyaku_Start_Time = now();
            if (r.Kyaku_Put_Cnt >= _cnt_max) kyaku_max();
        }
    } else if (r.Kyaku_Put_Cnt < _cnt_max) {
        Kyaku_Start();
    }
}

bool Houti_Manager::put_random() {
    // An empty free list counts as a full room.
    if (_kya_off.empty()) return false;
    shuffle(_kya_off, engine().random());
    eng::Ref<eng::Object> o = _kya_off.front();
    _kya_off.erase(_kya_off.begin());
    kyaku_put(o.get(), true);
    _kya_on.push_back(o);
    return true;
}

void Houti_Manager::kyaku_put(eng::Object* obj, bool chk) {
    if (!obj) return;
    obj->set_active(chk);
    if (!chk) return;
    // Kinds are dealt from a shuffled copy of 1 to 15 that is refilled only when used up, so no
    // kind repeats within one deal.
    if (_kya_serect.empty()) {
        _kya_serect = _kya_list;
        shuffle(_kya_serect, engine().random());
    }
    const int kind = _kya_serect.front();
    _kya_serect.erase(_kya_serect.begin());
    if (auto* kyaku = obj->get<Kyaku_Pre>()) kyaku->Syoki_Set(kind, this);
}

void Houti_Manager::kyaku_max() {
    record().Kyaku_Time_Chk = false;
    // 0 marks a stopped clock; syoki_set takes it as the sign to back-date the start.
    record().Kyaku_Start_Time = 0;
}

void Houti_Manager::Kyaku_Start() {
    record().Kyaku_Time_Chk = true;
    record().Kyaku_Start_Time = now();
    eng::log_debug("[Houti_Manager] arrival clock started");
}

// Frees the position but leaves Kyaku_Put_Cnt alone; time_cnt starts a new clock only when that
// count is below the capacity.
void Houti_Manager::Kyaku_Off(eng::Object* obj) {
    if (!obj) return;
    std::erase_if(_kya_on, [&](const eng::Ref<eng::Object>& o) { return o.get() == obj; });
    _kya_off.push_back(obj);
    obj->set_active(false);
}

void Houti_Manager::on_pause(bool paused) {
    if (paused) {
        _sleep_chk = true;
        return;
    }
    _sleep_chk = false;
    // Before the first frame the capacity is unknown; the start-up catches up then.
    if (!_started) return;
    eng::log_debug("[Houti_Manager] back from pause: catching up");
    ofline_set();
}

}  // namespace museum
