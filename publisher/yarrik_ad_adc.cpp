#include "publisher/yarrik_ad_adc.hpp"

#include <exception>

#include "engine/net/http_outcome.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix::webview {

namespace {

// The failure text of a request that did not end in a success status.
std::string failure_text(const eng::HttpRequest& request) {
    // A reply with a bad status is told apart first, by the result; the remaining cases are read
    // from the error string. An empty error still gives a readable text, ending in "No Exception".
    if (request.result == eng::HttpResult::ProtocolError)
        return "Server answered with status " + std::to_string(request.status);
    if (request.error == eng::kErrorAborted) return "Request Aborted!";
    if (request.error == eng::kErrorConnectTimeout) return "Connection Timed Out!";
    if (request.error == eng::kErrorTimeout) return "Processing the request Timed Out!";
    return "Request Finished with Error! " + (request.error.empty() ? std::string("No Exception") : request.error);
}

// The abort is recognised by its exact text, so this string and the one in failure_text must
// change together. An abort is logged as a warning without the address, other failures as errors
// with it.
void report_failure(const eng::HttpRequest& request, const std::string& text) {
    if (text == "Request Aborted!")
        eng::log_warning(text);
    else
        eng::log_error(text + " (" + request.url + ")");
}

bool fetchable(std::string_view url) {
    const std::string lower = eng::to_lower_ascii(url.substr(0, 8));
    return eng::starts_with(lower, "http://") || eng::starts_with(lower, "https://");
}

// Big-endian reads without a bounds check: the caller must have made sure the bytes exist. The
// bytes 0x01 0x2C give 256 + 44 = 300.
int be16(const eng::Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
int be32(const eng::Bytes& b, std::size_t at) {
    // The top byte is shifted as unsigned because a set high bit would not fit a signed int. Such
    // a value comes out negative, and HTTPFetchTexture refuses it with its test for sides of 0 or
    // less.
    return static_cast<int>((static_cast<unsigned>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
}

}  // namespace

// All trailing slashes go, so the "/ads/" the callers append never yields a double slash.
std::string YarrikAdAdc::WebBase(eng::Engine& engine) {
    std::string base = engine.config().get("publisher.web_base", "https://web.publisher.example");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string YarrikAdAdc::PlatformWord(eng::Platform platform) {
    return platform == eng::Platform::IPhone ? "ios" : "android";
}

std::string YarrikAdAdc::AdInfoUrl(eng::Engine& engine, std::string_view packageName, std::string_view channelName) {
    return WebBase(engine) + "/ads/?p=" + PlatformWord(engine.device().platform()) +
           "&b=" + eng::percent_encode(packageName) + "&f=json&c=" + eng::percent_encode(channelName);
}

// Differs from AdInfoUrl in the added "v=2" and in taking the platform from the caller instead of
// the device.
std::string YarrikAdAdc::PanelUrl(eng::Engine& engine, std::string_view packageName, std::string_view channelName,
                                  eng::Platform platform) {
    return WebBase(engine) + "/ads/?p=" + PlatformWord(platform) + "&b=" + eng::percent_encode(packageName) +
           "&f=json&v=2&c=" + eng::percent_encode(channelName);
}

// A cheap gate, not a parser: {"a":1}; followed by a line end becomes {"a":1}, while a list or an
// HTML page is refused. Text between the braces may still be bad JSON, so callers have to parse
// with care.
std::optional<std::string> YarrikAdAdc::AcceptJson(std::string body) {
    while (!body.empty() && std::string_view("\r\n ;,").find(body.back()) != std::string_view::npos) body.pop_back();
    // The empty test must stay first, as front and back are undefined on an empty string.
    if (body.empty() || body.front() != '{' || body.back() != '}') return std::nullopt;
    return body;
}

eng::HttpHandle YarrikAdAdc::HTTPReqJson(eng::Engine& engine, const std::string& uri, OnText onSuccess,
                                         OnFail onFail) {
    eng::HttpOptions options;
    options.connect_timeout_s = kJsonTimeout;
    options.total_timeout_s = kJsonTimeout;
    options.max_body_bytes = kMaxJsonBytes;
    eng::HttpHandle request = engine.http().get(uri, options);
    // The handler is attached after get has returned; this works because completions run later,
    // inside the engine's poll. Both callbacks may be empty, hence the tests before each call.
    request->on_done = [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](eng::HttpRequest& r) {
        if (r.ok()) {
            if (std::optional<std::string> text = AcceptJson(r.body)) {
                if (onSuccess) onSuccess(*text);
            } else if (onFail) {
                onFail("not a valid json");
            }
            // A success status ends here even when the body was refused, so the failure branch
            // below cannot report the same request twice.
            return;
        }
        const std::string text = failure_text(r);
        report_failure(r, text);
        if (onFail) onFail(text);
    };
    return request;
}

eng::HttpHandle YarrikAdAdc::FetchYarrikAdcInfo(eng::Engine& engine, const std::string& packageName,
                                                const std::string& channelName, OnInfo onSuccess, OnFail onFail) {
    // Both lambdas below need the failure callback, and it can be moved only once, so they share
    // one copy. The pointer is always set; the function inside it may be empty.
    auto fail = std::make_shared<OnFail>(std::move(onFail));
    return HTTPReqJson(
        engine, AdInfoUrl(engine, packageName, channelName),
        [onSuccess = std::move(onSuccess), fail](const std::string& text) {
            std::optional<eng::Json> json;
            // AcceptJson looked only at the outer braces, so parsing can still throw. The
            // exception is logged here and leaves json empty, which the next test turns into an
            // ordinary failure.
            try {
                json = FrameworkUtils::JsonDeserialize(text);
            } catch (const std::exception& e) {
                eng::log_error(e.what());
            }
            if (!json || !json->is_object()) {
                if (*fail) (*fail)("not a valid ad info");
                return;
            }
            if (onSuccess) onSuccess(WebAdInfo::from_json(*json));
        },
        [fail](const std::string& message) {
            if (*fail) (*fail)(message);
        });
}

eng::HttpHandle YarrikAdAdc::HTTPFetchTexture(eng::Engine& engine, eng::Object* parent, const std::string& url,
                                              OnTexture onSuccess, OnFail onFail) {
    if (!fetchable(url)) {
        // Only web addresses: no file:// or other scheme reaches the HTTP client.
        eng::log_warning("Picture address refused: " + url);
        if (onFail) onFail("Request Finished with Error! not a web address");
        return nullptr;
    }
    eng::HttpOptions options;
    options.connect_timeout_s = kTextureTimeout;
    options.total_timeout_s = kTextureTimeout;
    options.max_body_bytes = kMaxTextureBytes;
    eng::HttpHandle request = engine.http().get(url, options);
    request->on_done = [&engine, owner = eng::Ref<eng::Object>(parent), onSuccess = std::move(onSuccess),
                        onFail = std::move(onFail)](eng::HttpRequest& r) {
        if (r.ok()) {
            eng::Bytes bytes(r.body.begin(), r.body.end());
            const auto size = PictureSize(bytes);
            if (!size || size->first <= 0 || size->second <= 0 || size->first > kMaxTextureSide ||
                size->second > kMaxTextureSide || !eng::picture_decodes(engine, bytes)) {
                eng::log_error("Not a usable picture: " + r.url);
                if (onFail) onFail("Request Finished with Error! not a usable picture");
                return;
            }
            if (onSuccess) onSuccess(owner, WebTexture{std::move(bytes), size->first, size->second});
            return;
        }
        const std::string text = failure_text(r);
        report_failure(r, text);
        if (onFail) onFail(text);
    };
    return request;
}

// In a PNG the 8-byte signature and the 4-byte chunk length put "IHDR" at offset 12, the width at
// 16 and the height at 20, so 24 bytes suffice. Anything else must open with the JPEG start marker
// FF D8.
std::optional<std::pair<int, int>> YarrikAdAdc::PictureSize(const eng::Bytes& b) {
    if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G' && b[12] == 'I' && b[13] == 'H' &&
        b[14] == 'D' && b[15] == 'R')
        return std::pair{be32(b, 16), be32(b, 20)};
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    // JPEG: walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
    std::size_t at = 2;
    // Four bytes cover a marker and its length field, the least that one step reads.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const int marker = b[at + 1];
        // Extra FF bytes may pad the space before a marker; moving one byte keeps the last FF as
        // the marker's start.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so only their own two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const int length = be16(b, at + 2);
        // The length counts its own two bytes, so a smaller value means damaged data.
        if (length < 2) return std::nullopt;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // After marker, length and one precision byte come height, then width, two bytes each:
            // 2 + 2 + 1 + 2 + 2 = 9.
            if (at + 9 > b.size()) return std::nullopt;
            return std::pair{be16(b, at + 7), be16(b, at + 5)};
        }
        // The picture ends or its compressed data begins here without a frame header before it, so
        // no size can be read.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        // The length leaves out the marker's two bytes. A segment at offset 2 with length 16 is
        // followed by the next marker at 2 + 2 + 16 = 20.
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace veltrix::webview
