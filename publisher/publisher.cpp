/*
 * Runs the web panel, sound pause and payment registrations on one engine.
 */
#include "publisher/publisher.hpp"

namespace veltrix {

void register_publisher(eng::Engine& engine) {
    webview::register_webview_templates(engine);
    register_sound_pause(engine);
    register_payment_templates(engine);
}

}  // namespace veltrix
