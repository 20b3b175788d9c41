/*
 * Types one turn's lines and reports its progress to the receiver given to Serifu_Set. Serifu_Set
 * stores the turn and starts its first line. Each tap then goes through Btn_Put to moji_put, which
 * completes the line being typed, starts the next one, or hides the box and reports the end.
 * _mesNum counts the lines started, so it is both the index of the next line and one more than the
 * index of the line on show.
 */
#include "story/tark_manager.hpp"

#include "engine/core/tween.hpp"
#include "engine/util/codec.hpp"
#include "frame/audio_manager.hpp"

namespace story {

const std::vector<std::string>& Tark_Manager::INVALID_CHARS() {
    static const std::vector<std::string> chars = [] {
        std::vector<std::string> c{" ", "!", "?", "\"", "'", "\\", ".", ","};
        // Two-character entries that match no single character.
        for (const char* tail : {"n", "r", "t", "0", "a", "b", "f"}) c.push_back("\xEF\xBF\xBD" + std::string(tail));
        // The full-width marks of the Japanese and Chinese texts stay silent too.
        for (const char* mark : {"\xE3\x80\x81", "\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F", "\xE3\x80\x8C",
                                 "\xE3\x80\x8D", "\xE2\x80\xA6", "\xEF\xBC\x8C", "\xEF\xBC\x9A", "\xEF\xBC\x9B",
                                 "\xE3\x80\x8E", "\xE3\x80\x8F", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE3\x80\x80"})
            c.push_back(mark);
        return c;
    }();
    return chars;
}

// Only the last character decides: "Wait" gives a blip, "Wait." does not. It is taken as a whole
// code point because the full-width marks are three bytes long in UTF-8.
bool Tark_Manager::blip_for(std::string_view text) {
    if (text.empty()) return false;
    auto points = eng::utf8_code_points(text);
    std::string last = eng::code_point_to_utf8(points.back());
    for (const std::string& c : INVALID_CHARS())
        if (c == last) return false;
    return true;
}

void Tark_Manager::on_start() {
    if (_text_serifu) _text_serifu->set_text("");
}

void Tark_Manager::Serifu_Set(std::optional<std::string> cr_name, std::vector<std::string> mes, eng::Object* msgObj,
                              std::string serifu_start, std::string serifu_end, std::string all_end, std::string se) {
    if (_tarkObj) _tarkObj->set_active(true);
    _send_messageObj = msgObj;
    _mes = std::move(mes);
    _serifu_start = std::move(serifu_start);
    _serifu_end = std::move(serifu_end);
    _all_end = std::move(all_end);
    _se = std::move(se);
    _mesNum = 0;
    // A turn handed over while a line still types starts clean, rather than
    // completing a line of the new turn that does not exist.
    if (_text_serifu) eng::kill_tweens(*_text_serifu, false);
    if (cr_name) {
        if (_nameObj) _nameObj->set_active(true);
        if (_text_name) _text_name->set_text(*cr_name);
    } else if (_nameObj) {
        _nameObj->set_active(false);
    }
    // An empty list of lines sends the all-end message from inside this call.
    moji_put();
}

void Tark_Manager::Btn_Put() {
    // A hidden box hears no taps, so no turn is skipped and no old turn replays.
    if (!_tarkObj || !_tarkObj->active_in_hierarchy()) return;
    moji_put();
}

void Tark_Manager::moji_put() {
    if (!_text_serifu) return;
    eng::Text& text = *_text_serifu;
    if (eng::is_tweening(text)) {
        // _mesNum was raised when the line began, so while the second line types it is 2 and the
        // line is _mes[1].
        text.set_text(_mes[static_cast<std::size_t>(_mesNum - 1)]);
        eng::kill_tweens(text, false);
        moji_end();
        return;
    }
    // The size is cast before the subtraction, so an empty list gives -1 instead of wrapping round
    // to a huge number.
    if (_mesNum > static_cast<int>(_mes.size()) - 1) {
        // Hidden before the message: the receiver may show the box for its next turn inside send,
        // and hiding it afterwards would blank that turn.
        if (_tarkObj) _tarkObj->set_active(false);
        send(_all_end);
        return;
    }
    const int index = _mesNum;
    send(_serifu_start, index);
    if (_cursorObj) _cursorObj->set_active(false);
    m_blip_previous = text.text();
    _mesText = _mes[static_cast<std::size_t>(index)];
    text.set_text("");
    // "Hello" is 5 units and takes 0.5 s; an emoji outside the basic plane counts as two.
    const float duration = static_cast<float>(eng::utf16_length(_mesText)) * kSecondsPerUnit;
    eng::Ref<Tark_Manager> self(this);
    eng::do_text(text, _mesText, duration, true)
        ->set_ease(eng::Ease::Linear)
        .on_update([self] {
            if (self) self->blip_check();
        })
        .on_complete([self] {
            if (self) self->moji_end();
        });
    _mesNum += 1;
}

void Tark_Manager::moji_end() {
    if (_cursorObj) _cursorObj->set_active(true);
    send(_serifu_end, _mesNum);
}

void Tark_Manager::blip_check() {
    if (!_text_serifu) return;
    const std::string& now = _text_serifu->text();
    // Updates that add no text are silent, and several characters that appear in one update give a
    // single blip.
    if (now == m_blip_previous) return;
    if (blip_for(now))
        if (auto* audio = frame::AudioManager::Instance(engine())) audio->PlaySE(_se);
    m_blip_previous = now;
}

void Tark_Manager::send(const std::string& name, const eng::MsgArg& arg) {
    if (eng::Object* to = _send_messageObj.get(); to && !name.empty()) to->send(name, arg);
}

}  // namespace story
