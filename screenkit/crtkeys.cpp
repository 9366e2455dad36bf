// The keyboard through Crt, kept apart from the graphics library's names.
#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"

namespace screenkit_internal {

char ReadKey() { return ::ReadKey(); }
bool KeyPressed() { return ::KeyPressed(); }

}  // namespace screenkit_internal
