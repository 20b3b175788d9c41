#pragma once
// Osirase_Manager: the developer's news on the title. The file (Japanese for
// language code 2, English otherwise) holds the news id in its first line and
// the text in the lines after it; only the first field of each line counts.
// The panel opens by itself once per new id; its button opens it again. The
// publisher edition has no news: the button is hidden and nothing is fetched.
// An empty file, a failed download or a file over 100 lines shows nothing and
// changes nothing.
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "shell/remote_files.hpp"

namespace eng {
class Text;
}

namespace shell {

class Osirase_Manager : public eng::Component {
public:
    void Btn_Osirase(int chk);
    void oshirase_set();
    // "news_jp.csv" for Japanese, "news_en.csv" for every other code.
    static const char* news_file(int language);

    eng::Ref<eng::Object> _osirase;
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Object> _btn_osirase;
    RemoteLines _csvDatas;

protected:
    void on_start() override;

private:
    eng::Routine fetch();
};

// The news panel, built hidden (it opens for a new id or by its button), and
// its button in the title's corner row.
Osirase_Manager* build_news(eng::Engine& engine, eng::Object& canvas, eng::Object& corner_row);

}  // namespace shell
