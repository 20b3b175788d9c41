/*
 * Switches the stage wall to a single view by hiding the others first, then sets the backdrop to
 * go with it.
 */
#include "story/bijyutu_gloop_tark.hpp"

#include <string>

#include "engine/util/log.hpp"

namespace story {

void Bijyutu_Gloop_Tark::Syoki_Set(int nam) {
    if (_bijyutu_open) _bijyutu_open->set_active(false);
    if (_bijyutu_open_end) _bijyutu_open_end->set_active(false);
    for (auto& o : _obj)
        if (o) o->set_active(false);
    // Both constants are negative, so they must be handled before the range check below, which
    // would reject them as unknown artworks.
    if (nam == kOpenEnd || nam == kOpen) {
        Haikei_Set(0);
        eng::Ref<eng::Object>& view = nam == kOpenEnd ? _bijyutu_open_end : _bijyutu_open;
        if (view) view->set_active(true);
        return;
    }
    if (nam < 0 || nam >= static_cast<int>(_obj.size()) || !_obj[nam]) {
        eng::log_warning("The stage holds no artwork " + std::to_string(nam));
    } else {
        _obj[nam]->set_active(true);
    }
    Haikei_Set(nam);
}

}  // namespace story
