#pragma once
// The kit's one text table. Texts are fixed Simplified Chinese, not
// localized; the server's login and registration answers may replace the
// twelve message texts for the rest of the process (never written anywhere).
#include <map>
#include <string>

namespace eng {
class Engine;
}

namespace vxaddiction {

using StringMap = std::map<std::string, std::string>;

class CommonConfig {
public:
    // The table of this engine's kit (one per run; each test gets a fresh one).
    static CommonConfig& getInstance(eng::Engine& engine);

    std::string mentionMessage =
        "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》。";
    std::string unidentifyMessage =
        "您当前为未实名账号。根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》），需要登记实名信息后才可进行游戏。";
    std::string strictLoginMessage =
        "您当前为未成年账号。未成年人用户仅可周五、周六、周日和法定节假日每日20时至21时体验游戏，其他时间段禁用，请合理安排游戏时间，做适当身体活动。";
    std::string denyLoginMessage = "您处于禁用时间段登陆，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    std::string strictRemainMessage = "您当前为未成年账号，距离健康保护时间还剩余#分钟#，请注意适当休息。";
    std::string strictLimitMessage = "您已处于禁用时间段，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    std::string payLimitUnidentify = "非实名用户不能充值。";
    std::string payLimitDay8 = "未满8岁的用户不能充值。";
    std::string payLimitDay15 =
        "8岁以上未满16岁的用户，单次充值金额不得超过50元人民币，每月充值金额累计不得超过200元人民币，请合理消费。";
    std::string payLimitDay17 =
        "16岁以上未满18岁的用户，单次充值金额不得超过100元人民币，每月充值金额累计不得超过400元人民币，请合理消费。";
    std::string payLimitMonth15 = "8岁以上未满16岁的用户，每月充值金额累计不得超过200元人民币，您已超额，请合理消费。";
    std::string payLimitMonth17 = "16岁以上未满18岁的用户，每月充值金额累计不得超过400元人民币，您已超额，请合理消费。";
    std::string mentionTitle = "温馨提示";
    std::string mentionTitle2 = "健康游戏提示";

    bool enablePopupTips = false;
    // Read by the server records: on, login answers are replaced by a fixed
    // limited minor. Only a test turns it on; no file or server can.
    bool useSimulateLoginData = false;
    int simulateLoginAge = 11;
    int simulateLoginRestrictType = 2;
    int simulatePaymentRestrictType = 1;

    // The host's application id; sent with every request. Set by init.
    std::string bundleId = "com.abc.def";

    const std::string& getMentionMessage() const { return mentionMessage; }
    const std::string& getUnidentifyMessage() const { return unidentifyMessage; }
    const std::string& getStrictLoginMessage() const { return strictLoginMessage; }
    const std::string& getDenyLoginMessage() const { return denyLoginMessage; }
    const std::string& getStrictRemainMessage() const { return strictRemainMessage; }
    const std::string& getStrictLimitMessage() const { return strictLimitMessage; }
    const std::string& getPayLimitUnidentify() const { return payLimitUnidentify; }
    const std::string& getPayLimitDay8() const { return payLimitDay8; }
    const std::string& getPayLimitDay15() const { return payLimitDay15; }
    const std::string& getPayLimitDay17() const { return payLimitDay17; }
    const std::string& getPayLimitMonth15() const { return payLimitMonth15; }
    const std::string& getPayLimitMonth17() const { return payLimitMonth17; }
    const std::string& getMentionTitle() const { return mentionTitle; }
    const std::string& getMentionTitle2() const { return mentionTitle2; }

    // Each of the fourteen text fields named as a key takes the map's value;
    // other keys change nothing. A null map changes nothing.
    void updateFromMaps(const StringMap* map);
    void updateFromMaps(const StringMap& map) { updateFromMaps(&map); }
};

}  // namespace vxaddiction
