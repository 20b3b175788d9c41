/*
 * Marks its object persistent on its first frame, not at creation.
 */
#include "frame/dont_destroy_object.hpp"

namespace frame {

void DontDestroy_Object::on_start() { object().set_persistent(); }

}  // namespace frame
