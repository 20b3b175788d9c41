#include "shell/title_scene.hpp"

#include "frame/message_manager.hpp"
#include "shell/ad_jisya_manager.hpp"
#include "shell/cregit_manager.hpp"
#include "shell/language_serect.hpp"
#include "shell/osirase_manager.hpp"
#include "shell/review_manager.hpp"
#include "shell/title_manager.hpp"
#include "shell/version_chk_manager.hpp"

namespace shell {

void build_title(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    world.create("Message_Manager")->add<frame::Message_Manager>();
    const TitleFront front = build_title_front(engine, canvas);
    build_news(engine, canvas, *front.corner_row);
    Review_Manager* review = build_review(engine, canvas);  // before the settings, which open it
    Cregit_Manager* settings = build_settings(engine, canvas, *front.corner_row, review);
    settings->_language_Serect = build_language(engine, canvas)->_canvas;
    build_banner(engine, canvas);
    build_list(engine, canvas);
    world.create("VersionChk_Manager")->add<VersionChk_Manager>(front.start);
}

}  // namespace shell
