#pragma once
// Stand-in of the analytics vendor's SDK: a plugin class that records every
// call (and writes it to the log when the setting "device.log_analytics" is
// true). Orders are objects of a second class, "...Order", made with
// (order id, amount in cents, currency) and filled with "addItem".
//
// Static methods: setExceptionReportEnabled(on), startSession(app id,
// channel), registerAccount(account, type, name), onEvent(id, label,
// parameters as JSON), onEventName(id), onPlaceOrder(order, account),
// onOrderPaySucc(order, account, payment method).
#include <memory>
#include <string>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"

namespace device {

struct SdkCall {
    std::string method;
    std::vector<std::string> args;
    // "method(a, b, c)".
    std::string text() const;
};

class AnalyticsSdk : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::analytics::kClass;
    static constexpr const char* kOrderClass = plugin::analytics::kOrderClass;

    explicit AnalyticsSdk(eng::Engine& engine);
    // The order class, which records into this SDK's list.
    std::shared_ptr<eng::PluginClass> order_class();

    const std::vector<SdkCall>& calls() const { return m_calls; }
    // The calls of one method, in order.
    std::vector<SdkCall> calls_of(std::string_view method) const;
    void record(std::string method, const eng::PluginArgs& args);

private:
    eng::Engine& m_engine;
    std::vector<SdkCall> m_calls;
};

}  // namespace device
