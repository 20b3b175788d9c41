// Fuzz targets for the readers of what comes from outside or from disk:
// server texts and pages, pictures, the artwork and episode files, the
// preference store and the settings store, the codecs and the stand-in
// server's path and fault words.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backends/headless/headless.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "publisher/web_ad_info.hpp"
#include "publisher/x_player_prefs_save_model.hpp"
#include "publisher/yarrik_ad_adc.hpp"
#include "restoration/artwork_data.hpp"
#include "server/fault.hpp"
#include "server/paths.hpp"
#include "shell/remote_files.hpp"
#include "shell/www_chk_manager.hpp"
#include "story/episode_script.hpp"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// One quiet engine for the targets that need one, over a scratch folder.
eng::Engine& scratch_engine() {
    static const fs::path dir = fs::temp_directory_path() / ("museum-fuzz-" + std::to_string(::getpid()));
    static std::unique_ptr<eng::Headless> h = [] {
        fs::create_directories(dir);
        eng::HeadlessOptions o;
        o.assets_dir = MUSEUM_ASSETS_DIR;
        o.data_dir = dir;
        o.fixed_font_metrics = true;
        return std::make_unique<eng::Headless>(std::move(o));
    }();
    return h->engine();
}

void write_file(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t count_of(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// Ad info and panel texts: JSON is read or refused; every page item comes
// from one anchor.
bool ad_info(std::string_view bytes) {
    using veltrix::webview::YarrikAdMsgParser;
    (void)YarrikAdMsgParser::ParseJson(bytes);
    const auto page = YarrikAdMsgParser::ParseHtml(bytes, "https://w.test");
    for (const auto& item : page.Items)
        if (item.Link.empty() || item.Image.rfind("https://w.test", 0) != 0) return false;
    return page.Items.size() <= count_of(bytes, "<a ");
}

// A downloaded picture: the header checks and the decoder agree on a PNG's size.
bool picture(std::string_view bytes) {
    std::string why;
    const bool header_ok = shell::picture_acceptable(bytes, &why);
    if (!header_ok && why.empty()) return false;
    const eng::Bytes b = eng::to_bytes(bytes);
    const auto header = veltrix::webview::YarrikAdAdc::PictureSize(b);
    const eng::PictureDecoder* decoder = scratch_engine().picture_decoder();
    if (!decoder) return true;
    const auto decoded = decoder->decode_size(b);
    if (decoded && header && b.size() > 8 && b[0] == 0x89 && decoded != header) return false;
    return true;
}

// An artwork file is checked whole: read, or refused with its reason logged.
bool artwork(std::string_view bytes) {
    auto json = eng::parse_json(bytes);
    if (!json) return true;
    const auto record = restoration::parse_artwork(*json, 7, "fuzz", scratch_engine().resources());
    return !record || record->index == 7;
}

// An episode table is read or gives its errors; a sound one numbers its turns 0.. in order.
bool episode(std::string_view bytes) {
    const story::ParsedEpisode parsed = story::parse_episode(3, bytes);
    if (!parsed.errors.empty()) return true;
    for (std::size_t i = 0; i < parsed.episode.turns.size(); ++i)
        if (parsed.episode.turns[i].number != static_cast<int>(i)) return false;
    return true;
}

// A settings-server text splits into lines without line breaks, and its cells store.
bool remote_text(std::string_view bytes) {
    const shell::RemoteLines lines = shell::split_remote_lines(bytes);
    for (const auto& line : lines) {
        for (const auto& cell : line)
            if (cell.find_first_of("\r\n,") != std::string::npos) return false;
        shell::WWW_Chk_Manager::store_cells(line);
    }
    return true;
}

// A preference file loads or is refused; once written back, it reads as written.
bool prefs(std::string_view bytes) {
    eng::Engine& engine = scratch_engine();
    const std::string dir = engine.storage().data_dir().string();
    const auto payload_after = [&](std::string_view image) {
        write_file(engine.storage().data_dir() / "fuzz.sav", image);
        veltrix::XPlayerPrefsSaveModel model;
        model.LoadFromData(engine, dir, "fuzz.sav");
        return model.Payload();
    };
    // The first write may settle the load's own flags; from then on it is stable.
    const std::string once = payload_after(bytes);
    const std::string twice = payload_after(veltrix::XPlayerPrefsSaveModel::Image(once));
    return payload_after(veltrix::XPlayerPrefsSaveModel::Image(twice)) == twice;
}

// A settings store loads whatever the file holds; saved, it reads back the same.
bool settings_store(std::string_view bytes) {
    const fs::path file = scratch_engine().storage().data_dir() / "fuzz_settings.json";
    write_file(file, bytes);
    eng::SettingsStore first(file);
    if (!first.save()) return false;
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::SettingsStore second(file);
    if (!second.save()) return false;
    std::ifstream again(file, std::ios::binary);
    return saved == std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
}

// Base64 and UTF-8/16 round trips.
bool codecs(std::string_view bytes) {
    const std::string encoded = eng::base64_encode(bytes);
    const auto decoded = eng::base64_decode(encoded);
    if (!decoded || std::string(decoded->begin(), decoded->end()) != bytes) return false;
    if (auto any = eng::base64_decode(bytes)) {
        const auto back = eng::base64_decode(eng::base64_encode(*any));
        if (!back || *back != *any) return false;
    }
    const std::u16string wide = eng::utf8_to_utf16(bytes);
    const std::string narrow = eng::utf16_to_utf8(wide);
    return eng::utf8_to_utf16(narrow) == wide;
}

// The stand-in server's request path stays below its root; fault words read or refuse.
bool server_words(std::string_view bytes) {
    const std::string relative = server::safe_relative(std::string(bytes));
    if (!relative.empty() && (relative.rfind("..", 0) == 0 || relative.front() == '/' ||
                              relative.find('\0') != std::string::npos))
        return false;
    if (auto faults = server::parse_faults(bytes)) (void)server::apply_text_faults(*faults, std::string(bytes));
    return true;
}

}  // namespace fuzz
