#pragma once
// The game's scenes in one table: the number Data_Manager::ScreenChange takes,
// the scene's name, and the folder whose code builds it. Code names a scene by
// its constant, never by a bare number.
#include <array>
#include <functional>

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace frame {

// The first scene: the persistent root objects and the boot.
inline constexpr const char* kLogoScene = "Logo";
inline constexpr int kLogoSceneNumber = -1;

inline constexpr int kSceneLoding = 0;       // language reload
inline constexpr int kSceneTitle = 1;
inline constexpr int kSceneMuseum = 2;
inline constexpr int kSceneRestoration = 3;
inline constexpr int kSceneStory = 4;

struct SceneEntry {
    int number;
    const char* name;
    const char* folder;
};

inline constexpr std::array<SceneEntry, 5> kScenes{{
    {kSceneLoding, "Loding", "shell"},
    {kSceneTitle, "Title", "shell"},
    {kSceneMuseum, "Game_Bijyutukan", "museum"},
    {kSceneRestoration, "Game_Syuhuku", "restoration"},
    {kSceneStory, "Tark", "story"},
}};

// The scene's name, or nullptr for a number outside the table.
constexpr const char* scene_name(int number) {
    for (const SceneEntry& s : kScenes)
        if (s.number == number) return s.name;
    return nullptr;
}

// Builds a numbered scene's content; `canvas` is the scene's "Canvas", made
// before the builder runs.
using ScreenBuilder = std::function<void(eng::Engine&, eng::Object& canvas)>;

// Registers the builder of a numbered scene. Whether it comes before or after
// register_frame, this builder is the one the scene uses.
void register_screen(eng::Engine& engine, int number, ScreenBuilder builder);

}  // namespace frame
