/*
 * Defines the byte buffer the crypto code passes around, with its text conversions.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);

}  // namespace platform::crypto
