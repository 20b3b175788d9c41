#include "device/payment_plugin.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"

namespace device {

namespace {

// The built-in table: the game's six products in yuan.
const char* const kDefaultPrices = R"({
  "com.brasket.lumbrel.item1": {"ProductID": "com.brasket.lumbrel.item1", "Price": "6.00", "LocalizedPrice": "6.00", "CurrencyType": "CNY"},
  "com.brasket.lumbrel.item2": {"ProductID": "com.brasket.lumbrel.item2", "Price": "18.00", "LocalizedPrice": "18.00", "CurrencyType": "CNY"},
  "com.brasket.lumbrel.item3": {"ProductID": "com.brasket.lumbrel.item3", "Price": "30.00", "LocalizedPrice": "30.00", "CurrencyType": "CNY"},
  "com.brasket.lumbrel.item4": {"ProductID": "com.brasket.lumbrel.item4", "Price": "68.00", "LocalizedPrice": "68.00", "CurrencyType": "CNY"},
  "com.brasket.lumbrel.item5": {"ProductID": "com.brasket.lumbrel.item5", "Price": "128.00", "LocalizedPrice": "128.00", "CurrencyType": "CNY"},
  "com.brasket.lumbrel.fixed1": {"ProductID": "com.brasket.lumbrel.fixed1", "Price": "128.00", "LocalizedPrice": "128.00", "CurrencyType": "CNY"}
})";

std::string args_text(const eng::PluginArgs& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + eng::plugin_string(args[i]);
    return out;
}

}  // namespace

PaymentPlugin::PaymentPlugin(eng::Engine& engine)
    : eng::PluginClass(kClassName), m_engine(engine), m_result(engine.config().get("device.store.result", "9000")) {
    // Both store settings are read once, here in the constructor; later changes go through
    // set_result_code() and set_network().
    m_network = engine.config().get_bool("device.store.network", true);
    m_instance = std::make_shared<eng::PluginObject>(kClassName);
    static_method(plugin::kGetInstance, [this](const eng::PluginArgs&) { return eng::PluginValue{m_instance}; });
    auto method = [this](const char* name, std::function<eng::PluginValue(const eng::PluginArgs&)> fn) {
        // The call is recorded before fn runs, so calls() lists it ahead of whatever it sets off.
        // name and fn are copied, since the helper `method` ends with the constructor.
        m_instance->method(name, [this, name, fn](const eng::PluginArgs& a) {
            m_calls.push_back(std::string(name) + "(" + args_text(a) + ")");
            return fn(a);
        });
    };
    auto nothing = [](const eng::PluginArgs&) { return eng::PluginValue{}; };
    for (const char* name : {"InitPlugin", "SetEnvironment", "SaveInventory", "EnablePaymentSandbox", "ShowAlartDialog"})
        method(name, nothing);
    method("Login", [this](const eng::PluginArgs&) {
        answer("OnLoginComplete", "", false);
        return eng::PluginValue{};
    });
    method("GetNetworkAndIMEI", [this](const eng::PluginArgs&) { return eng::PluginValue{m_network}; });
    method("GetPriceTable", [this](const eng::PluginArgs&) {
        answer("OnPriceGetCallback", load().prices_json, false);
        return eng::PluginValue{};
    });
    method("PurchaseItem", [this](const eng::PluginArgs& a) {
        purchase(a.empty() ? "" : eng::plugin_string(a[0]));
        return eng::PluginValue{};
    });
    method("RestorePurchase", [this](const eng::PluginArgs&) {
        // Each owned id becomes a key with the text "true", not a JSON boolean; with nothing owned
        // the answer is "{}".
        eng::Json owned = eng::Json::object();
        for (const std::string& id : load().owned) owned[id] = "true";
        answer("OnRestoreCallback", owned.dump(), false);
        return eng::PluginValue{};
    });
    method("GetSubscriptionDetails", [this](const eng::PluginArgs&) {
        answer("OnSubscriptionDetailResponse", R"({"code":0,"result":[]})", false);
        return eng::PluginValue{};
    });
    method("FindRawPurchaseDetailInfoByCpOrder", [](const eng::PluginArgs& a) {
        eng::Json j = eng::Json::object();
        j["ChannelId"] = "android";
        j["CpOrderNumber"] = a.empty() ? "" : eng::plugin_string(a[0]);
        return eng::PluginValue{j.dump()};
    });
    // The path is argument 0 here, while the utility plugin's method for packed files takes it as
    // argument 1.
    method("ReadTextFileFromAssets", [this](const eng::PluginArgs& a) {
        return eng::PluginValue{m_engine.resources().text(a.empty() ? "" : eng::plugin_string(a[0])).value_or("")};
    });
}

PaymentPlugin* PaymentPlugin::of(eng::Engine& engine) {
    return dynamic_cast<PaymentPlugin*>(engine.bridge().find(kClassName));
}

