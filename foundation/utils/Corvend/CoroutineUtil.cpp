/*
 * Wraps the engine's real-time wait in a routine of its own.
 */
#include "foundation/utils/Corvend/CoroutineUtil.h"

namespace Corvend::Utils {

engine::Routine CoroutineUtil::WaitForRealSeconds(float seconds) { co_await engine::WaitForSecondsRealtime(seconds); }

} // namespace Corvend::Utils
