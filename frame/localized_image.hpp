#pragma once
// LocalizedImage: shows the title picture of the current language
// ("Language_Image/<folder>/Title") on its object's sprite renderer, or on
// its UI image, on its first frame.
#include "engine/core/object.hpp"

namespace frame {

class LocalizedImage : public eng::Component {
protected:
    void on_start() override;
};

}  // namespace frame
