#include "frame/log_menu.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/codec.hpp"
#include "frame/kihon.hpp"
#include "frame/screen_kit.hpp"

namespace frame {

namespace {
constexpr int kConsoleSortOrder = 900;
}

void LogMenu::on_create() {
    // A later console leaves before it subscribes, so it never collects messages beside the first
    // one.
    for (eng::Object* other : world().find_all_by_label(kLogMenuLabel)) {
        if (other != &object()) {
            object().destroy();
            return;
        }
    }
    object().set_label(kLogMenuLabel);
    object().set_persistent();
    if (!My_Data_Constants::Kihon::Instance().Debug_Log_Screen) {
        object().set_active(false);
        return;
    }
    // The callback captures a bare this, so the connection must not outlive the component;
    // on_destroy() cuts it.
    m_connection = eng::Log::get().subscribe([this](const eng::LogEntry& entry) {
        const LogType type = entry.level == eng::LogLevel::Error     ? LogType::Error
                             : entry.level == eng::LogLevel::Warning ? LogType::Warning
                                                                      : LogType::Log;
        OnLogMessage(entry.text, "", type);
    });
    if (eng::Object* view = _scroll_View.get()) view->set_active(_chk);
}

void LogMenu::on_destroy() { m_connection.disconnect(); }

std::string LogMenu::format(std::string_view text, std::string_view stack_trace, LogType type) {
    // An empty result makes OnLogMessage() return without adding even a line feed. Engine entries
    // arrive with an empty stack trace, so their errors take the shorter red form below.
    if (type == LogType::Warning || text.empty()) return "";
    if (type == LogType::Error && !stack_trace.empty())
        return "<color=red>" + std::string(text) + "\n" + std::string(stack_trace) + "</color>";
    if (type == LogType::Error || type == LogType::Exception) return "<color=red>" + std::string(text) + "</color>";
    return std::string(text);
}

void LogMenu::OnLogMessage(std::string_view i_logText, std::string_view i_stackTrace, LogType i_type) {
    const std::string line = format(i_logText, i_stackTrace, i_type);
    if (line.empty()) return;
    m_text += line;
    m_text += '\n';
    if (m_text.size() > kMaxText) {
        // Drop the oldest lines whole, so no tag or character is cut in two.
        std::size_t cut = m_text.size() - kMaxText;
        // With 16400 bytes held and a limit of 16384, the search starts at byte 16; if the next
        // line feed is at 40, 41 bytes go and 16359 stay. A single-line message longer than the
        // limit is dropped itself, along with everything before it.
        const std::size_t next_line = m_text.find('\n', cut);
        cut = next_line == std::string::npos ? m_text.size() : next_line + 1;
        m_text.erase(0, cut);
    }
    show_text();
}

bool LogMenu::at_newest() const {
    const eng::ScrollRect* scroll = m_scroll.get();
    return !scroll || scroll->vertical_normalized_position() <= 0.001f;
}

void LogMenu::show_text() {
    eng::Text* t = m_textUI.get();
    if (!t) return;
    // New lines keep the newest in view, unless the developer has scrolled up to read.
    const bool follow = at_newest();
    t->set_text(m_text);
    eng::ScrollRect* scroll = m_scroll.get();
    eng::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // The content is as tall as the text (at least the view), so the scroll reaches every line.
    const float view_height = scroll->viewport()->rect().h;
    content->set_size_delta({0, std::max(view_height, t->preferred_height() + 2 * kTextMargin)});
    if (follow) show_newest();
}

void LogMenu::show_newest() {
    if (eng::ScrollRect* scroll = m_scroll.get()) {
        scroll->set_velocity({0, 0});
        scroll->set_vertical_normalized_position(0);
    }
}

void LogMenu::Btn_OnOff() {
    _chk = !_chk;
    if (eng::Object* view = _scroll_View.get()) view->set_active(_chk);
    if (_chk) show_newest();
}

void LogMenu::Btn_Clear() {
    m_text.clear();
    show_text();
}

std::string LogMenu::mail_link(std::string_view address, std::string_view log) {
    // Encoding is needed because a raw "&" or line feed in the log would break up the link's
    // fields. The address goes in as it is.
    return "mailto:" + std::string(address) + "?subject=" + eng::percent_encode("ログ送信") +
           "&body=" + eng::percent_encode(log);
}

void LogMenu::Btn_Mail() {
    engine().device().open_url(mail_link(engine().config().get(kSupportMailKey, kSupportMailDefault), m_text));
}

eng::Object* build_log_menu(eng::Engine& engine) {
    eng::Object* root = engine.world().create("LogMenu");
    root->add<eng::Canvas>()->set_sort_order(kConsoleSortOrder);
    eng::Object* view = kit::node(*root, "Scroll_View", {600, 420}, {0, 290});
    kit::fill(*view, "Back", palette::Ink.with_alpha(0.85f), {600, 420});
    kit::ScrollList list = kit::scroll_list(*view, "Log", {580, 400});
    list.content->set_size_delta({0, 400});
    kit::LabelStyle style;
    style.size = 18;
    style.color = palette::Cream;
    style.align = eng::TextAnchor::LowerLeft;
    eng::Text* text = kit::label(list.content->object(), "Text", "", {560, 380}, {}, style);
    // The text fills the content, which show_text sizes to it.
    auto* text_rect = text->object().get<eng::RectTransform>();
    text_rect->stretch();
    text_rect->set_size_delta({-2 * LogMenu::kTextMargin, -2 * LogMenu::kTextMargin});

    kit::ButtonStyle small;
    small.picture = "UI/Button_White";
    small.label.size = 22;
    small.tint = palette::DeepTeal;
    small.label.color = palette::Cream;  // dark lettering is lost on deep teal
    auto* menu = root->add<LogMenu>();
    menu->m_textUI = text;
    menu->_scroll_View = view;
    menu->m_scroll = list.scroll;
    const eng::Ref<LogMenu> ref(menu);
    auto call = [ref](void (LogMenu::*f)()) {
        return [ref, f] {
            if (LogMenu* m = ref.get()) (m->*f)();
        };
    };
    kit::button(*root, "Btn_OnOff", "Log", {120, 56}, {-230, 520}, call(&LogMenu::Btn_OnOff), small);
    kit::button(*root, "Btn_Clear", "Clear", {120, 56}, {-100, 520}, call(&LogMenu::Btn_Clear), small);
    kit::button(*root, "Btn_Mail", "Mail", {120, 56}, {30, 520}, call(&LogMenu::Btn_Mail), small);
    return root;
}

}  // namespace frame
