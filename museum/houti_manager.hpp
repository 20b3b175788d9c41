#pragma once
// Houti_Manager: the museum's visitors. They arrive on the wall clock, also
// while the museum is closed: on every start and resume the visitors who
// would have come in the meantime are placed at once (one per 180 s since
// the stored anchor); while the room is shown one comes after each interval
// (_time_max) until the room is full.
//
// The arrival clock lives in the record (Kyaku_Time_Chk, Kyaku_Start_Time,
// Kyaku_Put_Cnt) in one of three states: full (false, 0, capacity),
// counting (true, anchor, below capacity), and for one frame after a visitor
// leaves a full room, just below capacity (false, 0, below capacity).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace museum {

class Houti_Manager : public eng::Component {
public:
    // Ticks of the 100 ns wall clock per second.
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    std::vector<eng::Ref<eng::Object>> _kya_obj;  // every visitor position, wired by the scene
    std::vector<eng::Ref<eng::Object>> _kya_on;
    std::vector<eng::Ref<eng::Object>> _kya_off;
    int _cnt_max = 0;
    float _time_max = 0;
    int _kya_obj_max = 0;
    eng::Ref<Houti_Manager> _houti_Manager;
    std::vector<int> _kya_list;
    std::vector<int> _kya_serect;
    float _time_normal = 7.0f;
    float _time_bonus = 0.5f;
    float _time_sleep = 180.0f;
    static constexpr std::array<int, 7> _kya_Max{6, 7, 8, 9, 10, 11, 12};
    bool _sleep_chk = false;

    // A visitor has paid and leaves: hidden, its position free again.
    void Kyaku_Off(eng::Object* obj);
    void Bounus_Start() { _time_max = _time_bonus; }
    void Bonuns_End() { _time_max = _time_normal; }

    // The most visitors at one time for a level (-1, and anything below, none).
    static int capacity_for(int my_lv);
    // Seconds from `since` to `now` as the museum compares them (single precision).
    static float elapsed_seconds(std::int64_t now, std::int64_t since);

protected:
    void on_start() override;
    void on_update(const eng::FrameTime& t) override;
    void on_pause(bool paused) override;

private:
    bool _started = false;  // on_start ran: the capacity is known
    std::int64_t now() const;
    void syoki_set();
    void ofline_set();
    void time_cnt();
    // Shows a random free position; false when none is free.
    bool put_random();
    void kyaku_put(eng::Object* obj, bool chk);
    void kyaku_max();
    void Kyaku_Start();
};

}  // namespace museum
