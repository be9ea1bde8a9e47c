#pragma once

// A record without fields, kept in the save for the list that holds them.
struct EventTrackedData {};
