#pragma once
// Game_Data: item counts, price tables, visitor pay, the ad rush length, and
// the three fields that hand a story episode to the story scene. The tables
// are constants; only the hand-over fields change, and they live in the one
// process-wide instance (nothing resets them during a run).
#include <array>

namespace My_Data_Constants {

class Game_Data {
public:
    static constexpr int Bijyutuhin_Max = 20;
    static constexpr int Gakubuti_Max = 6;
    static constexpr int Light_Max = 6;
    static constexpr int Porl_Max = 3;
    static constexpr int Isu_Max = 15;
    static constexpr int Ueki_Max = 3;
    static constexpr int Kazari_Max = 10;
    static constexpr int Kabe_Max = 9;
    static constexpr int Yuka_Max = 6;
    // Seconds of the ad visitor rush.
    static constexpr float Bonues_Time = 15;

    // Coins per item; item 0 of every kind is free and owned from the first run.
    static constexpr std::array<int, Bijyutuhin_Max> Bijyutuhin_Money{
        0, 60, 500, 1500, 3000, 4000, 5000, 5500, 6500, 7500,
        7500, 7500, 7500, 7500, 7500, 7500, 7500, 7500, 7500, 7500};
    static constexpr std::array<int, Gakubuti_Max> Gakubuti_Money{0, 1000, 2000, 750, 1500, 1250};
    static constexpr std::array<int, Light_Max> Light_Money{0, 500, 500, 500, 500, 500};
    static constexpr std::array<int, Porl_Max> Porl_Money{0, 10500, 12800};
    static constexpr std::array<int, Isu_Max> Isu_Money{0,    250,   250,   250,  1000,   750,    1850,  2780,
                                                        2450, 15000, 15000, 14500, 8500, 100000, 150000};
    // One table for the left and the right plant.
    static constexpr std::array<int, Ueki_Max> Ueki_Money{0, 7500, 8650};
    static constexpr std::array<int, Kazari_Max> Kazari_Money{};
    static constexpr std::array<int, Kabe_Max> Kabe_Money{0, 1500, 1500, 1500, 1500, 3450, 8500, 5600, 4800};
    static constexpr std::array<int, Yuka_Max> Yuka_Money{0, 1250, 1250, 3500, 650, 4980};
    // Base coins per tapped visitor, by restoration level.
    static constexpr std::array<int, 10> Kya_Coin{10, 15, 20, 25, 30, 35, 40, 45, 50, 55};

    static Game_Data& Instance();
    static void reset_for_tests();

    // Story hand-over: set by the caller just before ScreenChange(4).
    // Episode: 0 prologue, 1 to 25 an artwork's episode, 100 the ending.
    int Tark_Serect = 0;
    // Where the story leads afterwards: 0 the museum, 1 the restoration scene.
    int Screen_Nex = 0;
    // Leave the story through the interstitial path.
    bool Tark_Ad = false;
};

}  // namespace My_Data_Constants
