#pragma once

#include <string>

// What a pool copies: the engine template (registered by name) that builds one
// instance with its PoolItem on the root, and the pool id the instances carry.
struct PoolItemTemplate {
    std::string id;
    std::string templateName;
};
