#pragma once
// Scene texts that take their content from the language table on their first
// frame. Texts already shown keep their content until their scene is rebuilt.
#include <string>

#include "engine/core/object.hpp"

namespace frame {

// Shows GetLocalizedValue(key) in the text of its object.
class LocalizedText : public eng::Component {
public:
    explicit LocalizedText(std::string key_ = {}) : key(std::move(key_)) {}
    std::string key;

protected:
    void on_start() override;
};

// The same for a rich text.
class LocalizedText_TMP : public LocalizedText {
public:
    using LocalizedText::LocalizedText;
};

// A check of the table: shows the share title in its text.
class Test_Language_Chk : public eng::Component {
protected:
    void on_start() override;
};

}  // namespace frame
