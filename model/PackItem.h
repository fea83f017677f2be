#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

class PackTemplateRow;

// One line of a pack: a catalogue product with a number of copies. For the
// combination product the quantity is the index of another pack of the set.
struct PackItem
{
    PackItem() = default;
    PackItem(bool mono, int32_t productId, uint32_t quantity, bool mount)
        : productId(productId), quantity(quantity), mono(mono), mount(mount)
    {}

    // Writes one used slot of a pack-template row: four fields, each with its
    // leading comma. A product the catalogue lacks is written under the name
    // the line was read with; without one, as an unused slot.
    void WriteCsv(std::ostream& out) const;

    // Reads the slot at that position of a pack-template row under
    // theFileVersion; true when the slot names a product (known or not).
    bool ReadCsv(PackTemplateRow& row, unsigned slot);

    int32_t productId = 0; // -1 (UnknownProductId) when a file named an unknown product
    uint32_t quantity = 0;
    bool mono = false;
    bool mount = false;
    // The name a pack-template file gave a product the catalogue lacks
    // (productId -1), kept so that the line is written back; empty otherwise.
    std::string unknownName;
};
