#include "story/bijyutu_gloop_tark.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "frame/save_data.hpp"

namespace story {

namespace {

void show(std::vector<eng::Ref<eng::Object>>& views, int nam, bool on) {
    if (nam < static_cast<int>(views.size()) && views[static_cast<std::size_t>(nam)])
        views[static_cast<std::size_t>(nam)]->set_active(on);
}

}  // namespace

void Bijyutu_Gloop_Tark::Syoki_Set(int nam) {
    if (_bijyutu_open) _bijyutu_open->set_active(false);
    if (_bijyutu_open_end) _bijyutu_open_end->set_active(false);
    for (auto& o : _obj)
        if (o) o->set_active(false);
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
        // `My_Lv` is the last artwork restored: anything after it is still a wreck.
        const bool damaged = frame::SaveData::Instance().My_Lv < nam;
        show(_damaged, nam, damaged);
        show(_clean, nam, !damaged);
    }
    Haikei_Set(nam);
}

}  // namespace story
