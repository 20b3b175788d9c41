#include "antiaddiction/http_service.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "antiaddiction/java_shims.hpp"
#include "antiaddiction/kit_context.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

namespace {

using eng::Json;

// The names getMessages looks up; other names under "Message" are ignored. The size is written
// out, so keep it equal to the number of entries: fewer would leave null pointers that getMessages
// would use as keys.
constexpr std::array<const char*, 12> kMessageKeys = {
    "payLimitDay8",       "denyLoginMessage", "payLimitUnidentify", "unidentifyMessage",
    "strictLoginMessage", "strictLimitMessage", "payLimitMonth17",  "mentionMessage",
    "payLimitMonth15",    "payLimitDay15",    "payLimitDay17",      "strictRemainMessage",
};

// Walks the text one character at a time, choosing the length from the lead byte. Empty text
// passes here and is left for the JSON parser to refuse.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // n is the number of bytes still to come and cp starts with the lead byte's payload
            // bits. For E4 BD A0, n is 2 and cp goes 0x4, 0x13D, 0x4F60.
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot begin a
            // character.
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            // The end check has to come before the read of s[i + k], since the text may stop in
            // the middle of a character.
            if (i + k >= s.size()) return false;
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs this length. It refuses overlong forms: C0 80 decodes
        // to 0, which is below 0x80. Surrogates and values above 0x10FFFF are refused too.
        const char32_t min = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Reads a number that must fit Int. A missing key, another JSON type (even the string "5") or a
// value out of range gives 0, so the caller cannot tell these from a real 0.
template <class Int>
Int read_int(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return 0;
    if (it->is_number_integer()) {
        // The library counts unsigned values as integers too, so they are split off first: read as
        // int64_t, a very large one would turn negative. For a 32-bit Int, 4294967296 gives 0.
        if (it->is_number_unsigned()) {
            const auto v = it->get<std::uint64_t>();
            return v <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) ? static_cast<Int>(v) : 0;
        }
        const auto v = it->get<std::int64_t>();
        return (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max()) ? static_cast<Int>(v) : 0;
    }
    const double d = it->get<double>();
    // Converting a double that does not fit is undefined behaviour, so the range is checked first.
    // The upper test is >= because the int64_t maximum rounds up to 2^63 as a double, which no
    // longer fits. The cast below then drops the fraction: 2.9 gives 2.
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d >= static_cast<double>(std::numeric_limits<Int>::max()))
        return 0;
    return static_cast<Int>(d);
}

// Accepts only the JSON literal true; 1 and "true" both read as false.
bool read_bool(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_boolean() && it->get<bool>();
}

// A number or boolean is turned into its JSON text, so a token sent as 123 becomes "123". Null,
// arrays, objects and a missing key give an empty string.
std::string read_text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return {};
}

// Status 0 is worded as no response from the server, any other status as a failed POST with that
// HTTP code.
std::string failure_text(long status) {
    if (status != 0) return "post方式请求失败, 错误http代码 " + std::to_string(status);
    return "服务器无响应 ,错误http代码 " + std::to_string(status);
}

// Unix seconds of 20:58:00 of today on the device's clock.
std::int64_t simulated_server_time(const eng::Clock& clock) {
    // Now gives a Local date-time and the copy keeps that kind, so the conversion takes the zone
    // off: at UTC+8 the result is the instant 12:58 UTC. That is two minutes before the end of the
    // default play window in CountTimeState.
    DateTime at = JavaDate::Now(clock);
    at.civil.hour = 20, at.civil.minute = 58, at.civil.second = 0, at.civil.millisecond = 0;
    return JavaDate::GetJavaTimeStampMilliSeconds(clock, at) / 1000;
}

using TransportMap = StringMap;
using Handler = std::function<void(const TransportMap&)>;

// Both handlers get a map with "result" and "code": on success "result" is the raw body, on
// failure it is the text from failure_text.
void processUrlPost(eng::Engine& engine, std::string url, std::string postStr, Handler onSuccess, Handler onFail) {
    eng::HttpOptions options;
    options.connect_timeout_s = HttpService::kTimeoutSeconds;
    options.total_timeout_s = HttpService::kTimeoutSeconds;
    options.follow_redirects = false;
    options.plain_http_loopback_only = true;
    options.fresh_connection = true;
    auto request = engine.http().post_form(std::move(url), {{"params", std::move(postStr)}}, options);
    // The handlers are moved into the callback because this function has returned by the time the
    // request finishes.
    request->on_done = [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](eng::HttpRequest& r) {
        const std::string code = std::to_string(r.status);
        if (r.ok()) {
            onSuccess({{"result", r.body}, {"code", code}});
        } else {
            onFail({{"result", failure_text(r.status)}, {"code", code}});
        }
    };
}

