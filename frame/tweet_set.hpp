#pragma once
// TweetSet: the share button. Its press hands the share text (title and tag
// from the language table, then the game's address, Kihon::TweetURL) and a
// capture of the screen to the device's share sheet.
//
// The capture: the engine's screen capture, set by the drawing backend,
// saves what the screen shows as PNG at a path and says whether it did.
// Without one (builds without a drawing backend) the request is only logged
// and the share goes without a picture file.
#include <functional>
#include <string>

#include "plugin/names.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class Image;
}

namespace frame {

class TweetSet : public eng::Component {
public:
    // The share sheet's plugin class; its static "share"(text, image_path).
    static constexpr const char* kShareSheetClass = plugin::share_sheet::kClass;
    // The capture file, in the data folder (replaced at every share).
    static constexpr const char* kCaptureFile = "shares/capture.png";

    eng::Vec2 _mySize{900, 1400};
    // Not used by any operation.
    eng::Ref<eng::Object> _imageObj;
    eng::Ref<eng::Image> _image;
    eng::Color _color = eng::Color::white();

    // The button's handler.
    void BtnTweet();
    // "TweetTitle" \n "TweetTag" \n Kihon::TweetURL.
    static std::string share_text();

private:
    eng::Routine share(std::string text);
};

}  // namespace frame
