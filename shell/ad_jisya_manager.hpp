#pragma once
// The developer's own cross-promotion: one big banner picked at random
// (Ad_Jisya_Big_Manager) and a list of entries (Ad_Jisya_List_Manager), each
// with a picture, a text in the player's language and a store link, all read
// from the settings server under "ad_big/" and "ad_list/". Each start of
// either screen counts a visit in SaveData::Ad_Jisya_Cnt (not with the
// developer console on).
//
// Rules:
// - One fetch runs at a time per screen: asking again while it runs is skipped.
// - A slot shows only when its picture passed the picture check and its text
//   line has its second field; otherwise it stays hidden and the reason is logged.
// - Links leave the game through the device only with the allowed schemes;
//   an empty link or an index past the list does nothing.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class RawImage;
class Text;
}  // namespace eng

namespace shell {

inline constexpr int kAdListSlots = 3;

class Ad_Jisya_Big_Manager : public eng::Component {
public:
    void ad_set();
    void Bnt_DL();
    void Btn_Exit();
    bool fetching() const { return !m_fetch.done(); }

    eng::Ref<eng::Object> _canvas;
    eng::Ref<eng::Object> _ad_jisya;
    eng::Ref<eng::RawImage> _ad_RawImage;
    eng::Ref<eng::Text> _text;
    std::string _ad_url;
    int _ad_nam = 0;

protected:
    void on_start() override;

private:
    eng::Routine fetch();
    eng::RoutineRef m_fetch;
};

class Ad_Jisya_List_Manager : public eng::Component {
public:
    Ad_Jisya_List_Manager();

    void ad_set();
    void Bnt_DL(int nam);
    void Bnt_Other();
    void Btn_Exit();
    bool fetching() const { return !m_fetch.done(); }

    eng::Ref<eng::Object> _canvas;
    std::vector<eng::Ref<eng::Object>> _ad_jisya;
    std::vector<eng::Ref<eng::RawImage>> _ad_RawImage;
    std::vector<eng::Ref<eng::Text>> _text;
    std::vector<std::string> _ad_url;
    std::vector<std::string> _ad_setumei;

protected:
    void on_start() override;

private:
    eng::Routine fetch();
    eng::RoutineRef m_fetch;
};

// The big banner's screen (opened by nothing: it only counts its visit) and
// the list screen, each on a layer of its own.
Ad_Jisya_Big_Manager* build_banner(eng::Engine& engine, eng::Object& canvas);
Ad_Jisya_List_Manager* build_list(eng::Engine& engine, eng::Object& canvas);

// Opens a link from the server if it may leave the game (see above).
void open_server_link(eng::Engine& engine, const std::string& url);

}  // namespace shell
