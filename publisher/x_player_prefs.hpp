#pragma once
// The framework's typed preference store (integers, floats, booleans,
// strings, 2D and 3D vectors, each in its own pool). Values change in memory
// and reach "xplayerprefs.sav" in the engine's data folder at the save points:
// an explicit Save(), quitting, and losing focus while paused
// (XPlayerPrefsAppListener). Every call first makes sure the store is loaded.
//
// The store is process-wide, so code without an engine at hand (the
// framework's singletons) can read it; reset() forgets it so the next engine
// (each test has one) loads afresh.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "publisher/x_player_prefs_save_model.hpp"

namespace veltrix {

class XPlayerPrefs {
public:
    static constexpr const char* SaveFileName = "xplayerprefs.sav";

    static void Init(eng::Engine& engine);

    static void SetInt(eng::Engine& engine, std::string_view key, int value);
    static void SetFloat(eng::Engine& engine, std::string_view key, float value);
    static void SetBool(eng::Engine& engine, std::string_view key, bool value);
    static void SetString(eng::Engine& engine, std::string_view key, std::string_view value);
    static void SetVector2(eng::Engine& engine, std::string_view key, eng::Vec2 value);
    static void SetVector3(eng::Engine& engine, std::string_view key, eng::Vec3 value);
    // False (logged) when the store refused the value.
    static bool TrySetInt(eng::Engine& engine, std::string_view key, int value);
    static bool TrySetFloat(eng::Engine& engine, std::string_view key, float value);
    static bool TrySetBool(eng::Engine& engine, std::string_view key, bool value);
    static bool TrySetString(eng::Engine& engine, std::string_view key, std::string_view value);
    static bool TrySetVector2(eng::Engine& engine, std::string_view key, eng::Vec2 value);
    static bool TrySetVector3(eng::Engine& engine, std::string_view key, eng::Vec3 value);

    // No boolean getter here: the model's GetBool reads them back.
    static int GetInt(eng::Engine& engine, std::string_view key, int defaultValue = 0);
    static float GetFloat(eng::Engine& engine, std::string_view key, float defaultValue = 0);
    static std::string GetString(eng::Engine& engine, std::string_view key, std::string_view defaultValue = {});
    static eng::Vec2 GetVector2(eng::Engine& engine, std::string_view key, eng::Vec2 defaultValue = {});
    static eng::Vec3 GetVector3(eng::Engine& engine, std::string_view key, eng::Vec3 defaultValue = {});

    static bool HasKey(eng::Engine& engine, std::string_view key);
    static void DeleteKey(eng::Engine& engine, std::string_view key);
    // Empties every pool and saves at once.
    static void DeleteAll(eng::Engine& engine);
    static void Save(eng::Engine& engine);

    static std::string GetSaveDirectory(eng::Engine& engine);
    static std::string GetSavePath(eng::Engine& engine);

    // The loaded model (null before the first call), for the model's own reads.
    static XPlayerPrefsSaveModel* model();
    static void reset();

private:
    static void PreCheckSaveData(eng::Engine& engine);
    template <class F>
    static bool TrySet(eng::Engine& engine, F set);

    struct State {
        bool isLoaded = false;
        std::unique_ptr<XPlayerPrefsSaveModel> saveModel;
    };
    static State& state();
};

}  // namespace veltrix
