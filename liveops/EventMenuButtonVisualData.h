#pragma once

#include <string>

namespace InGameEvents {

// What the event's home-screen button shows and reports. Empty fields have no source in the message.
struct EventMenuButtonVisualData {
    // An https picture (http only on this machine); empty otherwise.
    std::string ButtonImageUrl;
    // Plain text: markup of the message is neutralised.
    std::string ButtonText;
    std::string FirebaseTrackingId;
    std::string FirebaseTrackingFrequency;
};

} // namespace InGameEvents
