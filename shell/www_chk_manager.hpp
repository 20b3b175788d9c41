#pragma once
// WWW_Chk_Manager: reads the remote settings file "Date.csv" into Web_Data on
// its first frame, and says when it is done (read, failed or skipped). The
// publisher edition skips it and keeps the defaults.
//
// The file's cells are taken as one flat sequence in reading order; cells 1,
// 3, 9 and 11 are read, in that order (a file of label/value lines has them
// in lines 1, 2, 5 and 6). A failed or timed-out download keeps every
// default. A missing or unreadable cell stops the reading there: the values
// not yet stored keep their defaults. A number out of its range (an interval
// or divisor below 1) is logged and its default kept.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/net/http.hpp"

namespace shell {

inline constexpr const char* kRemoteSettingsFile = "Date.csv";
// A stalled server must not hold the logo: the request gives up after these.
inline constexpr double kSettingsConnectTimeout = 5.0;
inline constexpr double kSettingsTotalTimeout = 10.0;
// The settings file's own time-out, in seconds; tests lower it.
inline constexpr const char* kSettingsTimeoutKey = "server.settings_timeout_s";

class WWW_Chk_Manager : public eng::Component {
public:
    bool Get_chk() const { return _chk; }
    // Stores the cells of a downloaded file into Web_Data (see above).
    static void store_cells(const std::vector<std::string>& cells);

    bool _chk = false;

protected:
    void on_start() override;

private:
    eng::Routine fetch();
};

}  // namespace shell
