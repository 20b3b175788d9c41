#pragma once
// Cregit_Manager: the settings and credits panel of the title: the sound
// switches (record and stored volumes move together), the language panel,
// the links to the developer's and the publisher's pages, the review prompt
// and the contact mail. Without the publisher's external-links switch the
// developer's links and the review button are hidden; privacy stays.
//
// The scene sets the fields; the buttons call the public methods.
#include <array>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

namespace eng {
class Image;
}

namespace shell {

class Review_Manager;

// Where the panel's links go: settings of the build.
inline constexpr const char* kContactMailKey = "shell.contact_mail";
inline constexpr const char* kContactMailDefault = "support@museum.example";
inline constexpr const char* kPublisherHostKey = "publisher.games_host";
inline constexpr const char* kPublisherHostDefault = "games.publisher.example";

// The look of a switch button: [0] selected, [1] unselected.
using SwitchLooks = std::array<eng::PictureRef, 2>;
void set_switch_look(eng::Image* button, const eng::PictureRef& look);

class Cregit_Manager : public eng::Component {
public:
    void se_set(int n);
    void bgm_set(int n);
    void Btn_Se(int n);
    void Btn_Bgm(int n);
    void Btn_Language();
    void Btn_Cr();
    void Btn_Privacy();
    void Btn_Terms();
    void Btn_Review();
    void Btn_Mail();
    void Btn_Open();
    void Btn_Exit();

    // "https://<publisher host>/PrivacyPolicy.html".
    static std::string privacy_page(eng::Engine& engine);
    // "mailto:<address>?subject=<percent-encoded 問い合わせ：App_Nam>&body=".
    static std::string mail_link(eng::Engine& engine);

    eng::Ref<eng::Object> _canvas;
    eng::Ref<eng::Object> tobrenny;
    eng::Ref<eng::Object> review;
    eng::Ref<Review_Manager> _review_Manager;
    eng::Ref<eng::Object> _language_Serect;
    SwitchLooks _Sprite_OnOff;
    std::array<eng::Ref<eng::Image>, 2> _btn_Sprite_Se;
    std::array<eng::Ref<eng::Image>, 2> _btn_Sprite_Bgm;

protected:
    void on_start() override;

private:
    // Which switch of the pair is on (0 off, 1 on); false for any other n.
    bool set_pair(std::array<eng::Ref<eng::Image>, 2>& pair, int n);
    void apply_volumes();
};

// The settings and credits panel, and its button in the title's corner row.
// Its rows close up when the links are hidden.
Cregit_Manager* build_settings(eng::Engine& engine, eng::Object& canvas, eng::Object& corner_row,
                               Review_Manager* review);

}  // namespace shell
