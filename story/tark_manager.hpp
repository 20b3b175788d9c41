#pragma once
// Tark_Manager: the story's text box. It types a turn's lines one by one at
// 0.1 s per UTF-16 unit (rich-text tags are written whole and count), with a
// talk blip as characters appear, and reports to a receiver object by named
// messages: serifu_start (line index, before the line is typed; for line 0
// inside Serifu_Set), serifu_end (index + 1, once the line stands complete)
// and all_end (no argument, on the tap after the last line, once the box has
// hidden itself). Messages are delivered at once; the all_end receiver may
// start the next turn from inside the message.
//
// A tap is only heard while the box is shown: the tap area lives inside it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace story {

class Tark_Manager : public eng::Component {
public:
    static constexpr float kSecondsPerUnit = 0.1f;

    eng::Ref<eng::Object> _nameObj;
    eng::Ref<eng::Text> _text_name;
    eng::Ref<eng::Text> _text_serifu;
    eng::Ref<eng::Object> _cursorObj;
    eng::Ref<eng::Object> _tarkObj;
    eng::Ref<eng::Object> _serectObj;
    std::vector<std::string> _mes;
    int _mesNum = 0;
    std::string _mesText;
    eng::Ref<eng::Object> _send_messageObj;
    std::string _serifu_start;
    std::string _serifu_end;
    std::string _all_end;
    std::string _se;

    // The characters after which no blip plays.
    static const std::vector<std::string>& INVALID_CHARS();
    // Whether a blip plays for a typed text ending as `text` does.
    static bool blip_for(std::string_view text);

    void Serifu_Set(std::optional<std::string> cr_name, std::vector<std::string> mes, eng::Object* msgObj,
                    std::string serifu_start, std::string serifu_end, std::string all_end, std::string se);
    void Btn_Put();
    void moji_put();
    void moji_end();

protected:
    void on_start() override;

private:
    void send(const std::string& name, const eng::MsgArg& arg = {});
    void blip_check();
    std::string m_blip_previous;
};

}  // namespace story
