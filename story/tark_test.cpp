#include "story/tark_test.hpp"

#include "engine/util/log.hpp"
#include "frame/localization_manager.hpp"
#include "story/episode_script.hpp"
#include "story/tark_story.hpp"

namespace story {

namespace {
constexpr const char* kLog = "[Tark_Test] ";
}

// Lines of the story itself, so the bench reads right in every language.
const std::vector<Tark_Test::SampleTurn>& Tark_Test::Samples() {
    static const std::vector<SampleTurn> samples{
        {"Name_1", {"S0_0_0", "S0_0_1"}},
        {"Name_5", {"S2_0_1", "S2_0_2"}},
        {"Name_3", {"S1_0_16"}},
        {std::nullopt, {"S0_0_38", "S0_0_39"}},
    };
    return samples;
}

void Tark_Test::on_create() {
    on_message(kSerifuStart, [](int nam) { eng::log_info(std::string(kLog) + kSerifuStart + " " + std::to_string(nam)); });
    on_message(kSerifuEnd, [](int nam) { eng::log_info(std::string(kLog) + kSerifuEnd + " " + std::to_string(nam)); });
    on_message(kAllEnd, [this] {
        eng::log_info(std::string(kLog) + kAllEnd + " " + std::to_string(_turn));
        if (_turn + 1 < static_cast<int>(Samples().size())) turn_set(_turn + 1);
    });
}

void Tark_Test::on_start() { turn_set(0); }

void Tark_Test::turn_set(int turn) {
    Tark_Manager* box = _tark_Manager.get();
    if (!box) {
        eng::log_warning(std::string(kLog) + "no text box to drive");
        return;
    }
    _turn = turn;
    const SampleTurn& sample = Samples()[static_cast<std::size_t>(turn)];
    std::optional<std::string> name;
    if (sample.name_key) name = frame::GetLocalizedValue(*sample.name_key);
    std::vector<std::string> lines;
    for (const std::string& key : sample.line_keys) lines.push_back(frame::GetLocalizedValue(key));
    box->Serifu_Set(name, std::move(lines), &object(), kSerifuStart, kSerifuEnd, kAllEnd,
                    speaker_for(sample.name_key).blip);
}

}  // namespace story
