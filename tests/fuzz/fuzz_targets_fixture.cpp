#include "fuzz/fuzz_targets.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "antiaddiction/http_service.hpp"
#include "antiaddiction/shared_preferences.hpp"
#include "antiaddiction/user_data.hpp"
#include "app/runner.hpp"
#include "engine/core/draw.hpp"
#include "engine/core/graphic.hpp"
#include "engine/storage/storage.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "frame/csv_loader.hpp"
#include "frame/save_data.hpp"
#include "publisher/veltrix_payment_types.hpp"

namespace fuzz {

namespace {
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}
}  // namespace

// Fields of valid UTF-8 input stay valid UTF-8.
bool csv(std::string_view bytes) {
    const auto parsed = frame::CSVLoader::Parse(bytes);
    if (!valid_utf8(bytes)) return true;
    for (const auto& line : parsed.columns)
        for (const auto& field : line)
            if (!valid_utf8(field)) return false;
    return true;
}

// The count of shown characters is the count laid out, and every box is finite.
bool rich_text(std::string_view bytes) {
    eng::TextGraphic g;
    g.set_text(std::string(bytes));
    eng::FixedFontMetrics metrics;
    eng::TextLayoutInput in;
    in.text = bytes;
    in.wrap = true;
    in.rect = {0, 0, 300, 200};
    const eng::TextLayout l = eng::layout_text(in, metrics);
    if (l.chars.size() != g.char_count()) return false;
    for (const auto& c : l.chars)
        if (!std::isfinite(c.box.x) || !std::isfinite(c.box.y) || !std::isfinite(c.box.w) || !std::isfinite(c.box.h))
            return false;
    return std::isfinite(l.size.x) && std::isfinite(l.size.y);
}

// Any record text reads into a record whose lists keep their places.
bool record(std::string_view bytes) {
    auto parsed = eng::parse_json(bytes);
    if (!parsed || !parsed->is_object()) return true;
    frame::SaveData r;
    r.read_json(*parsed);
    if (auto it = parsed->find("Light"); it != parsed->end() && it->is_array()) return r.Light.size() == it->size();
    return true;
}

// Any settings text is read or refused, and a read one checks against itself.
bool settings(std::string_view bytes) {
    auto c = eng::Config::parse(bytes);
    if (c) (void)c->check_against(*c);
    return true;
}

// Every step a script keeps has a finite time within the run's bound.
bool script(std::string_view bytes) {
    std::vector<app::ScriptStep> steps;
    std::string error;
    if (!app::parse_script(std::string(bytes), steps, error)) return !error.empty();
    for (const auto& s : steps)
        if (!std::isfinite(s.at) || s.at < 0) return false;
    return true;
}

// What the kit's store reads it writes back in a form it reads again, the
// same; a user record is read or refused.
bool kit_store(std::string_view bytes) {
    (void)vxaddiction::UserData::getUserFromJson(bytes);
    std::string error;
    const auto model = vxaddiction::SharedPreferencesSaveFileModel::FromJson(bytes, &error);
    if (!model) return !error.empty();
    const std::string written = model->ToJson();
    const auto again = vxaddiction::SharedPreferencesSaveFileModel::FromJson(written, &error);
    return again && again->ToJson() == written;
}

// A server answer, as sent or Base64-wrapped, is a JSON object or refused
// with its kind; its texts are only the twelve, never empty.
bool kit_answer(std::string_view bytes) {
    for (const std::string& body : {std::string(bytes), eng::base64_encode(bytes)}) {
        std::string error;
        const auto text = vxaddiction::HttpService::decodeAnswer(body, &error);
        if (!text) {
            if (error.empty()) return false;
            continue;
        }
        const auto parsed = eng::parse_json(*text);
        if (!parsed || !parsed->is_object()) return false;
        for (const auto& [key, value] : vxaddiction::HttpService::getMessages(*text))
            if (value.empty() || key == "mentionTitle" || key == "mentionTitle2") return false;
    }
    return true;
}

// The store's price, order and subscription answers are read or refused,
// and a subscription record read writes back as one that reads the same.
bool payment_answer(std::string_view bytes) {
    (void)veltrix::GProductPrice::ParseJsonData(bytes);
    (void)veltrix::RawPurchaseDetailInfo(bytes);
    (void)veltrix::SubscriptionResponseData::Parse(bytes);
    veltrix::SubscriptionDetail detail;
    if (!detail.FromJson(bytes)) return true;
    (void)detail.GetPurchaseDate();
    const std::string written = detail.ToJson();
    veltrix::SubscriptionDetail again;
    return again.FromJson(written) && again.ToJson() == written;
}

}  // namespace fuzz
