#include "device/share_sheet.hpp"

#include <system_error>

#include "device/core_utils_plugin.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/palette.hpp"

namespace device {

namespace fs = std::filesystem;

ShareSheet::ShareSheet(eng::Engine& engine) : eng::PluginClass(kClassName), m_engine(engine) {
    static_method(plugin::share_sheet::kShare, [this](const eng::PluginArgs& a) {
        share(arg_text(a, 0), arg_text(a, 1));
        return eng::PluginValue{};
    });
}

ShareSheet* ShareSheet::of(eng::Engine& engine) {
    // The cast gives null both when nothing is found under the name and when what is found has
    // another type.
    return dynamic_cast<ShareSheet*>(engine.bridge().find(kClassName));
}

fs::path ShareSheet::folder() const { return m_engine.storage().path(kFolder); }

void ShareSheet::share(std::string text, std::string image_path) {
    Share s{std::move(text), std::move(image_path), {}, {}};
    std::error_code ec;
    if (!s.image_path.empty() && fs::is_regular_file(s.image_path, ec)) {
        fs::create_directories(folder(), ec);
        // Takes the first number without a picture: with share_1.png and share_2.png present, n
        // ends at 3.
        int n = 1;
        while (fs::exists(folder() / ("share_" + std::to_string(n) + ".png"), ec)) ++n;
        const std::string base = "share_" + std::to_string(n);
        // The text is written only after the picture has been copied, and the saved paths are set
        // only when both succeed.
        if (fs::copy_file(s.image_path, folder() / (base + ".png"), fs::copy_options::overwrite_existing, ec) &&
            m_engine.storage().write(folder() / (base + ".txt"), s.text)) {
            s.saved_image = folder() / (base + ".png");
            s.saved_text = folder() / (base + ".txt");
            eng::log_info("[Device] share saved to " + s.saved_image.string());
            show_notice("Shared: saved to " + s.saved_image.string());
        } else {
            eng::log_warning("[Device] share not saved in " + folder().string());
        }
    } else {
        eng::log_info("[Device] share without a picture: " + s.text);
    }
    m_shares.push_back(std::move(s));
}

void ShareSheet::show_notice(const std::string& text) {
    eng::World& world = m_engine.world();
    if (eng::Object* old = world.find(kNoticeName)) old->destroy();
    eng::Object* root = world.create(kNoticeName);
    root->add<eng::Canvas>()->set_sort_order(32000);  // the system's sheet is above the game

    eng::Object* plate = world.create("Plate", root);
    auto* rt = plate->add<eng::RectTransform>();
    rt->set_anchors({0.5f, 0}, {0.5f, 0});
    rt->set_pivot({0.5f, 0});
    rt->set_size_delta({600, 110});
    rt->set_anchored_position({0, 40});
    auto* back = plate->add<eng::Image>();
    back->set_color(frame::palette::Ink.with_alpha(0.85f));

    eng::Object* label = world.create("Text", plate);
    label->add<eng::RectTransform>()->stretch();
    auto* t = label->add<eng::Text>();
    t->set_text(text);
    t->set_font_size(20);
    t->set_alignment(eng::TextAnchor::MiddleCenter);
    t->set_color(frame::palette::Cream);

    world.detached_call_later(kNoticeSeconds, [notice = root->ref()] {
        if (eng::Object* o = notice.get()) o->destroy();
    }, true);
}

}  // namespace device
