/*
 * Sends the share text and a screen capture's path to the share sheet. BtnTweet() builds the text
 * at the press and starts share(), which waits for the end of the frame, removes the old capture,
 * asks for a new one and then calls the plugin.
 */
#include "frame/tweet_set.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"

namespace frame {

std::string TweetSet::share_text() {
    return GetLocalizedValue("TweetTitle") + "\n" + GetLocalizedValue("TweetTag") + "\n" +
           My_Data_Constants::Kihon::Instance().TweetURL;
}

void TweetSet::BtnTweet() { start_routine(share(share_text())); }

eng::Routine TweetSet::share(std::string text) {
    // The capture shows the frame as drawn, button press included.
    co_await eng::end_of_frame();
    const std::filesystem::path file = engine().storage().path(kCaptureFile);
    // Passing ec keeps a failed folder or file operation from throwing out of the routine.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // An old capture must never go out with this share.
    std::filesystem::remove(file, ec);
    if (eng::ScreenCapture* capture = engine().screen_capture()) {
        if (!capture->capture(file)) eng::log_warning("Screen capture failed: " + file.string());
    } else {
        eng::log_info("Screen capture requested: " + file.string() + " (no drawing backend)");
    }
    // Reached whether or not a capture was made, so the text still goes out.
    engine().bridge().call_static(kShareSheetClass, plugin::share_sheet::kShare, {text, file.string()});
}

}  // namespace frame
