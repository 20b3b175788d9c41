/*
 * Opens a panel with one button per answer, sends the pressed button's number to the object given
 * at opening, then hides the panel.
 */
#include "story/serect_manager.hpp"

namespace story {

void Serect_Manager::Serect_Set(const std::vector<std::string>& msg, eng::Object* obj, std::string send) {
    if (_serectObj) _serectObj->set_active(true);
    _messageObj = obj;
    _message_send = std::move(send);
    // Two answers hide the third button; answers beyond the last button are dropped.
    for (std::size_t i = 0; i < _btnObj.size(); ++i) {
        const bool shown = i < msg.size();
        if (_btnObj[i]) _btnObj[i]->set_active(shown);
        if (shown && i < _btn_text.size() && _btn_text[i]) _btn_text[i]->set_text(msg[i]);
    }
}

void Serect_Manager::Btn_Put(int nam) {
    if (eng::Object* to = _messageObj.get(); to && !_message_send.empty()) to->send(_message_send, nam);
    if (_serectObj) _serectObj->set_active(false);
}

}  // namespace story
