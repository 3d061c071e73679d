#pragma once
// A checksum of calculated values to the bit: 64-bit FNV-1a over the bit
// patterns of every value added, in order. Tests that keep the results of
// a whole calculation bit-identical compare it with the one recorded.

#include <cstdint>
#include <cstring>
#include <cstdio>
#include <span>
#include <string>

namespace TestSupport {

class ValueChecksum
{
public:
    void Add(uint32_t word)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            m_hash ^= (word >> shift) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
    }
    void Add(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    void Add(std::span<const float> values)
    {
        for (float v : values)
            Add(v);
    }
    uint64_t Value() const { return m_hash; }
    // As the tests record it: 16 hexadecimal digits.
    std::string Text() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace TestSupport
