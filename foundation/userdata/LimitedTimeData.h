#pragma once

namespace UserDataPack::Structures {

// A record without fields, kept in the save for the parts that carry it.
struct LimitedTimeData {};

} // namespace UserDataPack::Structures
