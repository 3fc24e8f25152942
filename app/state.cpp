#include "app/state.h"

namespace vintrel {

AppState app;

} // namespace vintrel
