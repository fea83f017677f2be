#pragma once

// The lab's charge for one pack is computed in three stages:
// PacksCollection::AccumulateProductTotals reduces the pack to per-product
// totals, ProductCatalog::GetMultipleProductDiscount turns them into the
// multiple-product discount, and ProductCatalog::ComputeCharge prices them for
// a service and mount type. The callers then take off the client's discount
// and may add VAT, each rounded with the helpers below.

#include "common/Money.h"

#include <cstdint>

class PacksCollection;

// The three stages for the pack at packIndex of a set, with the set's service
// and mount type, as the pack list and the pack editor price a pack.
Money ComputePackCharge(const PacksCollection& set, uint32_t packIndex);

// A percentage of a charge: the charge times the percentage rounded to whole
// pence, divided by 100 and rounded again. Used for the client's discount
// (taken off) and for VAT (added).
Money PercentageOf(const Money& charge, double percent);
