/*
 * Hides the canvas, text box and choice panel at start; later calls switch only the canvas.
 */
#include "story/serifu_manager.hpp"

namespace story {

void Serifu_Manager::on_start() {
    for (auto* o : {_canvas.get(), _tarkObj.get(), _serectObj.get()})
        if (o) o->set_active(false);
}

void Serifu_Manager::Serifu_Set(bool chk) {
    if (_canvas) _canvas->set_active(chk);
}

void Serifu_Manager::Canvas_OnOff(bool chk) { Serifu_Set(chk); }

}  // namespace story
