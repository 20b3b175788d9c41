#pragma once
// Shares a text, a link and a picture through the device's share sheet. The
// picture (a capture of the screen, or a given one) is written as JPEG to
// "datas/screencapture.jpg" in the data folder, replacing the last one, and
// handed over by its full path a frame and 0.2 s later. In the editor the
// file is written but nothing is shared.
#include <filesystem>
#include <string>

#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "publisher/persistent_singleton.hpp"

namespace veltrix {

class VeltrixNativeShare : public PersistentSingleton<VeltrixNativeShare> {
public:
    static constexpr const char* kFolder = "datas";
    static constexpr const char* kFile = "screencapture.jpg";

    void Share(const std::string& title, const std::string& desc, const std::string& url,
               const std::string& imagePath);
    void ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url);
    // An absent picture shares a screen capture instead.
    void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                      eng::PictureRef texture);

    std::filesystem::path Folder() const;
    std::filesystem::path ImagePath() const { return Folder() / kFile; }

private:
    eng::Routine ShareRoutine(std::string title, std::string desc, std::string url, eng::PictureRef texture);
};

}  // namespace veltrix
