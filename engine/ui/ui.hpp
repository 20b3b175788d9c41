#pragma once
// What the player sees and touches: the UI toolkit (canvases, rects, images,
// texts, buttons, scroll views, sliders, text fields, groups, masks), touch
// routing, the world drawing model (camera, sprites, gradient, particles,
// light), the frame animator, 2D picking on Box2D, and the frame builder
// that turns it all into the DrawList a backend draws.
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/gradient_background.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/light2d.hpp"
#include "engine/ui/particle_emitter.hpp"
#include "engine/ui/physics2d.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rigidbody2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/touch_receiver.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_math.hpp"
#include "engine/ui/ui_system.hpp"
