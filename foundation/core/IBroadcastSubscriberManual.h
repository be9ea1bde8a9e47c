#pragma once

#include "foundation/core/IBroadcastSubscriber.h"

// A listener that adds and removes itself (when it becomes active and inactive)
// instead of being registered when the bus starts.
class IBroadcastSubscriberManual : public IBroadcastSubscriber {};