// Line feeds are removed anywhere in the address, and the ends are then trimmed. Only the value
// from getRequestData is used, since processUrlPost names the field itself.
void sendJsonRequest(eng::Engine& engine, const HttpService::RequestInfo& requestInfo, const std::string& url,
                     Handler onSuccess, Handler onFail) {
    std::string address;
    for (char c : url)
        if (c != '\n') address += c;
    address = eng::trim(address);
    processUrlPost(engine, std::move(address), HttpService::getRequestData(requestInfo).front().second,
                   std::move(onSuccess), std::move(onFail));
}

// Decodes an answer into a JSON object, or says why not (logged by kind).
std::optional<std::pair<Json, std::string>> decoded(const TransportMap& map) {
    // A map without "result" is handled as an empty body, so it goes through the same checks and
    // is reported in the same way.
    auto it = map.find("result");
    std::string error;
    auto text = HttpService::decodeAnswer(it == map.end() ? std::string_view() : std::string_view(it->second), &error);
    if (!text) {
        eng::log_error("[AntiAddictionKit] server answer unreadable: " + error);
        return std::nullopt;
    }
    // This parse cannot fail on syntax, as decodeAnswer has already parsed the same text and found
    // an object. The order of the two arguments does not matter: std::move is only a cast, and the
    // text is moved from when the pair is built, after the parse.
    return std::make_pair(Json::parse(*text), std::move(*text));
}

// Called only on the failure path, where "result" was made by failure_text, so no answer body
// reaches the log here.
void log_failure(const char* prefix, const TransportMap& map) {
    if (auto it = map.find("result"); it != map.end()) eng::log_error(prefix + it->second);
}

}  // namespace

std::string HttpService::REGISTER_URL(eng::Engine& engine) {
    // Trailing slashes are cut because kPath begins with one: a setting ending in "//" still gives
    // a single slash before "api".
    std::string base = engine.config().get("aak.server_base", kDefaultServerBase);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kPath;
}

// Built by hand to keep the pairs in the caller's order and the spacing fixed; dumping a Json
// object would sort the keys. Values are always written as strings, numbers included.
std::string HttpService::requestJson(const RequestInfo& requestInfo) {
    std::string out = "{";
    for (std::size_t i = 0; i < requestInfo.size(); ++i) {
        if (i > 0) out += ',';
        // With the replace handler, invalid UTF-8 becomes the replacement character; the default
        // handler would throw.
        out += Json(requestInfo[i].first).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        out += Json(requestInfo[i].second).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return out + "}";
}

std::vector<std::pair<std::string, std::string>> HttpService::getRequestData(const RequestInfo& requestInfo) {
    return {{"params", eng::base64_encode(requestJson(requestInfo))}};
}

std::optional<std::string> HttpService::decodeAnswer(std::string_view body, std::string* error) {
    auto bytes = eng::base64_decode(body);
    if (!bytes) return *error = "not Base64", std::nullopt;
    std::string text = eng::to_string(*bytes);
    if (!valid_utf8(text)) return *error = "not UTF-8", std::nullopt;
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        // A number beyond double range is an out_of_range, not a parse_error.
        *error = "parse error " + std::to_string(e.id);
        return std::nullopt;
    }
    if (!j.is_object()) return *error = "not a JSON object", std::nullopt;
    return text;
}

StringMap HttpService::getMessages(std::string_view jsonText) {
    StringMap map;
    const Json j = Json::parse(jsonText, nullptr, false);
    if (!j.is_object()) return map;
    auto message = j.find("Message");
    if (message == j.end() || !message->is_object()) return map;
    for (const char* key : kMessageKeys) writeMap(*message, map, key);
    return map;
}

void HttpService::writeMap(const Json& message, StringMap& map, const std::string& key) {
    std::string value = read_text(message, key.c_str());
    if (!value.empty()) map[key] = std::move(value);
}

// The handlers share ownership of the listeners, so both live until the answer comes; either may
// be null. Absent fields arrive as 0, false or empty text, so an answer without "isok" is
// delivered through onResponse with isok false, not through onFail.
void HttpService::postHttpRegister(eng::Engine& engine, const std::string& cardNo, const std::string& realName,
                                   const std::string& bundleId, std::shared_ptr<ISrvRegisterListener> requestListener,
                                   std::shared_ptr<ISrvMessageListener> messageListener) {
    const RequestInfo info = {{"state", "register"}, {"cardNo", cardNo}, {"realName", realName}, {"bundleId", bundleId}};
    sendJsonRequest(
        engine, info, REGISTER_URL(engine),
        [requestListener, messageListener](const TransportMap& map) {
            auto answer = decoded(map);
            if (!answer) {
                if (requestListener) requestListener->onFail(kDataError);
                return;
            }
            const Json& j = answer->first;
            auto data = std::make_shared<RegisterResponseData>();
            data->isok = read_bool(j, "isok");
            data->accountType = read_int<std::int32_t>(j, "accountType");
            data->token = read_text(j, "token");
            data->age = read_int<std::int32_t>(j, "age");
            data->msg = read_text(j, "msg");
            data->restrictType = read_int<std::int32_t>(j, "restrictType");
            data->remainTime = read_int<std::int32_t>(j, "remainTime");
            data->srvTime = read_int<std::int64_t>(j, "saveTimeStamp");
            // The texts go out first, so that they have been delivered when onResponse runs. The
            // listener is not called when the answer brings none.
            if (messageListener) {
                StringMap messages = getMessages(answer->second);
                if (!messages.empty()) messageListener->onUpdate(messages);
            }
            if (requestListener) requestListener->onResponse(data);
        },
        [requestListener](const TransportMap& map) {
            log_failure("[Register Error] ", map);
            if (requestListener) requestListener->onFail(kNetworkError);
        });
}

