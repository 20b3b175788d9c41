#pragma once
// Stand-in of the publisher's payment plugin: the bridge class whose static
// GetInstance() hands out the one plugin instance the store bridge calls.
// Calls are answered on later frames by messages to "VeltrixPaymentAndroidMgr"
// (a purchase: the request answer, then the purchase answer). Prices and the
// owned non-consumables come from a small file of its own, "payment_store.json"
// in the data folder (written with the built-in table on first use):
//   {"prices": {"<id>": {"ProductID", "Price", "LocalizedPrice", "CurrencyType"}},
//    "owned": ["<id>", ...]}
// It reads no device identifier: "GetNetworkAndIMEI" only says whether the
// store can be reached.
//
// Test knobs, for the next purchases in order (else "normal"): duplicate (the
// purchase answer twice), late (answers held until release()), out_of_order
// (the purchase answer before the request answer), missing (no purchase
// answer), malformed (a purchase answer that is no list of fields), fail
// (OnPurchaseFailedCallback). The result code of every purchase answer is the
// setting "device.store.result" ("9000") unless set; "device.store.network"
// (true) is the store's reachability.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"

namespace eng {
class Engine;
}

namespace device {

class PaymentPlugin : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::payment::kClass;
    static constexpr const char* kAnswerObject = "VeltrixPaymentAndroidMgr";
    static constexpr const char* kFileName = "payment_store.json";

    enum class Answer { Normal, Duplicate, Late, OutOfOrder, Missing, Malformed, Fail };

    explicit PaymentPlugin(eng::Engine& engine);
    static PaymentPlugin* of(eng::Engine& engine);

    void script(Answer answer) { m_script.push_back(answer); }
    void set_result_code(std::string code) { m_result = std::move(code); }
    void set_network(bool on) { m_network = on; }
    // Sends the answers held back by "late".
    void release();

    // Every call, in order ("PurchaseItem(a,b,c,true,)").
    const std::vector<std::string>& calls() const { return m_calls; }
    int count(std::string_view method) const;
    std::vector<std::string> owned();

private:
    struct Store {
        std::string prices_json;  // the "prices" object as JSON text
        std::vector<std::string> owned;
    };
    Store load();
    void save(const Store& store);
    void purchase(const std::string& order);
    void answer(std::string method, std::string text, bool hold);

    eng::Engine& m_engine;
    std::shared_ptr<eng::PluginObject> m_instance;
    std::vector<std::string> m_calls;
    std::deque<Answer> m_script;
    std::string m_result;
    bool m_network = true;
    int m_orders = 0;
    std::vector<std::pair<std::string, std::string>> m_held;
};

}  // namespace device
