/*
 * Hides the artworks, collects their frames and then keeps one artwork visible at a time.
 * _serect_old_nam links the calls of Syoki_Set: it names the artwork to hide when the next one is
 * shown, and changes only after a number has passed the range check. Showing an artwork also
 * places the wall panel through Haikei_Set.
 */
#include "museum/bijyutu_gloop.hpp"

#include "engine/util/log.hpp"
#include "frame/save_data.hpp"

namespace museum {

void Bijyutu_Gloop::on_start() {
    _max_cnt = static_cast<int>(_obj.size());
    // Sized up front and filled by index, so _gaku[i] still belongs to _obj[i] when an earlier
    // object is missing or has no frame.
    _gaku.assign(_obj.size(), nullptr);
    for (std::size_t i = 0; i < _obj.size(); ++i) {
        eng::Object* o = _obj[i].get();
        if (!o) continue;
        for (std::size_t c = 0; c < o->child_count(); ++c)
            if (eng::Object* child = o->child(c); child->name() == "Gaku") {
                _gaku[i] = child->get<Gaku>();
                break;
            }
        o->set_active(false);
    }
    Syoki_Set(frame::SaveData::Instance().Bijyutuhin_Serect);
}

void Bijyutu_Gloop::Syoki_Set(int nam) {
    if (nam == -1) return;
    // A damaged record may name an artwork the room does not have.
    if (nam < 0 || nam >= static_cast<int>(_obj.size())) {
        eng::log_warning("[Bijyutu_Gloop] no artwork " + std::to_string(nam) + " to show");
        return;
    }
    if (eng::Object* o = _obj[static_cast<std::size_t>(nam)].get()) o->set_active(true);
    // Asked for the one already shown, keep it shown.
    if (_serect_old_nam != -1 && _serect_old_nam != nam)
        if (eng::Object* old = _obj[static_cast<std::size_t>(_serect_old_nam)].get()) old->set_active(false);
    _serect_old_nam = nam;
    Haikei_Set(nam);
}

void Bijyutu_Gloop::Gaku_Set() {
    for (auto& g : _gaku)
        if (Gaku* gaku = g.get()) gaku->Syoki_Set();
}

}  // namespace museum
