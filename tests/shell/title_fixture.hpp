#pragma once
// The title scene with the settings server scripted: the shell fixture booted
// to "Title", with helpers to read and answer the windows and to swap the
// publisher switches file.
#include <string>
#include <vector>

#include "engine/core/bridge.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "frame/frame.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "shell/ad_jisya_manager.hpp"
#include "shell/cregit_manager.hpp"
#include "shell/language_serect.hpp"
#include "shell/osirase_manager.hpp"
#include "shell/remote_files.hpp"
#include "shell/review_manager.hpp"
#include "shell/title_manager.hpp"
#include "shell/title_scene.hpp"
#include "shell/version_chk_manager.hpp"
#include "shell_fixture.hpp"

namespace shell_test {

inline constexpr const char* kBase = "https://settings.test/";
inline std::string remote(const std::string& path) { return std::string(kBase) + "52/" + path; }

// A PNG of that size that decodes (see tests/pictures.hpp).
std::string tiny_png(int width = 1, int height = 1);

// Every glyph `glyph` of the frame is drawn no taller than `label`'s box
// and cut to `label`'s panel (its parent); false, with why, otherwise.
::testing::AssertionResult drawn_within_panel(eng::Engine& engine, eng::Object& label, const std::string& glyph);

struct WindowView {
    eng::Object* root;
    std::string text;
    std::vector<std::string> buttons;
};

class TitleTest : public ShellTest {
protected:
    // The edition switch off unless `publisher`; Version.csv answers `version`.
    void make_title(bool publisher = false, std::string version = "2\n", eng::Config config = {});
    // Boots a player past the prologue to the title and runs a few frames.
    void enter_title(int language = 1);
    // Forgets the engine, the process state and the data folder, for the next case.
    void fresh();
    // Replaces the packed publisher switches ("" : no file).
    void use_game_conf(std::string json);

    eng::World& world() { return h->engine().world(); }
    template <class T>
    T* manager() {
        return world().find_component<T>();
    }
    // Windows still standing, oldest first.
    std::vector<WindowView> windows();
    // Taps button i of a window, as the player does (tests/screen_tap.hpp).
    void press(const WindowView& w, int i);
    // Taps a button by its path under the canvas, as the player does.
    void click(const std::string& path);
    // Taps the object once the scene's fade is over.
    void tap_on(eng::Object* o, const std::string& what);
    eng::Object* under_canvas(const std::string& path);
    static bool shown(const eng::Ref<eng::Object>& o) { return o.get() && o.get()->active_in_hierarchy(); }
    const std::vector<std::string>& opened() { return h->engine().device().opened_urls(); }
    std::vector<std::string> requests_of(const std::string& path);
};

}  // namespace shell_test
