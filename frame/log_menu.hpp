#pragma once
// LogMenu: the developers' on-screen log console. One per process: it labels
// its object "LogMenu" and keeps it across scenes; a later one removes its
// own object. While Kihon::Debug_Log_Screen is off it switches its object
// off and does not listen to the log at all.
//
// Every engine log line but warnings is appended (errors in red), and the
// text keeps only its newest kMaxText bytes, cut at a line start, so a long
// run does not grow it without end. The mail button hands the log to the
// device's link opener as a mail with its subject and body percent-encoded.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/util/log.hpp"

namespace eng {
class Engine;
class ScrollRect;
class Text;
}  // namespace eng

namespace frame {

inline constexpr const char* kLogMenuLabel = "LogMenu";
inline constexpr const char* kSupportMailKey = "shell.contact_mail";
inline constexpr const char* kSupportMailDefault = "support@museum.example";

class LogMenu : public eng::Component {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };
    static constexpr std::size_t kMaxText = 16 * 1024;
    static constexpr float kTextMargin = 10;  // between the text and the content's edges

    void Btn_OnOff();
    void Btn_Clear();
    void Btn_Mail();
    void OnLogMessage(std::string_view i_logText, std::string_view i_stackTrace, LogType i_type);

    // The line a message adds (without its line feed); "" when it adds none.
    static std::string format(std::string_view text, std::string_view stack_trace, LogType type);
    // "mailto:<address>?subject=<ログ送信>&body=<log>", values percent-encoded.
    static std::string mail_link(std::string_view address, std::string_view log);

    bool listening() const { return m_connection.connected(); }
    const std::string& text() const { return m_text; }

    eng::Ref<eng::Text> m_textUI;
    eng::Ref<eng::Object> _scroll_View;
    eng::Ref<eng::ScrollRect> m_scroll;  // the log's scroll list, which show_text sizes and follows
    bool _chk = true;

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void show_text();
    // Scrolls to the last line.
    void show_newest();
    // Whether the view shows the last line (it follows new ones only then).
    bool at_newest() const;

    eng::LogConnection m_connection;
    std::string m_text;
};

// The console's screen, on a persistent object of its own (its own canvas
// above every scene's): the log in a scroll view and the On/Off, Clear and
// Mail buttons. Switched off unless the console setting is on.
eng::Object* build_log_menu(eng::Engine& engine);

}  // namespace frame
