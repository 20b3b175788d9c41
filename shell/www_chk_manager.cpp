#include "shell/www_chk_manager.hpp"

#include <optional>

#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "frame/csv_loader.hpp"
#include "frame/kihon.hpp"
#include "frame/web_data.hpp"
#include "shell/remote_files.hpp"
#include "shell/settings_address.hpp"

namespace shell {

namespace {

using My_Data_Constants::Kihon;
using My_Data_Constants::Web_Data;

// Letter case does not matter, so "TRUE" is true; other words such as "1" or "yes" give nothing
// rather than false.
std::optional<bool> parse_truth(const std::string& cell) {
    const std::string word = eng::to_lower_ascii(eng::trim(cell));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

// Reads cell `index` as a whole number of at least 1 into `out`. False when
// the reading must stop (cell missing or not a number).
bool store_positive(const std::vector<std::string>& cells, std::size_t index, const char* name, int& out) {
    if (index >= cells.size()) {
        eng::log_warning(std::string("[WWW_Chk] Date.csv: no cell for ") + name);
        return false;
    }
    auto n = eng::parse_int(cells[index]);
    if (!n) {
        eng::log_warning(std::string("[WWW_Chk] Date.csv: ") + name + " is not a number: " + cells[index]);
        return false;
    }
    // Only this value is refused, not the rest of the file: a 0 leaves `out` as it was and returns
    // true, so the caller goes on to the next cell.
    if (*n < 1) {
        eng::log_warning(std::string("[WWW_Chk] Date.csv: ") + name + " out of range (" + std::to_string(*n) +
                         "), keeping " + std::to_string(out));
        return true;
    }
    out = *n;
    return true;
}

}  // namespace

void WWW_Chk_Manager::store_cells(const std::vector<std::string>& cells) {
    Web_Data& web = Web_Data::Instance();
    if (!store_positive(cells, 1, "Ad_jisya_Kankaku", web.Ad_jisya_Kankaku)) return;
    // Reading cell 3 takes at least four cells; this keeps cells[3] below inside the vector.
    if (cells.size() <= 3) {
        eng::log_warning("[WWW_Chk] Date.csv: no cell for Review_On");
        return;
    }
    auto review = parse_truth(cells[3]);
    if (!review) {
        eng::log_warning("[WWW_Chk] Date.csv: Review_On is not True or False: " + cells[3]);
        return;
    }
    web.Review_On = *review;
    if (!store_positive(cells, 9, "Ad_Time", web.Ad_Time)) return;
    store_positive(cells, 11, "Ad_Inter", web.Ad_Inter);
}

void WWW_Chk_Manager::on_start() {
    if (Kihon::Instance().Yarrik8) {
        _chk = true;
        return;
    }
    start_routine(fetch());
}

eng::Routine WWW_Chk_Manager::fetch() {
    eng::HttpOptions options;
    options.connect_timeout_s = kSettingsConnectTimeout;
    options.total_timeout_s = engine().config().get_double(kSettingsTimeoutKey, kSettingsTotalTimeout);
    const std::string url = with_cache_buster(settings_url(kRemoteSettingsFile), engine().clock());
    eng::HttpHandle request = engine().http().get(url, options);
    co_await eng::wait_request(request);
    drop_byte_order_mark(request->body);
    if (!request->ok()) {
        eng::log_info("データ読み込みエラー");
        eng::log_warning("[WWW_Chk] " + url + ": " + request->error +
                         (request->status ? " (status " + std::to_string(request->status) + ")" : ""));
        _chk = true;
        co_return;
    }
    const std::vector<std::string> cells = frame::CSVLoader::Parse(request->body).GetEnumerator();
    if (cells.empty())
        eng::log_info("データ個数" + std::to_string(cells.size()));
    else
        store_cells(cells);
    _chk = true;
}

}  // namespace shell
