#include "museum/moyougae.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/util/log.hpp"
#include "frame/animation_tween.hpp"
#include "frame/audio_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/save_data.hpp"
#include "museum/bijyutu_gloop.hpp"
#include "museum/furnishings.hpp"

namespace museum {

namespace {

using frame::SaveData;
using My_Data_Constants::Game_Data;

constexpr const char* kMassageBtnDown = "Massage_Btn_Down";

using GD = Game_Data;

// Both plant sides share one ownership list and one price table.
const Moyou_Category kCategoriesTable[kCategories] = {
    {"Btn_Bijyutu", "Moyougae/Bijyutu/", "Moyou_Bijyutu", nullptr, {}, &SaveData::Bijyutuhin_Serect},
    {"Btn_Gaku", "Bihin/Gaku/Gaku_", "Moyou_Gaku", &SaveData::Gakubuti, GD::Gakubuti_Money, &SaveData::Gakubuti_Serect},
    {"Btn_Light", "Moyougae/Light/", "Moyou_Light", &SaveData::Light, GD::Light_Money, &SaveData::Light_Serect},
    {"Btn_Porl", "Moyougae/Porl/", "Moyou_Porl", &SaveData::Porl, GD::Porl_Money, &SaveData::Porl_Serect},
    {"Btn_Isu", "Moyougae/Isu/", "Moyou_Isu", &SaveData::Isu, GD::Isu_Money, &SaveData::Isu_Serect},
    {"Btn_Syokubutu_L", "Moyougae/Ueki/", "Moyou_Syokubutu_L", &SaveData::Ueki, GD::Ueki_Money, &SaveData::Ueki_Serect_L},
    {"Btn_Syokubutu_R", "Moyougae/Ueki/", "Moyou_Syokubutu_R", &SaveData::Ueki, GD::Ueki_Money, &SaveData::Ueki_Serect_R},
    {"Btn_Kaari", "Moyougae/Kazari/", "Moyou_Kazari", &SaveData::Kazari, GD::Kazari_Money, &SaveData::Kazari_Serect},
    {"Btn_Kabe", "Bihin/Kabe/Kabe_", "Moyou_Kabe", &SaveData::Kabe, GD::Kabe_Money, &SaveData::Kabe_Serect},
    {"Btn_Yuka", "Bihin/Yuka/Yuka_", "Moyou_Yuka", &SaveData::Yuka, GD::Yuka_Money, &SaveData::Yuka_Serect},
};

// Points into the live record, so a write through it is the purchase itself. Categories 5 and 6
// get the same list: a plant bought for the left side is owned on the right as well.
std::vector<bool>* owned_list(int syu) {
    const Moyou_Category* c = moyou_category(syu);
    return c && c->owned ? &(SaveData::Instance().*(c->owned)) : nullptr;
}

std::span<const int> prices(int syu) {
    const Moyou_Category* c = moyou_category(syu);
    return c ? c->prices : std::span<const int>{};
}

void play(eng::Engine& engine, const char* se) {
    if (auto* audio = frame::AudioManager::Instance(engine)) audio->PlaySE(se);
}

void set_shown(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->set_active(on);
}

}  // namespace

// The row number is the category number. refresh_room's cases, the manager's buttons and the
// scene's icon and handler arrays follow the same order, so a moved row has to move in those too.
const Moyou_Category* moyou_category(int syu) {
    return syu >= 0 && syu < kCategories ? &kCategoriesTable[syu] : nullptr;
}

std::string moyou_picture(int syu, int nam) {
    const Moyou_Category* c = moyou_category(syu);
    return c ? c->prefix + std::to_string(nam) : std::string();
}

// My_Lv is the number of the last restored artwork: -1 lists none and 3 lists four, 0 to 3. In the
// other categories the shorter of the two lengths counts, so 8 flags against 5 prices list 5
// items.
int moyou_item_count(int syu) {
    if (syu == 0) return std::clamp(SaveData::Instance().My_Lv + 1, 0, Game_Data::Bijyutuhin_Max);
    const std::vector<bool>* list = owned_list(syu);
    if (!list) return 0;
    // A longer list in a record stays in the file but is never read past the table.
    return static_cast<int>(std::min(list->size(), prices(syu).size()));
}

int moyou_price(int syu, int nam) {
    const auto table = prices(syu);
    return nam >= 0 && nam < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(nam)] : 0;
}

