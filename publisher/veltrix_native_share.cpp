#include "publisher/veltrix_native_share.hpp"

#include <system_error>

#include "engine/util/log.hpp"
#include "publisher/vx_core_utils.hpp"

namespace veltrix {

std::filesystem::path VeltrixNativeShare::Folder() const { return engine().storage().path(kFolder); }

void VeltrixNativeShare::Share(const std::string& title, const std::string& desc, const std::string& url,
                               const std::string& imagePath) {
    if (engine().device().is_editor()) return;
    VXCoreUtils::SocialShare(engine(), title, desc, url, imagePath);
}

void VeltrixNativeShare::ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url) {
    // The null picture tells the routine to capture the screen.
    start_routine(ShareRoutine(title, desc, url, nullptr));
}

void VeltrixNativeShare::ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                                      eng::PictureRef texture) {
    start_routine(ShareRoutine(title, desc, url, std::move(texture)));
}

eng::Routine VeltrixNativeShare::ShareRoutine(std::string title, std::string desc, std::string url,
                                              eng::PictureRef texture) {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        eng::log_info("create temp screenshot directory");
        std::filesystem::create_directories(folder, ec);
    }
    co_await eng::end_of_frame();
    const std::filesystem::path file = ImagePath();
    // The share must never carry the picture of an earlier one.
    std::filesystem::remove(file, ec);
    eng::ScreenCapture* capture = engine().screen_capture();
    const bool written = capture && (texture ? capture->write_picture(*texture, file) : capture->capture(file));
    if (!written) {
        // No picture, no share: the plugin would be handed a file that is not there.
        eng::log_warning("Share picture not written: " + file.string());
        co_return;
    }
    co_await eng::next_frame();
    co_await eng::end_of_frame();
    co_await eng::wait_real_seconds(0.2f);
    if (!engine().device().is_editor()) VXCoreUtils::SocialShare(engine(), title, desc, url, file.string());
}

}  // namespace veltrix
