#pragma once
// Data_Manager: the persistent root of the game, on the first scene. It owns
// the record's life: it hands the record its storage, loads it, fills in the
// first-run values and the language, pads the furnishing lists, stamps the
// launch time, and is the only writer of the file (every start, before every
// scene change, on pause, on quit). It quits the app on the back key.
//
// Only one root lives per process: a root created while an object labelled
// "RootMangaer" exists destroys its own object at once.
#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace frame {

class Data_Manager : public eng::Component {
public:
    static constexpr const char* kRootLabel = "RootMangaer";

    // Every change of scene goes through here: stop the music (and any music
    // fade), write the record, then fade to the numbered scene (0 "Loding",
    // 1 "Title", 2 "Game_Bijyutukan", 3 "Game_Syuhuku", 4 "Tark"). Any other
    // number stops and writes only.
    static void ScreenChange(eng::Engine& engine, int stg);

    // The steps of the start-up sequence.
    void list_data_set();
    void Data_syoki();
    void DateSaveAll();
    void language_chk();

    // Quits when the back key is held on the phone; the frame hook does the same.
    void android_Exit();
    // Log lines only.
    void date_clear();
    void test_set();

    bool is_root() const { return m_root; }

protected:
    // Uniqueness check; the root labels itself and becomes persistent.
    void on_create() override;
    // The start-up sequence.
    void on_start() override;
    void on_update(const eng::FrameTime&) override;
    void on_pause(bool paused) override;
    void on_quit() override;
    void on_destroy() override;

private:
    bool m_root = false;
};

}  // namespace frame
