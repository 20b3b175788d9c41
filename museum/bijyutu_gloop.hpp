#pragma once
// Bijyutu_Gloop: the museum's artwork display. On its first frame it hides
// every artwork object, finds each one's frame (a direct child "Gaku") and
// shows the artwork chosen in the record.
#include <vector>

#include "engine/core/ref.hpp"
#include "museum/bijyutu_moto.hpp"
#include "museum/furnishings.hpp"

namespace museum {

class Bijyutu_Gloop : public Bijyutu_Moto {
public:
    std::vector<eng::Ref<Gaku>> _gaku;  // same index as _obj; empty where an object has no frame
    int _serect_old_nam = -1;
    int _max_cnt = 0;

    // Shows artwork `nam` and hides the one shown before. -1 (nothing
    // chosen) and numbers without a display object change nothing.
    void Syoki_Set(int nam);
    // Every frame picture follows the record's frame choice again.
    void Gaku_Set();

protected:
    void on_start() override;
};

}  // namespace museum