void HttpService::postHttpLogin(eng::Engine& engine, const std::string& token, const std::string& bundleId,
                                std::shared_ptr<ISrvLoginListener> requestListener,
                                std::shared_ptr<ISrvMessageListener> messageListener) {
    const RequestInfo info = {{"state", "login"}, {"token", token}, {"bundleId", bundleId}};
    // The handler keeps a plain pointer, so the engine must outlive the request.
    eng::Engine* e = &engine;
    sendJsonRequest(
        engine, info, LOGIN_URL(engine),
        [e, token, requestListener, messageListener](const TransportMap& map) {
            auto answer = decoded(map);
            if (!answer) {
                if (requestListener) requestListener->onFail(kDataError);
                return;
            }
            const Json& j = answer->first;
            auto data = std::make_shared<LoginResponseData>();
            data->isok = read_bool(j, "isok");
            data->accountType = read_int<std::int32_t>(j, "accountType");
            data->age = read_int<std::int32_t>(j, "age");
            data->restrictType = read_int<std::int32_t>(j, "restrictType");
            data->remainTime = read_int<std::int32_t>(j, "remainTime");
            data->srvTime = read_int<std::int64_t>(j, "saveTimeStamp");
            // The answer's own token is not trusted: the record keeps the one sent.
            data->token = token;
            // The settings are read when the answer arrives, not when the request is sent.
            // Simulation replaces four fields of an answer that could be decoded; accountType and
            // remainTime stay the server's, and a failed request still ends in onFail.
            const CommonConfig& config = CommonConfig::getInstance(*e);
            if (config.useSimulateLoginData) {
                data->isok = true;
                data->age = config.simulateLoginAge;
                data->restrictType = config.simulateLoginRestrictType;
                data->srvTime = simulated_server_time(e->clock());
            }
            if (messageListener) {
                StringMap messages = getMessages(answer->second);
                if (!messages.empty()) messageListener->onUpdate(messages);
            }
            if (requestListener) requestListener->onResponse(data);
        },
        [requestListener](const TransportMap& map) {
            // The login shares the registration's prefix.
            log_failure("[Register Error] ", map);
            if (requestListener) requestListener->onFail(kNetworkError);
        });
}

void HttpService::postCheckPayment(eng::Engine& engine, const std::string& token, int amount,
                                   const std::string& bundleId, std::shared_ptr<ISrvCheckPayListener> requestListener) {
    const RequestInfo info = {{"state", "checkpay"}, {"token", token}, {"amount", std::to_string(amount)}, {"bundleId", bundleId}};
    eng::Engine* e = &engine;
    sendJsonRequest(
        engine, info, CHECKPAY_URL(engine),
        [e, requestListener](const TransportMap& map) {
            auto answer = decoded(map);
            if (!answer) {
                if (requestListener) requestListener->onFail(kDataError);
                return;
            }
            // No number to judge by is no answer: "no limit" would let any payment through.
            auto restrict = answer->first.find("restrictType");
            const bool fits = restrict != answer->first.end() && restrict->is_number_integer() &&
                              (restrict->is_number_unsigned()
                                   ? restrict->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                   : restrict->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                         restrict->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
            if (!fits) {
                eng::log_error("[Payment Error] the answer holds no numeric restrictType");
                if (requestListener) requestListener->onFail(kDataError);
                return;
            }
            auto data = std::make_shared<PayLimitResponseData>(read_int<std::int32_t>(answer->first, "restrictType"));
            const CommonConfig& config = CommonConfig::getInstance(*e);
            if (config.useSimulateLoginData) data->restrictType = config.simulatePaymentRestrictType;
            if (requestListener) requestListener->onResponse(data);
        },
        [requestListener](const TransportMap& map) {
            log_failure("[Payment Error] ", map);
            if (requestListener) requestListener->onFail(kNetworkError);
        });
}

}  // namespace vxaddiction
