#pragma once
// LocalizationManager: every text the player reads, looked up by key in the
// table of the current language. It sits on a persistent object of the first
// scene; a second manager destroys its own object. Tables are the text
// resources "Language_Text/localizedText_<code>", one JSON object
// {"items":[{"key":…,"value":…}, …]} each.
//
// Rules:
// - A lookup before any table is loaded, or with no manager at all, gives the
//   missing-text value, never an empty text.
// - A repeated key keeps its first value (logged).
// - A missing or unreadable table is logged and the English table taken
//   instead; the manager is ready afterwards whatever happened, so the boot
//   never waits on it forever.
// - A load replaces the whole table.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace frame {

inline constexpr const char* kMissingText = "Localized text not found";
inline constexpr const char* kLanguageTextFolder = "Language_Text/";
inline constexpr const char* kLanguageImageFolder = "Language_Image/";

// Language codes of SaveData.My_Language; every other code reads as English.
inline constexpr int kLanguageJapanese = 2;
inline constexpr int kLanguageChineseSimplified = 3;
inline constexpr int kLanguageChineseTraditional = 4;

// "localizedText_jp", "localizedText_zh-Hans", "localizedText_zh-Hant" or "localizedText_en".
const char* table_name_for(int language);
// "jp", "hans", "hant" or "en".
const char* image_folder_for(int language);
// "Language_Image/<folder>/Title".
std::string title_image_path(int language);

// One table as its file holds it: {"items":[{"key":…,"value":…}, …]}.
struct LocalizationItem {
    std::string key;
    std::string value;
};
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

class LocalizationManager : public eng::Component {
public:
    static constexpr const char* missingTextString = kMissingText;

    // The live manager, or null.
    static LocalizationManager* instance();

    std::string GetLocalizedValue(std::string_view key) const;
    // Replaces the table by the resource "Language_Text/" + file_name.
    void LoadLocalizedText(const std::string& file_name);
    bool GetIsReady() const { return isReady; }
    std::size_t size() const { return localizedText.size(); }

protected:
    void on_create() override;

private:
    bool read_table(const std::string& file_name);

    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
};

// The text for a key from the live manager (the missing-text value without one).
std::string GetLocalizedValue(std::string_view key);

}  // namespace frame