int PaymentPlugin::count(std::string_view method) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& c) {
        // The bracket test keeps a mere prefix from matching: "Purchase" doesn't count
        // "PurchaseItem(a)".
        return c.compare(0, method.size(), method) == 0 && c.size() > method.size() && c[method.size()] == '(';
    }));
}

PaymentPlugin::Store PaymentPlugin::load() {
    Store store;
    const auto file = m_engine.storage().path(kFileName);
    std::ifstream in(file, std::ios::binary);
    std::optional<eng::Json> json;
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        json = eng::parse_json(text.str());
        if (!json || !json->is_object()) {
            eng::log_warning("[PaymentStore] unreadable " + file.string());
            // Kept aside like the other stores: it may list what the player owns.
            in.close();
            const auto aside = m_engine.storage().move_aside(kFileName);
            if (!aside) {
                eng::log_warning("[PaymentStore] cannot be moved aside; it is left as it is");
                store.prices_json = eng::parse_json(kDefaultPrices)->dump();
                return store;
            }
            eng::log_warning("[PaymentStore] kept as " + aside->filename().string());
        }
    }
    if (!json || !json->is_object()) {
        json = eng::Json::object();
        (*json)["prices"] = *eng::parse_json(kDefaultPrices);
        (*json)["owned"] = eng::Json::array();
        store.prices_json = (*json)["prices"].dump();
        save(store);
        return store;
    }
    store.prices_json = json->contains("prices") ? (*json)["prices"].dump() : "{}";
    if (auto it = json->find("owned"); it != json->end() && it->is_array())
        for (const eng::Json& id : *it)
            if (id.is_string()) store.owned.push_back(id.get<std::string>());
    return store;
}

void PaymentPlugin::save(const Store& store) {
    eng::Json json = eng::Json::object();
    // The prices go back through the parser so that they're stored as an object, not as a quoted
    // string; text that doesn't parse becomes {}.
    json["prices"] = eng::parse_json(store.prices_json).value_or(eng::Json::object());
    json["owned"] = store.owned;
    std::string error;
    if (!m_engine.storage().atomic_replace(m_engine.storage().path(kFileName), json.dump(2), &error))
        eng::log_warning("[PaymentStore] not saved: " + error);
}

std::vector<std::string> PaymentPlugin::owned() { return load().owned; }

void PaymentPlugin::answer(std::string method, std::string text, bool hold) {
    if (hold) {
        m_held.emplace_back(std::move(method), std::move(text));
        return;
    }
    m_engine.bridge().send_message(kAnswerObject, std::move(method), std::move(text));
}

void PaymentPlugin::release() {
    // Taking the list out first means an answer held while these are sent waits for the next
    // release().
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& [method, text] : held) m_engine.bridge().send_message(kAnswerObject, method, text);
}

void PaymentPlugin::purchase(const std::string& order) {
    const Answer how = m_script.empty() ? Answer::Normal : m_script.front();
    if (!m_script.empty()) m_script.pop_front();
    // The order text: id,name,description,consumable,
    const std::vector<std::string> fields = eng::split(order, ',');
    const std::string id = fields.empty() ? "" : fields[0];
    // Only the exact text "true" makes a consumable; a short or different order text counts as
    // non-consumable and can end up owned.
    const bool consumable = fields.size() > 3 && fields[3] == "true";
    const std::string order_id = "order-" + std::to_string(++m_orders);
    const bool hold = how == Answer::Late;
    // The first order with id "item1" gives the request "order-1,item1,1,alipay" and, with code
    // 9000, the result "item1,9000,order-1".
    const std::string request = order_id + "," + id + ",1,alipay";
    const std::string result = id + "," + m_result + "," + order_id;
    if (how == Answer::Fail) {
        answer("OnRequestPurchaseCallback", request, hold);
        answer("OnPurchaseFailedCallback", "user cancelled", hold);
        return;
    }
    // Only OutOfOrder sends the result ahead of the request answer; the tests further down leave
    // out OutOfOrder and Missing, so neither gets a later one.
    if (how == Answer::OutOfOrder) answer("OnProcessPurchaseCallback", result, hold);
    answer("OnRequestPurchaseCallback", request, hold);
    if (how == Answer::Malformed) answer("OnProcessPurchaseCallback", "garbage", hold);
    if (how == Answer::Normal || how == Answer::Duplicate || how == Answer::Late)
        answer("OnProcessPurchaseCallback", result, hold);
    // The repeat carries the same order number as the first.
    if (how == Answer::Duplicate) answer("OnProcessPurchaseCallback", result, hold);
    // Ownership is settled at once, so a Late purchase is in the file while its answers are still
    // held. The search keeps an id from being listed twice when it's bought again.
    if (m_result == "9000" && !consumable && how != Answer::Missing && how != Answer::Malformed) {
        Store store = load();
        if (std::find(store.owned.begin(), store.owned.end(), id) == store.owned.end()) {
            store.owned.push_back(id);
            save(store);
        }
    }
}

}  // namespace device
