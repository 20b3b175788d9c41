/*
 * Static front of the preference store: each typed call loads the one shared model when needed,
 * then passes the work to it. Setters change memory only; Save and DeleteAll are the calls here
 * that write to storage. The first use also brings up the listener that saves at the application's
 * save points. Setters turn exceptions into a logged false, while getters let them reach the
 * caller.
 */
#include "publisher/x_player_prefs.hpp"

#include "engine/core/state_home.hpp"

#include <exception>

#include "engine/util/log.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/x_player_prefs_app_listener.hpp"

namespace veltrix {

// A function-local static is built on first use, so it is ready even when called during the
// start-up of other static objects.
XPlayerPrefs::State& XPlayerPrefs::state() {
    static State s;
    return s;
}

XPlayerPrefsSaveModel* XPlayerPrefs::model() { return state().saveModel.get(); }

// Replacing the state destroys the model and clears isLoaded together, so the next call loads from
// storage. No Save is made here: call it before if pending changes matter.
void XPlayerPrefs::reset() { state() = State{}; }
const eng::StateHome::Entry kForgetPrefs{&XPlayerPrefs::reset};

// Loads at most once per state. The listener's on_start comes back here through Init and returns
// at once when the load is done.
void XPlayerPrefs::PreCheckSaveData(eng::Engine& engine) {
    State& s = state();
    if (s.isLoaded) return;
    PersistentSingleton<XPlayerPrefsAppListener>::Instance(engine);
    s.saveModel = std::make_unique<XPlayerPrefsSaveModel>();
    s.saveModel->LoadFromData(engine, GetSaveDirectory(engine), SaveFileName);
    // Set last, so that a load that throws leaves it false and the next call starts over with a
    // new model.
    s.isLoaded = true;
}

void XPlayerPrefs::Init(eng::Engine& engine) { PreCheckSaveData(engine); }

// The load runs inside the try as well, so a failure to load is reported as false just like a
// refused value. The template can be defined here because its callers are all in this source file.
template <class F>
bool XPlayerPrefs::TrySet(eng::Engine& engine, F set) {
    try {
        PreCheckSaveData(engine);
        set(*state().saveModel);
        return true;
    } catch (const std::exception& e) {
        eng::log_error(e.what());
        return false;
    }
}

bool XPlayerPrefs::TrySetInt(eng::Engine& engine, std::string_view key, int value) {
    return TrySet(engine, [&](XPlayerPrefsSaveModel& m) { m.SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(eng::Engine& engine, std::string_view key, float value) {
    return TrySet(engine, [&](XPlayerPrefsSaveModel& m) { m.SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(eng::Engine& engine, std::string_view key, bool value) {
    return TrySet(engine, [&](XPlayerPrefsSaveModel& m) { m.SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(eng::Engine& engine, std::string_view key, std::string_view value) {
    return TrySet(engine, [&](XPlayerPrefsSaveModel& m) { m.SetString(key, value); });
}
bool XPlayerPrefs::TrySetVector2(eng::Engine& engine, std::string_view key, eng::Vec2 value) {
    return TrySet(engine, [&](XPlayerPrefsSaveModel& m) { m.SetVector2(key, value); });
}
bool XPlayerPrefs::TrySetVector3(eng::Engine& engine, std::string_view key, eng::Vec3 value) {
    return TrySet(engine, [&](XPlayerPrefsSaveModel& m) { m.SetVector3(key, value); });
}

// The plain setters drop the result of their Try form: a failure shows only in the log. Use the
// Try form where the caller must know.
void XPlayerPrefs::SetInt(eng::Engine& engine, std::string_view key, int value) { TrySetInt(engine, key, value); }
void XPlayerPrefs::SetFloat(eng::Engine& engine, std::string_view key, float value) {
    TrySetFloat(engine, key, value);
}
void XPlayerPrefs::SetBool(eng::Engine& engine, std::string_view key, bool value) { TrySetBool(engine, key, value); }
void XPlayerPrefs::SetString(eng::Engine& engine, std::string_view key, std::string_view value) {
    TrySetString(engine, key, value);
}
void XPlayerPrefs::SetVector2(eng::Engine& engine, std::string_view key, eng::Vec2 value) {
    TrySetVector2(engine, key, value);
}
void XPlayerPrefs::SetVector3(eng::Engine& engine, std::string_view key, eng::Vec3 value) {
    TrySetVector3(engine, key, value);
}

// The getters look only in the pool of their own type. A key stored with SetInt is not found by
// GetFloat or GetString, which then return their default.
int XPlayerPrefs::GetInt(eng::Engine& engine, std::string_view key, int defaultValue) {
    PreCheckSaveData(engine);
    return state().saveModel->GetInt(key, defaultValue);
}
float XPlayerPrefs::GetFloat(eng::Engine& engine, std::string_view key, float defaultValue) {
    PreCheckSaveData(engine);
    return state().saveModel->GetFloat(key, defaultValue);
}
std::string XPlayerPrefs::GetString(eng::Engine& engine, std::string_view key, std::string_view defaultValue) {
    PreCheckSaveData(engine);
    return state().saveModel->GetString(key, defaultValue);
}
eng::Vec2 XPlayerPrefs::GetVector2(eng::Engine& engine, std::string_view key, eng::Vec2 defaultValue) {
    PreCheckSaveData(engine);
    return state().saveModel->GetVector2(key, defaultValue);
}
eng::Vec3 XPlayerPrefs::GetVector3(eng::Engine& engine, std::string_view key, eng::Vec3 defaultValue) {
    PreCheckSaveData(engine);
    return state().saveModel->GetVector3(key, defaultValue);
}

// True for a key of whatever type, booleans included, so it does not promise that a particular
// getter will find a value.
bool XPlayerPrefs::HasKey(eng::Engine& engine, std::string_view key) {
    PreCheckSaveData(engine);
    return state().saveModel->HasKey(key);
}

// Removes the key from the pools of all types. The change is in memory until the next save point.
void XPlayerPrefs::DeleteKey(eng::Engine& engine, std::string_view key) {
    PreCheckSaveData(engine);
    state().saveModel->RemoveKey(key);
}

void XPlayerPrefs::DeleteAll(eng::Engine& engine) {
    PreCheckSaveData(engine);
    state().saveModel->DeleteAll();
    Save(engine);
}

// The message is logged only when the model reports completion. With no change pending the model
// returns early and nothing is logged.
void XPlayerPrefs::Save(eng::Engine& engine) {
    PreCheckSaveData(engine);
    state().saveModel->Save(engine, GetSaveDirectory(engine), SaveFileName,
                            [] { eng::log_info("XPlayerPref Data saved."); });
}

std::string XPlayerPrefs::GetSaveDirectory(eng::Engine& engine) { return engine.storage().data_dir().string(); }

std::string XPlayerPrefs::GetSavePath(eng::Engine& engine) {
    return (engine.storage().data_dir() / SaveFileName).string();
}

}  // namespace veltrix
