#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace kam {

// A set over the values of a small enumeration, stored as an integer with bit n for ordinal n.
template <typename Enum, typename Bits> class EnumSet {
public:
    static_assert(std::is_unsigned_v<Bits>);

    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> values) {
        for (Enum value : values)
            Include(value);
    }
    static constexpr EnumSet FromBits(Bits bits) {
        EnumSet set;
        set.FBits = bits;
        return set;
    }
    // Every ordinal from `first` to `last`, both included.
    static constexpr EnumSet Range(Enum first, Enum last) {
        EnumSet set;
        for (int i = Ordinal(first); i <= Ordinal(last); ++i)
            set.Include(static_cast<Enum>(i));
        return set;
    }

    constexpr void Include(Enum value) { FBits |= Mask(value); }
    constexpr void Exclude(Enum value) { FBits &= static_cast<Bits>(~Mask(value)); }
    constexpr bool Contains(Enum value) const { return (FBits & Mask(value)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr int Count() const { return std::popcount(FBits); }
    constexpr Bits ToBits() const { return FBits; }

    friend constexpr bool operator==(EnumSet, EnumSet) = default;

private:
    static constexpr int Ordinal(Enum value) { return static_cast<int>(value); }
    static constexpr Bits Mask(Enum value) {
        const int ordinal = Ordinal(value);
        return ordinal >= 0 && ordinal < static_cast<int>(sizeof(Bits) * 8)
                   ? static_cast<Bits>(Bits{1} << ordinal)
                   : Bits{0};
    }
    Bits FBits = 0;
};

} // namespace kam
