#pragma once
// Serect_Manager: a panel of up to three answer buttons. The story has no
// choices yet, so nothing opens it; an episode ending hides it.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace story {

class Serect_Manager : public eng::Component {
public:
    eng::Ref<eng::Object> _serectObj;
    std::vector<eng::Ref<eng::Object>> _btnObj = std::vector<eng::Ref<eng::Object>>(3);
    std::vector<eng::Ref<eng::Text>> _btn_text = std::vector<eng::Ref<eng::Text>>(3);
    eng::Ref<eng::Object> _messageObj;
    std::string _message_send;

    void Serect_Set(const std::vector<std::string>& msg, eng::Object* obj, std::string send);
    void Btn_Put(int nam);
};

}  // namespace story
