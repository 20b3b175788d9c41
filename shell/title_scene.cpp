/*
 * Builds the whole title screen in one pass: the front, the corner buttons, then one modal layer
 * after another. For each panel the manager is created first, so that its buttons can refer to it,
 * and its public fields are then pointed at the widgets just made. Layers are created in the order
 * in which they must cover each other. Only the loading cover is hidden here; the news and review
 * managers hide their own layers when they start.
 */
#include "shell/title_scene.hpp"

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/screen_kit.hpp"
#include "shell/ad_jisya_manager.hpp"
#include "shell/cregit_manager.hpp"
#include "shell/language_serect.hpp"
#include "shell/osirase_manager.hpp"
#include "shell/review_manager.hpp"
#include "shell/title_manager.hpp"
#include "shell/version_chk_manager.hpp"

namespace shell {

namespace {

namespace kit = frame::kit;
namespace palette = frame::palette;
using frame::GetLocalizedValue;

// A button press calls the manager if it is still there.
template <class T, class F>
std::function<void()> call(T* manager, F f) {
    // f is copied into the closure along with the reference, so a lambda that captured a loop
    // value such as on, code or i keeps the value of its own round. The reference is asked again
    // at each press, not once when the button is built.
    return [ref = eng::Ref<T>(manager), f] {
        if (T* m = ref.get()) f(*m);
    };
}

// The title's buttons take their colour from the tint, on the white button picture.
kit::ButtonStyle coral_button() {
    // Sets the picture alone; tint and label stay at the ButtonStyle defaults. The teal and quiet
    // styles start from this one, so a change here reaches them too.
    kit::ButtonStyle s;
    s.picture = "UI/Button_White";
    return s;
}

kit::ButtonStyle teal_button() {
    kit::ButtonStyle s = coral_button();
    s.tint = palette::Teal;
    s.label.size = 28;
    return s;
}

kit::ButtonStyle quiet_button() {
    kit::ButtonStyle s = coral_button();
    s.tint = palette::Sand;
    s.label.size = 26;
    s.label.color = palette::Ink;
    return s;
}

// A switch button: white tint so its look picture shows its own colours.
kit::ButtonStyle switch_button() {
    kit::ButtonStyle s;
    // Only the look a switch is built with: on the language buttons language_change replaces it as
    // soon as the panel's manager starts.
    s.picture = "UI/Switch_Off";
    s.tint = palette::White;
    s.label.size = 26;
    s.label.color = palette::Ink;
    return s;
}

SwitchLooks switch_looks(eng::Engine& engine) {
    // The order is fixed by SwitchLooks: selected first, unselected second. Swapping them would
    // mark every language except the chosen one.
    return {engine.resources().picture("UI/Switch_On"), engine.resources().picture("UI/Switch_Off")};
}

kit::LabelStyle heading() {
    kit::LabelStyle s;
    s.size = 38;
    s.color = palette::DeepTeal;
    s.bold = true;
    // Headings come from the language table and differ in length; best_fit lets a long one shrink
    // from 38 down to 24.
    s.best_fit = true;
    s.min_size = 24;
    return s;
}

kit::LabelStyle body(float size = 26, eng::TextAnchor align = eng::TextAnchor::MiddleLeft) {
    kit::LabelStyle s;
    s.size = size;
    s.align = align;
    s.best_fit = true;
    s.min_size = 16;
    return s;
}

// A modal layer: a full-screen backdrop that swallows touches, and its card.
struct Modal {
    eng::Object* layer;
    eng::Object* card;
};

Modal modal(eng::Object& canvas, const char* name, eng::Vec2 size, eng::Vec2 pos = {}) {
    eng::Object* layer = canvas.create_child(name);
    // The layer fills the canvas and its shade takes raycasts, so a touch beside the card does not
    // reach the buttons beneath. The card is a child of the layer, so switching the layer off
    // removes both; this is why the managers are given the layer to open and close.
    layer->add<eng::RectTransform>()->stretch();
    auto* shade = layer->add<eng::Image>();
    shade->set_color(palette::Backdrop);
    shade->set_raycast_target(true);
    eng::Object* card = &kit::panel(*layer, "Panel", size, pos)->object();
    return {layer, card};
}

eng::Image* stretch_picture(eng::Object& parent, const char* name, const char* picture) {
    eng::Object* o = parent.create_child(name);
    o->add<eng::RectTransform>()->stretch();
    auto* img = o->add<eng::Image>();
    img->set_picture(std::string_view(picture));
    img->set_raycast_target(false);
    return img;
}

void build_front(eng::Object& canvas, Title_Manager* title) {
    stretch_picture(canvas, "Haikei", "UI/Title_Back");
    // The picture follows the saved language at the moment the scene is built. A language change
    // passes through the loading scene and back, and that rebuild is what replaces this picture
    // and the localized texts.
    eng::Image* logo = kit::image(canvas, "Title", frame::title_image_path(frame::SaveData::Instance().My_Language),
                                  {580, 290}, {0, 330});
    logo->set_preserve_aspect(true);
    kit::LabelStyle version = body(22, eng::TextAnchor::MiddleRight);
    version.best_fit = false;
    // Left empty here; the Version_Text added to the same object writes the version when it
    // starts.
    eng::Text* ver = kit::label(canvas, "Version_Text", "", {200, 36}, {200, -540}, version);
    ver->object().add<Version_Text>();

    kit::ButtonStyle start_style = coral_button();
    start_style.label.size = 44;
    kit::button(canvas, title::kStart, GetLocalizedValue("Title_Start"), {380, 120}, {0, -300},
                call(title, [](Title_Manager& t) { t.Btn_Start(); }), start_style);
}

}  // namespace

void build_title(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    // Review_Manager searches the world for this when it starts, so it has to exist in the title
    // scene.
    world.create("Message_Manager")->add<frame::Message_Manager>();
    auto* title = world.create("Title_Manager")->add<Title_Manager>();
    build_front(canvas, title);
    // build_front returns nothing, so the start button is found again by its name; the version
    // check at the end of this function needs it.
    eng::Object* start = canvas.find_child(title::kStart);

    // The corner buttons: news and settings.
    eng::Object* news_button = &kit::button(canvas, title::kNewsButton, GetLocalizedValue("Title_News"), {220, 84},
                                            {-130, -440}, {}, teal_button())
                                    ->object();
    // Both corner buttons are built with an empty handler, because the managers they call do not
    // exist yet. Their set_on_click follows once each manager has been created.
    eng::Object* settings_button = &kit::button(canvas, title::kSettingsButton, GetLocalizedValue("Title_Settings"),
                                                {220, 84}, {130, -440}, {}, teal_button())
                                        ->object();

    // News.
    auto* osirase = world.create("Osirase_Manager")->add<Osirase_Manager>();
    Modal news = modal(canvas, title::kNewsPanel, {560, 760}, {0, 20});
    kit::label(*news.card, "Heading", GetLocalizedValue("Title_News"), {460, 60}, {0, 320}, heading());
    kit::LabelStyle news_style = body(26, eng::TextAnchor::UpperLeft);
    // Starts empty: oshirase_set writes the news here after the download, and a failed download
    // leaves it blank.
    osirase->_text = kit::label(*news.card, "Text", "", {470, 520}, {0, 20}, news_style);
    kit::button(*news.card, "Btn_Close", GetLocalizedValue("Btn_Exit"), {240, 84}, {0, -300},
                call(osirase, [](Osirase_Manager& m) { m.Btn_Osirase(0); }), quiet_button());
    osirase->_osirase = news.layer;
    // The manager needs the button as well as the panel, since in the publisher edition it hides
    // the button and fetches nothing.
    osirase->_btn_osirase = news_button;
    news_button->get<eng::Button>()->set_on_click(call(osirase, [](Osirase_Manager& m) { m.Btn_Osirase(1); }));

    // Review prompt (built before the settings, which open it).
    auto* review = world.create("Review_Manager")->add<Review_Manager>();
    Modal rv = modal(canvas, title::kReviewCanvas, {540, 420});
    // modal names each card "Panel"; this one gets a name of its own.
    rv.card->set_name(title::kReviewPanel);
    kit::label(*rv.card, "Text", GetLocalizedValue("Review_1"), {460, 190}, {0, 70},
               body(30, eng::TextAnchor::MiddleCenter));
    kit::button(*rv.card, "Btn_NG", GetLocalizedValue("Review_Later"), {210, 90}, {-120, -120},
                call(review, [](Review_Manager& m) { m.Btn_NG(); }), quiet_button());
    kit::button(*rv.card, "Btn_Ok", GetLocalizedValue("Review_Rate"), {210, 90}, {120, -120},
                call(review, [](Review_Manager& m) { m.Btn_Ok(); }), coral_button());
    review->_canvas = rv.layer;
    // Layer and card are both handed over because the manager hides each of them at its start and
    // Review_Set has to show each again.
    review->_review = rv.card;

    // Settings and credits.
    auto* cregit = world.create("Cregit_Manager")->add<Cregit_Manager>();
    settings_button->get<eng::Button>()->set_on_click(call(cregit, [](Cregit_Manager& m) { m.Btn_Open(); }));
    Modal cr = modal(canvas, title::kSettingsPanel, {580, 900}, {0, 10});
    eng::Object& card = *cr.card;
    kit::label(card, "Heading", GetLocalizedValue("Title_Settings"), {480, 60}, {0, 385}, heading());
    const std::pair<const char*, float> rows[] = {{"Setting_Se", 290}, {"Setting_Bgm", 190}};
    // First index is the row (0 Se, 1 Bgm), second the switch (0 on, 1 off). The second index runs
    // opposite to the value a press sends, where on is 1.
    std::array<std::array<eng::Ref<eng::Image>, 2>, 2> switches;
    for (int r = 0; r < 2; ++r) {
        const float y = rows[r].second;
        kit::label(card, std::string(rows[r].first) + "_Label", GetLocalizedValue(rows[r].first), {210, 70}, {-160, y},
                   body(28));
        // Counts down so that the on switch comes first. With r = 1 and on = 0 the button is
        // "Btn_Bgm_Off" at (205, 190), its press calls Btn_Bgm(0), and its image goes to
        // switches[1][1].
        for (int on = 1; on >= 0; --on) {
            const float x = on == 1 ? 70 : 205;
            const std::string name = std::string(r == 0 ? "Btn_Se_" : "Btn_Bgm_") + (on == 1 ? "On" : "Off");
            eng::Button* b = kit::button(card, name, GetLocalizedValue(on == 1 ? "Setting_On" : "Setting_Off"),
                                         {126, 80}, {x, y}, {}, switch_button());
            if (r == 0)
                b->set_on_click(call(cregit, [on](Cregit_Manager& m) { m.Btn_Se(on); }));
            else
                b->set_on_click(call(cregit, [on](Cregit_Manager& m) { m.Btn_Bgm(on); }));
            // Button [0] is the on switch, [1] the off switch.
            switches[static_cast<std::size_t>(r)][on == 1 ? 0 : 1] = b->object().get<eng::Image>();
        }
    }
    cregit->_btn_Sprite_Se = switches[0];
    cregit->_btn_Sprite_Bgm = switches[1];
    cregit->_Sprite_OnOff = switch_looks(engine);
    kit::button(card, "Btn_Language", GetLocalizedValue("Setting_Language"), {470, 84}, {0, 85},
                call(cregit, [](Cregit_Manager& m) { m.Btn_Language(); }), teal_button());

    // The three developer links hang on one node, so a single call can hide them together.
    // Btn_Privacy is a child of the card instead, which lets it stay when the node is hidden.
    eng::Object* links = kit::node(card, title::kLinks, {470, 190}, {0, -65});
    kit::button(*links, "Btn_Cr", GetLocalizedValue("Setting_Games"), {228, 80}, {-121, 50},
                call(cregit, [](Cregit_Manager& m) { m.Btn_Cr(); }), quiet_button());
    kit::button(*links, "Btn_Terms", GetLocalizedValue("Setting_Terms"), {228, 80}, {121, 50},
                call(cregit, [](Cregit_Manager& m) { m.Btn_Terms(); }), quiet_button());
    kit::button(*links, "Btn_Mail", GetLocalizedValue("Setting_Contact"), {470, 80}, {0, -45},
                call(cregit, [](Cregit_Manager& m) { m.Btn_Mail(); }), quiet_button());
    kit::button(card, "Btn_Privacy", GetLocalizedValue("Setting_Privacy"), {228, 80}, {-121, -215},
                call(cregit, [](Cregit_Manager& m) { m.Btn_Privacy(); }), quiet_button());
    // Kept in a variable because it lies outside the links node and has to be hidden separately.
    eng::Object* review_button = &kit::button(card, title::kReviewButton, GetLocalizedValue("Setting_Review"),
                                              {228, 80}, {121, -215},
                                              call(cregit, [](Cregit_Manager& m) { m.Btn_Review(); }), quiet_button())
                                      ->object();
    kit::button(card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {260, 88}, {0, -350},
                call(cregit, [](Cregit_Manager& m) { m.Btn_Exit(); }), coral_button());
    cregit->_canvas = cr.layer;
    cregit->tobrenny = links;
    cregit->review = review_button;
    // The settings panel reaches the review prompt through this reference, so the review manager
    // has to be created before this point.
    cregit->_review_Manager = review;

    // The language panel, over the settings.
    auto* language = world.create("Language_Serect")->add<Language_Serect>();
    Modal lang = modal(canvas, title::kLanguagePanel, {540, 780});
    kit::label(*lang.card, "Heading", GetLocalizedValue("Setting_Language"), {440, 60}, {0, 320}, heading());
    // The order must follow the language codes: names[i] labels the button that sends code i + 1.
    const char* names[kLanguageCount] = {"Language_En", "Language_Jp", "Language_Hans", "Language_Hant"};
    for (int i = 0; i < kLanguageCount; ++i) {
        // For i = 2 the code is 3: the button is "Btn_Language_3", labelled from "Language_Hans",
        // at height 215 - 200 = 15. Its image is stored in slot 2, the slot language_change
        // selects for code 3.
        const int code = i + 1;
        eng::Button* b = kit::button(*lang.card, std::string("Btn_Language_") + std::to_string(code),
                                     GetLocalizedValue(names[i]), {400, 84}, {0, 215 - 100.0f * static_cast<float>(i)},
                                     call(language, [code](Language_Serect& m) { m.Btn_Language(code); }),
                                     switch_button());
        language->_btn_Sprite_Language[static_cast<std::size_t>(i)] = b->object().get<eng::Image>();
    }
    kit::button(*lang.card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {210, 88}, {-120, -290},
                call(language, [](Language_Serect& m) { m.Btn_Exit(); }), quiet_button());
    kit::button(*lang.card, "Btn_Change", GetLocalizedValue("Language_Change"), {210, 88}, {120, -290},
                call(language, [](Language_Serect& m) { m.Btn_Change(); }), coral_button());
    language->_canvas = lang.layer;
    language->_Sprite_OnOff = switch_looks(engine);
    // Two managers share this layer: Language_Serect closes it through _canvas, and the settings
    // panel holds it as _language_Serect.
    cregit->_language_Serect = lang.layer;

    // Cross-promotion: the big banner (opened by nothing yet) and the list.
    auto* big = world.create("Ad_Jisya_Big_Manager")->add<Ad_Jisya_Big_Manager>();
    Modal banner = modal(canvas, title::kBannerCanvas, {560, 640});
    // Picture, text and download button share this group, so they can be hidden as one while
    // Btn_Exit, a child of the card, remains.
    eng::Object* group = kit::node(*banner.card, "Ad_Jisya", {520, 600});
    auto* picture = kit::node(*group, "Banner", {480, 180}, {0, 150})->add<eng::RawImage>();
    big->_ad_RawImage = picture;
    big->_text = kit::label(*group, "Text", "", {470, 130}, {0, -25}, body(28, eng::TextAnchor::MiddleCenter));
    kit::button(*group, "Btn_DL", GetLocalizedValue("Ad_Jisya_DL"), {300, 88}, {0, -150},
                call(big, [](Ad_Jisya_Big_Manager& m) { m.Bnt_DL(); }), coral_button());
    kit::button(*banner.card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {210, 80}, {0, -265},
                call(big, [](Ad_Jisya_Big_Manager& m) { m.Btn_Exit(); }), quiet_button());
    big->_canvas = banner.layer;
    big->_ad_jisya = group;

    auto* list = world.create("Ad_Jisya_List_Manager")->add<Ad_Jisya_List_Manager>();
    Modal ads = modal(canvas, title::kListCanvas, {580, 880});
    kit::label(*ads.card, "Heading", GetLocalizedValue("Ad_Jisya_Title"), {480, 60}, {0, 375}, heading());
    for (int i = 0; i < kAdListSlots; ++i) {
        // Slots go down in steps of 190: slot 0 is at 225 and slot 1 at 35. Each is 170 high,
        // which leaves a gap of 20.
        const float y = 225 - 190.0f * static_cast<float>(i);
        // The whole row is the button, and it sends its own slot number to Bnt_DL.
        eng::Button* slot = kit::button(*ads.card, "Ad_" + std::to_string(i), "", {500, 170}, {0, y},
                                        call(list, [i](Ad_Jisya_List_Manager& m) { m.Bnt_DL(i); }));
        slot->object().get<eng::Image>()->set_picture(std::string_view("UI/Panel"));
        slot->object().get<eng::Image>()->set_borders(36, 44, 36, 36);
        slot->object().get<eng::Image>()->set_color(palette::Sand);
        // The three arrays run in parallel: one index must mean the same row in all of them, and
        // the same i is what the row's press sends.
        const auto idx = static_cast<std::size_t>(i);
        list->_ad_RawImage[idx] = kit::node(slot->object(), "Icon", {124, 124}, {-165, 4})->add<eng::RawImage>();
        list->_text[idx] = kit::label(slot->object(), "Text", "", {300, 130}, {70, 4}, body(24));
        list->_ad_jisya[idx] = &slot->object();
    }
    kit::button(*ads.card, "Btn_Other", GetLocalizedValue("Ad_Jisya_Other"), {250, 84}, {-130, -360},
                call(list, [](Ad_Jisya_List_Manager& m) { m.Bnt_Other(); }), teal_button());
    kit::button(*ads.card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {210, 84}, {140, -360},
                call(list, [](Ad_Jisya_List_Manager& m) { m.Btn_Exit(); }), quiet_button());
    list->_canvas = ads.layer;

    // The cover while a new language loads.
    eng::Object* cover = canvas.create_child(title::kLoading);
    cover->add<eng::RectTransform>()->stretch();
    auto* shade = cover->add<eng::Image>();
    shade->set_color(palette::Backdrop);
    // Created after all the panels and taking raycasts, the cover keeps the buttons below from
    // being pressed between Btn_Change and the change of scene.
    shade->set_raycast_target(true);
    kit::label(*cover, "Text", GetLocalizedValue("Title_Loading"), {480, 80}, {0, 0},
               [] {
                   kit::LabelStyle s;
                   s.size = 36;
                   s.color = palette::Cream;
                   s.bold = true;
                   return s;
               }());
    // Stays off until Language_Serect::Btn_Change switches it on through the reference set next.
    // Nothing has to switch it off again, as the title is left at once.
    cover->set_active(false);
    language->_loading = cover;

    // Receives the start button found earlier, which is to be shown only once the version has
    // passed.
    world.create("VersionChk_Manager")->add<VersionChk_Manager>(start);
}

}  // namespace shell
