#pragma once
// The publisher web server's three fetches: the ad info, the panel JSON and
// an item picture, over the engine's HTTP (completions run inside the
// engine's poll, on the main thread). Every request ends in exactly one of
// its two callbacks, or in neither only when the engine never finishes it:
//   success status   JSON: the body with trailing CR, LF, blanks, ";" and ","
//                    cut, if it then starts with "{" and ends with "}"; else
//                    onFail("not a valid json"). Picture: a PNG or JPEG of
//                    sane size, else onFail.
//   other status     onFail("Server answered with status N")
//   aborted          onFail("Request Aborted!")
//   connect time-out onFail("Connection Timed Out!")
//   time-out         onFail("Processing the request Timed Out!")
//   other errors     onFail("Request Finished with Error! " + what went wrong)
//
// Settings: "publisher.web_base" (scheme and host of the publisher's web
// server, "https://web.publisher.example").
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "publisher/web_ad_info.hpp"

namespace veltrix::webview {

// A downloaded item picture.
struct WebTexture {
    eng::Bytes bytes;
    int width = 0, height = 0;
};

class YarrikAdAdc {
public:
    using OnText = std::function<void(const std::string&)>;
    using OnFail = std::function<void(const std::string&)>;
    using OnInfo = std::function<void(const WebAdInfo&)>;
    using OnTexture = std::function<void(const eng::Ref<eng::Object>& parent, WebTexture texture)>;

    static constexpr double kJsonTimeout = 2;
    static constexpr double kTextureTimeout = 10;
    static constexpr std::size_t kMaxJsonBytes = 256 * 1024;
    static constexpr std::size_t kMaxTextureBytes = 4 * 1024 * 1024;
    static constexpr int kMaxTextureSide = 4096;

    // Scheme and host, without a trailing slash.
    static std::string WebBase(eng::Engine& engine);
    // "ios" on an iPhone, "android" everywhere else.
    static std::string PlatformWord(eng::Platform platform);
    // Query values are percent-encoded.
    static std::string AdInfoUrl(eng::Engine& engine, std::string_view packageName, std::string_view channelName);
    static std::string PanelUrl(eng::Engine& engine, std::string_view packageName, std::string_view channelName,
                                eng::Platform platform);

    // The ad info as a record; a text that is no such record is a failure.
    static eng::HttpHandle FetchYarrikAdcInfo(eng::Engine& engine, const std::string& packageName,
                                              const std::string& channelName, OnInfo onSuccess, OnFail onFail);
    static eng::HttpHandle HTTPReqJson(eng::Engine& engine, const std::string& uri, OnText onSuccess, OnFail onFail);
    // Only http and https addresses are fetched. `parent` comes back as it is
    // then (null once destroyed).
    static eng::HttpHandle HTTPFetchTexture(eng::Engine& engine, eng::Object* parent, const std::string& url,
                                            OnTexture onSuccess, OnFail onFail);
    static void FetchIDFA() {}

    // The JSON gate on a body: the trimmed text, or nothing.
    static std::optional<std::string> AcceptJson(std::string body);
    // Width and height of a PNG or JPEG, or nothing.
    static std::optional<std::pair<int, int>> PictureSize(const eng::Bytes& bytes);
};

}  // namespace veltrix::webview
