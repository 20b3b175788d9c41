#pragma once
// The fuzz targets: each takes any bytes and must neither crash nor break
// the invariant it checks. They run as plain tests over the saved inputs in
// tests/fuzz/corpus/<target>/ (every case a fuzzer once found stays there),
// and, with -DMUSEUM_FUZZ=ON under clang, as libFuzzer programs.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Each returns false when an invariant broke (a crash fails on its own).
bool csv(std::string_view bytes);
bool rich_text(std::string_view bytes);
bool record(std::string_view bytes);
bool settings(std::string_view bytes);
bool script(std::string_view bytes);
bool ad_info(std::string_view bytes);
bool picture(std::string_view bytes);
bool artwork(std::string_view bytes);
bool episode(std::string_view bytes);
bool remote_text(std::string_view bytes);
bool prefs(std::string_view bytes);
bool settings_store(std::string_view bytes);
bool codecs(std::string_view bytes);
bool server_words(std::string_view bytes);
bool kit_store(std::string_view bytes);
bool kit_answer(std::string_view bytes);
bool payment_answer(std::string_view bytes);

}  // namespace fuzz
