#pragma once
// The game's side of the payment layer: its six products, and the glue that
// registers them with the payment facade and buys them by kind or by id.
// Nothing in this game's screens buys; coins pay for everything.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "publisher/veltrix_payment_types.hpp"

namespace eng {
class Engine;
}

namespace Game::Managers {

enum class E_ITEMIAPType { item1 = 0, item2 = 1, item3 = 2, item4 = 3, item5 = 4, item6 = 5 };

struct IAPProdcutItem {
    E_ITEMIAPType GameIAPType = E_ITEMIAPType::item1;
    std::string IconPath;
    std::string PurchaseID;
    bool IsConsumable = true;
    std::string ItemName;
    std::string ItemDesc;
    std::string Price;
    std::string LocalizedPrice;
    std::string CurrencyType = "CNY";
};

class IAPProductstTable {
public:
    // The six rows, prices as last updated (the built-in ones at the start of a run).
    static std::vector<IAPProdcutItem>& Data();
    static IAPProdcutItem* GetItem(E_ITEMIAPType type);
    // The id compared ignoring letter case.
    static IAPProdcutItem* GetItem(const std::string& key);
    static void UpdatePrice(const std::map<std::string, veltrix::GProductPrice>& prices);
    static std::string GetCurrencyTag(const std::string& c);
};

namespace GameProducts {
inline constexpr const char* item1 = "com.brasket.lumbrel.item1";
inline constexpr const char* item2 = "com.brasket.lumbrel.item2";
inline constexpr const char* item3 = "com.brasket.lumbrel.item3";
inline constexpr const char* item4 = "com.brasket.lumbrel.item4";
inline constexpr const char* item5 = "com.brasket.lumbrel.item5";
inline constexpr const char* item6 = "com.brasket.lumbrel.fixed1";
// True for a row with exactly that id that is not consumable.
bool IsNoncosumable(const std::string& id);
}  // namespace GameProducts

class GameIAPManager {
public:
    using TextCallback = std::function<void(const std::string&)>;

    static bool& IsInitialized();
    static void Init(eng::Engine& engine);
    static void InitAllProducts(eng::Engine& engine);
    static void RequestNetworkPrice(eng::Engine& engine, std::function<void()> onDoneAction);
    static void UpdateItems() {}
    static void BuyItem(eng::Engine& engine, E_ITEMIAPType type, TextCallback onSuccess, TextCallback onFail);
    static void BuyItem(eng::Engine& engine, const std::string& productId, TextCallback onSuccess, TextCallback onFail);
    static void Buyinternal(eng::Engine& engine, const IAPProdcutItem& item, veltrix::PaymentCallback success,
                            veltrix::PaymentCallback fail);
    static void RestorePurchase(eng::Engine& engine, veltrix::RestoreCallback onDoneAction);
    static std::string GetCurrencyTag(const std::string& tag);
    // "<sign><price> <currency>", e.g. "$0.99 $"; "" for a row that is not there.
    static std::string GetPriceLabelByIndex(int no);
};

}  // namespace Game::Managers
