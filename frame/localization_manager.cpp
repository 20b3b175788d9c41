#include "frame/localization_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/state_home.hpp"
#include "engine/util/log.hpp"

namespace frame {

namespace {

constexpr const char* kEnglishTable = "localizedText_en";

eng::Ref<LocalizationManager>& live_manager() {
    static eng::Ref<LocalizationManager> manager;
    return manager;
}
const eng::StateHome::Entry kForgetManager{[] { live_manager().reset(); }};

}  // namespace

// Codes without a case, 0 or 1 for example, fall to the English name. image_folder_for() has to
// cover the same codes, or texts and title picture would differ in language.
const char* table_name_for(int language) {
    switch (language) {
        case kLanguageJapanese: return "localizedText_jp";
        case kLanguageChineseSimplified: return "localizedText_zh-Hans";
        case kLanguageChineseTraditional: return "localizedText_zh-Hant";
        default: return kEnglishTable;
    }
}

const char* image_folder_for(int language) {
    switch (language) {
        case kLanguageJapanese: return "jp";
        case kLanguageChineseSimplified: return "hans";
        case kLanguageChineseTraditional: return "hant";
        default: return "en";
    }
}

std::string title_image_path(int language) {
    return std::string(kLanguageImageFolder) + image_folder_for(language) + "/Title";
}

LocalizationManager* LocalizationManager::instance() { return live_manager().get(); }

void LocalizationManager::on_create() {
    // The first manager keeps the slot. A later one returns before registering itself, so the
    // table already loaded stays in use.
    LocalizationManager* current = instance();
    if (current && current != this) {
        object().destroy();
        return;
    }
    live_manager() = this;
    object().set_persistent();
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    // The map is keyed by std::string without a lookup for views, hence the copy of the key.
    auto it = localizedText.find(std::string(key));
    return it == localizedText.end() ? std::string(kMissingText) : it->second;
}

bool LocalizationManager::read_table(const std::string& file_name) {
    const std::string path = kLanguageTextFolder + file_name;
    auto text = engine().resources().text(path);
    if (!text) {
        eng::log_warning("[Localization] table missing: " + path);
        return false;
    }
    std::string error;
    auto json = eng::parse_json(*text, &error);
    if (!json || !json->is_object() || !json->contains("items") || !(*json)["items"].is_array()) {
        eng::log_warning("[Localization] table unreadable: " + path + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    LocalizationData data;
    for (const auto& item : (*json)["items"]) {
        LocalizationItem entry;
        if (!item.is_object() || !eng::json_get(item, "key", entry.key) || !eng::json_get(item, "value", entry.value)) {
            eng::log_warning("[Localization] item without a key or value skipped in " + path);
            continue;
        }
        data.items.push_back(std::move(entry));
    }
    std::unordered_map<std::string, std::string> table;
    for (LocalizationItem& item : data.items)
        if (!table.emplace(item.key, std::move(item.value)).second)
            eng::log_warning("[Localization] repeated key kept at its first value: " + item.key + " in " + path);
    localizedText = std::move(table);
    return true;
}

void LocalizationManager::LoadLocalizedText(const std::string& file_name) {
    if (!read_table(file_name)) {
        // The name check avoids reading a failed English table a second time. If
        // "localizedText_jp" fails, English is tried; if that fails too, the table is emptied, so
        // texts of the previous language do not linger.
        if (file_name == kEnglishTable || !read_table(kEnglishTable)) {
            // Nothing to show: every lookup gives the missing-text value.
            localizedText.clear();
        } else {
            eng::log_warning("[Localization] using the English table instead of " + file_name);
        }
    }
    isReady = true;
}

std::string GetLocalizedValue(std::string_view key) {
    if (LocalizationManager* m = LocalizationManager::instance()) return m->GetLocalizedValue(key);
    return kMissingText;
}

}  // namespace frame
