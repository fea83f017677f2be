#pragma once

#include <cstdint>
#include <string>

// The lab's service for a set of packs; it selects which price of a product
// is charged.
enum ServiceType : int32_t
{
    ReturnOnlyService = 0,
    DataEntryAndReturnService = 1,
    FullService = 2
};

constexpr int32_t ServiceTypeCount = 3;

// The services' names, indexed by code.
extern const std::string ServiceTypeNames[ServiceTypeCount];