bool moyou_owned(int syu, int nam) {
    if (syu == 0) return nam >= 0 && nam <= SaveData::Instance().My_Lv;
    const std::vector<bool>* list = owned_list(syu);
    return list && nam >= 0 && nam < static_cast<int>(list->size()) && (*list)[static_cast<std::size_t>(nam)];
}

std::int32_t* moyou_selection(int syu) {
    const Moyou_Category* c = moyou_category(syu);
    return c ? &(SaveData::Instance().*(c->selection)) : nullptr;
}

// ---------------------------------------------------------------- grid

void Moyou_Page_Gloop::Btn_Put(int nam) {
    // Stored before the list goes out, because a cell copies _syu from the grid when its fill
    // message arrives.
    _syu = nam;
    Page_Gloop::Btn_Put(nam);
    std::vector<int> list;
    const int count = moyou_category(nam) ? moyou_item_count(nam) : 0;
    for (int i = 0; i < count; ++i) list.push_back(i);
    reset_Set(list);
}

// Only the artwork display is handed the number. The other pieces are called without one, so the
// selection has to be in the record by now; Btn_Ok writes it before calling Waku_Set.
void Moyou_Page_Gloop::refresh_room() {
    const int n = moyou_selection(_syu) ? *moyou_selection(_syu) : -1;
    switch (_syu) {
        case 0:
            if (auto* g = _bijyutu_Gloop.get()) g->Syoki_Set(n);
            break;
        case 1:
            if (auto* g = _bijyutu_Gloop.get()) g->Gaku_Set();
            break;
        case 2:
            if (auto* l = _light.get()) l->Syoki_Set();
            break;
        case 3:
            if (auto* p = _poru.get()) p->Syoki_Set();
            break;
        case 4:
            if (auto* i = _isu.get()) i->Syoki_Set();
            break;
        case 5:
            if (auto* u = _ueki_L.get()) u->Syoki_Set();
            break;
        case 6:
            if (auto* u = _ueki_R.get()) u->Syoki_Set();
            break;
        case 8:
            if (auto* k = _kabe.get()) k->Syoki_Set();
            break;
        case 9:
            if (auto* y = _yuka.get()) y->Syoki_Set();
            break;
        default:  // decorations have nothing in the room
            break;
    }
}

void Moyou_Page_Gloop::send_cells(const char* message, int nam) {
    // A copy, so a handler that changes _page while the messages go out can't disturb the loop.
    std::vector<eng::Ref<eng::Object>> cells = _page;
    for (auto& c : cells)
        if (eng::Object* cell = c.get()) cell->send(message, nam);
}

// The number goes to the whole page: the new choice shows its mark and the former one hides its
// own, without the grid knowing which that was.
void Moyou_Page_Gloop::Waku_Set(int nam, int) {
    refresh_room();
    send_cells(kMessageWaku, nam);
}

// Ownership has changed but the selection hasn't, so a bought item still has to be pressed to be
// chosen for the room.
void Moyou_Page_Gloop::Riset_Set(int nam) {
    eng::log_debug("[Moyou_Page_Gloop] bought " + std::to_string(_syu) + "/" + std::to_string(nam));
    send_cells(kMessageReset, nam);
}

// ---------------------------------------------------------------- cell

void Moyou_Page_Pre::on_create() {
    on_message(frame::Page_Gloop::kMessageSyokiSet, [this](int n) {
        _nam = n;
        if (auto* grid = _moyou_Page_Gloop.get()) _syu = grid->_syu;
        nakami_set();
    });
    on_message(kMessageWaku, [this](int n) { set_shown(_waku_obj, _nam == n); });
    on_message(kMessageReset, [this](int n) {
        if (_nam == n) nakami_set();
    });
    on_message(kMassageBtnDown, [this](int n) { Massage_Btn_Down(n); });
}

// Rebuilds the cell from the record, starting from a zero price and not owned so that nothing of
// an earlier item stays. A lamp priced 300 and not owned shows _money_obj and _no_open and keeps
// 300 for Btn_Ok; once it is owned both are hidden and _money stays 0.
void Moyou_Page_Pre::nakami_set() {
    _money = 0;
    _open_chk = false;
    if (eng::Image* img = _image_nakami.get()) img->set_picture(engine().resources().try_picture(moyou_picture(_syu, _nam)));
    if (_syu == 0) {
        _open_chk = moyou_owned(0, _nam);
        set_shown(_money_obj, false);
        set_shown(_no_open, false);
    } else {
        if (eng::TextGraphic* t = _text_money.get()) t->set_text(std::to_string(moyou_price(_syu, _nam)));
        _open_chk = moyou_owned(_syu, _nam);
        set_shown(_money_obj, !_open_chk);
        set_shown(_no_open, !_open_chk);
        if (!_open_chk) _money = moyou_price(_syu, _nam);
    }
    set_shown(_btn_obj, true);
    const std::int32_t* sel = moyou_selection(_syu);
    set_shown(_waku_obj, sel && *sel == _nam);
}

