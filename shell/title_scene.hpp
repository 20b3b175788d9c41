#pragma once
// The title scene "Title": the front door of the game. Its builder places the
// title picture of the player's language, the version, the start button (kept
// hidden by the version check until it passes), the news and settings
// buttons, and the panels: news, settings and credits, language, the review
// prompt, the cross-promotion banner and list, and the language-change cover.
// Each panel has its builder beside its manager; a panel that is shown comes
// in front of the others.
#include "engine/core/engine.hpp"

namespace shell {

// Object names the screens and tests find.
namespace title {
inline constexpr const char* kStart = "Btn_Start";
inline constexpr const char* kNewsButton = "Btn_Osirase";
inline constexpr const char* kSettingsButton = "Btn_Open";
inline constexpr const char* kNewsPanel = "Osirase";
inline constexpr const char* kSettingsPanel = "Cregit";
inline constexpr const char* kLinks = "Tobrenny";
inline constexpr const char* kReviewButton = "Btn_Review";
inline constexpr const char* kLanguagePanel = "Language_Serect";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kReviewCanvas = "Review_Canvas";
inline constexpr const char* kReviewPanel = "Review";
inline constexpr const char* kBannerCanvas = "Ad_Jisya_Big";
inline constexpr const char* kListCanvas = "Ad_Jisya_List";
inline constexpr const char* kAgeRating = "Btn_Cadpa";
}  // namespace title

void build_title(eng::Engine& engine, eng::Object& canvas);

}  // namespace shell
