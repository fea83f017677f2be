#pragma once
// The five texts of a product, kept together in one heap block, and the
// read-only view through which the product answers one of them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

// A product's text as it stands in the product: valid until the product is
// next changed (read, loaded or copied into). It compares and prints as the
// text, and turns into a std::string of its own wherever one is wanted.
class ProductText : public std::string_view {
public:
    constexpr ProductText() = default;
    explicit constexpr ProductText(std::string_view text) : std::string_view(text) {}

    operator std::string() const { return std::string(data(), size()); }

    // Test reports show the text itself, in quotes.
    friend void PrintTo(const ProductText& text, std::ostream* out)
    {
        *out << '"' << static_cast<std::string_view>(text) << '"';
    }
};

// Which of the product's texts.
enum class ProductTextSlot : unsigned char { Long, Medium, Short, Column4, Column5 };

// Five 8-bit texts (zero bytes included) in one block: nothing at all while
// every text is empty. The block starts with a byte telling which texts are
// not empty and how wide their lengths are, then those lengths, then their
// bytes one after another.
class ProductTexts {
public:
    static constexpr std::size_t Count = 5;

    ProductTexts() = default;
    ProductTexts(const ProductTexts& other);
    ProductTexts& operator=(const ProductTexts& other);
    ~ProductTexts() { Free(block_); }

    std::string_view Get(ProductTextSlot slot) const
    {
        return block_ ? Find(block_, static_cast<unsigned>(slot)) : std::string_view();
    }
    // All five at once, in slot order; the texts may lie in this block.
    void SetAll(const std::string_view* texts);
    void Set(ProductTextSlot slot, std::string_view text);

private:
    static constexpr unsigned char SlotBits = 0x1F;
    static constexpr unsigned char WideLengths = 0x80; // lengths of a size_t each, not of a byte
    // The number of bits set in each value of the slot bits.
    static constexpr unsigned char BitCount[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                                                   1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};

    static std::size_t LengthAt(const unsigned char* lengths, unsigned index, bool wide)
    {
        if (!wide)
            return lengths[index];
        std::size_t length;
        std::memcpy(&length, lengths + index * sizeof length, sizeof length);
        return length;
    }
    static std::string_view Find(const unsigned char* block, unsigned slot);
    static std::size_t BlockSize(const unsigned char* block);
    static void Free(unsigned char* block);

    unsigned char* block_ = nullptr;
};

inline std::string_view ProductTexts::Find(const unsigned char* block, unsigned slot)
{
    const unsigned head = block[0];
    const unsigned present = head & SlotBits;
    if (!(present >> slot & 1u))
        return {};
    const unsigned index = BitCount[present & ((1u << slot) - 1u)];
    const bool wide = (head & WideLengths) != 0;
    std::size_t at = 1 + BitCount[present] * (wide ? sizeof(std::size_t) : 1);
    if (!wide) {
        for (unsigned i = 0; i < index; ++i)
            at += block[1 + i];
        return {reinterpret_cast<const char*>(block + at), block[1 + index]};
    }
    for (unsigned i = 0; i < index; ++i)
        at += LengthAt(block + 1, i, true);
    return {reinterpret_cast<const char*>(block + at), LengthAt(block + 1, index, true)};
}
