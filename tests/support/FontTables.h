#pragma once

// The tables of a TrueType or OpenType font file's bytes, found by their tag, for the tests
// that plant faults in the game's real face.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace test {

struct FontTable {
    size_t offset = 0; // from the start of the file
    size_t length = 0;
};

// The face's units per em lie this far into its "head" table.
constexpr size_t UNITS_PER_EM_AT = 18;

inline unsigned fontU16(const std::string& bytes, size_t at)
{
    return (unsigned(uint8_t(bytes[at])) << 8) | uint8_t(bytes[at + 1]);
}

inline size_t fontU32(const std::string& bytes, size_t at)
{
    return (size_t(fontU16(bytes, at)) << 16) | fontU16(bytes, at + 2);
}

// The table tagged `tag` ("head", "hmtx"), or nothing when the face has none.
inline std::optional<FontTable> findFontTable(const std::string& bytes, const char* tag)
{
    if (bytes.size() < 12) return std::nullopt;
    for (unsigned table = 0; table < fontU16(bytes, 4); ++table) {
        const size_t record = 12 + 16 * size_t(table);
        if (record + 16 > bytes.size()) break;
        if (bytes.compare(record, 4, tag) == 0)
            return FontTable{fontU32(bytes, record + 8), fontU32(bytes, record + 12)};
    }
    return std::nullopt;
}

} // namespace test
