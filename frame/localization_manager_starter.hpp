#pragma once
// LocalizationManagerStarter: loads the table of the record's language at boot
// and after a language change, and says when it is ready. Its object is
// labelled "LocalizationManagerStarter" so the loading scene can find it.
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace frame {

inline constexpr const char* kLocalizationStarterLabel = "LocalizationManagerStarter";

class LocalizationManagerStarter : public eng::Component {
public:
    // Loads the table of SaveData.My_Language; Get_Chk() turns true once the
    // manager is ready (at once: loading is synchronous). Without a manager
    // the failure is logged and the starter reports ready anyway, so no wait
    // on it hangs.
    void Language_Set();
    bool Get_Chk() const { return _chk; }

protected:
    void on_create() override;

private:
    eng::Routine load_routine();
    bool _chk = false;
};

}  // namespace frame
