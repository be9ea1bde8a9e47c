/*
 * Turns fetch states and failure reasons into fixed names.
 */
#include "sdk/remoteconfig/RemoteConfigSdk.h"

namespace sdk {

std::string_view RemoteConfigSdk::NameOf(FetchStatus status) {
    switch (status) {
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Failure";
}

std::string_view RemoteConfigSdk::NameOf(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
    }
    return "Error";
}

} // namespace sdk