void Moyou_Page_Pre::Btn_Ok() {
    eng::log_debug("Btn_OK" + std::to_string(_syu) + "/" + std::to_string(_nam) + "/" + (_open_chk ? "True" : "False"));
    SaveData& r = SaveData::Instance();
    if (!_open_chk) {
        if (r.My_Coin >= _money) {
            if (Canvas_Buy* buy = _canvas_Buy.get()) buy->Syoki_set(_syu, _nam, _money);
            return;
        }
        frame::open_window(_mesageScript, _mesageWindow, object(), kMassageBtnDown,
                           frame::GetLocalizedValue("Syojinashi"), {"Btn_Exit"});
        return;
    }
    std::int32_t* sel = moyou_selection(_syu);
    if (!sel || *sel == _nam) return;
    *sel = _nam;
    if (Moyou_Page_Gloop* grid = _moyou_Page_Gloop.get()) grid->Waku_Set(_nam, _syu);
}

void Moyou_Page_Pre::Massage_Btn_Down(int) {
    // One answer per window: with none standing there is nothing to close.
    if (!frame::close_newest(_mesageWindow)) return;
    play(engine(), "Btn");
}

// ---------------------------------------------------------------- purchase window

void Canvas_Buy::Syoki_set(int syu, int nam, int money) {
    object().set_active(true);
    _syu = syu;
    _nam = nam;
    _money = money;
    if (eng::TextGraphic* t = _text.get()) t->set_text(frame::format_money(money));
    if (eng::Image* img = _image.get())
        img->set_picture(moyou_category(syu) ? engine().resources().try_picture(moyou_picture(syu, nam)) : nullptr);
}

void Canvas_Buy::Btn_Buy() {
    // One purchase per opening: a second press, or a press once the item is
    // owned or the coins no longer cover it, charges nothing.
    if (!object().active_self()) return;
    play(engine(), "Btn");
    // Hidden before the checks, so the window closes whether or not the purchase goes through.
    object().set_active(false);
    SaveData& r = SaveData::Instance();
    std::vector<bool>* list = owned_list(_syu);
    if (moyou_owned(_syu, _nam) || r.My_Coin < _money || _money < 0) {
        eng::log_warning("[Canvas_Buy] nothing bought: owned already or coins short");
        return;
    }
    if (list) {
        // Checked before the charge: an item number outside the list ends here with the coins
        // untouched.
        if (_nam < 0 || _nam >= static_cast<int>(list->size())) return;
        (*list)[static_cast<std::size_t>(_nam)] = true;
    }
    // Can't go below zero, since the check above let through only a price from 0 up to My_Coin.
    r.My_Coin -= _money;
    // The counter gets the change, -300 for a price of 300, not the new total.
    if (frame::My_Money_Manager* counter = _my_Money_Manager.get()) counter->Money_Set(-_money);
    play(engine(), "Okane_Regi");
    if (Moyou_Page_Gloop* grid = _moyou_Page_Gloop.get()) grid->Riset_Set(_nam);
}

void Canvas_Buy::Btn_Exit() {
    if (!object().active_self()) return;
    play(engine(), "Btn");
    object().set_active(false);
}

// ---------------------------------------------------------------- screen

void Moyougae_Manager::on_start() {
    // The grid and the purchase window lie under _canvas_ui, yet they are hidden separately, so
    // that opening the shop shows just the category buttons.
    set_shown(_canvas_ui, false);
    set_shown(_canvas_item, false);
    set_shown(_canvas_buy, false);
}

void Moyougae_Manager::show(int syu) {
    play(engine(), "Btn");
    set_shown(_canvas_item, true);
    if (eng::TextGraphic* t = _title.get(); t && moyou_category(syu))
        t->set_text(frame::GetLocalizedValue(moyou_category(syu)->label));
    if (Moyou_Page_Gloop* grid = _moyou_Page_Gloop.get()) grid->Btn_Put(syu);
}

void Moyougae_Manager::Btn_Moyou_Exit() { set_shown(_canvas_item, false); }
void Moyougae_Manager::Moyougae_Set() { set_shown(_canvas_ui, true); }
void Moyougae_Manager::Moyougae_Exit() { set_shown(_canvas_ui, false); }

}  // namespace museum
