/*
 * Packs the five texts into one exact-size heap block and rebuilds that block whole on every
 * change. Copies duplicate the block byte for byte.
 */
#include "model/ProductTexts.h"

#include <new>

std::size_t ProductTexts::BlockSize(const unsigned char* block)
{
    // Size is the header, then one length per present text, then the text bytes. For example,
    // present bits 0b00101 with narrow lengths 3 and 4 give 1 + 2 + 7 = 10 bytes.
    const unsigned present = block[0] & SlotBits;
    const bool wide = (block[0] & WideLengths) != 0;
    const auto count = BitCount[present];
    std::size_t size = 1 + count * (wide ? sizeof(std::size_t) : 1);
    for (unsigned i = 0; i < count; ++i)
        size += LengthAt(block + 1, i, wide);
    return size;
}

void ProductTexts::Free(unsigned char* block) { ::operator delete(block); }

ProductTexts::ProductTexts(const ProductTexts& other)
{
    // An empty source leaves this object with no block.
    if (!other.block_)
        return;
    const std::size_t size = BlockSize(other.block_);
    block_ = static_cast<unsigned char*>(::operator new(size));
    std::memcpy(block_, other.block_, size);
}

ProductTexts& ProductTexts::operator=(const ProductTexts& other)
{
    if (&other != this) {
        // The copy is made before the swap, and the old block is freed by the copy's destructor.
        ProductTexts copy(other);
        std::swap(block_, copy.block_);
    }
    return *this;
}

void ProductTexts::SetAll(const std::string_view* texts)
{
    unsigned present = 0;
    std::size_t bytes = 0;
    bool wide = false;
    for (unsigned slot = 0; slot < Count; ++slot) {
        if (texts[slot].empty())
            continue;
        present |= 1u << slot;
        bytes += texts[slot].size();
        // One text longer than 255 bytes makes every length a size_t, because a byte can no longer
        // hold it.
        wide = wide || texts[slot].size() > 0xFF;
    }
    unsigned char* block = nullptr;
    // With every text empty the block stays null, so nothing is allocated.
    if (present) {
        // The new block is filled before the old one goes: the texts may be
        // views of it.
        const auto count = BitCount[present];
        const std::size_t lengthBytes = count * (wide ? sizeof(std::size_t) : 1);
        block = static_cast<unsigned char*>(::operator new(1 + lengthBytes + bytes));
        block[0] = static_cast<unsigned char>(present | (wide ? WideLengths : 0));
        unsigned char* length = block + 1;
        unsigned char* text = length + lengthBytes;
        for (unsigned slot = 0; slot < Count; ++slot) {
            const std::string_view t = texts[slot];
            if (t.empty())
                continue;
            if (wide) {
                const std::size_t size = t.size();
                std::memcpy(length, &size, sizeof size);
                length += sizeof size;
            } else {
                *length++ = static_cast<unsigned char>(t.size());
            }
            std::memcpy(text, t.data(), t.size());
            text += t.size();
        }
    }
    if (block_)
        Free(block_);
    block_ = block;
}

void ProductTexts::Set(ProductTextSlot slot, std::string_view text)
{
    // The views point into the current block; SetAll builds the new block before it frees the old
    // one.
    std::string_view texts[Count];
    for (unsigned i = 0; i < Count; ++i)
        texts[i] = Get(static_cast<ProductTextSlot>(i));
    texts[static_cast<unsigned>(slot)] = text;
    SetAll(texts);
}
