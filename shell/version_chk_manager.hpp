#pragma once
// VersionChk_Manager: on the title, keeps the start button hidden until the
// one-number file "Version.csv" says this build may be played. -1 ends the
// service; a number above Kihon::Ver_Nam asks for the update (one button when
// the start button is there, Exit or Update without it). Up to three attempts;
// a failed download, an empty file or a first cell that is not a whole number
// counts as failed. After the third, a window says so and the start stays hidden.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "shell/window_list.hpp"
#include "engine/core/routine.hpp"

namespace frame {
class MessageWindow;
}

namespace shell {

inline constexpr const char* kVersionFile = "Version.csv";

class VersionChk_Manager : public eng::Component {
public:
    // start_obj: the title's start button, or null.
    explicit VersionChk_Manager(eng::Object* start_obj = nullptr);

    // Window answers; each closes the newest window it opened.
    void Massage_End(int n);
    void Massage_VersionNg(int n);
    void Massage_VersionUp_Kyousei(int n);
    void Massage_VersionUp_Serect(int n);
    void start_set();
    void update_set();

    // "market://details?id=<package>".
    static std::string store_page();
    // The number in the first cell, or nothing.
    static std::optional<int> read_version(std::string_view body);

    eng::Ref<eng::Object> _startObj;
    frame::MessageScript _mesageScript;  // the scene's window builder
    WindowList _mesageWindow;
    bool chk = true;
    int _retry_cnt = 0;
    int _retry_max = 3;

protected:
    void on_create() override;
    void on_start() override;

private:
    eng::Routine check();
    void open_window(std::string_view text_key, std::string_view handler, const std::vector<std::string>& button_keys);
    void close_newest();
};

}  // namespace shell
