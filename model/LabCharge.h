#pragma once

// The lab's charge for one pack is computed in three stages:
// PacksCollection::AccumulateProductTotals reduces the pack to per-product
// totals, ProductCatalog::GetMultipleProductDiscount turns them into the
// multiple-product discount, and ProductCatalog::ComputeCharge prices them for
// a service and mount type. The callers then take off the client's discount
// and may add VAT, each rounded with PercentageOf; ComputeShownCharge does
// all of it for a window.

#include "common/Money.h"

#include <cstdint>
#include <string>

class PacksCollection;

// The three stages for the pack at packIndex of a set, with the set's service
// and mount type.
Money ComputePackCharge(const PacksCollection& set, uint32_t packIndex);

// What a window shows for the pack at packIndex of a set: its multiple-product
// discount, and its lab charge (the three stages, with the set's service and
// mount type) less the client's discount and, when withVat is set, plus VAT
// at the catalogue's rate. The main window's pack rows and the pack editor
// both show this.
// A charge that Money cannot hold is never shown as a wrapped number: it is
// not inRange, its charge is the nearest limit, and its text says so.
struct ShownPackCharge
{
    double discountPercent = 0.0;
    uint32_t discountProducts = 0;
    Money charge;
    bool inRange = true;
    // The charge with parentheses for a negative amount, or "too large"
    // ("(too large)" below Money's range) when it is not inRange.
    std::string Text() const;
};
ShownPackCharge ComputeShownCharge(const PacksCollection& set, uint32_t packIndex, double clientDiscountPercent,
                                   bool withVat);

// A percentage of a charge: the charge times the percentage rounded to whole
// pence, divided by 100 and rounded again. Used for the client's discount
// (taken off) and for VAT (added).
Money PercentageOf(const Money& charge, double percent);
