/*
 * Turns the calls made through the bridge into SdkCall entries of plain text and appends them to
 * one list. The constructor gives a set of static methods the same handler, and order_class()
 * builds a second plugin class whose constructor and addItem go through the same record(). The
 * list therefore keeps the order in which session, event and order calls came, and later changes
 * to an order don't alter its entries.
 */
#include "device/analytics_sdk.hpp"

#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace device {

namespace {

class Order : public eng::PluginObject {
public:
    Order(std::string id, int amount, std::string currency)
        : eng::PluginObject(AnalyticsSdk::kOrderClass),
          m_text("order " + id + " " + std::to_string(amount) + " " + currency) {}
    void add_item(const std::string& item) { m_text += " [" + item + "]"; }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// The cast covers a null object too: it yields null, and the second return answers "null". An
// Order shows its text as it stands now, items included.
std::string describe(const eng::PluginValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(long long l) const { return std::to_string(l); }
        std::string operator()(float f) const { return eng::format_float(f); }
        std::string operator()(double d) const { return eng::format_double(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::shared_ptr<eng::PluginObject>& o) const {
            if (auto* order = dynamic_cast<Order*>(o.get())) return order->text();
            return o ? o->class_name() : "null";
        }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace

std::string SdkCall::text() const {
    std::string out = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
    return out + ")";
}

AnalyticsSdk::AnalyticsSdk(eng::Engine& engine) : eng::PluginClass(kClassName), m_engine(engine) {
    for (const char* method : {"setExceptionReportEnabled", "startSession", "registerAccount", "onEvent",
                               "onEventName", "onPlaceOrder", "onOrderPaySucc"}) {
        // The lambda copies the pointer `method`; it points at a string literal, so it stays valid
        // after the constructor ends.
        static_method(method, [this, method](const eng::PluginArgs& a) {
            record(method, a);
            return eng::PluginValue{};
        });
    }
}

void AnalyticsSdk::record(std::string method, const eng::PluginArgs& args) {
    SdkCall call{std::move(method), {}};
    for (const auto& a : args) call.args.push_back(describe(a));
    if (m_engine.config().get_bool("device.log_analytics", false)) eng::log_info("[Analytics] " + call.text());
    m_calls.push_back(std::move(call));
}

std::vector<SdkCall> AnalyticsSdk::calls_of(std::string_view method) const {
    std::vector<SdkCall> out;
    for (const auto& c : m_calls)
        if (c.method == method) out.push_back(c);
    return out;
}

// The handlers keep a bare `this`, so the SDK has to outlive the class returned and the orders
// made from it.
std::shared_ptr<eng::PluginClass> AnalyticsSdk::order_class() {
    auto orders = std::make_shared<eng::PluginClass>(kOrderClass);
    orders->constructor([this](const eng::PluginArgs& a) {
        record("newOrder", a);
        auto order = std::make_shared<Order>(a.size() > 0 ? describe(a[0]) : "",
                                             a.size() > 1 ? eng::plugin_int(a[1]) : 0,
                                             a.size() > 2 ? describe(a[2]) : "");
        // The handler is stored in the order itself, so a shared pointer here would form a cycle
        // and the order would never be freed.
        std::weak_ptr<Order> weak = order;
        order->method("addItem", [this, weak](const eng::PluginArgs& item) {
            record("addItem", item);
            std::string text;
            // addItem("sku", 2) is recorded as two arguments, but joins the order's text as one
            // bracket, " [sku 2]".
            for (std::size_t i = 0; i < item.size(); ++i) text += (i ? " " : "") + describe(item[i]);
            if (auto o = weak.lock()) o->add_item(text);
            return eng::PluginValue{};
        });
        return order;
    });
    return orders;
}

}  // namespace device
