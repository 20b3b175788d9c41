#pragma once
// Web_Data: the four settings the remote settings file may adjust, with their
// defaults. One process-wide instance; the remote settings reader writes it.
namespace My_Data_Constants {

class Web_Data {
public:
    static Web_Data& Instance();
    static void reset_for_tests();

    // Interval of the cross-promotion list's visit-count test.
    int Ad_jisya_Kankaku = 1;
    // Whether the review prompt may be shown at all.
    bool Review_On = false;
    // Minutes between ad visitor rushes.
    int Ad_Time = 3;
    // Minutes between museum interstitials.
    int Ad_Inter = 20;
};

}  // namespace My_Data_Constants
