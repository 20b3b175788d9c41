#pragma once
// The kit's only link to the anti-addiction server: three form POSTs to one
// address, each carrying Base64 of a small JSON request in the field
// "params", each answered once, on a later frame, through its listener.
// Nothing here throws, queues or retries.
//
// The address is the setting "aak.server_base" + "/api/fcm/". Requests
// verify the server's certificate, follow no redirect, and speak plain HTTP
// only to a loopback host (the local stand-in server).
//
// What is logged: the failure texts below and the kind of an unreadable
// answer. Never a name, an identity number, a token, the request or the
// answer body.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "antiaddiction/server_records.hpp"
#include "engine/util/json.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

class HttpService {
public:
    static constexpr const char* kDefaultServerBase = "https://fcm.publisher.example";
    static constexpr const char* kPath = "/api/fcm/";
    static constexpr double kTimeoutSeconds = 3.0;
    static constexpr const char* kNetworkError = "网络错误， 暂时无法访问";
    static constexpr const char* kDataError = "服务器数据错误";

    // The one address of all three requests.
    static std::string REGISTER_URL(eng::Engine& engine);
    static std::string LOGIN_URL(eng::Engine& engine) { return REGISTER_URL(engine); }
    static std::string CHECKPAY_URL(eng::Engine& engine) { return REGISTER_URL(engine); }

    static void postHttpRegister(eng::Engine& engine, const std::string& cardNo, const std::string& realName,
                                 const std::string& bundleId, std::shared_ptr<ISrvRegisterListener> requestListener,
                                 std::shared_ptr<ISrvMessageListener> messageListener);
    static void postHttpLogin(eng::Engine& engine, const std::string& token, const std::string& bundleId,
                              std::shared_ptr<ISrvLoginListener> requestListener,
                              std::shared_ptr<ISrvMessageListener> messageListener);
    static void postCheckPayment(eng::Engine& engine, const std::string& token, int amount, const std::string& bundleId,
                                 std::shared_ptr<ISrvCheckPayListener> requestListener);

    using RequestInfo = std::vector<std::pair<std::string, std::string>>;
    // {"k": "v","k2": "v2"}: one space after each colon, none after commas;
    // values escaped as JSON strings.
    static std::string requestJson(const RequestInfo& requestInfo);
    // The form body's one field: ("params", Base64 of the UTF-8 JSON).
    static std::vector<std::pair<std::string, std::string>> getRequestData(const RequestInfo& requestInfo);
    // The twelve message texts of an answer's "Message" object that are not empty.
    static StringMap getMessages(std::string_view jsonText);
    // Copies one text of the "Message" object into the map, when it is not empty.
    static void writeMap(const eng::Json& message, StringMap& map, const std::string& key);
    // The decoded JSON text of an answer body; nullopt (kind in `error`) when
    // it is not Base64, not UTF-8 or not a JSON object.
    static std::optional<std::string> decodeAnswer(std::string_view body, std::string* error);
};

}  // namespace vxaddiction
