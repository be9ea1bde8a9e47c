#pragma once

// Base of the player record; carries nothing itself.
class UserData {
public:
    virtual ~UserData() = default;
};
