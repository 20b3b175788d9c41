#pragma once
// A returning player's game, headless with the window's font: a record past
// the prologue in one of the four languages, the game started and past its
// boot. The text-fit and contrast tests walk every scene of it.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/backends/headless/headless.hpp"
#include "engine/storage/storage.hpp"

namespace apptest {

// The record's language numbers and the tables' codes.
inline constexpr std::pair<int, const char*> kLanguages[] = {{1, "en"}, {2, "jp"}, {3, "zh-Hans"}, {4, "zh-Hant"}};

class ReturningPlayer {
public:
    // `extra` adds record fields (",\"T_Syuhuku\":true"); `config` the game's settings.
    ReturningPlayer(const std::string& name, int language, const std::string& extra = "", eng::Config config = {});
    ~ReturningPlayer();
    eng::Headless& headless() { return *m_h; }
    eng::Engine& engine() { return m_h->engine(); }
    bool started() const { return m_started; }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<eng::Headless> m_h;
    bool m_started = false;
};

}  // namespace apptest
