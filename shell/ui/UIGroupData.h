#pragma once

// Base of every group's nested Data record. Groups receive it as a shared
// pointer and accept it only when it is (or derives from) their own Data type,
// so a record meant for another group, or none at all, is simply ignored.
struct UIGroupData {
    virtual ~UIGroupData() = default;
};
